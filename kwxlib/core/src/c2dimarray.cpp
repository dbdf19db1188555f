#include "kwxlib/core/c2dimarray.h"

void C2DimArray::SetSize(int zeilen) { zeilen_.resize(zeilen > 0 ? static_cast<std::size_t>(zeilen) : 0); }

int C2DimArray::Add() {
  zeilen_.emplace_back();
  return GetSize() - 1;
}

void C2DimArray::SetzeText(int zeile, int spalte, const std::string& text) {
  if (zeile < 0 || zeile >= GetSize() || spalte < 0) return;
  auto& z = zeilen_[static_cast<std::size_t>(zeile)];
  if (!z) z = std::make_unique<std::vector<std::string>>();
  if (static_cast<std::size_t>(spalte) >= z->size()) z->resize(static_cast<std::size_t>(spalte) + 1);
  (*z)[static_cast<std::size_t>(spalte)] = text;
}

std::string C2DimArray::GetText(int zeile, int spalte) const {
  if (zeile < 0 || zeile >= GetSize() || spalte < 0) return {};
  const auto& z = zeilen_[static_cast<std::size_t>(zeile)];
  if (!z || static_cast<std::size_t>(spalte) >= z->size()) return {};
  return (*z)[static_cast<std::size_t>(spalte)];
}
