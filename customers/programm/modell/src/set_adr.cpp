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

namespace {

// The fields the form writes, each with how it is taken from the customer.
struct AdressFeld {
  const char* name;
  std::string (*wert)(const CKunde&);
};

const AdressFeld kAdressFelder[] = {
    {"LAND", [](const CKunde& k) { return Trim(k.m_Land.Text); }},
    {"STRASSE", [](const CKunde& k) { return Trim(k.m_Strasse.Text); }},
    {"PLZ", [](const CKunde& k) { return Trim(k.m_Plz.Text); }},
    {"ORT", [](const CKunde& k) { return Trim(k.m_Ort.Text); }},
    {"URL", [](const CKunde& k) { return Trim(k.m_Url.Text); }},
    {"NAME1", [](const CKunde& k) { return Trim(k.m_Name1.Text); }},
    {"NAME2", [](const CKunde& k) { return Trim(k.m_Name2.Text); }},
    {"PLZPF", [](const CKunde& k) { return Trim(k.m_PlzPf.Text); }},
    {"HANDY", [](const CKunde& k) { return Trim(k.m_Handy.Text); }},
    {"EMAIL", [](const CKunde& k) { return Trim(k.m_Email.Text); }},
    {"TELEFON", [](const CKunde& k) { return Trim(k.m_Telefon.Text); }},
    {"TELEFAX", [](const CKunde& k) { return Trim(k.m_Fax.Text); }},
    {"POSTFACH", [](const CKunde& k) { return Trim(k.m_Postfach.Text); }},
    {"MATCH", [](const CKunde& k) { return Trim(k.m_Match.Text); }},
    {"FREEKEY", [](const CKunde& k) { return Trim(k.m_sFreeKeyKopie); }},
    {"ANREDE", [](const CKunde& k) { return k.m_Anrede.Text; }},
    {"KUNDENKEY", [](const CKunde& k) { return zv::text::leftChars(k.m_KundenKey.Text, 2); }},
};

}  // namespace

std::map<std::string, std::string> CSetAdr::Felder(const CKunde& k) const {
  std::map<std::string, std::string> f;
  for (const AdressFeld& a : kAdressFelder) {
    std::string w = a.wert(k);
    if (m_pTab && m_pTab->IstOffen()) {
      // As the field stores it: cut to its width, trailing blanks gone.
      w = zv::text::leftChars(w, static_cast<std::size_t>(m_pTab->Feld(a.name).length()));
      while (!w.empty() && w.back() == ' ') w.pop_back();
    }
    if (std::string(a.name) == "LAND" && w.empty()) continue;
    f[a.name] = w;
  }
  return f;
}

std::map<std::string, std::string> CSetAdr::Gespeichert(const std::string& nummer) {
  std::map<std::string, std::string> f;
  auto* t = T();
  if (!t) return f;
  t->selectTag("KUNDENNR");
  if (!SucheErsten(*t, Rechts(Trim(nummer)))) return f;
  for (const AdressFeld& a : kAdressFelder) f[a.name] = m_pTab->Feld(a.name).text();
  return f;
}

void CSetAdr::Speichern(const std::string& nummer, const std::map<std::string, std::string>& felder,
                        zv::xbase::Journal& aenderung) const {
  zv::xbase::JournalStep s = KundenSchritt(zv::xbase::JournalStep::Kind::Upsert, m_pTab, nummer);
  const std::string heute = Heute();
  s.fields.push_back({"KUNDENNR", s.key});
  for (const auto& [name, wert] : felder) s.fields.push_back({name, wert});
  s.fields.push_back({"AENDERDAT", heute});
  const auto name1 = felder.find("NAME1");
  s.fields.push_back({"NAME1_SOUN", Lautcode(name1 == felder.end() ? std::string() : name1->second)});
  s.newFields.push_back({"ANLEGDAT", heute});
  aenderung.steps.push_back(std::move(s));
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
