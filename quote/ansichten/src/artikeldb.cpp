#include "quote/ansichten/artikeldb.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/text/cformat.h"
#include "platform/xbase/table.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string OhneEndBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A diameter as the list shows it: at least three digits.
std::string DurchmText(int d) { return zv::text::format("%03d", d); }

// The default caption of dimension i (0-based): "Maß 1" to "Maß 10".
std::string StandardCaption(int i) { return qansicht::Text(qansicht::IDS_MASS) + " " + std::to_string(i + 1); }
// The label text with its mnemonic: "Maß &1" to "Maß &9", "Maß 1&0".
std::string LabelText(int i) {
  const std::string mass = qansicht::Text(qansicht::IDS_MASS);
  return i < 9 ? mass + " &" + std::to_string(i + 1) : mass + " 1&0";
}

int Cent(double betrag) { return static_cast<int>(std::lround(betrag * 100.0)); }

QListWidgetItem* Eintrag(QListWidget* l, const std::string& text) {
  const auto treffer = l->findItems(Q(text), Qt::MatchExactly);
  return treffer.isEmpty() ? nullptr : treffer.front();
}

}  // namespace

CDlgDbBearbeiten::CDlgDbBearbeiten(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, EigenerPrompt) {
  setWindowTitle(QStringLiteral("Datensatz bearbeiten"));
  Name.SetBeschreibung(IDC_NAME, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  for (int i = 0; i < 10; ++i) {
    Masse[i].SetBeschreibung(std::uint16_t(kMassIds[i]), 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 0, 0.0, 1000.0);
    Captions[i].SetBeschreibung(std::uint16_t(kCaptionIds[i]), 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  }
  auto* l = new QVBoxLayout(this);
  auto* mitte = new QHBoxLayout;
  auto* artikel = new QGridLayout;
  const struct {
    const char* text;
    int id, limit;
  } felder[] = {{"Artikel&nummer", 1022, 16}, {"Ma&tchcode", 1007, 15},   {"&Bezeichnung1", 1008, 64},
                {"B&ezeichnung2", 1009, 64},  {"Stückp&reis", 1011, 8},   {"Bauteil&art", IDC_NAME, 32},
                {"&Sortiernummer", 1224, 7},  {"Artikel&gruppe", 1225, 3}};
  int r = 0;
  for (const auto& f : felder) {
    auto* label = new QLabel(QString::fromUtf8(f.text), this);
    auto* e = new CParsedEdit(this);
    kwxui::SetzeId(e, f.id);
    e->setMaxLength(f.limit);
    e->setMinimumWidth(f.limit > 20 ? 300 : 120);
    label->setBuddy(e);
    artikel->addWidget(label, r, 0);
    artikel->addWidget(e, r, 1);
    if (f.id == IDC_NAME) {
      name_ = e;
      e->installEventFilter(this);
    }
    edits_.push_back(e);
    ++r;
  }
  mitte->addLayout(artikel);
  auto* masse = new QGridLayout;
  for (int i = 0; i < 10; ++i) {
    labels_[i] = new QLabel(Q(LabelText(i)), this);
    kwxui::SetzeId(labels_[i], kLabelIds[i]);
    labels_[i]->setMinimumWidth(130);  // a caption has up to 24 characters
    captionEdits_[i] = new CParsedEdit(this);
    kwxui::SetzeId(captionEdits_[i], kCaptionIds[i]);
    captionEdits_[i]->setMaxLength(24);
    captionEdits_[i]->hide();
    auto* e = new CParsedEdit(this);
    kwxui::SetzeId(e, kMassIds[i]);
    e->setMaxLength(6);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(80);
    labels_[i]->setBuddy(e);
    // The caption edit lies where its label is.
    masse->addWidget(labels_[i], i, 0);
    masse->addWidget(captionEdits_[i], i, 0);
    masse->addWidget(e, i, 1);
    edits_.push_back(e);
  }
  mitte->addLayout(masse);
  auto* listen = new QGridLayout;
  auto* ls = new QLabel(QStringLiteral("S&ysteme"), this);
  systeme_ = new QListWidget(this);
  kwxui::SetzeId(systeme_, IDC_SYSTEME);
  auto* ld = new QLabel(QStringLiteral("&Durchmesser"), this);
  durchm_ = new QListWidget(this);
  kwxui::SetzeId(durchm_, IDC_DURCHMESSER);
  for (QListWidget* w : {systeme_, durchm_}) {
    w->setSelectionMode(QAbstractItemView::MultiSelection);
    w->setSortingEnabled(true);
  }
  systeme_->setMinimumWidth(260);
  durchm_->setMaximumWidth(90);
  ls->setBuddy(systeme_);
  ld->setBuddy(durchm_);
  listen->addWidget(ls, 0, 0);
  listen->addWidget(systeme_, 1, 0);
  listen->addWidget(ld, 0, 1);
  listen->addWidget(durchm_, 1, 1);
  mitte->addLayout(listen, 1);
  l->addLayout(mitte);
  auto* k = new QHBoxLayout;
  QPushButton* speichern = ErzeugeKnopf(QStringLiteral("S&peichern"), kwxui::IDOK);
  speichern->setDefault(true);
  k->addWidget(speichern);
  QPushButton* loeschen = ErzeugeKnopf(QStringLiteral("&Löschen"), IDC_LOESCHEN);
  k->addWidget(loeschen);
  QPushButton* massbez = ErzeugeKnopf(QStringLiteral("&Maßbez."), IDC_MASSBEZ);
  k->addWidget(massbez);
  k->addStretch();
  k->addWidget(ErzeugeKnopf(QStringLiteral("Schlie&ßen"), kwxui::IDCANCEL));
  l->addLayout(k);
  connect(loeschen, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  connect(massbez, &QPushButton::clicked, this, [this] { OnMassbez(); });
  connect(systeme_, &QListWidget::itemSelectionChanged, this, [this] { SystemeGewaehlt(); });
}

CDlgDbBearbeiten::~CDlgDbBearbeiten() { Abbau = true; }

void CDlgDbBearbeiten::Oeffnen(const CQebArtikel& z) {
  Artikel.ArtNr.Text = z.ArtNr.Text;
  Artikel.Bezeich1.Text = z.Bezeich1.Text;
  Artikel.Bezeich2.Text = z.Bezeich2.Text;
  Artikel.Match.Text = z.Match.Text;
  Artikel.Preis.Wert = z.Preis.Wert;
  Artikel.Sort.Text = z.Sort.Text;
  Artikel.ArtGruppe.Wert = z.ArtGruppe.Wert;
  Artikel.Durchm.Wert = z.Durchm.Wert;
  Artikel.SysNr.Wert = z.SysNr.Wert;
  alteNummer_ = z.ArtNr.Text;
}

const std::string& CDlgDbBearbeiten::GetSektion() {
  static const std::string s = "ArtBearb";
  return s;
}

int CDlgDbBearbeiten::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  if (fehlerIds) fehlerIds->clear();
  return 0;
}

std::vector<CSystem>* CDlgDbBearbeiten::systeme_Liste() {
  CQEBDoc* doc = QebUmgebung().Dokument;
  return doc ? &doc->SystemListe : nullptr;
}

std::string CDlgDbBearbeiten::SystemText(int sysNr) {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Systems()) return {};
  const std::string herst = db->Systems()->GetHersteller(sysNr);
  return herst + " " + db->Systems()->GetBezeichnung(sysNr);
}

void CDlgDbBearbeiten::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  Objekt = this;
  LadeMasse();
  CWerte* werte[] = {&Artikel.ArtNr, &Artikel.Match, &Artikel.Bezeich1, &Artikel.Bezeich2,
                     &Artikel.Preis, &Name,          &Artikel.Sort,     &Artikel.ArtGruppe};
  for (std::size_t i = 0; i < 8; ++i) {
    const int limit = edits_[i]->maxLength();
    edits_[i]->SubclassWert(werte[i], this);
    edits_[i]->setMaxLength(limit);
    WertAnmelden(werte[i]);
  }
  for (int i = 0; i < 10; ++i) {
    edits_[8 + std::size_t(i)]->SubclassWert(&Masse[i], this);
    captionEdits_[i]->SubclassWert(&Captions[i], this);
    WertAnmelden(&Masse[i]);
    WertAnmelden(&Captions[i]);
  }
  if (std::vector<CSystem>* liste = systeme_Liste()) {
    std::string t;
    for (const CSystem& s : *liste) {
      s.Text(t, 0);
      if (!t.empty() && t.front() != '@') systeme_->addItem(Q(t));
    }
  }
  // The system names whole, without scrolling sideways.
  kwxui::ListeNachInhalt(systeme_);
  CDaBa* db = QebUmgebung().Katalog;
  if (!NeuerArtikel && db && db->Sysarti()) {
    // The article's systems, then its diameters.
    const std::vector<long> saetze = db->Verknuepfungen(alteNummer_);
    for (long satz : saetze) {
      db->Sysarti()->Tabelle()->go(satz);
      if (QListWidgetItem* e = Eintrag(systeme_, SystemText(int(db->Sysarti()->Zahl("SYSNR"))))) e->setSelected(true);
      SystemeGewaehlt();
    }
    for (long satz : saetze) {
      db->Sysarti()->Tabelle()->go(satz);
      if (QListWidgetItem* e = Eintrag(durchm_, DurchmText(int(db->Sysarti()->Zahl("DURCHM"))))) e->setSelected(true);
    }
  }
  WerteAustauschen(false);
}

void CDlgDbBearbeiten::SystemeGewaehlt() {
  // The diameters of the selected systems once each; the selection of a
  // diameter that stays offered stays.
  std::set<QString> gewaehlt;
  for (QListWidgetItem* i : durchm_->selectedItems()) gewaehlt.insert(i->text());
  durchm_->clear();
  CDaBa* db = QebUmgebung().Katalog;
  std::vector<CSystem>* liste = systeme_Liste();
  if (!db || !liste) return;
  for (int i = 0; i < systeme_->count(); ++i) {
    if (!systeme_->item(i)->isSelected()) continue;
    CSystem s;
    if (!db->SucheSystem(SucheSystemNr(*liste, systeme_->item(i)->text().toStdString()), s)) continue;
    const std::string alle = s.Durchmesser;
    std::size_t a = 0;
    while (a <= alle.size()) {
      const std::size_t b = alle.find('|', a);
      std::string stueck = alle.substr(a, b == std::string::npos ? std::string::npos : b - a);
      CKWXString k(stueck);
      k.Trim('B');
      stueck = std::string(k);
      if (!stueck.empty()) {
        const std::string t = DurchmText(std::atoi(stueck.c_str()));
        if (!Eintrag(durchm_, t)) {
          durchm_->addItem(Q(t));
          if (gewaehlt.count(Q(t))) Eintrag(durchm_, t)->setSelected(true);
        }
      }
      if (b == std::string::npos) break;
      a = b + 1;
    }
  }
}

bool CDlgDbBearbeiten::SystemHatDurchmesser(const std::string& systemText, int durchm) {
  std::vector<CSystem>* liste = systeme_Liste();
  CDaBa* db = QebUmgebung().Katalog;
  Artikel.SysNr.Wert = liste ? SucheSystemNr(*liste, systemText) : -1;
  CSystem s;
  if (!db || !db->SucheSystem(Artikel.SysNr.Wert, s)) return false;
  const std::string alle = s.Durchmesser;
  std::size_t a = 0;
  while (true) {
    const std::size_t b = alle.find('|', a);
    const std::string stueck = alle.substr(a, b == std::string::npos ? std::string::npos : b - a);
    if (!stueck.empty() && std::atoi(stueck.c_str()) == durchm) return true;
    if (b == std::string::npos) return false;
    a = b + 1;
  }
}

// -------------------------------------------------------------- dimensions

void CDlgDbBearbeiten::LabelRegel() {
  for (int i = 0; i < 10; ++i)
    labels_[i]->setText(Q(Captions[i].Text == StandardCaption(i) ? LabelText(i) : Captions[i].Text));
}

void CDlgDbBearbeiten::LadeMasse() {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  db->LoadMasz(Artikel.ArtNr.Text, Masz);
  db->LoadZuordnung(Masz.ZuordNr, Zuord);
  // The texts as typed, without the blanks that fill their columns.
  Name.Text = OhneEndBlanks(Zuord.Name);
  for (int i = 0; i < 10; ++i) {
    std::string c = OhneEndBlanks(Zuord.Caption[i]);
    if (c.empty()) c = StandardCaption(i);
    Captions[i].Text = c;
    Masse[i].Wert = Masz.Masz[i].Wert;
  }
  if (Zuord.ZuordNr != 0) AktuellerSatz = Zuord.ZuordNr;
  LabelRegel();
}

void CDlgDbBearbeiten::BauteilartVerlassen() {
  WerteAustauschen(true);
  CDaBa* db = QebUmgebung().Katalog;
  CZUORD* z = db ? db->Zuord() : nullptr;
  // The whole name: a beginning would reach another set.
  if (z && !Name.Text.empty() && z->Seek("BEZEICH", Name.Text, true) == 0) {
    const int nr = static_cast<int>(z->Zahl("ZUORDNR"));
    db->LoadZuordnung(nr, Zuord);
    for (int i = 0; i < 10; ++i) Captions[i].Text = OhneEndBlanks(Zuord.Caption[i]);
    AktuellerSatz = nr;
  } else {
    for (CWString& c : Captions) c.Text.clear();
  }
  static const char* const kFest[10] = {"Maß 1", "Maß 2", "Maß 3", "Maß 4", "Maß 5",
                                        "Maß 6", "Maß 7", "Maß 8", "Maß 9", "Maß 10"};
  for (int i = 0; i < 10; ++i) {
    if (Captions[i].Text.empty()) Captions[i].Text = kFest[i];
    labels_[i]->setText(Q(Captions[i].Text));
  }
  WerteAustauschen(false);
}

void CDlgDbBearbeiten::OnMassbez() {
  if (CaptionModus == 0) {
    for (int i = 0; i < 10; ++i) {
      labels_[i]->hide();
      captionEdits_[i]->show();
    }
    captionEdits_[0]->setFocus();
    CaptionModus = 1;
  } else {
    WerteAustauschen(true);
    for (int i = 0; i < 10; ++i) {
      captionEdits_[i]->hide();
      labels_[i]->show();
    }
    LabelRegel();
    CaptionModus = 0;
  }
}

void CDlgDbBearbeiten::UebernimmMasse() {
  for (int i = 0; i < 10; ++i) {
    Masz.Masz[i].Wert = Masse[i].Wert;
    Zuord.Caption[i] = Captions[i].Text;
  }
  Zuord.Name = Name.Text;
}

void CDlgDbBearbeiten::SchreibeMasseBearbeitet(zv::xbase::Journal& aenderung) {
  CDaBa* db = QebUmgebung().Katalog;
  int nr = 0;
  if (AktuellerSatz >= 1) {
    Masz.ZuordNr = AktuellerSatz;
    nr = AktuellerSatz;
  } else if (db->Masze() && db->Masze()->Seek("PRIMKEY", Artikel.ArtNr.Text, true) == 0) {
    nr = static_cast<int>(db->Masze()->Zahl("ZUORDNR"));
  }
  Masz.Text = Artikel.ArtNr.Text;
  if (nr >= 1) {
    Zuord.ZuordNr = nr;
    db->SaveZuordnung(nr, Zuord, aenderung);
  } else {
    // No set known: one is made for a named kind as for a new article;
    // without a name only the dimensions are stored.
    SchreibeMasseNeu(aenderung);
    return;
  }
  db->SaveMasz(Artikel.ArtNr.Text, Masz, aenderung);
}

void CDlgDbBearbeiten::SchreibeMasseNeu(zv::xbase::Journal& aenderung) {
  if (Name.Text.empty() || Name.Text == "---") return;
  CDaBa* db = QebUmgebung().Katalog;
  CZUORD* z = db->Zuord();
  if (!z) return;
  // A save makes at most one new set (one per new article), so the
  // tables as they stand give its number.
  int nr = 0;
  if (z->Seek("BEZEICH", Name.Text, true) == 0) {
    nr = static_cast<int>(z->Zahl("ZUORDNR"));
  } else {
    // The highest set number plus 1 (1 for the first set).
    for (bool ok = z->Top("PRIMKEY"); ok; ok = z->Skip(1)) nr = std::max(nr, static_cast<int>(z->Zahl("ZUORDNR")));
    ++nr;
    Zuord.ZuordNr = nr;
    db->SaveZuordnung(nr, Zuord, aenderung);
  }
  Masz.ZuordNr = nr;
  Masz.Text = Artikel.ArtNr.Text;
  db->SaveMasz(Artikel.ArtNr.Text, Masz, aenderung);
}

// -------------------------------------------------------------- save

void CDlgDbBearbeiten::SchreibeKombinationen(zv::xbase::Journal& aenderung, bool artikelDa) {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Artikel() || Artikel.ArtNr.Text.empty() || Artikel.Bezeich1.Text.empty()) return;
  const QebPreispaar p = PreisInBeidenWaehrungen(Artikel.Preis.Wert, DokumentInEuro());
  for (int s = 0; s < systeme_->count(); ++s) {
    if (!systeme_->item(s)->isSelected()) continue;
    const std::string systemText = systeme_->item(s)->text().toStdString();
    for (int d = 0; d < durchm_->count(); ++d) {
      if (!durchm_->item(d)->isSelected()) continue;
      const int dn = durchm_->item(d)->text().toInt();
      if (!SystemHatDurchmesser(systemText, dn)) continue;
      Artikel.Durchm.Wert = dn;
      if (!artikelDa) {
        // A new catalogue article: its set and dimensions first.
        SchreibeMasseNeu(aenderung);
        CVCArtikel a;
        a.ArtNr = Artikel.ArtNr.Text;
        a.Bezeich1 = Artikel.Bezeich1.Text;
        a.Bezeich2 = Artikel.Bezeich2.Text;
        a.Match = Artikel.Match.Text;
        a.Sort = Artikel.Sort.Text;
        a.SysNr = Artikel.SysNr.Wert;
        a.Durchm = dn;
        a.ArtGruppe = Artikel.ArtGruppe.Wert;
        a.DemCent = Cent(p.National);
        a.EuroCent = Cent(p.Euro);
        db->NeuerArtikel(a, aenderung);
        artikelDa = true;
      }
      db->AddSysArti(Artikel.ArtNr.Text, Artikel.SysNr.Wert, dn, Artikel.Sort.Text, aenderung);
    }
  }
}

void CDlgDbBearbeiten::DialogSchliessen() {
  if (Ergebnis != kwxui::IDOK) {
    done(Ergebnis);
    return;
  }
  if (!WerteAustauschen(true)) return;
  UebernimmMasse();
  CDaBa* db = QebUmgebung().Katalog;
  const CKatalogPflege pflege(db);  // the maker's tables are written
  if (!db || !db->Artikel()) {
    done(kwxui::IDOK);
    return;
  }
  zv::xbase::Journal aenderung;
  // Whether the catalogue has the article of the number shown, once the
  // steps before have been carried out.
  bool artikelDa = db->Artikel()->Seek("PRIMKEY", Artikel.ArtNr.Text, true) == 0;
  if (!NeuerArtikel) {
    // The rows found by the number the dialog was opened with are written
    // while they still hold it or already the new one.
    const std::vector<std::string> nummern{alteNummer_, Artikel.ArtNr.Text};
    CARTIKEL& a = *db->Artikel();
    if (a.Seek("PRIMKEY", alteNummer_, true) == 0) {
      const QebPreispaar p = PreisInBeidenWaehrungen(Artikel.Preis.Wert, DokumentInEuro());
      db->ZeilenSchritt(a, nummern, [&] {
        a.Setze("ARTNR", Artikel.ArtNr.Text);
        a.SetzeZahl("SYSNR", Artikel.SysNr.Wert);
        a.Setze("ARTBEZ1", Artikel.Bezeich1.Text);
        a.Setze("ARTBEZ2", Artikel.Bezeich2.Text);
        a.Setze("MATCH", Artikel.Match.Text);
        a.Setze("SORT", Artikel.Sort.Text);
        a.SetzeZahl("ARTGR", Artikel.ArtGruppe.Wert);
        a.SetzeZahl("VKPREIS", p.National);
        a.SetzeZahl("EURO", p.Euro);
      }, aenderung);
      artikelDa = true;
      SchreibeMasseBearbeitet(aenderung);
    }
    // The links of the selected systems and diameters move to the number
    // shown; a system or diameter without an entry counts as selected.
    if (CSYSARTI* sa = db->Sysarti()) {
      for (long satz : db->Verknuepfungen(alteNummer_)) {
        sa->Tabelle()->go(satz);
        QListWidgetItem* s = Eintrag(systeme_, SystemText(int(sa->Zahl("SYSNR"))));
        QListWidgetItem* d = Eintrag(durchm_, DurchmText(int(sa->Zahl("DURCHM"))));
        // SystemText moved SYSTEMS, not SYSARTI: the row is still current.
        if ((!s || s->isSelected()) && (!d || d->isSelected()))
          db->ZeilenSchritt(*sa, nummern, [&] { sa->Setze("ARTNR", Artikel.ArtNr.Text); }, aenderung);
      }
    }
  }
  SchreibeKombinationen(aenderung, artikelDa);
  db->SchreibeAenderung(aenderung);
  done(kwxui::IDOK);
}

void CDlgDbBearbeiten::OnLoeschen() {
  WerteAustauschen(true);
  CDaBa* db = QebUmgebung().Katalog;
  const CKatalogPflege pflege(db);
  CSYSARTI* sa = db ? db->Sysarti() : nullptr;
  if (sa) {
    std::vector<long> loeschen;
    for (long satz : db->Verknuepfungen(Artikel.ArtNr.Text)) {
      sa->Tabelle()->go(satz);
      QListWidgetItem* s = Eintrag(systeme_, SystemText(int(sa->Zahl("SYSNR"))));
      QListWidgetItem* d = Eintrag(durchm_, DurchmText(int(sa->Zahl("DURCHM"))));
      if (s && d && s->isSelected() && d->isSelected()) loeschen.push_back(satz);
    }
    // The links and, with the last of them, the article go as one change.
    db->LoescheVerknuepfungen(Artikel.ArtNr.Text, loeschen);
  }
  done(kwxui::IDOK);
}

bool CDlgDbBearbeiten::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::FocusOut && !Abbau) BauteilartVerlassen();
  return CKWXDialog::eventFilter(watched, event);
}
