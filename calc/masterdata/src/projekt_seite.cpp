/*
 * Runs the project page, on which the user enters project number, editor, recipient and plant
 * site. The page edits Arbeitskopie, a copy of the document's record, and the document takes it
 * over in NimmProjektZurueck. The handlers follow one pattern: WerteAustauschen(true) brings the
 * controls into the copy, the copy is changed, and WerteAustauschen(false) shows it again; without
 * the first step, text just typed would be lost. CDlgProjekt keeps the editor list and the
 * numbering in the profile, while CDlgProjektV2 builds the controls and works with the place and
 * address tables. Closing the page looks up the heights of both places and remembers the editor.
 */
#include "calc/masterdata/projekt_seite.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>
#include <filesystem>

#include "calc/dialogs/basis/seitenregister.h"
#include "calc/document/aussenbibliothek.h"
#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/adresse.h"
#include "calc/masterdata/orte.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/soundex.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace zv::masterdata {

using P = CProjekt;

namespace {

// Gives null when there is no database, when it has no such table or when the table is not open.
// Callers have to test the pointer before each use, as a missing table is a normal state here.
CPlzOrtTabelle* Orte() {
  CDatenbank* db = zv::plant::Datenbank();
  return db && db->m_pPlzOrt && db->m_pPlzOrt->IstOffen() ? db->m_pPlzOrt.get() : nullptr;
}
CAdresseTabelle* Adressen() {
  CDatenbank* db = zv::plant::Datenbank();
  return db && db->m_pAdresse && db->m_pAdresse->IstOffen() ? db->m_pAdresse.get() : nullptr;
}
// Without the table of places the height is reported as kHoeheUnbekannt, so callers need no test
// of their own.
double Hoehe(const std::string& plz, const std::string& ort) {
  CPlzOrtTabelle* o = Orte();
  return o ? o->GeoHoeheZuOrt(plz, ort) : kHoeheUnbekannt;
}

}  // namespace

// With the year 2024 and the district "123" the result is "2024 123 ". A missing entry gives "2024
// 000 ", and a longer district is cut to 9 characters.
std::string ProjektnummerVorschlag(int jahr, const std::string& varnHandelIni) {
  const std::string bezirk =
      zv::text::leftChars(zv::profile::readProfileString(varnHandelIni, "Datenbank", "Bezirk", "000"), 9);
  return zv::text::format("%d %s ", jahr, bezirk.c_str());
}

// ---- CDlgProjekt ----

CDlgProjekt::CDlgProjekt(int vorlage, QWidget* besitzer, const CProjekt& projekt)
    : zv::dlg::CZvnDialog(vorlage, besitzer, &Arbeitskopie, KeinPrompt) {
  // From here on the page has its own record; the one in the document stays as it is until
  // NimmProjektZurueck.
  Arbeitskopie = projekt;
  SetBlauerText(1278);
  SetBlauerText(1279);
  SetBlauerText(1280);
}

// The cast gives null for an unknown id and also for a control of another type, which is why
// callers test the result.
CParsedEdit* CDlgProjekt::Edit(int id) { return qobject_cast<CParsedEdit*>(kwxui::GetDlgItem(this, id)); }
QComboBox* CDlgProjekt::Combo(int id) { return qobject_cast<QComboBox*>(kwxui::GetDlgItem(this, id)); }

void CDlgProjekt::OnInitDialog() {
  zv::dlg::CZvnDialog::OnInitDialog();
  for (P::Wert w : {P::NUMMER, P::DATUM, P::ENAME1, P::ENAME2, P::ESTR, P::SNAME1, P::SNAME2, P::SSTR}) {
    // A value without a control on the page is registered all the same; just the binding to an
    // edit field is skipped.
    if (CParsedEdit* e = Edit(Arbeitskopie.Werte[w].ControlId)) e->SubclassWert(&Arbeitskopie.Werte[w], this);
    WertAnmelden(&Arbeitskopie.Werte[w]);
  }
  // The editor list: keys "0", "1", ... up to the first empty one.
  if (m_Bearbeiter) {
    m_Bearbeiter->clear();
    for (int i = 0;; ++i) {
      const std::string n = ProfilLeseString("Bearbeiter", std::to_string(i), "");
      if (n.empty()) break;
      m_Bearbeiter->addItem(QString::fromStdString(n));
    }
    m_Bearbeiter->model()->sort(0);
  }
  std::string& bearbeiter = Arbeitskopie.Text(P::BEARBEITER);
  // A record without an editor gets the one that Uebernehmen stored last.
  if (bearbeiter.empty()) bearbeiter = ProfilLeseString("Bearbeiter", "Letzter", "");
  // An empty date marks a new record. Only then are the date and, if switched on, the running
  // number filled in, so opening an existing project uses up no number.
  if (Arbeitskopie.Text(P::DATUM).empty()) {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions; 5 March 2024 becomes
    // "05.03.2024".
    Arbeitskopie.Text(P::DATUM) = zv::text::format("%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    // The running number is taken now; a cancelled page does not give it
    // back.
    if (ProfilLeseInt("Projekt", "Nr", 0) != 0) {
      // With 41 stored in LfdNr the project gets 42, and 42 is stored for the next one. Since
      // NUMMER is filled then, CDlgProjektV2::OnInitDialog makes no proposal of its own.
      const int n = ProfilLeseInt("Projekt", "LfdNr", 0) + 1;
      ProfilSchreibeString("Projekt", "LfdNr", std::to_string(n));
      Arbeitskopie.Text(P::NUMMER) = std::to_string(n);
    }
  }
}

// Moves the editor's name between the combo box and the copy, in the direction given by speichern.
// It goes through the edit text and not through an index, because a name may be typed that the
// list does not hold.
bool CDlgProjekt::DatenAustausch(bool speichern) {
  if (!m_Bearbeiter) return true;
  if (speichern)
    Arbeitskopie.Text(P::BEARBEITER) = m_Bearbeiter->currentText().toStdString();
  else
    m_Bearbeiter->setEditText(QString::fromStdString(Arbeitskopie.Text(P::BEARBEITER)));
  return true;
}

void CDlgProjekt::Uebernehmen() {
  WerteAustauschen(true);
  const std::string& name = Arbeitskopie.Text(P::BEARBEITER);
  if (name.empty() || !m_Bearbeiter) return;
  const QString q = QString::fromStdString(name);
  bool gefunden = false;
  // The comparison ignores case and accepts an entry that begins with the name: "mei" counts as
  // found when "Meier" is listed.
  for (int i = 0; i < m_Bearbeiter->count() && !gefunden; ++i)
    gefunden = m_Bearbeiter->itemText(i).startsWith(q, Qt::CaseInsensitive);
  if (!gefunden) {
    m_Bearbeiter->addItem(q);
    m_Bearbeiter->model()->sort(0);
    // A new name can land anywhere in the sorted list and shift those behind it, so all entries
    // are written again under their new positions. The keys stay without a gap from "0" on, which
    // OnInitDialog needs, as it stops reading at the first empty one.
    for (int i = 0; i < m_Bearbeiter->count(); ++i)
      ProfilSchreibeString("Bearbeiter", std::to_string(i), m_Bearbeiter->itemText(i).toStdString());
  }
  ProfilSchreibeString("Bearbeiter", "Letzter", name);
}

// ---- CDlgProjektV2 ----

std::string& CDlgProjektV2::Programmordner() {
  // The path is fetched once, on the first call, and shared by all pages. As a reference is
  // returned, a caller can also set another folder; the test for the library and OnSucheBSM then
  // both use it.
  static std::string ordner = GetProgrammPfad();
  return ordner;
}

// The control ids are the link to the rest of the class: Edit, Combo and GetDlgItem find the
// controls by them, and the values name theirs in ControlId. An id changed here has to be changed
// in those places too.
CDlgProjektV2::CDlgProjektV2(QWidget* besitzer, const CProjekt& projekt) : CDlgProjekt(IDD_PROJEKT, besitzer, projekt) {
  setObjectName(QStringLiteral("CDlgProjektV2"));
  KeineSkalierung = true;
  auto* haupt = new QVBoxLayout(this);
  auto edit = [this](int id) {
    auto* e = new CParsedEdit(this);
    kwxui::SetzeId(e, id);
    return e;
  };
  auto combo = [this](int id) {
    auto* c = new QComboBox(this);
    kwxui::SetzeId(c, id);
    c->setEditable(true);
    // Text typed into the box is not added to its list on Enter; the lists are filled from the
    // profile and from the table of places.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
  };
  auto label = [](QWidget* p, const char* text, QWidget* feld) {
    auto* l = new QLabel(QString::fromUtf8(text), p);
    l->setBuddy(feld);
    return l;
  };
  auto knopf = [this](const char* text, int id, const char* tipp, void (CDlgProjektV2::*aus)()) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    kwxui::SetzeId(b, id);
    // Keeps Enter in an edit field from pressing one of these buttons.
    b->setAutoDefault(false);
    if (tipp && ProfilLeseInt("Global", "ToolTip", 1) != 0) b->setToolTip(QString::fromUtf8(tipp));
    QObject::connect(b, &QPushButton::clicked, this, [this, aus] { (this->*aus)(); });
    return b;
  };

  auto* bg = new QGroupBox("Bearbeiter", this);
  kwxui::SetzeId(bg, 1278);
  auto* bl = new QGridLayout(bg);
  auto* nr = edit(1203);
  m_Bearbeiter = combo(1215);
  // Room for a full name: as wide as the longest name of the list, at least
  // some twenty characters, and the row's room left over goes to it first.
  m_Bearbeiter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_Bearbeiter->setMinimumContentsLength(20);
  auto* datum = edit(1205);
  bl->addWidget(label(bg, "Projekt &Nr.", nr), 0, 0);
  bl->addWidget(nr, 0, 1);
  bl->addWidget(label(bg, "&Bearbeiter", m_Bearbeiter), 0, 2);
  bl->addWidget(m_Bearbeiter, 0, 3);
  bl->addWidget(label(bg, "&Datum", datum), 0, 4);
  bl->addWidget(datum, 0, 5);
  bl->setColumnStretch(1, 1);
  bl->setColumnStretch(3, 2);
  bl->setColumnStretch(5, 1);
  haupt->addWidget(bg);

  auto* eg = new QGroupBox(QString::fromUtf8("Berechnungsempfänger"), this);
  kwxui::SetzeId(eg, 1279);
  auto* el = new QGridLayout(eg);
  // r counts the grid rows across the loops, so a field added to a list moves the following rows
  // down by itself.
  int r = 0;
  for (auto [id, text] : {std::pair{1207, "Name &1"}, std::pair{1208, "Name &2"}, std::pair{1209, "&Straße"}}) {
    auto* e = edit(id);
    el->addWidget(label(eg, text, e), r, 0);
    el->addWidget(e, r++, 1, 1, 3);
  }
  // Postcode and town share one row, which is why they are not part of the loops. The town is a
  // combo box because several places can belong to one postcode.
  auto* eplz = edit(1544);
  eplz->setMaximumWidth(70);
  el->addWidget(label(eg, "&PLZ Ort", eplz), r, 0);
  el->addWidget(eplz, r, 1);
  el->addWidget(combo(1210), r++, 2, 1, 2);
  const std::pair<int, const char*> kontakt[] = {{1211, "Ansp&rech."}, {1212, "Te&l."}, {1213, "&Fax"},
                                                 {1225, "Hand&y"},     {1558, "&E-mail"}};
  for (auto [id, text] : kontakt) {
    auto* e = edit(id);
    el->addWidget(label(eg, text, e), r, 0);
    el->addWidget(e, r++, 1, 1, 3);
  }
  auto* ek = new QHBoxLayout;
  ek->addWidget(knopf("Datenban&k", 1170, "Verwaltung der Adressdatenbank.", &CDlgProjektV2::OnDatenbank));
  ek->addWidget(knopf("In Datenb.", 1441, "Empfänger in Datenbank speichern.", &CDlgProjektV2::OnEmpfaengerInDatenbank));
  ek->addWidget(knopf("Standort", 1553, "Daten nach Standort der Anlage kopieren", &CDlgProjektV2::OnEmpfaengerNachStandort));
  ek->addStretch();
  el->addLayout(ek, r, 0, 1, 4);
  haupt->addWidget(eg);

  auto* sg = new QGroupBox("Standort der Anlage", this);
  kwxui::SetzeId(sg, 1280);
  auto* sl = new QGridLayout(sg);
  // The second group has its own grid, so its rows start at 0 again.
  r = 0;
  for (auto [id, text] : {std::pair{1217, "N&ame 1"}, std::pair{1218, "Na&me 2"}, std::pair{1219, "S&traße"}}) {
    auto* e = edit(id);
    sl->addWidget(label(sg, text, e), r, 0);
    sl->addWidget(e, r++, 1, 1, 3);
  }
  auto* splz = edit(1545);
  splz->setMaximumWidth(70);
  sl->addWidget(label(sg, "PLZ &Ort", splz), r, 0);
  sl->addWidget(splz, r, 1);
  sl->addWidget(combo(1220), r++, 2, 1, 2);
  auto* sk = new QHBoxLayout;
  sk->addWidget(knopf("In Datenb.", 1442, "Standort in Datenbank speichern.", &CDlgProjektV2::OnStandortInDatenbank));
  sk->addWidget(knopf("Empfänger", 1554, "Daten nach Berechnungsempfänger kopieren", &CDlgProjektV2::OnStandortNachEmpfaenger));
  sk->addStretch();
  sl->addLayout(sk, r, 0, 1, 4);
  haupt->addWidget(sg);

  auto* bsm = new QGroupBox("Zuständiger BSM/BKM", this);
  kwxui::SetzeId(bsm, 1561);
  auto* bsl = new QHBoxLayout(bsm);
  auto* bsmText = new QPlainTextEdit(bsm);
  kwxui::SetzeId(bsmText, 1560);
  bsmText->setReadOnly(true);
  bsmText->setMaximumHeight(60);
  bsl->addWidget(bsmText, 1);
  bsl->addWidget(knopf("Suchen", 1443, nullptr, &CDlgProjektV2::OnSucheBSM));
  // The chimney-sweep group only where its outside library is installed;
  // decided here, before the first layout, so that the page is sized with it.
  bsm->setVisible(std::filesystem::exists(zv::sys::joinPath(Programmordner(), zv::exchange::kBsmDatei)));
  for (QGroupBox* g : {bg, eg, sg}) g->setStyleSheet("QGroupBox { color: #0000ff; }");
  haupt->addWidget(bsm);
  haupt->addStretch();

  // The boxes are looked up by id, so this has to come after both exist. activated is sent for a
  // choice made by the user, not for setEditText, so the exchange below does not call itself.
  for (int id : {1210, 1220})
    QObject::connect(Combo(id), &QComboBox::activated, this, [this, id] {
      WerteAustauschen(true);
      // The height of a place chosen from the list follows at once.
      WerteAustauschen(false);
      (void)id;
    });
}

void CDlgProjektV2::OnInitDialog() {
  // The lock covers the base class's initialisation, at which point the values of this page are
  // not bound yet. The single exchange at the end of this method then shows everything together.
  AustauschSperre = true;
  CDlgProjekt::OnInitDialog();
  AustauschSperre = false;
  // These values are bound on top of those of the base class. EORT and SORT are in neither list,
  // because their controls are combo boxes and DatenAustausch carries them.
  for (P::Wert w : {P::EPLZ, P::SPLZ, P::ETEL, P::EFAX, P::EEMAIL, P::EANSPRECH, P::EHANDY}) {
    if (CParsedEdit* e = Edit(Arbeitskopie.Werte[w].ControlId)) e->SubclassWert(&Arbeitskopie.Werte[w], this);
    WertAnmelden(&Arbeitskopie.Werte[w]);
  }
  // The proposal of a new plant: year, district, a trailing blank.
  if (Arbeitskopie.Text(P::NUMMER).empty()) {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    // If the local time cannot be found, the year is 0 and the proposal starts with "0".
    const int jahr = localtime_r(&jetzt, &t) ? t.tm_year + 1900 : 0;
    Arbeitskopie.Text(P::NUMMER) =
        ProjektnummerVorschlag(jahr, zv::sys::joinPath(GetProgrammPfad(), "VarnHANDEL.ini"));
  }
  // Without the address table (the customer tool keeps the addresses) the
  // address buttons have nothing to work on.
  const bool adressen = Adressen() != nullptr;
  for (int id : {1170, 1441, 1442}) kwxui::GetDlgItem(this, id)->setEnabled(adressen);
  // Both lists are built from the postcodes in the copy, so the controls need not be filled yet.
  FuelleOrte(true);
  FuelleOrte(false);
  WerteAustauschen(false);
}

// Handles what is not bound as a value to an edit field: the editor through the base class, the
// two towns and the chimney sweep's text. A combo box that cannot be found is passed over, and its
// text in the copy stays as it is.
bool CDlgProjektV2::DatenAustausch(bool speichern) {
  CDlgProjekt::DatenAustausch(speichern);
  auto* bsm = qobject_cast<QPlainTextEdit*>(kwxui::GetDlgItem(this, 1560));
  for (auto [id, w] : {std::pair{1210, P::EORT}, std::pair{1220, P::SORT}}) {
    QComboBox* c = Combo(id);
    if (!c) continue;
    if (speichern)
      Arbeitskopie.Text(w) = c->currentText().toStdString();
    else
      c->setEditText(QString::fromStdString(Arbeitskopie.Text(w)));
  }
  if (bsm) {
    if (speichern)
      Arbeitskopie.Schornsteinfeger = bsm->toPlainText().toStdString();
    else
      bsm->setPlainText(QString::fromStdString(Arbeitskopie.Schornsteinfeger));
  }
  return true;
}

// Offers the towns that belong to the postcode in the copy. The postcode must therefore be in
// Arbeitskopie before the call; the edit field itself is not read.
void CDlgProjektV2::FuelleOrte(bool empfaenger) {
  CPlzOrtTabelle* o = Orte();
  QComboBox* c = Combo(empfaenger ? 1210 : 1220);
  if (!o || !c) return;
  std::string& ort = Arbeitskopie.Text(empfaenger ? P::EORT : P::SORT);
  AuswahlListe liste;
  o->FuelleOrteZuPlz(Arbeitskopie.Text(empfaenger ? P::EPLZ : P::SPLZ), ort, liste);
  c->clear();
  for (const auto& e : liste.eintraege) c->addItem(QString::fromStdString(e.text));
  // Clearing the box and adding the first entry both change its edit text, so the town is put back
  // last.
  c->setEditText(QString::fromStdString(ort));
}

// A changed postcode brings a new list of towns for its own side, recipient or site. The side is
// recognised by the address of the value inside Arbeitskopie; other values go on to the base
// class.
int CDlgProjektV2::OnWertGeaendert(int controlId, CWerte* wert) {
  if (wert == &Arbeitskopie.Werte[P::EPLZ] || wert == &Arbeitskopie.Werte[P::SPLZ]) {
    WerteAustauschen(true);
    FuelleOrte(wert == &Arbeitskopie.Werte[P::EPLZ]);
    WerteAustauschen(false);
    return 1;
  }
  return CDlgProjekt::OnWertGeaendert(controlId, wert);
}

// Opens the search for places from one of the two postcode fields. 0 reports that nothing was
// done, either for another value or because the table of places is missing; 1 is returned even if
// the search was cancelled.
int CDlgProjektV2::OnAuswahl(CWerte* wert) {
  const bool empf = wert == &Arbeitskopie.Werte[P::EPLZ];
  if (!empf && wert != &Arbeitskopie.Werte[P::SPLZ]) return 0;
  CPlzOrtTabelle* o = Orte();
  if (!o) return 0;
  WerteAustauschen(true);
  CDlgOrteSearch s(this, *o);
  // With the warning off, selecting a line does not move the table to look up its height.
  s.HoehenWarnung = false;
  // The table must stand on the chosen record before its columns are read. Town and postcode are
  // then taken from the same record, so they fit each other; after a cancelled search the copy
  // keeps its values.
  if (s.exec() == kwxui::IDOK && s.Gewaehlt >= 1 && o->GeheZu(s.Gewaehlt)) {
    Arbeitskopie.Text(empf ? P::EORT : P::SORT) = o->Spalte("ORT").Text();
    Arbeitskopie.Text(empf ? P::EPLZ : P::SPLZ) = o->Spalte("PLZ").Text();
  }
  WerteAustauschen(false);
  return 1;
}

void CDlgProjektV2::OnEmpfaengerNachStandort() {
  WerteAustauschen(true);
  // The pairs name the recipient's field first and the site's second. Contact data such as
  // telephone and e-mail has no counterpart on the site and is not copied.
  const std::pair<P::Wert, P::Wert> paare[] = {
      {P::ENAME1, P::SNAME1}, {P::ENAME2, P::SNAME2}, {P::ESTR, P::SSTR}, {P::EORT, P::SORT}, {P::EPLZ, P::SPLZ}};
  for (auto [e, s] : paare) Arbeitskopie.Text(s) = Arbeitskopie.Text(e);
  WerteAustauschen(false);
}

void CDlgProjektV2::OnStandortNachEmpfaenger() {
  WerteAustauschen(true);
  // The same pairs as in OnEmpfaengerNachStandort, read from right to left in the loop; a new pair
  // belongs in both methods.
  const std::pair<P::Wert, P::Wert> paare[] = {
      {P::ENAME1, P::SNAME1}, {P::ENAME2, P::SNAME2}, {P::ESTR, P::SSTR}, {P::EORT, P::SORT}, {P::EPLZ, P::SPLZ}};
  for (auto [e, s] : paare) Arbeitskopie.Text(e) = Arbeitskopie.Text(s);
  WerteAustauschen(false);
}

// The address dialog's result says which side the address is for; any other result leaves the page
// untouched. The fields are then read from the record on which the dialog left the shared address
// table, so nothing may move that table in between.
void CDlgProjektV2::OnDatenbank() {
  CAdresseTabelle* a = Adressen();
  if (!a) return;
  CDlgAdrV2 dlg(this, *a, Orte());
  const int r = dlg.exec();
  if (r != kAlsEmpfaenger && r != kAlsStandort) return;
  // Saves what is typed in the other fields, since the exchange at the end would overwrite it with
  // the older values of the copy.
  WerteAustauschen(true);
  CProjekt& p = Arbeitskopie;
  auto t = [&](const char* f) { return a->Spalte(f).Text(); };
  if (r == kAlsEmpfaenger) {
    p.Text(P::ENAME1) = t("NAME1");
    p.Text(P::ENAME2) = t("NAME2");
    p.Text(P::ESTR) = t("STRASSE");
    p.Text(P::EPLZ) = t("PLZ");
    p.Text(P::EORT) = t("ORT");
    p.Text(P::ETEL) = t("TELEFON");
    p.Text(P::EFAX) = t("TELEFAX");
    // The lookup uses postcode and town from the copy, so both have to be set before it.
    p.HoeheEmpfaenger = Hoehe(p.Text(P::EPLZ), p.Text(P::EORT));
    p.Text(P::EEMAIL) = t("EMAIL");
    p.Text(P::EURL) = t("URL");
    p.Text(P::RABATT) = a->Spalte("DUMMY").Memo();
    p.Text(P::EHANDY) = t("HANDY");
    p.Text(P::EANSPRECH) = t("ANSPRECH");
    // The list of towns follows the new postcode and comes before the exchange, which then sets
    // the town in the box.
    FuelleOrte(true);
    WerteAustauschen(false);
    if (QWidget* w = kwxui::GetDlgItem(this, 1207)) w->setFocus();
  } else {
    // The site takes names, street, postcode and town; the contact data of the address is left
    // aside.
    p.Text(P::SNAME1) = t("NAME1");
    p.Text(P::SNAME2) = t("NAME2");
    p.Text(P::SSTR) = t("STRASSE");
    p.Text(P::SPLZ) = t("PLZ");
    p.Text(P::SORT) = t("ORT");
    p.HoeheStandort = Hoehe(p.Text(P::SPLZ), p.Text(P::SORT));
    if (QWidget* w = kwxui::GetDlgItem(this, 1217)) w->setFocus();
    FuelleOrte(false);
    WerteAustauschen(false);
  }
}

// Appends one address record and fills it. The result is false if the table is missing or the
// append fails, and otherwise what Schreibe reports. Existing addresses are not compared, so
// saving the same one twice gives two records.
bool CDlgProjektV2::AdresseAnlegen(const std::string& name1, const std::string& name2, const std::string& strasse,
                                   const std::string& ort, const std::string& plz, const std::string& ansprech,
                                   const std::string& tel, const std::string& fax, const std::string& handy,
                                   const std::string& email) {
  CAdresseTabelle* a = Adressen();
  try {
    if (!a) throw zv::xbase::Error(zv::xbase::ErrorCode::Open, "ADRESSE");
    a->Tabelle()->appendBlank();
  } catch (const zv::xbase::Error&) {
    kwx::messages().messageBox("Adressdatenbank kann nicht aktualisiert werden.", {}, kwx::Buttons::Ok,
                               kwx::Icon::Information);
    return false;
  }
  // The table holds pointers to the parameters and copies no text; they stay valid for the length
  // of the call.
  const std::pair<const char*, const std::string*> felder[] = {
      {"NAME1", &name1}, {"NAME2", &name2},       {"STRASSE", &strasse}, {"ORT", &ort},     {"PLZ", &plz},
      {"ANSPRECH", &ansprech}, {"TELEFON", &tel}, {"TELEFAX", &fax},     {"HANDY", &handy}, {"EMAIL", &email}};
  for (auto [f, w] : felder) a->Spalte(f).SetzeText(*w);
  // The phonetic key is derived from NAME1 and stored beside it, so code that changes the name has
  // to renew the key as well.
  a->Spalte("NAME1_SOUN").SetzeText(BildeSoundex(name1));
  return a->Schreibe();
}

void CDlgProjektV2::OnEmpfaengerInDatenbank() {
  WerteAustauschen(true);
  const CProjekt& p = Arbeitskopie;
  AdresseAnlegen(p.Text(P::ENAME1), p.Text(P::ENAME2), p.Text(P::ESTR), p.Text(P::EORT), p.Text(P::EPLZ),
                 p.Text(P::EANSPRECH), p.Text(P::ETEL), p.Text(P::EFAX), p.Text(P::EHANDY), p.Text(P::EEMAIL));
}

void CDlgProjektV2::OnStandortInDatenbank() {
  WerteAustauschen(true);
  const CProjekt& p = Arbeitskopie;
  // The site has no contact data, so contact person, telephone, fax, mobile and e-mail are stored
  // empty.
  AdresseAnlegen(p.Text(P::SNAME1), p.Text(P::SNAME2), p.Text(P::SSTR), p.Text(P::SORT), p.Text(P::SPLZ), {}, {}, {},
                 {}, {});
}

void CDlgProjektV2::OnSucheBSM() {
  WerteAustauschen(true);
  const CProjekt& p = Arbeitskopie;
  // The site's address is used if both its postcode and its street are filled in. If one of them
  // is missing, the whole recipient's address is used, never a mixture of the two.
  const bool standort = !p.Text(P::SPLZ).empty() && !p.Text(P::SSTR).empty();
  std::string antwort;
  const bool da = standort ? zv::exchange::SucheBSM(Programmordner(), p.Text(P::SPLZ), p.Text(P::SORT),
                                                    p.Text(P::SSTR), antwort)
                           : zv::exchange::SucheBSM(Programmordner(), p.Text(P::EPLZ), p.Text(P::EORT),
                                                    p.Text(P::ESTR), antwort);
  if (!da) return;  // the library or its entry point missing: nothing happens
  // Reached only after a successful call, so a failed one keeps the text that was there. The
  // answer replaces the old text completely.
  Arbeitskopie.Schornsteinfeger = antwort;
  WerteAustauschen(false);
}

// The heights depend on postcode and town, so the controls are read first. The closing of the page
// and NimmProjektZurueck both come through here, which keeps the heights in step with the places
// on either way.
void CDlgProjektV2::Abschliessen() {
  WerteAustauschen(true);
  Arbeitskopie.HoeheEmpfaenger = Hoehe(Arbeitskopie.Text(P::EPLZ), Arbeitskopie.Text(P::EORT));
  Arbeitskopie.HoeheStandort = Hoehe(Arbeitskopie.Text(P::SPLZ), Arbeitskopie.Text(P::SORT));
  Uebernehmen();
}

void CDlgProjektV2::DialogSchliessen() {
  // If the values cannot be taken over, the page stays open and neither heights nor profile are
  // touched.
  if (!WerteAustauschen(true)) return;
  Abschliessen();
  zv::dlg::CZvnDialog::DialogSchliessen();
}

void CDlgProjektV2::OnCancel() {
  // The page does not close itself but asks its host to do it, passing its own address to say
  // which page is meant. Without a host nothing happens.
  if (Besitzer) zv::dlg::PosteAnWirt(Besitzer, zv::dlg::kSchliessen, 2, reinterpret_cast<std::intptr_t>(this));
}

// ---- Registration ----

namespace {

// The page is the entry that NimmProjektZurueck later expects first in seiten, so no other page
// may be put before it.
void OeffneProjekt(zv::dlg::SeitenKontext& k, EingabeSeiten& seiten) {
  auto* s = new CDlgProjektV2(k.Wirt, k.Doc.Projekt);
  s->ErzeugeSeite(IDD_PROJEKT, k.Wirt);
  seiten.push_back(s);
}

bool NimmProjektZurueck(zv::dlg::SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag e) {
  auto* s = seiten.empty() ? nullptr : dynamic_cast<CDlgProjektV2*>(seiten[0]);
  if (!s) return false;
  const CProjekt& p = k.Doc.Projekt;
  // The chimney sweep's text is compared separately beside the record's own comparison, so a
  // change in that text alone also counts.
  const bool geaendert = p != s->Arbeitskopie || p.Schornsteinfeger != s->Arbeitskopie.Schornsteinfeger;
  // A changed record runs the page's closing step: the heights of its
  // places are looked up there.
  if (geaendert) s->Abschliessen();
  // The document takes the copy, its status and the name of its first
  // save, and the basic data the place height.
  k.Doc.UebernimmProjekt(s->Arbeitskopie);
  // p refers to the document's record and not to a copy, so the status read here is the one after
  // the takeover.
  if (baum && e) baum->SetzeBild(e, p.Status);
  return false;
}

}  // namespace

// Ties opening and taking back to the project object, so that both functions can stay local to
// this unit; the third slot is left empty.
void RegistriereProjektSeite() { zv::dlg::RegistriereEingabe(zv::dlg::Objektart::Projekt, {OeffneProjekt, NimmProjektZurueck, {}}); }

}  // namespace zv::masterdata
