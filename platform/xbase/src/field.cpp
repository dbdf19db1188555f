// Field values: one generic read and write of the field bytes, typed
// wrappers over it.
//
// Empty values per type: C blanks; N and F blanks (read as 0); D eight
// blanks; L a blank or "?" (read as false); M, B, G a blank block number
// (an empty memo).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/src/table_impl.h"

namespace zv::xbase {

namespace {

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}
std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool validDate(std::string_view d) {
  if (d.size() != 8) return false;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  const int m = (d[4] - '0') * 10 + (d[5] - '0');
  const int day = (d[6] - '0') * 10 + (d[7] - '0');
  return m >= 1 && m <= 12 && day >= 1 && day <= 31;
}

}  // namespace

const FieldDef& Field::def() const { return table_->impl().fields.at(static_cast<size_t>(index_)).def; }
const std::string& Field::name() const { return def().name; }
char Field::type() const { return def().type; }
int Field::length() const { return def().length; }
int Field::decimals() const { return def().decimals; }

std::string Field::raw() const {
  const TableImpl& t = table_->impl();
  return std::string(fieldBytes(t, t.record.data(), index_));
}

std::string Field::memoBytes() const {
  const TableImpl& t = table_->impl();
  auto p = t.pendingMemo.find(index_);
  if (p != t.pendingMemo.end()) return p->second;
  if (!isMemoType(type())) return std::string(trimRight(fieldBytes(t, t.record.data(), index_)));
  return t.readMemo(t.record.data(), index_);
}

std::string Field::memo() const {
  return isMemoType(type()) ? table_->impl().memoToUtf8(memoBytes()) : text::cp1252ToUtf8(memoBytes());
}

std::string fieldText(const FieldInfo& fi, const char* rec) {
  std::string_view v = trimRight(std::string_view(rec + fi.offset, static_cast<size_t>(fi.def.length)));
  if (fi.def.type == type::Numeric || fi.def.type == type::Float) v = trimLeft(v);
  return text::cp1252ToUtf8(v);
}

std::string Field::text() const {
  if (isMemoType(type())) return memo();
  const TableImpl& t = table_->impl();
  return fieldText(t.fields[static_cast<size_t>(index_)], t.record.data());
}

double Field::number() const {
  const TableImpl& t = table_->impl();
  std::string_view v = fieldBytes(t, t.record.data(), index_);
  if (type() == type::Logical) return boolean() ? 1.0 : 0.0;
  return text::parseDouble(v);
}

// A stored number beyond the range of long (a damaged or foreign record:
// "2.2e19" fits a numeric field of 20) has no integer value; converting it
// anyway would be undefined, so it is refused like any value that does not
// fit.
long Field::integer() const {
  const double v = std::trunc(number());
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(v >= -kLimit && v < kLimit)) {
    const TableImpl& t = table_->impl();
    t.fail(ErrorCode::Field, "Der Wert " + text() + " ist als ganze Zahl zu groß.", t.recno, name());
  }
  return static_cast<long>(v);
}

bool Field::boolean() const {
  const TableImpl& t = table_->impl();
  std::string_view v = trimLeft(fieldBytes(t, t.record.data(), index_));
  if (v.empty()) return false;
  const char c = v.front();
  return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'J' || c == 'j';
}

bool Field::isEmpty() const {
  if (isMemoType(type())) return memoBytes().empty();
  const TableImpl& t = table_->impl();
  return trimRight(fieldBytes(t, t.record.data(), index_)).empty();
}

namespace {

TableImpl& writable(Table* table, int index) {
  TableImpl& t = table->impl();
  if (!t.open) throw Error(ErrorCode::NotOpen, "Die Tabelle ist nicht geöffnet.", t.path);
  if (t.access == Access::ReadOnly) t.fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.", t.recno, t.fields[size_t(index)].def.name);
  if (t.recno <= 0) t.fail(ErrorCode::Record, "Es ist kein Datensatz gewählt.", 0, t.fields[size_t(index)].def.name);
  return t;
}

// The one place where field bytes are written: pads or cuts to the width.
void putBytes(TableImpl& t, int index, std::string_view bytes, bool rightAlign = false) {
  const FieldInfo& fi = t.fields[static_cast<size_t>(index)];
  const size_t w = static_cast<size_t>(fi.def.length);
  const std::string_view v = bytes.substr(0, w);
  const size_t pad = w - v.size();
  char* out = t.record.data() + fi.offset;
  if (rightAlign) {
    std::memmove(out + pad, v.data(), v.size());
    std::memset(out, ' ', pad);
  } else {
    std::memmove(out, v.data(), v.size());
    std::memset(out + v.size(), ' ', pad);
  }
  t.dirty = true;
}

void putNumber(TableImpl& t, int index, double value) {
  const FieldDef& d = t.fields[static_cast<size_t>(index)].def;
  if (!std::isfinite(value)) t.fail(ErrorCode::Field, "Der Wert ist keine endliche Zahl.", t.recno, d.name);
  // Half away from zero, as dBASE rounds (printf alone rounds 12.5 to 12).
  const double scale = powerOfTen(d.decimals);
  const double m = std::round(value * scale);
  ScaledDigits buf;
  std::string wide;
  std::string_view s;
  if (std::fabs(m) < 1e15 && d.decimals <= 15) {
    s = scaledDigits(m, d.decimals, buf);
  } else {
    // "+ 0.0" turns a negative zero (-0.04 at one decimal, or a negated 0)
    // into 0: "-0" would not fit a one-digit field and would sort apart.
    wide = text::format("%.*f", d.decimals, m / scale + 0.0);
    s = wide;
  }
  if (s.size() > static_cast<size_t>(d.length))
    t.fail(ErrorCode::Field, "Die Zahl " + std::string(s) + " passt nicht in das Feld.", t.recno, d.name);
  putBytes(t, index, s, true);
}

// Text into a field of any type, as the dBASE assignment converts it.
void putText(TableImpl& t, int index, std::string_view bytes) {
  const FieldDef& d = t.fields[static_cast<size_t>(index)].def;
  switch (d.type) {
    case type::Numeric:
    case type::Float: {
      std::string_view v = trimLeft(trimRight(bytes));
      if (v.empty()) putBytes(t, index, "");
      else putNumber(t, index, text::parseDouble(v));
      return;
    }
    case type::Logical: {
      std::string_view v = trimLeft(bytes);
      char c = v.empty() ? ' ' : v.front();
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'J' || c == 'j') c = 'T';
      else if (c == 'F' || c == 'f' || c == 'N' || c == 'n') c = 'F';
      else c = ' ';
      putBytes(t, index, std::string_view(&c, 1));
      return;
    }
    case type::Date: {
      std::string_view v = trimRight(bytes);
      if (!v.empty() && !validDate(v))
        t.fail(ErrorCode::Field, "Das Datum \"" + std::string(v) + "\" ist nicht im Format JJJJMMTT.", t.recno, d.name);
      putBytes(t, index, v);
      return;
    }
    case type::Memo:
    case type::Binary:
    case type::General:
      t.pendingMemo[index] = std::string(bytes);
      t.dirty = true;
      return;
    default:
      putBytes(t, index, bytes);
  }
}

}  // namespace

void Field::setText(std::string_view utf8) {
  TableImpl& t = writable(table_, index_);
  if (type() == type::Character) {
    // Plain ASCII is stored as it is; otherwise cut by characters before
    // converting, so that no character is split.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      putBytes(t, index_, utf8);
      return;
    }
    putBytes(t, index_, text::utf8ToCp1252(text::leftChars(utf8, static_cast<size_t>(length()))));
    return;
  }
  putText(t, index_, text::utf8ToCp1252(utf8));
}

void Field::setNumber(double value) {
  TableImpl& t = writable(table_, index_);
  if (type() == type::Numeric || type() == type::Float) putNumber(t, index_, value);
  else if (type() == type::Logical) putBytes(t, index_, value != 0.0 ? "T" : "F");
  else putText(t, index_, text::format("%.*g", 15, value));
}

void Field::setInteger(long value) { setNumber(static_cast<double>(value)); }

void Field::setBoolean(bool value) {
  TableImpl& t = writable(table_, index_);
  if (type() == type::Numeric || type() == type::Float) putNumber(t, index_, value ? 1 : 0);
  else putText(t, index_, value ? "T" : "F");
}

void Field::setMemo(std::string_view utf8) { setMemoBytes(table_->impl().memoFromUtf8(utf8)); }

void Field::setMemoBytes(std::string_view bytes) {
  TableImpl& t = writable(table_, index_);
  putText(t, index_, bytes);
}

void Field::clear() {
  TableImpl& t = writable(table_, index_);
  if (isMemoType(type())) {
    t.pendingMemo[index_] = std::string();
    t.dirty = true;
  } else {
    putBytes(t, index_, "");
  }
}

void Field::assign(const Field& from) {
  TableImpl& t = writable(table_, index_);
  const char to = type();
  const char src = from.type();
  if (isMemoType(to)) {
    // Byte for byte; a text memo is converted when the two tables store
    // texts in different code pages (other fields are Windows-1252 in memory).
    std::string bytes = from.memoBytes();
    const bool srcOem = isMemoType(src) && from.table_->impl().oem850;
    if (to == type::Memo && src != type::Binary && src != type::General && srcOem != t.oem850)
      bytes = srcOem ? text::utf8ToCp1252(text::cp850ToUtf8(bytes)) : text::utf8ToCp850(text::cp1252ToUtf8(bytes));
    putText(t, index_, bytes);
    return;
  }
  if (from.isEmpty()) {
    putBytes(t, index_, "");
    return;
  }
  const bool srcNumber = src == type::Numeric || src == type::Float;
  if ((to == type::Numeric || to == type::Float) && srcNumber) {
    putNumber(t, index_, from.number());
    return;
  }
  if (to == type::Character) {
    std::string bytes = isMemoType(src) ? text::utf8ToCp1252(from.memo()) : from.raw();
    std::string_view v = bytes;
    if (srcNumber) v = trimLeft(v);
    putBytes(t, index_, trimRight(v));
    return;
  }
  putText(t, index_, isMemoType(src) ? text::utf8ToCp1252(from.memo()) : from.raw());
}

}  // namespace zv::xbase
