// Relations: master, slaves, query and sort.
#include "platform/xbase/relation.h"

#include <algorithm>

#include "platform/text/codepage.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/src/table_impl.h"

namespace zv::xbase {

struct SlaveLink {
  Table* slave = nullptr;
  Table* parent = nullptr;
  std::string expressionText;
  std::unique_ptr<Expression> expression;
  int tag = -1;
};

struct RelationImpl {
  Table* master = nullptr;
  std::vector<SlaveLink> slaves;
  std::string query, sort;
  std::unique_ptr<Expression> queryExpr, sortExpr;
  std::vector<long> matches;
  long pos = -1;
  bool atEof = true, atBof = true;

  std::vector<Table*> others() const {
    std::vector<Table*> t;
    for (const auto& s : slaves) t.push_back(s.slave);
    return t;
  }

  void compile() {
    queryExpr.reset();
    sortExpr.reset();
    if (!query.empty()) {
      queryExpr = std::make_unique<Expression>(query, *master, others());
      if (queryExpr->type() != ValueType::Logical)
        throw Error(ErrorCode::Expression, "Die Abfrage ist kein logischer Ausdruck: " + query, master->impl().dbfPath);
    }
    if (!sort.empty()) sortExpr = std::make_unique<Expression>(sort, *master, others());
  }

  // Moves every slave to the record its parent's key names, or to no record.
  void positionSlaves() {
    for (SlaveLink& s : slaves) {
      TableImpl& st = s.slave->impl();
      const int saved = st.selected;
      st.selected = s.tag;
      struct Restore {
        TableImpl& t;
        int sel;
        ~Restore() { t.selected = sel; }
      } restore{st, saved};
      const bool parentOn = s.parent->impl().recno > 0;
      SeekResult r = SeekResult::Eof;
      if (parentOn) {
        const TagState& tag = *st.tags[static_cast<size_t>(s.tag)];
        if (tag.keyType == ValueType::Number)
          r = s.slave->seek(s.expression->number());
        else
          r = s.slave->seek(text::cp1252ToUtf8(s.expression->textBytes()));
      }
      if (r != SeekResult::Found) {
        st.flushCurrent();
        st.setEof();
      }
    }
  }

  void collect() {
    // One look at the other processes' changes, then the walk in the
    // master's order straight over its records.
    TableImpl& m = master->impl();
    if (!m.open) throw Error(ErrorCode::NotOpen, "Die Tabelle ist nicht geöffnet.", m.path);
    m.flushCurrent();
    m.sync();
    // A record another program has written but not yet announced may stand
    // at its old place in the tag: it is re-keyed and the walk made again
    // (see TableImpl::loadEntry).
    for (int attempt = 0; !collectOnce(m, attempt < TableImpl::kMaxRepositions); ++attempt) {
    }
  }

  // false when a record did not fit its entry and `strict` asks for another walk.
  bool collectOnce(TableImpl& m, bool strict) {
    matches.clear();
    pos = -1;
    TagState* tag = m.selected >= 0 ? m.tags[static_cast<size_t>(m.selected)].get() : nullptr;
    std::vector<long> order;
    if (tag) {
      order.reserve(tag->size);
      std::string_view last;
      bool first = true;
      for (const auto& blk : tag->blocks)
        for (uint32_t r : blk) {
          if (tag->def.unique && !first && last == tag->keyOf(r)) continue;
          last = tag->keyOf(r);
          first = false;
          order.push_back(static_cast<long>(r));
        }
    } else {
      const long count = m.fileRecordCount();
      order.reserve(static_cast<size_t>(count));
      for (long n = 1; n <= count; ++n) order.push_back(n);
    }
    std::vector<std::pair<std::string, long>> keyed;
    auto take = [&](long n) {
      if (sortExpr) keyed.emplace_back(sortExpr->sortKey(), n);
      else matches.push_back(n);
    };
    if (queryExpr && queryExpr->readsOnly(m)) {
      if (!collectMasterQuery(m, tag, order, strict, take)) return false;
    } else {
      for (long n : order) {
        m.load(n);
        if (tag && !m.fitsEntry(*tag, static_cast<uint32_t>(n)) && strict) return false;
        positionSlaves();
        if (queryExpr && !queryExpr->logical()) continue;
        take(n);
      }
    }
    if (sortExpr) {
      std::stable_sort(keyed.begin(), keyed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& k : keyed) matches.push_back(k.second);
    }
    return true;
  }

  // A query over the master's record alone is judged on the records read a
  // block at a time in file order, before any slave is sought: a catalogue
  // query picks a few dozen of thousands of records, and seeking the slaves
  // of every record cost far more than the query. The records it picks are
  // then positioned on (slaves sought) in the walk's order, as they were
  // read, and the walk ends on the last record of the order as before.
  template <class Take>
  bool collectMasterQuery(TableImpl& m, TagState* tag, const std::vector<long>& order, bool strict, Take take) {
    if (order.empty()) return true;
    const long last = *std::max_element(order.begin(), order.end());
    constexpr uint32_t kSkip = 0, kWalk = 1;  // beyond: 2 + place of the record's bytes in `picked`
    std::vector<uint32_t> state(static_cast<size_t>(last) + 1, kSkip);
    for (long n : order) state[static_cast<size_t>(n)] = kWalk;
    const size_t length = static_cast<size_t>(m.recordLength);
    std::string picked, block, final;
    uint32_t count = 0;
    constexpr long kBlock = 256;
    for (long first = 1; first <= last; first += kBlock) {
      const long n0 = std::min(kBlock, last - first + 1);
      m.readRecords(first, n0, block);
      for (long i = 0; i < n0; ++i) {
        const long n = first + i;
        if (state[static_cast<size_t>(n)] == kSkip) continue;
        const char* rec = block.data() + static_cast<size_t>(i) * length;
        if (n == order.back()) final.assign(rec, length);
        if (tag && !m.fitsEntry(*tag, static_cast<uint32_t>(n), rec) && strict) {
          m.setEof();
          return false;
        }
        m.evalRecord = rec;
        m.recno = n;
        const bool hit = queryExpr->logical();
        m.evalRecord = m.record.data();
        if (!hit) continue;
        state[static_cast<size_t>(n)] = 2 + count++;
        picked.append(rec, length);
      }
    }
    for (long n : order) {
      const uint32_t s = state[static_cast<size_t>(n)];
      if (s < 2) continue;
      m.show(n, std::string_view(picked).substr(size_t(s - 2) * length, length));
      positionSlaves();
      take(n);
    }
    if (state[static_cast<size_t>(order.back())] < 2) {
      m.show(order.back(), final);
      positionSlaves();
    }
    return true;
  }

  bool moveTo(long p) {
    if (p < 0 || p >= static_cast<long>(matches.size())) return false;
    pos = p;
    atEof = atBof = false;
    master->go(matches[static_cast<size_t>(p)]);
    positionSlaves();
    return true;
  }
};

Relation::Relation(Table& master) : impl_(std::make_unique<RelationImpl>()) { impl_->master = &master; }
Relation::~Relation() = default;

Table& Relation::master() { return *impl_->master; }

void Relation::addSlave(Table& slave, std::string_view parentExpression, std::string_view slaveTag, Table* parent) {
  SlaveLink link;
  link.slave = &slave;
  link.parent = parent ? parent : impl_->master;
  link.expressionText = std::string(parentExpression);
  link.expression = std::make_unique<Expression>(parentExpression, *link.parent);
  auto tag = slave.tag(slaveTag);
  if (!tag)
    throw Error(ErrorCode::Index, "Den Index " + std::string(slaveTag) + " gibt es nicht.", slave.impl().dbfPath);
  link.tag = tag->index();
  impl_->slaves.push_back(std::move(link));
  impl_->compile();
}

void Relation::setQuery(std::string_view expression) {
  const std::string old = impl_->query;
  impl_->query = std::string(expression);
  try {
    impl_->compile();
  } catch (...) {
    impl_->query = old;
    impl_->compile();
    throw;
  }
}

void Relation::setSort(std::string_view expression) {
  const std::string old = impl_->sort;
  impl_->sort = std::string(expression);
  try {
    impl_->compile();
  } catch (...) {
    impl_->sort = old;
    impl_->compile();
    throw;
  }
}

const std::string& Relation::query() const { return impl_->query; }
const std::string& Relation::sort() const { return impl_->sort; }

bool Relation::top() {
  impl_->collect();
  if (impl_->moveTo(0)) return true;
  impl_->atEof = impl_->atBof = true;
  impl_->master->impl().setEof();
  return false;
}

bool Relation::bottom() {
  impl_->collect();
  if (impl_->moveTo(static_cast<long>(impl_->matches.size()) - 1)) return true;
  impl_->atEof = impl_->atBof = true;
  impl_->master->impl().setEof();
  return false;
}

bool Relation::skip(long count) {
  RelationImpl& r = *impl_;
  const long size = static_cast<long>(r.matches.size());
  if (size == 0) return false;
  const long target = (r.atEof || r.pos < 0 ? size : r.pos) + count;
  if (target >= size) {
    r.atEof = true;
    r.atBof = false;
    r.pos = size;
    r.master->impl().flushCurrent();
    r.master->impl().setEof();
    return false;
  }
  if (target < 0) {
    r.moveTo(0);
    r.atBof = true;
    return false;
  }
  return r.moveTo(target);
}

bool Relation::eof() const { return impl_->atEof; }
bool Relation::bof() const { return impl_->atBof; }
long Relation::matchCount() const { return static_cast<long>(impl_->matches.size()); }

}  // namespace zv::xbase
