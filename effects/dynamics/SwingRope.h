// SwingRope: a rope hanging from TopConnected, drawn by the line renderer on its
// object: a chain of sections from the bottom (index 0) to the top (last), each
// pulled back to its length below the one above by a bounded spring step,
// smoothed, and optionally swayed by keyframed waves; HangingSpot rides on the
// bottom. The chain is built on start and rebuilt in place when RopeLength changes.
// A SectionLength of 0 or less is raised to MinSectionLength (the build would
// never end), one above MaxSectionLength lowered to it; RopeLength is kept within
// 0.1 and MaxSections sections (NaN gives 0.1), and no build makes more than
// MaxSections sections. A missing TopConnected is logged once and the rope holds still.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/values/Smoothing.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Dynamics {

class SwingRope : public Engine::Component {
 public:
  struct RopeWave {
    int NodeIndex = 0;  // counted from the top, the top section being 0
    float Speed = 0;
    float TimeOffset = 0;
    Engine::Vector2 Direction;
    Engine::AnimationCurve Curve;
    void SetDefault();
  };

  class RopeSection {
   public:
    RopeSection(SwingRope* rope, const Engine::Vector3& position, float length);
    Engine::Vector3 Position() const { return _Position.Current(); }
    void SetPosition(const Engine::Vector3& p) { _Position.Reset(p); }
    float Length() const { return _Length; }
    void SetLength(float length) { _Length = length > 0 ? length : 0; }
    float WaveWeight() const { return _WaveWeight.Target(); }
    void SetWaveWeight(float w) { _WaveWeight.SetTarget(std::clamp(w, 0.0f, 1.0f)); }
    RopeWave Wave;
    void Update(const Engine::Vector3& target, float smoothing, float springForce);
    Engine::Vector3 GetWave() const;

   private:
    SwingRope* _Rope;  // not a Ref: the rope that owns this section in _Sections
    LerpSmoothing3 _Position;
    float _Length = 0;
    LerpSmoothing _WaveWeight;
  };

  static constexpr float TELORANCE = 0.2f;
  static constexpr float MinSectionLength = 0.01f;
  static constexpr float MaxSectionLength = 10000.0f;
  static constexpr int MaxSections = 1000;

  Engine::Ref<Engine::Transform> TopConnected;
  Engine::Ref<Engine::Transform> HangingSpot;
  float RopeWidth = 0.2f;
  float RopeLength = 3.0f;
  float SectionLength = 1.0f;
  float Smoothing = 10.0f;
  float WaveSmoothing = 2.0f;
  float SpringForce = 100.0f;
  std::string TextureParameter = "_MainTex";
  float TileFactor = 10.0f;
  bool TileU = true;
  std::vector<RopeWave> Waves;
  float WaveWeight = 1.0f;

  const std::vector<RopeSection>& Sections() const { return _Sections; }
  void SetY(int index, float y);
  Engine::Vector3 GetPosition(float value) const;
  bool HasRopeWave(int index) const;
  RopeWave GetRopeWave(int index) const;
  void UpdateRopeLength();
  void UpdateMaterial();
  void DisplayRope();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const RopeWave* FindRopeWave(int index) const;
  float Spacing() const {
    return SectionLength > MinSectionLength ? std::min(SectionLength, MaxSectionLength) : MinSectionLength;
  }
  float BoundedRopeLength() const {
    return RopeLength >= 0.1f ? std::min(RopeLength, Spacing() * static_cast<float>(MaxSections)) : 0.1f;
  }
  void MakeTop(int index, float topY, float y);
  bool TopMissing();

  std::vector<RopeSection> _Sections;
  Engine::Ref<Engine::LineRenderer> _LineRenderer;
  float _PreRopeLength = 0;
  float _PreTileFactor = 0;
  std::vector<Engine::Vector3> _Positions;
  int _TextureParameterId = 0;
  bool _WarnedTop = false;
};

}  // namespace Tarvo::Framework::Dynamics
