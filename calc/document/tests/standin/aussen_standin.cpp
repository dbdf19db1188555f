// A stand-in of the two outside libraries the calculation program loads by
// name from its folder: the web portal's and the district chimney-sweep
// look-up. The tests copy it there under the names the program looks for.
// What it is asked goes as lines into the file ZV_STANDIN_PROTOKOLL names
// (the texts as they arrive, Windows-1252); the project it delivers is the
// file ZV_STANDIN_PROJEKT names (none without it), and a plant it is sent
// goes into that protocol file's name with ".block" appended.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Protokoll(const std::string& zeile) {
  const char* pfad = std::getenv("ZV_STANDIN_PROTOKOLL");
  if (!pfad) return;
  if (std::FILE* f = std::fopen(pfad, "ab")) {
    std::fwrite(zeile.data(), 1, zeile.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int GetAdresseBSM(char* plz, char* ort, char* strasse, char* antwort) {
  Protokoll(std::string("GetAdresseBSM|") + plz + "|" + ort + "|" + strasse);
  std::string text;
  if (std::strcmp(strasse, "lang") == 0)
    text.assign(1024, 'x');  // as long as the buffer takes
  else
    text = std::string("Bezirksschornsteinfegermeister f\xFCr ") + plz + " " + ort + ":\r\nJ. Sch\xE4" "fer, " + strasse;
  std::memcpy(antwort, text.c_str(), text.size() + 1);
  return 1;
}

__attribute__((visibility("default"))) void GetProjektDaten(const char* projektId, char** block) {
  Protokoll(std::string("GetProjektDaten|") + projektId);
  *block = nullptr;
  const char* pfad = std::getenv("ZV_STANDIN_PROJEKT");
  std::FILE* f = pfad ? std::fopen(pfad, "rb") : nullptr;
  if (!f) return;
  std::string text;
  char puffer[4096];
  for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) text.append(puffer, n);
  std::fclose(f);
  *block = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(*block, text.c_str(), text.size() + 1);
}

__attribute__((visibility("default"))) void WriteBerechnug(const char* projektId, const unsigned char* block,
                                                           std::size_t laenge) {
  Protokoll(std::string("WriteBerechnug|") + projektId + "|" + std::to_string(laenge));
  const char* pfad = std::getenv("ZV_STANDIN_PROTOKOLL");
  if (!pfad) return;
  if (std::FILE* f = std::fopen((std::string(pfad) + ".block").c_str(), "wb")) {
    std::fwrite(block, 1, laenge, f);
    std::fclose(f);
  }
}

__attribute__((visibility("default"))) int WriteErgebnis(const char* projektId, const char* nummer, const char* titel,
                                                         const char* label, const char* wert, int flag) {
  Protokoll(std::string("WriteErgebnis|") + projektId + "|" + nummer + "|" + titel + "|" + label + "|" + wert + "|" +
            std::to_string(flag));
  return 1;
}

__attribute__((visibility("default"))) void StoppDAO() { Protokoll("StoppDAO"); }

}  // extern "C"
