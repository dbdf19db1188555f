// CZeta: entries, descriptions, catalogue insertion, editing and the record
// in the plant file.
#include <string>
#include <vector>

#include "calc/physics/tabellen.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

std::vector<std::string> TeileAuf(const std::string& text, char trenner) {
  std::vector<std::string> teile;
  std::string::size_type start = 0;
  while (true) {
    const auto pos = text.find(trenner, start);
    teile.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return teile;
}

std::string OhneFuehrendeLeerzeichen(const std::string& s) {
  const auto pos = s.find_first_not_of(' ');
  return pos == std::string::npos ? std::string() : s.substr(pos);
}

std::string OhneEndLeerzeichen(const std::string& s) {
  const auto pos = s.find_last_not_of(' ');
  return pos == std::string::npos ? std::string() : s.substr(0, pos + 1);
}

// One catalogue row read as one list: designation; mask; kind; angle
// dependent; value 1; value 2.
struct Katalogeintrag {
  std::string bezeichnung;
  std::uint32_t maske = 0;
  int art = 0;
  int winkelAbhaengig = 0;
  double wert1 = 0.0, wert2 = 0.0;
};

Katalogeintrag LeseKatalogtext(const std::string& text) {
  const auto teile = TeileAuf(text, ';');
  Katalogeintrag k;
  auto zahl = [&](std::size_t i) { return i < teile.size() ? TextNachDouble(teile[i]) : 0.0; };
  k.bezeichnung = teile.empty() ? std::string() : OhneEndLeerzeichen(teile[0]);
  k.maske = static_cast<std::uint32_t>(zv::text::parseLong(teile.size() > 1 ? teile[1] : std::string()));
  k.art = static_cast<int>(zahl(2));
  k.winkelAbhaengig = static_cast<int>(zahl(3));
  k.wert1 = zahl(4);
  k.wert2 = zahl(5);
  return k;
}

std::string Katalogtext(const zv::physics::KatalogZeile& z) { return OhneEndLeerzeichen(z.BEZ) + ";" + z.WERTE; }

CZeta::Grenzen g_Grenzen;

}  // namespace

void CZetaEintrag::Leeren() {
  Art = 0;
  Anzahl.Wert = 0;
  Bezeichnung.Text.clear();
  Winkel.Wert = 0.0;
  Zeta.Wert = 0.0;
  WinkelAbhaengig = 0;
  Wert1 = Wert2 = 0.0;
  Automatisch = 0;
}

bool CZetaEintrag::operator==(const CZetaEintrag& o) const {
  return Art == o.Art && Anzahl.Wert == o.Anzahl.Wert && Bezeichnung.Text == o.Bezeichnung.Text &&
         Winkel.Wert == o.Winkel.Wert && Zeta.Wert == o.Zeta.Wert &&
         WinkelAbhaengig == o.WinkelAbhaengig && Wert1 == o.Wert1 && Wert2 == o.Wert2 &&
         Sichtbar == o.Sichtbar && Automatisch == o.Automatisch;
}

const CZeta::Grenzen& CZeta::LeseGrenzen() {
  if (!g_Grenzen.gelesen) {
    using zv::physics::ProfilZahl;
    g_Grenzen.AnzZETAmax = ProfilZahl("ZETA", "AnzZETAmax", "10");
    g_Grenzen.ZETAmin = ProfilZahl("ZETA", "ZETAmin", "-100");
    g_Grenzen.ZETAmax = ProfilZahl("ZETA", "ZETAmax", "100");
    g_Grenzen.PSchallmin = ProfilZahl("ZETA", "PSchallmin", "0");
    g_Grenzen.PSchallmax = ProfilZahl("ZETA", "PSchallmax", "1000");
    g_Grenzen.PZetachallmin = ProfilZahl("ZETA", "PZetachallmin", "0");
    g_Grenzen.PZetachallmax = ProfilZahl("ZETA", "PZetachallmax", "5");
    g_Grenzen.KlappeZu = ProfilZahl("WRZ", "KlappeZu", "50.0");
    g_Grenzen.KlappeAuf = ProfilZahl("WRZ", "KlappeAuf", "1.2");
    g_Grenzen.gelesen = true;
  }
  return g_Grenzen;
}

CZeta::CZeta(bool temporaer) : Temporaer(temporaer ? 1 : 0) {
  const Grenzen& g = LeseGrenzen();
  for (int i = 0; i < 4; ++i) {
    CZetaEintrag& e = Eintrag[i];
    e.Sichtbar = 1;
    e.Anzahl.SetBeschreibung(1141 + i, 0, 40, 8, KWX_TYP_GANZ_POSITIV, 0, 0, 0, 0, 98, 0, g.AnzZETAmax);
    e.Bezeichnung.SetBeschreibung(1145 + i, 0, 224, 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
    e.Winkel.SetBeschreibung(1149 + i, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 91, 0, 0);
    e.Zeta.SetBeschreibung(1153 + i, 0, 85, 9, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 92, g.ZETAmin, g.ZETAmax);
  }
  SchalldaempferTyp.SetBeschreibung(1106, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  SchalldaempferHersteller.SetBeschreibung(1215, 0, 266, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  SchalldaempferDruck.SetBeschreibung(1108, 0, 10392, 28, KWX_TYP_DEZIMAL, LeseEinheit(1108, "768 # 0x0300"),
                                      0x0300, 1140, 0, 93, g.PSchallmin, g.PSchallmax);
  SchalldaempferZeta.SetBeschreibung(1109, 0, 10391, 24, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 10389, g.PZetachallmin,
                                     g.PZetachallmax);
  EintrittArt.SetBeschreibung(1157, 0, 0, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  EintrittWinkel.SetBeschreibung(1104, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 91, 30.0, 90.0);
  EintrittZeta.SetBeschreibung(1105, 0, 85, 9, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 92, g.ZETAmin, g.ZETAmax);
  AustrittArt.SetBeschreibung(1132, 0, 0, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  AustrittZeta.SetBeschreibung(1107, 0, 40, 8, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 92, g.ZETAmin, g.ZETAmax);
  KlappeAuswahl.SetBeschreibung(1216, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  KlappeAuf.SetBeschreibung(1218, 0, 85, 9, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 2, 92, 0.0, 1.2);
  KlappeAuf.Wert = g.KlappeAuf;
  KlappeZu.SetBeschreibung(1220, 0, 85, 9, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 2, 92, 1.2, 1000.0);
  KlappeZu.Wert = g.KlappeZu;
  KlappeHersteller.SetBeschreibung(1216, 0, 266, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  KlappeTyp.SetBeschreibung(1217, 0, 266, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
}

CZeta::CZeta(const CZeta& other) : CKWXBase(other), Temporaer(0) { *this = other; }

CZeta& CZeta::Hilfe() {
  // Never destroyed: calculations may still run while the program's other
  // statics are torn down.
  static CZeta& hilfe = *new CZeta(true);
  return hilfe;
}

CZeta& CZeta::operator=(const CZeta& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  for (int i = 0; i < kEintraege; ++i) Eintrag[i] = o.Eintrag[i];
  SchalldaempferHersteller = o.SchalldaempferHersteller;
  SchalldaempferTyp = o.SchalldaempferTyp;
  SchalldaempferDruck = o.SchalldaempferDruck;
  SchalldaempferZeta = o.SchalldaempferZeta;
  Schalldaempfermodus = o.Schalldaempfermodus;
  EintrittArt = o.EintrittArt;
  EintrittZeta = o.EintrittZeta;
  EintrittWinkel = o.EintrittWinkel;
  AustrittArt = o.AustrittArt;
  AustrittZeta = o.AustrittZeta;
  AustrittWinkel = o.AustrittWinkel;
  KlappeAuswahl = o.KlappeAuswahl;
  KlappeAuf = o.KlappeAuf;
  KlappeZu = o.KlappeZu;
  KlappeHersteller = o.KlappeHersteller;
  KlappeTyp = o.KlappeTyp;
  Hinweise = o.Hinweise;
  return *this;
}

bool CZeta::operator==(const CZeta& o) const {
  for (int i = 0; i < kEintraege; ++i)
    if (!(Eintrag[i] == o.Eintrag[i])) return false;
  return EingabeStatus == o.EingabeStatus && SchalldaempferHersteller.Text == o.SchalldaempferHersteller.Text &&
         SchalldaempferTyp.Text == o.SchalldaempferTyp.Text && SchalldaempferDruck.Wert == o.SchalldaempferDruck.Wert &&
         SchalldaempferZeta.Wert == o.SchalldaempferZeta.Wert && Schalldaempfermodus == o.Schalldaempfermodus &&
         EintrittArt.Wert == o.EintrittArt.Wert && EintrittZeta.Wert == o.EintrittZeta.Wert &&
         EintrittWinkel.Wert == o.EintrittWinkel.Wert && AustrittArt.Wert == o.AustrittArt.Wert &&
         AustrittZeta.Wert == o.AustrittZeta.Wert && AustrittWinkel.Wert == o.AustrittWinkel.Wert &&
         KlappeAuswahl.Wert == o.KlappeAuswahl.Wert && KlappeAuf.Wert == o.KlappeAuf.Wert &&
         KlappeZu.Wert == o.KlappeZu.Wert && KlappeHersteller.Text == o.KlappeHersteller.Text &&
         KlappeTyp.Text == o.KlappeTyp.Text && Hinweise == o.Hinweise;
}

int CZeta::UebernehmeKatalogzeile(const std::string& zeile, std::uint32_t maske, int n, double maxWinkel) {
  if (n < 0) {
    for (int i = 0; i < 4 && n < 0; ++i)
      if (Eintrag[i].Anzahl.Wert == 0) n = i;
    if (n < 0) return -1;
  }
  if (n >= kEintraege) return -1;
  const Katalogeintrag k = LeseKatalogtext(zeile);
  CZetaEintrag& e = Eintrag[n];
  e.Bezeichnung.Text = k.bezeichnung;
  e.Art = static_cast<std::int16_t>(k.art);
  e.WinkelAbhaengig = k.winkelAbhaengig;
  e.Wert1 = k.wert1;
  e.Wert2 = k.wert2;
  if (k.winkelAbhaengig == 0) {
    e.Zeta.Wert = k.wert1 * e.Anzahl.Wert;
    e.Winkel.Wert = k.wert2;
  } else {
    e.Winkel.Minimum = k.wert1;
    e.Winkel.Maximum = k.wert2;
    if (maxWinkel >= 1.0 && (maske & 0x2) && k.maske != 4 && (k.art == 1 || k.art == 2))
      e.Winkel.Maximum = maxWinkel;
  }
  return n;
}

int CZeta::FuegeWiderstandEin(int art, double winkel, int automatisch, std::uint32_t maske, int anzahl,
                              const std::string& bezeichnung) {
  if (anzahl == 0) return -1;
  for (const auto& zeile : zv::physics::Tabellen().ZetaKatalog()) {
    const std::string text = Katalogtext(zeile);
    const Katalogeintrag k = LeseKatalogtext(text);
    if ((maske & k.maske) == 0) continue;
    const bool passt = bezeichnung.empty() ? k.art == art : OhneFuehrendeLeerzeichen(k.bezeichnung) == bezeichnung;
    if (!passt) continue;
    const int n = UebernehmeKatalogzeile(text, maske, -1, 0.0);
    if (n < 0) return -1;
    CZetaEintrag& e = Eintrag[n];
    e.Automatisch = automatisch;
    e.Anzahl.Wert = anzahl;
    if ((e.Art >= 1 && e.Art <= 8) || e.Art == Abzweig || e.Art == Hosenstueck) {
      e.Winkel.Wert = winkel;
      e.Winkel.Status = 2;
    }
    ZetaEinesEintrags(n);
    return n;
  }
  return -1;
}

bool CZeta::FuegeHosenZetaEin() {
  std::int16_t art = Hosenstueck;
  const int zvh = zv::physics::Anlage().HosenstueckNachZvh();
  if (zvh != 0) art = zvh == 1 ? HosenstueckZvhEinfach : HosenstueckZvhAbzweige;
  if (ProfilLeseInt("ZETAVorEin", "Hose", 1) == 0) return true;
  int n = -1;
  for (int i = 0; i < 4 && n < 0; ++i) {
    const int a = Eintrag[i].Art;
    if (a == Hosenstueck || a == HosenstueckZvhEinfach || a == HosenstueckZvhAbzweige) n = i;
  }
  for (int i = 0; i < 4 && n < 0; ++i)
    if (Eintrag[i].Anzahl.Wert == 0) n = i;
  if (n < 0) {
    zv::physics::ZeigeMeldung(zv::text::loadString(10365));
    return false;
  }
  CZetaEintrag& e = Eintrag[n];
  e.Wert1 = 10.0;
  e.Wert2 = 90.0;
  e.Winkel.Wert = 45.0;
  e.Anzahl.Wert = 1;
  e.Art = art;
  e.WinkelAbhaengig = art == Hosenstueck ? 1 : 0;
  switch (art) {
    case Hosenstueck:
      e.Bezeichnung.Text = zv::text::loadString(10359);
      e.Zeta.Wert = 0.7;
      break;
    case HosenstueckZvhEinfach:
      e.Bezeichnung.Text = zv::text::loadString(10582);
      e.Zeta.Wert = 0.6;
      break;
    default:
      e.Bezeichnung.Text = zv::text::loadString(10581);
      e.Zeta.Wert = 2.6;
      break;
  }
  e.Zeta.Status = 2;
  e.Automatisch = 1;
  return true;
}

bool CZeta::UebernehmeEintraege(const CZeta& other) {
  for (int i = 0; i < 4; ++i) {
    const CZetaEintrag& q = other.Eintrag[i];
    if (q.Anzahl.Wert == 0) continue;
    int n = -1;
    for (int j = 0; j < 4 && n < 0; ++j)
      if (Eintrag[j].Anzahl.Wert == 0) n = j;
    if (n < 0) {
      zv::physics::ZeigeMeldung(zv::text::loadString(10370));
      return false;
    }
    CZetaEintrag& z = Eintrag[n];
    z.Art = q.Art;
    z.Anzahl.Wert = q.Anzahl.Wert;
    z.Bezeichnung.Text = q.Bezeichnung.Text;
    z.Sichtbar = q.Sichtbar;
    z.Winkel.Wert = q.Winkel.Wert;
    z.Zeta.Wert = q.Zeta.Wert;
    z.WinkelAbhaengig = q.WinkelAbhaengig;
    z.Wert1 = q.Wert1;
    z.Wert2 = q.Wert2;
    z.Zeta.Status = q.Zeta.Status;
  }
  return true;
}

bool CZeta::GetAbzweigZeta(double& zeta) const {
  for (int i = 0; i < 4; ++i)
    if (Eintrag[i].Art == Abzweig) {
      zeta = Eintrag[i].Zeta.Wert;
      return true;
    }
  return false;
}

bool CZeta::HatKnickAb(int n) const {
  for (int i = n < 0 ? 0 : n; i < 4; ++i) {
    const int a = Eintrag[i].Art;
    if (a == Bogen1 || a == Bogen2 || a == Knick) return true;
  }
  return false;
}

void CZeta::LoescheEintrag(int n) {
  if (n >= 0 && n < kEintraege) Eintrag[n].Leeren();
}

void CZeta::LoescheAlle() {
  for (auto& e : Eintrag) e.Leeren();
}

void CZeta::LoescheArt(int art) {
  for (int i = 0; i < 4; ++i)
    if (Eintrag[i].Art == art) Eintrag[i].Leeren();
}

void CZeta::LoescheEintragArt(int art, int automatisch) {
  for (int i = 0; i < 4; ++i)
    if (Eintrag[i].Art == art && Eintrag[i].Automatisch == automatisch) {
      Eintrag[i].Leeren();
      return;
    }
}

void CZeta::LoescheHosenstueck() {
  for (int i = 0; i < 4; ++i) {
    const int a = Eintrag[i].Art;
    if ((a == Hosenstueck || a == HosenstueckZvhEinfach || a == HosenstueckZvhAbzweige) &&
        Eintrag[i].Automatisch == 1)
      Eintrag[i].Leeren();
  }
}

void CZeta::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (const auto& e : Eintrag) {
    e.Anzahl.Serialize(ar);
    e.Bezeichnung.Serialize(ar);
    e.Winkel.Serialize(ar);
    e.Zeta.Serialize(ar);
    ar.i32(e.Art);
    ar.i32(e.WinkelAbhaengig);
    ar.f64(e.Wert1);
    ar.f64(e.Wert2);
    ar.i32(e.Sichtbar);
    ar.i32(Hinweise);
    ar.i32(e.Automatisch);
  }
  SchalldaempferTyp.Serialize(ar);
  SchalldaempferDruck.Serialize(ar);
  SchalldaempferZeta.Serialize(ar);
  ar.i32(Schalldaempfermodus);
  SchalldaempferHersteller.Serialize(ar);
  EintrittArt.Serialize(ar);
  EintrittZeta.Serialize(ar);
  EintrittWinkel.Serialize(ar);
  AustrittArt.Serialize(ar);
  AustrittZeta.Serialize(ar);
  AustrittWinkel.Serialize(ar);
  ar.i32(EingabeStatus);
  KlappeAuswahl.Serialize(ar);
  KlappeAuf.Serialize(ar);
  KlappeZu.Serialize(ar);
  KlappeHersteller.Serialize(ar);
  KlappeTyp.Serialize(ar);
}

void CZeta::Serialize(zv::archive::ArchiveReader& ar, int version) {
  for (auto& e : Eintrag) {
    e.Anzahl.Serialize(ar);
    e.Bezeichnung.Serialize(ar);
    e.Winkel.Serialize(ar);
    e.Zeta.Serialize(ar);
    e.Art = static_cast<std::int16_t>(ar.i32());
    e.WinkelAbhaengig = ar.i32();
    e.Wert1 = ar.f64();
    e.Wert2 = ar.f64();
    e.Sichtbar = ar.i32();
    if (version >= 2) Hinweise = ar.i32();
    e.Automatisch = version >= 16 ? ar.i32() : 0;
  }
  SchalldaempferTyp.Serialize(ar);
  SchalldaempferDruck.Serialize(ar);
  if (version >= 19) {
    SchalldaempferZeta.Serialize(ar);
    Schalldaempfermodus = ar.i32();
    SchalldaempferHersteller.Serialize(ar);
  } else {
    Schalldaempfermodus = 1;
    SchalldaempferHersteller.Text.clear();
  }
  EintrittArt.Serialize(ar);
  EintrittZeta.Serialize(ar);
  EintrittWinkel.Serialize(ar);
  AustrittArt.Serialize(ar);
  AustrittZeta.Serialize(ar);
  if (version >= 2) AustrittWinkel.Serialize(ar);
  EingabeStatus = ar.i32();
  if (version >= 4) {
    KlappeAuswahl.Serialize(ar);
    KlappeAuf.Serialize(ar);
    KlappeZu.Serialize(ar);
  }
  if (version >= 47) {
    KlappeHersteller.Serialize(ar);
    KlappeTyp.Serialize(ar);
  }
}

const std::string& CZeta::GetSektion() {
  static const std::string kSektion = "ZETA";
  return kSektion;
}

int CZeta::EintragVon(const CWerte* wert, const char*& feld) const {
  for (int i = 0; i < 4; ++i) {
    const CZetaEintrag& e = Eintrag[i];
    if (wert == &e.Anzahl) return feld = "Anzahl", i;
    if (wert == &e.Winkel) return feld = "Winkel", i;
    if (wert == &e.Zeta) return feld = "Zeta", i;
  }
  feld = nullptr;
  return -1;
}

void CZeta::Vorschlag(CWerte* wert) {
  const char* feld = nullptr;
  const int n = EintragVon(wert, feld);
  if (n >= 0 && wert == &Eintrag[n].Zeta) {
    ZetaEinesEintrags(n);
    Eintrag[n].Zeta.Status = 2;
  } else if (wert == &KlappeAuf) {
    KlappeAuf.Wert = LeseGrenzen().KlappeAuf;
    KlappeAuf.Status = 2;
  } else if (wert == &KlappeZu) {
    KlappeZu.Wert = LeseGrenzen().KlappeZu;
    KlappeZu.Status = 2;
  }
}

int CZeta::WertGeaendert(CWerte* wert) {
  const char* feld = nullptr;
  const int n = EintragVon(wert, feld);
  if (n >= 0) {
    CZetaEintrag& e = Eintrag[n];
    if (wert == &e.Anzahl) {
      if (e.Anzahl.Wert == 0)
        e.Leeren();
      else if (e.Zeta.Status != 0)
        ZetaEinesEintrags(n);
    } else if (wert == &e.Winkel) {
      if (e.Zeta.Status != 0) ZetaEinesEintrags(n);
    } else {
      const double getippt = e.Zeta.Wert;
      ZetaEinesEintrags(n);
      if (e.Zeta.Wert != getippt) {
        e.Zeta.Wert = getippt;
        e.Zeta.Status = 0;
      }
    }
    return 1;
  }
  if (wert == &KlappeAuf || wert == &KlappeZu) {
    CWDouble& w = *static_cast<CWDouble*>(wert);
    const double getippt = w.Wert;
    Vorschlag(wert);
    if (w.Wert != getippt) {
      w.Wert = getippt;
      w.Status = 0;
    }
    return 1;
  }
  return 0;
}

int CZeta::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  auto pruefe = [&](CWerte& w) { fehler += PruefeUndSammle(w, meldungen, fehlerIds); };
  for (int i = 0; i < 4; ++i) {
    CZetaEintrag& e = Eintrag[i];
    pruefe(e.Anzahl);
    if (e.Anzahl.Wert == 0) e.Leeren();
    if (e.WinkelAbhaengig == 1)
      pruefe(e.Winkel);
    else if (e.Art != Knick)
      e.Winkel.Wert = 0.0;
    pruefe(e.Zeta);
  }
  pruefe(SchalldaempferDruck);
  pruefe(SchalldaempferZeta);
  if (EintrittArt.Wert == 1) pruefe(EintrittWinkel);
  if (EintrittArt.Wert == 2) pruefe(EintrittZeta);
  // The outlet coefficient is the user's only for a manual outlet (kind 2),
  // as the calculation and the inlet's check take it.
  if (AustrittArt.Wert == 2) pruefe(AustrittZeta);
  EingabeStatus = fehler ? 2 : 1;
  return fehler;
}
