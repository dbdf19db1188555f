// The dBASE expression language: a small recursive-descent parser that
// builds a typed tree, and its evaluation over the current records.
#include "platform/xbase/expression.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/src/table_impl.h"

namespace zv::xbase {

std::string toLowerCp1252(std::string_view bytes) {
  std::string out(bytes);
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<unsigned char>(c + 0x20);
    else if (c == 0x8A || c == 0x8C || c == 0x8E) c = static_cast<unsigned char>(c + 0x10);
    else if (c == 0x9F) c = 0xFF;
    ch = static_cast<char>(c);
  }
  return out;
}

std::string_view scaledDigits(double m, int dec, ScaledDigits& buf) {
  // m / 10^dec printed with `dec` decimals is m's digits with a point: the
  // same text as printf gives, without its cost (keys of 50,000 records
  // and the numbers of every record written come this way).
  auto digits = static_cast<unsigned long long>(std::fabs(m));
  char* const end = buf.data() + buf.size();
  char* p = end;
  for (int i = 0; i < dec; ++i, digits /= 10) *--p = static_cast<char>('0' + digits % 10);
  if (dec > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits > 0);
  if (m < 0) *--p = '-';  // never for a rounded zero: no "-0"
  return std::string_view(p, static_cast<size_t>(end - p));
}

double powerOfTen(int dec) {
  static constexpr double kExact[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return dec >= 0 && dec <= 22 ? kExact[dec] : std::pow(10.0, dec);
}

std::string dbaseStr(double v, int len, int dec) {
  const double scale = powerOfTen(dec);
  const double m = std::round(v * scale);
  std::string s;
  if (std::fabs(m) < 1e15 && dec <= 15) {
    ScaledDigits buf;
    const std::string_view d = scaledDigits(m, dec, buf);
    s.assign(d.size() < static_cast<size_t>(len) ? static_cast<size_t>(len) - d.size() : 0, ' ');
    s.append(d);
  } else {
    s = text::format("%*.*f", len, dec, m / scale + 0.0);  // no "-0"
  }
  if (s.size() > static_cast<size_t>(len)) s.assign(static_cast<size_t>(len), '*');
  return s;
}

namespace {

struct Val {
  ValueType type = ValueType::Text;
  std::string s;  // texts (Windows-1252) and dates ("YYYYMMDD" or blanks)
  double n = 0;
  bool b = false;
};

// Days since an epoch for date arithmetic (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
std::string civilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
  return text::format("%04ld%02ld%02ld", y, m, d);
}
bool dateDays(const std::string& s, long* days) {
  if (s.size() != 8) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  *days = daysFromCivil(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2)));
  return true;
}

std::string_view rtrim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}
std::string_view ltrim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

const char* typeName(ValueType t) {
  switch (t) {
    case ValueType::Text: return "Text";
    case ValueType::Number: return "Zahl";
    case ValueType::Date: return "Datum";
    case ValueType::Logical: return "logischer Wert";
  }
  return "?";
}

}  // namespace

struct ExprNode {
  ValueType type = ValueType::Text;
  virtual ~ExprNode() = default;
  virtual void eval(Val& out) const = 0;
  // Appends the byte pieces this text node is made of (see KeyPlan); false
  // when it is not of the simple kinds.
  virtual bool plan(const TableImpl&, bool /*upper*/, std::vector<KeyPiece>&) const { return false; }
  // true when the value reads no table but `main` (see Expression::readsOnly).
  virtual bool readsOnly(const TableImpl& main) const = 0;
};

namespace {

using NodePtr = std::unique_ptr<ExprNode>;

struct Literal : ExprNode {
  Val v;
  void eval(Val& out) const override { out = v; }
  bool readsOnly(const TableImpl&) const override { return true; }
  bool plan(const TableImpl&, bool upper, std::vector<KeyPiece>& out) const override {
    if (type != ValueType::Text) return false;
    KeyPiece p;
    p.kind = KeyPiece::Kind::Const;
    p.bytes = upper ? text::toUpperCp1252(v.s) : v.s;
    p.length = static_cast<int>(p.bytes.size());
    out.push_back(std::move(p));
    return true;
  }
};

struct FieldRef : ExprNode {
  const TableImpl* t = nullptr;
  int f = 0;
  char ftype = 'C';
  bool readsOnly(const TableImpl& main) const override { return t == &main; }
  void eval(Val& out) const override {
    out.type = type;
    const char* rec = t->evalRecord ? t->evalRecord : t->record.data();
    std::string_view bytes = fieldBytes(*t, rec, f);
    switch (ftype) {
      case type::Numeric:
      case type::Float: out.n = text::parseDouble(bytes); break;
      case type::Logical: {
        std::string_view v = ltrim(bytes);
        out.b = !v.empty() && (v[0] == 'T' || v[0] == 't' || v[0] == 'Y' || v[0] == 'y');
        break;
      }
      case type::Memo:
      case type::Binary:
      case type::General: out.s = t->memoText(rec, f); break;
      default: out.s.assign(bytes); break;
    }
  }
  bool plan(const TableImpl& main, bool upper, std::vector<KeyPiece>& out) const override {
    if (t != &main || type != ValueType::Text || isMemoType(ftype)) return false;
    const FieldInfo& fi = t->fields[static_cast<size_t>(f)];
    KeyPiece p;
    p.kind = upper ? KeyPiece::Kind::Upper : KeyPiece::Kind::Copy;
    p.offset = fi.offset;
    p.length = fi.def.length;
    out.push_back(p);
    return true;
  }
};

struct Call : ExprNode {
  std::string name;
  std::vector<NodePtr> args;
  std::function<void(const Call&, Val&)> fn;
  const TableImpl* table = nullptr;
  void eval(Val& out) const override { fn(*this, out); }
  void arg(size_t i, Val& v) const { args[i]->eval(v); }
  bool readsOnly(const TableImpl& main) const override {
    return table == &main && std::all_of(args.begin(), args.end(), [&](const NodePtr& a) { return a->readsOnly(main); });
  }
  bool plan(const TableImpl& main, bool upper, std::vector<KeyPiece>& out) const override;

 private:
  // The number a constant argument stands for.
  bool constant(size_t i, double* v) const {
    const auto* l = dynamic_cast<const Literal*>(args[i].get());
    if (!l || l->type != ValueType::Number) return false;
    *v = l->v.n;
    return true;
  }
  // The main table's text field a field argument names.
  const FieldInfo* textField(const TableImpl& main, size_t i) const {
    const auto* r = dynamic_cast<const FieldRef*>(args[i].get());
    if (!r || r->t != &main || r->type != ValueType::Text || isMemoType(r->ftype)) return nullptr;
    return &main.fields[static_cast<size_t>(r->f)];
  }
};

bool Call::plan(const TableImpl& main, bool upper, std::vector<KeyPiece>& out) const {
  if (name == "UPPER") return args[0]->plan(main, true, out);
  if (name == "LEFT" || name == "SUBSTR") {
    const FieldInfo* fi = textField(main, 0);
    double a = 0, n = -1;
    if (!fi || !constant(1, &a) || (args.size() > 2 && !constant(2, &n))) return false;
    long from = 0, count = 0;
    const long len = fi->def.length;
    if (name == "LEFT") {
      count = a <= 0 ? 0 : std::min(len, static_cast<long>(a));
    } else {
      const long start = static_cast<long>(a);
      if (start < 1 || start > len) return true;  // an empty piece
      from = start - 1;
      count = args.size() > 2 ? static_cast<long>(n) : len - from;
      if (count < 0) count = len - from;
      count = std::min(count, len - from);
    }
    KeyPiece p;
    p.kind = upper ? KeyPiece::Kind::Upper : KeyPiece::Kind::Copy;
    p.offset = fi->offset + static_cast<int>(from);
    p.length = static_cast<int>(count);
    if (p.length > 0) out.push_back(p);
    return true;
  }
  if (name == "STR") {
    const auto* r = dynamic_cast<const FieldRef*>(args[0].get());
    if (!r || r->t != &main || r->type != ValueType::Number || r->ftype == type::Logical) return false;
    double w = 10, d = 0;
    if ((args.size() > 1 && !constant(1, &w)) || (args.size() > 2 && !constant(2, &d))) return false;
    const FieldInfo& fi = main.fields[static_cast<size_t>(r->f)];
    KeyPiece p;
    p.kind = KeyPiece::Kind::Str;
    p.offset = fi.offset;
    p.length = fi.def.length;
    p.fieldDecimals = fi.def.decimals;
    p.width = std::clamp(static_cast<int>(w), 1, 255);
    p.decimals = std::clamp(static_cast<int>(d), 0, std::max(0, p.width - 2));
    out.push_back(p);
    return true;  // digits and blanks: UPPER changes nothing
  }
  return false;
}

enum class Op { Add, Sub, Mul, Div, Pow, Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains, And, Or, Not, Neg };

bool numEqual(double a, double b) {
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-9 * scale;
}

int compareTexts(std::string_view a, std::string_view b) {
  // The shorter text counts as padded with blanks.
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
    const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

struct Binary : ExprNode {
  Op op;
  NodePtr l, r;
  bool readsOnly(const TableImpl& main) const override { return l->readsOnly(main) && r->readsOnly(main); }
  bool plan(const TableImpl& main, bool upper, std::vector<KeyPiece>& out) const override {
    return op == Op::Add && type == ValueType::Text && l->plan(main, upper, out) && r->plan(main, upper, out);
  }
  void eval(Val& out) const override {
    Val a, b;
    l->eval(a);
    if (op == Op::And) {
      out.type = ValueType::Logical;
      if (!a.b) { out.b = false; return; }
      r->eval(b);
      out.b = b.b;
      return;
    }
    if (op == Op::Or) {
      out.type = ValueType::Logical;
      if (a.b) { out.b = true; return; }
      r->eval(b);
      out.b = b.b;
      return;
    }
    r->eval(b);
    out.type = type;
    const ValueType lt = l->type, rt = r->type;
    switch (op) {
      case Op::Add:
        if (lt == ValueType::Text) { out.s = a.s + b.s; return; }
        if (lt == ValueType::Date || rt == ValueType::Date) {
          long d;
          const Val& dv = lt == ValueType::Date ? a : b;
          const double k = lt == ValueType::Date ? b.n : a.n;
          out.s = dateDays(dv.s, &d) ? civilFromDays(d + static_cast<long>(k)) : std::string(8, ' ');
          return;
        }
        out.n = a.n + b.n;
        return;
      case Op::Sub:
        if (lt == ValueType::Text) {
          // dBASE "-": joins, moving the left text's trailing blanks to the end.
          std::string_view left = rtrim(a.s);
          out.s = std::string(left) + b.s + std::string(a.s.size() - left.size(), ' ');
          return;
        }
        if (lt == ValueType::Date && rt == ValueType::Date) {
          long x, y;
          out.n = dateDays(a.s, &x) && dateDays(b.s, &y) ? static_cast<double>(x - y) : 0.0;
          return;
        }
        if (lt == ValueType::Date) {
          long d;
          out.s = dateDays(a.s, &d) ? civilFromDays(d - static_cast<long>(b.n)) : std::string(8, ' ');
          return;
        }
        out.n = a.n - b.n;
        return;
      case Op::Mul: out.n = a.n * b.n; return;
      case Op::Div: out.n = b.n == 0.0 ? 0.0 : a.n / b.n; return;
      case Op::Pow: out.n = std::pow(a.n, b.n); return;
      case Op::Contains: out.b = a.s.empty() || b.s.find(a.s) != std::string::npos; return;
      default: break;
    }
    int c = 0;
    bool prefixEqual = false;
    if (lt == ValueType::Number) {
      c = numEqual(a.n, b.n) ? 0 : (a.n < b.n ? -1 : 1);
      prefixEqual = c == 0;
    } else if (lt == ValueType::Logical) {
      c = a.b == b.b ? 0 : (a.b ? 1 : -1);
      prefixEqual = c == 0;
    } else {
      c = compareTexts(a.s, b.s);
      if (op == Op::ExactEq) {
        prefixEqual = rtrim(a.s) == rtrim(b.s);
      } else {
        // "=" reaches as far as the right-hand text; a left text that ends
        // before it does not match (dBASE with SET EXACT OFF).
        prefixEqual = a.s.size() >= b.s.size() && a.s.compare(0, b.s.size(), b.s) == 0;
      }
    }
    switch (op) {
      case Op::Eq:
      case Op::ExactEq: out.b = prefixEqual; return;
      case Op::Ne: out.b = !prefixEqual; return;
      case Op::Lt: out.b = c < 0; return;
      case Op::Le: out.b = c <= 0; return;
      case Op::Gt: out.b = c > 0; return;
      case Op::Ge: out.b = c >= 0; return;
      default: return;
    }
  }
};

struct Unary : ExprNode {
  Op op;
  NodePtr a;
  bool readsOnly(const TableImpl& main) const override { return a->readsOnly(main); }
  void eval(Val& out) const override {
    a->eval(out);
    out.type = type;
    if (op == Op::Not) out.b = !out.b;
    else out.n = -out.n;
  }
};

// --- lexer --------------------------------------------------------------

enum class Tok { End, Ident, Number, String, Op, LParen, RParen, Comma, Arrow, True, False, And, Or, Not };

struct Token {
  Tok kind = Tok::End;
  std::string text;
  double number = 0;
  size_t pos = 0;
};

class Parser {
 public:
  Parser(std::string_view src, Table& main, const std::vector<Table*>& others)
      : src_(src), main_(main), others_(others) {
    next();
  }

  NodePtr parseAll() {
    NodePtr n = parseOr();
    if (tok_.kind != Tok::End) error("unerwartetes Zeichen");
    return n;
  }

 private:
  [[noreturn]] void error(const std::string& what) const {
    throw Error(ErrorCode::Expression,
                text::format("Fehler im Ausdruck an Stelle %zu: %s: ", tok_.pos + 1, what.c_str()) + std::string(src_),
                main_.impl().dbfPath);
  }

  void next() {
    size_t& i = pos_;
    while (i < src_.size() && std::isspace(static_cast<unsigned char>(src_[i]))) ++i;
    tok_ = Token{};
    tok_.pos = i;
    if (i >= src_.size()) return;
    const char c = src_[i];
    auto isIdent = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    if (c == '.' && i + 1 < src_.size() && std::isalpha(static_cast<unsigned char>(src_[i + 1]))) {
      size_t j = i + 1;
      while (j < src_.size() && std::isalpha(static_cast<unsigned char>(src_[j]))) ++j;
      if (j < src_.size() && src_[j] == '.') {
        std::string w = text::toUpper(std::string(src_.substr(i + 1, j - i - 1)));
        Tok k = Tok::End;
        if (w == "AND") k = Tok::And;
        else if (w == "OR") k = Tok::Or;
        else if (w == "NOT") k = Tok::Not;
        else if (w == "T" || w == "Y") k = Tok::True;
        else if (w == "F" || w == "N") k = Tok::False;
        if (k != Tok::End) {
          tok_.kind = k;
          i = j + 1;
          return;
        }
      }
      error("unbekanntes Schlüsselwort");
    }
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && i + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[i + 1])))) {
      size_t used = 0;
      tok_.number = text::parseDouble(src_.substr(i), &used);
      tok_.kind = Tok::Number;
      i += used == 0 ? 1 : used;
      return;
    }
    if (isIdent(c)) {
      size_t j = i;
      while (j < src_.size() && isIdent(src_[j])) ++j;
      tok_.kind = Tok::Ident;
      tok_.text = std::string(src_.substr(i, j - i));
      i = j;
      return;
    }
    if (c == '\'' || c == '"' || c == '[') {
      const char close = c == '[' ? ']' : c;
      const size_t end = src_.find(close, i + 1);
      if (end == std::string_view::npos) error("Text ohne Ende");
      tok_.kind = Tok::String;
      tok_.text = std::string(src_.substr(i + 1, end - i - 1));
      i = end + 1;
      return;
    }
    static const char* const ops[] = {"->", "==", "<>", "!=", "<=", ">=", "**", "+", "-", "*", "/", "^",
                                      "=",  "#",  "<",  ">",  "$",  "!"};
    for (const char* op : ops) {
      const size_t n = std::strlen(op);
      if (src_.substr(i, n) == op) {
        tok_.kind = std::strcmp(op, "->") == 0 ? Tok::Arrow : Tok::Op;
        tok_.text = op;
        i += n;
        if (tok_.text == "!") tok_.kind = Tok::Not;
        return;
      }
    }
    if (c == '(') { tok_.kind = Tok::LParen; ++i; return; }
    if (c == ')') { tok_.kind = Tok::RParen; ++i; return; }
    if (c == ',') { tok_.kind = Tok::Comma; ++i; return; }
    error("unbekanntes Zeichen");
  }

  bool isOp(const char* op) const { return tok_.kind == Tok::Op && tok_.text == op; }

  void expect(ValueType want, const ExprNode& n, const char* where) const {
    if (n.type != want)
      error(std::string(where) + " erwartet " + typeName(want) + ", erhielt " + typeName(n.type));
  }

  NodePtr binary(Op op, NodePtr l, NodePtr r, ValueType result) {
    auto b = std::make_unique<Binary>();
    b->op = op;
    b->type = result;
    b->l = std::move(l);
    b->r = std::move(r);
    return b;
  }

  NodePtr parseOr() {
    NodePtr l = parseAnd();
    while (tok_.kind == Tok::Or) {
      next();
      NodePtr r = parseAnd();
      expect(ValueType::Logical, *l, ".OR.");
      expect(ValueType::Logical, *r, ".OR.");
      l = binary(Op::Or, std::move(l), std::move(r), ValueType::Logical);
    }
    return l;
  }

  NodePtr parseAnd() {
    NodePtr l = parseNot();
    while (tok_.kind == Tok::And) {
      next();
      NodePtr r = parseNot();
      expect(ValueType::Logical, *l, ".AND.");
      expect(ValueType::Logical, *r, ".AND.");
      l = binary(Op::And, std::move(l), std::move(r), ValueType::Logical);
    }
    return l;
  }

  NodePtr parseNot() {
    if (tok_.kind == Tok::Not) {
      next();
      NodePtr a = parseNot();
      expect(ValueType::Logical, *a, ".NOT.");
      auto u = std::make_unique<Unary>();
      u->op = Op::Not;
      u->type = ValueType::Logical;
      u->a = std::move(a);
      return u;
    }
    return parseCompare();
  }

  NodePtr parseCompare() {
    NodePtr l = parseAdd();
    static const std::pair<const char*, Op> cmps[] = {{"==", Op::ExactEq}, {"=", Op::Eq}, {"<>", Op::Ne},
                                                      {"#", Op::Ne},       {"!=", Op::Ne}, {"<", Op::Lt},
                                                      {"<=", Op::Le},      {">", Op::Gt},  {">=", Op::Ge},
                                                      {"$", Op::Contains}};
    for (auto& [text, op] : cmps) {
      if (!isOp(text)) continue;
      next();
      NodePtr r = parseAdd();
      if (l->type != r->type) error(std::string("Vergleich von ") + typeName(l->type) + " mit " + typeName(r->type));
      if (op == Op::Contains) expect(ValueType::Text, *l, "$");
      if (l->type == ValueType::Logical && op != Op::Eq && op != Op::Ne && op != Op::ExactEq)
        error("logische Werte lassen sich nur auf Gleichheit vergleichen");
      return binary(op, std::move(l), std::move(r), ValueType::Logical);
    }
    return l;
  }

  NodePtr parseAdd() {
    NodePtr l = parseMul();
    while (isOp("+") || isOp("-")) {
      const bool plus = tok_.text == "+";
      next();
      NodePtr r = parseMul();
      ValueType result;
      if (l->type == ValueType::Text && r->type == ValueType::Text) result = ValueType::Text;
      else if (l->type == ValueType::Number && r->type == ValueType::Number) result = ValueType::Number;
      else if (l->type == ValueType::Date && r->type == ValueType::Number) result = ValueType::Date;
      else if (plus && l->type == ValueType::Number && r->type == ValueType::Date) result = ValueType::Date;
      else if (!plus && l->type == ValueType::Date && r->type == ValueType::Date) result = ValueType::Number;
      else error(std::string(plus ? "+" : "-") + " mit " + typeName(l->type) + " und " + typeName(r->type));
      l = binary(plus ? Op::Add : Op::Sub, std::move(l), std::move(r), result);
    }
    return l;
  }

  NodePtr parseMul() {
    NodePtr l = parseUnary();
    while (isOp("*") || isOp("/") || isOp("^") || isOp("**")) {
      const Op op = tok_.text == "*" ? Op::Mul : tok_.text == "/" ? Op::Div : Op::Pow;
      next();
      NodePtr r = parseUnary();
      expect(ValueType::Number, *l, "Rechenzeichen");
      expect(ValueType::Number, *r, "Rechenzeichen");
      l = binary(op, std::move(l), std::move(r), ValueType::Number);
    }
    return l;
  }

  NodePtr parseUnary() {
    if (isOp("-") || isOp("+")) {
      const bool neg = tok_.text == "-";
      next();
      NodePtr a = parseUnary();
      expect(ValueType::Number, *a, "Vorzeichen");
      if (!neg) return a;
      auto u = std::make_unique<Unary>();
      u->op = Op::Neg;
      u->type = ValueType::Number;
      u->a = std::move(a);
      return u;
    }
    return parsePrimary();
  }

  NodePtr literal(Val v) {
    auto l = std::make_unique<Literal>();
    l->type = v.type;
    l->v = std::move(v);
    return l;
  }

  NodePtr parsePrimary() {
    switch (tok_.kind) {
      case Tok::Number: {
        Val v;
        v.type = ValueType::Number;
        v.n = tok_.number;
        next();
        return literal(v);
      }
      case Tok::String: {
        Val v;
        v.s = text::utf8ToCp1252(tok_.text);
        next();
        return literal(v);
      }
      case Tok::True:
      case Tok::False: {
        Val v;
        v.type = ValueType::Logical;
        v.b = tok_.kind == Tok::True;
        next();
        return literal(v);
      }
      case Tok::LParen: {
        next();
        NodePtr n = parseOr();
        if (tok_.kind != Tok::RParen) error("\")\" fehlt");
        next();
        return n;
      }
      case Tok::Ident: {
        std::string name = tok_.text;
        next();
        if (tok_.kind == Tok::LParen) return parseCall(name);
        if (tok_.kind == Tok::Arrow) {
          next();
          if (tok_.kind != Tok::Ident) error("Feldname nach \"->\" fehlt");
          std::string fieldName = tok_.text;
          next();
          return fieldRef(findTable(name), fieldName);
        }
        return fieldRef(main_, name);
      }
      default: error("Wert erwartet");
    }
  }

  Table& findTable(const std::string& alias) {
    const std::string a = normalizedFieldName(alias);
    if (main_.alias() == a) return main_;
    for (Table* t : others_)
      if (t && t->alias() == a) return *t;
    error("Tabelle " + alias + " ist nicht Teil des Ausdrucks");
  }

  NodePtr fieldRef(Table& table, const std::string& name) {
    const int f = table.fieldIndex(name);
    if (f < 0) error("Feld " + name + " gibt es nicht");
    auto r = std::make_unique<FieldRef>();
    r->t = &table.impl();
    r->f = f;
    r->ftype = table.fields()[static_cast<size_t>(f)].type;
    switch (r->ftype) {
      case type::Numeric:
      case type::Float: r->type = ValueType::Number; break;
      case type::Date: r->type = ValueType::Date; break;
      case type::Logical: r->type = ValueType::Logical; break;
      default: r->type = ValueType::Text;
    }
    return r;
  }

  NodePtr parseCall(const std::string& rawName) {
    const std::string name = normalizedFieldName(rawName);
    next();  // "("
    auto call = std::make_unique<Call>();
    call->name = name;
    call->table = &main_.impl();
    if (tok_.kind != Tok::RParen) {
      for (;;) {
        call->args.push_back(parseOr());
        if (tok_.kind == Tok::Comma) {
          next();
          continue;
        }
        break;
      }
    }
    if (tok_.kind != Tok::RParen) error("\")\" fehlt nach den Argumenten von " + name);
    next();
    bindFunction(name, *call);
    return call;
  }

  void args(const std::string& name, const Call& c, size_t min, size_t max, std::initializer_list<ValueType> types) {
    if (c.args.size() < min || c.args.size() > max) error("falsche Zahl von Argumenten für " + name);
    size_t i = 0;
    for (ValueType t : types) {
      if (i >= c.args.size()) break;
      expect(t, *c.args[i], name.c_str());
      ++i;
    }
  }

  void bindFunction(const std::string& name, Call& c) {
    using VT = ValueType;
    auto num = [](const Call& k, size_t i) {
      Val v;
      k.arg(i, v);
      return v.n;
    };
    if (name == "UPPER" || name == "LOWER") {
      args(name, c, 1, 1, {VT::Text});
      c.type = VT::Text;
      const bool up = name == "UPPER";
      c.fn = [up](const Call& k, Val& out) {
        k.arg(0, out);
        out.s = up ? text::toUpperCp1252(out.s) : toLowerCp1252(out.s);
      };
    } else if (name == "TRIM" || name == "RTRIM" || name == "LTRIM" || name == "ALLTRIM") {
      args(name, c, 1, 1, {VT::Text});
      c.type = VT::Text;
      const int mode = name == "LTRIM" ? 1 : name == "ALLTRIM" ? 2 : 0;
      c.fn = [mode](const Call& k, Val& out) {
        k.arg(0, out);
        std::string_view v = out.s;
        if (mode != 1) v = rtrim(v);
        if (mode != 0) v = ltrim(v);
        out.s = std::string(v);
      };
    } else if (name == "STR") {
      args(name, c, 1, 3, {VT::Number, VT::Number, VT::Number});
      c.type = VT::Text;
      c.fn = [num](const Call& k, Val& out) {
        const double v = num(k, 0);
        int len = k.args.size() > 1 ? static_cast<int>(num(k, 1)) : 10;
        int dec = k.args.size() > 2 ? static_cast<int>(num(k, 2)) : 0;
        len = std::clamp(len, 1, 255);
        dec = std::clamp(dec, 0, std::max(0, len - 2));
        out.type = VT::Text;
        out.s = dbaseStr(v, len, dec);
      };
    } else if (name == "LEFT" || name == "RIGHT") {
      args(name, c, 2, 2, {VT::Text, VT::Number});
      c.type = VT::Text;
      const bool left = name == "LEFT";
      c.fn = [left, num](const Call& k, Val& out) {
        const double n = num(k, 1);
        k.arg(0, out);
        const size_t cnt = n <= 0 ? 0 : std::min(out.s.size(), static_cast<size_t>(n));
        out.s = left ? out.s.substr(0, cnt) : out.s.substr(out.s.size() - cnt);
      };
    } else if (name == "SUBSTR") {
      args(name, c, 2, 3, {VT::Text, VT::Number, VT::Number});
      c.type = VT::Text;
      c.fn = [num](const Call& k, Val& out) {
        const long start = static_cast<long>(num(k, 1));
        const long cnt = k.args.size() > 2 ? static_cast<long>(num(k, 2)) : -1;
        k.arg(0, out);
        if (start < 1 || static_cast<size_t>(start) > out.s.size()) {
          out.s.clear();
          return;
        }
        const size_t from = static_cast<size_t>(start - 1);
        out.s = cnt < 0 ? out.s.substr(from) : out.s.substr(from, static_cast<size_t>(cnt));
      };
    } else if (name == "VAL") {
      args(name, c, 1, 1, {VT::Text});
      c.type = VT::Number;
      c.fn = [](const Call& k, Val& out) {
        k.arg(0, out);
        out.type = VT::Number;
        out.n = text::parseDouble(out.s);
      };
    } else if (name == "LEN") {
      args(name, c, 1, 1, {VT::Text});
      c.type = VT::Number;
      c.fn = [](const Call& k, Val& out) {
        k.arg(0, out);
        out.type = VT::Number;
        out.n = static_cast<double>(out.s.size());
      };
    } else if (name == "SPACE") {
      args(name, c, 1, 1, {VT::Number});
      c.type = VT::Text;
      c.fn = [num](const Call& k, Val& out) {
        const double n = num(k, 0);
        out.type = VT::Text;
        out.s.assign(n > 0 ? std::min<size_t>(static_cast<size_t>(n), 65535) : 0, ' ');
      };
    } else if (name == "INT" || name == "ABS") {
      args(name, c, 1, 1, {VT::Number});
      c.type = VT::Number;
      const bool isInt = name == "INT";
      c.fn = [isInt](const Call& k, Val& out) {
        k.arg(0, out);
        out.n = isInt ? std::trunc(out.n) : std::fabs(out.n);
      };
    } else if (name == "ROUND") {
      args(name, c, 2, 2, {VT::Number, VT::Number});
      c.type = VT::Number;
      c.fn = [num](const Call& k, Val& out) {
        const double f = std::pow(10.0, num(k, 1));
        k.arg(0, out);
        out.n = std::round(out.n * f) / f;
      };
    } else if (name == "DTOS") {
      args(name, c, 1, 1, {});
      if (c.args[0]->type != VT::Date && c.args[0]->type != VT::Text) error("DTOS erwartet ein Datum");
      c.type = VT::Text;
      c.fn = [](const Call& k, Val& out) {
        k.arg(0, out);
        out.type = VT::Text;
        out.s.resize(8, ' ');
      };
    } else if (name == "DTOC") {
      args(name, c, 1, 1, {VT::Date});
      c.type = VT::Text;
      c.fn = [](const Call& k, Val& out) {
        k.arg(0, out);
        out.type = VT::Text;
        long d;
        out.s = dateDays(out.s, &d) ? out.s.substr(4, 2) + "/" + out.s.substr(6, 2) + "/" + out.s.substr(2, 2)
                                    : std::string("  /  /  ");
      };
    } else if (name == "CTOD") {
      args(name, c, 1, 1, {VT::Text});
      c.type = VT::Date;
      c.fn = [](const Call& k, Val& out) {
        k.arg(0, out);
        out.type = VT::Date;
        int m = 0, d = 0, y = 0;
        if (std::sscanf(out.s.c_str(), "%d/%d/%d", &m, &d, &y) == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
          if (y < 100) y += 1900;
          out.s = text::format("%04d%02d%02d", y, m, d);
        } else {
          out.s.assign(8, ' ');
        }
      };
    } else if (name == "DATE") {
      args(name, c, 0, 0, {});
      c.type = VT::Date;
      c.fn = [](const Call&, Val& out) {
        std::time_t now = std::time(nullptr);
        std::tm tm {};
        localtime_r(&now, &tm);
        out.type = VT::Date;
        out.s = text::format("%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
      };
    } else if (name == "IIF") {
      args(name, c, 3, 3, {VT::Logical});
      if (c.args[1]->type != c.args[2]->type) error("IIF braucht zwei Werte gleicher Art");
      c.type = c.args[1]->type;
      c.fn = [](const Call& k, Val& out) {
        Val cond;
        k.arg(0, cond);
        k.arg(cond.b ? 1 : 2, out);
      };
    } else if (name == "DELETED") {
      args(name, c, 0, 0, {});
      c.type = VT::Logical;
      c.fn = [](const Call& k, Val& out) {
        const char* rec = k.table->evalRecord ? k.table->evalRecord : k.table->record.data();
        out.type = VT::Logical;
        out.b = k.table->recordLength > 0 && rec[0] == '*';
      };
    } else if (name == "RECNO") {
      args(name, c, 0, 0, {});
      c.type = VT::Number;
      c.fn = [](const Call& k, Val& out) {
        out.type = VT::Number;
        out.n = static_cast<double>(k.table->recno);
      };
    } else if (name == "EMPTY") {
      args(name, c, 1, 1, {});
      c.type = VT::Logical;
      const VT at = c.args[0]->type;
      c.fn = [at](const Call& k, Val& out) {
        k.arg(0, out);
        bool e = false;
        switch (at) {
          case VT::Number: e = out.n == 0.0; break;
          case VT::Logical: e = !out.b; break;
          default: e = rtrim(out.s).empty();
        }
        out.type = VT::Logical;
        out.b = e;
      };
    } else {
      error("unbekannte Funktion " + name);
    }
  }

  std::string_view src_;
  Table& main_;
  const std::vector<Table*>& others_;
  size_t pos_ = 0;
  Token tok_;
};

}  // namespace

Expression::Expression(std::string_view source, Table& table, std::vector<Table*> tables) : source_(source) {
  Parser p(source, table, tables);
  root_ = p.parseAll();
}

Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

ValueType Expression::type() const { return root_->type; }

namespace {
void mustBe(const Expression& e, ValueType t, const char* what) {
  if (e.type() != t)
    throw Error(ErrorCode::Expression, std::string("Der Ausdruck ergibt keinen ") + what + ": " + e.source());
}
}  // namespace

std::string Expression::textBytes() const {
  Val v;
  root_->eval(v);
  switch (root_->type) {
    case ValueType::Text:
    case ValueType::Date: return v.s;
    case ValueType::Number: return text::format("%.15g", v.n);
    case ValueType::Logical: return v.b ? "T" : "F";
  }
  return {};
}

std::string Expression::text() const { return text::cp1252ToUtf8(textBytes()); }

double Expression::number() const {
  mustBe(*this, ValueType::Number, "Zahlenwert");
  Val v;
  root_->eval(v);
  return v.n;
}

bool Expression::logical() const {
  mustBe(*this, ValueType::Logical, "logischen Wert");
  Val v;
  root_->eval(v);
  return v.b;
}

bool Expression::readsOnly(const TableImpl& main) const { return root_->readsOnly(main); }

bool Expression::keyPlan(const TableImpl& main, KeyPlan& out) const {
  out = KeyPlan{};
  if (root_->type == ValueType::Number) {
    const auto* r = dynamic_cast<const FieldRef*>(root_.get());
    if (!r || r->t != &main || r->ftype == type::Logical) return false;
    const FieldInfo& fi = main.fields[static_cast<size_t>(r->f)];
    out.number = true;
    out.numOffset = fi.offset;
    out.numLength = fi.def.length;
    return true;
  }
  if (root_->type != ValueType::Text) return false;
  if (!root_->plan(main, false, out.pieces)) return false;
  out.length = 0;
  for (const KeyPiece& p : out.pieces) out.length += p.kind == KeyPiece::Kind::Str ? p.width : p.length;
  return true;
}

std::string Expression::sortKey() const {
  Val v;
  root_->eval(v);
  switch (root_->type) {
    case ValueType::Number: return numberKey(v.n);
    case ValueType::Logical: return v.b ? "T" : "F";
    default: return v.s;
  }
}

}  // namespace zv::xbase
