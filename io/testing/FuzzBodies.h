// The bodies of the save-form fuzz targets, shared with the regression test
// that replays saved inputs. Each reads arbitrary bytes through every reader of
// its form; errors are expected, crashes, hangs and runaway allocations are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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
#include "io/DateTime.h"
#include "io/MeshData.h"
#include "io/PCBinaryLoadStream.h"
#include "io/SaveUtil.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"
#include "io/testing/SaveRecords.h"

namespace Tarvo::Framework::IO::Testing {

using Modules::MeshData;

inline void FuzzBinaryLoad(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::uint8_t selector = data[0];
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  PCBinaryLoadStream in(std::make_shared<MemoryStream>(bytes, false));
  try {
    switch (selector % 6) {
      case 0: {
        SaveData record(static_cast<TagLength>(1 << (selector / 6 % 3)));
        record.knowsExtra = (selector & 0x80) != 0;
        record.Load(in);
        break;
      }
      case 1: in.ReadSavableArray<Profile>(&Profile::CreateProfile); break;
      case 2: {
        MeshData mesh;
        SaveUtil::LoadFromBinaryContent(bytes, mesh);
        break;
      }
      case 3: in.ReadSavable<DateTime>(&DateTime::CreateDateTime); break;
      case 4:
        // Every reader in turn, until the data runs out.
        for (;;) {
          in.ReadString();
          in.ReadStringArray();
          in.ReadBooleanArray();
          in.ReadByteArray();
          in.ReadSByteArray();
          in.ReadShortArray();
          in.ReadUShortArray();
          in.ReadUIntArray();
          in.ReadLongArray();
          in.ReadULongArray();
          in.ReadDoubleArray();
          in.ReadFloatArray();
          in.ReadBoundsArray();
          in.ReadColorArray();
          in.ReadMatrix4x4Array();
          in.ReadPlaneArray();
          in.ReadQuaternionArray();
          in.ReadRayArray();
          in.ReadRectArray();
          in.ReadRectIntArray();
          in.ReadVector2Array();
          in.ReadVector3Array();
          in.ReadVector4Array();
          in.PeekInt();
          in.ReadBounds();
        }
      case 5: {
        Profile p;
        SaveUtil::DecompressBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), p);
        break;
      }
    }
  } catch (const Engine::Exception&) {
  }
}

// A record that reads every value type of the XML save form by name.
struct XmlEverything final : IStreamable {
  void Save(IXmlElement&, XmlSaveStream&) const override {}
  void Save(BinarySaveStream&) const override {}
  void Load(IXmlElement& e, XmlLoadStream& s) override {
    for (IXmlElement& c : e.Children()) {
      const std::string& n = c.Name();
      if (n == "I") s.ReadInt(c);
      if (n == "B") s.ReadByte(c);
      if (n == "SB") s.ReadSByte(c);
      if (n == "S") s.ReadShort(c);
      if (n == "US") s.ReadUShort(c);
      if (n == "UI") s.ReadUInt(c);
      if (n == "L") s.ReadLong(c);
      if (n == "UL") s.ReadULong(c);
      if (!n.empty() && n[0] == 'F') s.ReadFloat(c);
      if (!n.empty() && n[0] == 'D') s.ReadDouble(c);
      if (n == "T") s.ReadBoolean(c);
      if (n == "Str" || n == "Esc" || n == "Xml") s.ReadString(c);
      if (n == "BA") s.ReadByteArray(c);
      if (n == "V2") s.ReadVector2(c);
      if (n == "V3") s.ReadVector3(c);
      if (n == "V4") s.ReadVector4(c);
      if (n == "Q") s.ReadQuaternion(c);
      if (n == "C") s.ReadColor(c);
      if (n == "Bo") s.ReadBounds(c);
      if (n == "Ra") s.ReadRay(c);
      if (n == "Pl") s.ReadPlane(c);
      if (n == "Re") s.ReadRect(c);
      if (n == "RI") s.ReadRectInt(c);
      if (n == "M") s.ReadMatrix4x4(c);
      if (n == "IA" || n == "NA") s.ReadIntArray(c);
      if (n == "SA" || n == "XA") s.ReadStringArray(c);
      if (n == "BoA") s.ReadBooleanArray(c);
      if (n == "V2A") s.ReadVector2Array(c);
      if (n == "MA") s.ReadMatrix4x4Array(c);
      if (n == "P" || n == "NP") s.ReadSavable<Price>(c, &Price::CreatePrice);
      if (n == "Profs") s.ReadSavableArray<Profile>(c, &Profile::CreateProfile);
      if (n == "PA") s.ReadSavableArray<Price>(c, &Price::CreatePrice);
      if (n == "Mesh") s.ReadSavable<MeshData>(c, &MeshData::CreateMeshData);
      if (n == "When") s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
      if (n == "Save") s.ReadSavable<SaveData>(c, [] { return std::make_shared<SaveData>(); });
    }
  }
  void Load(BinaryLoadStream&) override {}
};

inline void FuzzXmlLoad(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    XmlEverything record;
    SaveUtil::LoadFromXmlContent(record, text);
    // And write what was read back out: the writer must take any loaded tree.
    XmlDocument doc;
    doc.LoadXml(text);
    (void)doc.OuterXml();
  } catch (const Engine::Exception&) {
  }
}

}  // namespace Tarvo::Framework::IO::Testing
