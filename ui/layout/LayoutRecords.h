// The saved layout records of the screen UI.
//   RectTransformData (base/, where the math helpers fill it, below the save
//   streams) gets its saved forms here; SavedRectTransformData carries one as a
//   value record, for nesting in other records and for SaveUtil.
//   RotationScaleData: a local rotation (quaternion x, y, z, w) and local scale.
// Saved forms:
//   record              XML children (in order)                       binary
//   RectTransformData   Pivot, AnchorMin, AnchorMax, OffsetMin,         13 floats: pivot xy, anchor min xy,
//                       OffsetMax (X, Y), LocalScale (X, Y, Z)          anchor max xy, offset min xy,
//                                                                       offset max xy, scale xyz
//   RotationScaleData   Rotation (W, X, Y, Z), LocalScale (X, Y, Z)     7 floats: w, x, y, z, scale xyz
// Loading matches children by exact name in document order, skips others, keeps
// the fields whose element is missing (a bad number reads 0) and ends with the
// scale check (an all-zero scale becomes (1, 1, 1)). Binary reads past the end
// throw the stream's end-of-stream error. CopyFrom of a missing transform is a
// no-op; ApplyTo needs a present one.
#pragma once

#include "base/ui/RectTransformData.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "io/IStreamable.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::UI {

void SaveRectTransformData(const RectTransformData& data, IO::IXmlElement& e, IO::XmlSaveStream& stream);
void SaveRectTransformData(const RectTransformData& data, IO::BinarySaveStream& stream);
void LoadRectTransformData(RectTransformData& data, IO::IXmlElement& e, IO::XmlLoadStream& stream);
void LoadRectTransformData(RectTransformData& data, IO::BinaryLoadStream& stream);

struct SavedRectTransformData final : IO::IStreamable {
  static constexpr bool IsValueRecord = true;
  RectTransformData Data;

  SavedRectTransformData() = default;
  explicit SavedRectTransformData(const RectTransformData& data) : Data(data) {}

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override { SaveRectTransformData(Data, e, stream); }
  void Save(IO::BinarySaveStream& stream) const override { SaveRectTransformData(Data, stream); }
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override { LoadRectTransformData(Data, e, stream); }
  void Load(IO::BinaryLoadStream& stream) override { LoadRectTransformData(Data, stream); }
};

struct RotationScaleData final : IO::IStreamable {
  static constexpr bool IsValueRecord = true;
  // Never set: all zeros (not the identity).
  Engine::Quaternion Rotation{0, 0, 0, 0};
  Engine::Vector3 LocalScale{0, 0, 0};

  // Reads the local rotation, then the local scale; nothing for a missing transform.
  void CopyFrom(const Engine::Transform* transform);
  // The scale check, then the local rotation, then the local scale.
  void ApplyTo(Engine::Transform& transform);
  void CheckScale();
  static RotationScaleData CreateRotationScaleData();

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;
};

}  // namespace Tarvo::Framework::UI
