#include "quote/document/export/qebapp.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "kwxlib/core/kwxfunc.h"
#include "platform/text/codepage.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

int qeb::round(double wert) {
  if (std::isnan(wert)) return 0;
  const double r = wert > 0.0 ? std::trunc(wert + 0.5) : std::trunc(wert - 0.5);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

void CQEBApp::Loeschen() {
  m_bNeuAufbau = true;
  m_pDoc->SetModifiedFlag(true);
  m_pDoc->AbschnitteLoeschen();
  m_pAbschnitt = nullptr;
  m_pArtikel = nullptr;
}

void CQEBApp::Aufbaudaten(bool boden, bool innen, bool schacht, bool aufsatz, int eintritt, bool verschleiss,
                          bool zweitpruefung, bool weiterer, double wert1, double wert2) {
  CAufbau& a = m_pDoc->Aufbau;
  a.Boden = boden;
  a.Innen = innen;
  a.Schacht = schacht;
  a.Aufsatz = aufsatz;
  a.Eintritt = eintritt;
  a.Verschleiss = verschleiss;
  a.Zweitpruefung = zweitpruefung;
  a.Weiterer = weiterer;
  a.Wert1.Wert = wert1;
  a.Wert2.Wert = wert2;
}

int CQEBApp::GetAbschnAnzahl() const { return static_cast<int>(m_pDoc->Abschnitte.size()); }

int CQEBApp::GetAbschnDurchm(int n) const {
  if (n < 1 || n > GetAbschnAnzahl()) throw std::invalid_argument("Abschnitt außerhalb der Liste");
  return m_pDoc->Abschnitte[static_cast<std::size_t>(n - 1)]->Durchm.Wert;
}

int CQEBApp::AbschnittAnleg(int n) {
  auto neu = std::make_unique<CQebAbschnitt>();
  // The origin mark the unit-price calculation requires of an exported section.
  neu->Kennung4 = 0;
  auto& liste = m_pDoc->Abschnitte;
  if (n > 0) {
    auto it = std::find_if(liste.begin(), liste.end(), [n](const auto& a) { return a->AbschnNr.Wert == n; });
    if (it != liste.end()) {
      liste.insert(it, std::move(neu));
      for (std::size_t i = 0; i < liste.size(); ++i) liste[i]->AbschnNr.Wert = static_cast<int>(i) + 1;
      return n;
    }
  }
  const int nr = static_cast<int>(liste.size()) + 1;
  neu->AbschnNr.Wert = nr;
  liste.push_back(std::move(neu));
  return nr;
}

CQebAbschnitt* CQEBApp::GetAbschnZeiger(int n) {
  auto& liste = m_pDoc->Abschnitte;
  if (liste.empty()) return nullptr;
  for (auto& a : liste)
    if (a->AbschnNr.Wert == n) return a.get();
  return liste.back().get();
}

int CQEBApp::GetArtikelAnzahl(int n) {
  CQebAbschnitt* a = GetAbschnZeiger(n);
  return a ? static_cast<int>(a->ArtikelListe.size()) : 0;
}

int CQEBApp::ArtikelAnleg(int n) {
  CQebAbschnitt* a = GetAbschnZeiger(n);
  if (!a) return 0;
  CQebArtikel* z = a->NeueZeile();
  z->ZeilenNr = static_cast<int>(a->ArtikelListe.size());
  return z->ZeilenNr;
}

CQebArtikel* CQEBApp::GetArtikelZeiger(int n, int m) {
  CQebAbschnitt* a = GetAbschnZeiger(n);
  if (!a || m < 1 || m > static_cast<int>(a->ArtikelListe.size()))
    throw std::invalid_argument("Artikelzeile außerhalb des Abschnitts");
  return a->ArtikelListe[static_cast<std::size_t>(m - 1)].get();
}

CQebArtikel* CQEBApp::GetArtikelZeigerByArtNr(int n, const std::string& artNr) {
  CQebAbschnitt* a = GetAbschnZeiger(n);
  if (!a) return nullptr;
  for (auto& z : a->ArtikelListe)
    if (z->ArtNr.Text == artNr) return z.get();
  CDaBa* db = QebUmgebung().Katalog;
  if (!db || !db->Artikel() || db->Artikel()->SeekArtNr(artNr) != 0) return nullptr;
  CQebArtikel* z = a->NeueZeile();
  db->Artikel()->ReadRow(*z);
  z->Preis.Wert = IstEuroWaehrung(m_pDoc->Waehrung.Text) ? z->PreisEuro : z->PreisNational;
  z->Anzahl.Wert = 0.0;
  z->ZeilenNr = static_cast<int>(a->ArtikelListe.size());
  return z;
}

double CQEBApp::GetArtikelAnz(int n, const std::string& artNr) {
  CQebAbschnitt* a = GetAbschnZeiger(n);
  double anzahl = -1.0;
  if (!a) return anzahl;
  for (auto& z : a->ArtikelListe)
    if (z->ArtNr.Text == artNr) anzahl = z->Anzahl.Wert;
  return anzahl;
}

void CQEBApp::Zeichnen(int n) {
  m_pDoc->Zeichnen(n);
  m_pAbschnitt = m_pDoc->Abschnitte.empty() ? nullptr : m_pDoc->Abschnitte.front().get();
}

void CQEBApp::Hinweis(const std::string& satz, bool aufsPapier) {
  if (satz.empty()) return;
  m_pDoc->Uebernahmehinweise.push_back(satz);
  if (!aufsPapier) return;
  std::string& b = m_pDoc->Bemerkung.Text;
  if (!b.empty() && b.back() != '\n') b += '\n';
  b += satz;
  m_pDoc->SetModifiedFlag(true);
}

void CQEBApp::Einblenden(bool zeigen) {
  CQebAnsicht* v = QebUmgebung().Ansicht;
  if (v && m_pDoc->Formularansicht) v->Einblenden(zeigen);
}

// Rich text read as the rich-edit control shows it: groups and control words
// give no text, "\par" and "\line" end a line, "\tab" is a tab, "\'hh" a
// Windows-1252 character, "\uN" a Unicode character (its replacement
// character skipped); the destinations "\*", fonttbl, colortbl,
// stylesheet and info are left out whole.
std::string CQEBApp::RTFinText(const std::string& rtf) const {
  if (rtf.rfind("{\\rtf", 0) != 0) return rtf;
  std::string aus;
  std::vector<bool> ueberspringen{false};
  int ueberspringeZeichen = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ueberspringen.push_back(ueberspringen.back());
      continue;
    }
    if (c == '}') {
      if (ueberspringen.size() > 1) ueberspringen.pop_back();
      continue;
    }
    if (c == '\\') {
      if (i + 1 >= rtf.size()) break;
      const char n = rtf[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (!ueberspringen.back()) aus += n;
        ++i;
        continue;
      }
      if (n == '*') {
        ueberspringen.back() = true;
        ++i;
        continue;
      }
      if (n == '\'') {
        if (i + 3 < rtf.size() && !ueberspringen.back()) {
          const char h[3] = {rtf[i + 2], rtf[i + 3], 0};
          const char zeichen = static_cast<char>(std::strtol(h, nullptr, 16));
          if (ueberspringeZeichen > 0)
            --ueberspringeZeichen;
          else
            aus += zv::text::cp1252ToUtf8(std::string(1, zeichen));
        }
        i += 3;
        continue;
      }
      std::size_t j = i + 1;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      const std::string wort = rtf.substr(i + 1, j - i - 1);
      std::size_t k = j;
      if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
      while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
      const std::string zahl = rtf.substr(j, k - j);
      if (k < rtf.size() && rtf[k] == ' ') ++k;
      i = k - 1;
      if (wort.empty()) continue;
      if (wort == "fonttbl" || wort == "colortbl" || wort == "stylesheet" || wort == "info" || wort == "pict")
        ueberspringen.back() = true;
      if (ueberspringen.back()) continue;
      if (wort == "par" || wort == "line") aus += "\r\n";
      else if (wort == "tab") aus += '\t';
      else if (wort == "u" && !zahl.empty()) {
        long cp = std::strtol(zahl.c_str(), nullptr, 10);
        if (cp < 0) cp += 65536;
        std::string u;
        if (cp < 0x80) u = static_cast<char>(cp);
        else if (cp < 0x800) u = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        else u = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))};
        aus += u;
        ueberspringeZeichen = 1;
      }
      continue;
    }
    if (c == '\r' || c == '\n' || ueberspringen.back()) continue;
    if (ueberspringeZeichen > 0) {
      --ueberspringeZeichen;
      continue;
    }
    aus += c;
  }
  // The control gives no line end after the last paragraph.
  while (aus.size() >= 2 && aus.compare(aus.size() - 2, 2, "\r\n") == 0) aus.resize(aus.size() - 2);
  return aus;
}

namespace {

void Kopiere(std::string& ziel, const std::string& quelle) {
  ziel = quelle.substr(0, quelle.find('\0'));
}

// A project number becomes a file name: separators and a leading dot
// cannot take the path out of the data folder.
std::string AlsDateiname(std::string nr) {
  for (char& c : nr)
    if (c == '/' || c == '\\') c = '_';
  while (!nr.empty() && nr.front() == '.') nr.front() = '_';
  return nr;
}

}  // namespace

void CQEBApp::ProjektDaten(std::string& nr, std::string& bearbeiter, std::string& datum, std::string& name1,
                           std::string& name2, std::string& strasse, std::string& plz, std::string& ort,
                           std::string& tel, std::string& fax, std::string& handy, std::string& email,
                           std::string& web, std::string& anrede, std::string& ansprech, std::string& sname1,
                           std::string& sname2, std::string& sstrasse, std::string& splz, std::string& sort,
                           std::string& kundenNr, std::string& match, std::string& vertreter, std::string&) {
  CQebProjekt& p = m_pDoc->Projekt;
  using W = CQebProjekt;
  const std::pair<int, std::string*> felder[] = {
      {W::NUMMER, &nr},        {W::BEARBEITER, &bearbeiter}, {W::DATUM, &datum},     {W::ENAME1, &name1},
      {W::ENAME2, &name2},     {W::ESTRASSE, &strasse},      {W::EPLZ, &plz},        {W::EORT, &ort},
      {W::ETEL, &tel},         {W::EFAX, &fax},              {W::EHANDY, &handy},    {W::EEMAIL, &email},
      {W::EWEB, &web},         {W::EANREDE, &anrede},        {W::EANSPRECH, &ansprech}, {W::SNAME1, &sname1},
      {W::SNAME2, &sname2},    {W::SSTRASSE, &sstrasse},     {W::SPLZ, &splz},       {W::SORT, &sort},
      {W::KUNDENNR, &kundenNr}, {W::MATCHCODE, &match},      {18, &vertreter}};
  for (const auto& [i, t] : felder) Kopiere(p.Text(i), *t);
  std::string ordner = QebUmgebung().Profil.getString("Global", "DatPfad");
  if (ordner.empty()) {
    std::error_code ec;
    ordner = std::filesystem::current_path(ec).string();
  }
  if (ordner.empty() || ordner.back() != '/') ordner += '/';
  const std::string& n = p.Text(W::NUMMER);
  m_pDoc->SetPathNameIntern(ordner + (n.empty() ? std::string("unbenann.qeb") : AlsDateiname(n)));
}

void CQEBApp::SortAbschnitte() {
  auto& liste = m_pDoc->Abschnitte;
  std::vector<std::unique_ptr<CQebAbschnitt>> sortiert;
  for (auto& a : liste) {
    auto it = std::find_if(sortiert.begin(), sortiert.end(),
                           [&](const auto& s) { return s->Kennung7 >= a->Kennung7; });
    sortiert.insert(it, std::move(a));
  }
  liste = std::move(sortiert);
  m_pAbschnitt = nullptr;
  m_pArtikel = nullptr;
}

std::string CQEBApp::GetTempPath() const {
  std::error_code ec;
  std::string p = std::filesystem::temp_directory_path(ec).string();
  if (p.empty()) p = "/tmp";
  if (p.back() != '/') p += '/';
  return p;
}
