/*
 * Lets the user pick an article from the lines of a quotation section or from the catalogue and
 * take it over, with a quantity, into that section. Quelle and Ordnung decide which rows the list
 * gets and how they are arranged. A change of source or key order reads the widgets into the
 * members, refills the list, preselects a row, writes the members back and repeats the quick
 * search. Because each handler starts by reading back, a member set in code must be written to its
 * widget before the next handler runs, or it is lost.
 */
#include "quote/ansichten/schnellauswahl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/prompt.h"
#include "platform/text/cformat.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/ansichten/artikelwahl.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/schnelluebernahme.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The walk over the offered systems of the quick selection, shared by all
// its runs in the program.
CSystemFolge& Folge() {
  static CSystemFolge folge;
  return folge;
}

// The index becomes the button's number in its group and so the value DatenAustausch stores in
// Quelle or Ordnung; id is only the control's identifier. Reordering the indexes would change what
// 0, 1 and 2 mean throughout the dialog.
QRadioButton* Radio(const char* text, int id, QButtonGroup* g, int index, QWidget* eltern, QLayout* l) {
  auto* r = new QRadioButton(QString::fromUtf8(text), eltern);
  kwxui::SetzeId(r, id);
  g->addButton(r, index);
  l->addWidget(r);
  return r;
}
}  // namespace

// Builds widgets and connections only; rows, system names and the saved setting come in
// OnInitDialog. Without a document the system choice gets a null system list.
CDlgSchnellAuswahl2::CDlgSchnellAuswahl2(QWidget* eltern, CQebAbschnitt* abschnitt, bool startInDatenbank)
    : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt), abschnitt_(abschnitt), startInDatenbank_(startInDatenbank) {
  HilfeId = HILFE;
  setWindowTitle(QStringLiteral("Auswahl"));
  Menge.SetBeschreibung(IDC_MENGE, 0, 0, 0, KWX_TYP_GANZ_POSITIV, 0, 0, 0, 0, 0, 0.0, 0.0);
  if (startInDatenbank_) Quelle = 1;
  CQEBDoc* doc = QebUmgebung().Dokument;

  auto* l = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* gQuelle = new QGroupBox(QStringLiteral("Quelle"), this);
  auto* lq = new QVBoxLayout(gQuelle);
  quelle_ = new QButtonGroup(this);
  abschnittKnopf_ = Radio("Abschnitt", IDC_ABSCHNITT, quelle_, 0, gQuelle, lq);
  Radio("Datenbank", IDC_DATENBANK, quelle_, 1, gQuelle, lq);
  oben->addWidget(gQuelle);
  auto* gOrdnung = new QGroupBox(QStringLiteral("Voreinstellungen"), this);
  auto* lo = new QVBoxLayout(gOrdnung);
  ordnung_ = new QButtonGroup(this);
  Radio("Artikelnummer", IDC_NACH_NUMMER, ordnung_, 0, gOrdnung, lo);
  Radio("Matchcode", IDC_NACH_MATCH, ordnung_, 1, gOrdnung, lo);
  systemKnopf_ = Radio("System / Durchmesser", IDC_NACH_SYSTEM, ordnung_, 2, gOrdnung, lo);
  // Stays hidden until the catalogue is the source, since QuelleDatenbank shows it and
  // QuelleAbschnitt hides it again.
  systemKnopf_->hide();
  oben->addWidget(gOrdnung);
  auto* felder = SchluesselUeberSystemwahl(this, QStringLiteral("&Artikelnummer"), 1170, IDC_SCHLUESSEL,
                                           doc ? &doc->SystemListe : nullptr, 1174, schluesselLabel_, schluessel_,
                                           wahl_);
  wahl_->Zeigen(false);
  auto* mengeLabel = new QLabel(QStringLiteral("Anzah&l"), this);
  menge_ = new CParsedEdit(this);
  kwxui::SetzeId(menge_, IDC_MENGE);
  menge_->setAlignment(Qt::AlignRight);
  menge_->setMaximumWidth(80);
  mengeLabel->setBuddy(menge_);
  felder->addWidget(mengeLabel, 3, 0);
  felder->addWidget(menge_, 3, 1, Qt::AlignLeft);
  anhaengen_ = new QCheckBox(QStringLiteral("Artikel immer anhängen"), this);
  kwxui::SetzeId(anhaengen_, IDC_ANHAENGEN);
  anhaengen_->hide();
  felder->addWidget(anhaengen_, 4, 0, 1, 2);
  oben->addLayout(felder, 1);
  l->addLayout(oben);
  liste_ = new CArtikelListe(this);
  kwxui::SetzeId(liste_, IDC_LISTE);
  liste_->setAccessibleName(QStringLiteral("Artikel"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(11);
  liste_->setFont(f);
  liste_->setMinimumSize(720, 320);
  l->addWidget(liste_, 1);
  auto* k = new QHBoxLayout;
  k->addStretch();
  uebernahme_ = new QPushButton(QStringLiteral("Über&nahme"), this);
  kwxui::SetzeId(uebernahme_, IDC_UEBERNAHME);
  uebernahme_->installEventFilter(this);
  k->addWidget(uebernahme_);
  // Alt+S is the system box's, which the order by system shows.
  k->addWidget(ErzeugeKnopf(QStringLiteral("Schl&ießen"), kwxui::IDCANCEL));
  l->addLayout(k);

  connect(uebernahme_, &QPushButton::clicked, this, [this] { OnUebernahme(); });
  connect(quelle_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == 0) QuelleAbschnitt();
    else QuelleDatenbank();
  });
  connect(ordnung_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == 0) OrdnungArtikelnummer();
    else if (id == 1) OrdnungMatchcode();
    else OrdnungSystem();
  });
  // textEdited reports typing only, so changing the field from code starts no search.
  connect(schluessel_, &QLineEdit::textEdited, this, [this] { Schnellsuche(); });
  // A click on the row that is already current changes no current item, so the click needs its own
  // connection. A click on another row may pass through ZeileGewaehlt twice, with the same result.
  connect(liste_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) {
    ZeileGewaehlt(liste_->indexOfTopLevelItem(i));
  });
  // The current item is null when the list loses its last row, for instance while it is being
  // emptied.
  connect(liste_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
    if (i) ZeileGewaehlt(liste_->indexOfTopLevelItem(i));
  });
  connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this] { OnUebernahme(); });
  // clicked comes from the user only, so setting the box from the members in DatenAustausch does
  // not write the profile.
  connect(anhaengen_, &QCheckBox::clicked, this, [this](bool an) {
    WerteAustauschen(true);
    QebProfilSchreiben("Schnellauswahl", "Anhaengen", an ? "1" : "0");
  });
  wahl_->Listenfuellung = [this] {
    FuelleArtikelListe();
    if (liste_->Zeilen() > 0) {
      liste_->Waehle(0);
      if (CItemData* d = liste_->Daten(0)) GewaehlterSatz = d->SatzNr;
    }
    liste_->setFocus();
  };
  // F9 takes over from every field.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

CDlgSchnellAuswahl2::~CDlgSchnellAuswahl2() { Abbau = true; }

// The dialog owns the row data through daten_; the list gets the bare pointer. Each object has its
// own allocation, so earlier pointers stay valid as daten_ grows, and the fills remove no older
// entries from it.
CItemData* CDlgSchnellAuswahl2::NeueDaten() {
  daten_.push_back(std::make_unique<CItemData>());
  return daten_.back().get();
}

bool CDlgSchnellAuswahl2::DatenAustausch(bool speichern) {
  if (speichern) {
    // checkedId gives -1 while no button of the group is checked; that becomes 0, the section or
    // the article number.
    Quelle = std::max(0, quelle_->checkedId());
    Ordnung = std::max(0, ordnung_->checkedId());
    Anhaengen = anhaengen_->isChecked() ? 1 : 0;
  } else {
    // Checking a button from code does not emit idClicked, so writing the values back starts no
    // refill. An index without a button leaves the group as it is.
    if (QAbstractButton* b = quelle_->button(Quelle)) b->setChecked(true);
    if (QAbstractButton* b = ordnung_->button(Ordnung)) b->setChecked(true);
    anhaengen_->setChecked(Anhaengen != 0);
  }
  return true;
}

void CDlgSchnellAuswahl2::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  // Read once here and reused by both catalogue fills to turn system numbers into names.
  if (CDaBa* db = QebUmgebung().Katalog) systemNamen_ = LeseSysteme(*db);
  menge_->SubclassWert(&Menge, this);
  WertAnmelden(&Menge);
  // Opened for the catalogue, the dialog withdraws the section button, so the user cannot switch
  // to that source.
  if (startInDatenbank_) {
    systemKnopf_->show();
    abschnittKnopf_->hide();
  }
  SpaltenArtikelnummer();
  // Must come before the source is filled: QuelleDatenbank reads the buttons back first, and with
  // none checked a preset Quelle of 1 would turn into 0.
  WerteAustauschen(false);
  if (Quelle == 1) QuelleDatenbank();
  else QuelleAbschnitt();
  ersteOeffnung_ = false;
  wahl_->Fuellen();
  schluessel_->setFocus();
  anhaengen_->show();
  // The saved setting has to reach the check box at once through the following exchange; otherwise
  // the next read would replace it with the box's old state.
  Anhaengen = QebUmgebung().Profil.getInt("Schnellauswahl", "Anhaengen", 0);
  WerteAustauschen(false);
  liste_->AnInhaltAnpassen();
}

namespace {
// Only the first two headings change places, so the remaining columns keep their positions in both
// layouts.
std::vector<CArtikelListe::Spalte> Spalten(bool matchZuerst) {
  using namespace qansicht;
  CArtikelListe::Spalte nr{IDS_SP_ARTIKELNUMMER, 80, false}, match{IDS_SP_MATCHCODE, 70, false};
  std::vector<CArtikelListe::Spalte> s;
  s.push_back(matchZuerst ? match : nr);
  s.push_back(matchZuerst ? nr : match);
  s.push_back({IDS_SP_BEZEICHNUNG, 260, false});
  s.push_back({IDS_SP_SYSTEM, 140, false});
  s.push_back({IDS_SP_DURCHMESSER, 60, true});
  s.push_back({IDS_SP_PREIS, 60, true});
  return s;
}
}  // namespace

void CDlgSchnellAuswahl2::SpaltenArtikelnummer() {
  liste_->Leeren();
  uebernahme_->setEnabled(false);
  liste_->Spalten(Spalten(false));
}

void CDlgSchnellAuswahl2::SpaltenMatchcode() {
  liste_->Leeren();
  uebernahme_->setEnabled(false);
  liste_->Spalten(Spalten(true));
  uebernahme_->setEnabled(true);
}

// FuelleAusAbschnitt leaves the take-over button disabled, so it is enabled here once there are
// rows. The record number -1 marks that the choice is no catalogue record.
void CDlgSchnellAuswahl2::QuelleAbschnitt() {
  WerteAustauschen(true);
  systemKnopf_->hide();
  FuelleAusAbschnitt();
  if (liste_->Zeilen() > 0) {
    liste_->Waehle(0);
    GewaehlterSatz = -1;
    Menge.Wert = liste_->Daten(0)->Anzahl + 1.0;
  }
  uebernahme_->setEnabled(liste_->Zeilen() > 0);
  // Writes the proposed quantity to its field before Schnellsuche reads the fields back; in the
  // other order the old field content would win.
  WerteAustauschen(false);
  Schnellsuche();
}

// Reads the catalogue by PRIMKEY whatever the chosen order is, since the fill sorts by Ordnung at
// the end. The quantity is set to 1 only when Schnellsuche finds a row.
void CDlgSchnellAuswahl2::QuelleDatenbank() {
  WerteAustauschen(true);
  systemKnopf_->show();
  FuelleAusDatenbank(0);
  if (liste_->Zeilen() > 0) {
    liste_->Waehle(0);
    GewaehlterSatz = liste_->Daten(0)->SatzNr;
  }
  WerteAustauschen(false);
  Schnellsuche();
}

void CDlgSchnellAuswahl2::OrdnungArtikelnummer() { OrdnungNachSchluessel(0); }

void CDlgSchnellAuswahl2::OrdnungMatchcode() { OrdnungNachSchluessel(1); }

void CDlgSchnellAuswahl2::OrdnungNachSchluessel(int ordnung) {
  // Kept before the exchange, because that already stores the newly clicked button in Ordnung and
  // the comparison below would then always find them equal.
  const int alt = Ordnung;
  WerteAustauschen(true);
  Ordnung = ordnung;
  // A click on the order already in force keeps the list and the selection; only before the first
  // opening is done does it run through.
  if (alt == Ordnung && !ersteOeffnung_) return;
  schluesselLabel_->setText(Q(qansicht::Text(ordnung == 0 ? qansicht::IDS_ARTIKELNUMMER : qansicht::IDS_MATCHCODE)));
  wahl_->Zeigen(false);
  schluesselLabel_->show();
  schluessel_->show();
  if (ordnung == 0) {
    SpaltenArtikelnummer();
  } else {
    SpaltenMatchcode();
    // SpaltenMatchcode leaves the button enabled although the list is empty at this point.
    uebernahme_->setEnabled(false);
  }
  if (Quelle == 0) FuelleAusAbschnitt();
  else FuelleAusDatenbank(ordnung);
  if (liste_->Zeilen() > 0) WaehleZeile(0);
  WerteAustauschen(false);
  Schnellsuche();
}

// The row must exist, as its data is used unchecked; the callers test the row count or the search
// result first.
void CDlgSchnellAuswahl2::WaehleZeile(int zeile) {
  // Selecting comes first because a change of the current row can run ZeileGewaehlt, which reads
  // the fields back and would overwrite a quantity set earlier.
  liste_->Waehle(zeile);
  // A line of the section proposes one more than it has, a catalogue row 1.
  if (Quelle == 0) {
    GewaehlterSatz = -1;
    Menge.Wert = liste_->Daten(zeile)->Anzahl + 1.0;
  } else {
    GewaehlterSatz = liste_->Daten(zeile)->SatzNr;
    Menge.Wert = 1.0;
  }
}

// Fills nothing itself: it swaps the key field for the system choice and empties the list, which
// gets its rows through the Listenfuellung callback.
void CDlgSchnellAuswahl2::OrdnungSystem() {
  const int alt = Ordnung;
  WerteAustauschen(true);
  Ordnung = 2;
  if (alt == Ordnung && !ersteOeffnung_) return;
  wahl_->Zeigen(true);
  schluesselLabel_->hide();
  schluessel_->hide();
  wahl_->System()->setFocus();
  SpaltenArtikelnummer();
}

void CDlgSchnellAuswahl2::FuelleAusAbschnitt() {
  liste_->Leeren();
  uebernahme_->setEnabled(false);
  if (!abschnitt_) return;
  for (auto& z : abschnitt_->ArtikelListe) {
    CItemData* d = NeueDaten();
    d->Texte[0] = z->Match.Text;
    d->Texte[1] = z->Bezeich1.Text;
    d->Texte[2] = z->Bezeich2.Text;
    d->Texte[3] = z->Match.Text;
    d->Texte[4] = z->Sort.Text;
    // Fractions are cut off, so a line with 3.7 pieces counts as 3 and proposes a quantity of 4.
    d->Anzahl = std::trunc(z->Anzahl.Wert);
    d->Zahl = 0;
    d->SatzNr = 0;
    std::string preis;
    z->Listenpreis.GetWertText(preis);
    // The match code stands in both leading columns, so swapped headings still fit, and
    // OnUebernahme finds it in column 0 in either order.
    liste_->Hinzu(d, {z->Match.Text, z->Match.Text, z->Bezeich1.Text, z->System.Text,
                      zv::text::format("%d", z->Durchm.Wert), preis});
  }
  liste_->AnInhaltAnpassen();
}

void CDlgSchnellAuswahl2::FuelleAusDatenbank(int ordnung) {
  CWarteCursor w;
  liste_->Leeren();
  uebernahme_->setEnabled(false);
  CDaBa* db = QebUmgebung().Katalog;
  // Without a catalogue or its article table the list stays empty and the button disabled.
  if (!db || !db->Artikel()) return;
  CARTIKEL& a = *db->Artikel();
  const char* tags[] = {"PRIMKEY", "MATCH", "IDENTNR"};
  const int modus = QebUmgebung().Benutzermodus;
  CSystemNamen namen(systemNamen_, true);
  // ordnung picks the index that is walked from its first record until Skip finds no more; the
  // clamp keeps it inside the table of three tags.
  for (bool ok = a.Top(tags[std::clamp(ordnung, 0, 2)]); ok; ok = a.Skip(1)) {
    if (!a.Angeboten(modus)) continue;
    const KatalogZeile z = LiesKatalogZeile(a);
    const std::string& systemName = namen.Name(z.SysNr);
    // The key of every row is the match code.
    if (z.Bezeich.empty() || z.Match == "XXX") continue;
    liste_->HinzuKatalog(NeueDaten(), z, z.Match, systemName, true);
  }
  // Sorts by the member, not the parameter, because QuelleDatenbank passes 0 even when another
  // order is checked.
  liste_->Sortieren(Ordnung);
  if (liste_->Zeilen() > 0) liste_->Waehle(0);
  uebernahme_->setEnabled(liste_->Zeilen() > 0);
}

// Fills the list from the chosen system and diameter. If both are empty the present rows stay, and
// the Enthaelt test keeps a match code from being listed twice. Rows without a description or with
// match code XXX are left out, as in FuelleAusDatenbank.
void CDlgSchnellAuswahl2::FuelleArtikelListe() {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  CWarteCursor w;
  CQEBDoc* doc = QebUmgebung().Dokument;
  const std::string s = wahl_->SystemText(), d = wahl_->DurchmesserText();
  if (!s.empty() || !d.empty()) {
    liste_->Leeren();
    uebernahme_->setEnabled(false);
  }
  const int modus = QebUmgebung().Benutzermodus;
  CSystemNamen namen(systemNamen_, false);
  SucheNachSystemUndDurchmesser(*db, doc ? &doc->SystemListe : nullptr, s, d, Folge(), [&] {
    CARTIKEL& a = *db->Artikel();
    if (!a.Angeboten(modus)) return;
    const KatalogZeile z = LiesKatalogZeile(a);
    if (z.Bezeich.empty() || z.Match == "XXX" || liste_->Enthaelt(z.Match)) return;
    liste_->HinzuKatalog(NeueDaten(), z, z.Match, namen.Name(z.SysNr), false);
  });
  liste_->Sortieren(2);
  if (liste_->Zeilen() > 0) liste_->Waehle(0);
  Menge.Wert = 1.0;
  WerteAustauschen(false);
  uebernahme_->setEnabled(liste_->Zeilen() > 0);
}

// Also runs after each refill, so text already typed applies to the new rows. Without a hit it
// warns and leaves selection and quantity alone; a hit clears the old message and proposes the
// quantity anew.
void CDlgSchnellAuswahl2::Schnellsuche() {
  WerteAustauschen(true);
  const int z = liste_->Suche(schluessel_->text().toStdString());
  if (z < 0) {
    ZeigeWarnung(qansicht::Text(qansicht::IDS_KEINE_ARTIKEL));
    return;
  }
  if (PromptFenster) PromptFenster->ZeigeMeldung(CPromptMessage::Hinweis, std::string());
  WaehleZeile(z);
  WerteAustauschen(false);
}

// A typed quantity survives a change of catalogue row: 5 stays 5. In the section it is replaced,
// so a line with 2 pieces proposes 3. WaehleZeile, used by the search, resets catalogue rows to 1
// instead.
void CDlgSchnellAuswahl2::ZeileGewaehlt(int zeile) {
  CItemData* d = liste_->Daten(zeile);
  if (!d) return;
  WerteAustauschen(true);
  if (Quelle == 0) {
    GewaehlterSatz = -1;
    Menge.Wert = d->Anzahl + 1.0;
  } else {
    GewaehlterSatz = d->SatzNr;
  }
  if (PromptFenster)
    PromptFenster->ZeigeMeldung(d->Texte[2].empty() ? CPromptMessage::Hinweis : CPromptMessage::Information,
                                d->Texte[2]);
  WerteAustauschen(false);
}

// Common end of the button, double click, F9 and Enter. A section row is taken over by its match
// code, a catalogue row by its record number; geaendert stays null if neither branch yields an
// article.
void CDlgSchnellAuswahl2::OnUebernahme() {
  if (!abschnitt_) return;
  // A failed exchange, such as a rejected field value, ends here before the section is touched.
  if (!WerteAustauschen(true)) return;
  QebUebernahme u;
  u.Menge = Menge.Wert;
  u.ImmerAnhaengen = Anhaengen != 0;
  const int zeile = liste_->Aktuell();
  CItemData* d = liste_->Daten(zeile);
  CQebArtikel* geaendert = nullptr;
  if (Quelle == 0) {
    geaendert = UebernehmeAusAbschnitt(*abschnitt_, liste_->Text(zeile, 0), u);
  } else if (d && d->Zahl == 0) {
    liste_->Waehle(zeile);
    GewaehlterSatz = d->SatzNr;
    geaendert = UebernehmeAusDatenbank(*abschnitt_, GewaehlterSatz, u);
  }
  WerteAustauschen(false);
  // Called even when nothing was taken over, so the receiver must cope with null.
  if (Neuanzeige) Neuanzeige(geaendert);
  // Selects the whole key so that the next article can be typed straight over it.
  schluessel_->setFocus();
  schluessel_->selectAll();
  // Only a take-over that changed the section says so and marks the
  // quotation changed.
  if (!geaendert) {
    ZeigeWarnung(qansicht::Text(qansicht::IDS_KEINE_ARTIKEL));
    return;
  }
  if (CQEBDoc* doc = QebUmgebung().Dokument) doc->SetModifiedFlag(true);
  if (PromptFenster) PromptFenster->ZeigeMeldung(CPromptMessage::Hinweis, qansicht::Text(qansicht::IDS_UEBERNOMMEN));
}

bool CDlgSchnellAuswahl2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F9) OnUebernahme();
    // Enter on the button is consumed here; passed on, it could press the button as well and take
    // the article over a second time.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && watched == uebernahme_) {
      OnUebernahme();
      return true;
    }
  }
  return CKWXDialog::eventFilter(watched, event);
}
