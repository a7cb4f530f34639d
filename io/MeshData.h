// A savable copy of a renderable mesh: vertex streams, up to eight texture
// coordinate sets, colours, triangles, bind poses, bone weights and sub-meshes.
// Every array may be empty, which means the data is absent. BuildFrom copies a
// mesh in (a missing mesh logs a warning and changes nothing); CreateMesh builds
// a new mesh, which the caller owns (the mesh's ArgumentException when the record
// is inconsistent, e.g. a triangle naming no vertex).
//
//   binary   int32 IndexFormat | matrix[] Bindposes | box Bounds | Vector3[]
//            Vertices, Normals | Vector4[] Tangents | Vector2[] UV .. UV8 |
//            Color[] Colors | int32[] Triangles | BoneWeight[] | SubMesh[]
//            (no tags, no header)
//   XML      one child per field, named as the field
//
// A damaged record fails the load with the stream's error.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "io/IStreamable.h"

namespace Tarvo::Framework::Modules {

class MeshData final : public IO::IStreamable {
 public:
  struct BoneWeight final : IO::IStreamable {
    static constexpr bool IsValueRecord = true;
    float Weight0 = 0, Weight1 = 0, Weight2 = 0, Weight3 = 0;
    std::int32_t BoneIndex0 = 0, BoneIndex1 = 0, BoneIndex2 = 0, BoneIndex3 = 0;

    static BoneWeight CreateBoneWeight() { return {}; }
    void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
    void Save(IO::BinarySaveStream& stream) const override;
    void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
    void Load(IO::BinaryLoadStream& stream) override;
    bool operator==(const BoneWeight& o) const;
  };

  struct SubMesh final : IO::IStreamable {
    static constexpr bool IsValueRecord = true;
    Engine::Bounds Bounds;
    std::int32_t Topology = 0;  // 0 triangles, 2 quads, 3 lines, 4 line strip, 5 points
    std::int32_t IndexStart = 0, IndexCount = 0, BaseVertex = 0, FirstVertex = 0, VertexCount = 0;

    static SubMesh CreateSubMesh() { return {}; }
    void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
    void Save(IO::BinarySaveStream& stream) const override;
    void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
    void Load(IO::BinaryLoadStream& stream) override;
    bool operator==(const SubMesh& o) const;
  };

  std::int32_t IndexFormat = 0;  // 0 = 16-bit indices, 1 = 32-bit
  std::vector<Engine::Matrix4x4> Bindposes;
  Engine::Bounds Bounds;
  std::vector<Engine::Vector3> Vertices;
  std::vector<Engine::Vector3> Normals;
  std::vector<Engine::Vector4> Tangents;
  std::vector<Engine::Vector2> UV, UV2, UV3, UV4, UV5, UV6, UV7, UV8;
  std::vector<Engine::Color> Colors;
  std::vector<std::int32_t> Triangles;
  std::vector<BoneWeight> BoneWeights;
  std::vector<SubMesh> SubMeshes;

  static std::shared_ptr<MeshData> CreateMeshData() { return std::make_shared<MeshData>(); }

  // Bone weights and sub-meshes are taken only when the mesh has some; otherwise
  // the record keeps its own. nullptr or a destroyed mesh is a missing mesh.
  void BuildFrom(const Engine::Mesh* mesh);
  void BuildFrom(const std::shared_ptr<Engine::Mesh>& mesh) { BuildFrom(mesh.get()); }
  // Sets what is present, in field order, then bone weights and sub-meshes.
  std::shared_ptr<Engine::Mesh> CreateMesh() const;

  static BoneWeight Convert(const Engine::BoneWeight& weight);
  static Engine::BoneWeight Convert(const BoneWeight& weight);
  static SubMesh Convert(const Engine::SubMeshDescriptor& descriptor);
  static Engine::SubMeshDescriptor Convert(const SubMesh& subMesh);

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  std::array<const std::vector<Engine::Vector2>*, 8> UvSets() const { return {&UV, &UV2, &UV3, &UV4, &UV5, &UV6, &UV7, &UV8}; }
  std::array<std::vector<Engine::Vector2>*, 8> UvSets() { return {&UV, &UV2, &UV3, &UV4, &UV5, &UV6, &UV7, &UV8}; }
};

}  // namespace Tarvo::Framework::Modules
