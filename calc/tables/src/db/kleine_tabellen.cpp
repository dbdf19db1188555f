#include "calc/tables/kleine_tabellen.h"

#include "calc/tables/datenbank.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;
using zv::xbase::SeekResult;

CSonstTabelle::CSonstTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PRIMARY");
}
int CSonstTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("B", "SONST"), GetSonstFelder(), GetSonstTags());
}
std::vector<std::pair<std::string, std::string>> CSonstTabelle::Eintraege(std::string_view key) {
  std::vector<std::pair<std::string, std::string>> e;
  const long n = AnzahlSaetze();
  for (long r = 1; r <= n; ++r) {
    if (!GeheZu(r)) break;
    if (!m_pTabelle->deleted() && Spalte("KEY").Text() == key)
      e.emplace_back(Spalte("BEZ").Text(), Spalte("WERTE").Memo());
  }
  return e;
}

CInfoDBTabelle::CInfoDBTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PRIMARY");
}
int CInfoDBTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "INFODB"), GetInfoDBFelder(), GetInfoDBTags());
}
std::string CInfoDBTabelle::LiesInfo(int infoId) {
  if (!m_pTabelle) return {};
  try {
    if (m_pTabelle->seek(zv::text::format("%3d", infoId), true) == SeekResult::Found) return Spalte("INFO").Memo();
  } catch (const Error& e) {
    Melde(e);
  }
  return {};
}

CZetaZubTabelle::CZetaZubTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PRIMARY");
  ErzeugeRelation();
}
int CZetaZubTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "ZETAZUB"), GetZetaZubFelder(), GetZetaZubTags());
}

void CZetaZubTabelle::ZubehoerDruckOderZeta(double& druck, double& zeta, int& art, long recno) {
  druck = 0.0;
  zeta = 0.0;
  art = 1;
  if (!GeheZu(recno)) return;
  if (Spalte("POFFEN").Zahl() != 0.0) {
    druck = Spalte("POFFEN").Zahl();
  } else {
    zeta = Spalte("ZOFFEN").Zahl();
    art = 0;
  }
}

void CZetaZubTabelle::ZubehoerZeta(double& zetaOffen, double& zetaZu, long recno) {
  zetaOffen = zetaZu = 0.0;
  if (!GeheZu(recno)) return;
  zetaOffen = Spalte("ZOFFEN").Zahl();
  zetaZu = Spalte("ZZU").Zahl();
}

void CZetaZubTabelle::ZubehoerZetaGanz(int& erster, int& zweiter, long recno) {
  erster = 1;
  zweiter = 6;
  if (!GeheZu(recno)) return;
  erster = static_cast<int>(Spalte("ZOFFEN").Ganz());
  zweiter = static_cast<int>(Spalte("ZZU").Ganz());
}

void CZetaZubTabelle::FuelleZubehoerHersteller(AuswahlListe& liste, std::string_view hersteller, int typ) {
  liste.Leere();
  auto text = [](int id, const char* vorgabe) {
    return zv::text::hasString(id) ? zv::text::loadString(id) : std::string(vorgabe);
  };
  if (typ == 1 || typ == 3) {
    liste.Fuege(text(10689, "freie Eingabe"));
  } else if (typ == 2) {
    liste.Fuege(text(10690, "nicht vorhanden"));
    liste.Fuege(text(10691, "vorhanden, Typ unbekannt"));
    liste.Fuege(text(10692, "nach DIN3388-2 (mechanisch)"));
    liste.Fuege(text(10693, "nach DIN3388-4 (thermisch)"));
    liste.Fuege(text(10830, "Rückströmsicherung"));
  }
  if (m_pTabelle) {
    try {
      Waehle("TYP");
      for (SeekResult r = m_pTabelle->seek(static_cast<double>(typ)); r == SeekResult::Found;
           r = m_pTabelle->seekNext(static_cast<double>(typ))) {
        const std::string h = Spalte("HERSTELLER").Text();
        if (!liste.Enthaelt(h)) liste.Fuege(h);
      }
    } catch (const Error& e) {
      Melde(e);
    }
    Waehle("PRIMARY");
  }
  liste.WaehleOderErstes(hersteller);
}

void CZetaZubTabelle::FuelleZubehoerTypen(AuswahlListe& liste, std::string_view hersteller, std::string_view bez,
                                          int typ) {
  liste.Leere();
  if (m_pTabelle) {
    const std::string key = std::string(hersteller) + zv::text::format("%2d", typ);
    try {
      // The key of a TRIM expression may be shorter than maker and type
      // together; the record itself decides.
      for (SeekResult r = m_pTabelle->seek(key, true); r == SeekResult::Found; r = m_pTabelle->seekNext(key))
        if (Spalte("HERSTELLER").Text() == hersteller && Spalte("TYP").Ganz() == typ)
          liste.Fuege(Spalte("BEZ").Text(), m_pTabelle->recno());
    } catch (const Error& e) {
      Melde(e);
    }
  }
  liste.auswahl = liste.Finde(bez);
}

CBildTabelle::CBildTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("PICID");
}
int CBildTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "ZVNPICT"), GetBildFelder(), GetBildTags());
}
std::optional<std::string> CBildTabelle::LadeBild(int picid) {
  if (!m_pTabelle) return std::nullopt;
  try {
    if (m_pTabelle->seek(static_cast<double>(picid)) != SeekResult::Found) return std::nullopt;
    if (auto f = m_pTabelle->field("PICTURE")) return f->memoBytes();
  } catch (const Error& e) {
    Melde(e);
  }
  return std::nullopt;
}

CVarianteTabelle::CVarianteTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  ErzeugeRelation();
}
int CVarianteTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "VARIANTE"), GetVarianteFelder(), KeineTags());
}

std::string GetAnwenderPfad(const CDatenbank& db) { return zv::sys::joinPath(db.GlobalVerzeichnis("A"), "ZvnAnwender"); }

CAnwenderTabelle::CAnwenderTabelle(CDatenbank& db) : CTabelle(db) { Oeffne(db); }
int CAnwenderTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(GetAnwenderPfad(db), GetAnwenderFelder(), KeineTags());
}
