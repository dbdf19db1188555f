#include "calc/dialogs/raum/raumverbund.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "calc/dialogs/basis/custcombo.h"
#include "calc/dialogs/raum/bausteine.h"
#include "calc/dialogs/raum/formularrand.h"
#include "calc/dialogs/raum/raumbaum.h"
#include "calc/dialogs/raum/raumvolumen.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/results/zvnprint/lvprint.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::dlg {

namespace {

CDlgRaumVerbund::ZuluftDialog& ZuluftDialogFunktion() {
  static CDlgRaumVerbund::ZuluftDialog f;
  return f;
}

CDlgRaumVerbund::BemerkungDialog& BemerkungDialogFunktion() {
  static CDlgRaumVerbund::BemerkungDialog f;
  return f;
}

// Combo entries: string id of the text and the bitmap shown before it.
struct Eintrag {
  int text, bild;
};
constexpr Eintrag kFenster[] = {{10482, 399}, {10483, 398}};
constexpr Eintrag kTuer[] = {{10471, 409}, {10472, 404}, {10473, 405}, {10474, 408}, {10475, 401},
                             {10476, 403}, {10477, 407}, {10478, 402}, {10479, 410}, {10480, 400}};
constexpr Eintrag kZuluft[] = {{10488, 417}, {10485, 413}, {10486, 415}, {10487, 411}};
constexpr Eintrag kAbluft[] = {{10488, 417}, {10485, 414}};
constexpr Eintrag kFeuerstaette[] = {{10499, 409}, {10489, 418}, {10490, 418}, {10491, 418},
                                     {10492, 418}, {10493, 418}, {10498, 422}, {10494, 419},
                                     {10495, 419}, {10496, 421}, {10497, 420}};

// The entries are "text;@bitmap": the bitmap combo box draws the bitmap
// before the visible text.
template <std::size_t N>
void Fuelle(QComboBox* c, const Eintrag (&liste)[N], std::size_t anzahl = N) {
  const QSignalBlocker sperre(c);
  c->clear();
  auto* box = static_cast<CCustComboBox*>(c);
  for (std::size_t i = 0; i < anzahl; ++i)
    box->NeuerEintrag(zv::text::format("%s;@%d", zv::supply::ListenText(liste[i].text).c_str(), liste[i].bild));
}

QComboBox* NeueKombi(QWidget* eltern, int id) {
  auto* c = new CCustComboBox(eltern);
  kwxui::SetzeId(c, id);
  c->Zeilenhoehe = 20;
  c->setMinimumWidth(230);
  return c;
}

void SetzeText(QWidget* d, int id, const std::string& text) {
  if (auto* l = qobject_cast<QLabel*>(kwxui::GetDlgItem(d, id))) l->setText(QString::fromStdString(text));
}

}  // namespace

void CDlgRaumVerbund::SetzeZuluftDialog(ZuluftDialog dialog) { ZuluftDialogFunktion() = std::move(dialog); }
void CDlgRaumVerbund::SetzeBemerkungDialog(BemerkungDialog dialog) { BemerkungDialogFunktion() = std::move(dialog); }

CDlgRaumVerbund::CDlgRaumVerbund(QWidget* eltern, bool mehrfach, bool offenerKamin)
    : CZvnDialog(IDD, eltern, nullptr, EigenerPrompt), m_Mehrfach(mehrfach), m_OffenerKamin(offenerKamin) {
  Objekt = &Verbund;
  HilfeId = 205;
  KeineSkalierung = true;  // laid out by Qt, fits any screen
  setWindowTitle(Q("Verbrennungsluftverbund"));

  // The room tree with its three buttons.
  auto* raeume = Gruppe(this, "Räume", 1469);
  m_Baum = new CTreeLVerbund(raeume);
  kwxui::SetzeId(m_Baum, 1516);
  m_Baum->setMinimumSize(220, 220);
  auto* baumKnoepfe = new QHBoxLayout;
  for (auto [t, id] : {std::pair{"&Hinzufügen", 1535}, {"&Umbenennen", 1536}, {"&Löschen", 1537}})
    baumKnoepfe->addWidget(Knopf(raeume, t, id));
  auto* rl = new QVBoxLayout(raeume);
  rl->addWidget(m_Baum);
  rl->addLayout(baumKnoepfe);

  // The selected room.
  auto* raum = Gruppe(this, "Raum", 1470);
  auto* g = new QGridLayout(raum);
  m_Volumen = WertEdit(raum, 1219);
  g->addWidget(Text(raum, "Raum&volumen"), 0, 0);
  g->addWidget(m_Volumen, 0, 1);
  g->addWidget(Text(raum, "m³"), 0, 2);
  g->addWidget(Knopf(raum, "...", 1518), 0, 3);
  m_Kombi[FENSTER] = NeueKombi(raum, 1216);
  g->addWidget(Text(raum, "&Fenster"), 1, 0);
  g->addWidget(m_Kombi[FENSTER], 1, 1, 1, 3);
  m_Kombi[TUER] = NeueKombi(raum, 1217);
  g->addWidget(Text(raum, "&Türen/Öffnungen", 1538), 2, 0);
  g->addWidget(m_Kombi[TUER], 2, 1, 1, 3);
  m_Kombi[ZULUFT] = NeueKombi(raum, 1220);
  g->addWidget(Text(raum, "&Zuluft"), 3, 0);
  g->addWidget(m_Kombi[ZULUFT], 3, 1, 1, 3);
  m_Zuluft = WertEdit(raum, 1223);
  g->addWidget(Text(raum, "Leistung", 1526), 4, 0);
  g->addWidget(m_Zuluft, 4, 1);
  g->addWidget(Text(raum, "m³/h", 1527), 4, 2);
  g->addWidget(Knopf(raum, "...", 1539), 4, 3);
  m_Kombi[ABLUFT] = NeueKombi(raum, 1221);
  g->addWidget(Text(raum, "&Abluft"), 5, 0);
  g->addWidget(m_Kombi[ABLUFT], 5, 1, 1, 3);
  m_Abluft = WertEdit(raum, 1222);
  g->addWidget(Text(raum, "Leistung", 1528), 6, 0);
  g->addWidget(m_Abluft, 6, 1);
  g->addWidget(Text(raum, "m³/h", 1529), 6, 2);
  m_Kombi[FEUERSTAETTE] = NeueKombi(raum, 1215);
  g->addWidget(Text(raum, "zus. Feuerstätte"), 7, 0);
  g->addWidget(m_Kombi[FEUERSTAETTE], 7, 1, 1, 3);
  m_Feuerstaette = WertEdit(raum, 1218);
  g->addWidget(Text(raum, "Leistung", 1530), 8, 0);
  g->addWidget(m_Feuerstaette, 8, 1);
  g->addWidget(EinheitText(raum, 1531, "kW"), 8, 2);
  g->addWidget(Knopf(raum, "...", 1517), 8, 3);

  // The balance of the current occupancy.
  auto* bilanz = Gruppe(this, "Verbrennungsluftbilanz", 1519);
  auto* b = new QGridLayout(bilanz);
  int z = 0;
  // The value column keeps room for figures while it is empty, and widens
  // for a longer text (a fixed least width of the labels would cut it).
  b->setColumnMinimumWidth(1, 160);
  auto zeile = [&](QLabel* links, int wertId, const char* einheit = nullptr) {
    b->addWidget(links, z, 0);
    auto* w = Text(bilanz, "", wertId);
    b->addWidget(w, z, 1);
    if (einheit) b->addWidget(Text(bilanz, einheit), z, 2);
    ++z;
  };
  b->addWidget(Text(bilanz, "Verbrennungsluftvolumenstrom"), z++, 0, 1, 3);
  zeile(Text(bilanz, "- benötigt"), 1520, "m³/h");
  zeile(Text(bilanz, "- vorhanden im Raum"), 1523, "m³/h");
  zeile(Text(bilanz, "Brennstoff :"), 1532);
  zeile(Text(bilanz, "Nennwärmeleistung :", 1540), 1524);
  zeile(Text(bilanz, "Förderdruck Zuluft :", 1559), 1525);
  auto* ergebnis = Gruppe(this, "Ergebnis", 1521);
  auto* e = new QGridLayout(ergebnis);
  e->addWidget(Text(ergebnis, "Schutzziel 1 :"), 0, 0);
  e->addWidget(Text(ergebnis, "", 1533), 0, 1);
  e->addWidget(Text(ergebnis, "Schutzziel 2 :"), 1, 0);
  e->addWidget(Text(ergebnis, "", 1534), 1, 1);
  e->addWidget(Text(ergebnis, "Öffnung ins Freie :", 1556), 2, 0);
  e->addWidget(Text(ergebnis, "Amin = %.3f m², Atat = %.3f m² >> %s", 1557), 2, 1);
  e->addWidget(Text(ergebnis, "", 1563), 3, 1);
  auto* methode = Gruppe(this, "Berechnungsmethode", 1747);
  m_MitLeitung = Schalter(methode, "Verbrennungsluftleitung bei der Querschnittsberechnung berücksichtigen", 1749);
  (new QVBoxLayout(methode))->addWidget(m_MitLeitung);

  auto* knoepfe = new QHBoxLayout;
  auto* massnahme = Knopf(this, "&Massnahme", 1522);
  massnahme->hide();
  knoepfe->addWidget(massnahme);
  knoepfe->addWidget(ErzeugeKnopf(Q("&Weiter"), kwxui::IDOK));
  knoepfe->addWidget(Knopf(this, "&Drucken", 1629));
  knoepfe->addWidget(Knopf(this, "&Vorschau", 1631));
  knoepfe->addWidget(Knopf(this, "&Formular", 1632));
  knoepfe->addWidget(Knopf(this, "&Bemerkung", 1630));
  knoepfe->addWidget(ErzeugeKnopf(Q("Hilfe"), 32773));
  knoepfe->addWidget(ErzeugeKnopf(Q("Abbrechen"), kwxui::IDCANCEL));
  // The remark runs the remark dialog when it is set.
  auto* bemerkung = qobject_cast<QPushButton*>(kwxui::GetDlgItem(this, 1630));
  bemerkung->setEnabled(static_cast<bool>(BemerkungDialogFunktion()));
  QObject::connect(bemerkung, &QPushButton::clicked, this, [this] {
    std::string text = Verbund.Bemerkung;
    if (BemerkungDialogFunktion() && BemerkungDialogFunktion()(this, text)) Verbund.Bemerkung = text;
  });

  auto* oben = new QHBoxLayout;
  oben->addWidget(raeume);
  oben->addWidget(raum, 1);
  auto* unten = new QHBoxLayout;
  unten->addWidget(bilanz, 1);
  unten->addWidget(ergebnis, 1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(9, 9, 9, 30);  // room for the hint line
  l->addLayout(oben);
  l->addLayout(unten);
  l->addWidget(methode);
  l->addLayout(knoepfe);
  for (int id : {1469, 1470, 1519, 1521}) SetBlauerText(id);

  auto knopf = [this](int id, auto f) {
    connect(static_cast<QPushButton*>(kwxui::GetDlgItem(this, id)), &QPushButton::clicked, this, f);
  };
  knopf(1535, [this] { m_Baum->Befehl(CTreeLVerbund::ID_RAUM_SONSTIGE); });
  knopf(1536, [this] { m_Baum->Befehl(CTreeLVerbund::ID_RAUM_UMBENENNEN); });
  knopf(1537, [this] { m_Baum->Befehl(CTreeLVerbund::ID_RAUM_LOESCHEN); });
  knopf(1518, [this] { OnRaumvolumen(); });
  kwxui::SetzeVorlesenamen(this, {{1518, "Raumvolumen ermitteln"},
                                  {1539, "Zuluftleitung berechnen"},
                                  {1517, "Feuerraumöffnung ermitteln"}});
  knopf(1517, [this] { OnFeuerraum(); });
  knopf(1539, [this] { OnZuluftLeitung(); });
  knopf(1522, [this] { OnMassnahme(); });
  knopf(1629, [this] { OnDrucken(-1); });
  knopf(1631, [this] { OnDrucken(5); });
  knopf(1632, [this] { OnFormular(); });
  connect(m_MitLeitung, &QCheckBox::clicked, this, [this] { OnLeitungBeruecksichtigen(); });
  for (int c = 0; c < 5; ++c)
    connect(m_Kombi[c], &QComboBox::currentIndexChanged, this, [this, c] { OnKombi(static_cast<Combo>(c)); });
  connect(m_Baum, &QTreeWidget::currentItemChanged, this, [this] { OnRaumGewechselt(); });
}

void CDlgRaumVerbund::OnInitDialog() {
  CZvnDialog::OnInitDialog();
  m_Baum->SpiegelId = 1470;
  m_Wechsel = true;
  m_Baum->FuelleBaum(Verbund);
  m_Baum->ZeigeBelegung(Verbund);
  m_Wechsel = false;
  CLVRaum* raum = Verbund.AktuellerRaum;
  m_Volumen->SubclassWert(raum ? &raum->Raumvolumen : nullptr, this);
  m_Feuerstaette->SubclassWert(raum ? &raum->Leistung : nullptr, this);
  m_Abluft->SubclassWert(raum ? &raum->Abluft : nullptr, this);
  m_Zuluft->SubclassWert(raum ? &raum->Zuluft : nullptr, this);
  if (raum) {
    BindeWerte(raum);
    if (auto* g = qobject_cast<QGroupBox*>(kwxui::GetDlgItem(this, 1470))) g->setTitle(QString::fromStdString(raum->Name));
  }
  FuelleListen(true);
  if (m_OffenerKamin) SetzeText(this, 1559, "Druckdifferenz :");
  kwxui::GetDlgItem(this, 1539)->setEnabled(static_cast<bool>(ZuluftDialogFunktion()));
  // The report names the plant: without one, print and preview stay greyed.
  for (int id : {1629, 1631}) kwxui::GetDlgItem(this, id)->setEnabled(Dokument != nullptr);
  if (m_Mehrfach) {
    Verbund.CalcWithVll = 0;
    Zeige(this, 1747, false);
  }
  ZeilenAktualisieren();
  WerteAustauschen(false);
}

void CDlgRaumVerbund::FuelleListen(bool mitKanal) {
  Fuelle(m_Kombi[FENSTER], kFenster);
  Fuelle(m_Kombi[TUER], kTuer);
  Fuelle(m_Kombi[ZULUFT], kZuluft, mitKanal ? 4 : 3);
  Fuelle(m_Kombi[ABLUFT], kAbluft);
  Fuelle(m_Kombi[FEUERSTAETTE], kFeuerstaette);
}

// The room's four values go into the edits, its five choices into the
// exchanged indices.
void CDlgRaumVerbund::BindeWerte(CLVRaum* raum) {
  m_Angezeigt = raum;
  m_Index = {raum->Fenster.Wert, raum->Tuer.Wert, raum->ZuluftArt.Wert, raum->AbluftArt.Wert, raum->Feuerstaette.Wert};
  m_Volumen->SetWert(&raum->Raumvolumen);
  m_Abluft->SetWert(&raum->Abluft);
  m_Zuluft->SetWert(&raum->Zuluft);
  m_Feuerstaette->SetWert(&raum->Leistung);
  for (CWerte* w : {static_cast<CWerte*>(&raum->Raumvolumen), static_cast<CWerte*>(&raum->Leistung),
                    static_cast<CWerte*>(&raum->Abluft), static_cast<CWerte*>(&raum->Zuluft)})
    WertAnmelden(w);
}

void CDlgRaumVerbund::LoeseWerte(CLVRaum* raum) {
  for (CWerte* w : {static_cast<CWerte*>(&raum->Raumvolumen), static_cast<CWerte*>(&raum->Leistung),
                    static_cast<CWerte*>(&raum->Oberflaeche), static_cast<CWerte*>(&raum->Feuerraumoeffnung),
                    static_cast<CWerte*>(&raum->Abluft), static_cast<CWerte*>(&raum->Zuluft)})
    WertAbmelden(w);
}

bool CDlgRaumVerbund::DatenAustausch(bool speichern) {
  if (speichern) {
    for (int c = 0; c < 5; ++c) m_Index[c] = m_Kombi[c]->currentIndex();
    if (CLVRaum* r = m_Angezeigt) {
      // A choice that is not offered for this room (-1) keeps the room's.
      auto nimm = [](CWShort& w, int i) {
        if (i >= 0) w.Wert = i;
      };
      nimm(r->Fenster, m_Index[FENSTER]);
      nimm(r->Tuer, m_Index[TUER]);
      nimm(r->ZuluftArt, m_Index[ZULUFT]);
      nimm(r->AbluftArt, m_Index[ABLUFT]);
      nimm(r->Feuerstaette, m_Index[FEUERSTAETTE]);
    }
    Verbund.CalcWithVll = m_MitLeitung->isChecked() ? 1 : 0;
  } else {
    for (int c = 0; c < 5; ++c) {
      const QSignalBlocker sperre(m_Kombi[c]);
      m_Kombi[c]->setCurrentIndex(m_Index[c] < m_Kombi[c]->count() ? m_Index[c] : -1);
    }
    m_MitLeitung->setChecked(Verbund.CalcWithVll != 0);
  }
  return true;
}

void CDlgRaumVerbund::OnRaumGewechselt() {
  if (m_Wechsel) return;
  QTreeWidgetItem* eintrag = m_Baum->currentItem();
  CLVRaum* knoten = CTreeLVerbund::Knoten(eintrag);
  if (!knoten) return;
  auto zurueck = [this] {
    m_Wechsel = true;
    if (QTreeWidgetItem* e = CTreeLVerbund::Eintrag(m_Angezeigt)) m_Baum->setCurrentItem(e);
    m_Wechsel = false;
  };
  if (knoten->Art == CLVRaum::PROJEKT || knoten->Art == CLVRaum::BELEGUNG) {
    if (knoten->Art == CLVRaum::BELEGUNG && knoten->Unterraum) {
      // An occupancy stands for its first room.
      if (QTreeWidgetItem* e = CTreeLVerbund::Eintrag(knoten->Unterraum.get())) {
        m_Baum->setCurrentItem(e);
        return;
      }
    }
    kwx::messages().messageBox("Projekt und Belegung können nicht bearbeitet werden.", "", kwx::Buttons::Ok,
                               kwx::Icon::None);
    zurueck();
    return;
  }
  if (m_Angezeigt) {
    WerteAustauschen(true);
    LoeseWerte(m_Angezeigt);
  }
  Verbund.AktuellerRaum = knoten;
  Verbund.AktuelleBelegung = static_cast<std::int32_t>(knoten->Nummer);
  BindeWerte(knoten);
  FuelleListen(knoten->Art == CLVRaum::AUFSTELLRAUM);
  ZeilenAktualisieren();
  WerteAustauschen(false);
  if (auto* g = qobject_cast<QGroupBox*>(kwxui::GetDlgItem(this, 1470))) g->setTitle(QString::fromStdString(knoten->Name));
}

void CDlgRaumVerbund::OnKombi(Combo c) {
  WerteAustauschen(true);
  if (c == FENSTER || c == TUER) {
    BilanzAktualisieren();
    return;
  }
  ZeilenAktualisieren();
  if (c == FEUERSTAETTE) WerteAustauschen(false);
}

void CDlgRaumVerbund::ZeilenAktualisieren() {
  CLVRaum* r = m_Angezeigt;
  if (!r) return;
  const bool aufstell = r->Art == CLVRaum::AUFSTELLRAUM;
  Zeige(this, 1538, !aufstell);
  Zeige(this, 1217, !aufstell);
  const int zu = r->ZuluftArt.Wert;
  for (int id : {1526, 1527, 1223}) Zeige(this, id, zu != 0);
  Zeige(this, 1539, zu >= 2);
  for (int id : {1528, 1529, 1222}) Zeige(this, id, r->AbluftArt.Wert != 0);
  const int f = r->Feuerstaette.Wert;
  for (int id : {1530, 1531, 1218}) Zeige(this, id, f != 0);
  if (f == 0) {
    Zeige(this, 1517, false);
  } else {
    for (CWerte* w : {static_cast<CWerte*>(&r->Leistung), static_cast<CWerte*>(&r->Oberflaeche),
                      static_cast<CWerte*>(&r->Feuerraumoeffnung)})
      WertAbmelden(w);
    CWDouble* wert = &r->Leistung;
    const char* label = "Leistung";
    if (f == 9) {
      wert = &r->Oberflaeche;
      label = "Oberfläche";
    } else if (f == 10) {
      wert = &r->Feuerraumoeffnung;
      label = "Feuerraum";
    }
    WertAnmelden(wert);
    m_Feuerstaette->SetWert(wert);
    SetzeText(this, 1530, label);
    Zeige(this, 1517, f == 10);
  }
  BilanzAktualisieren();
}

void CDlgRaumVerbund::SetzeFarbe(int id, bool gruen) {
  if (QWidget* w = kwxui::GetDlgItem(this, id))
    w->setStyleSheet(gruen ? QStringLiteral("color: rgb(0,128,0);") : QStringLiteral("color: rgb(255,0,0);"));
}

void CDlgRaumVerbund::BilanzAktualisieren() {
  CLuftVerbund::ErgebnisTexte t;
  Verbund.BildeErgebnisTexte(t);
  SetzeText(this, 1520, t[2]);
  SetzeText(this, 1540, t[5].empty() ? "Nennwärmeleistung :" : t[5]);
  SetzeText(this, 1524, t[6]);
  SetzeText(this, 1525, t[4]);
  SetzeText(this, 1532, t[3]);
  SetzeText(this, 1533, t[0]);
  SetzeText(this, 1534, t[1]);
  // The compound gives no text of the opening to the outside: its rows stay
  // hidden, as they do whenever "TrgiZvshk" is off.
  for (int id : {1556, 1557, 1563}) Zeige(this, id, false);
  SetzeText(this, 1523, m_Angezeigt ? ZahlAnzeige(m_Angezeigt->BerechneLuftzufuhr(false), 1) : "");
  SetzeFarbe(1533, t[0].find('-') == std::string::npos);
  SetzeFarbe(1534, t[1].find('-') == std::string::npos);
  SetzeFarbe(1557, true);
  update();
}

int CDlgRaumVerbund::OnWertGeaendert(int controlId, CWerte* wert) {
  const int r = CZvnDialog::OnWertGeaendert(controlId, wert);
  BilanzAktualisieren();
  return r;
}

int CDlgRaumVerbund::OnVoreinstellung(CWerte* wert) {
  CLVRaum* r = m_Angezeigt;
  if (!r) return 0;
  int knopf = 0;
  if (wert == &r->Raumvolumen) knopf = 1518;
  else if (wert == &r->Zuluft && r->ZuluftArt.Wert >= 2) knopf = 1539;
  else if (wert == &r->Feuerraumoeffnung) knopf = 1517;
  if (!knopf) return 0;
  QTimer::singleShot(0, this, [this, knopf] {
    if (auto* k = qobject_cast<QPushButton*>(kwxui::GetDlgItem(this, knopf)); k && k->isEnabled()) k->click();
  });
  return 1;
}

void CDlgRaumVerbund::OnRaumvolumen() {
  CLVRaum* r = m_Angezeigt;
  if (!r) return;
  WerteAustauschen(true);
  CDlgErmRVolumen dlg(this);
  if (r->Volumenhilfe) dlg.Raum = *r->Volumenhilfe;
  if (dlg.exec() == kwxui::IDOK) {
    r->Volumenhilfe = std::make_unique<CRaum>(dlg.Raum);
    r->Raumvolumen.Wert = dlg.Raum.Volumen.Wert;
    r->Raumvolumen.Status = 2;
    BilanzAktualisieren();
  }
  WerteAustauschen(false);
  m_Volumen->setFocus();
}

void CDlgRaumVerbund::OnFeuerraum() {
  CLVRaum* r = m_Angezeigt;
  if (!r) return;
  WerteAustauschen(true);
  CDlgErmFraum dlg(this);
  if (dlg.exec() == kwxui::IDOK) {
    r->Feuerraumoeffnung.Wert = dlg.Flaeche.Wert;
    r->Feuerraumoeffnung.Status = 2;
    BilanzAktualisieren();
  }
  WerteAustauschen(false);
  m_Feuerstaette->setFocus();
}

void CDlgRaumVerbund::OnZuluftLeitung() {
  CLVRaum* r = m_Angezeigt;
  if (!r || !ZuluftDialogFunktion()) return;
  WerteAustauschen(true);
  CLVFeuerstaette* f = Verbund.Feuerstaette(static_cast<std::uint32_t>(Verbund.AktuelleBelegung));
  if (!f || f->Foerderdruck.Wert <= 0.0) {
    kwx::messages().messageBox(zv::text::loadString(10580), "", kwx::Buttons::Ok, kwx::Icon::None);
    m_Zuluft->setFocus();
    return;
  }
  CVerbLuftTRGI leitung;
  if (r->Leitung) leitung.KopiereVon(*r->Leitung);
  else leitung.Widerstaende.FuegeWiderstandEin(28, 90.0, 0, 64, 1, "");
  const double fehl = std::fabs(f->Angebot - f->Bedarf) - r->Zuluft.Wert;
  const bool aufstell = r->Art == CLVRaum::AUFSTELLRAUM;
  if (ZuluftDialogFunktion()(this, leitung, f->Foerderdruck.Wert, Verbund.SummeVerbrennungsluft(), fehl, aufstell,
                             aufstell && !m_OffenerKamin)) {
    auto neu = std::make_unique<CVerbLuftTRGI>();
    neu->KopiereVon(leitung);
    r->Zuluft.Wert = neu->Luftvolumenstrom.Wert;
    r->Zuluft.Status = 2;
    r->Leitung = std::move(neu);
    BilanzAktualisieren();
  }
  WerteAustauschen(false);
  m_Zuluft->setFocus();
}

void CDlgRaumVerbund::OnLeitungBeruecksichtigen() {
  WerteAustauschen(true);
  ProfilSchreibeString("Luftverbund", "CalcWithVll", Verbund.CalcWithVll ? "1" : "0");
  if (Verbund.CalcWithVll && AnlagenLeitung) {
    Verbund.SetzeZuluftLeitung(AnlagenLeitung);
    if (m_Angezeigt) m_Index[ZULUFT] = m_Angezeigt->ZuluftArt.Wert;
    ZeilenAktualisieren();
  }
  WerteAustauschen(false);
}

void CDlgRaumVerbund::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  PruefeWerte();
  CZvnDialog::DialogSchliessen();
}

void CDlgRaumVerbund::OnDrucken(int modus) {
  if (!Dokument) return;
  WerteAustauschen(true);
  // The report prints the document's remark; the compound's own stands in
  // for it while the report runs, and the plant's comes back however the
  // run ends (a failed or cancelled print included). The plant is not
  // marked modified by the exchange.
  struct Zurueck {
    CWString& bemerkung;
    std::string alt;
    ~Zurueck() { bemerkung.Text = std::move(alt); }
  } zurueck{Dokument->Bemerkung, Dokument->Bemerkung.Text};
  Dokument->Bemerkung.Text = Verbund.Bemerkung;
  CLVPrint druck(this);
  druck.DruckeBericht(modus, *Dokument, Verbund);
}

void CDlgRaumVerbund::OnFormular() {
  CDlgFormularRand dlg(this, CLVPrint::FormularDatei());
  dlg.exec();
}

void CDlgRaumVerbund::OnMassnahme() {
  std::string namen;
  if (Verbund.Wurzel) Verbund.Wurzel->SammleNamen(namen);
  kwx::messages().messageBox(namen, "", kwx::Buttons::Ok, kwx::Icon::None);
}

}  // namespace zv::dlg
