#include "calc/shell/fenster/dialoge/oberfltemp.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/bemerkung.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/umfeld.h"
#include "calc/results/ergebnis.h"
#include "calc/shell/fenster/dialoge/src/bausteine.h"
#include "calc/zeichnung/diagramme.h"
#include "kwxlib/core/zahltext.h"
#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/zahlfeld.h"
#include "platform/text/cformat.h"

namespace zv::fensterdlg {

using detail::Gruppe;
using detail::MitId;
using detail::U;

namespace {

QString Zahl(double x, int nachkomma) {
  return U(MitDezimalTrenner(zv::text::format("%.*f", nachkomma, x)));
}

// Shows a value; what the control shows is remembered, so that a value the
// user left alone is read back exactly, not as its rounded text.
void Zeige(QLineEdit* e, double x, int nachkomma) {
  const QString t = Zahl(x, nachkomma);
  e->setText(t);
  e->setProperty("gezeigt", t);
}

// A number as typed (`alt` when the control still shows it); anything else
// marks the field, keeps `alt` and leaves its reason in `grund`.
double LiesZahl(QLineEdit* e, double alt, bool& ok, std::string& grund) {
  if (e->text() == e->property("gezeigt").toString()) return alt;
  double x = alt;
  std::string warum;
  if (!kwxui::LeseZahlFeld(e, ZahlArt::Dezimal, x, &warum)) {
    if (ok) grund = warum;
    ok = false;
  }
  return x;
}

CDlgOberFlTemp::BemerkungsDialog& Bemerkungsdialog() {
  static CDlgOberFlTemp::BemerkungsDialog d;
  return d;
}

std::map<const CZorvaneDoc*, CDlgOberFlTemp*>& OffeneSeiten() {
  static std::map<const CZorvaneDoc*, CDlgOberFlTemp*> seiten;
  return seiten;
}

// Whether the run calculated case `i` of the section's series A: a slot
// the run left without flow (the cases of several occupancies that a
// section does not take part in) has nothing to check.
bool Berechnet(const CRohr& r, int i) {
  return i >= 0 && i < static_cast<int>(r.ZustaendeA.size()) && r.ZustaendeA[static_cast<std::size_t>(i)] &&
         r.ZustaendeA[static_cast<std::size_t>(i)]->Massenstrom > 0.0;
}

// A section with at least one calculated case of series A.
bool HatFall(const CRohr& r) {
  for (int i = 0; i < static_cast<int>(r.ZustaendeA.size()); ++i)
    if (Berechnet(r, i)) return true;
  return false;
}

}  // namespace

// ---- 454 "Verlauf" ----

CDlgDiagOberFlTemp::CDlgDiagOberFlTemp(const COberflTemp& pruefung, QWidget* eltern) : QWidget(eltern) {
  kwxui::SetzeId(this, IDD);
  auto* l = new QVBoxLayout(this);
  // The diagram is the page's control 1544, in the place of the page.
  m_Diagramm = MitId(new zv::skizze::CWndDiagOberFLTemo(this), IDC_DIAGRAMM);
  m_Diagramm->setMinimumSize(520, 380);
  l->addWidget(m_Diagramm);
  Setze(pruefung);
}

void CDlgDiagOberFlTemp::Setze(const COberflTemp& pruefung) {
  *m_Diagramm->Pruefung = pruefung;
  m_Diagramm->update();
}

// ---- 453 ----

void CDlgOberFlTemp::SetzeBemerkungsDialog(BemerkungsDialog dialog) { Bemerkungsdialog() = std::move(dialog); }

CDlgOberFlTemp::CDlgOberFlTemp(const CZorvaneDoc& doc, const COberflTemp& pruefung, QWidget* eltern)
    : QDialog(eltern), Pruefung(pruefung), m_Doc(doc) {
  kwxui::SetzeId(this, IDD);
  setWindowTitle(U("Oberflächentemperatur"));
  // Each section by the caption of its input pages, so the user finds the
  // one he entered (the chimney sections of a plant all stand at position
  // 1 and differ in their occupancy number).
  std::vector<std::string> namen;
  auto nimm = [&](CRohr* r) {
    m_Abschnitte.push_back(r);
    r->GetAbschnittsTitel(namen.emplace_back());
  };
  for (const auto& s : doc.SchornListe)
    if (s && HatFall(*s)) nimm(s.get());
  for (const auto& v : doc.VerbListe)
    if (v && HatFall(*v)) nimm(v.get());

  auto* haupt = new QVBoxLayout(this);
  m_Tabs = MitId(new QTabWidget(this), IDC_TABS);
  haupt->addWidget(m_Tabs);
  auto* seite = new QWidget(m_Tabs);
  auto* l = new QVBoxLayout(seite);

  auto* wahl = new QGridLayout;
  auto* abschnittText = new QLabel(U("&Abschnitt :"), seite);
  wahl->addWidget(abschnittText, 0, 0);
  m_Abschnitt = MitId(new QComboBox(seite), IDC_ABSCHNITT);
  abschnittText->setBuddy(m_Abschnitt);
  wahl->addWidget(m_Abschnitt, 0, 1);
  auto* fallText = new QLabel(U("Berechnungs&fall :"), seite);
  wahl->addWidget(fallText, 1, 0);
  m_Fall = MitId(new QComboBox(seite), IDC_FALL);
  fallText->setBuddy(m_Fall);
  wahl->addWidget(m_Fall, 1, 1);
  wahl->setColumnStretch(1, 1);
  l->addLayout(wahl);

  auto* eingabe = Gruppe(seite, 1310, "Temperaturen und Wärmeübergang", true);
  auto* le = new QGridLayout(eingabe);
  auto feld = [&](QGridLayout* g, int zeile, int id, const char* text, const char* einheit) {
    g->addWidget(new QLabel(U(text), g->parentWidget()), zeile, 0);
    auto* e = MitId(new QLineEdit(g->parentWidget()), id);
    e->setMaximumWidth(90);
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, zeile, 1);
    g->addWidget(new QLabel(U(einheit), g->parentWidget()), zeile, 2);
    return e;
  };
  m_Te = feld(le, 0, IDC_TE, "Eintritsstemperatur (te)", "°C");
  m_Tu = feld(le, 1, IDC_TU, "Umgebungslufttemperatur", "°C");
  m_AlphaA = feld(le, 2, IDC_ALPHA_A, "Wärmeübergangskoeffizient, außen", "W/(m²K)");
  le->setColumnStretch(3, 1);
  l->addWidget(eingabe);

  auto* schichten = Gruppe(seite, 1311, "SCHICHTENAUFBAU", true);
  auto* ls = new QGridLayout(schichten);
  const char* kopf[4] = {"Bezeichnung", "d [m]", "WLZ [W/(mK)]", "WDW [m²K/W]"};
  for (int c = 0; c < 4; ++c) ls->addWidget(new QLabel(U(kopf[c]), schichten), 0, 1 + c);
  const char* marke[5] = {"(1)", "(2)", "(2)", "(3)", "(3)"};
  for (int n = 0; n < 5; ++n) {
    ls->addWidget(new QLabel(U(zv::text::format("%d %s", n + 1, marke[n])), schichten), 1 + n, 0);
    m_Name[n] = MitId(new QLineEdit(schichten), IDC_NAME + n);
    m_Dicke[n] = MitId(new QLineEdit(schichten), IDC_DICKE + n);
    m_Lambda[n] = MitId(new QLineEdit(schichten), IDC_LAMBDA + n);
    m_R[n] = MitId(new QLineEdit(schichten), IDC_R + n);
    for (QLineEdit* e : {m_Dicke[n], m_Lambda[n], m_R[n]}) {
      e->setMaximumWidth(90);
      e->setAlignment(Qt::AlignRight);
    }
    ls->addWidget(m_Name[n], 1 + n, 1);
    ls->addWidget(m_Dicke[n], 1 + n, 2);
    ls->addWidget(m_Lambda[n], 1 + n, 3);
    ls->addWidget(m_R[n], 1 + n, 4);
    // Layer 1 is the section's own wall with its given resistance; the
    // others take their resistance from thickness and conductivity.
    if (n == 0) {
      m_Name[n]->setReadOnly(true);
      m_Lambda[n]->setEnabled(false);
    } else {
      m_R[n]->setReadOnly(true);
    }
  }
  ls->setColumnStretch(1, 1);
  l->addWidget(schichten);

  auto* ergebnis = Gruppe(seite, 1312, "Ergebnis", true);
  auto* lr = new QGridLayout(ergebnis);
  auto anzeige = [&](int zeile, int id, const char* text, const char* einheit) {
    lr->addWidget(new QLabel(U(text), ergebnis), zeile, 0);
    auto* w = MitId(new QLabel(ergebnis), id);
    w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w->setMinimumWidth(70);
    lr->addWidget(w, zeile, 1);
    lr->addWidget(new QLabel(U(einheit), ergebnis), zeile, 2);
    return w;
  };
  m_AlphaI = anzeige(0, IDC_ALPHA_I, "Wärmeübergangskoeffizient, innen", "W/(m²K)");
  m_K = anzeige(1, IDC_K, "Wärmedurchgangskoeffizient", "W/(m²K)");
  m_TO = anzeige(2, IDC_TO, "Oberfächentemperatur (4)", "°C");
  QFont fett = m_TO->font();
  fett.setBold(true);
  m_TO->setFont(fett);
  lr->setColumnStretch(3, 1);
  m_Meldung = MitId(new QLabel(ergebnis), IDC_MELDUNG);
  m_Meldung->setWordWrap(true);
  lr->addWidget(m_Meldung, 3, 0, 1, 4);
  l->addWidget(ergebnis);
  l->addStretch();
  m_Tabs->addTab(seite, U("Berechnung"));

  // The tab "Verlauf" gets its copy of the check when it is added, and a
  // new one after every calculation.
  m_Verlauf = new CDlgDiagOberFlTemp(Pruefung, m_Tabs);
  m_Tabs->addTab(m_Verlauf, U("Verlauf"));

  auto* knoepfe = new QHBoxLayout;
  auto* bemerkung = MitId(new QPushButton(U("&Bemerkung..."), this), IDC_BEMERKUNG);
  knoepfe->addWidget(bemerkung);
  knoepfe->addStretch();
  auto* ok = MitId(new QPushButton(U("&Weiter"), this), kwxui::IDOK);
  auto* abbruch = MitId(new QPushButton(U("Abbruch"), this), kwxui::IDCANCEL);
  ok->setDefault(true);
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbruch);
  haupt->addLayout(knoepfe);
  connect(ok, &QPushButton::clicked, this, &CDlgOberFlTemp::accept);
  connect(abbruch, &QPushButton::clicked, this, &CDlgOberFlTemp::reject);
  connect(bemerkung, &QPushButton::clicked, this, &CDlgOberFlTemp::OnBemerkung);

  // A caption two sections share (those after a breeches piece) gets
  // their numbers.
  for (std::size_t i = 0; i < m_Abschnitte.size(); ++i) {
    const CRohr& r = *m_Abschnitte[i];
    std::string text = namen[i];
    if (text.empty() || std::count(namen.begin(), namen.end(), namen[i]) > 1)
      text += zv::text::format(" (Beleg. %d, Pos. %d)", r.Belegung, r.Position);
    if (!r.Material.Text.empty()) text += " - " + r.Material.Text;
    m_Abschnitt->addItem(U(text));
  }

  // The section the check was made for, else the first one; a check that
  // was never calculated is filled from it.
  int start = 0;
  for (int i = 0; i < Abschnitte(); ++i) {
    const CRohr& r = *m_Abschnitte[static_cast<std::size_t>(i)];
    if ((r.IstVerbindungsstueck ? 0 : 1) == Pruefung.Schornstein && r.Position == Pruefung.Position &&
        r.Belegung == Pruefung.Belegung) {
      start = i;
      break;
    }
  }
  m_Laden = true;
  m_Abschnitt->setCurrentIndex(start);
  FuelleFaelle();
  m_Laden = false;
  const bool neu = Pruefung.AlphaAussen == 0.0 || !Pruefung.Abschnitt;
  if (Abschnitte() > 0) {
    if (neu || Pruefung.AlphaInnen == 0.0) {
      Fuelle();
    } else {
      // The stored check keeps its values; it gets the section again.
      Pruefung.Abschnitt = std::make_unique<zv::devices::RohrPruefAbschnitt>(*Gewaehlt());
      Pruefung.Fall = std::max(0, m_Fall->currentIndex());
    }
  }
  ZeigeWerte();
  if (Abschnitte() > 0) Berechne();
  else m_Meldung->setText(U("Kein berechneter Abschnitt vorhanden."));

  connect(m_Abschnitt, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_Laden) WaehleAbschnitt(i);
  });
  connect(m_Fall, &QComboBox::currentIndexChanged, this, [this](int f) {
    if (!m_Laden) WaehleFall(f);
  });
  auto neuRechnen = [this] {
    if (!m_Laden) Berechne();
  };
  for (QLineEdit* e : {m_Te, m_Tu, m_AlphaA}) connect(e, &QLineEdit::editingFinished, this, neuRechnen);
  for (int n = 0; n < 5; ++n)
    for (QLineEdit* e : {m_Name[n], m_Dicke[n], m_Lambda[n], m_R[n]})
      connect(e, &QLineEdit::editingFinished, this, neuRechnen);
}

CDlgOberFlTemp::~CDlgOberFlTemp() = default;

const CRohr* CDlgOberFlTemp::Gewaehlt() const {
  const int i = m_Abschnitt->currentIndex();
  return i >= 0 && i < Abschnitte() ? m_Abschnitte[static_cast<std::size_t>(i)] : nullptr;
}

void CDlgOberFlTemp::FuelleFaelle() {
  m_Fall->clear();
  const CRohr* r = Gewaehlt();
  if (!r) return;
  const bool nlv = m_Doc.Aufbau.m_Nebenluft.Wert != 0;
  for (std::size_t i = 0; i < r->ZustaendeA.size(); ++i) {
    // The case as the head's result of the same index names it.
    std::string text = zv::text::format("Fall %d", static_cast<int>(i) + 1);
    if (i < m_Doc.SKopf.Ergebnisse.size() && m_Doc.SKopf.Ergebnisse[i]) {
      const int c = m_Doc.SKopf.Ergebnisse[i]->Fallcode;
      text = (c & 2) ? "Teillast" : "Volllast/Einstellwert";
      if ((c & 8) && nlv) text += " NLV aktiv";
    }
    m_Fall->addItem(U(text));
    // A case the run left empty cannot be chosen.
    if (!Berechnet(*r, static_cast<int>(i))) m_Fall->setItemData(static_cast<int>(i), 0, Qt::UserRole - 1);
  }
  // The check's case, else the first calculated one.
  int f = Berechnet(*r, Pruefung.Fall) ? Pruefung.Fall : 0;
  while (f < m_Fall->count() && !Berechnet(*r, f)) ++f;
  m_Fall->setCurrentIndex(f < m_Fall->count() ? f : -1);
}

void CDlgOberFlTemp::Fuelle() {
  const CRohr* r = Gewaehlt();
  const int f = m_Fall->currentIndex();
  if (!r || !Berechnet(*r, f)) return;
  const CRechnen& s = *r->ZustaendeA[static_cast<std::size_t>(f)];
  COberflTemp& p = Pruefung;
  p.AlphaAussen = r->AlphaAussen.Wert;
  p.Tu = r->Umgebungstemperatur.Wert;
  p.Te = s.TempEintritt.Wert;
  p.K = s.Waermedurchgang.Wert;
  p.TiwE = s.TempInnenwandAustritt.Wert;
  p.AlphaInnen = s.Get(CStoff::AlphaI);
  p.Position = r->Position;
  p.Belegung = r->Belegung;
  p.Dh = r->Dh.Wert;
  p.DhAussen = r->DhAussen.Wert;
  p.QForm = r->QForm.Wert;
  p.Schichttext = r->Material.Text;
  p.Schornstein = r->IstVerbindungsstueck ? 0 : 1;
  // Layer 1: the section's own wall.
  SCHICHT& eins = p.Schichten.Schicht[0];
  eins.Bezeichnung.Text = r->Material.Text;
  eins.Dicke.Wert = r->Wanddicke.Wert;
  eins.Waermedurchlasswiderstand.Wert = r->Waermewiderstand.Wert;
  eins.LambdaGegeben = 0;
  p.Abschnitt = std::make_unique<zv::devices::RohrPruefAbschnitt>(*r);
  p.Fall = f;
}

void CDlgOberFlTemp::WaehleAbschnitt(int i) {
  m_Laden = true;
  m_Abschnitt->setCurrentIndex(i);
  Pruefung.Fall = 0;
  FuelleFaelle();
  m_Laden = false;
  Fuelle();
  ZeigeWerte();
  Berechne();
}

void CDlgOberFlTemp::WaehleFall(int fall) {
  m_Laden = true;
  m_Fall->setCurrentIndex(fall);
  m_Laden = false;
  Fuelle();
  ZeigeWerte();
  Berechne();
}

void CDlgOberFlTemp::ZeigeWerte() {
  m_Laden = true;
  Zeige(m_Te, Pruefung.Te, 1);
  Zeige(m_Tu, Pruefung.Tu, 1);
  Zeige(m_AlphaA, Pruefung.AlphaAussen, 2);
  for (int n = 0; n < 5; ++n) {
    const SCHICHT& s = Pruefung.Schichten.Schicht[n];
    m_Name[n]->setText(U(n == 0 ? Pruefung.Schichttext : s.Bezeichnung.Text));
    Zeige(m_Dicke[n], s.Dicke.Wert, 3);
    if (n == 0) m_Lambda[n]->clear();
    else Zeige(m_Lambda[n], s.Waermeleitzahl.Wert, 3);
    Zeige(m_R[n], s.Waermedurchlasswiderstand.Wert, 3);
  }
  m_AlphaI->setText(Zahl(Pruefung.AlphaInnen, 2));
  m_K->setText(Zahl(Pruefung.K, 3));
  m_TO->setText(Zahl(Pruefung.TO, 1));
  m_Laden = false;
}

void CDlgOberFlTemp::LiesWerte() {
  bool ok = true;
  std::string grund;
  Pruefung.Te = LiesZahl(m_Te, Pruefung.Te, ok, grund);
  Pruefung.Tu = LiesZahl(m_Tu, Pruefung.Tu, ok, grund);
  Pruefung.AlphaAussen = LiesZahl(m_AlphaA, Pruefung.AlphaAussen, ok, grund);
  for (int n = 0; n < 5; ++n) {
    SCHICHT& s = Pruefung.Schichten.Schicht[n];
    if (n > 0) s.Bezeichnung.Text = m_Name[n]->text().toStdString();
    s.Dicke.Wert = LiesZahl(m_Dicke[n], s.Dicke.Wert, ok, grund);
    if (n == 0) {
      s.Waermedurchlasswiderstand.Wert = LiesZahl(m_R[n], s.Waermedurchlasswiderstand.Wert, ok, grund);
    } else {
      const bool getippt = m_Lambda[n]->text() != m_Lambda[n]->property("gezeigt").toString();
      s.Waermeleitzahl.Wert = LiesZahl(m_Lambda[n], s.Waermeleitzahl.Wert, ok, grund);
      if (getippt) {
        // A typed conductivity is the layer's: its resistance follows from
        // it, and no table of the material replaces it.
        s.LambdaGegeben = 1;
        s.MitTabelle = 0;
      }
    }
  }
  if (!ok) throw std::invalid_argument("Bitte geben Sie Zahlen ein. " + grund);
}

bool CDlgOberFlTemp::Berechne() {
  m_Meldung->clear();
  // No result: the reason, and none of the numbers of an earlier
  // calculation stays; the curve waits for a check that can be calculated.
  const auto keinErgebnis = [this](const std::string& grund) {
    m_Meldung->setText(U(grund));
    for (QLabel* l : {m_AlphaI, m_K, m_TO}) l->clear();
    m_Tabs->setTabEnabled(m_Tabs->indexOf(m_Verlauf), false);
    return false;
  };
  if (!Pruefung.Abschnitt) return keinErgebnis("Kein berechneter Abschnitt vorhanden.");
  try {
    LiesWerte();
    // The formula divides by both heat transfers; the section's values are
    // positive, a typed zero is refused.
    if (!(Pruefung.AlphaAussen > 0.0)) throw std::invalid_argument("Der Wärmeübergangskoeffizient außen muss größer als 0 sein.");
    for (int n = 1; n < 5; ++n) {
      const SCHICHT& s = Pruefung.Schichten.Schicht[n];
      if (s.Dicke.Wert < 0.0 || s.Waermeleitzahl.Wert < 0.0)
        throw std::invalid_argument("Dicke und Wärmeleitzahl dürfen nicht negativ sein.");
      if (s.Dicke.Wert > 0.0 && s.Waermeleitzahl.Wert == 0.0)
        throw std::invalid_argument(zv::text::format("Schicht %d: bitte die Wärmeleitzahl eingeben.", n + 1));
    }
    COberflTemp kopie(Pruefung);
    kopie.Fall = Pruefung.Fall;
    kopie.Berechne();
    if (!(kopie.AlphaInnen > 0.0) || !std::isfinite(kopie.TO))
      throw std::runtime_error("Die Oberflächentemperatur kann für diesen Fall nicht berechnet werden.");
    const int fall = Pruefung.Fall;
    Pruefung = kopie;
    Pruefung.Fall = fall;
  } catch (const std::exception& e) {
    return keinErgebnis(e.what());
  }
  m_Tabs->setTabEnabled(m_Tabs->indexOf(m_Verlauf), true);
  ZeigeWerte();
  if (Pruefung.TO > 85.0)
    m_Meldung->setText(U("Die Oberflächentemperatur liegt über 85 °C."));
  m_Verlauf->Setze(Pruefung);
  return true;
}

void CDlgOberFlTemp::OnBemerkung() {
  std::string text = Pruefung.Bemerkung;
  const bool geaendert = Bemerkungsdialog()
                             ? Bemerkungsdialog()(this, text)
                             : zv::masterdata::BearbeiteBemerkung(this, zv::plant::Datenbank(), text);
  if (geaendert) Pruefung.Bemerkung = text;
}

void CDlgOberFlTemp::accept() {
  // What is taken back is what the dialog shows.
  if (Pruefung.Abschnitt && !Berechne()) return;
  QDialog::accept();
}

// ---- the page beside the plant view ----

bool KannOberflTemp(const CZorvaneDoc& doc) {
  if (!doc.ErgebnisGueltig) return false;
  for (const auto& s : doc.SchornListe)
    if (s && HatFall(*s)) return true;
  for (const auto& v : doc.VerbListe)
    if (v && HatFall(*v)) return true;
  return false;
}

CDlgOberFlTemp* OffeneOberflTempSeite(const CZorvaneDoc& doc) {
  auto it = OffeneSeiten().find(&doc);
  return it == OffeneSeiten().end() ? nullptr : it->second;
}

void SchliesseOberflTempSeite(CZorvaneDoc& doc, int code) {
  CDlgOberFlTemp* seite = OffeneOberflTempSeite(doc);
  if (!seite) return;
  if (code == -4) seite->reject();
  else seite->accept();
  // A page that refuses its values (a typed text that is no number) is
  // dropped rather than left open beside a changing plant.
  if (OffeneOberflTempSeite(doc) == seite) seite->reject();
}

CDlgOberFlTemp* OeffneOberflTempSeite(CZorvaneDoc& doc, QWidget* ansicht, std::function<void()> fertig) {
  SchliesseOberflTempSeite(doc, -1);
  if (!KannOberflTemp(doc)) return nullptr;
  auto* seite = new CDlgOberFlTemp(doc, doc.OberflTemp, ansicht);
  seite->setWindowFlag(Qt::Window);
  seite->setAttribute(Qt::WA_DeleteOnClose, false);
  OffeneSeiten()[&doc] = seite;
  CZorvaneDoc* d = &doc;
  // A page that goes with its plant window is no longer open.
  QObject::connect(seite, &QObject::destroyed, [d, seite] {
    auto it = OffeneSeiten().find(d);
    if (it != OffeneSeiten().end() && it->second == seite) OffeneSeiten().erase(it);
  });
  QObject::connect(seite, &QDialog::finished, seite, [seite, d, fertig](int ergebnis) {
    OffeneSeiten().erase(d);
    if (ergebnis == QDialog::Accepted) d->UebernimmDialog(CDlgOberFlTemp::IDD, &seite->Pruefung);
    seite->deleteLater();
    if (fertig) fertig();
  });
  seite->show();
  return seite;
}

}  // namespace zv::fensterdlg
