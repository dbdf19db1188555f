// The heat-generator page of multiple occupancy: the appliance kind, the
// curve after EN 13384-2 kept in step with the firing values, the curve
// page beside it, and the swap of heat generators.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "calc/dialogs/waerme/dlg_kennlinien.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/dialogs/waerme/dlg_wrzwahl.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/zugprogramm.h"
#include "calc/plant/aufbau.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/string_table.h"

namespace zv::dlg::waerme {

// Keeps a heat generator's kind, its curve and its firing values in step while the user edits the
// working copy kopie_. The fuel number picks the list of kinds, and fuel and kind together pick
// the kind of curve. SetzeKennlinienModus is the hub: mode 1 derives the curve from the values,
// mode 2 leaves the curve to the user, mode 0 reads the values back from the curve page. Changed
// values and a new fuel lead there, and kurven_, which may be null, is handed the result.
std::vector<int> GeraeteArten(int n) {
  if (n == 0 || n == 2 || n == 4) return {1060, 1053};
  if (n == 1 || n == 3 || n == 5) return {1055, 1056, 1057, 1083, 1058, 1059, 1053};
  if (n >= 6 && n <= 10) return {1054, 1082, 1053};
  if (n >= 11 && n <= 16) return {1051, 1052, 1078, 1060, 1053};
  return {};
}

// The index counts within the list GeraeteArten gives for the same n, so the two must change
// together. Fuel 7 gives 1 for its first kind and 3 for the others; fuel 12 gives 3 only for index
// 3, which is 1060 there. A number without a list gives -2, and callers then leave the curve's
// kind alone.
int KurvenArt(int n, int index) {
  if (n == 0 || n == 2 || n == 4) return 3;
  if (n == 1 || n == 3 || n == 5) return 2;
  if (n >= 6 && n <= 10) return index != 0 ? 3 : 1;
  if (n >= 11 && n <= 16) return index == 3 ? 3 : 0;
  return -2;  // unchanged
}

namespace {
// A nested call returns at once while this is set; otherwise a report from the curve page would
// start a new change in the middle of one.
bool g_ImModus = false;  // SetzeKennlinienModus is running (the curve page reports back)
}

CDlgWaermeM::CDlgWaermeM(std::unique_ptr<CWaerme> kopie, QWidget* parent)
    : CDlgWaerme(std::move(kopie), parent, 102) {
  art_ = qobject_cast<QComboBox*>(kwxui::GetDlgItem(this, 1215));
  tausch_ = qobject_cast<QPushButton*>(kwxui::GetDlgItem(this, 1240));
  tausch_->setToolTip(QStringLiteral("Feuerstätten tauschen, Werte kopieren."));
  connect(art_, qOverload<int>(&QComboBox::activated), this, [this] { OnArtGewaehlt(); });
  connect(tausch_, &QPushButton::clicked, this, [this] { OnTauschen(); });
  zug_ = qobject_cast<QPushButton*>(kwxui::GetDlgItem(this, 1587));
  connect(zug_, &QPushButton::clicked, this, [this] { OnZugprogramm(); });
}

// One set for the whole run of the program: the settings outlive the dialog, and the next one
// opened starts with them.
CDlgWaermeM::Zugdaten& CDlgWaermeM::GespeicherteZugdaten() {
  static Zugdaten daten;
  return daten;
}

void CDlgWaermeM::OnZugprogramm() {
  Zugdaten& z = GespeicherteZugdaten();
  zv::masterdata::CDlgTovik t;
  t.OptionA = z.OptionA;
  t.OptionB = z.OptionB;
  t.Parameter = z.Parameter;
  t.Austausch = z.Austausch;
  t.Art = z.Art;
  // The project data the outside program reads ("kwx_allgemein.ini" in the
  // folder it is started in), written by the document's central query.
  if (CZorvaneDoc* doc = CZorvaneDoc::Aktuell()) doc->Abfrage(54, 0, 0);
  t.SchreibeAustauschdatei();
  z.Parameter = t.Parameter;
  z.Art = t.Art;
  z.Austausch = t.Austausch;
}

void CDlgWaermeM::OnInitDialog() {
  CDlgWaerme::OnInitDialog();
  CWaerme& w = *kopie_;
  SetzeLabel(1610, QStringLiteral("Art der Feuerstätte"));
  Edit(1594)->hide();
  art_->show();
  FuelleArtListe();
  if (w.m_Status == 0) {
    if (FeuerstaettenArt() == 2) {
      w.m_Kennlinie.SetzeStatusAlle(0);
      w.m_Kennlinie.m_Art = -1;
    }
    w.m_Kennlinie.SetzeStandardKoeffizienten();
  }
  // Has to follow FuelleArtListe, since mode 1 runs OnArtGewaehlt, which stores the selection of
  // the list into the copy.
  SetzeKennlinienModus(FreieKurve() ? 2 : 1);
  tausch_->show();
  zug_->show();
  WerteAustauschen(false);
}

bool CDlgWaermeM::DatenAustausch(bool speichern) {
  CDlgWaerme::DatenAustausch(speichern);
  if (speichern) {
    // An empty list has the index -1; the copy then gets 0.
    kopie_->m_Geraeteart.Wert = std::max(0, art_->currentIndex());
  } else {
    const QSignalBlocker sperre(art_);
    if (kopie_->m_Geraeteart.Wert < art_->count()) art_->setCurrentIndex(kopie_->m_Geraeteart.Wert);
  }
  return true;
}

void CDlgWaermeM::FuelleArtListe() {
  const QSignalBlocker sperre(art_);
  art_->clear();
  for (int id : GeraeteArten(BrennstoffNr())) art_->addItem(QString::fromStdString(zv::text::loadString(id)));
  // The refilled list shows the kind the heat generator has (a new one gets
  // its default below): the next store must not take the first entry for it.
  if (kopie_->m_Geraeteart.Wert >= 0 && kopie_->m_Geraeteart.Wert < art_->count())
    art_->setCurrentIndex(kopie_->m_Geraeteart.Wert);
  BestimmeKennlinienArt();
}

// Sets 0 to 2 come from the Pw values, 3 to 5 from the Tw values. Mode 0 passes the same numbers
// to KurvenwertAusKennlinie to go the opposite way, so both places must agree. With m_PwuStattPw
// set and PwuModus 0 or absent from the profile, the Pw sets are computed from 0.0.
void CDlgWaermeM::KurveAusWerten() {
  CWaerme& w = *kopie_;
  CWRZKennlinie& k = w.m_Kennlinie;
  const bool ohneDruck = w.m_PwuStattPw != 0 && ProfilLeseInt("WRZ", "PwuModus", 0) == 0;
  k.BerechneKoeffizienten(3, w.m_TwVL.Wert);
  k.BerechneKoeffizienten(5, w.m_TwEW.Wert);
  k.BerechneKoeffizienten(4, w.m_TwTL.Wert);
  k.BerechneKoeffizienten(0, ohneDruck ? 0.0 : w.m_PwVL.Wert);
  k.BerechneKoeffizienten(1, ohneDruck ? 0.0 : w.m_PwTL.Wert);
  k.BerechneKoeffizienten(2, ohneDruck ? 0.0 : w.m_PwEW.Wert);
}

// Replaces the kind by the fuel's default only while m_Status is 0, so a caller that wants a fresh
// kind sets that first, as OnBrennstoffGewaehlt and NachUebernahme do.
void CDlgWaermeM::BestimmeKennlinienArt() {
  CWaerme& w = *kopie_;
  if (kurven_) kurven_->SetzeModus(true);
  const int n = BrennstoffNr();
  if (w.m_Status == 0) {
    w.m_Geraeteart.Wert = n >= 11 && n <= 12 ? 1 : n == 13 ? 3 : 0;
    const QSignalBlocker sperre(art_);
    if (w.m_Geraeteart.Wert < art_->count()) art_->setCurrentIndex(w.m_Geraeteart.Wert);
  }
  int art = KurvenArt(n, w.m_Geraeteart.Wert);
  // Fuel 13 does not follow KurvenArt: a new heat generator gets 3, a stored one keeps 3 if it has
  // it and otherwise gets 0.
  if (n == 13) art = w.m_Status == 0 ? 3 : (w.m_Kennlinie.m_Art == 3 ? 3 : 0);
  // Kind in the upper 16 bits, fuel in the lower 16: kind 3 with fuel 13 is 3 * 65536 + 13 =
  // 196621.
  w.m_Kennwert = static_cast<double>((static_cast<std::uint32_t>(w.m_Geraeteart.Wert) << 16) | (n & 0xFFFF));
  if (!FreieKurve() && art != -2) {
    w.m_Kennlinie.ArtWert()->Wert = art;
    w.m_Kennlinie.WertGeaendert(w.m_Kennlinie.ArtWert());
    KurveAusWerten();
    if (kurven_) kurven_->UebernimmKennlinie(w.m_Kennlinie, 0, w.m_Teillast.Wert != 0, w.m_Einstellwert.Wert != 0);
  }
  WerteAustauschen(false);
}

void CDlgWaermeM::OnArtGewaehlt() {
  CWaerme& w = *kopie_;
  // Read before the store below overwrites it, to tell whether the last entry is being left.
  const int alt = w.m_Geraeteart.Wert;
  WerteAustauschen(true);
  // The last entry, 1053 in each list of GeraeteArten, switches to mode 2, and leaving it goes
  // back to mode 1. A new list has to keep it last.
  const int letzte = art_->count() - 1;
  const int neu = w.m_Geraeteart.Wert;
  w.m_Kennwert = static_cast<double>((static_cast<std::uint32_t>(neu) << 16) | (BrennstoffNr() & 0xFFFF));
  if (neu != letzte) {
    if (alt == letzte) SetzeKennlinienModus(1);
    const int art = KurvenArt(BrennstoffNr(), neu);
    if (art != -2) {
      w.m_Kennlinie.ArtWert()->Wert = art;
      w.m_Kennlinie.WertGeaendert(w.m_Kennlinie.ArtWert());
    }
  } else {
    SetzeKennlinienModus(2);
  }
  if (!FreieKurve()) {
    KurveAusWerten();
    if (kurven_) kurven_->UebernimmKennlinie(w.m_Kennlinie, 0, w.m_Teillast.Wert != 0, w.m_Einstellwert.Wert != 0);
  }
  WerteAustauschen(false);
}

// Mode 2 makes the fields 112, 116, 113 and 117 read-only, mode 1 opens them again, and
// m_WerteFest records which of the two was set last. Mode 0 without a curve page changes nothing.
void CDlgWaermeM::SetzeKennlinienModus(int modus) {
  if (g_ImModus) return;
  g_ImModus = true;
  CWaerme& w = *kopie_;
  CWRZKennlinie& k = w.m_Kennlinie;
  const bool tl = w.m_Teillast.Wert != 0, ew = w.m_Einstellwert.Wert != 0;
  auto lesbar = [&](bool nurLesen) {
    for (int id : {112, 116, 113, 117})
      if (CParsedEdit* e = Edit(id)) e->SetzeNurLesen(nurLesen);
  };
  if (modus == 1) {
    k.SetzeStatusAlle(1);
    k.SetzeStandardKoeffizienten();
    w.m_WerteFest.Wert = 0;
    // Lowered for this call, because OnArtGewaehlt may change the mode itself and would be turned
    // away; raised again for the hand-over to the curve page.
    g_ImModus = false;
    OnArtGewaehlt();
    g_ImModus = true;
    if (kurven_) kurven_->UebernimmKennlinie(k, 0, tl, ew);
    lesbar(false);
  } else if (modus == 2) {
    k.ArtWert()->Wert = -1;
    k.WertGeaendert(k.ArtWert());
    k.SetzeStatusAlle(0);
    w.m_WerteFest.Wert = 1;
    if (kurven_) {
      kurven_->SetzeModus(false);
      kurven_->UebernimmKennlinie(k, 1, tl, ew);
    }
    lesbar(true);
  } else if (modus == 0 && kurven_) {
    // The page's controls are stored first, so that Kurve() holds the latest input from which the
    // values are then read.
    kurven_->WerteAustauschen(true);
    k = kurven_->Kurve();
    w.m_TwVL.Wert = w.KurvenwertAusKennlinie(3, 1.0, 1.0);
    w.m_PwVL.Wert = w.KurvenwertAusKennlinie(0, 1.0, 1.0);
    w.m_TwVL.Status = w.m_PwVL.Status = 0;
    if (tl) {
      w.m_TwTL.Wert = w.KurvenwertAusKennlinie(4, 1.0, 1.0);
      w.m_PwTL.Wert = w.KurvenwertAusKennlinie(1, 1.0, 1.0);
      w.m_TwTL.Status = w.m_PwTL.Status = 0;
    }
    if (ew) {
      w.m_TwEW.Wert = w.KurvenwertAusKennlinie(5, 1.0, 1.0);
      w.m_PwEW.Wert = w.KurvenwertAusKennlinie(2, 1.0, 1.0);
      w.m_TwEW.Status = w.m_PwEW.Status = 0;
    }
    WerteAustauschen(false);
  }
  g_ImModus = false;
}

int CDlgWaermeM::OnWertGeaendert(int controlId, CWerte* wert) {
  const int r = CDlgWaerme::OnWertGeaendert(controlId, wert);
  CWaerme& w = *kopie_;
  // With FeuerstaettenArt 2 the curve is left alone; otherwise a change to one of these seven
  // values computes it anew.
  if (FeuerstaettenArt() != 2 &&
      (wert == &w.m_TwVL || wert == &w.m_TwTL || wert == &w.m_PwVL || wert == &w.m_PwTL || wert == &w.m_PwuVL ||
       wert == &w.m_PwuTL || wert == &w.m_QnEW))
    SetzeKennlinienModus(1);
  return r;
}

void CDlgWaermeM::NachVorschlag(CWerte* wert) {
  CWaerme& w = *kopie_;
  if (wert == &w.m_TwVL || wert == &w.m_TwTL || wert == &w.m_PwVL || wert == &w.m_PwTL) SetzeKennlinienModus(1);
}

void CDlgWaermeM::OnBrennstoffGewaehlt() {
  CDlgWaerme::OnBrennstoffGewaehlt();
  CWaerme& w = *kopie_;
  // Status 0 makes FuelleArtListe choose the new fuel's default kind; the old index may mean
  // another entry in the new list.
  w.m_Status = 0;
  FuelleArtListe();
  // Fuels outside 0 to 16 have no kinds, so mode and suggestions are skipped for them.
  if (art_->count() > 0) {
    SetzeKennlinienModus(FreieKurve() ? 2 : 1);
    if (w.m_TwVL.Status == 2) w.Vorschlag(&w.m_TwVL);
    if (w.m_Teillast.Wert != 0 && w.m_TwTL.Status == 2) w.Vorschlag(&w.m_TwTL);
  }
  WerteAustauschen(false);
}

void CDlgWaermeM::NachUebernahme() {
  CWaerme& w = *kopie_;
  w.m_Status = 0;
  w.m_Geraeteart.Wert = 0;
  FuelleArtListe();
  if (!FreieKurve()) {
    w.m_Kennlinie.BerechneKoeffizienten(0, w.m_PwVL.Wert);
    w.m_Kennlinie.BerechneKoeffizienten(3, w.m_TwVL.Wert);
    if (w.m_Teillast.Wert != 0) {
      w.m_Kennlinie.BerechneKoeffizienten(1, w.m_PwTL.Wert);
      w.m_Kennlinie.BerechneKoeffizienten(4, w.m_TwTL.Wert);
    }
  }
  WerteAustauschen(false);
}

void CDlgWaermeM::NachDatenbankwahl() {
  CDlgWaerme::NachDatenbankwahl();
  SetzeKennlinienModus(FreieKurve() ? 2 : 1);
}

// Brings the input of the curve page into the copy. A violated limit gives both the curve and the
// heat generator status 2; a curve that passes gets 1 and leaves the heat generator's status as it
// is. k refers to the page's own curve, so the page has the new status too.
void CDlgWaermeM::VorUebernahme() {
  CDlgWaerme::VorUebernahme();
  if (kurven_ == nullptr) return;
  kurven_->WerteAustauschen(true);
  CWRZKennlinie& k = kurven_->Kurve();
  std::string meldungen;
  k.m_Status = k.PruefeAlleGrenzen(meldungen, nullptr) != 0 ? 2 : 1;
  kopie_->m_Kennlinie = k;
  if (k.m_Status == 2) kopie_->m_Status = 2;
}

void CDlgWaermeM::OnTauschen() {
  WerteAustauschen(true);
  CDlgWrzWahl wahl(this);
  wahl.Aktuell = kopie_.get();
  if (FuehreAus(wahl) == 1 && wahl.Aktuell != kopie_.get()) {
    // The assignment replaces the whole object, so the two members that stay with this heat
    // generator are saved and put back.
    const auto b = kopie_->Belegung, p = kopie_->Position;
    *kopie_ = *wahl.Aktuell;
    kopie_->Belegung = b;
    kopie_->Position = p;
  }
  Aktualisiere();
  WerteAustauschen(false);
  brennstoff_->setFocus();
}

void CDlgWaermeM::Aktualisiere() {
  AktiviereTeillastFelder(kopie_->m_Teillast.Wert != 0);
  ZeigeAlleVarianten();
  WerteAustauschen(false);
  OnQuerschnittsform();
  NachUebernahme();
}

}  // namespace zv::dlg::waerme
