#include "calc/shell/fenster/dialoge/voreinstellung.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QVBoxLayout>

#include "calc/plant/umfeld.h"
#include "calc/shell/fenster/dialoge/src/bausteine.h"
#include "calc/shell/fenster/dialoge/texte.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/ordner.h"
#include "platform/text/string_table.h"

namespace zv::fensterdlg {

using namespace detail;

namespace {

int Lies(const char* sektion, const char* schluessel, int vorgabe) { return ProfilLeseInt(sektion, schluessel, vorgabe); }
void Schreib(const char* sektion, const char* schluessel, int wert) {
  ProfilSchreibeString(sektion, schluessel, std::to_string(wert));
}

}  // namespace

CDlgVoreinstellung::CDlgVoreinstellung(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, KeinPrompt) {
  RegistriereTexte();
  setWindowTitle(U("Allgemeine Voreinstellungen"));
  Titel = "Allgemeine Voreinstellungen";
  HilfeId = 88;
  // The profile values; the calculation kind and the input-limit mode are
  // the program's own and every plant file carries them.
  Gaskonstante = Lies("Gaskonstante", "R", 0);
  Schichten = Lies("WDW", "Schichten", 1);
  Hose = Lies("ZETAVorEin", "Hose", 1);
  Kondensat = Lies("Kondensation", "Kondensat", 0);
  StroemSicherung = Lies("Wrz", "StroemSicherung", 1);
  Din18160 = Lies("Sauger", "DIN18160", 0);
  PwuModus = Lies("WRZ", "PwuModus", 0);
  RsVariante = Lies("Global", "RSVariante", 1);
  En13384A3 = Lies("Global", "EN13384A3", 0);
  Berechnungsart = zv::plant::g_Restriktiv != 0 ? 1 : 0;
  Grenzen = GrenzModus;

  auto* art = Gruppe(this, 1310, "Berechnungsart", true);
  m_Art[0] = Option(art, IDC_KEINE, "keine Einschränkungen");
  m_Art[1] = Option(art, IDC_RESTRIKTIV, "Restriktiv, Hausschornsteine+TÜV-Vorgaben");
  auto* artL = new QVBoxLayout(art);
  artL->addWidget(m_Art[0]);
  artL->addWidget(m_Art[1]);
  auto* artG = new QButtonGroup(this);
  artG->addButton(m_Art[0], 0);
  artG->addButton(m_Art[1], 1);
  connect(m_Art[0], &QRadioButton::clicked, this, [this] { Beschraenke(); });
  connect(m_Art[1], &QRadioButton::clicked, this, [this] { Beschraenke(); });

  auto* gas = Gruppe(this, 1458, "Gaskonstante", true);
  m_Gas = Haken(gas, IDC_GASKONSTANTE, "interpolieren zwischen trocknen und feuchten Bereich der Abgasanlage");
  (new QVBoxLayout(gas))->addWidget(m_Gas);

  auto* grenzen = Gruppe(this, IDC_GRUPPE_GRENZEN, "Eingabegrenzen", true);
  m_Grenze[0] = Option(grenzen, IDC_STANDARD, "Standard");
  m_Grenze[1] = Option(grenzen, IDC_ERWEITERT, "Erweitert");
  m_Grenze[2] = Option(grenzen, IDC_OHNE_GRENZEN, "Keine Eingabegrenzen");
  auto* grL = new QHBoxLayout(grenzen);
  auto* grG = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    grL->addWidget(m_Grenze[i]);
    grG->addButton(m_Grenze[i], i);
  }

  auto* wdw = Gruppe(this, 1313, "Wärmedurchlaßwiderstand", true);
  m_Schichten = Haken(wdw, IDC_SCHICHTEN,
                      "über Schichtenaufbau ermitteln (nur bei Abgasanlagen im Schacht o. Hinterlüftung)");
  (new QVBoxLayout(wdw))->addWidget(m_Schichten);

  auto* zeta = Gruppe(this, 1480, "Einzelwiderstandszahlen", true);
  m_Hose = Haken(zeta, IDC_HOSE, "ZETA-Wert Hosenstück automatisch setzen");
  (new QVBoxLayout(zeta))->addWidget(m_Hose);

  auto* temp = Gruppe(this, 1454, "Temperaturnachweis", true);
  m_Kondensat = Haken(temp, IDC_KONDENSAT, "&Kondensationswärme berücksichtigen");
  (new QVBoxLayout(temp))->addWidget(m_Kondensat);

  // "Berechnung" keeps the default colour.
  auto* ber = Gruppe(this, 1483, "Berechnung", false);
  m_Stroem = Haken(ber, IDC_STROEMSICHERUNG, "Strömungssicherung berücksichtigen (EF)");
  (new QVBoxLayout(ber))->addWidget(m_Stroem);

  auto* sonst = Gruppe(this, 1312, "Sonstige", true);
  m_Din = Haken(sonst, IDC_DIN18160, "Nachweis nach DIN18160 (bei Festbrennstoffen u. aktivem Rauchsauger)");
  m_Pwu = Haken(sonst, IDC_PWU, "Berechnung Mehrfachbelegung mit Überdruck nach EN13384-2 A1");
  m_Rs = Haken(sonst, IDC_RINGSPALT, "Berechnung Temperaturübergänge Ringspalt nach EN13384-2");
  m_A3 = Haken(sonst, IDC_EN13384A3, "Überarbeitung EN13384 in 2012 (Details in 'Information zur aktuellen Version')");
  auto* soL = new QVBoxLayout(sonst);
  for (QCheckBox* c : {m_Din, m_Pwu, m_Rs, m_A3}) soL->addWidget(c);

  auto* pfad = MitId(new QPushButton(U("&Datenpfad..."), this), IDC_DATENPFAD);
  connect(pfad, &QPushButton::clicked, this, [this] { OnDatenpfad(); });

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(pfad);
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(U("&Weiter"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(U("Hilfe"), kwxui::ID_HILFE));
  knoepfe->addWidget(ErzeugeKnopf(U("Abbruch"), kwxui::IDCANCEL));

  auto* raster = new QGridLayout;
  raster->addWidget(art, 0, 0);
  raster->addWidget(grenzen, 0, 1);
  raster->addWidget(gas, 1, 0);
  raster->addWidget(wdw, 1, 1);
  raster->addWidget(zeta, 2, 0);
  raster->addWidget(temp, 2, 1);
  raster->addWidget(ber, 3, 0, 1, 2);
  raster->addWidget(sonst, 4, 0, 1, 2);
  auto* l = new QVBoxLayout(this);
  l->addLayout(raster);
  l->addLayout(knoepfe);
}

void CDlgVoreinstellung::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  Berechnungsart = 1;
  m_Art[0]->setEnabled(false);
  m_A3->setEnabled(false);
  Lade();
  Beschraenke();
}

void CDlgVoreinstellung::Lade() {
  m_Art[Berechnungsart != 0 ? 1 : 0]->setChecked(true);
  m_Grenze[Grenzen >= 0 && Grenzen <= 2 ? Grenzen : 0]->setChecked(true);
  const std::pair<QCheckBox*, int*> haken[] = {{m_Gas, &Gaskonstante}, {m_Schichten, &Schichten},
                                               {m_Hose, &Hose},        {m_Kondensat, &Kondensat},
                                               {m_Stroem, &StroemSicherung}, {m_Din, &Din18160},
                                               {m_Pwu, &PwuModus},     {m_Rs, &RsVariante},
                                               {m_A3, &En13384A3}};
  for (const auto& [c, w] : haken) c->setChecked(*w != 0);
}

void CDlgVoreinstellung::Speichere() {
  Berechnungsart = m_Art[1]->isChecked() ? 1 : 0;
  for (int i = 0; i < 3; ++i)
    if (m_Grenze[i]->isChecked()) Grenzen = i;
  const std::pair<QCheckBox*, int*> haken[] = {{m_Gas, &Gaskonstante}, {m_Schichten, &Schichten},
                                               {m_Hose, &Hose},        {m_Kondensat, &Kondensat},
                                               {m_Stroem, &StroemSicherung}, {m_Din, &Din18160},
                                               {m_Pwu, &PwuModus},     {m_Rs, &RsVariante},
                                               {m_A3, &En13384A3}};
  for (const auto& [c, w] : haken) *w = c->isChecked() ? 1 : 0;
}

void CDlgVoreinstellung::Beschraenke() {
  Speichere();
  const bool frei = Berechnungsart == 0;
  if (QWidget* g = GetDlgItem(IDC_GRUPPE_GRENZEN)) g->setEnabled(frei);
  for (QWidget* w : {static_cast<QWidget*>(m_Grenze[0]), static_cast<QWidget*>(m_Grenze[1]),
                     static_cast<QWidget*>(m_Grenze[2]), static_cast<QWidget*>(m_Kondensat),
                     static_cast<QWidget*>(m_Gas)})
    w->setEnabled(frei);
  if (!frei) {
    Grenzen = 0;
    Kondensat = 0;
    Gaskonstante = 0;
  }
  Lade();
}

std::optional<std::string> CDlgVoreinstellung::WaehleOrdner(const std::string& titel) {
  std::string pfad;
  CFolderBrowse wahl;
  if (!wahl.Auswaehlen(this, titel, 0, pfad)) return std::nullopt;
  return pfad;
}

void CDlgVoreinstellung::OnDatenpfad() {
  std::string titel = ProfilLeseString("Global", "DatPfad", "");
  if (titel.empty()) titel = zv::text::loadString(10418);
  if (titel.empty()) titel = "Wählen Sie bitte einen Ordner aus und klicken Sie auf OK.";
  auto pfad = WaehleOrdner(titel);
  if (!pfad) return;
  // Stored at once, also when the dialog is cancelled later.
  while (pfad->size() > 1 && (pfad->back() == '\\' || pfad->back() == '/')) pfad->pop_back();
  ProfilSchreibeString("Global", "DatPfad", *pfad);
}

void CDlgVoreinstellung::DialogSchliessen() {
  Speichere();
  zv::plant::g_Restriktiv = Berechnungsart;
  GrenzModus = Grenzen;
  Schreib("Global", "Tuev", Berechnungsart);
  Schreib("Global", "Grenzen", Grenzen);
  Schreib("Kondensation", "Kondensat", Kondensat);
  Schreib("ZETAVorEin", "Hose", Hose);
  Schreib("Gaskonstante", "R", Gaskonstante);
  Schreib("Wrz", "StroemSicherung", StroemSicherung);
  Schreib("Sauger", "DIN18160", Din18160);
  Schreib("WDW", "Schichten", Schichten);
  Schreib("WRZ", "PwuModus", PwuModus);
  Schreib("Global", "RSVariante", RsVariante);
  Schreib("Global", "EN13384A3", En13384A3);
  done(1);
}

}  // namespace zv::fensterdlg
