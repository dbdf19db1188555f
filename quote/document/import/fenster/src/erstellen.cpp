#include "quote/document/import/fenster/erstellen.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/ansichten/kleinecontrols.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {

void RegistriereTexte() {
  static constexpr std::array<zv::text::StringEntry, 2> texte{{
      {IDS_ERSTELLEN_LAENGE_BEREICH, "Länge:\t\tWert von %5.0lf bis %5.0lf"},
      {IDS_ERSTELLEN_AUFBAUHOEHE,
       "Die maximale Aufbauhöhe des Systems ist überschritten.\n"
       "Bitte wenden Sie sich an die Anwendungstechnik von Tarvelin."},
  }};
  static const bool einmal = [] {
    for (const auto& e : texte)
      if (!zv::text::hasString(e.id)) zv::text::registerStrings(std::span(&e, 1));
    return true;
  }();
  (void)einmal;
}

// The items of a system's diameter list ("|" separated), trimmed.
void FuelleDurchmesser(QComboBox* box, const std::string& liste) {
  CComboZugriff(box).FuelleListe(liste, '|', true, false);
  // The list starts without a selection, as a freshly filled list box does.
  box->setCurrentIndex(-1);
}

std::string SystemText(const CSystem& s) {
  std::string t;
  s.Text(t, 0);
  return t;
}

QLabel* Beschriftung(QWidget* eltern, const char* text, int id = -1) {
  auto* l = new QLabel(QString::fromUtf8(text), eltern);
  if (id > 0) kwxui::SetzeId(l, id);
  return l;
}

}  // namespace

std::string SchornsteinVorlage(int verbSystem, int verbDurchm, double verbLaenge, int schornSystem, int schornDurchm,
                               double schornLaenge) {
  return zv::text::format(
      "<SCHORNTEMPLATE><VERBIND  SYSTEM=%d DURCHM=%d LAENGE=%f><SCHORN SYSTEM=%d DURCHM=%d LAENGE=%f></SCHORNTEMPLATE>",
      verbSystem, verbDurchm, verbLaenge, schornSystem, schornDurchm, schornLaenge);
}

CErstellen::CErstellen(QWidget* eltern, const CTarvelinPlugin& plugin)
    : CKWXDialog(IDD, eltern, nullptr, KeinPrompt), plugin_(plugin) {
  RegistriereTexte();
  Objekt = this;
  Titel = "Schornstein erstellen";
  setWindowTitle(QStringLiteral("Schornstein erstellen"));
  HilfeId = HILFE_ID;

  const std::pair<CWDouble*, std::array<int, 2>> laengen[] = {{&SchornLaenge, {IDC_SCHORN_LAENGE, IDC_SCHORN_EINHEIT}},
                                                              {&VerbLaenge, {IDC_VERB_LAENGE, IDC_VERB_EINHEIT}}};
  for (const auto& [wert, ids] : laengen) {
    wert->SetBeschreibung(ids[0], 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, ids[1], 0,
                          IDS_ERSTELLEN_LAENGE_BEREICH, 0.1, wert == &SchornLaenge ? 100.0 : 40.0);
    wert->Wert = 0;
  }
  VerbDurchm.SetBeschreibung(IDC_VERB_DURCHM, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  SchornDurchm.SetBeschreibung(IDC_SCHORN_DURCHM, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  VerbDurchm.Wert = SchornDurchm.Wert = 0;
  VerbSystem.SetBeschreibung(IDC_VERB_SYSTEM, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  SchornSystem.SetBeschreibung(IDC_SCHORN_SYSTEM, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);

  // One group per part: system, diameter, length with its unit; each group
  // with letters of its own for the Alt keys.
  struct Beschriftungen {
    const char *system, *durchm, *laenge;
  };
  auto gruppe = [this](int id, const char* titel, int systemId, int durchmId, int laengeId, int einheitId,
                       QComboBox*& system, QComboBox*& durchm, const Beschriftungen& texte) {
    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(rahmen);
    g->addWidget(Beschriftung(rahmen, titel, id), 0, 0, 1, 3);
    system = new QComboBox(rahmen);
    kwxui::SetzeId(system, systemId);
    system->setMinimumWidth(300);
    // As wide as the longest system name of the catalogue, which the list
    // gets after the dialog is made.
    system->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    durchm = new QComboBox(rahmen);
    kwxui::SetzeId(durchm, durchmId);
    auto* laenge = new CParsedEdit(rahmen);
    kwxui::SetzeId(laenge, laengeId);
    QLabel* lSys = Beschriftung(rahmen, texte.system);
    lSys->setBuddy(system);
    QLabel* lD = Beschriftung(rahmen, texte.durchm);
    lD->setBuddy(durchm);
    QLabel* lL = Beschriftung(rahmen, texte.laenge);
    lL->setBuddy(laenge);
    g->addWidget(lSys, 1, 0);
    g->addWidget(system, 1, 1, 1, 2);
    g->addWidget(lD, 2, 0);
    g->addWidget(durchm, 2, 1);
    g->addWidget(lL, 3, 0);
    g->addWidget(laenge, 3, 1);
    g->addWidget(Beschriftung(rahmen, "", einheitId), 3, 2);
    return rahmen;
  };
  QFrame* verb = gruppe(IDC_GRUPPE_VERB, "Verbindungsstück", IDC_VERB_SYSTEM, IDC_VERB_DURCHM, IDC_VERB_LAENGE,
                        IDC_VERB_EINHEIT, verbSystem_, verbDurchm_, {"&System", "&Durchmesser [mm]", "Gesamt&länge"});
  QFrame* schorn = gruppe(IDC_GRUPPE_SCHORN, "Schornstein", IDC_SCHORN_SYSTEM, IDC_SCHORN_DURCHM, IDC_SCHORN_LAENGE,
                          IDC_SCHORN_EINHEIT, schornSystem_, schornDurchm_,
                          {"S&ystem", "D&urchmesser [mm]", "Gesamtl&änge"});
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(QStringLiteral("Über&nahme"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(QStringLiteral("A&bbruch"), kwxui::IDCANCEL));
  auto* l = new QVBoxLayout(this);
  l->addWidget(verb);
  l->addWidget(schorn);
  l->addLayout(knoepfe);

  connect(schornSystem_, &QComboBox::activated, this, [this] { OnSchornSystemGewaehlt(); });
  connect(verbSystem_, &QComboBox::activated, this, [this] { OnVerbSystemGewaehlt(); });
  connect(schornDurchm_, &QComboBox::activated, this, [this] { OnSchornDurchmesserGewaehlt(); });
  connect(verbDurchm_, &QComboBox::activated, this, [this] { OnVerbDurchmesserGewaehlt(); });
}

CErstellen::~CErstellen() { Abbau = true; }

const std::string& CErstellen::GetSektion() {
  static const std::string s = "Erstellen";
  return s;
}

int CErstellen::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  for (CWDouble* w : {&SchornLaenge, &VerbLaenge}) {
    std::string m;
    w->PruefeGrenzen(m, fehlerIds, &fehler);
    meldungen += m;
  }
  return fehler;
}

void CErstellen::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  SetBlauerText(IDC_GRUPPE_VERB);
  SetBlauerText(IDC_GRUPPE_SCHORN);
  static_cast<CParsedEdit*>(GetDlgItem(IDC_VERB_LAENGE))->SubclassWert(&VerbLaenge, this);
  static_cast<CParsedEdit*>(GetDlgItem(IDC_SCHORN_LAENGE))->SubclassWert(&SchornLaenge, this);
  for (CWerte* w : std::initializer_list<CWerte*>{&SchornLaenge, &VerbLaenge, &VerbDurchm, &SchornDurchm,
                                                  &VerbSystem, &SchornSystem})
    WertAnmelden(w);
  if (Systeme) {
    for (const CSystem& s : *Systeme) {
      const QString text = QString::fromStdString(SystemText(s));
      // Each refill replaces the last: the diameters of the last system of
      // each kind stand in the boxes until a system is chosen.
      if (s.Verbindung) {
        verbSystem_->addItem(text);
        FuelleDurchmesser(verbDurchm_, s.Durchmesser);
      }
      if (s.Schornstein) {
        schornSystem_->addItem(text);
        FuelleDurchmesser(schornDurchm_, s.Durchmesser);
      }
    }
  }
  verbSystem_->setCurrentIndex(-1);
  schornSystem_->setCurrentIndex(-1);
  CComboZugriff(schornDurchm_).SelectWert(SchornDurchm.Wert);
  CComboZugriff(schornSystem_).SelectText(SchornSystem.Text);
  CComboZugriff(verbDurchm_).SelectWert(VerbDurchm.Wert);
  CComboZugriff(verbSystem_).SelectText(VerbSystem.Text);
  WerteAustauschen(false);
}

void CErstellen::SystemGewaehlt(QComboBox* systemBox, QComboBox* durchmBox, CWString& text, int& nr,
                                std::string& vorher, const CWShort& durchm) {
  CComboZugriff box(systemBox);
  box.GetAuswahlText(text.Text);
  if (!text.Text.empty() && text.Text[0] == '@') {
    // A separator: passed over in the direction the selection moved.
    int alt = -1;
    if (!vorher.empty())
      for (int i = 0; i < systemBox->count(); ++i)
        if (systemBox->itemText(i).toStdString().rfind(vorher, 0) == 0) {
          alt = i;
          break;
        }
    const int jetzt = systemBox->currentIndex();
    if (alt >= 0 && jetzt >= 0 && jetzt < alt && jetzt > 0)
      systemBox->setCurrentIndex(jetzt - 1);
    else if (jetzt + 1 < systemBox->count())
      systemBox->setCurrentIndex(jetzt + 1);
    box.GetAuswahlText(text.Text);
  }
  nr = Systeme ? SucheSystemNr(*Systeme, text.Text) : -1;
  CSystem satz;
  CDaBa* katalog = QebUmgebung().Katalog;
  if (!katalog || !katalog->SucheSystem(nr, satz)) satz.Durchmesser.clear();  // not in SYSTEMS: no diameters
  vorher = text.Text;
  CComboZugriff(durchmBox).FuelleListe(satz.Durchmesser, '|', true, false);
  CComboZugriff(durchmBox).SelectText(zv::text::format("%d", durchm.Wert));
}

void CErstellen::OnSchornSystemGewaehlt() {
  SystemGewaehlt(schornSystem_, schornDurchm_, SchornSystem, SchornSysNr, VorherSchornSystem, SchornDurchm);
}

void CErstellen::OnVerbSystemGewaehlt() {
  SystemGewaehlt(verbSystem_, verbDurchm_, VerbSystem, VerbSysNr, VorherVerbSystem, VerbDurchm);
}

void CErstellen::OnSchornDurchmesserGewaehlt() {
  std::string t;
  CComboZugriff(schornDurchm_).GetAuswahlText(t);
  SchornDurchm.Wert = std::atoi(t.c_str());
}

void CErstellen::OnVerbDurchmesserGewaehlt() {
  std::string t;
  CComboZugriff(verbDurchm_).GetAuswahlText(t);
  VerbDurchm.Wert = std::atoi(t.c_str());
}

std::string CErstellen::VorlagenText() const {
  return SchornsteinVorlage(VerbSysNr, VerbDurchm.Wert, VerbLaenge.Wert, SchornSysNr, SchornDurchm.Wert,
                            SchornLaenge.Wert);
}

void CErstellen::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  // The maximum build-up height of the double-wall system 1.
  if (SchornSysNr == 1 && (SchornLaenge.Wert > 20.0 || (SchornDurchm.Wert == 250 && SchornLaenge.Wert > 19.1))) {
    kwx::messages().messageBox(zv::text::loadString(IDS_ERSTELLEN_AUFBAUHOEHE), "", kwx::Buttons::Ok,
                               kwx::Icon::Error);  // the stop sign
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string vorlage = VorlagenText();
  std::string optionen;
  int ergebnis = 1;
  plugin_.GetOptionen(2, vorlage, optionen, ergebnis, SchornSysNr, VerbSysNr);
  if (ergebnis == 1) {
    plugin_.vGetTemplateString(vorlage, optionen);
    QApplication::restoreOverrideCursor();
    done(1);
    return;
  }
  // The option sheet was cancelled: nothing changed, the dialog stays.
  QApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------ command 32787

void OnSchornsteinErstellen(CQEBDoc& doc, const CTarvelinPlugin& plugin, const SchornsteinErstellenUmgebung& u) {
  CQebUmgebung& umgebung = QebUmgebung();
  auto ansicht = [&u] { return u.AktiveAnsicht ? u.AktiveAnsicht() : nullptr; };
  auto* form = dynamic_cast<CQEBView*>(ansicht());
  const bool warUebersicht = form && form->Uebersicht();
  umgebung.VorlageAktiv = true;
  if (doc.SchalterD == 0) doc.SchalterC = 1;
  bool neuesAngebot = false;
  if (!doc.NeuesDokumentLaeuft) {
    neuesAngebot = true;
    if (u.NeuesDokument) u.NeuesDokument();
    // The new-document command leaves a changed quotation only when its
    // save question was cancelled or the save failed: the template would
    // replace its sections, so nothing more happens.
    if (doc.IsModified()) {
      umgebung.VorlageAktiv = false;
      return;
    }
  }
  form = dynamic_cast<CQEBView*>(ansicht());
  if (form && form->Uebersicht()) form->UebersichtUmschalten();
  if (u.Projektnummer) doc.Projekt.Text(CQebProjekt::NUMMER) = u.Projektnummer();
  doc.SetPathNameIntern(doc.NeuerPfadName());

  {
    CErstellen dlg(u.Hauptfenster, plugin);
    dlg.Systeme = &doc.SystemListe;
    const bool verbergen = doc.Formularansicht && neuesAngebot && umgebung.Ansicht;
    if (verbergen) umgebung.Ansicht->Einblenden(false);
    auto* basis = dynamic_cast<CKWXDialogBasis*>(ansicht());
    const int hilfe = basis ? basis->HilfeId : 0;
    if (basis) basis->HilfeId = CErstellen::HILFE_ID;
    const int e = dlg.exec();
    if (basis) basis->HilfeId = hilfe;
    if (verbergen && umgebung.Ansicht) umgebung.Ansicht->Einblenden(true);
    umgebung.VorlageAktiv = false;
    if (e == 1) doc.SetModifiedFlag(true);
  }
  if (!doc.HatSkizzeninhalt() && u.SkizzeAktiv && u.SkizzeAktiv() && u.ZurFormularansicht) u.ZurFormularansicht();
  form = dynamic_cast<CQEBView*>(ansicht());
  if (warUebersicht && form && !form->Uebersicht()) form->UebersichtUmschalten();
}
