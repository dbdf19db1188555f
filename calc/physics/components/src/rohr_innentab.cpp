// The standard inner sizes of "INNENTAB.INI" and the size stepping over
// them.
#include <algorithm>
#include <cstdio>

#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/rohr.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"

namespace {
// A number of the file: the first comma is the decimal point.
double Zahl(std::string text) {
  const auto komma = text.find(',');
  if (komma != std::string::npos) text[komma] = '.';
  return zv::text::parseDouble(text);
}

// Oval pairs are ordered by the text "%f%f" of the pair, byte by byte.
std::string PaarText(const std::pair<double, double>& p) { return zv::text::format("%f%f", p.first, p.second); }

}  // namespace

std::string CRohr::InnentabDatei() {
  if (DatenbankImProgrammordner) return zv::sys::joinPath(GetProgrammPfad(), "INNENTAB.INI");
  const std::string name = ProfilLeseString("INNENTAB", "DatName", "INNENTAB");
  if (name.find('/') != std::string::npos) return name;
  return zv::sys::joinPath(GetProgrammPfad(), name);
}

CRohr::Innentabellen& CRohr::GetInnentabellen() {
  static Innentabellen tabellen;
  if (!tabellen.geladen) {
    tabellen.geladen = true;
    LadeInnentabellen(InnentabDatei());
  }
  return tabellen;
}

void CRohr::LadeInnentabellen() { LadeInnentabellen(InnentabDatei()); }

void CRohr::LadeInnentabellen(const std::string& datei) {
  Innentabellen& t = GetInnentabellen();
  const auto ini = zv::profile::IniFile::load(datei);
  auto liste = [&](const char* name, auto&& nimm) {
    for (int i = 1;; ++i) {
      const std::string wert = ini.getString("INNENTAB", zv::text::format("%s%d", name, i));
      if (wert.empty()) break;
      nimm(wert);
    }
  };
  t.R.clear();
  t.Q.clear();
  t.O.clear();
  liste("R", [&](const std::string& w) { t.R.push_back(Zahl(w)); });
  liste("Q", [&](const std::string& w) { t.Q.push_back(Zahl(w)); });
  liste("O", [&](const std::string& w) {
    const auto x = w.find_first_of("xX");
    t.O.emplace_back(Zahl(w.substr(0, x)), x == std::string::npos ? 0.0 : Zahl(w.substr(x + 1)));
  });
  std::sort(t.R.begin(), t.R.end());
  std::sort(t.Q.begin(), t.Q.end());
  std::sort(t.O.begin(), t.O.end(), [](const auto& a, const auto& b) { return PaarText(a) < PaarText(b); });
  t.geladen = true;
}

void CRohr::SucheQuerschnitt(int richtung, int form, double* dh, double* seite2, double* seite1, bool schacht) {
  const int system = schacht ? GetSystemNrS() : GetSystemNr();
  const SystemQuerschnitte* quelle = GetSystemQuerschnitte();
  const std::vector<SystemGroesse> liste =
      quelle != nullptr ? quelle->Groessen(system, form) : std::vector<SystemGroesse>{};
  if (!liste.empty()) {
    std::size_t i = 0;
    const bool gesucht = !(*dh == 0 && *seite1 == 0 && *seite2 == 0);
    if (gesucht) {
      for (i = 0; i < liste.size(); ++i) {
        const SystemGroesse& g = liste[i];
        const bool passt = form == 0   ? g.Weite1 >= *dh
                           : form == 1 ? g.Weite1 >= *seite1
                                       : ((g.Weite1 >= *seite1 && g.Weite2 >= *seite2) ||
                                          (g.Weite2 >= *seite1 && g.Weite1 >= *seite2));
        if (passt) break;
      }
    }
    if (richtung == 1) i = (i == 0 || i > liste.size()) ? 0 : i - 1;
    else if (richtung == 0 && gesucht) i = i + 1;
    if (i >= liste.size()) i = liste.size() - 1;
    const SystemGroesse& g = liste[i];
    if (form == 0) *dh = g.Weite1;
    else if (form == 1) *seite1 = g.Weite1;
    else {
      *seite1 = g.Weite1;
      *seite2 = g.Weite2;
    }
    return;
  }
  // No product sizes of the shape: the standard inner sizes serve.
  const Innentabellen& t = GetInnentabellen();
  auto stufe = [richtung](const std::vector<double>& liste, double* wert) {
    if (richtung == 0) {
      for (double x : liste)
        if (x > *wert) {
          *wert = x;
          return;
        }
    } else {
      for (auto it = liste.rbegin(); it != liste.rend(); ++it)
        if (*it < *wert) {
          *wert = *it;
          return;
        }
    }
  };
  if (form == 0) {
    stufe(t.R, dh);
  } else if (form == 1) {
    stufe(t.Q, seite1);
  } else if (form == 2 || form == 3) {
    const std::string jetzt = PaarText({*seite1, *seite2});
    const std::pair<double, double>* treffer = nullptr;
    if (richtung == 0) {
      for (const auto& p : t.O)
        if (PaarText(p) > jetzt) {
          treffer = &p;
          break;
        }
    } else {
      for (auto it = t.O.rbegin(); it != t.O.rend(); ++it)
        if (PaarText(*it) < jetzt) {
          treffer = &*it;
          break;
        }
    }
    if (treffer != nullptr) {
      *seite1 = treffer->first;
      *seite2 = treffer->second;
    }
  }
}
