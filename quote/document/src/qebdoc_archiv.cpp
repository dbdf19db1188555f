// The quotation archive (*.qeb): the document record with its sections and
// lines, the project header, the address blocks and the build-up data, in
// format version 84. Every field read from an older file is gated by the
// version that introduced it.
#include <cstring>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/archive/archive.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

using zv::archive::ArchiveError;
using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

void CQEBDoc::SchreibeArchiv(ArchiveWriter& ar) {
  QebArchivVersion() = kQebArchivVersion;
  ar.i32(kQebArchivVersion);
  ar.f64(Nettobetrag);
  ar.f64(GesLaenge);
  ar.i32(DruckAuswahl);
  ar.i32(AusschrDruckModus);
  ar.i32(AbschnittspreiseDruck);
  ar.i32(GesamtsummeDruck);
  ar.i32(MitMwstDruck);
  GesRabattProz.Serialize(ar);
  ar.i32(static_cast<std::int32_t>(Abschnitte.size()));
  for (const auto& a : Abschnitte) a->Serialize(ar);
  Waehrung.Serialize(ar);
  ar.i32(ErsteSysNr);
  for (const auto& t : SystemTexte) ar.string(t);
  ar.string(ErsterAusschrText);
  ar.i32(Ganzzahlreserve);
  ar.i32(Sortiermodus);
  ar.f64(m_dEuroFaktor);
  ar.string(Wiedervorlage.Text);
  ar.i32(StatusIndex);
  ar.f64(EingabeNational);
  ar.f64(EingabeEuro);
  ar.i32(MischkalkulationAktiv);
  ar.i32(Positionsmodus);
  ar.i32(PosStart);
  ar.i32(PosSchritt);
  ar.string(PosPrefix);
  ar.i32(NummerJeAbschnitt ? 1 : 0);
  ar.i32(Sortiermodus);
  ar.string(PosPrefix);
  // The data state written is the program's, not the quotation's own.
  ar.string(QebUmgebung().Datenstand);
  for (int i = 1; i < 5; ++i) ar.string(Textreserven[i]);
  ar.i32(ZuschlagArt);
  ar.i32(BestellungMitPreisen);
  ar.u8(KeineKundenrabatte ? 1 : 0);
  ar.string(Zahlungsbedingung);
  ar.u8(NurEndbetrag ? 1 : 0);
  Projekt.Serialize(ar);
  Bemerkung.Serialize(ar);
  Fusstext.Serialize(ar);
  for (int i = 0; i < 7; ++i) Textwerte[i].Serialize(ar);
  Aufbau.Serialize(ar);
  Bauvorhaben1.Serialize(ar);
  Bauvorhaben2.Serialize(ar);
  Lieferung.Serialize(ar);
  Adressat.Serialize(ar);
  PRJZuschlag.Serialize(ar);
  Landeswaehrung.Serialize(ar);
  PRJZuschlag.Serialize(ar);
  Prozentwert1.Serialize(ar);
  Textwert.Serialize(ar);
  LzProzent.Serialize(ar);
  Prozentwert2.Serialize(ar);
  LzProzentPartner.Serialize(ar);
  GesFolgeRabattProz.Serialize(ar);
  Lieferzeit.Serialize(ar);
  FRACHTKOSTEN.Serialize(ar);
  Farbzuschlag.Serialize(ar);
  for (auto& a : Abschnitte) {
    a->NachDemArchiv();
    for (auto& z : a->ArtikelListe) z->NachDemArchiv();
  }
}

void CQEBDoc::LiesArchiv(ArchiveReader& ar) {
  const int v = QebArchivVersion();
  if (!Zusammenfuehren) {
    AbschnitteLoeschen();
  } else if (!InAktuellenAbschnittLaden) {
    for (std::size_t i = 0; i < Abschnitte.size(); ++i) {
      const CQebAbschnitt& a = *Abschnitte[i];
      if (a.Bezeich.Text.empty() && a.System.Text.empty() && a.Durchm.Wert == 0 && !a.HatInhalt) {
        AbschnitteAbschneiden(i);
        break;
      }
    }
  }
  Nettobetrag = ar.f64();
  GesLaenge = ar.f64();
  if (v >= 3 && v <= 21) ar.f64();  // an amount no longer used
  DruckAuswahl = ar.i32();
  AusschrDruckModus = ar.i32();
  AbschnittspreiseDruck = ar.i32();
  GesamtsummeDruck = ar.i32();
  MitMwstDruck = ar.i32();
  if (v >= 3) GesRabattProz.Serialize(ar);
  const std::int32_t anzahl = ar.i32();
  // A section record holds at least nine value objects and its counts.
  if (anzahl > 0) ar.requireCount(static_cast<std::uint64_t>(anzahl), 40);
  for (std::int32_t i = 0; i < anzahl; ++i) {
    CQebAbschnitt* a = nullptr;
    if (InAktuellenAbschnittLaden && AktAbschnitt) {
      a = AktAbschnitt;
    } else {
      Abschnitte.push_back(std::make_unique<CQebAbschnitt>());
      a = Abschnitte.back().get();
    }
    a->Serialize(ar);
    if (!Zusammenfuehren) a->AbschnNr.Wert = static_cast<int>(Abschnitte.size());
    a->Kennung7 = a->AbschnNr.Wert;
  }
  if (v >= 2) Waehrung.Serialize(ar);
  if (v >= 9) {
    ErsteSysNr = ar.i32();
    for (auto& t : SystemTexte) t = ar.string();
  }
  if (v >= 12) {
    ErsterAusschrText = ar.string();
    Ganzzahlreserve = ar.i32();
  }
  if (v >= 31) Sortiermodus = ar.i32();
  m_dEuroFaktor = v >= 39 ? ar.f64() : kUmrechnungskurs;
  if (v >= 40) {
    Wiedervorlage.Text = ar.string();
    StatusIndex = ar.i32();
    EingabeNational = ar.f64();
    EingabeEuro = ar.f64();
    GesPreisInclMwst.Wert = IstEuroWaehrung(Waehrung.Text) ? EingabeEuro : EingabeNational;
  }
  if (v >= 42) MischkalkulationAktiv = ar.i32();
  if (v >= 44) {
    Positionsmodus = ar.i32();
    PosStart = ar.i32();
    PosSchritt = ar.i32();
    PosPrefix = ar.string();
    NummerJeAbschnitt = ar.i32() != 0;
    Sortiermodus = ar.i32();
  }
  if (v >= 45) PosPrefix = ar.string();
  QebUmgebung().Datenstand.clear();
  if (v >= 47) QebUmgebung().Datenstand = ar.string();
  if (v >= 50) Textreserven[1] = ar.string();
  if (v >= 65) Textreserven[2] = ar.string();
  if (v >= 71) Textreserven[3] = ar.string();
  if (v >= 78) Textreserven[4] = ar.string();
  if (v >= 55) ZuschlagArt = ar.i32();
  if (v >= 71) BestellungMitPreisen = ar.i32();
  if (v >= 73) KeineKundenrabatte = ar.u8() != 0;
  if (v >= 74) Zahlungsbedingung = ar.string();
  if (v >= 84) NurEndbetrag = ar.u8() != 0;
  Projekt.Serialize(ar);
  Bemerkung.Serialize(ar);
  Fusstext.Serialize(ar);
  if (v >= 57)
    for (int i = 0; i < 7; ++i) Textwerte[i].Serialize(ar);
  if (v >= 20) Aufbau.Serialize(ar);
  if (v >= 23) {
    Bauvorhaben1.Serialize(ar);
    Bauvorhaben2.Serialize(ar);
  }
  if (v == 25) {
    for (int i = 0; i < 5; ++i) Lieferung.Werte[i].Serialize(ar);
    for (int i = 0; i < 5; ++i) Adressat.Werte[i].Serialize(ar);
  }
  if (v >= 26) {
    Lieferung.Serialize(ar);
    Adressat.Serialize(ar);
  }
  if (v >= 27) PRJZuschlag.Serialize(ar);
  if (v >= 39) Landeswaehrung.Serialize(ar);
  if (v >= 55) PRJZuschlag.Serialize(ar);
  if (v >= 56) Prozentwert1.Serialize(ar);
  if (v >= 61) Textwert.Serialize(ar);
  if (v >= 64) LzProzent.Serialize(ar);
  if (v >= 70) {
    Prozentwert2.Serialize(ar);
    LzProzentPartner.Serialize(ar);
  }
  if (v >= 79) GesFolgeRabattProz.Serialize(ar);
  if (v >= 81) Lieferzeit.Serialize(ar);
  if (v >= 82) FRACHTKOSTEN.Serialize(ar);
  if (v >= 83) Farbzuschlag.Serialize(ar);
}

void CQEBDoc::NachDemArchiv(bool geladen, const std::string& vorherigeWaehrung) {
  BemerkungKopie.Text = Bemerkung.Text;
  LaedtArchiv = false;
  if (MischkalkulationAktiv == 0) BerechneGesamt();
  if (Formularansicht && Waehrung.Text != vorherigeWaehrung) WaehrungUmstellen(vorherigeWaehrung);
  if (geladen) {
    if (Sortiermodus == 1) SortiereArtikel();
    if (Positionsmodus == 2) PosNrFreiBinden();
  } else {
    // An exchange file beside every written archive, as "GAEB"/"AutoSave"
    // asks: 11 and 12 phase 81, 21 and 22 phase 83; the second digit 2 DOS.
    const int autoSave = QebUmgebung().Profil.getInt("GAEB", "AutoSave", 0);
    int phase = -1, zeichensatz = 0;
    switch (autoSave) {
      case 11: phase = 0; break;
      case 12: phase = 0; zeichensatz = 1; break;
      case 21: phase = 1; break;
      case 22: phase = 1; zeichensatz = 1; break;
      default: break;
    }
    if (phase >= 0 && QebUmgebung().GaebExport) QebUmgebung().GaebExport(*this, phase, zeichensatz);
  }
  SetModifiedFlag(false);
  Zeichnen(0);
}

void CQEBDoc::Zeichnen(int index) {
  CQebUmgebung& u = QebUmgebung();
  if (Formularansicht) {
    if (Abschnitte.empty()) {
      CQebAbschnitt* a = NeuerAbschnitt();
      a->AbschnNr.Wert = 0;
      for (int j = 1; j <= 30; ++j) a->NeueZeile()->ZeilenNr = j;
    }
    for (auto& a : Abschnitte) {
      for (auto& z : a->ArtikelListe) z->BerechnePreise();
      a->GetSumme();
    }
    BerechneGesamt();
    for (std::size_t i = 0; i < Abschnitte.size(); ++i) Abschnitte[i]->AbschnNr.Wert = static_cast<int>(i) + 1;
    if (u.Ansicht) u.Ansicht->ZeigeAbschnitt(index + 1, 0);
  } else {
    BerechneGesamt();
    if (u.Ansicht) u.Ansicht->SummenGeaendert();
  }
}

std::string CQEBDoc::ArchivBytes() {
  const std::string waehrung = Waehrung.Text;
  if (Formularansicht && QebUmgebung().Ansicht) SummenNeu();
  ArchiveWriter ar;
  SchreibeArchiv(ar);
  NachDemArchiv(false, waehrung);
  return ar.data();
}

bool CQEBDoc::SpeichereDatei(const std::string& pfad) {
  const std::string bytes = ArchivBytes();
  std::string fehler;
  if (!zv::sys::writeFileAtomic(pfad, bytes, &fehler)) {
    kwx::messages().messageBox(
        zv::text::format(zv::text::loadString(IDS_QEB_ARCHIV_NICHT_GESCHRIEBEN).c_str(), pfad.c_str(), fehler.c_str()),
        {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return false;
  }
  m_strPathName = pfad;
  return true;
}

bool CQEBDoc::LadeDatei(const std::string& pfad) {
  const auto bytes = zv::sys::readFile(pfad);
  if (!bytes) {
    kwx::messages().messageBox(zv::text::format(zv::text::loadString(IDS_QEB_ARCHIV_NICHT_LESBAR).c_str(), pfad.c_str()),
                               {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return false;
  }
  return LadeBytes(*bytes, pfad);
}

bool CQEBDoc::LadeBytes(const std::string& bytes, const std::string& pfad) {
  CQebUmgebung& u = QebUmgebung();
  const auto beschaedigt = [&] {
    kwx::messages().messageBox(zv::text::format(zv::text::loadString(IDS_QEB_ARCHIV_BESCHAEDIGT).c_str(), pfad.c_str()),
                               {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return false;
  };
  std::int32_t version = 0;
  try {
    ArchiveReader kopf(bytes);
    version = kopf.i32();
  } catch (const ArchiveError&) {
    return beschaedigt();
  }
  if (version > kQebArchivVersion) {
    // Refused before anything changes; the document does not take the name
    // of a file it could not read.
    kwx::messages().messageBox(zv::text::loadString(IDS_QEB_NEUERE_VERSION), {}, kwx::Buttons::Ok,
                               kwx::Icon::Warning);
    return false;
  }
  if (version < 0) return beschaedigt();

  // The whole file is read once into a scratch document first: a damaged or
  // truncated file is refused there and this document stays as it was.
  {
    const std::string datenstand = u.Datenstand;
    bool ok = true;
    {
      CQEBDoc probe(Stumm{});
      QebArchivVersion() = version;
      try {
        ArchiveReader ar(bytes);
        ar.i32();
        probe.LiesArchiv(ar);
      } catch (const ArchiveError&) {
        ok = false;
      }
    }
    QebArchivVersion() = kQebArchivVersion;
    u.Datenstand = datenstand;
    if (!ok) return beschaedigt();
  }

  LaedtArchiv = true;
  const std::string vorherigeWaehrung = Waehrung.Text;
  QebArchivVersion() = version;
  ArchiveReader ar(bytes);
  ar.i32();
  LiesArchiv(ar);
  // The archive holds no document numbers: those of the quotation open
  // before belong to its project, not to this one.
  Belege = {};
  // The gates are needed only while the file is read; everything after the
  // load (the project tables among it) works on the current version.
  QebArchivVersion() = kQebArchivVersion;
  NachDemArchiv(true, vorherigeWaehrung);
  m_strPathName = pfad;
  return true;
}
