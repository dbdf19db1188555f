// Evaluator of postfix formulas written as comma-separated tokens, each
// followed by ",": numbers are pushed, "+ - * /" and "COS" (degrees, with
// 3.14 for pi) work on the stack. Used by the unit conversion.
#pragma once

#include <string>
#include <vector>

class CUPNRechner {
 public:
  CUPNRechner() = default;
  explicit CUPNRechner(std::string formel) : formel_(std::move(formel)) {}

  void SetFormel(const std::string& formel);
  // Evaluates the formula (again, on the stack as the last run left it).
  double GetErgebnis();

  void Push(double wert);
  double Pop();  // 0.0 from an empty stack

 private:
  std::string formel_;
  double ergebnis_ = 0.0;
  std::vector<double> stapel_;
};
