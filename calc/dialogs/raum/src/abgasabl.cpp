#include "calc/dialogs/raum/abgasabl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "calc/dialogs/raum/bausteine.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

CDlgAbgasABL::CDlgAbgasABL(std::unique_ptr<CAbgasAbluft> kopie, QWidget* eltern)
    : CZvnDialog(IDD, eltern, nullptr, KeinPrompt), m_Kopie(std::move(kopie)) {
  if (!m_Kopie) m_Kopie = std::make_unique<CAbgasAbluft>();
  Objekt = m_Kopie.get();
  HilfeId = 199;
  KeineSkalierung = true;  // laid out by Qt, fits any screen
  m_Form = new QComboBox(this);
  kwxui::SetzeId(m_Form, 1589);
  for (const char* t : {"rund", "quadratisch", "rechteckig"}) m_Form->addItem(Q(t));
  m_Weite1 = WertEdit(this, 1590);
  m_Weite2 = WertEdit(this, 1592);
  m_Temperatur = WertEdit(this, 1104);
  m_Feuchte = WertEdit(this, 1105);
  m_Zeta = WertEdit(this, 1260, true);
  auto* volumen = new QLineEdit(this);
  kwxui::SetzeId(volumen, 1262);
  volumen->setReadOnly(true);
  volumen->setFocusPolicy(Qt::NoFocus);
  auto* g = new QGridLayout;
  int r = 0;
  auto zeile = [&](QWidget* a, QWidget* b, QWidget* c = nullptr) {
    g->addWidget(a, r, 0);
    g->addWidget(b, r, 1);
    if (c) g->addWidget(c, r, 2);
    ++r;
  };
  zeile(Text(this, "&Querschnittsform"), m_Form);
  zeile(Text(this, "&Durchmesser", 1250), m_Weite1, EinheitText(this, 1591, "m"));
  zeile(Text(this, "lichte Weite &2", 1253), m_Weite2, EinheitText(this, 1593, "m"));
  zeile(Text(this, "Ab&lufttemperatur"), m_Temperatur, EinheitText(this, 1107, "°C"));
  zeile(Text(this, "relative &Feuchte"), m_Feuchte, Text(this, "%"));
  zeile(Text(this, "Summe Zeta"), m_Zeta);
  zeile(Text(this, "Abluftvolumenstrom"), volumen, Text(this, "m³/h"));
  auto* l = new QVBoxLayout(this);
  l->addLayout(g);
  l->addStretch();
  connect(m_Form, &QComboBox::activated, this, [this] { FormWechsel(); });
  resize(420, 260);
}

void CDlgAbgasABL::OnInitDialog() {
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  CAbgasAbluft& e = *m_Kopie;
  m_Weite1->SubclassWert(&e.m_Durchmesser, this);
  m_Weite2->SubclassWert(&e.m_Weite2, this);
  m_Temperatur->SubclassWert(&e.TNL, this);
  m_Feuchte->SubclassWert(&e.Feuchte, this);
  m_Zeta->SubclassWert(&e.m_ZetaSumme, this);
  for (CWerte* w : {static_cast<CWerte*>(&e.m_Durchmesser), static_cast<CWerte*>(&e.m_Weite2),
                    static_cast<CWerte*>(&e.TNL), static_cast<CWerte*>(&e.Feuchte),
                    static_cast<CWerte*>(&e.m_ZetaSumme)})
    WertAnmelden(w);
  if (!SprachKennzeichen().empty()) {
    m_Form->clear();
    for (int id : {196, 197, 198}) m_Form->addItem(Text(id));
  }
  WerteAustauschen(false);
  FormWechsel();
  Initialisierend = false;
  NaechsteFalscheingabe();
}

bool CDlgAbgasABL::DatenAustausch(bool speichern) {
  CAbgasAbluft& e = *m_Kopie;
  if (speichern) {
    if (m_Form->currentIndex() >= 0) e.m_Form.Wert = m_Form->currentIndex();
  } else {
    const QSignalBlocker sperre(m_Form);
    m_Form->setCurrentIndex(e.m_Form.Wert);
    if (auto* v = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1262)))
      v->setText(e.m_VolumenstromText.empty() ? QStringLiteral("*") : QString::fromStdString(e.m_VolumenstromText));
  }
  return true;
}

void CDlgAbgasABL::FormWechsel() {
  WerteAustauschen(true);
  CAbgasAbluft& e = *m_Kopie;
  auto label = [this](int id, int text, const char* vorgabe) {
    if (auto* l = qobject_cast<QLabel*>(kwxui::GetDlgItem(this, id))) {
      QString t = Text(text);
      if (t.isEmpty()) t = Q(vorgabe);
      l->setText(t.remove(QLatin1Char('&')));
    }
  };
  m_Weite1->show();
  Zeige(this, 1250, true);
  const int form = e.m_Form.Wert;
  const bool zwei = form == 2 || form == 3;
  if (form == 0) {
    label(1250, 8, "&Durchmesser");
    WertAbmelden(&e.m_Weite1);
    WertAbmelden(&e.m_Weite2);
    m_Weite1->SetWert(&e.m_Durchmesser);
    WertAnmelden(&e.m_Durchmesser);
  } else if (form == 1) {
    label(1250, 9, "lichte We&ite");
    WertAbmelden(&e.m_Weite2);
    WertAbmelden(&e.m_Durchmesser);
    m_Weite1->SetWert(&e.m_Weite1);
    WertAnmelden(&e.m_Weite1);
  } else if (zwei) {
    label(1250, 10, "lichte Weite &1");
    label(1253, 11, "lichte Weite &2");
    WertAbmelden(&e.m_Durchmesser);
    m_Weite1->SetWert(&e.m_Weite1);
    WertAnmelden(&e.m_Weite1);
    WertAnmelden(&e.m_Weite2);
  }
  if (form >= 0 && form <= 3)
    for (int id : {1253, 1593, 1592}) Zeige(this, id, zwei);
  WerteAustauschen(false);
}

void CDlgAbgasABL::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  CAbgasAbluft& e = *m_Kopie;
  int status = PruefeWerte();
  if (status == 1 && e.EingabeStatus == 2) status = 2;
  e.EingabeStatus = static_cast<std::uint32_t>(status);
  if (Besitzer) PosteSchliessMeldung(Ergebnis, IDD);
}

}  // namespace zv::dlg
