// A level curve of consecutive ranges: inside a range after level a, level
// a + k costs Step + k * StepPlus. Thresholds and levels are computed range by
// range in double precision (Step and StepPlus are single-precision values);
// an optional table filled by PreCalculate answers instead where it reaches.
// A curve without ranges answers StartValue for every level and level 0 for
// every value. Progress at level 0 is 0.
#pragma once

#include <vector>

namespace Quorv::Service {

class LinearCurve {
 public:
  struct LevelRange {
    int Level = 0;  // the last level of the range
    float Step = 0;
    float StepPlus = 0;
    // The cost of deltaLevel levels of this range.
    double GetRange(int deltaLevel) const {
      return (deltaLevel + 1.0) * deltaLevel * 0.5 * static_cast<double>(StepPlus) +
             deltaLevel * static_cast<double>(Step);
    }
  };

  float StartValue = 0;
  std::vector<LevelRange> Levels = {{199, 5, 0}, {299, 8, 0}, {399, 15, 0}};

  double MaxValueOfLevel(int level) const;
  int LevelOfValue(double value) const;
  int LevelOfValue(double value, float& percent) const;
  void PreCalculate(int maxLevel);
  std::vector<int> Thresholds() const;

 protected:
  std::vector<double> Calculate(int maxLevel) const;
  double GetMaxValueOfLevel(int level) const;
  int GetLevelOfValue(double value) const;

 private:
  std::vector<double> _PreCalculated;
};

}  // namespace Quorv::Service
