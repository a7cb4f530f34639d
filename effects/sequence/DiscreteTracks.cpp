#include "effects/sequence/DiscreteTracks.h"

#include <algorithm>
#include <cmath>

namespace Tarvo::Framework::Sequence {

void ColorTrack::Execute(const ColorKey& key) {
  const ColorKey* next = GetNextKey();
  if (next == nullptr) {
    DiscreteTrack::Execute(key);
    return;
  }
  float t = (CurrecntTime() - key.FireTime()) / (next->FireTime() - key.FireTime());
  // Two keys at one time and the cursor on it: 0 / 0, read as "at the first key".
  if (std::isnan(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const Engine::Color& a = key.Value;
  const Engine::Color& b = next->Value;
  _TempKey.Value = Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  DiscreteTrack::Execute(_TempKey);
}

}  // namespace Tarvo::Framework::Sequence
