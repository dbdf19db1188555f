// WAERMEDB, the heat-generator database, and WrzBTT, the second table of
// heat-generator characteristics.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tables/tabelle.h"

// The values of one heat generator as they are stored in a WAERMEDB record
// (full load, part load when `teillast`, outlet geometry, texts, flags).
struct WaermeDBSatz {
  int brstnr = 0;  // fuel number (BRSTNR) of the heat generator's fuel row
  double qn = 0, qf = 0, eta = 0, co2 = 0, m = 0, tw = 0, pw = 0, pwu = 0;
  int qfF = 0, etaF = 0, co2F = 0, mF = 0, pwF = 0;  // value states
  bool teillast = false;
  double qnTL = 0, qfTL = 0, etaTL = 0, co2TL = 0, mTL = 0, twTL = 0, pwTL = 0, pwuTL = 0;
  int qfFTL = 0, etaFTL = 0, co2FTL = 0, mFTL = 0, pwFTL = 0;
  int qform = 0;
  double dhw = 0, l1 = 0, l2 = 0, dha = 0, feuBr = 0, feuH = 0;
  std::string hersteller, typ, baujahr, cenr;
  int volflag = 0, pwuflag = 0, konz = 0;
  double volo2 = 0, beta = 0, pfmax = 0;
};

class CWaermeDBTabelle;

// The heat-generator calculation behind the release tools. The table layer
// sits below the heat generator, so the plant layer supplies it and the
// table bindings register it (zv::bindings::RegistriereTabellen).
struct WaermeDBRechnung {
  // The air ratio of the table's current record.
  std::function<double(CWaermeDBTabelle&)> luftverhaeltnis;
  // The record of one range-extension line (its 21 cells); nothing when the
  // line is refused.
  std::function<std::optional<WaermeDBSatz>(const std::vector<std::string>& felder)> sortimentGeraet;
};
// Not owned; null: none registered.
void SetzeWaermeDBRechnung(const WaermeDBRechnung* rechnung);
const WaermeDBRechnung* GetWaermeDBRechnung();

class CWaermeDBTabelle : public CTabelle {
 public:
  // Opens the table; while "Datenbank"/"WDBNeu" is set it converts the old
  // fuel codes of hand-entered records into fuel numbers (NeueBrennstoffNr,
  // brennstoffe.h).
  explicit CWaermeDBTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);

  void SetFilterWaermeDB(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  // A heat-generator number not yet handed out in this process.
  int NeueWrzNr();
  // Appends a record; 1 when appended and written, else 0.
  int SchreibeWaermeDBSatz(const WaermeDBSatz& satz, bool neueNummer);
  // Removes records that repeat another record in every compared value and
  // writes the report "wdbdoppel.txt" into `berichtOrdner`. Returns the
  // number of records removed.
  int EntferneDoppelteWaermeDB(const std::string& berichtOrdner);
  // The conversion of old fuel codes (run by the constructor).
  void WandleBrennstoffCodes();

  // Database-release tools. The heat generator itself (filling it from a
  // record or from a line, its air ratio and range check) is the plant
  // layer's: it comes in as a function.
  //
  // Writes into BETA of every record what `luftverhaeltnis` computes with
  // the record current; flushes every 100 records and at the end. Returns
  // the number of records.
  int ErneuereLuftverhaeltnisse(const std::function<double(CWaermeDBTabelle&)>& luftverhaeltnis);
  // Appends a record for every line of the range-extension file (21 fields
  // a line, LiesSortimentZeile) that `geraet` turns into a heat generator;
  // shorter lines and lines `geraet` refuses are left out. No new heat-
  // generator number. Returns the records appended; nothing changes when
  // the file cannot be read.
  int ImportiereSortimentserweiterung(
      const std::string& datei,
      const std::function<std::optional<WaermeDBSatz>(const std::vector<std::string>& felder)>& geraet);
  // The same two tools with the registered heat-generator calculation;
  // without one they return 0 and change nothing.
  int ErneuereLuftverhaeltnisse();
  int ImportiereSortimentserweiterung(const std::string& datei);
};

// The values of one heat generator as a WrzBTT record stores them: the
// WAERMEDB values with the coefficients of its characteristic curves.
struct WrzBttSatz {
  WaermeDBSatz geraet;
  double b0 = 0, b2 = 0, y1 = 0, y2 = 0;
  double b0TL = 0, b2TL = 0, y1TL = 0, y2TL = 0;  // part load
  double pfmaxTL = 0, tgb = 0;
};

class CWrzBttTabelle : public CTabelle {
 public:
  explicit CWrzBttTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterWrzBtt(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  int NeueWrzBttNr();
  // Appends a record; true when appended and written.
  bool SchreibeWrzBttSatz(const WrzBttSatz& satz, bool neueNummer);
  // The structure check of the file; true when it passed or converted.
  bool PruefeWrzBttStruktur();
};

std::string GetWrzBttPfad(const CDatenbank& db);
