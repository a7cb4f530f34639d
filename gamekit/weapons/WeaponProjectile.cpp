#include "gamekit/weapons/WeaponProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Saturating.h"

namespace Tarvo::Framework::Weapons {
namespace {

// std::clamp with hi below lo is undefined: the lower bound wins.
int Clamp(int value, int lo, int hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

void WeaponProjectile::SetClipAmmo(int value) { _ClipAmmo = Clamp(value, 0, ClipSize); }

// MaxAmmo is the editor's: the room left is taken wide so a cap near INT_MIN cannot wrap.
void WeaponProjectile::SetAmmo(int value) { _Ammo = Clamp(value, 0, Engine::Mathf::SaturatingAdd(MaxAmmo, -_ClipAmmo)); }

float WeaponProjectile::NormalizedClipAmmo() const {
  if (ClipSize <= 0) return 0.0f;
  return static_cast<float>(_ClipAmmo) / static_cast<float>(ClipSize);
}

void WeaponProjectile::SetNormalizedClipAmmo(float value) {
  const float product = std::floor(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(ClipSize));
  SetClipAmmo(std::isfinite(product) ? static_cast<int>(product) : 0);
}

std::shared_ptr<WeaponProjectile> WeaponProjectile::Clone() const {
  auto copy = std::make_shared<WeaponProjectile>(*this);
  copy->CurveParams = CurveParams.Clone();
  return copy;
}

}  // namespace Tarvo::Framework::Weapons
