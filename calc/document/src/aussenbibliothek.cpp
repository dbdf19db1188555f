#include "calc/document/aussenbibliothek.h"

#include <dlfcn.h>

#include <vector>

#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace zv::exchange {

std::shared_ptr<AussenBibliothek> AussenBibliothek::Lade(const std::string& ordner, const std::string& datei) {
  if (datei.empty() || datei == "." || datei == ".." || datei.find('/') != std::string::npos ||
      datei.find('\\') != std::string::npos)
    return nullptr;
  const std::string pfad = zv::sys::joinPath(ordner, datei);
  if (!zv::sys::fileExists(pfad)) return nullptr;
  // RTLD_LOCAL: the library's own symbols stay its own.
  void* h = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return nullptr;
  return std::shared_ptr<AussenBibliothek>(new AussenBibliothek(h));
}

AussenBibliothek::~AussenBibliothek() { ::dlclose(m_Handle); }

void* AussenBibliothek::Adresse(const char* name) const { return ::dlsym(m_Handle, name); }

bool SucheBSM(const std::string& programmOrdner, const std::string& plz, const std::string& ort,
              const std::string& strasse, std::string& antwort) {
  const auto bib = AussenBibliothek::Lade(programmOrdner, kBsmDatei);
  if (!bib) return false;
  const auto suche = bib->Eintrag<ZvGetAdresseBSM>("GetAdresseBSM");
  if (!suche) return false;
  // The three texts as writable buffers of their own, the answer as a
  // buffer of the agreed size with its terminator; one more zero behind it
  // ends the answer even where the library filled the buffer to the brim.
  auto puffer = [](const std::string& utf8) {
    const std::string cp = zv::text::utf8ToCp1252(utf8);
    std::vector<char> p(cp.begin(), cp.end());
    p.push_back('\0');
    return p;
  };
  std::vector<char> p = puffer(plz), o = puffer(ort), s = puffer(strasse);
  std::vector<char> a(kAntwortBSM + 2, '\0');
  suche(p.data(), o.data(), s.data(), a.data());
  a[kAntwortBSM] = '\0';
  antwort = zv::text::cp1252ToUtf8(std::string(a.data()));
  return true;
}

}  // namespace zv::exchange
