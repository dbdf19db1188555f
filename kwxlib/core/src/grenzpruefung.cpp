#include "kwxlib/core/grenzpruefung.h"

#include <algorithm>

std::string LesbareGrenzmeldungen(std::string m, std::string_view trenner) {
  std::replace(m.begin(), m.end(), '\t', ' ');
  m.erase(std::remove(m.begin(), m.end(), '\r'), m.end());
  while (!m.empty() && m.back() == '\n') m.pop_back();
  for (std::size_t p = 0; (p = m.find("  ", p)) != std::string::npos;) m.erase(p, 1);
  if (trenner != "\n")
    for (std::size_t p = 0; (p = m.find('\n', p)) != std::string::npos; p += trenner.size())
      m.replace(p, 1, trenner);
  return m;
}
