#include "calc/tables/material_tabelle.h"

#include <cmath>

#include "calc/tables/datenbank.h"
#include "platform/system/files.h"
#include "platform/xbase/error.h"
#include "platform/xbase/relation.h"

using zv::xbase::Error;

int RundeGanzzahl(double x) { return static_cast<int>(std::lround(x)); }

CMaterialTabelle::CMaterialTabelle(CDatenbank& db, std::string ordner) : CTabelle(db) {
  Oeffne(db, ordner);
  Waehle("PRIMARY");
  ErzeugeRelation();
}

int CMaterialTabelle::Oeffne(CDatenbank& db, const std::string& ordner) {
  const std::string pfad = ordner.empty() ? db.TabellenPfad("M", "MATERIAL") : zv::sys::joinPath(ordner, "MATERIAL");
  return OeffneOderErzeuge(pfad, GetMaterialFelder(), GetMaterialTags());
}

bool CMaterialTabelle::SucheMaterialName(std::string_view name) {
  if (!m_pTabelle) return false;
  bool gefunden = false;
  long recno = 0;
  try {
    m_pTabelle->selectTag("TAG_BEZ");
    gefunden = m_pTabelle->seek(name, true) == zv::xbase::SeekResult::Found;
    recno = m_pTabelle->recno();
  } catch (const Error& e) {
    Melde(e);
  }
  Waehle("PRIMARY");
  if (gefunden) m_pTabelle->go(recno);  // the found record stays current
  return gefunden;
}

bool CMaterialTabelle::GeheZuMaterial(int matnr) {
  if (!m_pTabelle) return false;
  try {
    Waehle("PRIMARY");
    return m_pTabelle->seek(static_cast<double>(matnr)) == zv::xbase::SeekResult::Found;
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
}

void CMaterialTabelle::FuelleMaterialCombo(AuswahlListe& liste, int maske, bool behalten, bool mitStrich) {
  if (!behalten) liste.Leere();
  if (mitStrich) liste.Fuege("-", 0);
  if (!m_pTabelle) return;
  static const struct {
    const char* feld;
    int bit;
  } kFlags[] = {{"LUFT", 1}, {"EROHR", 2}, {"SCHACHT", 4}, {"DAEMM", 8}, {"WAND", 16}};
  try {
    for (bool ok = m_pTabelle->top(); ok; ok = m_pTabelle->skip()) {
      bool nehmen = maske == 65535;
      for (const auto& f : kFlags)
        if (!nehmen && (maske & f.bit) && Spalte(f.feld).Logisch()) nehmen = true;
      if (nehmen) liste.Fuege(Spalte("BEZ").Text(), -Spalte("MATNR").Ganz());
    }
  } catch (const Error& e) {
    Melde(e);
  }
}

bool CMaterialTabelle::ErgaenzeFibersilikat() {
  if (!m_pTabelle) return false;
  // Once is enough: a second record of number 62 would only duplicate it.
  if (GeheZuMaterial(62)) return false;
  try {
    m_pTabelle->appendBlank();
    Spalte("BEZ").SetzeText("Fibersilikat");
    Spalte("MATNR").SetzeZahl(62);
    Spalte("LUFT").SetzeLogisch(false);
    Spalte("EROHR").SetzeLogisch(false);
    Spalte("SCHACHT").SetzeLogisch(true);
    Spalte("DAEMM").SetzeLogisch(false);
    Spalte("WAND").SetzeLogisch(true);
    m_pTabelle->flush();
    return true;
  } catch (const Error& e) {
    Melde(e);
    return false;
  }
}

CMatKennwTabelle::CMatKennwTabelle(CDatenbank& db, std::string ordner) : CTabelle(db) {
  Oeffne(db, ordner);
  Waehle("PRIMARY");
  ErzeugeRelation();
}

int CMatKennwTabelle::Oeffne(CDatenbank& db, const std::string& ordner) {
  const std::string pfad = ordner.empty() ? db.TabellenPfad("M", "MATKENNW") : zv::sys::joinPath(ordner, "MATKENNW");
  return OeffneOderErzeuge(pfad, GetMatKennwFelder(), GetMatKennwTags());
}

void CMatKennwTabelle::SetFilterMatKennw(std::string_view query, std::string_view sort) {
  if (!m_pRelation) return;
  try {
    m_pRelation->setSort(sort);
    m_pRelation->setQuery(query);
  } catch (const Error& e) {
    Melde(e);
  }
}
