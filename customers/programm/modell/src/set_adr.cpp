#include "customers/programm/modell/set_adr.h"

#include "customers/programm/modell/set_basis.h"
#include "platform/text/codepage.h"

namespace kunde {

namespace {

char Ziffer(unsigned char c) {
  static const char* const gruppen[] = {"BP", "GKOX", "DT", "L", "MN", "R", "CZS", "J", "FV"};
  for (int g = 0; g < 9; ++g)
    for (const char* p = gruppen[g]; *p; ++p)
      if (c == static_cast<unsigned char>(*p)) return static_cast<char>('1' + g);
  return 0;
}

std::string LTrim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

}  // namespace

std::string Lautcode(const std::string& text) {
  if (text.empty()) return {};
  // The code works on the characters of the table's code page.
  const std::string s = zv::text::toUpperCp1252(zv::text::utf8ToCp1252(text));
  const long n = static_cast<long>(s.size());
  std::string code(1, s[0]);
  bool hatVorigen = false;
  unsigned char voriger = 0;
  for (long i = 1; code.size() < 4; ++i) {
    if (i < n - 1)
      while (i < n - 1 && hatVorigen && static_cast<unsigned char>(s[i]) == voriger) ++i;
    if (i < n) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (const char z = Ziffer(c)) code += z;
      voriger = c;
      hatVorigen = true;
    } else {
      code += '0';
    }
  }
  return zv::text::cp1252ToUtf8(code);
}

zv::xbase::Table* CSetAdr::T() { return OffeneTabelle(m_pTab); }

bool CSetAdr::HatDatensaetze() {
  auto* t = T();
  return t && t->recordCount() > 0;
}

bool CSetAdr::KundeSuchen(const CKunde& k) {
  auto* t = T();
  if (!t) return false;
  t->selectTag("KUNDENNR");
  return SucheErsten(*t, Rechts(k.m_KundenNr.Text));
}

bool CSetAdr::KundePositionieren(const CKunde& k) {
  auto* t = T();
  if (!t || t->recordCount() <= 0) return false;
  const long merk = (t->eof() || t->bof() || t->recno() <= 0) ? 1 : t->recno();
  t->selectTag("KUNDENNR");
  if (SucheErsten(*t, Rechts(Trim(k.m_KundenNr.Text)))) return true;
  t->go(merk);
  return false;
}

void CSetAdr::LandSetzen(const CKunde& k, const std::string& land) {
  if (!KundeSuchen(k)) return;
  T()->fieldOrThrow("LAND").setText(land);
  T()->flush();
}

void CSetAdr::NummerHolen(CKunde& k) {
  auto* t = T();
  if (!t) return;
  t->selectTag("KUNDENNR");
  k.m_KundenNr.Text = LTrim(m_pTab->Feld("KUNDENNR").text());
}

void CSetAdr::NummerSetzen(const CKunde& k) { m_pTab->Feld("KUNDENNR").setText(Rechts(Trim(k.m_KundenNr.Text))); }

void CSetAdr::Lesen(CKunde& k) {
  if (!T()) return;
  auto f = [&](const char* n) { return m_pTab->Feld(n).text(); };
  k.m_Ort.Text = f("ORT");
  k.m_Plz.Text = f("PLZ");
  k.m_Strasse.Text = f("STRASSE");
  k.m_Url.Text = f("URL");
  k.m_Land.Text = f("LAND");
  k.m_Email.Text = f("EMAIL");
  k.m_Handy.Text = f("HANDY");
  k.m_Name1.Text = f("NAME1");
  k.m_Name2.Text = f("NAME2");
  k.m_PlzPf.Text = f("PLZPF");
  k.m_FreeKey.Text = f("FREEKEY");
  k.m_Fax.Text = f("TELEFAX");
  k.m_Telefon.Text = f("TELEFON");
  k.m_Postfach.Text = f("POSTFACH");
  k.m_sKey = f("KUNDENKEY");
  k.m_KundenKey.Text = k.m_sKey;
  k.m_Match.Text = f("MATCH");
  k.m_Anrede.Text = f("ANREDE");
  k.m_KundenNr.Text = LTrim(f("KUNDENNR"));
}

bool CSetAdr::Erster(CKunde& k) {
  auto* t = T();
  if (!t) return false;
  t->selectTag("KUNDENNR");
  if (!Anfang(*t)) return false;
  NummerHolen(k);
  return true;
}

bool CSetAdr::Letzter(CKunde& k) {
  auto* t = T();
  if (!t) return false;
  t->selectTag("KUNDENNR");
  if (!Ende(*t)) return false;
  NummerHolen(k);
  return true;
}

bool CSetAdr::Vorheriger(CKunde& k) {
  auto* t = T();
  if (!t) return false;
  if (!Trim(k.m_KundenNr.Text).empty() && KundePositionieren(k)) {
    if (!Schritt(*t, -1)) {
      Anfang(*t);
      return false;
    }
    NummerHolen(k);
    return true;
  }
  return Letzter(k);
}

bool CSetAdr::Naechster(CKunde& k) {
  auto* t = T();
  if (!t) return false;
  if (!Trim(k.m_KundenNr.Text).empty() && KundePositionieren(k)) {
    if (!Schritt(*t, 1)) {
      Ende(*t);
      return false;
    }
    NummerHolen(k);
    return true;
  }
  return Erster(k);
}

void CSetAdr::NaechstePlz(CKunde& k, const std::string& land) {
  auto* t = T();
  k.m_bWeitere = true;
  if (!t) {
    k.m_bWeitere = false;
    return;
  }
  t->selectTag("PLZ");
  bool da;
  if (k.m_sLaufPlz.empty() && m_bPlzLaufNeu) {
    da = Anfang(*t);
    m_bPlzLaufNeu = false;
  } else {
    da = Schritt(*t, 1);
  }
  if (!da) {
    k.m_bWeitere = false;
    return;
  }
  m_bLandGleich = m_pTab->Feld("LAND").text() == land;
  if (m_bLandGleich) k.m_sLaufPlz = m_pTab->Feld("PLZ").text();
}

namespace {

void Lauf(CKundenTabelle* tab, CKunde& k, const char* tag, const char* feld, std::string& cursor) {
  zv::xbase::Table* t = OffeneTabelle(tab);
  if (!t) {
    k.m_bWeitere = false;
    return;
  }
  t->selectTag(tag);
  const bool da = cursor.empty() ? Anfang(*t) : Schritt(*t, 1);
  if (!da) {
    k.m_bWeitere = false;
    return;
  }
  cursor = tab->Feld(feld).text();
}

}  // namespace

void CSetAdr::NaechsteKundenNr(CKunde& k) { Lauf(m_pTab, k, "KUNDENNR", "KUNDENNR", k.m_sLaufNr); }
void CSetAdr::NaechsterFreierSchluessel(CKunde& k) { Lauf(m_pTab, k, "FREEKEY", "FREEKEY", k.m_sLaufFreeKey); }
void CSetAdr::NaechstesLand(CKunde& k) { Lauf(m_pTab, k, "KUNDENNR", "LAND", k.m_sLaufLand); }

void CSetAdr::Speichern(const CKunde& k, SatzJournal& aenderung) const {
  JournalSchritt s = KundenSchritt(JournalSchritt::Art::Einfuegen, m_pTab, "ADRESSE", k.m_KundenNr.Text);
  const std::string heute = Heute();
  auto setz = [&](const char* n, const std::string& w) { s.felder.push_back({n, w}); };
  setz("KUNDENNR", s.schluessel);
  const std::string land = Trim(k.m_Land.Text);
  if (!land.empty()) setz("LAND", land);
  setz("STRASSE", Trim(k.m_Strasse.Text));
  setz("PLZ", Trim(k.m_Plz.Text));
  setz("ORT", Trim(k.m_Ort.Text));
  setz("URL", Trim(k.m_Url.Text));
  setz("NAME1", Trim(k.m_Name1.Text));
  setz("NAME2", Trim(k.m_Name2.Text));
  setz("PLZPF", Trim(k.m_PlzPf.Text));
  setz("HANDY", Trim(k.m_Handy.Text));
  setz("EMAIL", Trim(k.m_Email.Text));
  setz("TELEFON", Trim(k.m_Telefon.Text));
  setz("TELEFAX", Trim(k.m_Fax.Text));
  setz("POSTFACH", Trim(k.m_Postfach.Text));
  setz("MATCH", Trim(k.m_Match.Text));
  setz("FREEKEY", Trim(k.m_sFreeKeyKopie));
  setz("ANREDE", k.m_Anrede.Text);
  setz("KUNDENKEY", zv::text::leftChars(k.m_KundenKey.Text, 2));
  setz("AENDERDAT", heute);
  setz("NAME1_SOUN", Lautcode(Trim(k.m_Name1.Text)));
  s.neu.push_back({"ANLEGDAT", heute});
  aenderung.schritte.push_back(std::move(s));
}

bool CSetAdr::Loeschen(const CKunde& k) {
  auto* t = T();
  if (!t || !KundeSuchen(k)) return false;
  t->setDeleted(true);
  t->flush();
  PackeWennMoeglich(*t);
  return true;
}

void CSetAdr::LandAuffuellen(const std::string& land) {
  auto* t = T();
  if (!t || land.empty()) return;
  t->selectTag("LAND");
  // A blank LAND has an all-blank key; the seek of one blank finds it.
  while (t->seek(" ", true) == zv::xbase::SeekResult::Found && Trim(m_pTab->Feld("LAND").text()).empty()) {
    m_pTab->Feld("LAND").setText(land);
    t->flush();
  }
}

}  // namespace kunde
