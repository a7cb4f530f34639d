#include "core/audio/Subtitle.h"

#include <cmath>

namespace Tarvo::Framework {

const SubtitleComparer& SubtitleComparer::Instance() {
  static const SubtitleComparer instance;
  return instance;
}

int SubtitleComparer::Compare(const Subtitle& x, const Subtitle& y) const {
  // NaN sorts first and equals itself, as the platform's float comparison does.
  const bool xn = std::isnan(x.Time);
  const bool yn = std::isnan(y.Time);
  if (xn || yn) return xn == yn ? 0 : (xn ? -1 : 1);
  if (x.Time < y.Time) return -1;
  if (x.Time > y.Time) return 1;
  return 0;
}

}  // namespace Tarvo::Framework
