// The result operations of the chimney head: searches, the merge of the
// maximum-draught companions, the overall verdict, statistics and the print
// quantities of the report.
#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/skopf.h"
#include "kwxlib/core/kwxfunc.h"

namespace {
bool HatNebenluft(const CAufBauE* s) { return s && s->m_Nebenluft.Wert != 0; }
}  // namespace

int CSKopf::SucheErgebnis(int code) const {
  for (int i = AnzahlErgebnisse() - 1; i >= 0; --i)
    if (Ergebnisse[static_cast<std::size_t>(i)] && Ergebnisse[static_cast<std::size_t>(i)]->Fallcode == code)
      return i;
  return -1;
}

int CSKopf::SucheHauptErgebnis() const {
  if (HatNebenluft(Struktur())) {
    const int i = SucheErgebnis(FALL_VOLLLAST | FALL_NEBENLUFT);
    if (i >= 0) return i;
  }
  return SucheErgebnis(FALL_VOLLLAST);
}

// The last part-load case. A maximum-draught companion (code 130, 138)
// carries the part-load bit too, but it is a case of its own: its verdict is
// taken separately and its values are no part-load values.
int CSKopf::LetzterTeillastFall() const {
  for (int i = AnzahlErgebnisse() - 1; i >= 0; --i) {
    const CErgebnis* e = Ergebnisse[static_cast<std::size_t>(i)].get();
    if (e && (e->Fallcode & FALL_TEILLAST) && !(e->Fallcode & FALL_MAXZUG)) return i;
  }
  return -1;
}

int CSKopf::SucheTeillastErgebnis(int code) const {
  if (code & FALL_TEILLAST) return -1;
  return LetzterTeillastFall();
}

void CSKopf::FasseErgebnisseZusammen() {
  for (int i = AnzahlErgebnisse() - 1; i >= 0; --i) {
    const CErgebnis* begleiter = Ergebnisse[static_cast<std::size_t>(i)].get();
    if (!begleiter || !(begleiter->Fallcode & FALL_MAXZUG)) continue;
    const int basisCode = begleiter->Fallcode & ~FALL_MAXZUG;
    for (int j = i - 1; j >= 0; --j) {
      CErgebnis* basis = Ergebnisse[static_cast<std::size_t>(j)].get();
      if (!basis || basis->Fallcode != basisCode) continue;
      basis->PzMaxZug = begleiter->Pz;
      basis->PzeMaxZug = begleiter->Pze;
      if (begleiter->Erfuellt[BEDINGUNG_MAXZUG] == 0) {
        basis->Erfuellt[BEDINGUNG_MAXZUG] = 0;
        basis->GesamtErfuellt = 0;
      }
      break;
    }
  }
}

int CSKopf::NachweisErfuellt() const {
  zv::results::KopfDokument& doc = zv::results::Kopfdokument();
  if (!doc.ErgebnisseGueltig()) return 0;
  if (doc.MehrfachBelegung()) {
    // Formed from the result itself, not from whatever the last walk of the
    // display rows left behind: the checks of every operating state and of
    // the sections, and the S row (reached value not above its limit).
    if (!ErgebnisMF) return 0;
    const CErgebnis_MF& mf = *ErgebnisMF;
    return mf.AlleErfuellt() && !((mf.SGrenze - mf.SWert) < 0.0) ? 1 : 0;
  }
  int haupt = SucheHauptErgebnis();
  if (haupt < 0) haupt = 0;
  if (haupt >= AnzahlErgebnisse() || !Ergebnisse[static_cast<std::size_t>(haupt)]) return 0;
  bool erfuellt = Ergebnisse[static_cast<std::size_t>(haupt)]->GesamtErfuellt != 0;
  auto und = [&](int i) {
    if (i >= 0 && Ergebnisse[static_cast<std::size_t>(i)])
      erfuellt = erfuellt && Ergebnisse[static_cast<std::size_t>(i)]->GesamtErfuellt != 0;
  };
  und(SucheTeillastErgebnis(FALL_VOLLLAST));
  const bool nl = HatNebenluft(Struktur());
  und(SucheErgebnis(nl ? 137 : 129));
  und(SucheErgebnis(nl ? 138 : 130));
  return erfuellt ? 1 : 0;
}

void CSKopf::ErgebnisWerteZuruecksetzen() {
  for (auto& e : Ergebnisse)
    if (e) e->Pz = e->Pze;
}

void CSKopf::SetzeStatistik(int index, int flag, int anzahl, double wert) {
  if (index < 0) throw std::invalid_argument("CSKopf::SetzeStatistik: negative index");
  const auto i = static_cast<std::size_t>(index);
  if (ErgebnisMF) {
    auto& zeilen = ErgebnisMF->Statistik;
    if (i + 1 > zeilen.size()) zeilen.push_back(std::make_unique<CErgebnisStat>());
    auto& zeile = zeilen.at(i);
    if (!zeile) zeile = std::make_unique<CErgebnisStat>();
    zeile->Flag = static_cast<std::uint8_t>(flag);
    zeile->Wert = wert;
    zeile->Anzahl += static_cast<std::uint32_t>(anzahl);
    return;
  }
  CErgebnis* e = Ergebnisse.at(i).get();
  if (!e) throw std::invalid_argument("CSKopf::SetzeStatistik: no result at index");
  e->StatistikFlag = static_cast<std::uint8_t>(flag);
  e->StatistikWert = wert;
  e->StatistikAnzahl += static_cast<std::uint32_t>(anzahl);
}

std::string CSKopf::FallText(int code) {
  if (code & FALL_MAXZUG) return "Größter zulässiger Unterdruck";
  std::string text;
  const int last = code & ~FALL_NEBENLUFT;
  if (last == FALL_VOLLLAST)
    text = zv::results::Kopfdokument().Einstellwert() ? "Einstellwert" : "Volllast";
  else if (last == FALL_TEILLAST)
    text = "Teillast";
  if (code & FALL_NEBENLUFT) text += " (" + std::string("NL aktiv") + ")";
  return text;
}

bool CSKopf::ErgebnisGroesse(int& cursor, std::string& wert, std::string& name) {
  static const char* const kNamen[22] = {"Pz",     "Pze",    "Tiob",    "Tob",    "Tg",      "Wm",
                                         "Wo",     "Pzmin",  "HzuD",    "HzuDmax", "Pz_tl",  "Pze_tl",
                                         "Tiob_tl", "Tob_tl", "Tg_tl",   "Wm_tl",  "Wo_tl",  "Fkt_p",
                                         "Fkt_t",  "Fkt_pmin", "Fkt_hzud", "Fkt_w"};
  wert.clear();
  if (cursor < 0 || cursor >= 22) return false;
  if (cursor == 0) {
    m_GroesseHaupt = SucheHauptErgebnis();
    if (m_GroesseHaupt <= 0) m_GroesseHaupt = 0;
    m_GroesseTeil = LetzterTeillastFall();
  }
  // Only asked while the results are valid; an empty list has nothing to give.
  if (m_GroesseHaupt >= AnzahlErgebnisse() || !Ergebnisse[static_cast<std::size_t>(m_GroesseHaupt)]) return false;
  const CErgebnis& haupt = *Ergebnisse[static_cast<std::size_t>(m_GroesseHaupt)];
  const CErgebnis* teil =
      m_GroesseTeil >= 0 && m_GroesseTeil < AnzahlErgebnisse() ? Ergebnisse[static_cast<std::size_t>(m_GroesseTeil)].get()
                                                               : nullptr;
  const CAufBauE* s = Struktur();
  const double vz = s && s->Ueberdruck() != 0 ? -1.0 : 1.0;
  const int eintrag = cursor++;
  name = kNamen[eintrag];

  auto zahl = [&](double x, double faktor) {
    CWDouble w;
    w.Wert = Runden(x, faktor);
    w.GetDruckText(wert);
  };
  const CErgebnis& r = (eintrag >= 10 && teil) ? *teil : haupt;
  auto texte = [&](int k) {
    wert = haupt.PruefText(k);
    if (teil) wert += "\t/ " + teil->PruefText(k);
  };
  switch (eintrag) {
    case 0: case 10: zahl(vz * r.Pz, 100.0); break;
    case 1: case 11: zahl(vz * r.Pze, 100.0); break;
    case 2: case 12: zahl(r.Tiob, 10.0); break;
    case 3: case 13: zahl(r.Tob, 10.0); break;
    case 4: case 14: zahl(r.Tg, 10.0); break;
    case 5: case 15: zahl(r.Wm, 100.0); break;
    case 6: case 16: zahl(r.Wo, 100.0); break;
    case 7: zahl(r.Pzmin, 100.0); break;
    case 8: zahl(r.HzuD, 10.0); break;
    case 9: zahl(r.HzuDmax, 10.0); break;
    case 17: texte(0); break;
    case 18: texte(1); break;
    case 19: texte(2); break;
    case 20: texte(4); break;
    case 21: texte(3); break;
    default: break;
  }
  if (eintrag >= 17 && wert.empty()) wert = "0";
  return true;
}
