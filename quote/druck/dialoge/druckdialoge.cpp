#include "quote/druck/dialoge/druckdialoge.h"
#include "quote/druck/dialoge/matchcode.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/zahlfeld.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/druck_texte.h"
#include "quote/druck/druckeinstellungen.h"
#include "quote/druck/druckzusatz.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_tabellen.h"

using kwxui::SetzeId;

namespace qdruck {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
zv::profile::IniFile& Profil() { return QebUmgebung().Profil; }

QPushButton* Knopf(const QString& text, int id, QWidget* eltern) {
  auto* k = new QPushButton(text, eltern);
  SetzeId(k, id);
  return k;
}
QCheckBox* Haken(const QString& text, int id, QWidget* eltern) {
  auto* c = new QCheckBox(text, eltern);
  SetzeId(c, id);
  return c;
}
QRadioButton* Radio(QButtonGroup* g, const QString& text, int id, int wert, QWidget* eltern) {
  auto* r = new QRadioButton(text, eltern);
  SetzeId(r, id);
  g->addButton(r, wert);
  return r;
}
// A group box whose caption is drawn in blue.
QGroupBox* BlaueGruppe(const QString& titel, int id, QWidget* eltern) {
  auto* g = new QGroupBox(titel, eltern);
  SetzeId(g, id);
  g->setStyleSheet("QGroupBox { color: #0000ff; }");
  return g;
}

}  // namespace

// ------------------------------------------------------------ print options

CDlgDrkOptionen::CDlgDrkOptionen(CQEBDoc& doc, QWidget* eltern) : QDialog(eltern), m_Doc(doc) {
  setWindowTitle("Was soll gedruckt werden ?");
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* wasBox = new QGroupBox(this);
  auto* was = new QVBoxLayout(wasBox);
  m_pAuswahl = new QButtonGroup(this);
  was->addWidget(Radio(m_pAuswahl, "Ange&bot", 1058, 0, this));
  was->addWidget(Radio(m_pAuswahl, "&Ausschreibung", 1060, 1, this));
  was->addWidget(Radio(m_pAuswahl, "Be&stellung", 1059, 2, this));
  // Every document of a sale the form table holds.
  was->addWidget(Radio(m_pAuswahl, "Lie&ferschein", 1066, 3, this));
  was->addWidget(Radio(m_pAuswahl, "&Rechnung", 1067, 4, this));
  was->addWidget(Radio(m_pAuswahl, "Mater&ialschein", 1068, 5, this));
  was->addWidget(m_pKurz = Haken("&Kurzform", 1069, this));
  oben->addWidget(wasBox);
  auto* ausBox = BlaueGruppe("Auschreibungsoption", 1061, this);
  auto* aus = new QVBoxLayout(ausBox);
  m_pModus = new QButtonGroup(this);
  aus->addWidget(Radio(m_pModus, "&Mit Preisen drucken", 1062, 0, this));
  aus->addWidget(Radio(m_pModus, "&Ohne Preise drucken", 1063, 1, this));
  aus->addWidget(Radio(m_pModus, "B&lanko drucken", 1064, 2, this));
  aus->addWidget(m_pLiefern = Haken("Liefern und Montieren", 1053, this));
  oben->addWidget(ausBox);
  haupt->addLayout(oben);
  auto* preisBox = BlaueGruppe("Preisoptionen", 1065, this);
  auto* preis = new QGridLayout(preisBox);
  preis->addWidget(m_pAbschnPreis = Haken("Abs&chnittpreis mit ausweisen", 1094, this), 0, 0);
  preis->addWidget(m_pGesSumme = Haken("&Gesamtsumme mit ausweisen", 1095, this), 1, 0);
  preis->addWidget(m_pMwst = Haken("Mehrwers&teuer mit ausweisen", 1093, this), 2, 0);
  auto* mwstEP = Haken("Mehrwersteuer in &EP", 1096, this);  // not bound
  mwstEP->hide();
  haupt->addWidget(preisBox);
  auto* kopf = new QGridLayout;
  kopf->addWidget(m_pKopf = Haken("Briefkopf drucken", 1208, this), 0, 0);
  kopf->addWidget(m_pAnwender = Haken("Anwender", 1020, this), 0, 1);
  kopf->addWidget(m_pAbsender = Haken("Absender drucken", 1209, this), 1, 0);
  kopf->addWidget(m_pArtikel = Haken("Artikel drucken", 1002, this), 1, 1);
  m_pArtikel->hide();
  haupt->addLayout(kopf);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  auto* weiter = Knopf("&Weiter", kwxui::IDOK, this);
  auto* abbruch = Knopf("Abbruch", kwxui::IDCANCEL, this);
  weiter->setDefault(true);
  knoepfe->addWidget(weiter);
  knoepfe->addWidget(abbruch);
  haupt->addLayout(knoepfe);
  connect(weiter, &QPushButton::clicked, this, [this] {
    Uebernehmen();
    accept();
  });
  connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
  for (QAbstractButton* b : m_pAuswahl->buttons()) connect(b, &QAbstractButton::clicked, this, [this] { Regeln(); });
  for (QAbstractButton* b : m_pModus->buttons()) connect(b, &QAbstractButton::clicked, this, [this] { Regeln(); });
  connect(m_pArtikel, &QCheckBox::clicked, this, [this] { Regeln(); });
  connect(m_pKopf, &QCheckBox::clicked, this, [this] { Regeln(); });

  // From the document; a print selection the dialog does not offer becomes a quotation.
  m_nAuswahl = doc.DruckAuswahl;
  if (m_nAuswahl < 0 || m_nAuswahl > 5) m_nAuswahl = 0;
  for (int a = 0; a < 5; ++a)
    if (const char* k = KurzformSchluessel(a)) m_bKurz[a] = Profil().getInt("LUL", k, 0) != 0 ? 1 : 0;
  m_nAusschrModus = doc.AusschrDruckModus;
  m_bKopf = doc.Kopfdruck;
  m_bAbsender = doc.Absenderdruck;
  m_bArtikel = doc.Artikeldruck;
  m_bMwstEP = doc.MwstEPDruck;
  m_bAnwender = doc.Anwenderdruck;
  m_bFirma = doc.Firmadruck;
  m_bAbschnPreis = doc.AbschnittspreiseDruck == 1;
  m_bGesSumme = doc.GesamtsummeDruck == 1;
  m_bMwst = doc.MitMwstDruck == 1;
  m_bNetto = GetDruckZusatz().NettoAngebot ? 1 : 0;
  const int lm = GetDruckZusatz().LiefernMontieren;
  m_bLiefernMontieren = lm < 0 ? Profil().getInt("LUL", "LiefernundMontieren", 0) : lm;
  Anzeigen();
  Regeln();
}

const char* CDlgDrkOptionen::KurzformSchluessel(int auswahl) {
  switch (auswahl) {
    case 0: return "Kurzangebot";
    case 2: return "Kurzbestellung";
    case 3: return "Kurzliefrschein";
    case 4: return "Kurzrechnung";
    default: return nullptr;
  }
}

void CDlgDrkOptionen::Anzeigen() {
  if (auto* b = m_pAuswahl->button(m_nAuswahl)) b->setChecked(true);
  m_nKurzFuer = m_nAuswahl;
  m_pKurz->setChecked(m_nAuswahl >= 0 && m_nAuswahl < 5 && m_bKurz[m_nAuswahl]);
  if (auto* b = m_pModus->button(m_nAusschrModus)) b->setChecked(true);
  m_pAbschnPreis->setChecked(m_bAbschnPreis);
  m_pGesSumme->setChecked(m_bGesSumme);
  m_pMwst->setChecked(m_bMwst);
  m_pKopf->setChecked(m_bKopf);
  m_pAbsender->setChecked(m_bAbsender);
  m_pArtikel->setChecked(m_bArtikel);
  m_pAnwender->setChecked(m_bAnwender);
  m_pLiefern->setChecked(m_bLiefernMontieren);
}

void CDlgDrkOptionen::Uebernehmen() {
  // The short-form box speaks of the selection it was shown for.
  if (KurzformSchluessel(m_nKurzFuer)) m_bKurz[m_nKurzFuer] = m_pKurz->isChecked() ? 1 : 0;
  m_nAuswahl = m_pAuswahl->checkedId();
  m_nAusschrModus = m_pModus->checkedId();
  m_bAbschnPreis = m_pAbschnPreis->isChecked();
  m_bGesSumme = m_pGesSumme->isChecked();
  m_bMwst = m_pMwst->isChecked();
  m_bKopf = m_pKopf->isChecked();
  m_bAbsender = m_pAbsender->isChecked();
  m_bArtikel = m_pArtikel->isChecked();
  m_bAnwender = m_pAnwender->isChecked();
  m_bLiefernMontieren = m_pLiefern->isChecked();
}

void CDlgDrkOptionen::Regeln() {
  Uebernehmen();
  m_pAnwender->setEnabled(m_bKopf);
  m_bAnwender = m_bFirma = m_bKopf ? 1 : 0;
  Anzeigen();
  const bool ausschreibung = m_nAuswahl == 1;
  for (int id : {1062, 1063, 1064, 1053}) kwxui::GetDlgItem(this, id)->setEnabled(ausschreibung);
  if (!ausschreibung) {
    m_bArtikel = 1;
    m_nAusschrModus = 0;
  }
  const bool fest = m_nAuswahl == 2 || m_nAuswahl == 5;
  for (int id : {1093, 1094, 1095, 1209}) kwxui::GetDlgItem(this, id)->setEnabled(!fest);
  if (fest) m_bMwst = m_bAbschnPreis = m_bGesSumme = 1;
  m_pKurz->setEnabled(KurzformSchluessel(m_nAuswahl) != nullptr);
  // Looking at the choices changes nothing: the quotation counts as
  // changed only when OK takes a setting it keeps (InsDokument).
  Anzeigen();
}

void CDlgDrkOptionen::InsDokument() {
  CQEBDoc& d = m_Doc;
  const auto gespeichert = [](const CQEBDoc& x) {
    return std::vector<int>{x.DruckAuswahl,    x.AusschrDruckModus,     x.Kopfdruck,        x.Absenderdruck,
                            x.Artikeldruck,    x.MwstEPDruck,           x.Anwenderdruck,    x.Firmadruck,
                            x.AbschnittspreiseDruck, x.GesamtsummeDruck, x.MitMwstDruck};
  };
  const std::vector<int> vorher = gespeichert(d);
  d.DruckAuswahl = m_nAuswahl;
  d.DruckAuswahlAktuell = m_nAuswahl;
  d.AusschrDruckModus = m_nAusschrModus;
  d.Kopfdruck = m_bKopf;
  d.Absenderdruck = m_bAbsender;
  d.Artikeldruck = m_bArtikel;
  d.MwstEPDruck = m_bMwstEP;
  d.Anwenderdruck = m_bAnwender;
  d.Firmadruck = m_bFirma;
  d.AbschnittspreiseDruck = m_bAbschnPreis;
  d.GesamtsummeDruck = m_bGesSumme;
  d.MitMwstDruck = m_bMwst;
  DruckZusatzSchreiben().NettoAngebot = m_bNetto != 0;
  DruckZusatzSchreiben().LiefernMontieren = m_bLiefernMontieren;
  auto z = [](int v) { return zv::text::format("%d", v); };
  QebProfilSchreiben("LUL", "Kopfdruck", z(d.Kopfdruck));
  QebProfilSchreiben("LUL", "Absenderdruck", z(d.Absenderdruck));
  QebProfilSchreiben("LUL", "Artikeldruck", z(d.Artikeldruck));
  QebProfilSchreiben("LUL", "m_nMwStEPdruck", z(d.MwstEPDruck));
  QebProfilSchreiben("LUL", "Anwenderdruck", z(d.Anwenderdruck));
  QebProfilSchreiben("LUL", "Firmadruck", z(d.Firmadruck));
  for (int a = 0; a < 5; ++a)
    if (const char* k = KurzformSchluessel(a))
      if ((Profil().getInt("LUL", k, 0) != 0) != (m_bKurz[a] != 0)) QebProfilSchreiben("LUL", k, z(m_bKurz[a]));
  if (gespeichert(d) != vorher) d.SetModifiedFlag();
}

// ------------------------------------------------------------ printers

CDlgDruckerDEF::CDlgDruckerDEF(CQEBDoc& doc, QWidget* eltern) : QDialog(eltern), m_Doc(doc) {
  setWindowTitle("Drucker definieren");
  auto* g = new QGridLayout(this);
  m_pName1 = new QLabel(Q(DruckerName(1)), this);
  m_pName2 = new QLabel(Q(DruckerName(2)), this);
  SetzeId(m_pName1, 1595);
  SetzeId(m_pName2, 1597);
  for (QLabel* l : {m_pName1, m_pName2}) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(220);
  }
  auto* d1 = Knopf("Definieren...", 1596, this);
  auto* d2 = Knopf("Definieren...", 1598, this);
  g->addWidget(new QLabel("Drucker 1:", this), 0, 0);
  g->addWidget(m_pName1, 0, 1);
  g->addWidget(d1, 0, 2);
  g->addWidget(new QLabel("Drucker 2:", this), 1, 0);
  g->addWidget(m_pName2, 1, 1);
  g->addWidget(d2, 1, 2);
  auto* hilfe = Knopf("Hilfe", 32773, this);
  auto* weiter = Knopf("Weiter", kwxui::IDOK, this);
  g->addWidget(hilfe, 2, 1, Qt::AlignRight);
  g->addWidget(weiter, 2, 2);
  connect(d1, &QPushButton::clicked, this, [this] { DruckerDefinieren(1); });
  connect(d2, &QPushButton::clicked, this, [this] { DruckerDefinieren(2); });
  connect(hilfe, &QPushButton::clicked, this, [] { kwxui::ZeigeHilfe(42); });
  connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
  Waehler = [](QWidget* eltern) -> std::optional<zv::report::PrinterSettings> {
    QPrinter drucker;
    QPrintDialog dlg(&drucker, eltern);
    dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    zv::report::PrinterSettings s;
    s.printerName = S(drucker.printerName());
    s.outputFile = S(drucker.outputFileName());
    s.copies = drucker.copyCount();
    s.color = drucker.colorMode() == QPrinter::Color;
    return s;
  };
}

void CDlgDruckerDEF::DruckerDefinieren(int nr) {
  const auto wahl = Waehler ? Waehler(this) : std::nullopt;
  if (!wahl) return;  // cancelled: nothing written
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qdruck::DruckerDefinieren(nr, *wahl, m_Doc);
  QApplication::restoreOverrideCursor();
  (nr == 1 ? m_pName1 : m_pName2)->setText(Q(DruckerName(nr)));
}

// ------------------------------------------------------------ page margin

CDlgFormularKonf::CDlgFormularKonf(QWidget* eltern) : QDialog(eltern) {
  setWindowTitle("Seitenrand");
  auto* g = new QGridLayout(this);
  m_pOben = new QLineEdit(this);
  m_pLinks = new QLineEdit(this);
  SetzeId(m_pOben, 1227);
  SetzeId(m_pLinks, 1226);
  auto* e1 = new QLabel("cm", this);
  auto* e2 = new QLabel("cm", this);
  SetzeId(e1, 1206);
  SetzeId(e2, 1207);
  g->addWidget(new QLabel("Rand oben:", this), 0, 0);
  g->addWidget(m_pOben, 0, 1);
  g->addWidget(e1, 0, 2);
  g->addWidget(new QLabel("Rand links:", this), 1, 0);
  g->addWidget(m_pLinks, 1, 1);
  g->addWidget(e2, 1, 2);
  auto* ok = Knopf("Übernahme", kwxui::IDOK, this);
  auto* ab = Knopf("Abbruch", kwxui::IDCANCEL, this);
  g->addWidget(ok, 2, 1);
  g->addWidget(ab, 2, 2);
  connect(ok, &QPushButton::clicked, this, &CDlgFormularKonf::DialogSchliessen);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  const Seitenraender r = LeseSeitenraender();
  m_pOben->setText(kwxui::ZahlFeldText(r.oben, 2));
  m_pLinks->setText(kwxui::ZahlFeldText(r.links, 2));
}

void CDlgFormularKonf::DialogSchliessen() {
  // A text that is no number stays in its field, marked, and says why.
  Seitenraender r{};
  for (auto [feld, wert] : {std::pair{m_pOben, &r.oben}, {m_pLinks, &r.links}})
    if (!kwxui::LeseZahlFeld(feld, ZahlArt::Dezimal, *wert)) {
      feld->setFocus();
      return;
    }
  std::string meldung;
  int feld = 0;
  std::vector<std::string> meldungen;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool gut = SchreibeSeitenraender(r, &meldung, &feld, &meldungen);
  QApplication::restoreOverrideCursor();
  if (!gut) {
    kwx::messages().messageBox(meldung, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    (feld == 1 ? m_pOben : m_pLinks)->setFocus();
    return;
  }
  for (const auto& m : meldungen) kwx::messages().messageBox(m, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
  accept();
}

// ------------------------------------------------------------ logo

dlgLogo::dlgLogo(QWidget* eltern) : QDialog(eltern) {
  RegistriereDruckTexte();
  setWindowTitle("Pfad für Logo auswählen");
  auto* g = new QGridLayout(this);
  m_pPfad = new QLineEdit(this);
  m_pPfad->setReadOnly(true);
  SetzeId(m_pPfad, 1007);
  m_pBild = new QLabel(this);
  SetzeId(m_pBild, 1009);
  m_pBild->setMinimumSize(200, 100);
  m_pBild->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_pBild->setAlignment(Qt::AlignCenter);
  auto* wahl = Knopf("...", 1008, this);
  wahl->setToolTip(QString::fromUtf8("Logo-Datei wählen"));
  auto* ok = Knopf("OK", kwxui::IDOK, this);
  auto* ab = Knopf("Abbrechen", kwxui::IDCANCEL, this);
  g->addWidget(m_pPfad, 0, 0, 1, 2);
  g->addWidget(wahl, 0, 2);
  g->addWidget(m_pBild, 1, 0, 1, 3);
  g->addWidget(ok, 2, 1);
  g->addWidget(ab, 2, 2);
  connect(wahl, &QPushButton::clicked, this, &dlgLogo::Waehlen);
  connect(ok, &QPushButton::clicked, this, &dlgLogo::Ok);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  DateiWaehler = [](QWidget* eltern) -> std::optional<std::string> {
    const QString f = QFileDialog::getOpenFileName(eltern, {}, {}, "Bitmaps (*.bmp);;All files (*.*)", nullptr,
                                                   QFileDialog::ReadOnly);
    if (f.isEmpty()) return std::nullopt;
    return S(f);
  };
  const std::string pfad = Profil().getString("Logo", "Pfad", "");
  std::error_code ec;
  if (!pfad.empty() && std::filesystem::exists(pfad, ec)) {
    m_pPfad->setText(Q(pfad));
    ZeigeBild(pfad);
  }
  // Wide enough for its whole title in the window frame (with the frame's
  // buttons beside it) and for a path.
  const QFont titel = QApplication::font("QMdiSubWindowTitleBar");
  setMinimumWidth(std::max(420, QFontMetrics(titel).horizontalAdvance(windowTitle()) + 160));
}

void dlgLogo::ZeigeBild(const std::string& pfad) {
  QPixmap bild(Q(pfad));
  if (!bild.isNull()) m_pBild->setPixmap(bild.scaled(m_pBild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void dlgLogo::Waehlen() {
  const auto f = DateiWaehler ? DateiWaehler(this) : std::nullopt;
  if (!f) return;
  namespace fs = std::filesystem;
  m_strQuelle = *f;
  m_strDatei = fs::path(*f).filename().string();
  // The logos live in a folder of their own below the database folder, so
  // a picture never replaces a table or settings file there.
  const std::string root = Profil().getString("Datenbank", "Root", "");
  const fs::path ordner = (root.empty() ? fs::path(".") : fs::path(root)) / "Logo";
  const fs::path ziel = ordner / m_strDatei;
  std::error_code ec;
  fs::create_directories(ordner, ec);
  const bool gleich = fs::equivalent(m_strQuelle, ziel, ec);
  ec.clear();
  if (!gleich) fs::copy_file(m_strQuelle, ziel, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    kwx::messages().messageBox("Fehler beim Kopieren des Bildes!", {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return;  // the stored path stays as it was
  }
  m_strZiel = ziel.string();
  m_pPfad->setText(Q(m_strQuelle));
  ZeigeBild(m_strQuelle);
  kwx::messages().messageBox("Logo wurde aktualisiert!", {}, kwx::Buttons::Ok, kwx::Icon::None);
}

void dlgLogo::Ok() {
  // OK keeps what the dialog shows: the picture chosen now, else the one
  // stored. Going back to the standard logos because a stored picture is
  // gone is asked, never done silently.
  const std::string gespeichert = Profil().getString("Logo", "Pfad", "");
  if (!m_strZiel.empty()) {
    QebProfilSchreiben("Logo", "Pfad", m_strZiel);
  } else if (!gespeichert.empty() && m_pPfad->text().isEmpty()) {
    const std::string frage =
        zv::text::format(zv::text::loadString(IDS_DRUCK_LOGO_FEHLT).c_str(), gespeichert.c_str());
    if (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes)
      QebProfilSchreiben("Logo", "Pfad", "");
  }
  accept();
}

// ------------------------------------------------------------ text blocks

CDlgTextbausteine::CDlgTextbausteine(CTabBemerkung& tabelle, int templateId, const QString& titel, QWidget* eltern)
    : QDialog(eltern), m_Tab(tabelle) {
  setProperty("templateId", templateId);
  setWindowTitle(titel);
  auto* v = new QVBoxLayout(this);
  m_pListe = new QComboBox(this);
  SetzeId(m_pListe, 1142);
  QFont f = font();
  f.setFamily("Courier New");
  f.setWeight(QFont::Normal);
  m_pListe->setFont(f);
  m_pText = new QPlainTextEdit(this);
  m_pText->setReadOnly(true);
  SetzeId(m_pText, 994);
  v->addWidget(m_pListe);
  v->addWidget(m_pText);
  auto* h = new QHBoxLayout;
  auto* weiter = Knopf("&Weiter", kwxui::IDOK, this);
  auto* ab = Knopf("Abbruch", kwxui::IDCANCEL, this);
  auto* los = Knopf("&Löschen", kwxui::IDABORT, this);
  h->addWidget(weiter);
  h->addWidget(ab);
  h->addWidget(los);
  v->addLayout(h);
  connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  connect(los, &QPushButton::clicked, this, &CDlgTextbausteine::Loeschen);
  connect(m_pListe, &QComboBox::activated, this, [this] { Auswahl(); });

  // One item per record: the match code in ten places and the first 50
  // characters of the text; the item keeps its record number. Sorted.
  std::vector<std::pair<QString, long>> eintraege;
  if (auto* t = m_Tab.Tabelle()) {
    for (bool da = t->top(); da && !t->eof(); da = t->skip()) {
      if (t->deleted()) continue;
      const QString match = Q(m_Tab.FeldTextGetrimmt("MATCH")).leftJustified(10, ' ', true);
      const QString text = Q(m_Tab.FeldText("BEMERKUNG")).left(50);
      eintraege.emplace_back(match + " " + text, t->recno());
    }
  }
  std::sort(eintraege.begin(), eintraege.end());
  for (const auto& [text, nr] : eintraege) m_pListe->addItem(text, static_cast<qlonglong>(nr));
  m_pListe->setCurrentIndex(-1);
  // Whichever entry is chosen shows whole: the list is as wide as the
  // longest entry drawn in its own font, frame and arrow included.
  int breit = 0;
  for (int i = 0; i < m_pListe->count(); ++i) {
    QStyleOptionComboBox opt;
    opt.initFrom(m_pListe);
    opt.currentText = m_pListe->itemText(i);
    const QSize inhalt(m_pListe->fontMetrics().horizontalAdvance(opt.currentText), m_pListe->fontMetrics().height());
    breit = std::max(breit, m_pListe->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inhalt, m_pListe).width());
  }
  m_pListe->setMinimumWidth(breit);
}

CDlgTextbausteine::~CDlgTextbausteine() {
  // Deleted blocks leave the table for good.
  if (m_bGeloescht) m_Tab.Packen();
}

void CDlgTextbausteine::Auswahl() {
  m_strText.clear();
  auto* t = m_Tab.Tabelle();
  const int i = m_pListe->currentIndex();
  if (t && i >= 0 && t->go(m_pListe->itemData(i).toLongLong())) m_strText = m_Tab.FeldText("BEMERKUNG");
  m_pText->setPlainText(Q(m_strText));
}

void CDlgTextbausteine::Loeschen() {
  auto* t = m_Tab.Tabelle();
  const int i = m_pListe->currentIndex();
  if (!t || i < 0 || !t->go(m_pListe->itemData(i).toLongLong())) return;
  try {
    t->setDeleted(true);
    t->flush();
  } catch (const std::exception&) {
    return;
  }
  m_bGeloescht = true;
  m_pListe->removeItem(i);
  m_pListe->setCurrentIndex(-1);
  m_strText.clear();
  m_pText->clear();
}

CDlgFussDBV2::CDlgFussDBV2(CTabBemerkung& t, QWidget* eltern) : CDlgTextbausteine(t, 1544, "Fußtexte", eltern) {}
CDlgBemDBV2::CDlgBemDBV2(CTabBemerkung& t, QWidget* eltern)
    : CDlgTextbausteine(t, 389, "Bemerkungstexte", eltern) {}

// ------------------------------------------------------------ footer text

CDlgTextMitBausteinen::CDlgTextMitBausteinen(const std::string& text, int templateId, const char* titel, int hilfeId,
                                             QWidget* eltern)
    : QDialog(eltern), m_strText(text) {
  setProperty("templateId", templateId);
  setWindowTitle(QString::fromUtf8(titel));
  g_PrjDatenbank.OeffneBemerkungen(true);
  auto* v = new QVBoxLayout(this);
  m_pText = new QPlainTextEdit(Q(text), this);
  SetzeId(m_pText, 1110);
  v->addWidget(m_pText);
  auto* h = new QHBoxLayout;
  auto* aus = Knopf("&Aus Datenb.", 1095, this);
  auto* in = Knopf("&In Datenb.", 1098, this);
  auto* los = Knopf("&Löschen", 1253, this);
  auto* hilfe = Knopf("Hilfe", 32773, this);
  auto* weiter = Knopf("&Weiter", kwxui::IDOK, this);
  for (QPushButton* k : {aus, in, los, hilfe, weiter}) h->addWidget(k);
  v->addLayout(h);
  const bool tabelle = g_PrjDatenbank.m_pBemerkungen && g_PrjDatenbank.m_pBemerkungen->IstOffen();
  aus->setEnabled(tabelle);
  in->setEnabled(tabelle);
  connect(aus, &QPushButton::clicked, this, &CDlgTextMitBausteinen::AusDatenbank);
  connect(in, &QPushButton::clicked, this, &CDlgTextMitBausteinen::InDatenbank);
  connect(los, &QPushButton::clicked, this, [this] { m_pText->clear(); });
  connect(hilfe, &QPushButton::clicked, this, [hilfeId] { kwxui::ZeigeHilfe(hilfeId); });
  connect(weiter, &QPushButton::clicked, this, [this] {
    m_strText = S(m_pText->toPlainText());
    accept();
  });
}

CDlgFuss::CDlgFuss(const std::string& text, QWidget* eltern)
    : CDlgTextMitBausteinen(text, 146, "Fußtext", 49, eltern) {
  Bausteinwahl = [](CTabBemerkung& t, QWidget* eltern) -> std::optional<std::string> {
    CDlgFussDBV2 dlg(t, eltern);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.m_strText;
  };
}

CDlgBemerk::CDlgBemerk(const std::string& text, QWidget* eltern)
    : CDlgTextMitBausteinen(text, 147, "Bemerkungen", 67, eltern) {
  Bausteinwahl = [](CTabBemerkung& t, QWidget* eltern) -> std::optional<std::string> {
    CDlgBemDBV2 dlg(t, eltern);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.m_strText;
  };
}

CDlgTextMitBausteinen::~CDlgTextMitBausteinen() { g_PrjDatenbank.OeffneBemerkungen(false); }

void CDlgTextMitBausteinen::AusDatenbank() {
  if (!g_PrjDatenbank.m_pBemerkungen || !Bausteinwahl) return;
  const auto text = Bausteinwahl(*g_PrjDatenbank.m_pBemerkungen, this);
  if (!text) return;
  m_pText->insertPlainText(Q(*text));  // at the caret, over the selection
  m_pText->setFocus();
}

void CDlgTextMitBausteinen::InDatenbank() {
  CTabBemerkung* tab = g_PrjDatenbank.m_pBemerkungen.get();
  if (!tab || !tab->Tabelle()) return;
  RegistriereDruckTexte();
  const std::string text = S(m_pText->toPlainText());
  CDlgMatchCode frage(this);
  if (frage.exec() != QDialog::Accepted) return;
  const std::string schluessel = zv::text::format("%-20s", frage.Matchcode.c_str());
  auto* t = tab->Tabelle();
  bool gefunden = false;
  for (bool da = t->top(); da && !t->eof(); da = t->skip())
    if (!t->deleted() && tab->FeldText("MATCH") == schluessel) {
      gefunden = true;
      break;
    }
  if (gefunden) {
    if (kwx::messages().messageBox(zv::text::loadString(IDS_DRUCK_MATCH_EXISTIERT), {}, kwx::Buttons::YesNo,
                                   kwx::Icon::Question) != kwx::Answer::Yes)
      return;
  } else {
    if (tab->AppendBlank() != 0) {
      kwx::messages().messageBox(zv::text::loadString(IDS_DRUCK_BEM_NICHT_GESCHRIEBEN), {}, kwx::Buttons::Ok,
                                 kwx::Icon::Warning);
      return;
    }
    tab->SetWert("MATCH", schluessel);
  }
  tab->SetMemo("BEMERKUNG", text);
  tab->Flush();
}

// ------------------------------------------------------------ e-mail format

CDlgEMailFormat::CDlgEMailFormat(QWidget* eltern) : QDialog(eltern) {
  setWindowTitle("Format");
  auto* v = new QVBoxLayout(this);
  m_pGruppe = new QButtonGroup(this);
  v->addWidget(Radio(m_pGruppe, "RTF  (Word)", 1245, 0, this));
  v->addWidget(Radio(m_pGruppe, "PDF  (Acrobat Reader)", 1247, 1, this));
  v->addWidget(Radio(m_pGruppe, "GAEB", 1246, 2, this));
  v->addWidget(Radio(m_pGruppe, "QEB", 1248, 3, this));
  QRadioButton* alle = Radio(m_pGruppe, "Alle", 1249, 4, this);
  alle->hide();
  v->addWidget(alle);
  m_pGruppe->button(0)->setChecked(true);
  auto* h = new QHBoxLayout;
  auto* weiter = Knopf("&Weiter", kwxui::IDOK, this);
  auto* ab = Knopf("Abbruch", kwxui::IDCANCEL, this);
  h->addWidget(weiter);
  h->addWidget(ab);
  v->addLayout(h);
  connect(weiter, &QPushButton::clicked, this, [this] {
    m_nFormat = m_pGruppe->checkedId();
    accept();
  });
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qdruck
