// Level-progression curves and a duration-to-gems formula, as scene components.
// A level curve answers the value at which a level ends and the level a value has
// reached; a precalculated table serves values inside it, the curve's own rule the
// rest. CurveSamples reads a keyframed curve (time 0..1 = levels 0..MaxLevel; no
// curve: every value 0); LinearCurve builds the values from ranges of levels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/values/MinMax.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace Tarvo::Framework::Modules {

class CustomCurve : public Engine::Component {
 public:
  std::string Name = "Curve";
  float StartValue = 0.0f;

  virtual std::vector<double> Calculate(int maxLevel) = 0;
  virtual double GetMaxValueOfLevel(int level) = 0;
  virtual int GetLevelOfValue(double value) = 0;
  virtual std::vector<int> Thresholds() = 0;

  void PreCalculate(int maxLevel) { _PreCalculated = Calculate(maxLevel); }
  double MaxValueOfLevel(int level);
  int LevelOfValue(double value);
  // The level, and how far through it the value is (0 for a value of 0 or below).
  int LevelOfValue(double value, float& percent);
  const std::vector<double>& PreCalculated() const { return _PreCalculated; }

 private:
  static int BinarySearchNearest(const std::vector<double>& array, double value);
  std::vector<double> _PreCalculated;
};

class CurveSamples : public CustomCurve {
 public:
  std::optional<Engine::AnimationCurve> Curve;
  int SampleStep = 5;
  int MaxLevel = 100;
  double MaxValue = 1000000;

  std::vector<double> Calculate(int maxLevel) override;
  double GetMaxValueOfLevel(int level) override;
  // The first level whose value reaches `value`, within 2 x MaxLevel - 1 levels
  // (the last of those when none does); 0 for a MaxLevel below 1.
  int GetLevelOfValue(double value) override;
  std::vector<int> Thresholds() override;

 private:
  double Evaluate(float time) const;
};

class LinearCurve : public CustomCurve {
 public:
  struct LevelRange {
    int Level = 1;
    float Step = 0.0f;
    float StepPlus = 0.0f;
    // The increase over deltaLevel levels of the range.
    double GetRange(int deltaLevel) const;
  };

  std::vector<LevelRange> Levels{{199, 5, 0}, {299, 8, 0}, {399, 15, 0}};

  std::vector<double> Calculate(int maxLevel) override;
  double GetMaxValueOfLevel(int level) override;
  int GetLevelOfValue(double value) override;
  std::vector<int> Thresholds() override;
  // The editor's check: levels at least 1, steps at least 0.
  void OnValidate();
};

class CurveEvaluator : public Engine::Component {
 public:
  std::optional<Engine::AnimationCurve> Curve;
  int Max = 100;
  MinMaxInt Map{1, 200};
  MinMaxInt View{1, 20};
};

class GemFormula : public Engine::Component {
 public:
  int OneMinite = 1;
  int OneHour = 20;
  int OneDay = 260;
  int OneWeek = 1000;
  int OneMonth = 2300;

  int GetGem(float timeInSeconds) const;
};

}  // namespace Tarvo::Framework::Modules
