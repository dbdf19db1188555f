// A list of rows of texts; row arrays are made on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

class C2DimArray {
 public:
  // Row count (rows start without a text array).
  void SetSize(int zeilen);
  int GetSize() const { return static_cast<int>(zeilen_.size()); }
  int Add();  // appends an empty row, returns its index

  // Only rows below the row count are accepted; the row grows to the column.
  void SetzeText(int zeile, int spalte, const std::string& text);
  // Empty for a row or column that does not exist.
  std::string GetText(int zeile, int spalte) const;
  void RemoveAll() { zeilen_.clear(); }

 private:
  std::vector<std::unique_ptr<std::vector<std::string>>> zeilen_;
};
