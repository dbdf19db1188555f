// The pipe section: members and their defaults, the copy modes, the
// comparison and the record in the plant file.
#include "calc/physics/components/rohr.h"

#include <algorithm>
#include <cctype>

#include "calc/physics/components/anlage.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/core/werte.h"
#include "platform/archive/archive.h"
#include "platform/text/codepage.h"
#include "platform/text/cformat.h"

unsigned g_RohrKopiermodus = ROHR_KOPIE_ALLES;
std::string g_ArchivDateiName;
int CRohr::s_RSVariante = 1;

namespace {
constexpr std::uint16_t kMeter = 0x0500;

// Largest count of per-case states or construction types a plant file may
// hold; a larger count is a damaged file.
constexpr std::int64_t kMaxListe = 10000;

// The exhaust-air valves are filed only in files named "*.SPD". The ending
// is compared without regard to case: a file renamed to ".spd" would
// otherwise be misread from that field on.
bool IstSpdDatei(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ende = name.substr(name.size() - 4);
  for (char& c : ende) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ende == ".SPD";
}

std::string SchneideAnTab(const std::string& text) {
  std::string t = text.substr(0, text.find('\t'));
  const auto anfang = t.find_first_not_of(" \r\n");
  if (anfang == std::string::npos) return {};
  const auto ende = t.find_last_not_of(" \r\n");
  return t.substr(anfang, ende - anfang + 1);
}

void KopiereListe(std::vector<std::unique_ptr<CRechnen>>& ziel, const std::vector<std::unique_ptr<CRechnen>>& quelle) {
  ziel.clear();
  for (const auto& z : quelle) ziel.push_back(z ? std::make_unique<CRechnen>(*z) : nullptr);
}
}  // namespace

// ---- CBauart ----

void CBauart::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.string(Name);
  ar.f64(Wanddicke);
  ar.f64(Waermewiderstand);
  ar.f64(RauhigkeitInnen);
  ar.f64(RauhigkeitAussen);
  ar.i32(Code1);
  ar.i32(Code2);
  ar.i32(Wert1);
  ar.f64(Wert2);
  ar.i32(Wert3);
  ar.i32(Flag);
  for (const Lage& l : Lagen) {
    ar.i32(l.Material);
    ar.f64(l.Dicke);
    ar.i32(l.Flag);
  }
}

void CBauart::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Name = ar.string();
  Wanddicke = ar.f64();
  Waermewiderstand = ar.f64();
  RauhigkeitInnen = ar.f64();
  RauhigkeitAussen = ar.f64();
  Code1 = static_cast<std::int16_t>(ar.i32());
  Code2 = static_cast<std::int16_t>(ar.i32());
  Wert1 = ar.i32();
  Wert2 = ar.f64();
  if (version >= 14) Wert3 = ar.i32();
  if (version >= 35) Flag = ar.i32();
  for (Lage& l : Lagen) {
    l.Material = static_cast<std::int16_t>(ar.i32());
    l.Dicke = ar.f64();
    l.Flag = ar.i32();
  }
}

// ---- Construction ----

CRohr::CRohr() {
  Material.SetBeschreibung(1083, 0, 214, 26, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Zusatztext.SetBeschreibung(1743, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Gesamthoehe.SetBeschreibung(1038, 0, 40, 8, KWX_TYP_DEZIMAL, kMeter, kMeter, 0, 0, 0, 0, 0);
  Text3.SetBeschreibung(1084, 0, 222, 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Text4.SetBeschreibung(1185, 0, 215, 24, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Wandaufbau.SetBeschreibung(1638, 0, 223, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  VersatzWinkel.SetBeschreibung(1218, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 91, 0, 80);
  VersatzMass.SetBeschreibung(1219, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 0, 0, 59, 0, 99999);
  VersatzLaenge.SetBeschreibung(1220, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 0, 0, 59, 0, 99999);
  VersatzHoehe.SetBeschreibung(1221, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 0, 0, 59, 0, 99999);
  s_RSVariante = ProfilLeseInt("Global", "RSVariante", 1);
}

CRohr::CRohr(const CRohr& other) : CRohr() { KopiereVon(other, ROHR_KOPIE_ALLES); }

CRohr::~CRohr() = default;

CRohr& CRohr::operator=(const CRohr& other) {
  if (this != &other) KopiereVon(other, g_RohrKopiermodus);
  return *this;
}

const ModulKlasse* CRohr::GetRuntimeClass() const { return &modulklasse::CRohr; }

const RohrGrunddaten* CRohr::Grunddaten() const { return Aufbau != nullptr ? Aufbau->Grunddaten() : nullptr; }

std::unique_ptr<CRechnen> CRohr::NeuerZustand() const { return std::make_unique<CRechnen>(Grunddaten()); }

void CRohr::LeereZustaende() {
  ZustaendeA.clear();
  ZustaendeB.clear();
}

void CRohr::KopiereVon(const CRohr& o, unsigned modus) {
  if (modus & ROHR_KOPIE_A) {
    EingabeStatus = o.EingabeStatus;
    UebernehmePosition(o);
    Laenge = o.Laenge;
    WirksameHoehe = o.WirksameHoehe;
    Gesamthoehe = o.Gesamthoehe;
    Prozent1 = o.Prozent1;
    Laenge1 = o.Laenge1;
    Prozent2 = o.Prozent2;
    Laenge2 = o.Laenge2;
    Prozent3 = o.Prozent3;
    Laenge3 = o.Laenge3;
    Laenge4 = o.Laenge4;
    Prozent4 = o.Prozent4;
    ZetaSumme = o.ZetaSumme;
    AlphaAussen = o.AlphaAussen;
    Umgebungstemperatur = o.Umgebungstemperatur;
    LUES = o.LUES;
    Wert5 = o.Wert5;
    FolgeFlaeche = o.FolgeFlaeche;
    VersatzWinkel = o.VersatzWinkel;
    VersatzMass = o.VersatzMass;
    VersatzLaenge = o.VersatzLaenge;
    VersatzHoehe = o.VersatzHoehe;
    Kettensumme = o.Kettensumme;
    Reserve1 = o.Reserve1;
    Reserve2 = o.Reserve2;
    Reserve3 = o.Reserve3;
    Reserve4 = o.Reserve4;
    Eintrittswinkel = o.Eintrittswinkel;
    Eintrittsart = o.Eintrittsart;
    WinkelUebernehmen = o.WinkelUebernehmen;
    Luftfuehrung = o.Luftfuehrung;
    Luftformstuecke = o.Luftformstuecke;
    Formstuecke = o.Formstuecke;
    Kennung = o.Kennung;
    Wert6 = o.Wert6;
    Aufsatz = o.Aufsatz;
    HatUeberstroem = o.HatUeberstroem;
    Ueberstroem = o.Ueberstroem ? o.Ueberstroem->Kopie() : nullptr;
    AbluftVentile = o.AbluftVentile ? o.AbluftVentile->Kopie() : nullptr;
    VerbLuft = o.VerbLuft ? o.VerbLuft->Kopie() : nullptr;
    std::copy(std::begin(o.VersatzSchalter), std::end(o.VersatzSchalter), std::begin(VersatzSchalter));
    Wert8 = o.Wert8;
    LetzterFall = o.LetzterFall;
    KopiereListe(ZustaendeA, o.ZustaendeA);
    KopiereListe(ZustaendeB, o.ZustaendeB);
    Kennzeichnung = o.Kennzeichnung;
  }
  if (modus & ROHR_KOPIE_Q) {
    QForm = o.QForm;
    Dh = o.Dh;
    Flaeche = o.Flaeche;
    Umfang = o.Umfang;
    SeiteA = o.SeiteA;
    SeiteB = o.SeiteB;
    DhAussen = o.DhAussen;
    QFormS = o.QFormS;
    DhS = o.DhS;
    FlaecheS = o.FlaecheS;
    UmfangS = o.UmfangS;
    SeiteAS = o.SeiteAS;
    SeiteBS = o.SeiteBS;
    WertS2 = o.WertS2;
    WertS1 = o.WertS1;
  }
  if (modus & ROHR_KOPIE_B) {
    Aufbau = o.Aufbau;
    BauartAktiv1 = o.BauartAktiv1;
    BauartAktiv2 = o.BauartAktiv2;
    BauartAktiv3 = o.BauartAktiv3;
    Material = o.Material;
    Zusatztext = o.Zusatztext;
    HerstellerS = o.HerstellerS;
    Bauweise = o.Bauweise;
    Wanddicke = o.Wanddicke;
    Waermewiderstand = o.Waermewiderstand;
    Rauhigkeit = o.Rauhigkeit;
    RauhigkeitAussen = o.RauhigkeitAussen;
    Schichten = o.Schichten;
    Wandaufbau = o.Wandaufbau;
    WanddickeInnenrohr = o.WanddickeInnenrohr;
    Daemmdicke = o.Daemmdicke;
    Text3 = o.Text3;
    Text4 = o.Text4;
    BauweiseSchacht = o.BauweiseSchacht;
    WaermewiderstandSchacht = o.WaermewiderstandSchacht;
    WanddickeSchacht = o.WanddickeSchacht;
    RauhigkeitSchacht = o.RauhigkeitSchacht;
    BauartIndex1 = o.BauartIndex1;
    BauartIndex2 = o.BauartIndex2;
    BauartIndex3 = o.BauartIndex3;
    Bauarten1.clear();
    Bauarten2.clear();
    Bauarten3.clear();
    Hersteller = o.Hersteller;
    Wert7 = o.Wert7;
  }
}

bool CRohr::operator==(const CRohr& o) const {
  const CWDouble* const d1[] = {&Laenge, &WirksameHoehe, &Gesamthoehe, &Dh, &Flaeche, &Umfang, &SeiteA, &SeiteB,
                                &Wanddicke, &DhAussen, &Waermewiderstand, &Prozent1, &Laenge1, &Prozent2,
                                &Laenge2, &Prozent3, &Laenge3, &Rauhigkeit, &RauhigkeitAussen, &ZetaSumme,
                                &AlphaAussen, &Umgebungstemperatur, &LUES, &WanddickeInnenrohr, &Daemmdicke,
                                &DhS, &FlaecheS, &UmfangS, &SeiteAS, &SeiteBS, &RauhigkeitSchacht, &Wert5,
                                &WanddickeSchacht, &Eintrittswinkel, &VersatzWinkel, &VersatzMass,
                                &VersatzLaenge, &VersatzHoehe};
  const CWDouble* const d2[] = {&o.Laenge, &o.WirksameHoehe, &o.Gesamthoehe, &o.Dh, &o.Flaeche, &o.Umfang,
                                &o.SeiteA, &o.SeiteB, &o.Wanddicke, &o.DhAussen, &o.Waermewiderstand,
                                &o.Prozent1, &o.Laenge1, &o.Prozent2, &o.Laenge2, &o.Prozent3, &o.Laenge3,
                                &o.Rauhigkeit, &o.RauhigkeitAussen, &o.ZetaSumme, &o.AlphaAussen,
                                &o.Umgebungstemperatur, &o.LUES, &o.WanddickeInnenrohr, &o.Daemmdicke, &o.DhS,
                                &o.FlaecheS, &o.UmfangS, &o.SeiteAS, &o.SeiteBS, &o.RauhigkeitSchacht,
                                &o.Wert5, &o.WanddickeSchacht, &o.Eintrittswinkel, &o.VersatzWinkel,
                                &o.VersatzMass, &o.VersatzLaenge, &o.VersatzHoehe};
  for (std::size_t i = 0; i < std::size(d1); ++i)
    if (d1[i]->Wert != d2[i]->Wert) return false;
  if (Kettensumme != o.Kettensumme || Reserve1 != o.Reserve1 || Reserve2 != o.Reserve2 ||
      Reserve3 != o.Reserve3 || Reserve4 != o.Reserve4)
    return false;
  if (Material.Text != o.Material.Text || Zusatztext.Text != o.Zusatztext.Text || Text3.Text != o.Text3.Text ||
      Text4.Text != o.Text4.Text)
    return false;
  if ((AbluftVentile == nullptr) != (o.AbluftVentile == nullptr)) return false;
  if (AbluftVentile && !AbluftVentile->IstGleich(*o.AbluftVentile)) return false;
  if (Formstuecke != o.Formstuecke || Luftformstuecke != o.Luftformstuecke) return false;
  if (!Schichten.IstGleich(o.Schichten)) return false;
  if (Wert8 != o.Wert8 || HatUeberstroem != o.HatUeberstroem || Aufsatz != o.Aufsatz || Wert7 != o.Wert7 ||
      HerstellerS != o.HerstellerS || Hersteller != o.Hersteller || BauartIndex1 != o.BauartIndex1 ||
      BauartIndex2 != o.BauartIndex2 || BauartIndex3 != o.BauartIndex3 || Kennung != o.Kennung ||
      BauartAktiv1 != o.BauartAktiv1 || BauartAktiv2 != o.BauartAktiv2 || BauartAktiv3 != o.BauartAktiv3)
    return false;
  if (!std::equal(std::begin(VersatzSchalter), std::end(VersatzSchalter), std::begin(o.VersatzSchalter)))
    return false;
  if (Wandaufbau.Wert != o.Wandaufbau.Wert || BauweiseSchacht.Wert != o.BauweiseSchacht.Wert ||
      QFormS.Wert != o.QFormS.Wert || Bauweise.Wert != o.Bauweise.Wert || QForm.Wert != o.QForm.Wert ||
      Eintrittsart.Wert != o.Eintrittsart.Wert)
    return false;
  if (Luftfuehrung != o.Luftfuehrung || WinkelUebernehmen != o.WinkelUebernehmen ||
      EingabeStatus != o.EingabeStatus)
    return false;
  if (VerbLuft && o.VerbLuft && !VerbLuft->IstGleich(*o.VerbLuft)) return false;
  if (Ueberstroem && o.Ueberstroem && !Ueberstroem->IstGleich(*o.Ueberstroem)) return false;
  return true;
}

int CRohr::PruefeInnenrohrMitMassen(std::string& text, std::vector<int>* fehlerIds) {
  int fehler = 0;
  PruefeInnenrohr(text, fehlerIds, &fehler);
  if (fehler && GrenzmeldungMitWert::Aktiv() && text.ends_with("\r\n"))
    text.insert(text.size() - 2,
                FormatiereText(" – Innenrohr %.3f m, Schacht %.3f m: Ringspalt %.3f m, Dämmdicke %.3f m",
                               {QForm.Wert == 0 ? Dh.Wert : SeiteA.Wert, QFormS.Wert == 0 ? DhS.Wert : SeiteAS.Wert,
                                BerechneRingspalt(), Daemmdicke.Wert}));
  return fehler;
}

void CRohr::UebernimmPruefmarken(const CRohr& von) {
  EingabeStatus = von.EingabeStatus;
  Schichten.EingabeStatus = von.Schichten.EingabeStatus;
  Formstuecke.EingabeStatus = von.Formstuecke.EingabeStatus;
  Luftformstuecke.EingabeStatus = von.Luftformstuecke.EingabeStatus;
  if (VerbLuft && von.VerbLuft) VerbLuft->UebernimmPruefmarken(*von.VerbLuft);
  if (Ueberstroem && von.Ueberstroem) Ueberstroem->UebernimmPruefmarken(*von.Ueberstroem);
  if (AbluftVentile && von.AbluftVentile) AbluftVentile->UebernimmPruefmarken(*von.AbluftVentile);
}

// ---- Plant-file record ----

void CRohr::Serialize(zv::archive::ArchiveWriter& ar) const {
  Material.Serialize(ar);
  Laenge.Serialize(ar);
  WirksameHoehe.Serialize(ar);
  Gesamthoehe.Serialize(ar);
  const CWerte* const werte[] = {&QForm, &Dh, &Flaeche, &Umfang, &SeiteA, &SeiteB, &Bauweise, &Wanddicke,
                                 &DhAussen, &Waermewiderstand, &Prozent1, &Laenge1, &Prozent2, &Laenge2,
                                 &Rauhigkeit, &ZetaSumme, &AlphaAussen, &Umgebungstemperatur,
                                 &RauhigkeitAussen, &LUES, &WanddickeInnenrohr, &Daemmdicke, &Text3,
                                 &Wandaufbau, &Eintrittswinkel, &Eintrittsart, &Text4, &BauweiseSchacht,
                                 &WaermewiderstandSchacht, &QFormS, &DhS, &FlaecheS, &UmfangS, &SeiteAS,
                                 &SeiteBS, &RauhigkeitSchacht, &WanddickeSchacht, &Wert5};
  for (const CWerte* w : werte) w->Serialize(ar);
  Luftformstuecke.Serialize(ar);
  Schichten.Serialize(ar);
  Formstuecke.Serialize(ar);
  FolgeFlaeche.Serialize(ar);
  ar.i32(VerbLuft ? 1 : 0);
  ar.f64(Kettensumme);
  ar.i32(Wert6);
  ar.i32(BauartIndex1);
  ar.i32(BauartIndex2);
  ar.i32(BauartIndex3);
  ar.i32(LetzterFall);
  ar.i32(EingabeStatus);
  ar.i32(WinkelUebernehmen);
  ar.i32(BauartAktiv1);
  ar.i32(BauartAktiv2);
  ar.i32(BauartAktiv3);
  ar.i32(Hersteller);
  ar.i32(Wert7);
  ar.i32(static_cast<std::int32_t>(Bauarten1.size()));
  ar.i32(static_cast<std::int32_t>(Bauarten2.size()));
  ar.i32(static_cast<std::int32_t>(Bauarten3.size()));
  for (const auto* liste : {&Bauarten1, &Bauarten2, &Bauarten3})
    for (const auto& b : *liste) b->Serialize(ar);
  if (VerbLuft) VerbLuft->Serialize(ar);
  ar.i16(LetzterFall);
  for (int i = 0; i <= LetzterFall; ++i) {
    ZustaendeA.at(i)->Serialize(ar);
    ZustaendeB.at(i)->Serialize(ar);
  }
  ar.i32(Aufsatz);
  if (IstSpdDatei(g_ArchivDateiName)) {
    if (!AbluftVentile) throw zv::archive::ArchiveError("Abluftventile fehlen");
    AbluftVentile->Serialize(ar);
  }
  Prozent3.Serialize(ar);
  Laenge3.Serialize(ar);
  VersatzWinkel.Serialize(ar);
  VersatzMass.Serialize(ar);
  VersatzLaenge.Serialize(ar);
  VersatzHoehe.Serialize(ar);
  for (std::int32_t s : VersatzSchalter) ar.i32(s);
  Kennzeichnung.Serialize(ar);
  ar.i32(HerstellerS);
  Laenge4.Serialize(ar);
  Prozent4.Serialize(ar);
  ar.i32(HatUeberstroem);
  if (HatUeberstroem) {
    if (!Ueberstroem) throw zv::archive::ArchiveError("Überströmöffnung fehlt");
    Ueberstroem->Serialize(ar);
  }
  ar.i32(Wert8);
  Zusatztext.Serialize(ar);
  WertS2.Serialize(ar);
  WertS1.Serialize(ar);
  GrenzWdwErreicht = PruefeGrenzWDW();
}

void CRohr::Serialize(zv::archive::ArchiveReader& ar, int version) {
  using zv::archive::ArchiveError;
  Material.Serialize(ar);
  Laenge.Serialize(ar);
  WirksameHoehe.Serialize(ar);
  if (version >= 11) Gesamthoehe.Serialize(ar);
  CWerte* const werte[] = {&QForm, &Dh, &Flaeche, &Umfang, &SeiteA, &SeiteB, &Bauweise, &Wanddicke,
                           &DhAussen, &Waermewiderstand, &Prozent1, &Laenge1, &Prozent2, &Laenge2,
                           &Rauhigkeit, &ZetaSumme, &AlphaAussen, &Umgebungstemperatur, &RauhigkeitAussen,
                           &LUES, &WanddickeInnenrohr, &Daemmdicke, &Text3, &Wandaufbau, &Eintrittswinkel,
                           &Eintrittsart, &Text4, &BauweiseSchacht, &WaermewiderstandSchacht, &QFormS, &DhS,
                           &FlaecheS, &UmfangS, &SeiteAS, &SeiteBS, &RauhigkeitSchacht, &WanddickeSchacht,
                           &Wert5};
  for (CWerte* w : werte) w->Serialize(ar);
  Luftformstuecke.Serialize(ar, version);
  Schichten.Serialize(ar, version);
  Formstuecke.Serialize(ar, version);
  FolgeFlaeche.Serialize(ar);
  const bool mitLuft = ar.i32() != 0;
  Kettensumme = ar.f64();
  Wert6 = ar.i32();
  BauartIndex1 = ar.i32();
  BauartIndex2 = ar.i32();
  BauartIndex3 = ar.i32();
  std::int32_t letzter = ar.i32();
  EingabeStatus = ar.i32();
  WinkelUebernehmen = ar.i32();
  BauartAktiv1 = ar.i32();
  BauartAktiv2 = ar.i32();
  BauartAktiv3 = ar.i32();
  Hersteller = ar.i32();
  Wert7 = ar.i32();
  const std::int32_t n1 = ar.i32(), n2 = ar.i32(), n3 = ar.i32();
  // A construction-type record has at least 141 bytes (its fields without
  // the gated ones and with an empty name).
  for (std::int32_t n : {n1, n2, n3})
    if (n < 0 || n > kMaxListe) throw ArchiveError("Bauartenliste: ungültige Anzahl");
  ar.requireCount(static_cast<std::uint64_t>(n1) + n2 + n3, 141);
  auto lies = [&](std::vector<std::unique_ptr<CBauart>>& liste, std::int32_t n) {
    liste.clear();
    for (std::int32_t i = 0; i < n; ++i) {
      auto b = std::make_unique<CBauart>();
      b->Serialize(ar, version);
      liste.push_back(std::move(b));
    }
  };
  lies(Bauarten1, n1);
  lies(Bauarten2, n2);
  lies(Bauarten3, n3);
  if (mitLuft) {
    if (!VerbLuft) {
      if (TeileFabrik() == nullptr) throw ArchiveError("Verbrennungsluftleitung kann nicht gelesen werden");
      VerbLuft = TeileFabrik()->NeueVerbLuft(Aufbau);
    }
    VerbLuft->Serialize(ar, version);
  }
  if (version >= 87) letzter = ar.i16();
  if (letzter < -1 || letzter > kMaxListe) throw ArchiveError("Berechnungsfälle: ungültiger Index");
  LetzterFall = static_cast<std::int16_t>(letzter);
  LeereZustaende();
  if (LetzterFall >= 0) ar.requireCount(2 * (static_cast<std::uint64_t>(LetzterFall) + 1), 8);
  for (int i = 0; i <= LetzterFall; ++i) {
    ZustaendeA.push_back(NeuerZustand());
    ZustaendeA.back()->Serialize(ar, version);
    ZustaendeB.push_back(NeuerZustand());
    ZustaendeB.back()->Serialize(ar, version);
  }
  if (version >= 9) Aufsatz = ar.i32();
  if (IstSpdDatei(g_ArchivDateiName) && version >= 24) {
    if (!AbluftVentile) {
      if (TeileFabrik() == nullptr) throw ArchiveError("Abluftventile können nicht gelesen werden");
      AbluftVentile = TeileFabrik()->NeueAbluftVentile();
    }
    AbluftVentile->Serialize(ar, version);
  }
  if (version >= 53) {
    Prozent3.Serialize(ar);
    Laenge3.Serialize(ar);
  } else {
    KonvertiereWandVor53();
  }
  if (version >= 56) {
    VersatzWinkel.Serialize(ar);
    VersatzMass.Serialize(ar);
    VersatzLaenge.Serialize(ar);
    VersatzHoehe.Serialize(ar);
    for (std::int32_t& s : VersatzSchalter) s = ar.i32();
  }
  if (version >= 65) Kennzeichnung.Serialize(ar);
  if (version >= 66) HerstellerS = ar.i32();
  if (version >= 78) {
    Laenge4.Serialize(ar);
    Prozent4.Serialize(ar);
  } else {
    GleicheZonenAus();
  }
  if (version >= 85) {
    HatUeberstroem = ar.i32();
    if (HatUeberstroem) {
      if (!Ueberstroem) {
        if (TeileFabrik() == nullptr) throw ArchiveError("Überströmöffnung kann nicht gelesen werden");
        Ueberstroem = TeileFabrik()->NeuesUeberStroem();
      }
      Ueberstroem->Serialize(ar, version);
    }
  }
  if (version >= 90) Wert8 = ar.i32();
  if (version >= 109) Zusatztext.Serialize(ar);
  if (version >= 115) {
    WertS2.Serialize(ar);
    WertS1.Serialize(ar);
  }
  GrenzWdwErreicht = PruefeGrenzWDW();
}

namespace {
MaterialSuche g_MaterialSuche = nullptr;
}
void SetzeMaterialSuche(MaterialSuche suche) { g_MaterialSuche = suche; }

void CRohr::KonvertiereWandVor53() {
  auto nummer = [](const std::string& name) -> int {
    return g_MaterialSuche != nullptr ? g_MaterialSuche(name) : 0;
  };
  if (Wandaufbau.Wert == 1) {
    for (SCHICHT& s : Schichten.Schicht) {
      s.Bezeichnung.Text = SchneideAnTab(s.Bezeichnung.Text);
      if (nummer(s.Bezeichnung.Text) <= 0) s.Systemnummer = 0;
      if (s.Dicke.Wert > 0) s.Benutzt = 1;
    }
  } else if (Wandaufbau.Wert == 0) {
    // Empty layers of a new wall: their values cleared, their descriptions
    // (control ids, limits) kept, which a default layer does not carry.
    const CWdw leer;
    SCHICHT& s = Schichten.Schicht[0];
    s.KopiereVon(leer.Schicht[0]);
    s.Bezeichnung.Text = Material.Text;
    // The material's number comes from the material table by its name; the
    // old rule took the construction-type switch as material number.
    const int matnr = nummer(Material.Text);
    if (matnr > 0) CWdw::LadeKennwerte(s, matnr);
    s.Dicke.Wert = Luftfuehrung == 0 ? Wanddicke.Wert : WanddickeInnenrohr.Wert;
    s.Waermedurchlasswiderstand.Wert = Luftfuehrung == 0 ? Waermewiderstand.Wert : 0.0;
    s.LambdaGegeben = 0;
    s.TemperaturAbhaengig = 0;
    s.Benutzt = 1;
    if (Luftfuehrung == 0)
      for (int i = 1; i < CWdw::kSchichten; ++i) Schichten.Schicht[i].KopiereVon(leer.Schicht[i]);
  }
}

void CRohr::GleicheZonenAus() {
  auto nichtNegativ = [](double x) { return x < 0 ? 0.0 : x; };
  if (Dokument().HatVierteZone(Belegung)) {
    Laenge4.Wert = nichtNegativ(Laenge.Wert - Laenge2.Wert - Laenge1.Wert - Laenge3.Wert);
    Prozent4.Wert = nichtNegativ(100 - Prozent2.Wert - Prozent1.Wert - Prozent3.Wert);
  } else {
    Laenge4.Wert = Prozent4.Wert = 0;
    Laenge3.Wert = nichtNegativ(Laenge.Wert - Laenge2.Wert - Laenge1.Wert);
    Prozent3.Wert = nichtNegativ(100 - Prozent2.Wert - Prozent1.Wert);
  }
}

void CRohr::FasseZone4Zusammen() {
  if (Laenge4.Wert > 0 && !Dokument().HatVierteZone(Belegung)) {
    Laenge3.Wert += Laenge4.Wert;
    Prozent3.Wert += Prozent4.Wert;
    Laenge4.Wert = Prozent4.Wert = 0;
  }
}

void CRohr::GetDefBauArt(std::string& name, int n, bool schacht) {
  std::string schluessel = zv::text::format("DefBauArt%d", n);
  if (schacht)
    schluessel += "_S";
  else if (Aufsatz && (n == 2 || n == 16))
    schluessel += "_A";
  name = ProfilLeseString(GetSektion(), schluessel, "");
}

void CRohr::InitAufsatz() {
  const double h = zv::text::parseDouble(ProfilLeseString("Aufsatz", "Höhe", "0.5"));
  WirksameHoehe.Wert = Laenge.Wert = Laenge1.Wert = h;
  Prozent1.Wert = 100;
  if (auto* unten = dynamic_cast<CRohr*>(Zulauf)) {
    QForm.Wert = unten->QForm.Wert;
    Dh.Wert = unten->Dh.Wert;
    SeiteA.Wert = unten->SeiteA.Wert;
    SeiteB.Wert = unten->SeiteB.Wert;
    BerechneGeometrie();
  }
  const int n = (Aufbau != nullptr && Aufbau->Strukturcode(1) != 0) ? 8 : (Luftfuehrung != 0 ? 16 : 2);
  Bauweise.Status = Waermewiderstand.Status = Wanddicke.Status = Rauhigkeit.Status = 2;
  Bauweise.Wert = 6;
  Wandaufbau.Wert = 1;
  std::string name;
  GetDefBauArt(name, n, false);
  Schichten.LadeSystemSchichtNachName(name, 0, Rauhigkeit.Wert, RauhigkeitAussen.Wert, RauhigkeitSchacht.Wert, 0);
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) ? 2 : 1;
}
