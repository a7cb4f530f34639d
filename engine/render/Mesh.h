// Mesh: renderable geometry as data: vertex streams (positions, normals, tangents,
// eight texture-coordinate sets, colours, bone weights), one index buffer with
// sub-mesh windows into it, bind poses and bounds. Shared through
// std::shared_ptr; Destroy marks a mesh destroyed (at once outside a frame, at the
// end of the frame inside one), after which it reads as empty and holders answer
// no mesh. Setters refuse inconsistent data (ArgumentException, the mesh keeps its
// old value); writing to a destroyed mesh is an InvalidOperationException.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

enum class IndexFormat : std::int32_t { UInt16 = 0, UInt32 = 1 };

// The values are the stored ones; 1 is unused.
enum class MeshTopology : std::int32_t { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

enum class MeshUpdateFlags : std::int32_t {
  Default = 0,
  DontValidateIndices = 1,  // sub-mesh indices are not checked against the vertex count
};

struct BoneWeight {
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  std::int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// A window [indexStart, indexStart + indexCount) of the index buffer; every index
// in it is offset by baseVertex. firstVertex and vertexCount describe the vertex
// range it uses and are kept as given.
struct SubMeshDescriptor {
  Bounds bounds;
  MeshTopology topology = MeshTopology::Triangles;
  std::int32_t indexStart = 0;
  std::int32_t indexCount = 0;
  std::int32_t baseVertex = 0;
  std::int32_t firstVertex = 0;
  std::int32_t vertexCount = 0;

  SubMeshDescriptor() = default;
  SubMeshDescriptor(std::int32_t indexStart_, std::int32_t indexCount_, MeshTopology topology_ = MeshTopology::Triangles)
      : topology(topology_), indexStart(indexStart_), indexCount(indexCount_) {}
};

class Mesh {
 public:
  static constexpr int kUvChannels = 8;

  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // A new mesh with the same data (name included).
  std::shared_ptr<Mesh> Clone() const;
  // False once a Destroy has taken effect.
  bool IsAlive() const;

  std::string name;

  IndexFormat indexFormat() const { return D().indexFormat; }
  // Only the two known formats; 16-bit refuses while an index is above 65535.
  void SetIndexFormat(IndexFormat format);
  const Bounds& bounds() const { return D().bounds; }
  void SetBounds(const Bounds& bounds);
  const std::vector<Matrix4x4>& bindposes() const { return D().bindposes; }
  void SetBindposes(std::vector<Matrix4x4> bindposes);

  int vertexCount() const { return static_cast<int>(D().vertices.size()); }
  const std::vector<Vector3>& vertices() const { return D().vertices; }
  // A new vertex count resizes the other vertex streams that are set (new
  // entries are zero); refused while the index buffer, or a checked sub-mesh
  // through its base vertex, refers past the new count.
  void SetVertices(std::vector<Vector3> vertices);

  // The per-vertex streams: empty (absent) or exactly vertexCount() long.
  const std::vector<Vector3>& normals() const { return D().normals; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector4>& tangents() const { return D().tangents; }
  void SetTangents(std::vector<Vector4> tangents);
  // channel 0..7 (uv .. uv8); another channel is an ArgumentOutOfRangeException.
  const std::vector<Vector2>& GetUVs(int channel) const;
  void SetUVs(int channel, std::vector<Vector2> uvs);
  const std::vector<Color>& colors() const { return D().colors; }
  void SetColors(std::vector<Color> colors);
  const std::vector<BoneWeight>& boneWeights() const { return D().boneWeights; }
  void SetBoneWeights(std::vector<BoneWeight> boneWeights);
  // As the setters, copied into the streams in place: nothing is allocated when
  // the count is the vertex count (a mesh re-filled every frame).
  void CopyVertices(std::span<const Vector3> vertices);
  void CopyNormals(std::span<const Vector3> normals);
  void CopyTangents(std::span<const Vector4> tangents);
  void CopyUVs(int channel, std::span<const Vector2> uvs);

  // The index buffer. Setting it makes one triangle sub-mesh over all of it.
  // Every index must name a vertex and fit the index format.
  const std::vector<std::int32_t>& triangles() const { return D().triangles; }
  void SetTriangles(std::vector<std::int32_t> triangles);

  int subMeshCount() const { return static_cast<int>(D().subMeshes.size()); }
  // ArgumentOutOfRangeException outside 0..subMeshCount()-1.
  const SubMeshDescriptor& GetSubMesh(int index) const;
  // Replaces all sub-meshes. Each needs a known topology and a window inside the
  // index buffer; its indices plus baseVertex must name vertices unless
  // DontValidateIndices is given.
  void SetSubMeshes(std::vector<SubMeshDescriptor> subMeshes, MeshUpdateFlags flags = MeshUpdateFlags::Default);

  // Reorders nothing here: the data is kept as it is.
  void Optimize() {}

 private:
  friend void Destroy(Mesh& mesh);
  friend void DestroyImmediate(Mesh& mesh);

  struct Data {
    IndexFormat indexFormat = IndexFormat::UInt16;
    Bounds bounds;
    std::vector<Matrix4x4> bindposes;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uvs[kUvChannels];
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<std::int32_t> triangles;
    std::vector<SubMeshDescriptor> subMeshes;
    bool subMeshesChecked = true;  // false once set with DontValidateIndices
  };

  // The data while alive, an empty set afterwards.
  const Data& D() const;
  Data& Writable();
  template <class T>
  void SetStream(std::vector<T>& stream, std::vector<T> values, const char* what);

  Data data_;
  mutable bool destroyed_ = false;  // latched once a pending destroy has taken effect
  bool pending_ = false;  // Destroy called inside a frame
  int pendingFrame_ = 0;
};

// At once outside a frame, else at the end of the current frame. A destroyed or
// pending mesh is left alone; nullptr is ignored.
void Destroy(Mesh& mesh);
void Destroy(Mesh* mesh);
// At once; the data is freed now.
void DestroyImmediate(Mesh& mesh);

}  // namespace Engine
