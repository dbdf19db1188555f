#include "quote/document/qebkopfdaten.h"

#include <cstddef>

#include "platform/archive/archive.h"
#include "quote/document/qebumgebung.h"

using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

void CQebProjekt::Leeren() {
  for (auto& w : Werte) w.Text.clear();
}

namespace {

// Files before version 8 kept postcode and town in one value: the part
// before the first blank is the postcode.
void TeilePostleitzahl(std::string& ort, std::string& plz) {
  const std::size_t p = ort.find(' ');
  if (p == std::string::npos) {
    plz.clear();
    return;
  }
  plz = ort.substr(0, p);
  ort = ort.substr(p + 1);
}

}  // namespace

void CQebProjekt::Serialize(ArchiveWriter& ar) const {
  for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 19, 20, 21, 22, 32, 16, 17, 18, 33, 34}) Werte[i].Serialize(ar);
  ar.f64(Hoehe1);
  for (int i : {35, 12, 13, 11, 23, 24, 25, 36, 15, 3, 37, 38, 39, 28, 14}) Werte[i].Serialize(ar);
}

void CQebProjekt::Serialize(ArchiveReader& ar) {
  const int v = QebArchivVersion();
  for (int i : {0, 1, 2, 4, 5}) Werte[i].Serialize(ar);
  if (v >= 69) Werte[6].Serialize(ar);
  for (int i : {7, 8, 9, 10, 19, 20, 21, 22, 32}) Werte[i].Serialize(ar);
  if (v >= 6)
    for (int i : {16, 17, 18}) Werte[i].Serialize(ar);
  if (v >= 8) {
    Werte[33].Serialize(ar);
    Werte[34].Serialize(ar);
    Hoehe1 = ar.f64();
  } else {
    TeilePostleitzahl(Werte[EORT].Text, Werte[EPLZ].Text);
    TeilePostleitzahl(Werte[SORT].Text, Werte[SPLZ].Text);
  }
  if (v >= 21)
    for (int i : {35, 12, 13}) Werte[i].Serialize(ar);
  if (v >= 28)
    for (int i : {11, 23, 24, 25}) Werte[i].Serialize(ar);
  if (v >= 34) Werte[36].Serialize(ar);
  if (v >= 51) Werte[15].Serialize(ar);
  if (v >= 63)
    for (int i : {3, 37, 38, 39}) Werte[i].Serialize(ar);
  if (v >= 80)
    for (int i : {28, 14}) Werte[i].Serialize(ar);
}

CQEBKunde::CQEBKunde() {
  // Fourteen texts of the address row described as any text without a
  // control; country and spare keep the default description.
  for (int i = 0; i < 14; ++i) {
    Werte[i].ControlId = 0;
    Werte[i].EingabeTyp = KWX_TYP_TEXT;
  }
}

const std::string& CQEBKunde::GetSektion() {
  static const std::string s = "QEbKunde";
  return s;
}

void CQEBKunde::Leeren() {
  for (auto& w : Werte) w.Text.clear();
}

void CQEBKunde::Serialize(ArchiveWriter& ar) const {
  for (const auto& w : Werte) w.Serialize(ar);
}

void CQEBKunde::Serialize(ArchiveReader& ar) {
  for (int i = 0; i < 14; ++i) Werte[i].Serialize(ar);
  if (QebArchivVersion() >= 43) {
    Werte[14].Serialize(ar);
    Werte[15].Serialize(ar);
  }
}

CAufbau::CAufbau() = default;

void CAufbau::Serialize(ArchiveWriter& ar) const {
  ar.i32(Boden ? 1 : 0);
  ar.i32(Innen ? 1 : 0);
  ar.i32(Schacht ? 1 : 0);
  ar.i32(Aufsatz ? 1 : 0);
  ar.i32(Verschleiss ? 1 : 0);
  ar.i32(Eintritt);
  ar.i32(Zweitpruefung ? 1 : 0);
  Wert2.Serialize(ar);
  Wert1.Serialize(ar);
}

void CAufbau::Serialize(ArchiveReader& ar) {
  Boden = ar.i32() != 0;
  Innen = ar.i32() != 0;
  Schacht = ar.i32() != 0;
  Aufsatz = ar.i32() != 0;
  Verschleiss = ar.i32() != 0;
  Eintritt = ar.i32();
  Zweitpruefung = ar.i32() != 0;
  if (QebArchivVersion() >= 33) {
    Wert2.Serialize(ar);
    Wert1.Serialize(ar);
  }
}
