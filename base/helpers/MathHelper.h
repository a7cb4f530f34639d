// MathHelper: angles, horizontal-plane vector math, camera frustum sizes, 2D
// triangle and rectangle geometry, rounding (halves to even) and snapping,
// byte-size text. Pure functions of their arguments, except GetScreenFactor and
// TimeToNextUpdate (screen size, game time). Caller errors throw the engine's
// ArgumentException with the fixed messages below.
// Sections: angles - units - projections - layer masks - frustum - shapes -
// horizontal plane - 2D geometry - rectangles - boxes - rounding and numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "base/ui/RectTransformData.h"

namespace Engine {
class Camera;
class Transform;
namespace UI {
class Canvas;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace Tarvo::Framework {

class MathHelper {
 public:
  static const char* const SizeSuffixes[9];  // not a Ref: string literals

  // ---- angles (degrees) ----
  static float HorizontalAngle(const Engine::Vector3& direction);
  static float HorizontalAngle(float x, float z);
  static float VerticalAngle(const Engine::Vector3& direction);
  static float HorizontalAngle(const Engine::Vector3& v1, const Engine::Vector3& v2);
  static float AngleAroundAxis(const Engine::Vector3& dirA, const Engine::Vector3& dirB, const Engine::Vector3& axis);
  static float ClampAngle180(float angle);
  static float ClampAngle360(float angle);
  // Not wrapped again: LerpAngle(350, 10, 0.5) is 360.
  static float LerpAngle(float angle1, float angle2, float t);
  static Engine::Vector3 RotatePointAroundPivot(const Engine::Vector3& point, const Engine::Vector3& pivot,
                                                const Engine::Vector3& angles);

  // ---- units ----
  static float MPS_To_KPH(float mps) { return mps * 3.6f; }
  static float KPH_To_MPS(float kph) { return kph / 3.6f; }

  // ---- projections and distances ----
  static Engine::Vector3 ProjectPointOnLine(const Engine::Vector3& point, const Engine::Vector3& lineStart,
                                            const Engine::Vector3& lineDirection);
  static Engine::Vector3 ProjectPointOnPlane(const Engine::Plane& plane, const Engine::Vector3& point);
  static float DistanceToLine(const Engine::Ray& ray, const Engine::Vector3& point);
  // The distance only for a unit direction.
  static float DistanceToLine(const Engine::Vector3& direction, const Engine::Vector3& origin, const Engine::Vector3& point);

  // ---- layer masks ----
  static int GetLayerMask(std::span<const int> layerIndices);
  static bool IsInLayerMask(int layerMask, int layerIndex);

  // ---- camera frustum (vertical field of view in degrees) ----
  static float FrustumHeightAtDistance(float fieldOfView, float distance);
  static float FrustumWidthAtDistance(float fieldOfView, float aspect, float distance);
  static float FrameFrustumHeight(float fieldOfView, float frustumHeight);
  static float FrameFrustumWidth(float fieldOfView, float aspect, float frustumWidth);
  static float OrthographicWidth(float orthographicSize, float screenWidth, float screenHeight);
  // The same from the camera's field of view and aspect (orthographic size and
  // GameScreen's size for the width).
  static float FrustumHeightAtDistance(const Engine::Camera& camera, float distance);
  static float FrustumWidthAtDistance(const Engine::Camera& camera, float distance);
  static float FrameFrustumHeight(const Engine::Camera& camera, float frustumHeight);
  static float FrameFrustumWidth(const Engine::Camera& camera, float frustumWidth);
  static float OrthographicWidth(const Engine::Camera& camera);
  static float GetScreenFactor(float screenFactor);

  // ---- interpolation and shapes ----
  static Engine::Vector3 SmoothStep(const Engine::Vector3& from, const Engine::Vector3& to, float t);
  static Engine::Vector2 SmoothStep(const Engine::Vector2& from, const Engine::Vector2& to, float t);
  // Throws ArgumentException "Invalid resolution - must be at least 3".
  static std::vector<Engine::Vector3> GetCirclePath(int resolution, bool loop);

  // ---- horizontal plane (y ignored) ----
  static float NormalizeAndMagnitude(Engine::Vector3& v);
  static float NormalizeAndMagnitudeH(Engine::Vector3& v);
  static float HorizontalSqrDistance(const Engine::Vector3& v1, const Engine::Vector3& v2);
  static float HorizontalDistance(const Engine::Vector3& v1, const Engine::Vector3& v2);
  static float HorizontalSqrMagnitude(const Engine::Vector3& v);
  static float HorizontalMagnitude(const Engine::Vector3& v);
  static Engine::Vector3 HorizontalDirection(const Engine::Vector3& v1, const Engine::Vector3& v2);
  static Engine::Vector3 HorizontalDirectionNormalized(const Engine::Vector3& v1, const Engine::Vector3& v2);

  // ---- 2D geometry ----
  static float Sign(const Engine::Vector2& p1, const Engine::Vector2& p2, const Engine::Vector2& p3);
  static bool IsPointInTriangle(const Engine::Vector2& point, const Engine::Vector2& v1, const Engine::Vector2& v2,
                                const Engine::Vector2& v3);
  static void Barycentric(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b,
                          const Engine::Vector2& c, float& u, float& v, float& w);
  // False (result (0, 0)) for parallel lines.
  static bool LineLineIntersection(const Engine::Vector2& A1, const Engine::Vector2& A2, const Engine::Vector2& B1,
                                   const Engine::Vector2& B2, Engine::Vector2& result);
  static Engine::Vector2 Abs(const Engine::Vector2& v);
  static Engine::Vector3 Abs(const Engine::Vector3& v);
  static Engine::Vector2 Divide(const Engine::Vector2& divide, const Engine::Vector2& divisor);
  static Engine::Vector3 Divide(const Engine::Vector3& divide, const Engine::Vector3& divisor);

  // ---- rectangles ----
  static Engine::Vector2 IntersectRectWithRayFromCenter(const Engine::Rect& rect, const Engine::Vector2& pointOnRay);
  static float DistancePointToRectangle(const Engine::Vector2& point, const Engine::Rect& rect);
  // Touching rectangles give (0, 0, 0, 0).
  static Engine::Rect Intersect(const Engine::Rect& rect1, const Engine::Rect& rect2);
  static Engine::Rect Union(const Engine::Rect& rect1, const Engine::Rect& rect2);
  static Engine::RectInt Union(const Engine::RectInt& rect1, const Engine::RectInt& rect2);
  static Engine::Rect Rotate(const Engine::Rect& rect, float rotation);

  // ---- boxes ----
  static Engine::Bounds GetOccupiedSpace(const Engine::Vector3& min, const Engine::Vector3& max,
                                         const Engine::Matrix4x4& matrix);
  static Engine::Bounds GetOccupiedSpace(const Engine::Bounds& bounds, const Engine::Matrix4x4& matrix);
  // At least one box is needed.
  static Engine::Bounds GetOccupiedSpace(std::span<const Engine::Bounds> bounds, const Engine::Matrix4x4& matrix);
  // The same, carried to world space through the transform's point transformation.
  static Engine::Bounds GetOccupiedSpace(const Engine::Vector3& min, const Engine::Vector3& max,
                                         const Engine::Transform& transform);
  static Engine::Bounds GetOccupiedSpace(const Engine::Bounds& bounds, const Engine::Transform& transform);
  static Engine::Bounds GetOccupiedSpace(std::span<const Engine::Bounds> bounds, const Engine::Transform& transform);
  // `worldToLocal` is the box owner's world-to-local matrix.
  static bool IsPointInOABB(const Engine::Vector3& point, const Engine::Bounds& bounds, const Engine::Matrix4x4& worldToLocal);
  // The box lies in the transform's local space; the faces count as inside.
  static bool IsPointInOABB(const Engine::Vector3& point, const Engine::Bounds& bounds, const Engine::Transform& transform);

  // ---- UI rectangles ----
  // The child's rect corners in root's local space (zero box when the child has
  // no rect transform).
  static Engine::Bounds CalculateRelativeRectTransformBounds(const Engine::Transform& root, const Engine::Transform& child);
  static Engine::Bounds CalculateRelativeRectTransformBounds(const Engine::Transform& trans);
  // Anchors that place the element where it is inside its parent's rectangle
  // (offsets zero, scale left zero = one); a plain copy when the parent is no rect.
  static UI::RectTransformData GetRelative(const Engine::Transform& transform);
  // The element's screen rectangle from its bottom-left and top-right world
  // corners: through the canvas's world camera for a camera-space or world-space
  // canvas, as they are (screen pixels) for an overlay or a canvas without camera.
  static Engine::Rect GetScreenRect(const Engine::UI::RectTransform& rectTransform, const Engine::UI::Canvas& canvas);

  // ---- rounding and numbers ----
  static float SignedCeilToInt(float value);
  static float SignedRoundToInt(float value);
  static float Snap(float p, float snap);
  static void Normalize(std::span<float> values, float minNormalizedValue, float maxNormalizedValue);
  // Throws ArgumentException "Bytes should not be negative" (parameter "value").
  static std::string SizeSuffix(std::int64_t value, int decimalPlaces = 1);
  static float TimeToNextUpdate();
  static float TimeToNextUpdate(float t);
};

}  // namespace Tarvo::Framework
