#include "io/BinarySaveStream.h"

#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tarvo::Framework::IO {


void BinarySaveStream::Write(const Engine::Bounds& value) {
  Write(value.center);
  Write(value.size());
}

void BinarySaveStream::Write(const Engine::Color& value) {
  Write(value.a);
  Write(value.b);
  Write(value.g);
  Write(value.r);
}

void BinarySaveStream::Write(const Engine::Matrix4x4& value) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) Write(value(row, column));
  }
}

void BinarySaveStream::Write(const Engine::Plane& value) {
  Write(value.normal);
  Write(value.distance);
}

void BinarySaveStream::Write(const Engine::Quaternion& value) {
  Write(value.w);
  Write(value.x);
  Write(value.y);
  Write(value.z);
}

void BinarySaveStream::Write(const Engine::Ray& value) {
  Write(value.origin);
  Write(value.direction);
}

void BinarySaveStream::Write(const Engine::Rect& value) {
  Write(value.x);
  Write(value.y);
  Write(value.width);
  Write(value.height);
}

void BinarySaveStream::Write(const Engine::RectInt& value) {
  Write(static_cast<std::int32_t>(value.x));
  Write(static_cast<std::int32_t>(value.y));
  Write(static_cast<std::int32_t>(value.width));
  Write(static_cast<std::int32_t>(value.height));
}

void BinarySaveStream::Write(const Engine::Vector2& value) {
  Write(value.x);
  Write(value.y);
}

void BinarySaveStream::Write(const Engine::Vector3& value) {
  Write(value.x);
  Write(value.y);
  Write(value.z);
}

void BinarySaveStream::Write(const Engine::Vector4& value) {
  Write(value.w);
  Write(value.x);
  Write(value.y);
  Write(value.z);
}

template <class V>
void BinarySaveStream::WriteArray(const std::vector<V>& values) {
  WriteCount(values.size());
  for (const auto& v : values) Write(v);
}

void BinarySaveStream::Write(const std::vector<std::int32_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::int8_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::int16_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::uint16_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::uint32_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::int64_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<double>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::uint64_t>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<float>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::optional<std::string>>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<std::string>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Bounds>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Color>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Matrix4x4>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Plane>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Quaternion>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Ray>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Rect>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::RectInt>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Vector2>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Vector3>& values) { WriteArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Vector4>& values) { WriteArray(values); }

void BinarySaveStream::Write(const std::vector<std::uint8_t>& values) {
  WriteCount(values.size());
  WriteBytes(values);
}

void BinarySaveStream::Write(const std::vector<bool>& values) { WriteArray(values); }

void BinarySaveStream::WriteSavable(const IStreamable* savable) {
  if (savable == nullptr) {
    Write(false);
    return;
  }
  Write(true);
  savable->Save(*this);
}

void BinarySaveStream::WriteCount(std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Engine::ArgumentOutOfRangeException("Array too long for its count.");
  }
  Write(static_cast<std::int32_t>(count));
}

}  // namespace Tarvo::Framework::IO
