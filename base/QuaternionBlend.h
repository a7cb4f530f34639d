// Rotation helpers shared by the tween and smoothing values: the normalised
// linear blend (along the shorter arc, factor limited to 0..1; a degenerate
// blend gives the identity) and the angle in degrees between two rotations.
#pragma once

#include "engine/math/Quaternion.h"

namespace Tarvo::Framework {

Engine::Quaternion NormalizedLerp(const Engine::Quaternion& a, const Engine::Quaternion& b, float t);
float QuaternionDot(const Engine::Quaternion& a, const Engine::Quaternion& b);
// 0 when |dot| > 0.999999, else 2*acos(|dot|) in degrees.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b);

}  // namespace Tarvo::Framework
