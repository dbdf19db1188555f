#include "calc/dialogs/raum/sauger.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "calc/dialogs/raum/bausteine.h"
#include "calc/document/exchange/sauger_vorbereitung.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/zeichnung/diagramme.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/sauger_tabelle.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::dlg {

namespace {

enum Kennwert { VOLMIN = 0, VOLMAX = 1, KA = 2, KB = 3, KC = 4, KD = 5, OMEGA = 6, FOERDERDRUCK = 7 };

void SetzeText(QWidget* d, int id, const std::string& text) {
  if (auto* l = qobject_cast<QLabel*>(kwxui::GetDlgItem(d, id))) l->setText(QString::fromStdString(text));
}

// A combo box in a cell of its own, so that its free-input twin takes the
// same place in the layout.
QWidget* Zelle(QWidget* eltern, CMyComboBox*& combo, int id) {
  auto* z = new QWidget(eltern);
  auto* l = new QHBoxLayout(z);
  l->setContentsMargins(0, 0, 0, 0);
  combo = new CMyComboBox(z);
  kwxui::SetzeId(combo, id);
  combo->setMinimumWidth(260);
  l->addWidget(combo);
  return z;
}

std::string Zahl(double x) { return ZahlAnzeige(x, 1); }

}  // namespace

// ---- Detail page ----

CDlgSaugerDetail::CDlgSaugerDetail(QWidget* eltern) : CZvnDialog(IDD, eltern, nullptr, KeinPrompt) {
  setWindowFlags(Qt::Widget);
  m_Diagramm = new zv::skizze::CWndDiagSauger(this);
  kwxui::SetzeId(m_Diagramm, 1544);
  m_Diagramm->setMinimumSize(300, 220);
  auto* l = new QVBoxLayout(this);
  l->addWidget(m_Diagramm);
}

void CDlgSaugerDetail::Aktualisiere() {
  m_Diagramm->Setze(Sauger);
  m_Diagramm->update();
  m_Diagramm->setVisible(Sauger.m_HerstellerAusListe && Sauger.m_TypAusListe && Sauger.m_HerstellerNr != -1);
}

// ---- Fan page ----

CDlgSauger::CDlgSauger(QWidget* eltern) : CDLGZvnAlternate(IDD, eltern, nullptr, EigenerPrompt) {
  Objekt = &Sauger;
  HilfeId = 216;
  KeineSkalierung = true;  // laid out by Qt, fits any screen
  setWindowTitle(Q("Rauchsauger"));

  auto* klappe = Gruppe(this, "Drosselklappe", 1310);
  m_Ohne = Radio(klappe, "&Ohne Drosselklappe", 1001);
  m_Mit = Radio(klappe, "Mit Drosselklappe (&EKG)", 1002);
  m_Zugverlust = WertEdit(klappe, 1003);
  auto* kg = new QGridLayout(klappe);
  kg->addWidget(m_Ohne, 0, 0, 1, 3);
  kg->addWidget(m_Mit, 1, 0, 1, 3);
  kg->addWidget(Text(klappe, "Zug&verlust"), 2, 0);
  kg->addWidget(m_Zugverlust, 2, 1);
  kg->addWidget(EinheitText(klappe, 1041, "Pa"), 2, 2);

  auto* auslegung = Gruppe(this, "Auslegung", 1311);
  m_Temperatur = WertEdit(auslegung, 1005);
  m_Menge = WertEdit(auslegung, 1006);
  m_Bedarf = WertEdit(auslegung, 1007);
  auto* ag = new QGridLayout(auslegung);
  ag->addWidget(Text(auslegung, "&Abgastemperatur"), 0, 0);
  ag->addWidget(m_Temperatur, 0, 1);
  ag->addWidget(Text(auslegung, "°C"), 0, 2);
  ag->addWidget(Text(auslegung, "Abgas&menge"), 1, 0);
  ag->addWidget(m_Menge, 1, 1);
  ag->addWidget(Text(auslegung, "m³/h"), 1, 2);
  ag->addWidget(Text(auslegung, "&Zugbedarf"), 2, 0);
  ag->addWidget(m_Bedarf, 2, 1);
  ag->addWidget(Text(auslegung, "Pa"), 2, 2);

  auto* produkt = Gruppe(this, "Produktauswahl", 1312);
  auto* pg = new QGridLayout(produkt);
  pg->addWidget(Text(produkt, "&Hersteller"), 0, 0);
  pg->addWidget(Zelle(produkt, m_Hersteller, 1215), 0, 1);
  pg->addWidget(Text(produkt, "&Typ"), 1, 0);
  pg->addWidget(Zelle(produkt, m_Typ, 1216), 1, 1);
  pg->addWidget(Text(produkt, "empfohlen"), 2, 0);
  pg->addWidget(Text(produkt, "", 1541), 2, 1);
  pg->addWidget(Text(produkt, "max. Volumenstrom :"), 3, 0);
  pg->addWidget(Text(produkt, "", 1543), 3, 1);
  pg->addWidget(Text(produkt, "Förderdruck :"), 4, 0);
  pg->addWidget(Text(produkt, "", 1544), 4, 1);
  m_Zuege = Schalter(produkt, "Züge zusammen&fassen", 1553);
  pg->addWidget(m_Zuege, 5, 0, 1, 2);

  auto* sauger = Gruppe(this, "Rauchsauger", 1313);
  (new QHBoxLayout(sauger))->addWidget(Knopf(sauger, "&Deaktivieren", 1627));

  m_Tabs = new QTabWidget(this);
  kwxui::SetzeId(m_Tabs, 1603);
  m_Tabs->setMinimumSize(300, 240);

  auto* links = new QVBoxLayout;
  links->addWidget(klappe);
  links->addWidget(auslegung);
  links->addWidget(sauger);
  links->addStretch();
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(produkt);
  rechts->addWidget(m_Tabs, 1);
  auto* oben = new QHBoxLayout;
  oben->addLayout(links);
  oben->addLayout(rechts, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(Q("&Weiter  >"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(Q("Hilfe"), 32773));
  knoepfe->addWidget(ErzeugeKnopf(Q("Abbruch"), kwxui::IDCANCEL));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(9, 9, 9, 30);  // room for the hint line
  l->addLayout(oben);
  l->addLayout(knoepfe);
  for (int id : {1310, 1311, 1312, 1313}) SetBlauerText(id);
  resize(720, 540);

  connect(m_Ohne, &QRadioButton::clicked, this, [this] { OnDrosselklappe(); });
  connect(m_Mit, &QRadioButton::clicked, this, [this] { OnDrosselklappe(); });
  connect(m_Zuege, &QCheckBox::clicked, this, [this] { OnZuegeZusammen(); });
  connect(static_cast<QPushButton*>(kwxui::GetDlgItem(this, 1627)), &QPushButton::clicked, this,
          [this] { OnDeaktivieren(); });
  connect(m_Hersteller, &QComboBox::activated, this, [this](int i) {
    if (auto* e = m_Hersteller->FreieEingabe()) e->setText(m_Hersteller->itemText(i));
    WerteHerstellerAus();
  });
  connect(m_Typ, &QComboBox::activated, this, [this](int i) {
    if (auto* e = m_Typ->FreieEingabe()) e->setText(m_Typ->itemText(i));
    WerteTypAus();
  });
}

void CDlgSauger::OnInitDialog() {
  m_Init = true;
  CDLGZvnAlternate::OnInitDialog();
  // The strip of the alternate mode lies across the top: the page's own
  // controls start below it.
  if (Alternativmodus() != 0 && layout()) {
    layout()->setContentsMargins(12, 64, 12, 34);
    layout()->activate();
  }
  m_Zugverlust->SubclassWert(&Sauger.m_Zugverlust, this);
  m_Temperatur->SubclassWert(&Sauger.m_Abgastemperatur, this);
  m_Menge->SubclassWert(&Sauger.m_Abgasmenge, this);
  m_Bedarf->SubclassWert(&Sauger.m_Zugbedarf, this);
  m_Hersteller->SubclassWert(&Sauger.m_Hersteller, this, 2, static_cast<int>(Sauger.m_HerstellerAusListe), 10530,
                             KWX_F_HILFE | KWX_F_EINGABE, true);
  m_Typ->SubclassWert(&Sauger.m_Typ, this, 2, static_cast<int>(Sauger.m_TypAusListe), 10532,
                      KWX_F_HILFE | KWX_F_EINGABE, true);
  for (CMyComboBox* c : {m_Hersteller, m_Typ})
    if (CParsedEdit* e = c->FreieEingabe()) c->parentWidget()->layout()->addWidget(e);
  for (CWerte* w : {static_cast<CWerte*>(&Sauger.m_Zugverlust), static_cast<CWerte*>(&Sauger.m_Abgastemperatur),
                    static_cast<CWerte*>(&Sauger.m_Abgasmenge), static_cast<CWerte*>(&Sauger.m_Zugbedarf),
                    static_cast<CWerte*>(&Sauger.m_Hersteller), static_cast<CWerte*>(&Sauger.m_Typ)})
    WertAnmelden(w);
  WerteAustauschen(false);
  Sauger.BerechneBetriebswerte();
  WerteAustauschen(false);
  FuelleHerstellerListe();
  WerteHerstellerAus();
  if (Sauger.m_Drosselklappe.Wert != -1) {
    OnDrosselklappe();
  } else {
    m_Zugverlust->SetAktiv(false);
    m_Ohne->setEnabled(false);
    m_Mit->setEnabled(false);
  }
  m_Zuege->setVisible(ZuegeErlaubt);
  ErzeugeUnterseiten();
  // A flue-gas/exhaust-air plant of multiple occupancy cannot go without
  // its fan.
  if (MehrfachAbluft) Zeige(this, 1313, false);
  Sauger.m_Wert1 = 0;
  m_Init = false;
  WerteAustauschen(false);
}

void CDlgSauger::ErzeugeUnterseiten() {
  m_Detail = new CDlgSaugerDetail(m_Tabs);
  m_Tabs->addTab(m_Detail, Q("Details"));
  m_Detail->Sauger = Sauger;
  m_Detail->Aktualisiere();
  m_Tabs->setCurrentIndex(0);
}

void CDlgSauger::DetailAktualisieren() {
  if (!m_Detail) return;
  m_Detail->Sauger = Sauger;
  m_Detail->Aktualisiere();
}

bool CDlgSauger::DatenAustausch(bool speichern) {
  if (speichern) {
    if (m_Ohne->isChecked()) Sauger.m_Drosselklappe.Wert = 0;
    else if (m_Mit->isChecked()) Sauger.m_Drosselklappe.Wert = 1;
    Sauger.m_ZuegeZusammen = m_Zuege->isChecked() ? 1 : 0;
  } else {
    m_Ohne->setChecked(Sauger.m_Drosselklappe.Wert == 0);
    m_Mit->setChecked(Sauger.m_Drosselklappe.Wert == 1);
    m_Zuege->setChecked(Sauger.m_ZuegeZusammen != 0);
  }
  return true;
}

void CDlgSauger::KlappeFreigeben() { m_Zugverlust->SetAktiv(Sauger.m_Drosselklappe.Wert == 1); }

void CDlgSauger::OnDrosselklappe() {
  WerteAustauschen(true);
  KlappeFreigeben();
  Sauger.BerechneBetriebswerte();
  WerteHerstellerAus();
  WerteAustauschen(false);
}

void CDlgSauger::OnZuegeZusammen() {
  WerteAustauschen(true);
  const double faktor = Sauger.m_ZuegeZusammen ? 2.0 : 0.5;
  Sauger.m_Betrieb.m *= faktor;
  Sauger.m_Betrieb.A *= faktor;
  Sauger.BerechneBetriebswerte();
  WerteHerstellerAus();
  WerteAustauschen(false);
}

void CDlgSauger::OnDeaktivieren() {
  Sauger.m_Wert1 = 1;
  m_Deaktivieren = true;
  DialogSchliessen();
  m_Deaktivieren = false;
}

void CDlgSauger::FuelleHerstellerListe() {
  m_Hersteller->ListeLeeren();
  CDatenbank* db = zv::plant::Datenbank();
  if (db && db->m_pHerstell && db->m_pHerstell->IstOffen()) {
    CHerstellTabelle& h = *db->m_pHerstell;
    zv::xbase::Table& t = *h.Tabelle();
    const auto vorher = t.selectedTag();
    try {
      t.selectTag("KEY_V");
      for (bool ok = t.top(); ok; ok = t.skip())
        if (h.Spalte("VONWAS").Ganz() == 3)
          m_Hersteller->addItem(QString::fromStdString(h.Spalte("HERSTELLER").Text()),
                                QVariant::fromValue(static_cast<int>(h.Spalte("HNR").Ganz())));
    } catch (const zv::xbase::Error& e) {
      // A damaged maker table leaves the list empty: the page falls back to
      // free input.
      m_Hersteller->ListeLeeren();
      kwx::messages().error(e.what(), "CODEBASE FEHLER");
    }
    t.select(vorher);
  }
  if (m_Hersteller->count() > 0) {
    int i = m_Hersteller->findText(QString::fromStdString(ProfilLeseString("Sauger", "Hersteller", "")));
    if (i < 0) i = 0;
    m_Hersteller->WaehleIndex(i);
    if (auto* e = m_Hersteller->FreieEingabe()) e->setText(m_Hersteller->itemText(i));
    Sauger.m_Hersteller.Text = m_Hersteller->itemText(i).toStdString();
    Sauger.m_HerstellerNr = m_Hersteller->itemData(i).toInt();
  } else {
    Sauger.m_HerstellerAusListe = Sauger.m_TypAusListe = 0;
    m_Hersteller->ZeigeEingabe(false);
    m_Typ->ZeigeEingabe(false);
  }
}

void CDlgSauger::WerteHerstellerAus() {
  WerteAustauschen(true);
  if (Sauger.m_HerstellerAusListe && m_Hersteller->currentIndex() >= 0)
    Sauger.m_HerstellerNr = m_Hersteller->currentData().toInt();
  CDatenbank* db = zv::plant::Datenbank();
  if (Sauger.m_HerstellerNr != 0 && Sauger.m_TypAusListe && db && db->m_pSauger && db->m_pSauger->IstOffen()) {
    unsigned flags = Sauger.m_Wert2;
    if (ZuegeErlaubt && !Sauger.m_ZuegeZusammen && (flags & 1) && !(flags & 8)) flags = 8;
    AuswahlListe liste;
    std::string aktuell = Sauger.m_Typ.Text;
    db->m_pSauger->FuelleSaugerListe(liste, Sauger.m_Abgasmenge.Wert, Sauger.m_Zugbedarf.Wert, Empfohlen,
                                     Sauger.m_HerstellerNr, aktuell, static_cast<int>(flags), Sauger.m_Dichte.Wert);
    m_Typ->ListeLeeren();
    for (const AuswahlEintrag& e : liste.eintraege)
      m_Typ->addItem(QString::fromStdString(e.text), QVariant::fromValue(static_cast<qlonglong>(e.daten)));
    m_Typ->WaehleIndex(liste.auswahl);
    const QString typ = liste.Gewaehlt() ? QString::fromStdString(liste.Gewaehlt()->text) : QString();
    if (auto* e = m_Typ->FreieEingabe()) e->setText(typ);
    Sauger.m_Typ.Text = typ.toStdString();
    SetzeText(this, 1541, Empfohlen);
    ProfilSchreibeString("Sauger", "Hersteller", Sauger.m_Hersteller.Text);
  }
  WerteTypAus();
}

void CDlgSauger::WerteTypAus() {
  WerteAustauschen(true);
  CDatenbank* db = zv::plant::Datenbank();
  if (Sauger.m_TypAusListe && m_Typ->currentIndex() >= 0 && db && db->m_pSauger) {
    SaugerDaten d;
    if (db->m_pSauger->LiesSaugerDaten(static_cast<long>(m_Typ->currentData().toLongLong()), d)) {
      const double werte[] = {d.volmin, d.volmax, d.a, d.b, d.c, d.d, d.omega};
      for (int i = 0; i < 7; ++i) Sauger.m_Kennwerte[i].Wert = werte[i];
      Sauger.m_Text = d.bmp;
    }
  }
  const auto& k = Sauger.m_Kennwerte;
  const double v = Sauger.m_Abgasmenge.Wert;
  const double p = Runden(Sauger.m_Dichte.Wert / 1.2 * (((k[KA].Wert * v + k[KB].Wert) * v + k[KC].Wert) * v + k[KD].Wert),
                          10);
  Sauger.m_Kennwerte[FOERDERDRUCK].Wert = p;
  const bool druckPasst = Sauger.m_Zugbedarf.Wert <= p;
  const bool mengePasst = v <= k[VOLMAX].Wert;
  if ((!druckPasst || !mengePasst) && !m_Init)
    kwx::messages().messageBox(zv::text::hasString(10533) ? zv::text::loadString(10533)
                                                          : "Gewählter Rauchsauger kann nicht eingesetzt werden.",
                               "", kwx::Buttons::Ok, kwx::Icon::None);
  SetzeText(this, 1543, Zahl(k[VOLMAX].Wert) + " m³/h");
  SetzeText(this, 1544, Zahl(p) + " Pa");
  SetzeFarbe(1543, mengePasst);
  SetzeFarbe(1544, druckPasst);
  WerteAustauschen(false);
  DetailAktualisieren();
}

void CDlgSauger::SetzeFarbe(int id, bool gruen) {
  if (QWidget* w = kwxui::GetDlgItem(this, id))
    w->setStyleSheet(gruen ? QStringLiteral("color: rgb(0,128,0);") : QStringLiteral("color: rgb(255,0,0);"));
}

int CDlgSauger::OnWertGeaendert(int controlId, CWerte* wert) {
  const int r = CDLGZvnAlternate::OnWertGeaendert(controlId, wert);
  WerteHerstellerAus();
  return r;
}

int CDlgSauger::OnEingabeGewechselt(int controlId, CWerte* wert) {
  if (wert == &Sauger.m_Hersteller || controlId == 1215) {
    Sauger.m_HerstellerAusListe = Sauger.m_HerstellerAusListe ? 0 : 1;
    if (!Sauger.m_HerstellerAusListe) {
      m_Hersteller->ZeigeEingabe(false);
      Sauger.m_TypAusListe = 0;
      m_Typ->ZeigeEingabe(false);
      Sauger.m_HerstellerNr = -1;
    } else {
      m_Hersteller->ZeigeListe(false);
    }
  } else if (wert == &Sauger.m_Typ || controlId == 1216) {
    Sauger.m_TypAusListe = Sauger.m_TypAusListe ? 0 : 1;
    if (Sauger.m_TypAusListe) {
      m_Typ->ZeigeListe(false);
      Sauger.m_HerstellerAusListe = 1;
      m_Hersteller->ZeigeListe(false);
      WerteHerstellerAus();
    } else {
      m_Typ->ZeigeEingabe(false);
    }
  } else {
    return 0;
  }
  WerteAustauschen(false);
  DetailAktualisieren();
  return 1;
}

void CDlgSauger::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  Sauger.EingabeStatus = static_cast<std::uint32_t>(PruefeWerte());
  if (Sauger.EingabeStatus == 2 && !m_Deaktivieren) {
    NaechsteFalscheingabe();
    return;
  }
  done(kwxui::IDOK);
}

// ---- The page beside the plant view ----

namespace {

std::map<const CZorvaneDoc*, QPointer<CDlgSauger>>& OffeneSeiten() {
  static std::map<const CZorvaneDoc*, QPointer<CDlgSauger>> m;
  return m;
}

}  // namespace

namespace {

// The view command that opens the target chosen on the navigation strip:
// a command itself (40001, 40006) or the component of a kind code, whose
// number becomes the document's current index.
int ZielBefehl(CZorvaneDoc& doc, int ziel, int nummer) {
  switch (ziel) {
    case 40001:
    case 40006:
      return ziel;
    case 2:
      doc.EditWaerme = nummer;
      return 32771;
    case 3:
      return 40004;
    case 4:
      doc.EditSchorn = nummer;
      return 32785;
    case 5:
      doc.EditVerb = nummer;
      return 32780;
    case 7:
      return 40003;
    default:
      return 0;
  }
}

}  // namespace

CDlgSauger* OffeneSaugerSeite(const CZorvaneDoc& doc) {
  auto it = OffeneSeiten().find(&doc);
  return it == OffeneSeiten().end() ? nullptr : it->second.data();
}

void SchliesseSaugerSeite(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, int code) {
  CDlgSauger* seite = OffeneSaugerSeite(doc);
  if (!seite) return;
  OffeneSeiten().erase(&doc);
  const int ergebnis = code == -4 ? 2 : 1;
  if (ergebnis == 1) seite->WerteAustauschen(true);
  {
    const QSignalBlocker sperre(seite);
    seite->hide();
  }
  zv::exchange::UebernimmSaugerDialog(doc, lauf, seite->Sauger, ergebnis);
  seite->deleteLater();
}

CDlgSauger* OeffneSaugerSeite(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, QWidget* ansicht,
                              std::function<void()> fertig) {
  // An open page is taken over as accepted before the new one opens.
  SchliesseSaugerSeite(doc, lauf, -1);
  if (!zv::exchange::BereiteSaugerVor(doc, lauf)) return nullptr;
  auto* seite = new CDlgSauger(ansicht);
  seite->setWindowFlag(Qt::Window);
  seite->setAttribute(Qt::WA_DeleteOnClose, false);
  seite->Sauger = doc.Sauger;
  seite->ZuegeErlaubt = doc.Aufbau.Hosenstueck() != 0;
  seite->MehrfachAbluft = doc.Mehrfachbelegung != 0 && doc.Aufbau.AbgasAbluftAnlage() != 0;
  OffeneSeiten()[&doc] = seite;
  CZorvaneDoc* d = &doc;
  zv::run::CRechenlauf* l = &lauf;
  QObject::connect(seite, &QDialog::finished, seite, [seite, d, l, fertig](int ergebnis) {
    OffeneSeiten().erase(d);
    zv::exchange::UebernimmSaugerDialog(*d, *l, seite->Sauger, ergebnis == kwxui::IDOK ? 1 : ergebnis);
    const int befehl = ZielBefehl(*d, seite->Ziel, seite->ZielNummer);
    seite->deleteLater();
    if (fertig) fertig();
    if (befehl) Dialoge().PosteBefehl(befehl);
  });
  seite->show();
  return seite;
}

}  // namespace zv::dlg
