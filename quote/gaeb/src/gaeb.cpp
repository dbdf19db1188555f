#include "quote/gaeb/gaeb.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/dateidialog.h"
#include "platform/system/process.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/gaeb/gaeb_dialoge.h"
#include "quote/gaeb/modell/gaeb_export.h"

namespace qgaeb {

GaebUmgebung& GaebUmgebungAktuell() {
  static GaebUmgebung umgebung;
  return umgebung;
}

void SetGaebUmgebung(const GaebUmgebung& umgebung) { GaebUmgebungAktuell() = umgebung; }

namespace {

// The save dialog of the export: the phase's filter and extension, the
// project number as the proposed name, asking before a file is replaced.
std::string Dateiwahl(const std::string& filter, const std::string& endung, const std::string& vorschlag,
                      const std::string& ordner) {
  QFileDialog dlg(GaebUmgebungAktuell().Hauptfenster);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontUseNativeDialog, false);
  // "GAEB (*.d81) | *.d81||" is the old filter string; Qt wants "GAEB (*.d81)".
  dlg.setNameFilter(QString::fromStdString(filter.substr(0, filter.find(" |"))));
  dlg.setDefaultSuffix(QString::fromStdString(endung));
  if (!ordner.empty()) dlg.setDirectory(QString::fromStdString(ordner));
  dlg.selectFile(QString::fromStdString(vorschlag));
  kwxui::OrdnerpfadGanz(&dlg);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front().toStdString();
}

}  // namespace

std::string GaebEndung(int phase) {
  switch (phase) {
    case 0: return ".d81";
    case 1: return ".d83";
    case 2: return ".d84";
    default: return {};
  }
}

bool SchreibeGaeb(CQEBDoc& doc, int phase, int zeichensatz, const std::string& pfad) {
  RegistriereGaebTexte();
  CGaebExport ex(doc);
  ex.m_bOem = zeichensatz != 0;
  return ex.SchreibePhase(phase, pfad);
}

void RegistriereGaebExport() {
  RegistriereGaebTexte();
  SetGaebDateiwahl(&Dateiwahl);
  QebUmgebung().GaebExport = [](CQEBDoc& doc, int phase, int zeichensatz) {
    SchreibeGaeb(doc, phase, zeichensatz, std::string());
  };
}

bool FrageGaebOptionen(QWidget* eltern, int& phase, int& zeichensatz) {
  CDlgGaeb dlg(eltern);
  if (dlg.exec() != kwxui::IDOK) return false;
  phase = dlg.m_nPhase;
  zeichensatz = dlg.m_nZeichensatz;
  return true;
}

void OnGaeb(QWidget* eltern, CQEBDoc& doc) {
  int phase = 0, zeichensatz = 0;
  if (!FrageGaebOptionen(eltern, phase, zeichensatz)) return;
  SchreibeGaeb(doc, phase, zeichensatz, std::string());
}

bool OnAusschreibungstext(QWidget* eltern, CQEBDoc& doc) {
  CQebAbschnitt* a = doc.AktAbschnitt;
  if (!a && !doc.Abschnitte.empty()) a = doc.Abschnitte.front().get();
  if (!a) return false;
  CAusschreibung dlg(eltern);
  dlg.m_strText = a->AusschrText;
  dlg.m_nSysNr = a->SysNr.Wert;
  dlg.m_nSchreibrecht = 1;
  GaebUmgebung& u = GaebUmgebungAktuell();
  const int vorher = u.SetzeHilfeId ? u.SetzeHilfeId(dlg.m_nHilfeId) : 0;
  const int ergebnis = dlg.exec();
  if (u.SetzeHilfeId) u.SetzeHilfeId(vorher);
  if (ergebnis != kwxui::IDOK) return false;
  a->AusschrText = dlg.m_strText;
  doc.SetModifiedFlag();
  return true;
}

void OnAusschreibungstexte(QWidget* eltern) {
  CDlgWriteAuschreib dlg(eltern);
  if (dlg.exec() != kwxui::IDOK || dlg.m_strAuswahl.empty()) return;
  // The documents lie beside the list unless an entry names its folder.
  std::string datei = dlg.m_strAuswahl + ".doc";
  if (!QFileInfo(QString::fromStdString(datei)).isAbsolute())
    datei = QFileInfo(QString::fromStdString(QebIniPfad())).dir().filePath(QString::fromStdString(datei)).toStdString();
  // Started with an argument list, never through a shell.
  const std::string programm = QebUmgebung().Profil.getString("APath", "path");
  if (programm.empty()) zv::sys::openDocument(datei);
  else zv::sys::runProgram(programm, {datei}, false);
}

}  // namespace qgaeb
