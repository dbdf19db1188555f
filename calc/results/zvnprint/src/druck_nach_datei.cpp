// The report of a stored plant into a file, without a window.
#include "calc/results/zvnprint/druck_nach_datei.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "platform/text/codepage.h"

namespace fs = std::filesystem;

namespace {

std::string FormatAusDatei(const std::string& datei) {
  std::string ext = fs::path(datei).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  const auto f = zv::report::exportFormatFromName(ext);
  if (f == zv::report::ExportFormat::Rtf) return "RTF";
  if (f == zv::report::ExportFormat::Html) return "HTML";
  return "PDF";
}

}  // namespace

DruckStatus DruckeNachDatei(CZorvaneDoc& doc, const std::string& datei, const std::string& format) {
  DruckStatus st;
  if (doc.ErgebnisGueltig == 0) {
    st.status = 1;
    st.meldung = "Die Anlage hat keine gültigen Ergebnisse. Der Bericht \"" + datei +
                 "\" wurde nicht geschrieben; eine vorhandene Datei bleibt unverändert.";
    return st;
  }
  std::string fmt = format.empty() ? FormatAusDatei(datei) : format;
  if (zv::report::exportFormatFromName(fmt) == zv::report::ExportFormat::None) {
    st.status = 2;
    st.meldung = "Das Ausgabeformat \"" + fmt + "\" ist unbekannt (PDF, RTF oder HTML).";
    return st;
  }
  // The new report goes into a file of its own beside the target, which
  // takes the target's place only when it is complete.
  const fs::path ziel = fs::absolute(datei);
  std::string muster = (ziel.parent_path() / ("." + ziel.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(muster.begin(), muster.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    st.status = 2;
    st.meldung = "Im Ordner von \"" + datei + "\" kann keine Datei angelegt werden.";
    return st;
  }
  // mkstemp gives 0600; the report gets the permissions of a new file.
  const mode_t maske = umask(0);
  umask(maske);
  fchmod(fd, 0666 & ~maske);
  close(fd);
  const std::string temp(name.data());

  const bool vorher = g_Druckmodus;
  g_Druckmodus = true;
  CZvnPrint druck;
  druck.DruckeBericht(0, doc, fmt, temp, "");
  g_Druckmodus = vorher;
  std::error_code ec;
  if (!druck.Gedruckt() || !fs::exists(temp, ec) || fs::file_size(temp, ec) == 0) {
    fs::remove(temp, ec);
    st.status = 2;
    st.meldung = druck.Meldung().empty() ? "Der Bericht konnte nicht geschrieben werden." : druck.Meldung();
    return st;
  }
  fs::rename(temp, ziel, ec);
  if (ec) {
    fs::remove(temp, ec);
    st.status = 2;
    st.meldung = "Der Bericht kann nicht als \"" + datei + "\" gespeichert werden.";
  }
  return st;
}

DruckStatus DruckeAnlageNachDatei(const std::string& anlage, const std::string& datei, const std::string& format) {
  CZorvaneDoc doc;
  std::string fehler;
  if (!doc.OnOpenDocument(anlage, &fehler)) {
    return DruckStatus{3, fehler.empty() ? "Die Anlage \"" + anlage + "\" kann nicht gelesen werden." : fehler};
  }
  doc.SetzeAktuell();
  return DruckeNachDatei(doc, datei, format);
}

DruckStatus DruckeAnlageAufDrucker(const std::string& anlage, const std::string& drucker) {
  CZorvaneDoc doc;
  std::string fehler;
  if (!doc.OnOpenDocument(anlage, &fehler))
    return DruckStatus{3, fehler.empty() ? "Die Anlage \"" + anlage + "\" kann nicht gelesen werden." : fehler};
  doc.SetzeAktuell();
  if (doc.ErgebnisGueltig == 0)
    return DruckStatus{1, "Die Anlage \"" + anlage + "\" hat keine gültigen Ergebnisse und wird nicht gedruckt."};
  // A printer that is not there would leave the form's own printer in
  // place: the report would come out elsewhere.
  if (!drucker.empty() && !zv::report::printerExists(drucker))
    return DruckStatus{2, "Der Drucker \"" + drucker + "\" ist nicht vorhanden."};
  const bool vorher = g_Druckmodus;
  g_Druckmodus = true;
  CZvnPrint druck;
  // Mode 3 the default printer, mode 6 the printer named by the first text.
  druck.DruckeBericht(drucker.empty() ? 3 : 6, doc, drucker, "", "");
  g_Druckmodus = vorher;
  if (!druck.Gedruckt())
    return DruckStatus{2, druck.Meldung().empty() ? "Der Druck ist fehlgeschlagen." : druck.Meldung()};
  return {};
}
