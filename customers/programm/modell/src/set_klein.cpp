#include "customers/programm/modell/set_klein.h"

#include "customers/programm/modell/set_ap.h"
#include "customers/programm/modell/set_basis.h"
#include "kwxlib/core/messages.h"
#include "platform/text/codepage.h"

namespace kunde {

std::string PoolSchluessel(const std::string& nummer) { return Rechts(Trim(nummer), 20); }

namespace {

std::string OemZuAnsi(const std::string& utf8) {
  // The pool holds OEM bytes read as Windows-1252: take the bytes back.
  return zv::text::cp850ToUtf8(zv::text::utf8ToCp1252(utf8));
}

}  // namespace

// --- key signs

bool CSetKuKey::HatDatensaetze() {
  auto* t = OffeneTabelle(m_pTab);
  return t && t->recordCount() > 0;
}

void CSetKuKey::NaechsterSchluessel(CKunde& k) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t) {
    k.m_bWeitereKeys = false;
    return;
  }
  t->selectTag("KUNDENKEY");
  bool da;
  if (k.m_sKeyListe.empty()) {
    da = Anfang(*t);
  } else {
    const std::string key = zv::text::leftChars(k.m_sKeyListe, 2);
    auto text = [&] { return m_pTab->Feld("KUNDENKEY").text() + " " + m_pTab->Feld("BEZ").text(); };
    da = false;
    if (m_nLetzterSatz > 0 && t->go(m_nLetzterSatz) && !t->deleted() && text() == k.m_sKeyListe) {
      // Still on the entry listed last: one on (a key sign entered twice
      // is listed twice).
      da = Schritt(*t, 1);
    } else if (t->seek(key, true) == zv::xbase::SeekResult::Found) {
      // Otherwise past the last record of that key, so the walk ends.
      long letzte = t->recno();
      while (t->seekNext(key) == zv::xbase::SeekResult::Found) letzte = t->recno();
      t->go(letzte);
      da = Schritt(*t, 1);
    }
  }
  if (!da) {
    k.m_bWeitereKeys = false;
    return;
  }
  m_nLetzterSatz = t->recno();
  k.m_sKeyListe = m_pTab->Feld("KUNDENKEY").text() + " " + m_pTab->Feld("BEZ").text();
}

std::vector<std::string> CSetKuKey::AlleEintraege(CKunde& k) {
  std::vector<std::string> e;
  if (!HatDatensaetze()) return e;
  k.m_sKeyListe.clear();
  k.m_bWeitereKeys = true;
  for (;;) {
    NaechsterSchluessel(k);
    if (!k.m_bWeitereKeys) break;
    e.push_back(k.m_sKeyListe);
  }
  k.m_sKeyListe.clear();
  k.m_bWeitereKeys = true;
  return e;
}

// --- postcodes

bool CSetPlzOrt::OrteZuPlz(const std::string& plz, std::string& ort, std::vector<std::string>& orte) {
  orte.clear();
  auto* t = OffeneTabelle(m_pTab);
  if (!t || plz.empty()) return false;
  t->selectTag("PLZ");
  for (bool da = SucheErsten(*t, plz); da; da = SucheNaechsten(*t, plz)) orte.push_back(m_pTab->Feld("ORT").text());
  if (orte.empty()) return false;
  if (!Trim(ort).empty()) return false;
  ort = orte.front();
  return true;
}

// --- pool

bool CSetPool::HatDatensaetze() {
  auto* t = OffeneTabelle(m_pTab);
  return t && t->recordCount() > 0;
}

std::vector<PoolZeile> CSetPool::ListeFuellen(const CKunde& k) {
  std::vector<PoolZeile> z;
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return z;
  t->selectTag("KUNDENNR");
  for (bool da = Anfang(*t); da; da = Schritt(*t, 1)) {
    PoolZeile r{Trim(m_pTab->Feld("KUNDENNR").text()), m_pTab->Feld("NAME1").text(), m_pTab->Feld("NAME2").text()};
    if (k.m_nZeichensatz == 0) {
      r.nummer = OemZuAnsi(r.nummer);
      r.name1 = OemZuAnsi(r.name1);
      r.name2 = OemZuAnsi(r.name2);
    }
    z.push_back(std::move(r));
  }
  return z;
}

bool CSetPool::Entfernen(const CKunde& k, const std::string* zeilenNummer) {
  if (!zeilenNummer) {
    kwx::messages().messageBox("Kein gültiger Datensatz angegeben der gelöscht werden kann!", {}, kwx::Buttons::Ok,
                               kwx::Icon::Error);
    return false;
  }
  auto* t = OffeneTabelle(m_pTab);
  if (!t) return false;
  std::string nr = *zeilenNummer;
  // The pool holds the number in the OEM code page under setting 0.
  if (k.m_nZeichensatz == 0) nr = zv::text::cp1252ToUtf8(zv::text::utf8ToCp850(nr));
  t->selectTag("KUNDENNR");
  if (!SucheErsten(*t, PoolSchluessel(nr))) return false;
  t->setDeleted(true);
  t->flush();
  PackeWennMoeglich(*t);
  return true;
}

bool CSetPool::KundeAufnehmen(CKunde& k, CSetAP* ap) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t) return false;
  const std::string key = PoolSchluessel(k.m_KundenNr.Text);
  t->selectTag("KUNDENNR");
  // Under setting 0 the stored key is in the OEM code page.
  const std::string gesucht = k.m_nZeichensatz == 0 ? zv::text::cp1252ToUtf8(zv::text::utf8ToCp850(key)) : key;
  if (SucheErsten(*t, gesucht)) {
    k.m_bImPool = true;
    return false;
  }
  k.m_bImPool = false;
  std::string apName, apTel;
  if (ap) ap->ErsterAktiver(apName, apTel, Rechts(Trim(k.m_KundenNr.Text)));
  t->appendBlank();
  auto setz = [&](const char* n, const std::string& w) { m_pTab->Feld(n).setText(w); };
  setz("KUNDENNR", key);
  setz("ORT", k.m_Ort.Text);
  setz("PLZ", k.m_Plz.Text);
  setz("STR", k.m_Strasse.Text);
  setz("LAND", k.m_Land.Text);
  setz("EMAIL", k.m_Email.Text);
  setz("NAME1", k.m_Name1.Text);
  setz("NAME2", k.m_Name2.Text);
  setz("ANREDE", k.m_Anrede.Text);
  setz("FREEKEY", k.m_FreeKey.Text);
  setz("FAX", k.m_Fax.Text);
  setz("TEL", k.m_Telefon.Text);
  setz("KUNDENKEY", zv::text::leftChars(k.m_KundenKey.Text, 2));
  setz("MATCH", k.m_Match.Text);
  setz("ANSPRECHP", apName);
  setz("ANSPRECHT", apTel);
  if (k.m_nZeichensatz == 0) {
    // The whole record in the OEM code page, as the pool's readers expect.
    for (int i = 0; i < t->fieldCount(); ++i) {
      zv::xbase::Field f = t->field(i);
      if (f.type() != 'C') continue;
      f.setText(zv::text::cp1252ToUtf8(zv::text::utf8ToCp850(zv::text::cp1252ToUtf8(f.raw()))));
    }
  }
  t->flush();
  return true;
}

// --- projects

bool CSetPro::IstOffen() const {
  const CKundenTabelle* t = m_pRs ? m_pRs->Projekte() : nullptr;
  return t && t->IstOffen();
}

std::vector<Projekt> CSetPro::ProjekteDesKunden(const std::string& nummer, const std::string& tag) {
  std::vector<Projekt> p;
  CKundenTabelle* tab = m_pRs ? m_pRs->Projekte() : nullptr;
  auto* t = OffeneTabelle(tab);
  if (!t || Trim(nummer).empty()) return p;
  t->selectTag(tag);
  const std::string nr = Trim(nummer);
  // The number is the beginning of the 50-character field: a partial key.
  // KUNDENNR holds it right-aligned in ten characters. EMKUNDENR holds the
  // recipient's number as QEB took it: left-aligned as typed or loaded
  // ("3" followed by blanks), right-aligned where it came in the form of
  // the exchange file; both are this customer's. Right-aligned keys come
  // first in the tag's order.
  std::vector<std::string> keys = {Rechts(nr)};
  if (tag == "EMKUNDENR") {
    std::string links = nr;
    if (zv::text::charCount(links) < 10) links.append(10 - zv::text::charCount(links), ' ');
    if (links != keys.front()) keys.push_back(links);
  }
  for (const std::string& key : keys) {
    for (auto r = t->seek(key); r == zv::xbase::SeekResult::Found; r = t->seekNext(key)) {
      if (t->deleted()) continue;
      auto f = [&](const char* n) { return tab->Feld(n).text(); };
      Projekt x;
      x.projektNr = f("PROJEKTNR");
      x.bauvor1 = f("BAUVOR1");
      x.bauvor2 = f("BAUVOR2");
      x.aenderung = f("AENDERUNG");
      x.anlegDatum = f("ANLEGDATUM");
      x.empName1 = f("EMPNAME1");
      x.waehrung = f("WAEHRUNG");
      x.status = static_cast<int>(tab->Feld("STATUS").number());
      x.euroEnd = tab->Feld("EURO_END").number();
      x.eingPreEur = tab->Feld("EINGPREEUR").number();
      x.eurMRab = tab->Feld("EURMRAB").number();
      p.push_back(std::move(x));
    }
  }
  return p;
}

}  // namespace kunde
