#include "base/modules/ValueCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Saturating.h"

namespace Tarvo::Framework::Modules {

// ---- table and search -----------------------------------------------------------------

namespace {
// The longest level-by-level walk a lookup makes.
constexpr int kMaxWalk = 1 << 16;
}  // namespace

double CustomCurve::MaxValueOfLevel(int level) {
  if (level < 1) return 0.0;
  if (level < static_cast<int>(_PreCalculated.size())) return _PreCalculated[static_cast<std::size_t>(level)];
  return GetMaxValueOfLevel(level);
}

int CustomCurve::BinarySearchNearest(const std::vector<double>& array, double value) {
  int lo = 0, hi = static_cast<int>(array.size()) - 1, mid = 0;
  while (lo <= hi) {
    mid = lo + (hi - lo) / 2;
    const double item = array[static_cast<std::size_t>(mid)];
    if (item == value) break;
    if (item < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return mid;
}

int CustomCurve::LevelOfValue(double value) {
  if (value <= 0) return 0;
  if (_PreCalculated.empty() || value > _PreCalculated.back()) return GetLevelOfValue(value);
  const int mid = BinarySearchNearest(_PreCalculated, value);
  // A value equal to the end of level L belongs to level L + 1.
  return std::max(0, _PreCalculated[static_cast<std::size_t>(mid)] <= value ? mid + 1 : mid);
}

int CustomCurve::LevelOfValue(double value, float& percent) {
  const int level = LevelOfValue(value);
  const double low = MaxValueOfLevel(Engine::Mathf::SaturatingAdd(level, -1));  // a range's Level may be INT_MIN
  const double high = MaxValueOfLevel(level);
  percent = high > low ? static_cast<float>((value - low) / (high - low)) : 0.0f;
  return level;
}

// ---- sampled curve ---------------------------------------------------------------------

double CurveSamples::Evaluate(float time) const {
  return StartValue + MaxValue * (Curve ? Curve->Evaluate(time) : 0.0f);
}

double CurveSamples::GetMaxValueOfLevel(int level) {
  if (MaxLevel < 1) return StartValue;
  return Evaluate(1.0f / static_cast<float>(MaxLevel) * static_cast<float>(level));
}

std::vector<double> CurveSamples::Calculate(int maxLevel) {
  std::vector<double> table(static_cast<std::size_t>(std::max(0, maxLevel) + 1), 0.0);
  if (MaxLevel < 1) return table;
  const float step = 1.0f / static_cast<float>(MaxLevel);
  float time = 0.0f;
  for (std::size_t i = 1; i < table.size(); ++i) {
    time += step;
    table[i] = Evaluate(time);
  }
  return table;
}

int CurveSamples::GetLevelOfValue(double value) {
  if (MaxLevel < 1) return 0;
  // 2 x MaxLevel - 1 without the overflow, and a walk of bounded length: a MaxLevel
  // from the editor must not make one lookup evaluate the curve billions of times.
  const int last = Engine::Mathf::SaturateToInt(std::min<std::int64_t>(2 * std::int64_t{MaxLevel} - 1, kMaxWalk));
  for (int level = 1; level <= last; ++level) {
    if (GetMaxValueOfLevel(level) >= value) return level;
  }
  return last;
}

std::vector<int> CurveSamples::Thresholds() {
  std::vector<int> thresholds;
  if (SampleStep <= 0) return thresholds;
  for (int i = 1; i <= MaxLevel / SampleStep; ++i) thresholds.push_back(i * SampleStep);
  return thresholds;
}

// ---- ranges ------------------------------------------------------------------------------

double LinearCurve::LevelRange::GetRange(int deltaLevel) const {
  const double d = deltaLevel;
  return (d + 1) * d * 0.5 * StepPlus + d * Step;
}

double LinearCurve::GetMaxValueOfLevel(int level) {
  double sum = StartValue;
  int prev = 0;
  // Differences of levels taken wide: a level near INT_MIN must not wrap.
  const auto delta = [](int a, int b) { return Engine::Mathf::SaturateToInt(std::int64_t{a} - b); };
  for (const LevelRange& r : Levels) {
    sum += r.GetRange(std::min(delta(level, prev), delta(r.Level, prev)));
    if (r.Level >= level) return sum;
    prev = r.Level;
  }
  // The last range continues without end.
  if (!Levels.empty()) sum += Levels.back().GetRange(delta(level, prev));
  return sum;
}

std::vector<double> LinearCurve::Calculate(int maxLevel) {
  std::vector<double> table(static_cast<std::size_t>(std::max(0, maxLevel) + 1), 0.0);
  for (std::size_t level = 1; level < table.size(); ++level) table[level] = GetMaxValueOfLevel(static_cast<int>(level));
  return table;
}

int LinearCurve::GetLevelOfValue(double value) {
  double start = StartValue;
  int prev = 0;
  for (const LevelRange& r : Levels) {
    const double end = start + r.GetRange(r.Level - prev);
    if (value > end) {
      prev = r.Level;
      start = end;
      continue;
    }
    if (r.StepPlus == 0) {
      if (r.Step <= 0) return prev + 1;  // a flat range: its first level holds the value
      const std::int64_t steps = Engine::Mathf::SaturatingToInt64(std::trunc((value - start) / r.Step));
      return Engine::Mathf::SaturateToInt(std::min<std::int64_t>(steps, INT32_MAX) + prev + 1);
    }
    const int span = Engine::Mathf::SaturateToInt(std::int64_t{r.Level} - prev);
    if (r.StepPlus > 0 && r.Step >= 0) {
      // The range grows with each level: the first level that holds the value is found
      // by halving, not by a walk as long as the range (up to INT_MAX levels).
      int lo = 1, hi = span;
      while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (value <= start + r.GetRange(mid)) hi = mid;
        else lo = mid + 1;
      }
      if (span >= 1 && value <= start + r.GetRange(lo)) return prev + lo;
      return r.Level;
    }
    for (int j = 1; j <= std::min(span, kMaxWalk); ++j) {
      if (value <= start + r.GetRange(j)) return prev + j;
    }
    return r.Level;
  }
  return Levels.empty() ? 0 : Levels.back().Level;
}

std::vector<int> LinearCurve::Thresholds() {
  std::vector<int> thresholds;
  for (const LevelRange& r : Levels) thresholds.push_back(r.Level);
  return thresholds;
}

void LinearCurve::OnValidate() {
  for (LevelRange& r : Levels) {
    r.Level = std::max(r.Level, 1);
    r.Step = std::max(r.Step, 0.0f);
  }
}

// ---- gems ------------------------------------------------------------------------------------

int GemFormula::GetGem(float t) const {
  if (!(t > 0)) return 0;  // NaN included
  if (t <= 60) return OneMinite;
  struct Segment {
    float start, span;
    int low, high;
  };
  const Segment segments[] = {
      {60.0f, 3540.0f, OneMinite, OneHour},
      {3600.0f, 82800.0f, OneHour, OneDay},
      {86400.0f, 518400.0f, OneDay, OneWeek},
      {604800.0f, 1987200.0f, OneWeek, OneMonth},
  };
  const Segment* s = &segments[3];
  for (const Segment& candidate : segments) {
    if (t <= candidate.start + candidate.span) {
      s = &candidate;
      break;
    }
  }
  // The gem settings come from the editor: their difference and the sum are taken wide,
  // and a duration past what an int of gems can hold saturates.
  const float slope = static_cast<float>(std::int64_t{s->high} - s->low) / s->span;
  const float gems = std::ceil((t - s->start) * slope);
  if (std::isnan(gems)) return s->low;
  return Engine::Mathf::SaturateToInt(Engine::Mathf::SaturatingToInt64(s->low + static_cast<double>(gems)));
}

}  // namespace Tarvo::Framework::Modules
