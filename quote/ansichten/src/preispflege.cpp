/*
 * Runs the price maintenance dialog. Articles are found by number, by match code or by system and
 * diameter, shown in a grid whose price cell alone takes input, and their prices are written back
 * to the catalogue. A search first collects record numbers, Laden turns them into articles owned
 * by zeilen_, and Fertig gives the grid plain pointers to them. The grid therefore has to be
 * emptied before the articles go, which LeereListe does. Saving and editing first fetch the price
 * still being typed in the row editor.
 */
#include "quote/ansichten/preispflege.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/xbase/table.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/ansichten/artikeldb.h"
#include "quote/ansichten/artikelwahl.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The walk over the offered systems of the price maintenance, shared by
// all its runs in the program.
CSystemFolge& Folge() {
  static CSystemFolge folge;
  return folge;
}

// One cell of the row editor: control id, left edge and width in pixels.
struct PreisZelle {
  int id, x, breite;
};
// Each x is the sum of the widths before it: 100 + 70 = 170, 170 + 254 = 424, 424 + 56 = 480. The
// order is binding, because BindeZeile pairs cells and values by index and the constructor takes
// entry 4 as the rightmost cell.
constexpr PreisZelle kPreisZellen[] = {
    {1022, 0, 100}, {1007, 100, 70}, {1008, 170, 254}, {1155, 424, 56}, {1011, 480, 64}};
constexpr int kPreisHoehe = 22;
}  // namespace

// ------------------------------------------------------ CDlgPreisArtikel

std::pair<int, int> CDlgPreisArtikel::SpalteVon(int id) {
  // The headings use this to stand over the same cells; id 1155 gives {424, 56}. An id not in the
  // table gives a width of 0.
  for (const PreisZelle& z : kPreisZellen)
    if (z.id == id) return {z.x, z.breite};
  return {0, 0};
}

CDlgPreisArtikel::CDlgPreisArtikel() : CDlgListBox(IDD, nullptr) {
  for (const PreisZelle& z : kPreisZellen) {
    auto* e = new CParsedEdit(this);
    e->setGeometry(z.x, 0, z.breite, kPreisHoehe);
    kwxui::SetzeId(e, z.id);
    if (z.id == 1011 || z.id == 1155) e->setAlignment(Qt::AlignRight);
    // Only the price takes input (and Tab stops there only).
    if (z.id != 1011) e->SetzeNurLesen(true);
    felder_.push_back(e);
  }
  PfeileWechselnZeile = false;
  // The row ends where its last cell ends: 480 + 64 = 544 pixels.
  setFixedSize(kPreisZellen[4].x + kPreisZellen[4].breite, kPreisHoehe);
}

void CDlgPreisArtikel::BindeZeile(void* zeile) {
  // What was typed goes into the line bound so far.
  WerteAustauschen(true);
  // The old values are unregistered before artikel_ changes, so that the exchange below reads the
  // new line and not the one just left.
  AlleWerteAbmelden();
  artikel_ = static_cast<CQebArtikel*>(zeile);
  Objekt = artikel_;
  if (artikel_) {
    // Same order as kPreisZellen: ArtNr belongs to cell 1022, Preis to cell 1011. A column added
    // in one place needs its partner in the other.
    CWerte* werte[] = {&artikel_->ArtNr, &artikel_->Match, &artikel_->Bezeich1, &artikel_->Durchm, &artikel_->Preis};
    for (std::size_t i = 0; i < felder_.size(); ++i) {
      felder_[i]->SetWert(werte[i]);
      WertAnmelden(werte[i]);
    }
  }
  WerteAustauschen(false);
  // Text that was just loaded does not count as typed.
  for (CParsedEdit* e : felder_) e->setModified(false);
}

// Points every field at leer_, a value of the editor itself, so that no field keeps a pointer into
// an article its owner may delete next.
void CDlgPreisArtikel::Leeren() {
  artikel_ = nullptr;
  Abmelden();
  for (CParsedEdit* e : felder_) e->SetWert(&leer_);
}

// ------------------------------------------------------------- CDlgPreis

CDlgPreis::CDlgPreis(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt) {
  setWindowTitle(QStringLiteral("Preispflege"));
  // The dialog also opens without a document; the system choice then gets no system list.
  CQEBDoc* doc = QebUmgebung().Dokument;
  auto* l = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* gruppe = new QGroupBox(QStringLiteral("Voreinstellungen"), this);
  kwxui::SetzeId(gruppe, 1002);
  QPalette blau = gruppe->palette();
  blau.setColor(QPalette::WindowText, Qt::blue);
  gruppe->setPalette(blau);
  auto* gl = new QVBoxLayout(gruppe);
  modus_ = new QButtonGroup(this);
  const std::pair<const char*, int> knoepfe[] = {
      {"Artikelnummer", IDC_NACH_NUMMER}, {"Matchcode", IDC_NACH_MATCH}, {"System / Durchmesser", IDC_NACH_SYSTEM}};
  int i = 0;
  for (auto [text, id] : knoepfe) {
    auto* r = new QRadioButton(QString::fromUtf8(text), gruppe);
    r->setPalette(QPalette());
    kwxui::SetzeId(r, id);
    // The button ids count 0, 1, 2 in table order and equal the values of Modus; the click handler
    // further down picks its method by them.
    modus_->addButton(r, i++);
    gl->addWidget(r);
  }
  // Checking a button in code emits no idClicked, so OnArtikelnummer does not run here. The label
  // text and the hidden system choice are therefore set up directly for this first mode.
  modus_->button(0)->setChecked(true);
  oben->addWidget(gruppe);
  auto* felder = SchluesselUeberSystemwahl(this, Q(qansicht::Text(qansicht::IDS_ARTIKELNUMMER)), 1170, IDC_SUCHTEXT,
                                           doc ? &doc->SystemListe : nullptr, 1174, suchLabel_, suchtext_, wahl_);
  wahl_->NurBeiAenderung = false;
  wahl_->Zeigen(false);
  oben->addLayout(felder, 1);
  l->addLayout(oben);

  // The column headings over the grid, at the row editor's cells.
  auto* zeile = new CDlgPreisArtikel;
  grid_ = new CKWXGrid(this);
  kwxui::SetzeId(grid_, IDC_GRID);
  grid_->SetListDlg(zeile, 12);
  auto* koepfe = new QWidget(this);
  // The cells start to the right of the grid's frame and of the row marker, so the headings are
  // shifted by both.
  const int versatz = grid_->frameWidth() + zeile->MarkerBreite();
  const std::pair<int, const char*> texte[] = {{1022, "Artikelnummer"}, {1007, "Match"},
                                               {1008, "Artikelbezeichnung"}, {1155, "Durch-\nmesser"},
                                               {1011, "Einzel-\npreis"}};
  for (auto [id, text] : texte) {
    auto* k = new QLabel(QString::fromUtf8(text), koepfe);
    const auto [x, b] = CDlgPreisArtikel::SpalteVon(id);
    k->setGeometry(versatz + x, 0, b, 34);
    k->setAlignment((id == 1011 || id == 1155 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
  }
  const int breite = zeile->width() + 24 + 2 * grid_->frameWidth();
  koepfe->setFixedSize(breite, 36);
  l->addWidget(koepfe);
  // Room for twelve rows, the number given to SetListDlg, plus the frame at top and bottom.
  grid_->setFixedSize(breite, 12 * zeile->height() + 2 * grid_->frameWidth());
  l->addWidget(grid_);
  // Stays hidden until Fertig has lines to show.
  grid_->hide();
  auto* k = new QHBoxLayout;
  // Id 3 is "S&peichern" here, not the dialog base's abort.
  speichern_ = new QPushButton(QStringLiteral("S&peichern"), this);
  kwxui::SetzeId(speichern_, IDC_SPEICHERN);
  bearbeiten_ = ErzeugeKnopf(QStringLiteral("&Bearbeiten"), IDC_BEARBEITEN);
  QPushButton* neu = ErzeugeKnopf(QStringLiteral("&Neu"), IDC_NEU);
  k->addWidget(speichern_);
  k->addWidget(bearbeiten_);
  k->addWidget(neu);
  k->addStretch();
  k->addWidget(ErzeugeKnopf(QStringLiteral("Abbruch"), kwxui::IDCANCEL));
  l->addLayout(k);
  speichern_->setEnabled(false);
  bearbeiten_->setEnabled(false);

  connect(modus_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == 0) OnArtikelnummer();
    else if (id == 1) OnMatchcode();
    else OnSystemDurchmesser();
  });
  // textEdited fires for typing but not for setText, so writing values back to the screen starts
  // no new search.
  connect(suchtext_, &QLineEdit::textEdited, this, [this] {
    WerteAustauschen(true);
    if (Modus == 2) FuelleArtikelListe();
    else FuelleNachNummer();
  });
  connect(speichern_, &QPushButton::clicked, this, [this] { OnSpeichern(); });
  connect(bearbeiten_, &QPushButton::clicked, this, [this] { OnBearbeiten(); });
  connect(neu, &QPushButton::clicked, this, [this] { OnNeu(); });
  wahl_->Listenfuellung = [this] { FuelleArtikelListe(); };
}

// The child widgets are destroyed later than the member zeilen_. Without emptying the list here,
// the grid would for a while point to articles that are already gone.
CDlgPreis::~CDlgPreis() {
  Abbau = true;
  LeereListe();
}

void CDlgPreis::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  wahl_->Fuellen();
  suchtext_->setFocus();
  WerteAustauschen(false);
}

void CDlgPreis::LeereListe() {
  // The grid lets go of its lines before they are deleted.
  grid_->AllesLeeren();
  zeilen_.clear();
}

// Takes over the input under the old mode, then searches the same text again as a match code. With
// an empty text the list stays.
void CDlgPreis::OnMatchcode() {
  WerteAustauschen(true);
  Modus = 1;
  suchLabel_->setText(Q(qansicht::Text(qansicht::IDS_MATCHCODE)));
  wahl_->Zeigen(false);
  suchtext_->show();
  suchLabel_->show();
  Neufuellen();
}

void CDlgPreis::OnArtikelnummer() {
  WerteAustauschen(true);
  Modus = 0;
  suchLabel_->setText(Q(qansicht::Text(qansicht::IDS_ARTIKELNUMMER)));
  wahl_->Zeigen(false);
  suchtext_->show();
  suchLabel_->show();
  Neufuellen();
}

// Starts no search itself: the list stays until the system choice calls its Listenfuellung.
void CDlgPreis::OnSystemDurchmesser() {
  WerteAustauschen(true);
  Modus = 2;
  wahl_->Zeigen(true);
  suchtext_->hide();
  suchLabel_->hide();
  wahl_->System()->setFocus();
}

void CDlgPreis::Neufuellen() {
  if (Modus == 2) FuelleArtikelListe();
  else FuelleNachNummer();
}

// Callers have checked that the catalogue and its article table exist. LadeKatalogArtikel gets no
// record number, so the table must stand on the record first; a record that cannot be reached is
// skipped, and so is an article without a first description.
void CDlgPreis::Laden(const std::vector<long>& saetze, bool mitMenge) {
  CDaBa* db = QebUmgebung().Katalog;
  zv::xbase::Table* t = db->Artikel()->Tabelle();
  for (long satz : saetze) {
    if (!t->go(satz)) continue;
    auto z = std::make_unique<CQebArtikel>();
    z->LadeKatalogArtikel(0, true);
    if (mitMenge) z->Anzahl.Wert = 1.0;
    if (!z->Bezeich1.Text.empty()) zeilen_.push_back(std::move(z));
  }
}

// Last step of both searches. With no hits the grid stays hidden, as the caller left it, and both
// buttons are switched off.
void CDlgPreis::Fertig(bool nachSystem) {
  if (zeilen_.empty()) {
    kwx::messages().messageBox(qansicht::Text(qansicht::IDS_KEINE_ARTIKEL), {}, kwx::Buttons::Ok,
                               kwx::Icon::Information);
    bearbeiten_->setEnabled(false);
    speichern_->setEnabled(false);
    WerteAustauschen(false);
    return;
  }
  int n = 1;
  for (auto& z : zeilen_) {
    // Both ways count from 1, but a system search writes the number to PosZahl and the other
    // searches write it to ZeilenNr.
    if (nachSystem) z->PosZahl.Wert = n++;
    else z->ZeilenNr = n++;
    grid_->AddZeile(z.get());
  }
  grid_->show();
  grid_->SetAktZeile(0);
  // After a search by text the focus stays in the text field, so that typing can go on.
  if (nachSystem) grid_->setFocus();
  bearbeiten_->setEnabled(true);
  speichern_->setEnabled(true);
  WerteAustauschen(false);
}

void CDlgPreis::FuelleNachNummer() {
  const std::string text = suchtext_->text().toStdString();
  if (text.empty()) return;  // the list stays as it was
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Artikel()) return;
  CWarteCursor w;
  LeereListe();
  grid_->hide();
  // Every article whose number (or match code) begins with the text, in
  // the order of the tag.
  CARTIKEL& a = *db->Artikel();
  std::vector<long> saetze;
  // The seek functions return 0 for a hit, so three matching articles give three record numbers
  // and the first other result ends the loop. Loading waits until then because Laden moves the
  // table's position.
  for (int r = Modus == 1 ? a.SeekMatch(text) : a.SeekArtNr(text); r == 0; r = a.SeekNext(text))
    saetze.push_back(a.Tabelle()->recno());
  Laden(saetze, false);
  Fertig(false);
}

void CDlgPreis::FuelleArtikelListe() {
  const std::string s = wahl_->SystemText(), d = wahl_->DurchmesserText();
  CDaBa* db = QebUmgebung().Katalog;
  // A system or a diameter alone is enough to search; with neither, the old list stays.
  if ((s.empty() && d.empty()) || !db || !db->Artikel()) return;
  CWarteCursor w;
  LeereListe();
  grid_->hide();
  CQEBDoc* doc = QebUmgebung().Dokument;
  std::vector<long> saetze;
  SucheNachSystemUndDurchmesser(*db, doc ? &doc->SystemListe : nullptr, s, d, Folge(),
                                [&] { saetze.push_back(db->Artikel()->Tabelle()->recno()); });
  Laden(saetze, true);
  Fertig(true);
}

void CDlgPreis::OnSpeichern() {
  if (zeilen_.empty()) return;
  // Brings in the price still being typed before the question is asked.
  grid_->WerteAustauschen(true);
  if (!kwx::messages().askYesNo(qansicht::Text(qansicht::IDS_PREISE_UEBERSCHREIBEN))) return;
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  const CKatalogPflege pflege(db);  // the maker's prices change
  CWarteCursor w;
  const bool euro = DokumentInEuro();
  // A line whose article no longer exists is passed over.
  for (auto& z : zeilen_) {
    // The price is read in the document's currency, and both currency amounts are stored together.
    // This is done for every line of the list, changed or not.
    const QebPreispaar p = PreisInBeidenWaehrungen(z->Preis.Wert, euro);
    db->SavePreis(z->ArtNr.Text, p.National, p.Euro);
  }
}

void CDlgPreis::OnBearbeiten() {
  const int r = grid_->GetAktZeile();
  if (r < 0 || r >= int(zeilen_.size())) return;
  grid_->WerteAustauschen(true);
  CDlgDbBearbeiten dlg(this);
  // The grid row can serve as index into zeilen_ because Fertig adds the lines in that order.
  dlg.Oeffnen(*zeilen_[std::size_t(r)]);
  if (dlg.exec() != kwxui::IDOK) return;
  WerteAustauschen(true);
  // The search runs again, so that the rows show what the catalogue now holds.
  Neufuellen();
}

void CDlgPreis::OnNeu() {
  CDlgDbBearbeiten dlg(this);
  dlg.NeuerArtikel = 1;
  if (dlg.exec() != kwxui::IDOK) return;
  WerteAustauschen(true);
  Neufuellen();
}
