// The curve property tracks: one keyframed curve per component of the value,
// sampled at the play time and written through PropertyTrack::SetValue, every
// Evaluate and Seek inside the span [_MinTime, _MaxTime] that SortKeys takes
// from the curves of two keys or more (a single-key curve does not widen it;
// none gives [0, 0]). Outside the span nothing is written, so the member keeps
// the last value written. A missing curve (empty optional) reads 0.
// QuaternionTrack's curves are Euler angles in degrees, in the engine's order.
// Each curve field has a property of its name with the suffix P (CurveXP(),
// SetCurveXP()), and CurveEditor(index) gives the label and colour the curve
// editor shows it in (index as GetCurve takes it); only authoring reads them.
#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "base/editor/EditorAttributes.h"
#include "effects/sequence/PropertyTrack.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tarvo::Framework::Sequence {

// The curve editor's label and colour of a track's curves: "Value" (cyan) of a
// single curve, and "X" (red), "Y" (green), "Z" (blue), "W" (cyan) by axis, of a
// track of `count` axes (1 to 4); an index outside them reads as the last, as
// GetCurve reads it.
const CurveEditorAttribute& ValueCurveEditor();
const CurveEditorAttribute& AxisCurveEditor(int index, int count);

using Curve = std::optional<Engine::AnimationCurve>;

template <class V>
class ContinuousTrack : public PropertyTrack<V> {
 public:
  void Evaluate(float time) override { Write(time); }
  void Seek(float time) override { Write(time); }
  void SortKeys() override {
    _MinTime = _MaxTime = 0.0f;
    bool first = true;
    for (int i = 0; i < CurveCount(); ++i) {
      const Curve& c = GetCurve(i);
      if (!c || c->length() < 2) continue;
      if (first) {
        _MinTime = std::numeric_limits<float>::max();
        _MaxTime = -std::numeric_limits<float>::max();
        first = false;
      }
      _MinTime = std::min(_MinTime, (*c)[0].time);
      _MaxTime = std::max(_MaxTime, (*c)[c->length() - 1].time);
    }
  }
  float MaxTime() const override {
    float end = 0.0f;
    for (int i = 0; i < CurveCount(); ++i) {
      const Curve& c = GetCurve(i);
      if (c && c->length() > 0) end = std::max(end, (*c)[c->length() - 1].time);
    }
    return end;
  }
  void GetTimeBounds(float& minTime, float& maxTime) override {
    minTime = maxTime = 0.0f;
    bool first = true;
    for (int i = 0; i < CurveCount(); ++i) {
      const Curve& c = GetCurve(i);
      if (!c || c->length() < 1) continue;
      if (first) {
        minTime = std::numeric_limits<float>::max();
        maxTime = -std::numeric_limits<float>::max();
        first = false;
      }
      minTime = std::min(minTime, (*c)[0].time);
      maxTime = std::max(maxTime, (*c)[c->length() - 1].time);
    }
    if (maxTime - minTime < 0.1f) maxTime = minTime + 0.1f;
  }

  virtual int CurveCount() const = 0;
  virtual const Curve& GetCurve(int index) const = 0;
  virtual const CurveEditorAttribute& CurveEditor(int index) const = 0;

 protected:
  virtual V EvaluateCurves(float time) const = 0;
  static float At(const Curve& c, float time) { return c ? c->Evaluate(time) : 0.0f; }

 private:
  bool HasKey() const {
    for (int i = 0; i < CurveCount(); ++i) {
      const Curve& c = GetCurve(i);
      if (c && c->length() > 0) return true;
    }
    return false;
  }
  void Write(float time) {
    if (HasKey() && _MinTime <= time && time <= _MaxTime) this->SetValue(EvaluateCurves(time));
  }

  float _MinTime = 0.0f;
  float _MaxTime = 0.0f;
};

class FloatTrack : public ContinuousTrack<float> {
 public:
  Sequence::Curve Curve;
  const Sequence::Curve& CurveP() const { return Curve; }
  void SetCurveP(Sequence::Curve curve) { Curve = std::move(curve); }
  TrackType Type() const override { return TrackType::Float; }
  int CurveCount() const override { return 1; }
  const Sequence::Curve& GetCurve(int) const override { return Curve; }
  const CurveEditorAttribute& CurveEditor(int) const override { return ValueCurveEditor(); }

 protected:
  float EvaluateCurves(float time) const override { return At(Curve, time); }
};

class Vector2Track : public ContinuousTrack<Engine::Vector2> {
 public:
  Curve CurveX, CurveY;
  const Curve& CurveXP() const { return CurveX; }
  void SetCurveXP(Curve curve) { CurveX = std::move(curve); }
  const Curve& CurveYP() const { return CurveY; }
  void SetCurveYP(Curve curve) { CurveY = std::move(curve); }
  TrackType Type() const override { return TrackType::Vector2; }
  int CurveCount() const override { return 2; }
  const Curve& GetCurve(int index) const override { return index == 0 ? CurveX : CurveY; }
  const CurveEditorAttribute& CurveEditor(int index) const override { return AxisCurveEditor(index, 2); }

 protected:
  Engine::Vector2 EvaluateCurves(float time) const override { return {At(CurveX, time), At(CurveY, time)}; }
};

class Vector3Track : public ContinuousTrack<Engine::Vector3> {
 public:
  Curve CurveX, CurveY, CurveZ;
  const Curve& CurveXP() const { return CurveX; }
  void SetCurveXP(Curve curve) { CurveX = std::move(curve); }
  const Curve& CurveYP() const { return CurveY; }
  void SetCurveYP(Curve curve) { CurveY = std::move(curve); }
  const Curve& CurveZP() const { return CurveZ; }
  void SetCurveZP(Curve curve) { CurveZ = std::move(curve); }
  TrackType Type() const override { return TrackType::Vector3; }
  int CurveCount() const override { return 3; }
  const Curve& GetCurve(int index) const override { return index == 0 ? CurveX : index == 1 ? CurveY : CurveZ; }
  const CurveEditorAttribute& CurveEditor(int index) const override { return AxisCurveEditor(index, 3); }

 protected:
  Engine::Vector3 EvaluateCurves(float time) const override {
    return {At(CurveX, time), At(CurveY, time), At(CurveZ, time)};
  }
};

class Vector4Track : public ContinuousTrack<Engine::Vector4> {
 public:
  Curve CurveX, CurveY, CurveZ, CurveW;
  const Curve& CurveXP() const { return CurveX; }
  void SetCurveXP(Curve curve) { CurveX = std::move(curve); }
  const Curve& CurveYP() const { return CurveY; }
  void SetCurveYP(Curve curve) { CurveY = std::move(curve); }
  const Curve& CurveZP() const { return CurveZ; }
  void SetCurveZP(Curve curve) { CurveZ = std::move(curve); }
  const Curve& CurveWP() const { return CurveW; }
  void SetCurveWP(Curve curve) { CurveW = std::move(curve); }
  TrackType Type() const override { return TrackType::Vector4; }
  int CurveCount() const override { return 4; }
  const Curve& GetCurve(int index) const override {
    return index == 0 ? CurveX : index == 1 ? CurveY : index == 2 ? CurveZ : CurveW;
  }
  const CurveEditorAttribute& CurveEditor(int index) const override { return AxisCurveEditor(index, 4); }

 protected:
  Engine::Vector4 EvaluateCurves(float time) const override {
    return {At(CurveX, time), At(CurveY, time), At(CurveZ, time), At(CurveW, time)};
  }
};

class QuaternionTrack : public ContinuousTrack<Engine::Quaternion> {
 public:
  Curve CurveX, CurveY, CurveZ;  // Euler angles, degrees
  const Curve& CurveXP() const { return CurveX; }
  void SetCurveXP(Curve curve) { CurveX = std::move(curve); }
  const Curve& CurveYP() const { return CurveY; }
  void SetCurveYP(Curve curve) { CurveY = std::move(curve); }
  const Curve& CurveZP() const { return CurveZ; }
  void SetCurveZP(Curve curve) { CurveZ = std::move(curve); }
  TrackType Type() const override { return TrackType::Quaternion; }
  int CurveCount() const override { return 3; }
  const Curve& GetCurve(int index) const override { return index == 0 ? CurveX : index == 1 ? CurveY : CurveZ; }
  const CurveEditorAttribute& CurveEditor(int index) const override { return AxisCurveEditor(index, 3); }

 protected:
  Engine::Quaternion EvaluateCurves(float time) const override {
    return Engine::Quaternion::Euler(At(CurveX, time), At(CurveY, time), At(CurveZ, time));
  }
};

}  // namespace Tarvo::Framework::Sequence
