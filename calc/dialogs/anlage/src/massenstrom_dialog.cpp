/*
 * Builds a calculator dialog for an exhaust mass flow, binds its fields to the values of Rechner
 * and can copy the form to the clipboard as aligned text. The arithmetic sits in Rechner;
 * OnInitDialog starts it once and then shows the values. It finds the fields by the ids given in
 * the constructor. ZwischenablageText walks the same widgets in creation order, so the order of
 * construction also decides the order of the copied rows.
 */
#include "calc/dialogs/anlage/massenstrom_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

namespace {

// An einheitId of 0 leaves the unit label without an id. The fuel amount has 1751, because
// OnInitDialog may replace its unit.
struct Zeile {
  int id;
  const char* label;
  const char* einheit;
  int einheitId;
};

}  // namespace

CDlgCalcMassenstrom::CDlgCalcMassenstrom(QWidget* eltern)
    : CKWXDialog(IDD_MASSENSTROM, eltern, &Rechner, EigenerPrompt) {
  setObjectName(QStringLiteral("CDlgCalcMassenstrom"));
  setWindowTitle(QString::fromUtf8("Ermitteln Abgasmassenstrom"));
  auto* haupt = new QHBoxLayout;
  // Caption, field and unit must be created in this order: Qt keeps children in the order they
  // were added, and ZwischenablageText counts them as columns 1, 2 and 3. One more label inside a
  // group would shift its following rows.
  auto gruppe = [this](int id, const char* titel, const std::vector<Zeile>& zeilen, bool nurLesen) {
    auto* g = new QGroupBox(QString::fromUtf8(titel), this);
    kwxui::SetzeId(g, id);
    auto* gl = new QGridLayout(g);
    int r = 0;
    for (const Zeile& z : zeilen) {
      gl->addWidget(new QLabel(QString::fromUtf8(z.label), g), r, 0);
      auto* e = new CParsedEdit(g);
      kwxui::SetzeId(e, z.id);
      e->setMinimumWidth(90);
      e->setMaximumWidth(110);
      if (nurLesen) e->SetzeNurLesen(true);
      gl->addWidget(e, r, 1);
      auto* einheit = new QLabel(QString::fromUtf8(z.einheit), g);
      if (z.einheitId) kwxui::SetzeId(einheit, z.einheitId);
      einheit->setMinimumWidth(44);
      gl->addWidget(einheit, r, 2);
      ++r;
    }
    return g;
  };
  auto* links = new QVBoxLayout;
  links->addWidget(gruppe(1753, "Parameter",
                          {{1749, "Dampfmenge", "kg/h", 0},
                           {1219, "Wirkungsgrad", "%", 0},
                           {1220, "Abgastemperatur", "°C", 0},
                           {1221, "Dampftemperatur", "°C", 0},
                           {1222, "Speisewassertemperatur", "°C", 0},
                           {1224, "Luftmenge stöchiometrisch", "m³/kg", 0},
                           {1225, "Luftüberschusss", "", 0},
                           // The calculator takes the calorific value in kWh/kg.
                           {1231, "Heizwert", "kWh/kg", 0}},
                          false));
  links->addWidget(gruppe(1754, "Ergebnis",
                          {{1226, "Brennstoffmenge", "kg/h", 1751},
                           {1232, "Nennwärmeleistung", "kW", 0},
                           {1234, "Normvolumenstrom", "m³/h", 0},
                           {1223, "Feuerungswärmeleistung", "kW", 0},
                           {1233, "Betriebsvolumenstrom", "m³/h", 0}},
                          true));
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(gruppe(1755, "Speisewasser",
                           {{1228, "Druck", "bar", 0}, {1230, "Wärmeinhalt", "kJ/kg", 0},
                            {1235, "Spezifisches Volumen", "m³/t", 0}},
                           true));
  rechts->addWidget(gruppe(1756, "Dampf",
                           {{1227, "Druck", "bar", 0},
                            {1229, "Wärmeinhalt", "kJ/kg", 0},
                            {1236, "Spezifisches Volumen", "m³/kg", 0},
                            {1237, "Dichte", "kg/m³", 0},
                            {1238, "Verdampfungswärme", "kJ/kg", 0}},
                           true));
  rechts->addStretch();
  haupt->addLayout(links);
  haupt->addLayout(rechts);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  // Create the buttons after the four groups. ZwischenablageText stops at the id IDOK, so a group
  // created behind this button would be missing from the copied text.
  auto* ok = ErzeugeKnopf(QString::fromUtf8("Übernahme"), kwxui::IDOK);
  auto* abbruch = ErzeugeKnopf(QString::fromUtf8("Abbrechen"), kwxui::IDCANCEL);
  auto* ablage = ErzeugeKnopf(QString::fromUtf8("Zwischenablage"), 1752);
  connect(ablage, &QPushButton::clicked, this, [this] { InZwischenablage(); });
  for (QPushButton* k : {ok, abbruch, ablage}) knoepfe->addWidget(k);
  auto* gesamt = new QVBoxLayout(this);
  gesamt->addLayout(haupt);
  gesamt->addLayout(knoepfe);
  for (int id : {1753, 1754, 1755, 1756})
    if (QWidget* g = GetDlgItem(id)) g->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
}

void CDlgCalcMassenstrom::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  CCalcMassenstrom& r = Rechner;
  for (CWDouble* w : {&r.m_Dampfmenge, &r.m_Wirkungsgrad, &r.m_Abgastemperatur, &r.m_Dampftemperatur,
                      &r.m_Speisewassertemperatur, &r.m_LuftmengeStoech, &r.m_Luftueberschuss, &r.m_Heizwert,
                      &r.m_Brennstoffmenge, &r.m_Nennleistung, &r.m_Normvolumenstrom, &r.m_Feuerungsleistung,
                      &r.m_Betriebsvolumenstrom, &r.m_SpeisewasserDruck, &r.m_SpeisewasserWaermeinhalt,
                      &r.m_SpeisewasserVolumen, &r.m_DampfDruck, &r.m_DampfWaermeinhalt, &r.m_DampfVolumen,
                      &r.m_DampfDichte, &r.m_Verdampfungswaerme}) {
    // A value without a matching field is still registered; it just has no display.
    if (auto* e = dynamic_cast<CParsedEdit*>(GetDlgItem(w->ControlId))) e->SubclassWert(w, this);
    WertAnmelden(w);
  }
  // Fuel modes above 3 are gases: the fuel amount is a standard volume.
  if (Rechner.m_Modus > 3) kwxui::SetzeFensterText(GetDlgItem(1751), "m³n/h");
  // Calculate before showing, so that the result fields match the starting inputs. Null names no
  // particular value as the changed one.
  Rechner.WertGeaendert(nullptr);
  WerteAustauschen(false);
}

// Writes rows of caption, value and unit. For Dampfmenge, 1200 and kg/h, the caption gets 20
// blanks to reach width 30 and then a colon, the value six leading blanks to reach width 10 and
// one behind it, and the unit ends the row with CR LF.
std::string CDlgCalcMassenstrom::ZwischenablageText() const {
  std::string text;
  int spalte = 0;
  bool fertig = false;
  std::function<void(const QWidget*)> gehe = [&](const QWidget* w) {
    for (QObject* o : w->children()) {
      // The return at IDOK leaves one level of the recursion; this flag stops the loops above it
      // as well.
      if (fertig) return;
      // The children include layouts, for which the cast gives null. Separate windows are passed
      // over too.
      auto* c = qobject_cast<QWidget*>(o);
      if (!c || c->isWindow()) continue;
      const int id = kwxui::GetId(c);
      if (id == kwxui::IDOK) {
        fertig = true;
        return;
      }
      // The cast below is unchecked and relies on these four ids belonging to QGroupBox objects,
      // as gruppe assigns them.
      if (id == 1753 || id == 1754 || id == 1755 || id == 1756) {
        const std::string titel = static_cast<const QGroupBox*>(c)->title().toStdString();
        // The previous row already ended its line, so the extra break puts a blank line between
        // groups.
        text += text.empty() ? titel + "\r\n" : "\r\n" + titel + "\r\n";
        spalte = 0;
        gehe(c);
        continue;
      }
      if (!qobject_cast<const QLabel*>(c) && !qobject_cast<const QLineEdit*>(c)) continue;
      // Empty texts count too: Luftüberschusss has no unit, yet its empty label is the third
      // column that ends the row.
      ++spalte;
      const std::string t = kwxui::FensterText(c);
      // A cell holds at most 299 bytes plus the terminator; snprintf cuts off longer text.
      char puffer[300];
      if (spalte == 1) std::snprintf(puffer, sizeof puffer, "%-30s:", t.c_str());
      else if (spalte == 2) std::snprintf(puffer, sizeof puffer, "%10s ", t.c_str());
      else std::snprintf(puffer, sizeof puffer, "%s\r\n", t.c_str());
      text += puffer;
      if (spalte == 3) spalte = 0;
    }
  };
  gehe(this);
  return text + "\r\n";
}

void CDlgCalcMassenstrom::InZwischenablage() {
  // Remembered so that the focus can be put back after copying; null if no widget of the
  // application has it.
  QWidget* fokus = QApplication::focusWidget();
  if (QClipboard* c = QApplication::clipboard()) c->setText(QString::fromStdString(ZwischenablageText()));
  if (fokus) fokus->setFocus();
}

}  // namespace zv::dlg
