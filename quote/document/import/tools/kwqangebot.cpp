// Makes a quotation of a calculated plant without windows, as QEB's import
// command does: the KWQ file of the calculation program goes through the
// system rules into a new quotation over the catalogue, which is saved as a
// quotation archive, read back and printed as a list with its totals.
//
//   zv_kwqangebot <KWQ file> <catalogue folder> <archive.qeb>
#include <cstdio>
#include <iostream>
#include <string>

#include "kwxlib/core/messages.h"
#include "platform/text/codepage.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {

// Padded to `breite` characters as "%-*s" pads bytes: a text with "ü" or
// "°" keeps the columns after it in place; a longer text stays whole.
std::string Spalte(const std::string& text, std::size_t breite) {
  const std::size_t n = zv::text::charCount(text);
  return n >= breite ? text : text + std::string(breite - n, ' ');
}

void Drucke(const CQEBDoc& doc) {
  // The remark, as the forms print it before the sections: what the
  // take-over noted on the quotation stands there.
  if (!doc.Bemerkung.Text.empty()) {
    std::printf("  Bemerkung:\n");
    std::string zeile;
    for (char c : doc.Bemerkung.Text + "\n")
      if (c == '\n') {
        std::printf("    %s\n", zeile.c_str());
        zeile.clear();
      } else if (c != '\r') {
        zeile += c;
      }
  }
  for (const auto& a : doc.Abschnitte) {
    int zeilen = 0;
    for (const auto& z : a->ArtikelListe) zeilen += z->Anzahl.Wert != 0.0;
    if (zeilen == 0) continue;
    std::printf("  %s (%s, DN %d)\n", a->Bezeich.Text.c_str(), a->System.Text.c_str(), a->Durchm.Wert);
    for (const auto& z : a->ArtikelListe) {
      if (z->Anzahl.Wert == 0.0) continue;
      std::printf("    %4.0f  %s %s %10.2f %10.2f\n", z->Anzahl.Wert, Spalte(z->ArtNr.Text, 14).c_str(),
                  Spalte(z->Bezeich1.Text + " " + z->Bezeich2.Text, 40).c_str(), z->Preis.Wert, z->Summe.Wert);
    }
  }
  std::printf("  Netto:       %12.2f %s\n", doc.Nettobetrag, doc.Waehrung.Text.c_str());
  std::printf("  MwSt %5.2f %%: %11.2f %s\n", doc.MwstProz.Wert, doc.MwstBetrag, doc.Waehrung.Text.c_str());
  std::printf("  Gesamt:      %12.2f %s\n", doc.Endbetrag.Wert, doc.Waehrung.Text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Aufruf: zv_kwqangebot <KWQ-Datei> <Katalogordner> <Angebot.qeb>\n");
    return 2;
  }
  kwx::HeadlessMessages meldungen;
  meldungen.setEcho(&std::cerr);
  // Nobody answers a batch job: a question follows its rule, and the log
  // says what was done.
  meldungen.setUnattended(true);
  kwx::setMessages(&meldungen);
  RegistriereQebTexte();
  CQebUmgebung& u = QebUmgebung();
  u.Profil.setString("Abschnitte", "Anzahl", "0");

  CDaBa katalog;
  katalog.SetOrdner(argv[2]);
  if (katalog.Open() != 0) {
    std::fprintf(stderr, "Der Katalog in %s kann nicht geöffnet werden.\n", argv[2]);
    return 3;
  }
  u.Katalog = &katalog;
  CDLLDatabase wrapper(&katalog);
  int rc = 0;
  {
    CQEBDoc doc;
    doc.OnNewDocument();
    doc.SetModifiedFlag(false);
    CQEBApp app(doc);
    CTarvelinPlugin plugin;
    std::string meldung;
    if (!plugin.Lade("", &wrapper, &app, meldung)) {
      std::fprintf(stderr, "%s\n", meldung.c_str());
      rc = 4;
    } else if (ImportiereKwqDatei(doc, app, plugin, argv[1]) != ImportErgebnis::Uebernommen ||
               doc.Abschnitte.empty()) {
      std::fprintf(stderr, "Aus %s wurde kein Angebot.\n", argv[1]);
      rc = 1;
    } else if (!doc.SpeichereDatei(argv[3])) {
      rc = 1;
    }
  }
  if (rc == 0) {
    CQEBDoc gelesen;
    gelesen.OnNewDocument();
    if (!gelesen.LadeDatei(argv[3])) {
      rc = 1;
    } else {
      gelesen.BerechneGesamt();
      std::printf("Angebot %s:\n", argv[3]);
      Drucke(gelesen);
    }
  }
  u.Katalog = nullptr;
  kwx::setMessages(nullptr);
  return rc;
}
