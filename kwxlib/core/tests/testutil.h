// Helpers shared by the library's tests.
#pragma once

#include <filesystem>
#include <string>

#include "kwxlib/core/globals.h"

// A program profile in a fresh folder, used for one test and removed after.
class TempProfil {
 public:
  explicit TempProfil(const std::string& inhalt = {});
  ~TempProfil();
  TempProfil(const TempProfil&) = delete;
  TempProfil& operator=(const TempProfil&) = delete;

  const std::string& pfad() const { return pfad_; }
  std::string lese() const;  // the file's bytes

 private:
  std::filesystem::path ordner_;
  std::string pfad_;
};

// Sets the process-wide values for one test and restores them.
class GlobaleWerte {
 public:
  GlobaleWerte(const char* trenner = ".", int grenzModus = 0, int ergebnisseGueltig = 1);
  ~GlobaleWerte();

 private:
  std::string trenner_;
  int grenzModus_, gueltig_;
};
