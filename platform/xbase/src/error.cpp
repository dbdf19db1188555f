#include "platform/xbase/error.h"

#include <utility>

#include "platform/text/cformat.h"

namespace zv::xbase {

namespace {
std::string compose(const std::string& text, const std::string& table, long record,
                    const std::string& field) {
  std::string m = text;
  if (!table.empty()) m += "\nTabelle: " + table;
  if (record > 0) m += zv::text::format("\nDatensatz: %ld", record);
  if (!field.empty()) m += "\nFeld: " + field;
  return m;
}
}  // namespace

Error::Error(ErrorCode code, std::string text, std::string table, long record, std::string field)
    : std::runtime_error(compose(text, table, record, field)),
      code_(code),
      text_(std::move(text)),
      table_(std::move(table)),
      record_(record),
      field_(std::move(field)),
      message_(std::runtime_error::what()) {}

}  // namespace zv::xbase
