// The quotation's own parts of its menu commands: sections added and
// deleted, position numbers, the settings taken into the quotation and the
// profile and the path name.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"
#include "quote/document/zuletzt.h"

namespace {

std::string AktuellerOrdner() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

}  // namespace

// ---------------------------------------------------------------- sections

void CQEBDoc::OnAbschnittHinzufuegen() {
  CQebAbschnitt* a = NeuerAbschnitt();
  // 31 lines, whatever the profile's line count ("Elemente"/"Menge").
  for (int j = 1; j <= 31; ++j) {
    CQebArtikel* z = a->NeueZeile();
    z->ZeilenNr = j;
  }
  AktAbschnitt = a;
  if (auto* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(a->AbschnNr.Wert, 0);
  SetModifiedFlag(true);
}

bool CQEBDoc::AbschnittLoeschen(bool nachNummer, int nr) {
  CQebAbschnitt* weg = AktAbschnitt;
  if (nachNummer) {
    if (nr < 1 || nr > static_cast<int>(Abschnitte.size())) {
      kwx::messages().messageBox(zv::text::loadString(IDS_QEB_UNGUELTIGER_ABSCHNITT), {}, kwx::Buttons::Ok,
                                 kwx::Icon::Warning);
      return false;
    }
    weg = Abschnitt(nr);
    if (!weg) weg = Abschnitte.back().get();
  }
  const auto it = std::find_if(Abschnitte.begin(), Abschnitte.end(), [weg](const auto& a) { return a.get() == weg; });
  if (it == Abschnitte.end()) return false;
  if (AktArtikel && std::any_of((*it)->ArtikelListe.begin(), (*it)->ArtikelListe.end(),
                                [this](const auto& z) { return z.get() == AktArtikel; }))
    AktArtikel = nullptr;
  if (auto* v = QebUmgebung().Ansicht) v->AbschnittEntfaellt(weg);
  (*it)->DeleteArtList();
  Abschnitte.erase(it);
  AktAbschnitt = Abschnitte.empty() ? nullptr : Abschnitte.front().get();
  if (auto* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(1, 0);
  SummenNeu();
  SetModifiedFlag(true);
  return true;
}

bool CQEBDoc::HatAbschnittMitInhalt() const {
  return std::any_of(Abschnitte.begin(), Abschnitte.end(), [](const auto& a) { return a->HatInhalt; });
}

// ------------------------------------------------------------ project data

void CQEBDoc::ProjektdatenUebernommen() {
  // The site of the plant is the construction project the form, the
  // footer of the print and the project overview show; a line left empty
  // keeps what was typed into the form.
  const std::string& s1 = Projekt.Text(CQebProjekt::SNAME1);
  const std::string& s2 = Projekt.Text(CQebProjekt::SNAME2);
  if (!s1.empty()) Bauvorhaben1.Text = s1;
  if (!s2.empty()) Bauvorhaben2.Text = s2;
  // The customer may have changed: his discounts by goods group.
  AktualisiereSystemRabatte();
  SummenNeu();
}

// ---------------------------------------------------------- position numbers

void CQEBDoc::NummeriereArtikel() {
  int n = 0;
  const bool durchgehend = Positionsmodus == 1 && !NummerJeAbschnitt;
  for (auto& a : Abschnitte) {
    if (!durchgehend) n = 0;
    for (auto& z : a->ArtikelListe) {
      z->PosNr.ControlId = 1024;
      if (z->Anzahl.Wert > 0.0) {
        z->SetzePosNr(n);
      } else {
        z->PosZahl.Wert = 0;
        z->PosNr.Text.assign(1, '0');  // (assigning a literal trips a false -Wrestrict in GCC 12)
        z->PosSchluessel = CQebArtikel::Schluessel(z->PosNr.Text);
      }
    }
  }
}

int CQEBDoc::PositionsnummerVorgabe() {
  const int alt = Positionsmodus;
  Positionsmodus = 0;
  if (alt == 2) NummeriereArtikel();
  if (alt != 0) {
    NummeriereArtikel();
    if (auto* v = QebUmgebung().Ansicht; v && AktAbschnitt) v->ZeigeAbschnitt(AktAbschnitt->AbschnNr.Wert, 0);
  }
  return alt;
}

void CQEBDoc::PositionsnummerFrei() {
  Positionsmodus = 2;
  PosNrFreiBinden();
}

// ---------------------------------------------------------------- settings

const char* CQEBDoc::WaehrungsSchluessel(const std::string& land) {
  if (land == "CH") return "CHWaehrung";
  if (land == "A") return "AWaehrung";
  if (land == "PL") return "PLWaehrung";
  if (land == "GB") return "GBWaehrung";
  return "Waehrung";
}

void CQEBDoc::OptionenUebernehmen(const Optionen& o, const std::string& vorherigeWaehrung) {
  CQebUmgebung& u = QebUmgebung();
  m_dEuroFaktor = o.EuroFaktor;
  KeineKundenrabatte = o.KeineKundenrabatte;
  if (MwstProz.Wert != MwstBeiErstellung) {
    QebProfilSchreiben("QEB", "Mwst", zv::text::format("%f", MwstProz.Wert));
    MwstBeiErstellung = MwstProz.Wert;
    SummenNeu();
  }
  PrintDem = o.PrintDem == 1 ? 1 : 0;
  QebProfilSchreiben("LUL", "PrintDEM", std::to_string(PrintDem));
  QebProfilSchreiben("LUL", "PrintEuro", std::to_string(PrintEuro));
  if (o.EuroWahl == 1) Waehrung.Text = QebEuroName();
  WaehrungUmstellen(vorherigeWaehrung);
  QebProfilSchreiben("QEB", WaehrungsSchluessel(u.Laenderkennung), Waehrung.Text);
  QebProfilSchreiben("QEB", "Landeswaehrung", Landeswaehrung.Text);
  if (Formularansicht && u.Ansicht) u.Ansicht->WaehrungGeaendert();
  SummenNeu();
}

void CQEBDoc::OptionenVerwerfen(bool abgebrochen, const std::string& vorherigeWaehrung) {
  MwstProz.Wert = MwstBeiErstellung;
  if (abgebrochen) Waehrung.Text = vorherigeWaehrung;
}

// ------------------------------------------------------- names and folders

void CQEBDoc::SetPathName(const std::string& pfad, bool zuletzt) {
  m_strPathName = pfad;
  QebProfilSchreiben("Global", "LstPrj", pfad);
  if (zuletzt) QebZuletztMerken(pfad);
}

std::string CQEBDoc::Titel() const {
  const auto p = m_strPathName.find_last_of('/');
  return p == std::string::npos ? m_strPathName : m_strPathName.substr(p + 1);
}

std::string CQEBDoc::ArchivVorschlag() const {
  std::string ordner = QebUmgebung().Profil.getString("Global", "DatPfad");
  if (ordner.empty()) ordner = AktuellerOrdner();
  std::string name = Titel();
  std::string ende = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
  std::transform(ende.begin(), ende.end(), ende.begin(), [](unsigned char c) { return std::toupper(c); });
  if (ende != ".QEB") name += ".qeb";
  return ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}
