#include "services/backend/LinearCurve.h"

#include <algorithm>

namespace Quorv::Service {

double LinearCurve::MaxValueOfLevel(int level) const {
  if (level < 1) return 0;
  if (static_cast<std::size_t>(level) < _PreCalculated.size()) return _PreCalculated[static_cast<std::size_t>(level)];
  return GetMaxValueOfLevel(level);
}

double LinearCurve::GetMaxValueOfLevel(int level) const {
  double value = StartValue;
  int a = 0;
  for (const LevelRange& range : Levels) {
    value += range.GetRange(std::min(level - a, range.Level - a));
    a = range.Level;
    if (a >= level) return value;
  }
  // Levels past the last range go on with its steps.
  if (!Levels.empty()) value += Levels.back().GetRange(level - a);
  return value;
}

int LinearCurve::LevelOfValue(double value) const {
  if (value <= 0) return 0;
  if (!_PreCalculated.empty() && value <= _PreCalculated.back()) {
    int low = 0;
    int high = static_cast<int>(_PreCalculated.size()) - 1;
    int middle = 0;
    while (low <= high) {
      middle = low + (high - low) / 2;
      const double entry = _PreCalculated[static_cast<std::size_t>(middle)];
      if (entry == value) break;
      if (entry < value) {
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    const int level = value >= _PreCalculated[static_cast<std::size_t>(middle)] ? middle + 1 : middle;
    return std::max(level, 0);
  }
  return GetLevelOfValue(value);
}

int LinearCurve::GetLevelOfValue(double value) const {
  if (Levels.empty()) return 0;
  int a = 0;
  double start = StartValue;
  for (const LevelRange& range : Levels) {
    const double end = start + range.GetRange(range.Level - a);
    if (end >= value) {
      // A constant step already gives the next level at a threshold, a growing one the lower.
      if (range.StepPlus == 0) return static_cast<int>((value - start) / static_cast<double>(range.Step)) + a + 1;
      for (int j = 1; j <= range.Level - a; ++j) {
        if (value <= start + range.GetRange(j)) return a + j;
      }
      return range.Level;
    }
    start = end;
    a = range.Level;
  }
  return Levels.back().Level;
}

int LinearCurve::LevelOfValue(double value, float& percent) const {
  const int level = LevelOfValue(value);
  const double low = MaxValueOfLevel(level - 1);
  const double span = MaxValueOfLevel(level) - low;
  // Level 0 (and a range that costs nothing) would divide 0 by 0.
  percent = level == 0 || span == 0 ? 0.0f : static_cast<float>((value - low) / span);
  return level;
}

std::vector<double> LinearCurve::Calculate(int maxLevel) const {
  std::vector<double> table;
  if (maxLevel < 0) return table;
  table.reserve(static_cast<std::size_t>(maxLevel) + 1);
  table.push_back(0);
  for (int level = 1; level <= maxLevel; ++level) table.push_back(GetMaxValueOfLevel(level));
  return table;
}

void LinearCurve::PreCalculate(int maxLevel) { _PreCalculated = Calculate(maxLevel); }

std::vector<int> LinearCurve::Thresholds() const {
  std::vector<int> levels;
  levels.reserve(Levels.size());
  for (const LevelRange& range : Levels) levels.push_back(range.Level);
  return levels;
}

}  // namespace Quorv::Service
