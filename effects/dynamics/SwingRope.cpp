/*
 * Simulates a hanging rope as a chain of sections kept in _Sections, bottom first and top last, an
 * order that all the index arithmetic relies on. Start lays the chain out, and Update first adapts
 * it to a changed RopeLength, then pins the top and lets each section follow the one above it. The
 * resulting positions go to HangingSpot and the line renderer. Building and rebuilding both finish
 * through MakeTop, which makes the section lengths add up to the rope's length.
 */
#include "effects/dynamics/SwingRope.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace Tarvo::Framework::Dynamics {

// One swing to each side per loop: 0, 0.2, 0, -0.2 and 0 again at quarter steps of the curve.
// TimeOffset keeps its value.
void SwingRope::RopeWave::SetDefault() {
  Direction = Engine::Vector2(1, 0);
  NodeIndex = 1;
  Speed = 1;
  std::vector<Engine::Keyframe> keys = {
      Engine::Keyframe(0, 0, 1.016595f, 1.016595f, 0, 0.1875131f),
      Engine::Keyframe(0.25f, 0.2f, 0, 0, 0.3333333f, 0.3333333f),
      Engine::Keyframe(0.5f, 0, -1.10327f, -1.10327f, 0.3333333f, 0.1635354f),
      Engine::Keyframe(0.75f, -0.2f, 0, 0, 0.3333333f, 0.3333333f),
      Engine::Keyframe(1, 0, 1.210909f, 1.210909f, 0.155252f, 0),
  };
  Curve = Engine::AnimationCurve(std::move(keys));
  // GetWave evaluates at a time that keeps growing, so the curve has to repeat beyond its last
  // key; both ends are 0, which lets the loops join without a jump.
  Curve.preWrapMode = Engine::WrapMode::Loop;
  Curve.postWrapMode = Engine::WrapMode::Loop;
}

// --- RopeSection ---------------------------------------------------------------------

SwingRope::RopeSection::RopeSection(SwingRope* rope, const Engine::Vector3& position, float length) : _Rope(rope) {
  _Position.Reset(position);
  SetLength(length);
}

// The target is the position of the section above. A section out of reach is first pulled in by at
// most springForce * deltaTime: with length 1, distance 3, force 100 and a frame of 0.01 s it ends
// at distance 2. Then it is smoothed towards its resting place.
void SwingRope::RopeSection::Update(const Engine::Vector3& target, float smoothing, float springForce) {
  // The root only when the spring has to pull: most frames a section is in reach.
  const Engine::Vector3 d = Position() - target;
  const float r2 = d.sqrMagnitude();
  // The small lower bound keeps a section of length 0 that sits on its target from dividing by
  // zero.
  if (r2 > _Length * _Length && r2 > 1e-10f) {
    const Engine::Vector3 wanted = target + d * (_Length / std::sqrt(r2));
    _Position.Reset(Engine::Vector3::MoveTowards(Position(), wanted, springForce * Engine::Time::deltaTime()));
  }
  // The weight is smoothed too, so a wave fades in and out instead of jerking the section.
  _WaveWeight.Update(_Rope->WaveSmoothing);
  const Engine::Vector3 w = GetWave();
  // At rest a section hangs straight below the target by its length, shifted sideways by the wave.
  _Position.SetTarget(Engine::Vector3(target.x + w.x, target.y - _Length + w.y, target.z + w.z));
  _Position.Update(smoothing);
}

// Direction lies in the horizontal plane, its y becoming the world z. A curve value of 0.2 at
// weight 0.5 shifts by 0.1 times Direction.
Engine::Vector3 SwingRope::RopeSection::GetWave() const {
  const float weight = _WaveWeight.Current();
  if (!(weight > 0)) return Engine::Vector3::zero;
  const float v = Wave.Curve.Evaluate(Wave.TimeOffset + Engine::Time::time() * Wave.Speed) * weight;
  return Engine::Vector3(v * Wave.Direction.x, 0, v * Wave.Direction.y);
}

// --- SwingRope -----------------------------------------------------------------------

void SwingRope::Awake() {
  _LineRenderer = gameObject().GetComponent<Engine::LineRenderer>();
  _Sections.clear();
}

// The warning flag is kept, so a missing top does not fill the log on every frame.
bool SwingRope::TopMissing() {
  if (TopConnected) return false;
  if (!_WarnedTop) {
    Engine::Log::Warning("The rope '" + gameObject().Name() + "' hangs from nothing (TopConnected is missing)");
    _WarnedTop = true;
  }
  return true;
}

// Here y is one Spacing above the last chain section, which therefore lies at y - Spacing() and
// gets the distance left to the top. With the top at 10, spacing 1 and rope length 2.5, y arrives
// as 10.5 and the length becomes 0.5; with length 3.1, y is 9.9 and the section stretches to 1.1.
void SwingRope::MakeTop(int index, float topY, float y) {
  RopeSection& top = _Sections[static_cast<size_t>(index)];
  top.SetLength(0);
  SetY(index, topY);
  if (index > 0) _Sections[static_cast<size_t>(index - 1)].SetLength(std::max(0.0f, topY - (y - Spacing())));
}

void SwingRope::Start() {
  // Without a top _PreRopeLength stays 0, so a top connected later makes UpdateRopeLength build
  // the chain through its lengthening branch.
  if (TopMissing()) return;
  const Engine::Vector3 top = TopConnected->position();
  RopeLength = BoundedRopeLength();
  float y = top.y - RopeLength;
  // Counted too: far from the origin a float y may not move by one Spacing at all.
  int made = 0;
  // The body runs at least once, so even a rope shorter than TELORANCE has a section below its
  // top.
  do {
    _Sections.emplace_back(this, Engine::Vector3(top.x, y, top.z), Spacing());
    y += Spacing();
  } while (y < top.y - TELORANCE && ++made < MaxSections);
  _Sections.emplace_back(this, top, 0.0f);
  MakeTop(static_cast<int>(_Sections.size()) - 1, top.y, y);
  _PreRopeLength = RopeLength;
  // The id must be known before UpdateMaterial uses it.
  if (!TextureParameter.empty()) _TextureParameterId = Engine::Material::PropertyToID(TextureParameter);
  UpdateMaterial();
}

// Moves a section in height only and ignores an index outside the chain.
void SwingRope::SetY(int index, float y) {
  if (index < 0 || index >= static_cast<int>(_Sections.size())) return;
  RopeSection& s = _Sections[static_cast<size_t>(index)];
  const Engine::Vector3 p = s.Position();
  s.SetPosition(Engine::Vector3(p.x, y, p.z));
}

void SwingRope::UpdateRopeLength() {
  // Bounded before comparing: a RopeLength of 0 becomes 0.1 once and then matches _PreRopeLength,
  // rather than causing a rebuild every frame.
  RopeLength = BoundedRopeLength();
  if (RopeLength == _PreRopeLength || !TopConnected) return;
  const Engine::Vector3 top = TopConnected->position();
  float y = top.y - RopeLength;
  if (RopeLength < _PreRopeLength) {
    // Starts at 1 because the bottom keeps its place. Going from 3 to 1.5 under a top at 10,
    // section 1 moves to 9.5, section 2 becomes the top, section 1 gets length 0.5 and the old top
    // is erased.
    for (int index = 1; index < static_cast<int>(_Sections.size()); ++index) {
      y += Spacing();
      if (y >= top.y - TELORANCE) {
        MakeTop(index, top.y, y);
        _Sections.erase(_Sections.begin() + index + 1, _Sections.end());
        break;
      }
      SetY(index, y);
    }
  } else {
    // The sections below the top are laid out as the start hook lays out a chain, and
    // new ones go in below the top. Reusing the old top as a chain section would leave
    // the rope one section short (3 -> 5 would end 4 long), and lengths kept from the
    // old chain (the top's 0, the old remainder) would leave gaps.
    if (_Sections.empty()) _Sections.emplace_back(this, top, 0.0f);
    // The number of old chain sections that can be reused, the top not counted.
    const int below = static_cast<int>(_Sections.size()) - 1;
    int index = 0;
    do {
      if (index < below) {
        SetY(index, y);
        _Sections[static_cast<size_t>(index)].SetLength(Spacing());
      } else {
        // Inserting before the last element keeps the top last. It may move the storage, so no
        // reference to a section may be held across it.
        _Sections.insert(_Sections.end() - 1, RopeSection(this, Engine::Vector3(top.x, y, top.z), Spacing()));
      }
      ++index;
      y += Spacing();
    } while (y < top.y - TELORANCE && index < MaxSections);
    // Only when the top has risen since the last build: fewer sections are wanted.
    if (index < below) _Sections.erase(_Sections.begin() + index, _Sections.begin() + below);
    MakeTop(static_cast<int>(_Sections.size()) - 1, top.y, y);
  }
  // Stored only after a rebuild; a change made while the top is missing is still pending when one
  // is connected.
  _PreRopeLength = RopeLength;
  UpdateMaterial();
}

bool SwingRope::HasRopeWave(int index) const {
  const int fromTop = static_cast<int>(_Sections.size()) - 1 - index;
  return std::any_of(Waves.begin(), Waves.end(), [&](const RopeWave& w) { return w.NodeIndex == fromTop; });
}

// Turns an index from the bottom into one from the top: in a chain of 4, index 2 is node 1. The
// first wave with that node wins, and the pointer holds only until Waves is changed.
const SwingRope::RopeWave* SwingRope::FindRopeWave(int index) const {
  const int fromTop = static_cast<int>(_Sections.size()) - 1 - index;
  for (const RopeWave& w : Waves) {
    if (w.NodeIndex == fromTop) return &w;
  }
  return nullptr;
}

SwingRope::RopeWave SwingRope::GetRopeWave(int index) const {
  const RopeWave* w = FindRopeWave(index);
  return w != nullptr ? *w : RopeWave{};
}

void SwingRope::Update() {
  // Comes before the check for an empty chain, since it may be what builds the chain.
  UpdateRopeLength();
  if (_Sections.empty() || TopMissing()) return;
  _Sections.back().SetPosition(TopConnected->position());
  // From the top down, so each section follows the position its upper neighbour has already taken
  // in this frame.
  for (int i = static_cast<int>(_Sections.size()) - 2; i >= 0; --i) {
    RopeSection& s = _Sections[static_cast<size_t>(i)];
    if (const RopeWave* wave = FindRopeWave(i)) {
      s.Wave = *wave;  // assigned in place: the curve's keys reuse their storage
      s.SetWaveWeight(WaveWeight);
    } else {
      // Wave itself is kept, so the section goes on swaying by its last curve while the weight
      // fades.
      s.SetWaveWeight(0);
    }
    s.Update(_Sections[static_cast<size_t>(i + 1)].Position(), Smoothing, SpringForce);
  }
  if (Engine::Transform* spot = HangingSpot.Get()) {
    spot->SetPosition(_Sections.front().Position());
    if (_Sections.size() > 1) spot->LookAt(_Sections[1].Position());
  }
  DisplayRope();
  if (TileFactor != _PreTileFactor) {
    _PreTileFactor = TileFactor;
    UpdateMaterial();
  }
}

void SwingRope::DisplayRope() {
  if (_LineRenderer == nullptr) return;
  _LineRenderer->startWidth = RopeWidth;
  _LineRenderer->endWidth = RopeWidth;
  if (_Positions.size() != _Sections.size()) _Positions.resize(_Sections.size());
  for (size_t k = 0; k < _Sections.size(); ++k) _Positions[k] = _Sections[k].Position();
  // The count is set first so that the indices written next lie within it.
  _LineRenderer->SetPositionCount(static_cast<int>(_Positions.size()));
  for (size_t k = 0; k < _Positions.size(); ++k) _LineRenderer->SetPosition(static_cast<int>(k), _Positions[k]);
}

void SwingRope::UpdateMaterial() {
  if (TextureParameter.empty() || _LineRenderer == nullptr) return;
  const auto& material = _LineRenderer->material();
  if (!material) return;
  // The texture repeats per unit of length: a rope of 3 with TileFactor 10 gets 30 tiles, so this
  // must run again when either changes.
  const float tiles = RopeLength * TileFactor;
  material->SetTextureScale(_TextureParameterId, TileU ? Engine::Vector2(tiles, 1) : Engine::Vector2(1, tiles));
}

// The value is a share of RopeLength measured from the top, 0 being the top and 1 the bottom. For
// lengths 1, 1, 0.5 and value 0.5, the second span covers 0.2 to 0.6, so t is 0.75 and a straight
// rope from 10 gives 8.75.
Engine::Vector3 SwingRope::GetPosition(float value) const {
  if (_Sections.empty()) return transform().position();
  if (value <= 0) return _Sections.back().Position();
  float a = 0;
  for (int u = static_cast<int>(_Sections.size()) - 1; u >= 1; --u) {
    const RopeSection& upper = _Sections[static_cast<size_t>(u)];
    const RopeSection& lower = _Sections[static_cast<size_t>(u - 1)];
    const float b = a + lower.Length() / RopeLength;
    if (a <= value && value <= b) {
      // A section of no length: its upper end, not 0/0.
      const float t = b > a ? std::clamp((value - a) / (b - a), 0.0f, 1.0f) : 0.0f;
      return upper.Position() + (lower.Position() - upper.Position()) * t;
    }
    a = b;
  }
  // Reached by values past the bottom, and by NaN, which fails every comparison above.
  return _Sections.front().Position();
}

}  // namespace Tarvo::Framework::Dynamics
