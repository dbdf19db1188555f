#include "calc/document/projekt.h"

#include "platform/archive/archive.h"

namespace {
// Control ids of the described values (0: no description).
constexpr std::uint16_t kControlIds[CProjekt::kTexte] = {1203, 1215, 1205, 1207, 1208, 1209, 1210, 1212,
                                                          1213, 1558, 1225, 0,    1211, 0,    0,    0,
                                                          1217, 1218, 1219, 1220, 0,    1544, 1545, 0};
}  // namespace

CProjekt::CProjekt() { Beschreibe(); }

CProjekt::CProjekt(const CProjekt& other) : CProjekt() { *this = other; }

void CProjekt::Beschreibe() {
  for (int i = 0; i < kTexte; ++i) {
    if (kControlIds[i] == 0) continue;
    const bool plz = i == EPLZ || i == SPLZ;
    Werte[i].SetBeschreibung(kControlIds[i], 79, plz ? 266 : 0, plz ? 40 : 8, -1, 0, 0, 0, 0, 0, 0.0, 0.0);
  }
}

CProjekt& CProjekt::operator=(const CProjekt& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  Status = o.Status;
  for (int i = 0; i < kTexte; ++i) {
    // Contact person and mobile keep their own description.
    if (i == EANSPRECH || i == EHANDY)
      Werte[i].Text = o.Werte[i].Text;
    else
      Werte[i] = o.Werte[i];
  }
  Schornsteinfeger = o.Schornsteinfeger;
  for (int i = 0; i < 3; ++i) Reserviert[i] = o.Reserviert[i];
  ReserviertZahl = o.ReserviertZahl;
  HoeheEmpfaenger = o.HoeheEmpfaenger;
  HoeheStandort = o.HoeheStandort;
  return *this;
}

bool CProjekt::operator==(const CProjekt& o) const {
  for (int i = 0; i < kTexte; ++i)
    if (Werte[i].Text != o.Werte[i].Text) return false;
  for (int i = 0; i < 3; ++i)
    if (Reserviert[i] != o.Reserviert[i]) return false;
  return true;
}

const std::string& CProjekt::GetSektion() {
  static const std::string s = "PROJEKT";
  return s;
}

void CProjekt::TeilePostleitzahl(std::string& ort, std::string& plz) {
  const auto blank = ort.find(' ');
  if (blank == std::string::npos) {
    plz.clear();
    return;
  }
  plz = ort.substr(0, blank);
  ort = ort.substr(blank + 1);
}

void CProjekt::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (int i = NUMMER; i <= EFAX; ++i) Werte[i].Serialize(ar);
  for (int i = SNAME1; i <= ANREDE; ++i) Werte[i].Serialize(ar);
  for (int i : {KDNR, MATCHCODE, VERTNR}) Werte[i].Serialize(ar);
  Werte[EPLZ].Serialize(ar);
  Werte[SPLZ].Serialize(ar);
  ar.f64(HoeheEmpfaenger);
  for (int i : {RABATT, EEMAIL, EURL}) Werte[i].Serialize(ar);
  Werte[EHANDY].Serialize(ar);
  Werte[EANSPRECH].Serialize(ar);
  ar.i32(Status);
  ar.string(Schornsteinfeger);
  for (const auto& t : Reserviert) ar.string(t);
  ar.i32(ReserviertZahl);
}

void CProjekt::Serialize(zv::archive::ArchiveReader& ar, int v) {
  for (int i = NUMMER; i <= EFAX; ++i) Werte[i].Serialize(ar);
  for (int i = SNAME1; i <= ANREDE; ++i) Werte[i].Serialize(ar);
  if (v >= 6)
    for (int i : {KDNR, MATCHCODE, VERTNR}) Werte[i].Serialize(ar);
  if (v >= 20) {
    Werte[EPLZ].Serialize(ar);
    Werte[SPLZ].Serialize(ar);
    HoeheEmpfaenger = ar.f64();
  } else {
    TeilePostleitzahl(Werte[EORT].Text, Werte[EPLZ].Text);
    TeilePostleitzahl(Werte[SORT].Text, Werte[SPLZ].Text);
    HoeheEmpfaenger = -99.0;
    HoeheStandort = -99.0;
  }
  if (v >= 21)
    for (int i : {RABATT, EEMAIL, EURL}) Werte[i].Serialize(ar);
  if (v >= 38) Werte[EHANDY].Serialize(ar);
  if (v >= 41) Werte[EANSPRECH].Serialize(ar);
  Status = v >= 51 ? ar.i32() : 1;
  if (v >= 96) Schornsteinfeger = ar.string();
  if (v >= 103)
    for (auto& t : Reserviert) t = ar.string();
  if (v >= 111) ReserviertZahl = ar.i32();
}
