// Reads the text of a printed quotation, invoice, order or delivery note
// (pdftotext -layout) as its reader does and adds it up: every article
// line multiplies out (quantity × unit price, or quantity × net unit price
// after the line's discount), the lines of a section and what stands below
// them make the section's sum, the sections the material price, and the
// material price with every amount listed under it the net amount, which
// with its VAT is the final amount. What does not add up is named in
// `fehler`, with the printed line.
#pragma once

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qdrucktest {

// A quantity or a percentage as printed ("3", "2,5", "10").
inline std::optional<double> Zahl(const std::string& wort) {
  static const std::regex zahl(R"(^-?\d+([.,]\d+)?$)");
  if (!std::regex_match(wort, zahl)) return std::nullopt;
  std::string t = wort;
  for (char& c : t)
    if (c == ',') c = '.';
  double x = 0;
  std::from_chars(t.data(), t.data() + t.size(), x);
  return x;
}

// An amount of the paper in cents: two decimals after "." or ",", as the
// print has them ("1539.78", "1539,78"), a leading "-" for what is taken off.
inline std::optional<long long> Cent(const std::string& wort) {
  static const std::regex betrag(R"(^-?\d+[.,]\d{2}$)");
  if (!std::regex_match(wort, betrag)) return std::nullopt;
  return std::llround(*Zahl(wort) * 100.0);
}

inline long long RundeCent(double x) { return std::llround(std::trunc(x * 100.0 + (x >= 0 ? 0.5 : -0.5) + 1e-7)); }

struct Papier {
  std::vector<std::string> fehler;
  int artikelzeilen = 0;                // article lines read
  std::map<int, long long> abschnitte;  // the sections' sums of the list, by number
  std::optional<long long> materialpreis, netto, mwst, endbetrag;
  std::vector<std::string> summenzeilen;  // the labels between material price and net amount
  bool Stimmt() const { return fehler.empty(); }
  std::string Bericht() const {
    std::string t;
    for (const std::string& f : fehler) t += f + "\n";
    return t;
  }
};

// What the reader knows of the form.
struct Form {
  bool abschnittssummen = true;  // its section sums are of the net prices (not the forms with VAT)
  bool endbetrag = true;         // it prints the net and the final amount
  // The sections' headings in order: where a short form (without
  // positions) begins a section.
  std::vector<std::string> abschnitte;
};

inline Papier PruefePapier(const std::string& text, const Form& form = {}) {
  const bool mitAbschnittssummen = form.abschnittssummen, mitEndbetrag = form.endbetrag;
  Papier p;
  auto fehler = [&](const std::string& was, const std::string& zeile) { p.fehler.push_back(was + ": " + zeile); };
  std::vector<std::string> zeilen;
  {
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);) zeilen.push_back(z);
  }
  static const std::regex position(R"(^(\d+)\.\d+$)");
  std::map<int, long long> zeilenSumme;   // the lines and the amounts below them, by section
  std::map<int, long long> summeGedruckt;  // "Summe …" below a section's lines
  long long alleZeilen = 0;
  int abschnitt = 0;
  bool liste = false, summen = false;
  long long bisNetto = 0;
  for (const std::string& zeile : zeilen) {
    std::istringstream in(zeile);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    if (w.empty()) continue;
    std::vector<std::size_t> betraege;
    for (std::size_t i = 0; i < w.size(); ++i)
      if (Cent(w[i])) betraege.push_back(i);
    const std::string& erstes = w.front();
    const long long letzter = betraege.empty() ? 0 : *Cent(w[betraege.back()]);
    if (erstes == "Zusammenstellung") {
      liste = true;
      continue;
    }
    if (erstes == "Materialpreis" && !betraege.empty()) {
      liste = false;
      summen = true;
      p.materialpreis = letzter;
      bisNetto = letzter;
      continue;
    }
    if (erstes == "Nettobetrag" && !betraege.empty()) {
      summen = false;
      p.netto = letzter;
      if (p.materialpreis && bisNetto != letzter) fehler("Die Beträge über dem Nettobetrag ergeben ihn nicht", zeile);
      continue;
    }
    if (erstes == "zzgl." && !betraege.empty()) {
      p.mwst = letzter;
      const auto satz = w.size() > 1 ? Zahl(w[1]) : std::nullopt;
      if (p.netto && satz && RundeCent(*p.netto / 100.0 * *satz / 100.0) != letzter)
        fehler("Die Mehrwertsteuer ist nicht der Satz vom Nettobetrag", zeile);
      continue;
    }
    if (erstes == "Endbetrag" && !betraege.empty()) {
      p.endbetrag = letzter;
      if (p.netto && p.mwst && *p.netto + *p.mwst != letzter) fehler("Nettobetrag und MwSt. ergeben nicht den Endbetrag", zeile);
      continue;
    }
    if (summen && !betraege.empty()) {
      // Between the material price and the net amount: each amount with its sign.
      bisNetto += letzter;
      p.summenzeilen.push_back(erstes);
      continue;
    }
    if (liste && !betraege.empty()) {
      // The net price is the last column (the forms with VAT show it beside the gross one).
      if (const auto nr = Zahl(erstes)) p.abschnitte[static_cast<int>(*nr)] = letzter;
      continue;
    }
    // What a section adds or takes off as a whole, and its sum.
    const bool unterAbschnitt = zeile.find(" % auf ") != std::string::npos;
    if (unterAbschnitt && !betraege.empty()) {
      zeilenSumme[abschnitt] += letzter;
      alleZeilen += letzter;
      continue;
    }
    if (erstes == "Summe" && !betraege.empty()) {
      summeGedruckt[abschnitt] = letzter;
      if (zeilenSumme[abschnitt] != letzter) fehler("Die Zeilen ergeben nicht die Summe des Abschnitts", zeile);
      continue;
    }
    if (betraege.empty()) {
      // A section's heading (short forms number no positions).
      const std::string t = zeile.substr(zeile.find_first_not_of(' '));
      for (std::size_t i = 0; i < form.abschnitte.size(); ++i)
        if (t.rfind(form.abschnitte[i] + " ", 0) == 0 || t == form.abschnitte[i]) abschnitt = static_cast<int>(i) + 1;
      continue;
    }
    std::size_t nachPosition = 0;
    for (std::size_t i : betraege) nachPosition += i > 0;
    std::smatch m;
    if (std::regex_match(erstes, m, position) && nachPosition >= 2) {
      // A line of a long form: position, numbers, texts, quantity, the
      // unit price, [discount %, net unit price,] the total.
      if (zeile.find("(Alternative)") != std::string::npos) continue;
      std::vector<std::size_t> b;
      for (std::size_t i : betraege)
        if (i > 0) b.push_back(i);
      abschnitt = std::stoi(m[1].str());
      ++p.artikelzeilen;
      const long long gp = *Cent(w[b.back()]);
      const long long ep = *Cent(w[b.front()]);
      const auto menge = Zahl(w[b.front() - 1]);
      long long netto = ep;
      if (b.size() == 3) {
        netto = *Cent(w[b[1]]);
        const auto rabatt = Zahl(w[b.front() + 1]);
        if (!rabatt || RundeCent(ep / 100.0 - RundeCent(ep / 100.0 * *rabatt / 100.0) / 100.0) != netto)
          fehler("Der Netto-EP ist nicht der EP abzüglich des Rabatts", zeile);
      }
      if (!menge || RundeCent(*menge * netto / 100.0) != gp) fehler("Menge mal Einzelpreis ist nicht der Gesamtpreis", zeile);
      zeilenSumme[abschnitt] += gp;
      alleZeilen += gp;
      continue;
    }
    if (betraege.size() == 1 && betraege.front() == w.size() - 1 && w.size() > 2 && Zahl(erstes)) {
      // A line of a short form: quantity ("2.5" is no position here),
      // description, total.
      ++p.artikelzeilen;
      zeilenSumme[abschnitt] += letzter;
      alleZeilen += letzter;
    }
  }
  if (mitAbschnittssummen && !p.abschnitte.empty()) {
    for (const auto& [nr, summe] : zeilenSumme)
      if (nr > 0 && p.abschnitte.count(nr) && p.abschnitte[nr] != summe)
        p.fehler.push_back("Die Zeilen des Abschnitts " + std::to_string(nr) + " ergeben " + std::to_string(summe) +
                           " Cent, die Zusammenstellung sagt " + std::to_string(p.abschnitte[nr]));
  }
  if (p.materialpreis) {
    long long liste = 0;
    for (const auto& [nr, summe] : p.abschnitte) liste += summe;
    if (!p.abschnitte.empty() && liste != *p.materialpreis)
      p.fehler.push_back("Die Abschnitte ergeben " + std::to_string(liste) + " Cent, der Materialpreis ist " +
                         std::to_string(*p.materialpreis));
    if (p.artikelzeilen > 0 && (mitAbschnittssummen || p.abschnitte.empty()) && alleZeilen != *p.materialpreis)
      p.fehler.push_back("Die Zeilen ergeben " + std::to_string(alleZeilen) + " Cent, der Materialpreis ist " +
                         std::to_string(*p.materialpreis));
  }
  // A form that goes from its lines straight to the net amount: they must make it.
  if (!p.materialpreis && p.netto && p.artikelzeilen > 0 && mitAbschnittssummen && alleZeilen != *p.netto)
    p.fehler.push_back("Die Zeilen ergeben " + std::to_string(alleZeilen) + " Cent, der Nettobetrag ist " +
                       std::to_string(*p.netto));
  if (mitEndbetrag && (!p.netto || !p.endbetrag)) p.fehler.push_back("Nettobetrag oder Endbetrag fehlt");
  return p;
}

}  // namespace qdrucktest
