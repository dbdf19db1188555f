/*
 * Shows, for one operating state at a time, which pressure text applies to each heat generator,
 * whether it runs and whether it has a shut-off device. The constructor fills the combo box with
 * the states that have a case and stores the case number as item data; a change of state makes
 * FuelleListe rebuild the rows from the document. Case numbers for heat generators running alone
 * are not stored individually, so EinzelFall works them out by repeating the numbering. BaueEin
 * sends one request per heat generator to the document and closes the dialog.
 */
#include "calc/shell/fenster/dialoge/druckverh.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dialoge/src/bausteine.h"
#include "calc/shell/fenster/dialoge/texte.h"
#include "kwxlib/ui/hilfe.h"
#include "platform/text/string_table.h"

namespace zv::fensterdlg {

using namespace detail;

namespace {

// The loaded string is itself the printf format, so it may hold at most two int conversions,
// filled with a and b in that order. Results beyond 159 characters are cut off.
std::string Format(int id, int a, int b) {
  char puffer[160];
  std::snprintf(puffer, sizeof puffer, zv::text::loadString(id).c_str(), a, b);
  return puffer;
}

// Only 0 selects the full load matrix; any other teil means part load. The result refers into a
// and lives no longer than it.
const CWShortTabelle& EinzelMatrix(const CAufBauE& a, int teil) {
  return teil == 0 ? a.m_FstEinzelVolllast : a.m_FstEinzelTeillast;
}

// The structure's switch of the heat generator in a matrix (0 "Norm").
int Schalter(const CWShortTabelle& m, const CWaerme& w) {
  // Belegung and Position count from 1, the matrix from 0: Belegung 2, Position 1 reads At(1, 0).
  // A place outside the matrix counts as 0, which EinzelFall takes as calculated.
  const int z = w.Belegung - 1, s = w.Position - 1;
  if (z < 0 || s < 0 || z >= m.Zeilen() || s >= m.Spalten()) return 0;
  return m.At(z, s).Wert;
}

bool MitTeillast(const CWaerme& w) { return w.m_Teillast.Wert != 0 && w.m_Kennlinie.m_Art <= 0; }

// Callers turn the result into an integer for Abfrage. reinterpret_cast applies no base class
// offset, so the conversion to CModul has to happen before it.
CModul* Modul(CWaerme& w) { return static_cast<CModul*>(&w); }

}  // namespace

// Returns the case in which heat generator i runs alone, or -1 if there is none. With a first case
// of 2 and the switches 0, 1, 0 at full load, the three heat generators get 2, -1 and 3.
int CDlgDruckVerH::EinzelFall(const CZorvaneDoc& doc, int teil, std::size_t i) {
  const int erster = doc.SKopf.Zustandsindex[teil == 0 ? 2 : 3];
  if (erster < 0 || i >= doc.WaermeListe.size()) return -1;
  // The run gives each heat generator it calculates alone the next case,
  // in list order; those it skips take none.
  int fall = erster;
  for (std::size_t j = 0; j < doc.WaermeListe.size(); ++j) {
    const CWaerme& w = *doc.WaermeListe[j];
    const bool gerechnet = (teil == 0 || MitTeillast(w)) && Schalter(EinzelMatrix(doc.Aufbau, teil), w) == 0;
    // Tested before the increment, so fall is still the number that belongs to i itself.
    if (j == i) return gerechnet ? fall : -1;
    if (gerechnet) ++fall;
  }
  return -1;
}

CDlgDruckVerH::CDlgDruckVerH(CZorvaneDoc& doc, QWidget* eltern) : QDialog(eltern), m_Doc(doc) {
  RegistriereTexte();
  setWindowTitle(U("Druckverhältnisse in der Abgasanlage"));
  kwxui::SetzeId(this, IDD);
  auto* info = MitId(new QLabel(U(zv::text::loadString(10826) + zv::text::loadString(10827) +
                                  zv::text::loadString(10828)),
                                this),
                     IDC_INFO);
  info->setWordWrap(true);
  QPalette p = info->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 255));
  info->setPalette(p);
  m_Zustand = MitId(new QComboBox(this), IDC_ZUSTAND);
  m_Liste = MitId(new QTreeWidget(this), IDC_LISTE);
  m_Liste->setRootIsDecorated(false);
  m_Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_Liste->setHeaderLabels({U("Feuerstätte"), U("Druck"), U("In Betrieb"), U("Absperrvorrichtung")});
  const int breiten[4] = {75, 75, 75, 115};
  for (int c = 0; c < 4; ++c) {
    // Integer arithmetic, multiplied first: 75 becomes 112 and 115 becomes 172.
    m_Liste->setColumnWidth(c, breiten[c] * 3 / 2);
    m_Liste->headerItem()->setTextAlignment(c, Qt::AlignCenter);
  }
  auto* einbauen = MitId(
      new QPushButton(U("Um bei allen Feuerstätten eine Absperrvorrichtung zu berücksichtigen, hier klicken"), this),
      IDC_EINBAUEN);
  auto* ok = MitId(new QPushButton(U("OK"), this), kwxui::IDOK);
  auto* hilfe = MitId(new QPushButton(U("Hilfe"), this), kwxui::ID_HILFE);
  connect(einbauen, &QPushButton::clicked, this, [this] { BaueEin(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(hilfe, &QPushButton::clicked, this, [] { kwxui::ZeigeHilfe(254); });
  connect(m_Zustand, &QComboBox::currentIndexChanged, this, [this](int) { FuelleListe(); });

  auto* zeile = new QHBoxLayout;
  auto* zustandL = new QLabel(U("&Betriebszustand"), this);
  zustandL->setBuddy(m_Zustand);
  zeile->addWidget(zustandL);
  zeile->addWidget(m_Zustand, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  knoepfe->addWidget(hilfe);
  auto* l = new QVBoxLayout(this);
  l->addWidget(info);
  l->addLayout(zeile);
  l->addWidget(m_Liste, 1);
  l->addWidget(einbauen);
  l->addLayout(knoepfe);
  resize(560, 440);

  // The states: all at full load always; the others when calculated.
  const auto& z = m_Doc.SKopf.Zustandsindex;
  // The first item added to an empty combo box changes its index and would fill the list too
  // early. The blocker lasts to the end of the constructor, so setCurrentIndex below is silent too
  // and FuelleListe has to be called directly.
  const QSignalBlocker sperre(m_Zustand);
  m_Zustand->addItem(U(zv::text::loadString(10077)), z[0]);
  if (z[1] != -1) m_Zustand->addItem(U(zv::text::loadString(10078)), z[1]);
  for (int teil = 0; teil < 2; ++teil) {
    if (z[2 + teil] == -1) continue;
    for (std::size_t i = 0; i < m_Doc.WaermeListe.size(); ++i) {
      const CWaerme& w = *m_Doc.WaermeListe[i];
      const int fall = EinzelFall(m_Doc, teil, i);
      if (fall < 0) continue;  // not calculated alone: no case to show
      // The case travels as item data because heat generators that are skipped leave the position
      // in the box and the case number out of step.
      m_Zustand->addItem(U(Format(teil == 0 ? 10079 : 10080, w.Belegung, w.Position)), fall);
    }
  }
  m_Zustand->setCurrentIndex(0);
  FuelleListe();
}

void CDlgDruckVerH::FuelleListe() {
  const int auswahl = m_Zustand->currentIndex();
  if (auswahl < 0) return;
  const int fall = m_Zustand->itemData(auswahl).toInt();
  // Both checks stand before clear(), so without a usable case the rows stay as they are.
  if (fall < 0) return;
  m_Liste->clear();
  const std::string ja = zv::text::loadString(252), nein = zv::text::loadString(253);
  // Lists the last heat generator first. The test decrements k afterwards, so the unsigned index
  // ends at 0 without wrapping, and an empty list makes no pass.
  for (std::size_t k = m_Doc.WaermeListe.size(); k-- > 0;) {
    CWaerme& w = *m_Doc.WaermeListe[k];
    double druck = 0.0;
    bool betrieb = false;
    const bool daten = w.GetFallBetrieb(fall, druck, betrieb);
    const bool sperre = m_Doc.Abfrage(63, reinterpret_cast<std::intptr_t>(Modul(w)), 0) != 0;
    char nr[32];
    std::snprintf(nr, sizeof nr, "%d.%d", w.Belegung, w.Position);
    std::string druckText, betriebText;
    if (!daten) {
      // No record of this heat generator for the case: nothing to tell.
      druckText = betriebText = "-";
    } else {
      // A heat generator that is off behind a shut-off device shows no pressure even when a record
      // exists. Otherwise the sign picks the text, and exactly 0.0 goes with the positive values.
      druckText = sperre && !betrieb ? "-" : zv::text::loadString(druck >= 0.0 ? 10829 : 10349);
      betriebText = betrieb ? ja : nein;
    }
    auto* z = new QTreeWidgetItem(m_Liste, {U(std::string(nr)), U(druckText), U(betriebText), U(sperre ? ja : nein)});
    for (int c = 0; c < 4; ++c) z->setTextAlignment(c, Qt::AlignCenter);
  }
}

// This button and OK both end in accept(), so GeraeteEingebaut is what tells them apart
// afterwards.
void CDlgDruckVerH::BaueEin() {
  GeraeteEingebaut = true;
  for (auto& w : m_Doc.WaermeListe) m_Doc.Abfrage(71, reinterpret_cast<std::intptr_t>(Modul(*w)), 0);
  accept();
}

}  // namespace zv::fensterdlg
