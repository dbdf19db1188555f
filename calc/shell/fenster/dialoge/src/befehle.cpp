#include "calc/shell/fenster/dialoge/befehle.h"

#include <QPointer>

#include "calc/dialogs/basis/massnahmen.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/rtf_tabelle.h"
#include "calc/shell/fenster/dialoge/druckkonfig.h"
#include "calc/shell/fenster/dialoge/druckverh.h"
#include "calc/shell/fenster/dialoge/ergebnisinfo.h"
#include "calc/shell/fenster/dialoge/massnahme.h"
#include "calc/shell/fenster/dialoge/texte.h"
#include "calc/shell/fenster/dialoge/voreinstellung.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/string_table.h"

namespace zv::fensterdlg {

bool OnFormular(QWidget* eltern, bool mehrfach) {
  CDlgFormularKonf dlg(eltern, mehrfach);
  return dlg.exec() == kwxui::IDOK;
}

void OnDruckerDefinieren(QWidget* eltern, bool mehrfach) {
  CDlgDruckerDEF dlg(eltern, mehrfach);
  dlg.exec();
}

void OnLegende(QWidget* eltern) {
  CDlgLegende dlg(CZorvaneDoc::LiesInfoText(50), eltern);
  dlg.exec();
}

bool ZeigeDruckverhaeltnisse(QWidget* eltern, CZorvaneDoc& doc, bool& eingebaut) {
  CDlgDruckVerH dlg(doc, eltern);
  const bool ok = dlg.exec() == QDialog::Accepted;
  eingebaut = dlg.GeraeteEingebaut;
  return ok;
}

std::string ErgebnisInfoText(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf) {
  std::string text;
  if (doc.ErgebnisGueltig && doc.Optimieren == 0 && doc.Aufbau.m_AbgasAbluft.Wert == 0 && !g_Druckmodus)
    lauf.Massnahmen(text);
  return text;
}

bool OnErgebnisInfo(QWidget* fenster, const std::string& text, std::function<void()> massnahmen) {
  if (!fenster) return false;
  QPointer<CDlgInfo> info = fenster->findChild<CDlgInfo*>(QString(), Qt::FindDirectChildrenOnly);
  // An open cross-section table (the plant view's window 200) takes the
  // place of the information.
  constexpr int kQuerschnittstabelle = 200;
  bool tabelle = false;
  for (const QDialog* d : fenster->findChildren<QDialog*>())
    if (d->isVisible() && kwxui::GetId(d) == kQuerschnittstabelle) tabelle = true;
  if (text.empty() || tabelle) {
    if (info) delete info.data();
    return false;
  }
  if (!info) {
    info = new CDlgInfo(fenster);
    info->setWindowFlag(Qt::Tool);
    info->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(info.data(), &CDlgInfo::Geschlossen, info.data(), [info](int) {
      if (info) info->deleteLater();
    });
    QObject::connect(info.data(), &CDlgInfo::MassnahmeGewuenscht, info.data(), [massnahmen] {
      if (massnahmen) massnahmen();
    });
  }
  // Shown first, then given its text: a text set into the window not yet
  // shown is laid out at a width nobody sees, and again when it shows.
  info->show();
  info->SetzeText(text);
  // The keyboard goes with it: Escape closes it, Alt+M reaches its measure.
  info->raise();
  info->activateWindow();
  return true;
}

bool KannMassnahmen(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf) { return !ErgebnisInfoText(doc, lauf).empty(); }

bool OnMassnahmen(QWidget* eltern, CZorvaneDoc& doc, zv::run::CRechenlauf& lauf) {
  RegistriereTexte();
  // The advisor of the plant as it stands now.
  if (ErgebnisInfoText(doc, lauf).empty()) return false;
  if (doc.Mehrfachbelegung) {
    // The sheet of the input pages; a navigation command a page left is
    // posted like the recalculation.
    const bool vorher = doc.ErgebnisGueltig != 0;
    if (const int befehl = zv::dlg::ZeigeMassnahmenMF(eltern, doc, lauf)) Dialoge().PosteBefehl(befehl);
    return vorher && doc.ErgebnisGueltig == 0;
  }
  if (!lauf.OptiE) return false;
  CDlgMassnahmeE dlg(eltern);
  dlg.Opti = *lauf.OptiE;
  if (dlg.exec() != kwxui::IDOK) return false;
  return lauf.UebernimmMassnahmen(dlg.Opti);
}

void ZeigeInterneWerte(QWidget* eltern, CZorvaneDoc& doc) {
  // The user's template in the database folder, else the one beside the
  // program's report forms, else the one shipped with the program.
  auto rtf = RtfTabelle(doc);
  for (const std::string& vorlage : {zv::sys::joinPath(CZvnPrint::Programmordner(), "tabelle.rtf"),
                                     zv::sys::findDataPath("tabelle.rtf")})
    if (!rtf && doc.ErgebnisGueltig && !vorlage.empty() && zv::sys::fileExists(vorlage)) rtf = RtfTabelle(doc, vorlage);
  if (!rtf) return;
  CDlgInternaRTF dlg(*rtf, eltern);
  dlg.exec();
}

}  // namespace zv::fensterdlg
