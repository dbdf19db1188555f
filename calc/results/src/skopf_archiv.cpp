// The chimney head's block of the plant file, with the results it owns.
// The block has no header or length: writer and reader walk the same
// sequence, and the file version decides which fields are present.
#include <stdexcept>
#include <utility>

#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"
#include "platform/archive/archive.h"

namespace {
// The smallest case block: 14 doubles, 4 int32 and an empty counted string.
constexpr std::size_t kMinErgebnisBytes = 14 * 8 + 4 * 4 + 1;
}  // namespace

void CSKopf::Serialize(zv::archive::ArchiveWriter& ar) const {
  if (AktFall < -1 || AktFall >= AnzahlErgebnisse())
    throw std::invalid_argument("CSKopf::Serialize: current case index outside the results");
  for (int i = 0; i <= AktFall; ++i)
    if (!Ergebnisse[static_cast<std::size_t>(i)])
      throw std::invalid_argument("CSKopf::Serialize: missing result record");
  Verkleidung.Serialize(ar);
  Daemmwiderstand.Serialize(ar);
  Daemmdicke.Serialize(ar);
  WdwAnrechenbar.Serialize(ar);
  AlphaAussen.Serialize(ar);
  Aussendurchmesser.Serialize(ar);
  Schichten.Serialize(ar);
  ar.i32(MitSchichten);
  ar.f64(Flaeche);
  ar.i32(Form);
  ar.i32(AktFall);
  ar.i32(EingabeStatus);
  ar.f64(Reserve);
  if (!zv::results::IstSpdName(zv::results::ArchivName())) {
    ar.i32(ErgebnisMF ? 1 : 0);
    for (int z : {0, 1, 2, 3, 6}) ar.i32(Zustandsindex[z]);
    if (ErgebnisMF) ErgebnisMF->Serialize(ar);
    ar.i32(Zustandsindex[4]);
    ar.i32(Zustandsindex[5]);
  }
  for (int i = 0; i <= AktFall; ++i) Ergebnisse[static_cast<std::size_t>(i)]->Serialize(ar);
  Muendung.Serialize(ar);
}

void CSKopf::Serialize(zv::archive::ArchiveReader& ar, int version) {
  // Read into a fresh head and take it over only when the whole block was
  // read, so that a damaged file leaves this head as it was.
  CSKopf t;
  t.Verkleidung.Serialize(ar);
  t.Daemmwiderstand.Serialize(ar);
  t.Daemmdicke.Serialize(ar);
  t.WdwAnrechenbar.Serialize(ar);
  t.AlphaAussen.Serialize(ar);
  t.Aussendurchmesser.Serialize(ar);
  t.Schichten.Serialize(ar, version);
  t.MitSchichten = ar.i32();
  t.Flaeche = ar.f64();
  t.Form = ar.i32();
  const std::int32_t n = ar.i32();
  if (n < -1) throw zv::archive::ArchiveError("chimney head: invalid number of results");
  t.AktFall = n;
  t.EingabeStatus = ar.i32();
  t.Reserve = ar.f64();
  const bool mitMF = version >= 5 && !zv::results::IstSpdName(zv::results::ArchivName());
  const bool mitEF = mitMF && version >= 98;
  if (mitMF) {
    const std::int32_t vorhanden = ar.i32();
    if (vorhanden != 0 && vorhanden != 1)
      throw zv::archive::ArchiveError("chimney head: invalid multiple-occupancy mark");
    for (int z : {0, 1, 2, 3, 6}) t.Zustandsindex[z] = ar.i32();
    if (vorhanden) {
      t.ErgebnisMF = std::make_unique<CErgebnis_MF>();
      t.ErgebnisMF->Serialize(ar, version);
    }
    if (mitEF) {
      t.Zustandsindex[4] = ar.i32();
      t.Zustandsindex[5] = ar.i32();
    }
  }
  ar.requireCount(static_cast<std::uint64_t>(n + 1), kMinErgebnisBytes);
  for (std::int32_t i = 0; i <= n; ++i) {
    auto e = std::make_unique<CErgebnis>();
    e->Serialize(ar, version);
    t.Ergebnisse.push_back(std::move(e));
  }
  if (version >= 52) t.Muendung.Serialize(ar, version);
  UebernimmGelesenes(t, mitMF, mitEF);
}

// Takes the stored fields of a head just read. Fields 14 to 17 of the block
// are taken only when the file held them; the references, the second-case
// mark and the head state are not part of the block.
void CSKopf::UebernimmGelesenes(CSKopf& t, bool mitMF, bool mitEF) {
  Verkleidung = t.Verkleidung;
  Daemmwiderstand = t.Daemmwiderstand;
  Daemmdicke = t.Daemmdicke;
  WdwAnrechenbar = t.WdwAnrechenbar;
  AlphaAussen = t.AlphaAussen;
  Aussendurchmesser = t.Aussendurchmesser;
  Schichten = t.Schichten;
  MitSchichten = t.MitSchichten;
  Flaeche = t.Flaeche;
  Form = t.Form;
  AktFall = t.AktFall;
  EingabeStatus = t.EingabeStatus;
  Reserve = t.Reserve;
  if (mitMF) {
    ErgebnisMF = std::move(t.ErgebnisMF);
    for (int z : {0, 1, 2, 3, 6}) Zustandsindex[z] = t.Zustandsindex[z];
  }
  if (mitEF) {
    Zustandsindex[4] = t.Zustandsindex[4];
    Zustandsindex[5] = t.Zustandsindex[5];
  }
  Ergebnisse = std::move(t.Ergebnisse);
  // Files older than version 52 have no outlet record: a fresh one (t's).
  Muendung = t.Muendung;
}
