/*
 * Writes and reads the two layout records in XML, matched by element name, and in binary, matched
 * purely by position. The binary form carries no names or field marks, so the write order and the
 * read order are one contract that has to change together. The loads finish by repairing an
 * all-zero scale, and RotationScaleData repeats that repair before it touches a transform, so a
 * record that was never filled cannot collapse an object to nothing.
 */
#include "ui/layout/LayoutRecords.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::UI {

void SaveRectTransformData(const RectTransformData& d, IO::IXmlElement& e, IO::XmlSaveStream& stream) {
  e.AppendChild(stream.Create("Pivot", d.Pivot));
  e.AppendChild(stream.Create("AnchorMin", d.AnchorMin));
  e.AppendChild(stream.Create("AnchorMax", d.AnchorMax));
  e.AppendChild(stream.Create("OffsetMin", d.OffsetMin));
  e.AppendChild(stream.Create("OffsetMax", d.OffsetMax));
  e.AppendChild(stream.Create("LocalScale", d.LocalScale));
}

void SaveRectTransformData(const RectTransformData& d, IO::BinarySaveStream& stream) {
  // This list is the binary layout itself: reordering it, or adding to it, changes how existing
  // data is read.
  for (const float v : {d.Pivot.x, d.Pivot.y, d.AnchorMin.x, d.AnchorMin.y, d.AnchorMax.x, d.AnchorMax.y,
                        d.OffsetMin.x, d.OffsetMin.y, d.OffsetMax.x, d.OffsetMax.y, d.LocalScale.x,
                        d.LocalScale.y, d.LocalScale.z}) {
    stream.Write(v);
  }
}

void LoadRectTransformData(RectTransformData& d, IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  // A repeated name overwrites the earlier value, so the last one wins.
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "Pivot") {
      d.Pivot = stream.ReadVector2(child);
    } else if (name == "AnchorMin") {
      d.AnchorMin = stream.ReadVector2(child);
    } else if (name == "AnchorMax") {
      d.AnchorMax = stream.ReadVector2(child);
    } else if (name == "OffsetMin") {
      d.OffsetMin = stream.ReadVector2(child);
    } else if (name == "OffsetMax") {
      d.OffsetMax = stream.ReadVector2(child);
    } else if (name == "LocalScale") {
      d.LocalScale = stream.ReadVector3(child);
    }
  }
  d.CheckScale();
}

void LoadRectTransformData(RectTransformData& d, IO::BinaryLoadStream& stream) {
  // Same order as the binary save. Values land in the record one by one, so a stream that ends
  // early leaves the fields already read changed and never reaches the scale check.
  for (float* v : {&d.Pivot.x, &d.Pivot.y, &d.AnchorMin.x, &d.AnchorMin.y, &d.AnchorMax.x, &d.AnchorMax.y,
                   &d.OffsetMin.x, &d.OffsetMin.y, &d.OffsetMax.x, &d.OffsetMax.y, &d.LocalScale.x,
                   &d.LocalScale.y, &d.LocalScale.z}) {
    *v = stream.ReadFloat();
  }
  d.CheckScale();
}

void RotationScaleData::CopyFrom(const Engine::Transform* transform) {
  if (transform == nullptr) return;
  Rotation = transform->localRotation();
  LocalScale = transform->localScale();
}

// Not const, because the scale check may write (1, 1, 1) back into the record as well as to the
// transform.
void RotationScaleData::ApplyTo(Engine::Transform& transform) {
  CheckScale();
  transform.SetLocalRotation(Rotation);
  transform.SetLocalScale(LocalScale);
}

void RotationScaleData::CheckScale() {
  using Engine::Mathf::Approximately;
  // Replaced only when x, y and z are all about zero; (0, 2, 0) is kept, since flattening along
  // some axes can be intended.
  if (Approximately(LocalScale.x, 0.0f) && Approximately(LocalScale.y, 0.0f) && Approximately(LocalScale.z, 0.0f)) {
    LocalScale = Engine::Vector3(1, 1, 1);
  }
}

// The scale comes out as (1, 1, 1), while the rotation stays at four zeros.
RotationScaleData RotationScaleData::CreateRotationScaleData() {
  RotationScaleData d;
  d.CheckScale();
  return d;
}

void RotationScaleData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Rotation", Rotation));
  e.AppendChild(stream.Create("LocalScale", LocalScale));
}

void RotationScaleData::Save(IO::BinarySaveStream& stream) const {
  stream.Write(Rotation);  // w, x, y, z
  stream.Write(LocalScale);
}

void RotationScaleData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Rotation") {
      Rotation = stream.ReadQuaternion(child);
    } else if (child.Name() == "LocalScale") {
      LocalScale = stream.ReadVector3(child);
    }
  }
  CheckScale();
}

void RotationScaleData::Load(IO::BinaryLoadStream& stream) {
  // Rotation has to be read first, mirroring the binary save.
  Rotation = stream.ReadQuaternion();
  LocalScale = stream.ReadVector3();
  CheckScale();
}

}  // namespace Tarvo::Framework::UI
