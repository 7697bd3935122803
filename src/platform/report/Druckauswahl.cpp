/*
 * Turns a print choice into the page indices sent out: the chosen pages among 0 to seitenzahl−1,
 * reversed if asked, then repeated per copy either as whole runs or page by page.
 */
#include "platform/report/Druckauswahl.h"

#include <QPagedPaintDevice>

#include <algorithm>

namespace platform::report {

std::vector<int> Druckauswahl::folge(int seitenzahl) const {
  std::vector<int> gewaehlt;
  for (int s = 0; s < seitenzahl; ++s)
    if (seiten.isEmpty() || seiten.contains(s + 1))
      gewaehlt.push_back(s);
  if (umgekehrt)
    std::reverse(gewaehlt.begin(), gewaehlt.end());
  // Zero or negative copies count as one. With pages 0 1 2 and two copies, sortiert gives 0 1 2 0
  // 1 2, else 0 0 1 1 2 2.
  const int n = std::max(1, exemplare);
  std::vector<int> aus;
  aus.reserve(gewaehlt.size() * size_t(n));
  if (sortiert) {
    for (int k = 0; k < n; ++k)
      aus.insert(aus.end(), gewaehlt.begin(), gewaehlt.end());
  } else {
    for (const int s : gewaehlt)
      aus.insert(aus.end(), size_t(n), s);
  }
  return aus;
}

Druckauswahl Druckauswahl::von(const QPagedPaintDevice& geraet) {
  Druckauswahl a;
  a.seiten = geraet.pageRanges();
  return a;
}

} // namespace platform::report
