/*
 * Maintains the chimney systems of the Bauart table with their makers and cross sections, through
 * one dialog whose controls are addressed by number. OnInitDialog fills the lists; paging, Go and
 * the choice of a maker move the table cursor, and ZeigeDatensatz copies the record under it into
 * the controls. OnSpeichern takes the way back: it checks the number fields, writes the record and
 * then replaces its cross section rows, which the list holds as text. m_SysNr ties the rows to
 * their system, and m_Neu turns the next save into an append. Classification, resistance,
 * temperature and use boxes keep each other in step through signal handlers.
 */
#include "calc/masterdata/schorndb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <map>

#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/querschn_tabelle.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/zahlfeld.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"

namespace zv::masterdata {

namespace {

// The position in this list is the number stored in QFORM and QFORM_S, and Teil and OnHinzu test
// it as well, so reordering the entries would change the meaning of stored rows.
const char* const kFormen[] = {"rund", "quadratsich", "rechteckig", "oval"};

// The nine uses: check box and logical field.
const struct {
  int id;
  const char* text;
  const char* feld;
} kFlags[] = {{2033, "Verbindungsstück", "VERB"}, {2046, "Schorstein", "SCHORN"},  {2043, "LAS", "LAS_HL"},
              {2040, "als Schacht", "SCHACHT"},   {2041, "als E-Rohr", "EROHR"},    {2034, "als FU", "FU"},
              {2042, "als Überdruck", "PUE"},    {2045, "als Aufsatz", "AUFSATZ"}, {2044, "als LAS-geschlossen", "LAS_NHL"}};

// A number in the dialog's form: trailing zeros dropped, the desktop's
// decimal separator.
std::string ZahlText(double wert, const char* format) {
  // With "%.1f", 80.0 becomes "80.0" and then "80"; with "%.3f", 0 becomes "0.000" and then "0".
  // Zeros are stripped only when there is a point, since otherwise a plain "100" would shrink to
  // "1".
  std::string t = zv::text::format(format, wert);
  if (t.find('.') != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  return MitDezimalTrenner(t);
}

// The leading number of a row text, shown and typed with the desktop's
// separator (either separator reads).
double LiesPunktzahl(std::string s) {
  for (char& c : s)
    if (c == ',') c = '.';
  return zv::text::parseDouble(s);
}

std::string Teil(int form, double a, double b, double wa) {
  std::string t = (form == 2 || form == 3) ? FormatiereText("%.3f x %.3f", {a, b}) : FormatiereText("%.3f", {a});
  if (wa > 0) t += FormatiereText(" * %.4f", {wa});
  return t;
}

// Reverses Teil by its marks: the number at the start, the one after 'x' and the one after '*'.
// Where a mark is missing, the caller's value stays untouched, so b and wa must come in with their
// defaults.
void ZerlegeTeil(const std::string& s, double& a, double& b, double& wa) {
  a = LiesPunktzahl(s);
  if (const auto x = s.find('x'); x != std::string::npos) b = LiesPunktzahl(s.substr(x + 1));
  if (const auto st = s.find('*'); st != std::string::npos) wa = LiesPunktzahl(s.substr(st + 1));
}

// The row question of the system's own: the dimensions the shape needs
// and, with the star, the wall thickness.
std::optional<std::string> FrageZeile(QWidget* eltern, const std::string& kennung) {
  // The first letter of kennung picks the fields: 'O' asks for two sides, 'R' for a diameter,
  // anything else for one side. A '*' at any position adds the wall thickness, which may be left
  // empty.
  QDialog d(eltern);
  d.setWindowTitle(QString::fromUtf8("Ergänzen Querschnittstabelle"));
  auto* f = new QFormLayout(&d);
  const char art = kennung.empty() ? '*' : kennung[0];
  auto* a = new QLineEdit;
  auto* b = new QLineEdit;
  auto* wa = new QLineEdit;
  f->addRow(art == 'O' ? "Seite a [m]" : (art == 'R' ? "Durchmesser [m]" : "Seite [m]"), a);
  if (art == 'O') f->addRow("Seite b [m]", b);
  if (kennung.find('*') != std::string::npos) f->addRow("Wanddicke [m]", wa);
  auto* k = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  f->addRow(k);
  // Each dimension must be a number as typed; a field that holds none stays
  // open and marked.
  QObject::connect(k, &QDialogButtonBox::accepted, &d, [&] {
    // The number read into w is thrown away, as only the check counts here. The answer is built
    // from the texts as typed.
    double w = 0.0;
    if (!kwxui::LeseZahlFeld(a, ZahlArt::DezimalPositiv, w)) return a->setFocus();
    if (art == 'O' && !kwxui::LeseZahlFeld(b, ZahlArt::DezimalPositiv, w)) return b->setFocus();
    if (!wa->text().trimmed().isEmpty() && !kwxui::LeseZahlFeld(wa, ZahlArt::DezimalPositiv, w)) return wa->setFocus();
    d.accept();
  });
  QObject::connect(k, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  // Uses the same marks as Teil, so ZerlegeTeil can read the answer: "0,25", "0,3" and "0,05" give
  // "0,25 x 0,3 * 0,05".
  std::string t = a->text().toStdString();
  if (art == 'O') t += " x " + b->text().toStdString();
  if (!wa->text().isEmpty()) t += " * " + wa->text().toStdString();
  return t;
}

}  // namespace

// The shaft follows in brackets, and a first shaft dimension of 0 means there is none. A round
// flue of 0.2 in a square shaft of 0.35 gives "0.200(0.350)".
std::string FormatiereQuerschnitt(int form, int formS, const QuerschnittZeile& z) {
  std::string t = Teil(form, z.weite1, z.weite2, z.wa);
  if (z.w1S != 0) t += "(" + Teil(formS, z.w1S, z.w2S, z.waS) + ")";
  return t;
}

// Counterpart of FormatiereQuerschnitt. "0.200 * 0.05(0.350)" gives weite1 0.2, wa 0.05 and w1S
// 0.35; the closing bracket does no harm because only the leading number of each piece is read.
// mitSchacht may be null.
QuerschnittZeile ZerlegeQuerschnittZeile(const std::string& zeile, bool* mitSchacht) {
  QuerschnittZeile z;
  const auto klammer = zeile.find('(');
  if (klammer != std::string::npos) ZerlegeTeil(zeile.substr(klammer + 1), z.w1S, z.w2S, z.waS);
  // Without a bracket klammer is npos, and substr then takes the whole text.
  ZerlegeTeil(zeile.substr(0, klammer), z.weite1, z.weite2, z.wa);
  if (mitSchacht) *mitSchacht = klammer != std::string::npos;
  return z;
}

// Returns the index into the group box 1220, not a group number: 0.5 gives 1, which is "IIa"
// there. Each limit belongs to the better group, so exactly 0.4 is still 1.
int WdwGruppe(double v) {
  if (v >= 0.65) return 0;
  if (v >= 0.4) return 1;
  if (v >= 0.22) return 2;
  if (v >= 0.12) return 3;
  return 4;
}

// Builds the controls and connects them, but loads no record; that waits for OnInitDialog. The ids
// given here are the only link between a control and the code that uses it, so a changed id must
// be changed in all the handlers too.
CDlgSchornDB::CDlgSchornDB(QWidget* eltern, CDatenbank& db)
    : CKWXDialog(1024, eltern, nullptr, KeinPrompt), m_Db(db) {
  kwxui::SetzeId(this, 1024);
  setWindowTitle("Erfassen/pflegen Schornsteindatenbank.");
  // The row question is held in a replaceable callback. OnHinzu depends only on getting back a
  // text in the row notation, or nothing on cancel.
  ZeileErfassen = FrageZeile;
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  int zeile = 0;
  // The helpers place their controls in the current grid row, because zeile is captured by
  // reference. Two calls without ++zeile between them share a row and need different columns.
  auto edit = [&](int id, const char* label, const char* einheit, int spalte = 0) {
    auto* e = new QLineEdit(this);
    kwxui::SetzeId(e, id);
    auto* lb = new QLabel(QString::fromUtf8(label));
    lb->setBuddy(e);
    g->addWidget(lb, zeile, spalte);
    g->addWidget(e, zeile, spalte + 1);
    if (einheit) g->addWidget(new QLabel(QString::fromUtf8(einheit)), zeile, spalte + 2);
    return e;
  };
  auto combo = [&](int id, const char* label, bool editierbar, int spalte = 0) {
    auto* c = new QComboBox(this);
    kwxui::SetzeId(c, id);
    c->setEditable(editierbar);
    // Enter must not add the typed text to the list: UebernehmeHersteller takes a name that is in
    // the list for a known maker and would then create no record for it.
    if (editierbar) c->setInsertPolicy(QComboBox::NoInsert);
    if (label) {
      auto* lb = new QLabel(QString::fromUtf8(label));
      lb->setBuddy(c);
      g->addWidget(lb, zeile, spalte);
    }
    g->addWidget(c, zeile, spalte + 1);
    return c;
  };
  combo(2028, "&Hersteller", true);
  edit(1331, "&Bezeichnung", nullptr, 3);
  ++zeile;
  auto* flags = new QGridLayout;
  // Five boxes to a row, so entry 6 lands in row 1, column 1. The count must match kFlags, since
  // loading and saving run over the whole array and expect a box for each entry.
  for (int i = 0; i < 9; ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(kFlags[i].text), this);
    kwxui::SetzeId(c, kFlags[i].id);
    flags->addWidget(c, i / 5, i % 5);
  }
  g->addLayout(flags, zeile++, 0, 1, 7);
  combo(1218, "&Innenschale", false);
  edit(2030, "&Wangendicke", "m", 3);
  ++zeile;
  edit(1222, "&Rauhigkeit", "m", 3);
  ++zeile;
  combo(1219, "&2te Schicht", false);
  edit(2047, "Wangendicke", "m", 3);
  ++zeile;
  combo(1224, "&3te Schicht", false);
  edit(2048, "Wangendicke", "m", 3);
  ++zeile;
  edit(1223, "Rauhigkeit", "m", 3);
  ++zeile;
  QComboBox* gruppe = combo(1220, "WDW-&Gruppe", false);
  // The order must fit the indices of WdwGruppe and the limits in the handler of this box, and
  // WDWGRUPPE stores the index itself.
  for (const char* t : {"I", "IIa", "II", "III", "IV"}) gruppe->addItem(t);
  // The resistance is a thermal resistance: m²K/W.
  edit(1221, "1/Λ-Wert", "m²K/W", 3);
  ++zeile;
  edit(2049, "max. Temperatur", "°C");
  edit(1225, "Z-Nr.", nullptr, 3);
  ++zeile;
  edit(2052, "&max. Verschleifung", "°");
  edit(2059, "Gültig bis", nullptr, 3);
  ++zeile;
  edit(2057, "Klass.Norm", nullptr);
  edit(2054, "&CE-Nr.", nullptr, 3);
  ++zeile;
  auto* klassen = new QHBoxLayout;
  const struct {
    int id;
    bool editierbar;
    std::vector<const char*> eintraege;
  } kKlassen[] = {{2060, true, {"T080", "T100", "T120", "T200", "T400", "T600"}},
                  {2061, false, {"N1", "N2", "P1", "P2", "H1", "H2"}},
                  {2062, false, {"D", "W"}},
                  {2063, true, {"1", "2", "3", "1/2"}},
                  {2064, false, {"G", "O"}},
                  {2065, true, {"00", "50", "100", "200"}},
                  {2066, true, {"R00", "R48", "R44", "R41", "R40", "R12"}},
                  {2067, true, {}}};
  for (const auto& k : kKlassen) {
    auto* c = new QComboBox(this);
    kwxui::SetzeId(c, k.id);
    c->setEditable(k.editierbar);
    if (k.editierbar) c->setInsertPolicy(QComboBox::NoInsert);
    for (const char* e : k.eintraege) c->addItem(e);
    if (k.editierbar && k.id != 2067) c->model()->sort(0);
    klassen->addWidget(c);
  }
  g->addLayout(klassen, zeile++, 0, 1, 7);
  QLineEdit* kl = edit(2053, "&Klassifizierung", nullptr);
  // Normally assembled from the class boxes. OnTklasse opens it for free text when the temperature
  // class is "-".
  kl->setEnabled(false);
  ++zeile;
  QComboBox* form = combo(2025, "&Querschnittsform", false);
  QComboBox* formS = combo(2029, "- Schacht", false, 3);
  for (const char* f : kFormen) {
    form->addItem(f);
    formS->addItem(f);
  }
  ++zeile;
  l->addLayout(g);
  auto* qt = new QGroupBox("Querschnittstabelle");
  auto* ql = new QHBoxLayout(qt);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 2026);
  // Rows are ordered by their text, not by the time they were added, and SpeichereQuerschnitte
  // stores them in this order.
  m_Liste->setSortingEnabled(true);
  ql->addWidget(m_Liste, 1);
  auto* qk = new QVBoxLayout;
  auto knopf = [&](QBoxLayout* lay, const char* text, int id, void (CDlgSchornDB::*aus)()) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    kwxui::SetzeId(b, id);
    // Keeps the button from becoming the dialog's default when it gets the focus, so that Enter
    // does not trigger it by accident.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, this, [this, aus] { (this->*aus)(); });
    lay->addWidget(b);
    return b;
  };
  knopf(qk, "Hin&zu", 2027, &CDlgSchornDB::OnHinzu);
  auto* loeschZeile = new QPushButton(QString::fromUtf8("L&öschen"), this);
  kwxui::SetzeId(loeschZeile, 1376);
  // takeItem hands the item over to the caller, so it has to be deleted here. With no row selected
  // it returns null, and deleting null does nothing. The stored row goes only with the next
  // OnSpeichern.
  QObject::connect(loeschZeile, &QPushButton::clicked, this, [this] { delete m_Liste->takeItem(m_Liste->currentRow()); });
  qk->addWidget(loeschZeile);
  auto* leeren = new QPushButton("Leeren", this);
  kwxui::SetzeId(leeren, 2039);
  QObject::connect(leeren, &QPushButton::clicked, this, [this] { m_Liste->clear(); });
  qk->addWidget(leeren);
  qk->addStretch();
  ql->addLayout(qk);
  l->addWidget(qt, 1);
  auto* sk = new QHBoxLayout;
  knopf(sk, "&Neu", 2031, &CDlgSchornDB::OnNeu);
  knopf(sk, "&Speichern", 2032, &CDlgSchornDB::OnSpeichern);
  knopf(sk, "&Löschen", 3, &CDlgSchornDB::OnLoeschen);
  knopf(sk, "Co&py", 4, &CDlgSchornDB::OnCopy);
  sk->addSpacing(12);
  // The third value is the modus of Blaettern: 0 the current maker's entry, 2 back, 1 forward, 3
  // the last record.
  for (auto [text, id, modus] : {std::tuple{"|<", 2035, 0}, std::tuple{"&<", 2038, 2}, std::tuple{"&>", 2037, 1},
                                 std::tuple{">|", 2036, 3}}) {
    auto* b = new QPushButton(text, this);
    kwxui::SetzeId(b, id);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, this, [this, modus] { Blaettern(modus); });
    sk->addWidget(b);
  }
  sk->addSpacing(12);
  auto* gehe = new QLineEdit(this);
  kwxui::SetzeId(gehe, 2050);
  gehe->setMaximumWidth(70);
  sk->addWidget(gehe);
  knopf(sk, "G&o", 2051, &CDlgSchornDB::OnGo);
  sk->addStretch();
  QPushButton* fertig = ErzeugeKnopf("Fertig", kwxui::IDOK);
  fertig->setDefault(true);
  sk->addWidget(fertig);
  l->addLayout(sk);

  // Reactions of the classification and the uses.
  QObject::connect(Combo(2028), &QComboBox::activated, this, [this] { OnHerstellerGewaehlt(); });
  // currentTextChanged also fires when code sets the text, so loading a record and OnTmaxVerlassen
  // run OnTklasse as well.
  QObject::connect(Combo(2060), &QComboBox::currentTextChanged, this, [this] { OnTklasse(); });
  // textEdited reports typing only. The class that OnWdwVerlassen puts into this box therefore
  // does not come back and overwrite the resistance just entered.
  QObject::connect(Combo(2066)->lineEdit(), &QLineEdit::textEdited, this, [this] { OnRklasseGetippt(); });
  QObject::connect(Edit(1221), &QLineEdit::editingFinished, this, [this] { OnWdwVerlassen(); });
  QObject::connect(Edit(2049), &QLineEdit::editingFinished, this, [this] { OnTmaxVerlassen(); });
  QObject::connect(Combo(1220), &QComboBox::activated, this, [this](int i) {
    // The lower limit of each group stands in for its value: choosing "II" writes 0.22, which
    // WdwGruppe maps back to index 2.
    const double w[] = {0.65, 0.4, 0.22, 0.12, 0.0};
    if (i >= 0 && i < 5) SetzeZahl(1221, w[i]);
  });
  // Box 2062 and check box 2034 mirror each other, as do 2061 and 2042 below. Both directions
  // listen to user actions only (activated, clicked), so one update does not set off the other.
  QObject::connect(Combo(2062), &QComboBox::activated, this,
                   [this] { Check(2034)->setChecked(Combo(2062)->currentText() == "W"); });
  QObject::connect(Check(2034), &QCheckBox::clicked, this,
                   [this](bool an) { Combo(2062)->setCurrentIndex(Combo(2062)->findText(an ? "W" : "D")); });
  // Any entry not starting with 'N' counts as overpressure, so P1 and H2 both tick 2042. The way
  // back can choose only one entry and takes P1 or N1.
  QObject::connect(Combo(2061), &QComboBox::activated, this,
                   [this] { Check(2042)->setChecked(!Combo(2061)->currentText().startsWith('N')); });
  QObject::connect(Check(2042), &QCheckBox::clicked, this,
                   [this](bool an) { Combo(2061)->setCurrentIndex(Combo(2061)->findText(an ? "P1" : "N1")); });
  for (int id : {2043, 2044})
    QObject::connect(Check(id), &QCheckBox::clicked, this, [this] { AktualisiereSchichtfelder(); });

  if (m_Db.m_pBauart && m_Db.m_pBauart->Tabelle()) m_Db.m_pBauart->Tabelle()->selectTag("PRIMARY");
  if (m_Db.m_pQuerschn && m_Db.m_pQuerschn->Tabelle()) m_Db.m_pQuerschn->Tabelle()->selectTag("K_SYS");
}

CDlgSchornDB::~CDlgSchornDB() {
  // Deleted records go for good; while another program has a table open
  // they stay marked until a later pack.
  for (CTabelle* t : {static_cast<CTabelle*>(m_Db.m_pBauart.get()), static_cast<CTabelle*>(m_Db.m_pQuerschn.get()),
                      static_cast<CTabelle*>(m_Db.m_pHerstell.get())}) {
    if (!t || !t->Tabelle()) continue;
    // A destructor must not let an exception out. Packing and choosing the tag are guarded
    // separately, so a table that cannot be packed still gets its tag set.
    try {
      t->Tabelle()->pack();
    } catch (const zv::xbase::Error&) {
    }
    try {
      t->Tabelle()->selectTag("PRIMARY");
    } catch (const zv::xbase::Error&) {
    }
  }
}

// The cast gives null when the control is of another type than asked for. Callers such as Zahl use
// the result without a check, so id and accessor must fit together.
QLineEdit* CDlgSchornDB::Edit(int id) { return qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, id)); }
QComboBox* CDlgSchornDB::Combo(int id) { return qobject_cast<QComboBox*>(kwxui::GetDlgItem(this, id)); }
QCheckBox* CDlgSchornDB::Check(int id) { return qobject_cast<QCheckBox*>(kwxui::GetDlgItem(this, id)); }
// An empty field is 0; OnSpeichern lets no other text that is no number through.
double CDlgSchornDB::Zahl(int id) {
  const ZahlEingabe e = LeseZahlEingabe(Edit(id)->text().toStdString());
  return e.Gueltig ? e.Wert : 0.0;
}
void CDlgSchornDB::SetzeZahl(int id, double wert, const char* format) {
  Edit(id)->setText(QString::fromStdString(ZahlText(wert, format)));
}

// The lists must be full before Blaettern(0) shows the first record, because ZeigeDatensatz
// selects materials by looking them up there.
void CDlgSchornDB::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  CBauartTabelle* b = m_Db.m_pBauart.get();
  // Looked up once and used for three fields: without KLASSI, CENR and KLNORM are neither read nor
  // written, and their edits stay hidden.
  m_HatKlassi = b && b->HatFeld("KLASSI");
  if (!m_HatKlassi)
    for (int id : {2053, 2054, 2057}) Edit(id)->setVisible(false);
  // The makers of chimney products; new numbers go above every maker's
  // number, so that no two makers share one.
  if (CHerstellTabelle* h = m_Db.m_pHerstell.get(); h && h->Tabelle()) {
    zv::xbase::Table* t = h->Tabelle();
    t->select(std::nullopt);
    for (bool ok = t->top(); ok; ok = t->skip()) {
      if (t->deleted()) continue;
      m_MaxHnr = std::max(m_MaxHnr, static_cast<int>(h->Spalte("HNR").Ganz()));
      // Only makers with VONWAS 2 are offered, while the highest number above is taken over the
      // others too.
      if (h->Spalte("VONWAS").Ganz() == 2) Combo(2028)->addItem(QString::fromStdString(h->Spalte("HERSTELLER").Text()));
    }
    Combo(2028)->model()->sort(0);
    t->selectTag("PRIMARY");
  }
  // The first maker added here gets at least 501, even when the table holds only small numbers.
  m_MaxHnr = std::max(m_MaxHnr, 500);
  if (b && b->Tabelle()) {
    zv::xbase::Table* t = b->Tabelle();
    // Records marked as deleted are not skipped here, so their system numbers are not given out
    // again while they are still in the table.
    for (bool ok = t->top(); ok; ok = t->skip()) m_MaxSysNr = std::max(m_MaxSysNr, static_cast<int>(b->Spalte("SYSNR").Ganz()));
  }
  if (CMaterialTabelle* m = m_Db.m_pMaterial.get()) {
    AuswahlListe liste;
    m->FuelleMaterialCombo(liste, 65535, false, false);
    for (int id : {1218, 1219, 1224})
      for (const auto& e : liste.eintraege) Combo(id)->addItem(QString::fromStdString(e.text), static_cast<qlonglong>(e.daten));
  }
  // Qt selects the first entry when a list that was empty is filled. Without this reset every
  // system would seem to have a material and a shape chosen.
  for (int id : {1218, 1219, 1224, 2025, 2029}) Combo(id)->setCurrentIndex(-1);
  Blaettern(0);
}

// Closing saves nothing; edits since the last OnSpeichern are dropped.
void CDlgSchornDB::DialogSchliessen() { done(kwxui::IDOK); }

// The entries carry the negated material number, so number 12 is searched as -12. A number not in
// the list gives index -1 and leaves the box empty.
void CDlgSchornDB::WaehleMaterial(QComboBox* c, int matnr) { c->setCurrentIndex(c->findData(static_cast<qlonglong>(-matnr))); }

// Expects m_pBauart to stand on a valid record, which the callers make sure of. It also sets
// m_Hersteller and m_SysNr, on which paging, saving and deleting rely.
void CDlgSchornDB::ZeigeDatensatz() {
  CBauartTabelle& b = *m_Db.m_pBauart;
  m_Hersteller = static_cast<int>(b.Spalte("HERSTELLER").Ganz());
  if (CHerstellTabelle* h = m_Db.m_pHerstell.get(); h && h->Tabelle()) {
    try {
      h->Tabelle()->selectTag("PRIMARY");
      if (h->Tabelle()->seek(static_cast<double>(m_Hersteller)) == zv::xbase::SeekResult::Found)
        Combo(2028)->setEditText(QString::fromStdString(h->Spalte("HERSTELLER").Text()));
    } catch (const zv::xbase::Error&) {
    }
  }
  m_SysNr = static_cast<int>(b.Spalte("SYSNR").Ganz());
  Edit(2050)->setText(QString::number(m_SysNr));
  Edit(1331)->setText(QString::fromStdString(b.Spalte("BEZEICHNUN").Text()));
  SetzeZahl(1221, b.Spalte("WDW").Zahl());
  Combo(1220)->setCurrentIndex(static_cast<int>(b.Spalte("WDWGRUPPE").Ganz()));
  SetzeZahl(1222, b.Spalte("RAUHIGKEIT").Zahl());
  Edit(1225)->setText(QString::fromStdString(b.Spalte("ZNR").Text()));
  SetzeZahl(2049, b.Spalte("TMAX").Zahl(), "%.1f");
  SetzeZahl(2052, b.Spalte("MAXWINKEL").Zahl(), "%.3f");
  Edit(2059)->setText(QString::fromStdString(b.Spalte("GUELTIG").Text()));
  if (m_HatKlassi) {
    Edit(2053)->setText(QString::fromStdString(b.Spalte("KLASSI").Text()));
    Edit(2054)->setText(QString::fromStdString(b.Spalte("CENR").Text()));
    Edit(2057)->setText(QString::fromStdString(b.Spalte("KLNORM").Text()));
  }
  for (const auto& f : kFlags) Check(f.id)->setChecked(b.Spalte(f.feld).Logisch());
  const int s2 = static_cast<int>(b.Spalte("S2").Ganz());
  // With a second layer (S2 above -1) WA holds the total thickness, so the inner one comes from
  // W1. Otherwise WA is the thickness of the only layer.
  SetzeZahl(2030, s2 > -1 ? b.Spalte("W1").Zahl() : b.Spalte("WA").Zahl());
  SetzeZahl(2047, b.Spalte("W2").Zahl());
  SetzeZahl(2048, b.Spalte("W3").Zahl());
  SetzeZahl(1223, b.Spalte("RAUSEN").Zahl());
  // The cross sections of the system.
  m_Liste->clear();
  if (CQuerschnTabelle* q = m_Db.m_pQuerschn.get(); q && q->Tabelle()) {
    zv::xbase::Table* t = q->Tabelle();
    // The key is the number padded to five places, so 42 is searched as "42" with three blanks
    // before it. An unpadded number would not match.
    const std::string key = zv::text::format("%5d", m_SysNr);
    try {
      t->selectTag("K_SYS");
      for (auto r = t->seek(key, true); r == zv::xbase::SeekResult::Found; r = t->seekNext(key)) {
        if (t->deleted()) continue;
        QuerschnittZeile z{q->Spalte("WEITE1").Zahl(), q->Spalte("WEITE2").Zahl(), q->Spalte("WA").Zahl(),
                           q->Spalte("W1_S").Zahl(),   q->Spalte("W2_S").Zahl(),   q->Spalte("WA_S").Zahl()};
        const int form = static_cast<int>(q->Spalte("QFORM").Ganz());
        const int formS = static_cast<int>(q->Spalte("QFORM_S").Ganz());
        // The boxes show one shape for the whole system, and the last row read decides.
        // SpeichereQuerschnitte writes the same shape into all rows.
        Combo(2025)->setCurrentIndex(form);
        if (z.w1S != 0) Combo(2029)->setCurrentIndex(formS);
        m_Liste->addItem(QString::fromStdString(FormatiereQuerschnitt(form, formS, z)));
      }
    } catch (const zv::xbase::Error&) {
    }
  }
  WaehleMaterial(Combo(1218), static_cast<int>(b.Spalte("S1").Ganz()));
  WaehleMaterial(Combo(1219), s2);
  WaehleMaterial(Combo(1224), static_cast<int>(b.Spalte("S3").Ganz()));
  // Reads the text put into 2053 above. A part such as T400 also sets the maximum temperature to
  // 400 through OnTklasse, replacing the value from TMAX.
  ZerlegeKlassifizierung();
  // Comes last because it empties the layer fields when 2043 is not ticked; run earlier, it would
  // be overwritten by the values loaded above.
  AktualisiereSchichtfelder();
}

// Moves the cursor and shows the record. When nothing is found or the table raises an error, the
// form stays as it is.
void CDlgSchornDB::Blaettern(int modus) {
  CBauartTabelle* b = m_Db.m_pBauart.get();
  if (!b || !b->Tabelle()) return;
  zv::xbase::Table* t = b->Tabelle();
  bool ok = false;
  try {
    t->selectTag("PRIMARY");
    switch (modus) {
      // Seeks the current maker's number, not the top of the table, so m_Hersteller must be set
      // before the call.
      case 0: ok = t->seek(static_cast<double>(m_Hersteller)) == zv::xbase::SeekResult::Found; break;
      // Past the end it falls back to the last record, so the cursor does not stay behind the
      // data. Paging back does the same at the top.
      case 1: ok = t->skip(1) || t->bottom(); break;
      case 2: ok = t->skip(-1) || t->top(); break;
      case 3: ok = t->bottom(); break;
    }
  } catch (const zv::xbase::Error&) {
    ok = false;
  }
  if (ok && t->recno() > 0 && !t->eof()) ZeigeDatensatz();
}

void CDlgSchornDB::OnHerstellerGewaehlt() {
  const std::string name = Combo(2028)->currentText().toStdString();
  CHerstellTabelle* h = m_Db.m_pHerstell.get();
  if (name.empty() || !h || !h->Tabelle()) return;
  // The maker found by comparing the name in code (no text becomes query
  // code).
  zv::xbase::Table* t = h->Tabelle();
  t->select(std::nullopt);
  for (bool ok = t->top(); ok; ok = t->skip())
    if (!t->deleted() && h->Spalte("VONWAS").Ganz() == 2 && h->Spalte("HERSTELLER").Text() == name) {
      // Set before Blaettern(0), which looks up the maker's system by this number.
      m_Hersteller = static_cast<int>(h->Spalte("HNR").Ganz());
      t->selectTag("PRIMARY");
      Blaettern(0);
      return;
    }
  t->selectTag("PRIMARY");
}

void CDlgSchornDB::OnGo() {
  CBauartTabelle* b = m_Db.m_pBauart.get();
  if (!b || !b->Tabelle()) return;
  // Text that is not a number becomes 0 and is looked up like any other number.
  const int nr = Edit(2050)->text().toInt();
  if (b->GeheZuSystem(nr)) {
    ZeigeDatensatz();
  } else {
    kwx::messages().info("Systemnummer nicht vorhanden");
  }
  b->Tabelle()->selectTag("PRIMARY");
}

// Turns the name in box 2028 into a maker number and creates the maker if the list does not know
// it. With an empty name m_Hersteller keeps its value, so the system stays with the maker shown
// before.
void CDlgSchornDB::UebernehmeHersteller() {
  const std::string name = Combo(2028)->currentText().toStdString();
  CHerstellTabelle* h = m_Db.m_pHerstell.get();
  if (!h || !h->Tabelle() || name.empty()) return;
  zv::xbase::Table* t = h->Tabelle();
  if (Combo(2028)->findText(QString::fromStdString(name), Qt::MatchExactly) >= 0) {
    t->select(std::nullopt);
    for (bool ok = t->top(); ok; ok = t->skip())
      if (!t->deleted() && h->Spalte("HERSTELLER").Text() == name) {
        m_Hersteller = static_cast<int>(h->Spalte("HNR").Ganz());
        break;
      }
    t->selectTag("PRIMARY");
  } else {
    // Once listed, the same name takes the branch above at the next save and does not get a second
    // number.
    Combo(2028)->addItem(QString::fromStdString(name));
    try {
      t->appendBlank();
      m_Hersteller = ++m_MaxHnr;
      h->Spalte("HNR").SetzeZahl(m_Hersteller);
      h->Spalte("VONWAS").SetzeZahl(2);
      h->Spalte("HERSTELLER").SetzeText(name);
      h->Schreibe();
    } catch (const zv::xbase::Error& e) {
      m_Db.MeldeFehler(e.message());
    }
  }
  m_Db.m_pBauart->Spalte("HERSTELLER").SetzeZahl(m_Hersteller);
}

// Writes the form into the current Bauart record; the caller must have placed the cursor or
// appended a record. The maker comes first because its number is one of the fields.
void CDlgSchornDB::SchreibeDatensatz() {
  CBauartTabelle& b = *m_Db.m_pBauart;
  UebernehmeHersteller();
  auto mat = [&](int id) {
    const QVariant d = Combo(id)->currentData();
    // Undoes the sign of the list data. No choice is stored as -1, the value that ZeigeDatensatz
    // reads as "no second layer".
    return d.isValid() ? -d.toLongLong() : -1;
  };
  const int s2 = static_cast<int>(mat(1219));
  b.Spalte("BEZEICHNUN").SetzeText(Edit(1331)->text().toStdString());
  b.Spalte("W1").SetzeZahl(Zahl(2030));
  b.Spalte("S1").SetzeZahl(static_cast<double>(mat(1218)));
  b.Spalte("WDW").SetzeZahl(Zahl(1221));
  // With nothing chosen the index is -1; it is stored as 0, the first group.
  b.Spalte("WDWGRUPPE").SetzeZahl(std::max(0, Combo(1220)->currentIndex()));
  b.Spalte("RAUHIGKEIT").SetzeZahl(Zahl(1222));
  b.Spalte("HERSTELLER").SetzeZahl(m_Hersteller);
  b.Spalte("ZNR").SetzeText(Edit(1225)->text().toStdString());
  b.Spalte("TMAX").SetzeZahl(Zahl(2049));
  b.Spalte("MAXWINKEL").SetzeZahl(Zahl(2052));
  b.Spalte("S2").SetzeZahl(s2);
  b.Spalte("S3").SetzeZahl(static_cast<double>(mat(1224)));
  b.Spalte("W2").SetzeZahl(Zahl(2047));
  b.Spalte("W3").SetzeZahl(Zahl(2048));
  b.Spalte("RAUSEN").SetzeZahl(Zahl(1223));
  b.Spalte("RSCHACHT").SetzeZahl(Zahl(1223));
  // The total for a layered system: 0.02, 0.03 and 0.1 give 0.15. Without a second layer it is
  // just the first thickness, which ZeigeDatensatz reads back from WA.
  b.Spalte("WA").SetzeZahl(s2 > -1 ? Zahl(2030) + Zahl(2047) + Zahl(2048) : Zahl(2030));
  for (const auto& f : kFlags) b.Spalte(f.feld).SetzeLogisch(Check(f.id)->isChecked());
  b.Spalte("SYSNR").SetzeZahl(m_SysNr);
  b.Spalte("GUELTIG").SetzeText(Edit(2059)->text().toStdString());
  // Must run before KLASSI is written, since it assembles the text of 2053 from the class boxes.
  SetzeKlassifizierung();
  if (m_HatKlassi) {
    b.Spalte("KLASSI").SetzeText(Edit(2053)->text().toStdString());
    b.Spalte("CENR").SetzeText(Edit(2054)->text().toStdString());
    b.Spalte("KLNORM").SetzeText(Edit(2057)->text().toStdString());
  }
  b.Schreibe();
}

void CDlgSchornDB::OnSpeichern() {
  CBauartTabelle* b = m_Db.m_pBauart.get();
  if (!b || !b->Tabelle()) return;
  // The record is stored only when every number field holds a number (or
  // nothing); a faulty one stays as typed, marked, with the reason shown.
  for (int id : {2030, 1221, 1222, 1223, 2047, 2048, 2049, 2052}) {
    QLineEdit* e = Edit(id);
    double w = 0.0;
    if (e && !e->text().trimmed().isEmpty() && !kwxui::LeseZahlFeld(e, ZahlArt::Dezimal, w)) {
      e->setFocus();
      return;
    }
  }
  if (m_Neu) {
    m_Neu = false;
    kwxui::GetDlgItem(this, 2031)->setEnabled(true);
    // The number is given out at saving, not in OnNeu, so a new system that is abandoned uses none
    // up.
    m_SysNr = ++m_MaxSysNr;
    try {
      b->Tabelle()->appendBlank();
    } catch (const zv::xbase::Error& e) {
      m_Db.MeldeFehler(e.message());
      return;
    }
  }
  if (b->Tabelle()->recno() == 0 || b->Tabelle()->eof()) return;
  // Kept so that the cursor can return to this record after the writes; paging, copying and
  // deleting all start from it.
  const long satz = b->Tabelle()->recno();
  SchreibeDatensatz();
  SpeichereQuerschnitte();
  b->GeheZu(satz);
  Edit(2050)->setText(QString::number(m_SysNr));
}

// Replaces the stored rows of m_SysNr with those of the list, so SchreibeDatensatz must have
// settled the number before.
void CDlgSchornDB::SpeichereQuerschnitte() {
  CQuerschnTabelle* q = m_Db.m_pQuerschn.get();
  if (!q || !q->Tabelle()) return;
  zv::xbase::Table* t = q->Tabelle();
  const std::string key = zv::text::format("%5d", m_SysNr);
  // The new rows are appended first and the old ones deleted only when
  // every new row is written, so that a failing write loses no row.
  std::vector<long> alt, neu;
  try {
    t->selectTag("K_SYS");
    // The old record numbers are collected before the first append. The new rows carry the same
    // system number and would otherwise be found and deleted with them.
    for (auto r = t->seek(key, true); r == zv::xbase::SeekResult::Found; r = t->seekNext(key))
      if (!t->deleted()) alt.push_back(t->recno());
    const int form = Combo(2025)->currentIndex();
    const int formS = Combo(2029)->currentIndex();
    for (int i = 0; i < m_Liste->count(); ++i) {
      bool schacht = false;
      QuerschnittZeile z = ZerlegeQuerschnittZeile(m_Liste->item(i)->text().toStdString(), &schacht);
      if (schacht) {
        // With a shaft, a missing thickness is filled from the form. "0.200(0.300)" with 0.05 in
        // 2030 and 0.1 in 2048 is stored with WA 0.05 and WA_S 0.1. A row without a shaft keeps
        // its 0.
        if (z.wa == 0) z.wa = Zahl(2030);
        if (z.waS == 0) z.waS = Zahl(2048);
      }
      t->appendBlank();
      // Noted before the fields are set, so a row that fails halfway is also among those removed.
      neu.push_back(t->recno());
      q->Spalte("WEITE1").SetzeZahl(z.weite1);
      q->Spalte("WEITE2").SetzeZahl(z.weite2);
      q->Spalte("WA").SetzeZahl(z.wa);
      q->Spalte("W1_S").SetzeZahl(z.w1S);
      q->Spalte("W2_S").SetzeZahl(z.w2S);
      q->Spalte("WA_S").SetzeZahl(z.waS);
      q->Spalte("QFORM").SetzeZahl(std::max(0, form));
      q->Spalte("QFORM_S").SetzeZahl(formS);
      q->Spalte("SYSNR").SetzeZahl(m_SysNr);
      t->flush();
    }
  } catch (const zv::xbase::Error& e) {
    m_Db.MeldeFehler(e.message());
    // The rows of this attempt go, the stored ones stay.
    alt = neu;
  }
  // Deletes the old rows after success, or this attempt's rows after an error. Packing has to wait
  // until this loop is done, because it renumbers the records that alt refers to.
  for (long r : alt)
    if (t->go(r)) t->setDeleted(true);
  t->flush();
  try {
    // If packing fails, the rows stay marked. ZeigeDatensatz skips marked rows, and the destructor
    // packs again.
    t->pack();
  } catch (const zv::xbase::Error&) {
  }
}

// Appends nothing yet; m_Neu makes the next OnSpeichern do it. If the user answers no, the values
// shown, including the row list, serve as the pattern for the new system. The materials are
// cleared either way.
void CDlgSchornDB::OnNeu() {
  m_Neu = true;
  if (kwx::messages().askYesNo("Werte zurücksetzen ?")) {
    for (const auto& f : kFlags) Check(f.id)->setChecked(false);
    for (int id : {1331, 2030, 2047, 2048, 1221, 1222, 1223, 1225, 2049, 2053, 2054, 2057}) Edit(id)->clear();
    Combo(2025)->setCurrentIndex(-1);
    Combo(2029)->setCurrentIndex(-1);
    Combo(1220)->setCurrentIndex(0);
  }
  for (int id : {1218, 1219, 1224}) Combo(id)->setCurrentIndex(-1);
  // Stays disabled until OnSpeichern turns it on again, so that a second new system is not begun
  // meanwhile.
  kwxui::GetDlgItem(this, 2031)->setEnabled(false);
}

// Copies the stored record, not the edits in the form. The cross section rows are not duplicated
// here: they stay in the list, and the next OnSpeichern stores them under the new number.
void CDlgSchornDB::OnCopy() {
  CBauartTabelle* b = m_Db.m_pBauart.get();
  if (!b || !b->Tabelle() || b->Tabelle()->recno() == 0 || b->Tabelle()->eof()) return;
  zv::xbase::Table* t = b->Tabelle();
  std::vector<std::pair<int, std::string>> werte;
  // All values are read before appendBlank, which moves the cursor to the new record. Memo fields
  // need their own access, as their contents are not in the field text.
  for (int i = 0; i < t->fieldCount(); ++i)
    werte.push_back({i, t->field(i).type() == 'M' ? t->field(i).memo() : t->field(i).text()});
  try {
    t->appendBlank();
    for (const auto& [i, w] : werte) {
      if (t->field(i).type() == 'M')
        t->field(i).setMemo(w);
      else
        t->field(i).setText(w);
    }
    // The copy has taken over the old SYSNR and must get its own, or both systems would share one
    // set of rows.
    m_SysNr = ++m_MaxSysNr;
    b->Spalte("SYSNR").SetzeZahl(m_SysNr);
    t->flush();
    t->reindex();
  } catch (const zv::xbase::Error& e) {
    m_Db.MeldeFehler(e.message());
  }
  Edit(2050)->setText(QString::number(m_SysNr));
}

// Removes the cross sections first and then the system itself, so no rows are left without their
// system. Afterwards a system of the same maker is shown, if one is found.
void CDlgSchornDB::OnLoeschen() {
  CBauartTabelle* b = m_Db.m_pBauart.get();
  CQuerschnTabelle* q = m_Db.m_pQuerschn.get();
  if (!b || !b->Tabelle() || b->Tabelle()->recno() == 0 || b->Tabelle()->eof()) return;
  const long satz = b->Tabelle()->recno();
  if (q && q->Tabelle()) {
    zv::xbase::Table* t = q->Tabelle();
    const std::string key = zv::text::format("%5d", m_SysNr);
    std::vector<long> zeilen;
    t->selectTag("K_SYS");
    // Collected first, because go() in the loop below moves the cursor from which seekNext
    // continues.
    for (auto r = t->seek(key, true); r == zv::xbase::SeekResult::Found; r = t->seekNext(key)) zeilen.push_back(t->recno());
    for (long r : zeilen)
      if (t->go(r)) t->setDeleted(true);
    t->flush();
    try {
      t->pack();
    } catch (const zv::xbase::Error&) {
    }
  }
  if (b->GeheZu(satz)) {
    b->Tabelle()->setDeleted(true);
    b->Schreibe();
    try {
      b->Tabelle()->pack();
    } catch (const zv::xbase::Error&) {
    }
  }
  Blaettern(0);
}

void CDlgSchornDB::OnHinzu() {
  // Turns the shape index into the code FrageZeile understands. Shapes 2 and 3 both need two
  // sides; with no shape chosen, "*" asks for one side and the wall.
  auto kennung = [](int index) -> std::string {
    switch (index) {
      case 0: return "R*";
      case 1: return "Q*";
      case 2: case 3: return "O*";
      default: return "*";
    }
  };
  auto zeile = ZeileErfassen(this, kennung(Combo(2025)->currentIndex()));
  if (!zeile) return;
  std::string text = *zeile;
  // The row is kept with points, whatever was typed: "0,2 * 0,05" with a shaft of "0,35" becomes
  // "0.2 * 0.05(0.35)".
  for (char& c : text)
    if (c == ',') c = '.';
  // A shaft is asked for only when its shape is chosen. Cancelling this second question still adds
  // the row, just without a shaft.
  if (Combo(2029)->currentIndex() >= 0) {
    if (auto schacht = ZeileErfassen(this, kennung(Combo(2029)->currentIndex()))) {
      std::string s = *schacht;
      for (char& c : s)
        if (c == ',') c = '.';
      text += "(" + s + ")";
    }
  }
  m_Liste->addItem(QString::fromStdString(text));
}

// Joins the class boxes: T400, N1, D, 3, G, 50, R00 and an empty last box give
// "T400-N1-D3-G50-R00-".
void CDlgSchornDB::SetzeKlassifizierung() {
  const std::string temp = Combo(2060)->currentText().toStdString();
  if (temp.empty() || temp[0] != 'T') return;  // the text of 2053 stays
  auto c = [&](int id) { return Combo(id)->currentText().toStdString(); };
  Edit(2053)->setText(QString::fromStdString(temp + "-" + c(2061) + "-" + c(2062) + c(2063) + "-" + c(2064) + c(2065) +
                                             "-" + c(2066) + "-" + c(2067)));
}

// Splits the text of 2053 at the dashes and lets the first letter of each part choose its box, so
// the order does not matter. "D3" goes as "D" to 2062 and as "3" to 2063.
void CDlgSchornDB::ZerlegeKlassifizierung() {
  // Cleared first, so that a part missing from this text does not leave the value of the record
  // shown before.
  for (int id = 2060; id <= 2067; ++id) {
    Combo(id)->setCurrentIndex(-1);
    if (Combo(id)->isEditable()) Combo(id)->setEditText({});
  }
  auto setze = [&](int id, const std::string& t) {
    // A text not in the list is kept as typed in an editable box; a fixed list stays without a
    // choice.
    QComboBox* c = Combo(id);
    const int i = c->findText(QString::fromStdString(t));
    if (i >= 0)
      c->setCurrentIndex(i);
    else if (c->isEditable())
      c->setEditText(QString::fromStdString(t));
  };
  bool temperatur = false;
  const std::string k = Edit(2053)->text().toStdString();
  std::size_t start = 0;
  while (start <= k.size()) {
    // Without a further dash ende is the length of the text, start then passes it and the loop
    // ends. An empty part, as after a trailing dash, is skipped.
    const std::size_t ende = std::min(k.find('-', start), k.size());
    const std::string teil = k.substr(start, ende - start);
    start = ende + 1;
    if (teil.empty()) continue;
    switch (teil[0]) {
      case 'T': setze(2060, teil); temperatur = true; break;
      case 'N': case 'P': case 'H': setze(2061, teil); break;
      case 'D': case 'W': setze(2062, teil.substr(0, 1)); setze(2063, teil.substr(1)); break;
      case 'O': case 'G': setze(2064, teil.substr(0, 1)); setze(2065, teil.substr(1)); break;
      case 'R': setze(2066, teil); break;
      default: setze(2067, teil); break;
    }
  }
  // Without a temperature part the text is treated as free: "-" makes SetzeKlassifizierung leave
  // 2053 alone, and the field is opened for typing.
  if (!temperatur) Combo(2060)->setEditText("-");
  Edit(2053)->setEnabled(!temperatur);
}

// Ties the outer layers and the shaft to use 2043. Switching it off does not only lock the fields
// but empties them, so the next save stores -1 and 0, and switching it on again does not bring the
// values back.
void CDlgSchornDB::AktualisiereSchichtfelder() {
  const bool las = Check(2043)->isChecked();
  Check(2044)->setEnabled(las);
  if (!las) Check(2044)->setChecked(false);
  const bool an = las || Check(2044)->isChecked();
  for (int id : {1219, 1224, 2029}) {
    Combo(id)->setEnabled(an);
    if (!an) Combo(id)->setCurrentIndex(-1);
  }
  for (int id : {2047, 2048, 1223}) {
    Edit(id)->setEnabled(an);
    if (!an) SetzeZahl(id, 0);
  }
}

// "T080" writes 80 into the maximum temperature and locks the free text; "-" opens it and leaves
// the temperature alone.
void CDlgSchornDB::OnTklasse() {
  const std::string t = Combo(2060)->currentText().toStdString();
  Edit(2053)->setEnabled(!t.empty() && t[0] == '-');
  if (!t.empty() && t[0] != '-') SetzeZahl(2049, zv::text::parseDouble(t.substr(1)), "%.1f");
}

void CDlgSchornDB::OnTmaxVerlassen() {
  // Padded to three digits, 80 becomes "T080". The decimals are cut off, and since the new text
  // runs OnTklasse, 85.5 becomes "T085" and then 85 in the field.
  Combo(2060)->setEditText(QString::fromStdString(zv::text::format("T%03d", static_cast<int>(Zahl(2049)))));
}

// Reacts only to a complete class of 'R' and two digits, so a half typed "R4" changes nothing.
// "R44" sets the resistance to 0.44 and the group to index 1.
void CDlgSchornDB::OnRklasseGetippt() {
  const std::string t = Combo(2066)->currentText().toStdString();
  if (t.size() != 3 || t[0] != 'R' || !std::isdigit(static_cast<unsigned char>(t[1])) ||
      !std::isdigit(static_cast<unsigned char>(t[2])))
    return;
  const double v = std::atoi(t.c_str() + 1) / 100.0;
  // Rounded, so that every two-digit class survives (R29 is 0.29).
  if (zv::text::format("R%02d", static_cast<int>(std::lround(v * 100))) != t) return;
  SetzeZahl(1221, v);
  Combo(1220)->setCurrentIndex(WdwGruppe(v));
}

// The reverse of OnRklasseGetippt. Rounding is needed because 0.29 * 100 falls just short of 29 in
// floating point, and cutting it off would give "R28".
void CDlgSchornDB::OnWdwVerlassen() {
  const double v = Zahl(1221);
  Combo(2066)->setEditText(QString::fromStdString(zv::text::format("R%02d", static_cast<int>(std::lround(v * 100)))));
  Combo(1220)->setCurrentIndex(WdwGruppe(v));
}

}  // namespace zv::masterdata
