#include "customers/tables/kunden_layouts.h"

#include "quote/projects/prj_layouts.h"

using zv::xbase::FieldDef;
using zv::xbase::TagDef;

namespace kunde {

namespace {

FieldDef C(const char* n, int w) { return FieldDef(n, 'C', w, 0); }
FieldDef N(const char* n, int w, int d = 0) { return FieldDef(n, 'N', w, d); }
FieldDef M(const char* n) { return FieldDef(n, 'M', 10, 0); }

std::vector<std::string> Namen(const std::vector<FieldDef>& felder) {
  std::vector<std::string> n;
  for (const FieldDef& f : felder) n.push_back(f.name);
  return n;
}

// A layout whose every field is bound.
KundenLayout Ganz(const char* name, Ordner ordner, std::vector<FieldDef> felder, std::vector<TagDef> tags) {
  KundenLayout l{name, ordner, std::move(felder), std::move(tags), {}};
  l.gebunden = Namen(l.felder);
  return l;
}

}  // namespace

const KundenLayout& AdresseLayout() {
  static const KundenLayout l = [] {
    KundenLayout a = Ganz("ADRESSE", Ordner::Root,
                          {C("KUNDENNR", 10), C("MATCH", 10),     C("NAME1", 50),      C("NAME2", 50),
                           C("STRASSE", 50),  C("PLZ", 10),       C("ORT", 50),        C("PLZPF", 10),
                           C("POSTFACH", 10), C("TELEFON", 20),   C("TELEFAX", 20),    C("EMAIL", 40),
                           C("URL", 40),      C("NAME1_SOUN", 4), C("LAND", 50),       C("ANLEGDAT", 8),
                           C("AENDERDAT", 8), M("DUMMY"),         C("FREEKEY", 5),     C("ANREDE", 50),
                           C("KUNDENKEY", 2), M("BEMERKUNG"),     N("POOL", 1),        C("HANDY", 20)},
                          // One index for the shared table: the quotation
                          // program's tag list is this one.
                          ::AdresseLayout().tags);
    // The form shows neither memo: the record set leaves them unbound.
    std::erase_if(a.gebunden, [](const std::string& n) { return n == "DUMMY" || n == "BEMERKUNG"; });
    return a;
  }();
  return l;
}

const KundenLayout& ApAdrLayout() {
  static const KundenLayout l =
      Ganz("APADR", Ordner::Root,
           {C("KUNDENNR", 10), C("ID", 5), C("NAME", 100), C("ANREDE", 10), C("TEL", 20), C("FAX", 20),
            C("HANDY", 20), C("MAIL", 50), N("AKTIV", 1)},
           {{"KUNDENNR", "KUNDENNR"}, {"ID", "ID"}, {"NAME", "NAME"}, {"KDNR_ID", "KUNDENNR+ID"}});
  return l;
}

const KundenLayout& InfoLayout() {
  static const KundenLayout l = Ganz(
      "INFO", Ordner::Root, {C("KUNDENNR", 10), N("INFONR", 2), C("DATE", 10), C("KONTART", 20), M("INFO")},
      {{"KUNDENNR", "KUNDENNR"},
       {"INFONR", "INFONR"},
       {"DATE", "DATE"},
       {"KONTART", "KONTART"},
       // Unique: a second entry with the same customer and number is left
       // out of this tag without an error.
       TagDef("PRIMKEY", "KUNDENNR+STR(INFONR,2,0)", {}, true)});
  return l;
}

const KundenLayout& KuKeyLayout() {
  static const KundenLayout l =
      Ganz("KUKEY", Ordner::Root, {C("KUNDENKEY", 2), C("BEZ", 50)}, {{"KUNDENKEY", "KUNDENKEY"}});
  return l;
}

const KundenLayout& PlzOrtLayout() {
  static const KundenLayout l =
      Ganz("PLZORT", Ordner::Root, {C("PLZ", 10), C("ORT", 50), C("LAND", 50), N("GEOH", 5)}, {{"PLZ", "PLZ"}});
  return l;
}

const KundenLayout& AdrPoolLayout() {
  static const KundenLayout l =
      Ganz("ADRPOOL", Ordner::Root,
           {C("KUNDENNR", 20), C("NAME1", 50), C("NAME2", 50),   C("STR", 50),      C("PLZ", 10),
            C("ORT", 50),      C("KUNDENKEY", 2), C("ANREDE", 5), C("EMAIL", 40),   C("LAND", 50),
            N("UMSATZ", 10),   C("TEL", 20),   C("FAX", 20),      C("MATCH", 10),    C("FREEKEY", 5),
            C("PLZPF", 10),    C("POSTFACH", 10), C("ANSPRECHP", 50), C("ANSPRECHT", 20)},
           {{"KUNDENNR", "KUNDENNR"}});
  return l;
}

const KundenLayout& RabattLayout() {
  // The quotation program's discount table: the same layout in both.
  static const KundenLayout l = [] {
    const PrjLayout& q = ::RabattLayout();
    return Ganz("RABATT", Ordner::Root, q.felder, q.tags);
  }();
  return l;
}

const KundenLayout& WgLayout() {
  // The product groups: the quotation program creates and fills the same
  // table from its catalogue.
  static const KundenLayout l = [] {
    const PrjLayout& q = ::WgLayout();
    return Ganz("WG", Ordner::Root, q.felder, q.tags);
  }();
  return l;
}

const KundenLayout& QebPrjLayout() {
  static const KundenLayout l = [] {
    const PrjLayout& q = ::QebPrjLayout();
    KundenLayout p = Ganz("QEBPRJ", Ordner::Jahr, q.felder, q.tags);
    // The customer tool reads the project header; these columns are the
    // quotation program's alone.
    static const char* const kNichtGebunden[] = {"EMPNAME3", "FRABATT", "LIEFERZEIT", "FRACHT",
                                                 "NETTOPRJ", "LZSEPARAT", "LZINEP",    "FARB_ZU"};
    std::erase_if(p.gebunden, [](const std::string& n) {
      for (const char* x : kNichtGebunden)
        if (n == x) return true;
      return false;
    });
    return p;
  }();
  return l;
}

std::vector<const KundenLayout*> AlleLayouts() {
  return {&AdresseLayout(), &RabattLayout(), &InfoLayout(),  &ApAdrLayout(), &WgLayout(),
          &KuKeyLayout(),   &QebPrjLayout(), &AdrPoolLayout(), &PlzOrtLayout()};
}

}  // namespace kunde
