// Forward declarations of the engine's value types that the save streams carry,
// so that stream headers stay light. Include the engine header to use one.
#pragma once

namespace Engine {
struct Bounds;
struct Color;
struct Matrix4x4;
struct Plane;
struct Quaternion;
struct Ray;
struct Rect;
struct RectInt;
struct Vector2;
struct Vector3;
struct Vector4;
}  // namespace Engine
