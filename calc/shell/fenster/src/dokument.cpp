#include "calc/shell/fenster/dokument.h"

#include <QMdiSubWindow>
#include <cctype>
#include <filesystem>

#include "calc/document/exchange/onlineuebergabe.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/fortschritt.h"
#include "calc/shell/fenster/rahmen.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"

namespace zv::fenster {

namespace fs = std::filesystem;

CPlanDokument::CPlanDokument(CZorvaneApp& app, std::unique_ptr<CZorvaneDoc> doc, std::string titel)
    : m_App(app), m_Doc(std::move(doc)), m_NeuTitel(std::move(titel)) {
  m_Lauf = std::make_unique<zv::run::CRechenlauf>(*m_Doc);
  m_App.DocAnmelden(this);
}

CPlanDokument::~CPlanDokument() {
  m_App.DocAbmelden(this);
  m_Lauf.reset();
  if (CZorvaneDoc::Aktuell() == m_Doc.get()) {
    // Another open plant becomes the one the components ask.
    if (CPlanDokument* anderes = m_App.AktivesDokument()) anderes->SetzeAktuell();
  }
}

void CPlanDokument::SetzeAktuell() { m_Doc->SetzeAktuell(); }

std::string CPlanDokument::Titel() const {
  if (m_Doc->GetPathName().empty()) {
    // A new plant is named after its occupancy, which its structure may
    // change.
    constexpr std::string_view einfach = "Einfachbelegung";
    if (IstMehrfach() && m_NeuTitel.starts_with(einfach))
      return "Mehrfachbelegung" + m_NeuTitel.substr(einfach.size());
    return m_NeuTitel;
  }
  return fs::path(m_Doc->GetPathName()).filename().string();
}

bool CPlanDokument::IstMehrfach() const { return m_Doc->Mehrfachbelegung != 0; }

bool CPlanDokument::ErgebnisGueltig() const { return m_Doc->ErgebnisGueltig == 1; }

bool CPlanDokument::UebergibOnline(bool speichernUnter) {
  SetzeAktuell();
  const auto status = zv::exchange::UebergibOnlineDienst(*m_Doc, zv::exchange::OnlineDienst(), m_App.OnlineKennung(),
                                                         speichernUnter);
  if (status == zv::exchange::OnlineStatus::Uebergeben) return true;
  // Nothing went out: the plant stays marked modified, and the user learns
  // that the changes are not saved anywhere.
  kwx::messages().messageBox(zv::exchange::OnlineFehlerText(status), "Tarvelin 13384", kwx::Buttons::Ok,
                             kwx::Icon::Warning);
  return false;
}

namespace {

std::string Kleinbuchstaben(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The plant's file kind on a chosen name: a name without it gets it, the
// other kind's extension becomes this one (in the case the name used).
std::string MitEndung(const std::string& pfad, const std::string& endung) {
  const std::string alt = fs::path(pfad).extension().string();
  const std::string klein = Kleinbuchstaben(alt);
  if (klein != ".zq1" && klein != ".zq3") return pfad + endung;
  const bool gross = alt != klein;
  std::string neu = endung;
  if (gross)
    for (char& c : neu) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return pfad.substr(0, pfad.size() - alt.size()) + neu;
}

bool FrageErsetzen(const std::string& text, const std::string& pfad) {
  std::string t = text;
  t.replace(t.find("%s"), 2, pfad);
  return kwx::messages().messageBox(t, "Tarvelin 13384", kwx::Buttons::YesNo, kwx::Icon::Warning) ==
         kwx::Answer::Yes;
}

constexpr const char* kAndereDatei = "Die Datei\n%s\ngibt es schon. Soll sie durch diese Berechnung ersetzt werden?";
constexpr const char* kGeaenderteDatei =
    "Die Datei\n%s\nwurde geändert, seit diese Berechnung sie geöffnet oder gespeichert hat (in einem "
    "anderen Fenster oder Programm). Soll sie durch diese Berechnung ersetzt werden?";

}  // namespace

std::string CPlanDokument::Endung() const { return IstMehrfach() ? ".zq3" : ".zq1"; }

bool CPlanDokument::Schreibe(const std::string& pfad) {
  std::string fehler;
  const int gezeigt = m_App.DokumentMeldungen();
  if (!m_Doc->OnDateiSpeichern(pfad, &fehler)) {
    // The document reports a failed save itself: a second box would say
    // the same again.
    if (m_App.DokumentMeldungen() == gezeigt)
      kwx::messages().error(fehler.empty() ? "Die Berechnung konnte nicht gespeichert werden." : fehler);
    return false;
  }
  m_App.MerkeZuletzt(pfad);
  return true;
}

bool CPlanDokument::Speichern() {
  if (m_App.IstOnlineAnlage(this)) return UebergibOnline(false);
  const std::string pfad = m_Doc->GetPathName();
  if (pfad.empty() || Kleinbuchstaben(fs::path(pfad).extension().string()) != Endung()) return SpeichernUnter();
  SetzeAktuell();
  std::error_code ec;
  if (fs::exists(pfad, ec) && !m_Doc->IstEigeneDatei(pfad) && !FrageErsetzen(kGeaenderteDatei, pfad))
    return SpeichernUnter();
  return Schreibe(pfad);
}

bool CPlanDokument::SpeichernUnter() {
  if (m_App.IstOnlineAnlage(this)) return UebergibOnline(true);
  SetzeAktuell();
  const bool mf = IstMehrfach();
  const std::string ext = Endung();
  const std::string filter = mf ? "Tarvelin 13384 mehrfach (*.zq3 *.ZQ3)" : "Tarvelin 13384 einfach (*.zq1 *.ZQ1)";
  std::string vorschlag = m_Doc->GetPathName();
  if (!vorschlag.empty()) {
    vorschlag = MitEndung(vorschlag, ext);
  } else {
    // A new plant has no path yet: the name of its project number (else of
    // its window) in the folder of the plant used last, never the folder
    // the program was started in.
    std::string name = m_Doc->VorgeschlagenerDateiname();
    if (name.empty()) name = Titel() + ext;
    vorschlag = zv::sys::joinPath(m_App.Dateiordner(), name);
  }
  QWidget* eltern = m_App.HauptRahmen();
  for (;;) {
    auto gewaehlt = m_App.Dateien().Speichern(eltern, vorschlag, filter);
    if (!gewaehlt || gewaehlt->empty()) return false;
    const std::string pfad = MitEndung(*gewaehlt, ext);
    std::error_code ec;
    if (fs::exists(pfad, ec) && !m_Doc->IstEigeneDatei(pfad) &&
        !FrageErsetzen(pfad == m_Doc->GetPathName() ? kGeaenderteDatei : kAndereDatei, pfad)) {
      vorschlag = pfad;
      continue;
    }
    return Schreibe(pfad);
  }
}

bool CPlanDokument::SaveModified() {
  if (!m_Doc->IsModified()) return true;
  // A plant of the online service is asked about by its project number, and
  // yes hands it over (a failed hand-over keeps the window open); any other
  // is saved into its file.
  std::string text;
  if (m_App.IstOnlineAnlage(this)) {
    text = zv::exchange::OnlineSchliessenFrage(m_Doc->Projekt.Text(CProjekt::NUMMER));
  } else {
    text = "Änderungen in %1 speichern?";
    text.replace(text.find("%1"), 2, Titel());
  }
  switch (kwx::messages().messageBox(text, "Tarvelin 13384", kwx::Buttons::YesNoCancel, kwx::Icon::Warning)) {
    case kwx::Answer::Yes:
      return Speichern();
    case kwx::Answer::No:
      return true;
    default:
      return false;
  }
}

bool CPlanDokument::KannBerechnen() const { return !m_App.Rechnet(); }

void CPlanDokument::Berechnen() { Rechne(40005); }

void CPlanDokument::Optimieren() { Rechne(40014); }

void CPlanDokument::Rechne(int befehl) {
  if (m_App.Rechnet()) return;
  SetzeAktuell();
  m_App.BeginneRechnung();
  std::unique_ptr<CFortschrittBeiBedarf> fortschritt;
  // Multiple occupancy may run long: its progress window shows the states
  // and lets the user cancel; the window's steps keep the program live. It
  // opens once the run has taken 50 ms.
  if (IstMehrfach() && (!m_Doc->ErgebnisGueltig || befehl == 40014)) {
    const bool optimieren = befehl == 40014 || m_Doc->Optimieren;
    fortschritt = std::make_unique<CFortschrittBeiBedarf>(optimieren ? 376 : 355, m_App.HauptRahmen(), m_Doc.get());
    m_Lauf->SetzeFortschritt(fortschritt.get());
  }
  m_Lauf->OnBefehl(befehl);
  ++m_Laeufe;
  m_Lauf->SetzeFortschritt(nullptr);
  fortschritt.reset();
  m_App.EndeRechnung();
}

void CPlanDokument::Drucke(int modus, void* fenster) {
  if (m_App.Rechnet()) return;
  SetzeAktuell();
  CZvnPrint druck(fenster);
  druck.DruckeBericht(modus, *m_Doc, {}, {}, {});
}

bool CPlanDokument::KannRueckgaengig() const { return !m_App.Rechnet() && m_Doc->KannRueckgaengig(); }
bool CPlanDokument::KannWiederherstellen() const { return !m_App.Rechnet() && m_Doc->KannWiederherstellen(); }

void CPlanDokument::Rueckgaengig() {
  SetzeAktuell();
  m_Doc->OnRueckgaengig();
}

void CPlanDokument::Wiederherstellen() {
  SetzeAktuell();
  m_Doc->OnWiederherstellen();
}

}  // namespace zv::fenster
