// Plant files of old versions, one just below each version gate of the
// document's own words: every word a version lacks gets its default (the
// value held, the profile, or the fixed default), every word it has is
// read. The component records in these files are empty records of that
// version (all bytes zero, as long as their own classes read them at that
// version); their layouts are their modules' concern.
#include <functional>
#include <map>

#include "dokument_umfeld.h"
#include "platform/archive/archive.h"

namespace doc_test {
namespace {

// The bytes an empty record of one version takes: the record is read from
// zeros and as many bytes as it consumed are the record. A record that
// refuses a count of 0 (a compound has at least one room) gets 1 there.
std::string LeererSatz(const std::function<void(zv::archive::ArchiveReader&)>& lesen) {
  std::string daten(1 << 16, '\0');
  for (int versuch = 0;; ++versuch) {
    zv::archive::ArchiveReader ar(daten);
    try {
      lesen(ar);
      return daten.substr(0, ar.position());
    } catch (const zv::archive::ArchiveError&) {
      // The refused count is one of the last two words read.
      const std::size_t p = ar.position();
      std::size_t wort = 0;
      for (std::size_t k : {4u, 8u})
        if (wort == 0 && p >= k && daten.compare(p - k, 4, std::string(4, '\0')) == 0) wort = p - k + 1;
      if (versuch > 8 || wort == 0) throw;
      daten[wort - 1] = 1;
    }
  }
}

// The record `satz` with its input-status word set to 1. The word is
// found by reading the record's start back with one byte after the other
// set to a mark: the byte that brings the mark into the status is the
// word's first. `status` reads what it can and answers the status read.
// The place is kept per record kind and version.
std::string MitStatus(const std::string& satz, const std::string& art,
                      const std::function<int(const std::string&)>& status) {
  static std::map<std::string, std::size_t> stellen;
  auto it = stellen.find(art);
  for (std::size_t i = 0; it == stellen.end() && i + 4 <= satz.size(); ++i) {
    std::string probe = satz.substr(0, i + 4);
    probe[i] = 7;
    if (status(probe) == 7) it = stellen.emplace(art, i).first;
  }
  if (it == stellen.end()) {
    ADD_FAILURE() << "kein Eingabestatus im Satz " << art;
    return satz;
  }
  std::string mit = satz;
  mit[it->second] = 1;
  return mit;
}

// Values the hand-made file holds where its version has the word.
constexpr int kKondensatDatei = 1, kWminDatei = 1, kGasDatei = 1, kSchichtenDatei = 0, kOrtDatei = 99,
              kStartDatei = 3, kZusatzDatei = 0, kGemeinsamDatei = 1;
// Values of the profile and of the process before the load.
constexpr int kKondensatProfil = 3, kWminProfil = 4, kGasProfil = 5, kSchichtenProfil = 6;

// A single-occupancy plant file of version v with or without stored
// results; every heat generator, connecting piece and chimney section has
// input status 1.
std::string AlteDatei(int v, bool ergebnisse) {
  CZorvaneDoc muster;
  const int vorher = g_DateiVersion;
  g_DateiVersion = v;
  muster.SetzeAktuell();
  muster.Serialisiert = 1;
  zv::archive::ArchiveWriter ar;
  ar.i32(v);
  if (v >= 3) {
    ar.i32(1);  // restrictive calculation
    ar.i32(2);  // input limits "Keine Eingabegrenzen"
  }
  if (v >= 4) ar.i32(0);  // single occupancy
  if (v >= 17) ar.i32(kKondensatDatei);
  if (v >= 27) ar.i32(kWminDatei);
  if (v >= 43) ar.i32(kGasDatei);
  ar.bytes(LeererSatz([&](auto& r) { muster.Aufbau.Serialize(r, v); }));
  ar.i32(ergebnisse ? 1 : 0);  // stored results flag
  muster.BaueListenEinfach();
  ar.bytes(LeererSatz([&](auto& r) { muster.Projekt.Serialize(r, v); }));
  ar.bytes(LeererSatz([&](auto& r) { muster.Bemerkung.Serialize(r); }));
  ar.bytes(LeererSatz([&](auto& r) { muster.AufRaum.Serialize(r, v, false); }));
  // One probe object each: constructing one reads the profile. A record's
  // start ends in the middle of the record: what was read before the end
  // stays in the probe.
  CSchorn schornProbe;
  CVerb verbProbe;
  CWaerme waermeProbe;
  const auto rohrStatus = [v](CRohr& probe) {
    return [&probe, v](const std::string& satz) {
      probe.EingabeStatus = 0;
      zv::archive::ArchiveReader r(satz);
      try {
        probe.Serialize(r, v);
      } catch (const std::exception&) {
      }
      return probe.EingabeStatus;
    };
  };
  const auto waermeStatus = [&](const std::string& satz) {
    waermeProbe.m_Status = 0;
    zv::archive::ArchiveReader r(satz);
    try {
      waermeProbe.Serialize(r, v, false);
    } catch (const std::exception&) {
    }
    return static_cast<int>(waermeProbe.m_Status);
  };
  const std::string fassung = std::to_string(v);
  for (auto& w : muster.WaermeListe)
    ar.bytes(MitStatus(LeererSatz([&](auto& r) { w->Serialize(r, v, false); }), "W" + fassung, waermeStatus));
  for (auto& c : muster.VerbListe)
    ar.bytes(MitStatus(LeererSatz([&](auto& r) { c->Serialize(r, v); }), "V" + fassung, rohrStatus(verbProbe)));
  for (auto& s : muster.SchornListe)
    ar.bytes(MitStatus(LeererSatz([&](auto& r) { s->Serialize(r, v); }), "S" + fassung, rohrStatus(schornProbe)));
  if (v >= 49) ar.i32(kGemeinsamDatei);
  ar.bytes(LeererSatz([&](auto& r) { muster.NebenLuft.Serialize(r, v); }));
  ar.bytes(LeererSatz([&](auto& r) { muster.SKopf.Serialize(r, v); }));
  ar.bytes(LeererSatz([&](auto& r) { muster.HosenSt.Serialize(r, v); }));
  if (v >= 23) ar.bytes(LeererSatz([&](auto& r) { CLuftVerbund().Serialize(r, v); }));
  if (v >= 24) ar.bytes(LeererSatz([&](auto& r) { muster.Sauger.Serialize(r, v); }));
  if (v >= 30) ar.bytes(LeererSatz([&](auto& r) { muster.WTauscher.Serialize(r, v); }));
  if (v >= 35) ar.bytes(LeererSatz([&](auto& r) { muster.AbgasAbluft.Serialize(r, v); }));
  if (v >= 45) ar.bytes(LeererSatz([&](auto& r) { muster.OberflTemp.Serialize(r, v); }));
  if (v >= 50) ar.i32(0);  // the EN 13384 word: read, never used
  if (v >= 81) ar.i32(kSchichtenDatei);
  if (v >= 94) ar.i32(kOrtDatei);
  if (v >= 99) ar.i32(kStartDatei);
  if (v >= 103) ar.i32(kZusatzDatei);
  muster.Serialisiert = 0;
  g_DateiVersion = vorher;
  return ar.data();
}

TEST_F(DokumentTest, AlteVersionenBekommenDieVorgabenIhrerVersion) {
  // A structure record of version 97 on sets the occupancy maxima.
  const int maxBelegungen = g_MaxBelegungen, maxFst = g_MaxFstJeBelegung;
  ProfilSchreibeString("Kondensation", "Kondensat", std::to_string(kKondensatProfil));
  ProfilSchreibeString("Wmin", "Wmin", std::to_string(kWminProfil));
  ProfilSchreibeString("Gaskonstante", "R", std::to_string(kGasProfil));
  ProfilSchreibeString("WDW", "Schichten", std::to_string(kSchichtenProfil));
  // One version below each gate of the document's words, and the last
  // version before the current one.
  for (int v : {2, 3, 9, 16, 22, 23, 26, 29, 34, 42, 44, 48, 49, 52, 80, 93, 98, 102, 117}) {
    SCOPED_TRACE("Version " + std::to_string(v));
    const std::string datei = AlteDatei(v, true);
    zv::plant::g_Restriktiv = 0;
    GrenzModus = 1;
    dialoge.befehle.clear();
    CZorvaneDoc doc;
    std::string fehler;
    ASSERT_TRUE(doc.LadeAusDaten(datei, "Alt.ZQ1", &fehler)) << fehler;
    EXPECT_EQ(g_DateiVersion, v);
    // Older than 3: the process keeps its calculation kind and limits.
    EXPECT_EQ(zv::plant::g_Restriktiv, v >= 3 ? 1 : 0);
    EXPECT_EQ(GrenzModus, v >= 3 ? 2 : 1);
    EXPECT_EQ(doc.Mehrfachbelegung, 0);
    EXPECT_EQ(doc.Kondensat, v >= 17 ? kKondensatDatei : kKondensatProfil);
    EXPECT_EQ(doc.Wmin, v >= 27 ? kWminDatei : kWminProfil);
    EXPECT_EQ(doc.Gaskonstante, v >= 43 ? kGasDatei : kGasProfil);
    // Without the word: the first multiple-occupancy room's value, 0 here.
    EXPECT_EQ(doc.GemeinsamerRaum, v >= 49 ? kGemeinsamDatei : 0);
    EXPECT_EQ(doc.EN13384, 1);
    EXPECT_EQ(doc.Schichten, v >= 81 ? kSchichtenDatei : kSchichtenProfil);
    EXPECT_EQ(doc.OrtId, v >= 94 ? kOrtDatei : 0);
    EXPECT_EQ(doc.StartIndex, v >= 99 ? kStartDatei : 0);
    EXPECT_EQ(doc.Zusatzmerker, v >= 103 ? kZusatzDatei : 1);
    // The compound of the file is not in use: the document keeps its own.
    EXPECT_EQ(doc.LuftVerbund.EingabeStatus, 0);
    // Results of an old file are not trusted; the plant is recalculated.
    EXPECT_EQ(doc.ErgebnisGueltig, 0);
    EXPECT_EQ(dialoge.befehle, std::vector<int>{40005});
    // Before 53 the stored input states are not trusted: entered
    // components are to be checked again. (With stored results the range
    // check marks the empty records of every version.)
    CZorvaneDoc ohne;
    ASSERT_TRUE(ohne.LadeAusDaten(AlteDatei(v, false), "Alt.ZQ1", &fehler)) << fehler;
    const int status = v >= 53 ? 1 : 2;
    for (auto& w : ohne.WaermeListe) EXPECT_EQ(w->m_Status, static_cast<std::uint32_t>(status));
    for (auto& c : ohne.VerbListe) EXPECT_EQ(c->EingabeStatus, status);
    for (auto& c : ohne.SchornListe) EXPECT_EQ(c->EingabeStatus, status);
    EXPECT_EQ(dialoge.befehle, std::vector<int>{40005});  // nothing more posted
    // Saved again, it is a file of the current version.
    CZorvaneDoc wieder;
    ASSERT_TRUE(wieder.LadeAusDaten(doc.SpeichereInDaten("Alt.ZQ1"), "Alt.ZQ1"));
    EXPECT_EQ(wieder.OrtId, doc.OrtId);
    EXPECT_EQ(wieder.Zusatzmerker, doc.Zusatzmerker);
  }
  zv::plant::g_Restriktiv = 1;
  GrenzModus = 0;
  g_MaxBelegungen = maxBelegungen;
  g_MaxFstJeBelegung = maxFst;
}

}  // namespace
}  // namespace doc_test
