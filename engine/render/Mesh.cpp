#include "engine/render/Mesh.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

constexpr std::int64_t kMaxIndex16 = 65535;

bool IsKnown(MeshTopology topology) {
  switch (topology) {
    case MeshTopology::Triangles:
    case MeshTopology::Quads:
    case MeshTopology::Lines:
    case MeshTopology::LineStrip:
    case MeshTopology::Points:
      return true;
  }
  return false;
}

std::int32_t MaxIndex(const std::vector<std::int32_t>& indices) {
  return indices.empty() ? -1 : *std::max_element(indices.begin(), indices.end());
}

// Smallest and largest index of any window, from per-block extremes, so that
// many sub-meshes over one large buffer cost about a block each, not a buffer each.
class IndexExtremes {
 public:
  static constexpr std::size_t kBlock = 256;

  explicit IndexExtremes(const std::vector<std::int32_t>& indices) : indices_(indices) {
    for (std::size_t b = 0; b < indices.size(); b += kBlock) {
      const auto first = indices.begin() + static_cast<std::ptrdiff_t>(b);
      const auto last = indices.begin() + static_cast<std::ptrdiff_t>(std::min(b + kBlock, indices.size()));
      const auto [mn, mx] = std::minmax_element(first, last);
      blocks_.push_back({*mn, *mx});
    }
  }

  // Over [start, end), which is not empty and lies inside the buffer.
  std::pair<std::int32_t, std::int32_t> Of(std::size_t start, std::size_t end) const {
    std::int32_t mn = INT32_MAX, mx = INT32_MIN;
    auto take = [&](std::int32_t lo, std::int32_t hi) {
      mn = std::min(mn, lo);
      mx = std::max(mx, hi);
    };
    std::size_t i = start;
    for (; i < end && i % kBlock != 0; ++i) take(indices_[i], indices_[i]);
    for (; i + kBlock <= end; i += kBlock) take(blocks_[i / kBlock].first, blocks_[i / kBlock].second);
    for (; i < end; ++i) take(indices_[i], indices_[i]);
    return {mn, mx};
  }

 private:
  const std::vector<std::int32_t>& indices_;
  std::vector<std::pair<std::int32_t, std::int32_t>> blocks_;
};

}  // namespace

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>();
  copy->name = name;
  copy->data_ = D();
  return copy;
}

bool Mesh::IsAlive() const {
  if (destroyed_) return false;
  if (!pending_) return true;
  // A destroy asked for inside a frame waits for that frame to end.
  if (InFrame() && Time::frameCount() == pendingFrame_) return true;
  destroyed_ = true;
  return false;
}

const Mesh::Data& Mesh::D() const {
  static const Data empty;
  return IsAlive() ? data_ : empty;
}

Mesh::Data& Mesh::Writable() {
  if (!IsAlive()) throw InvalidOperationException("The mesh has been destroyed.");
  return data_;
}

void Mesh::SetIndexFormat(IndexFormat format) {
  Data& d = Writable();
  if (format != IndexFormat::UInt16 && format != IndexFormat::UInt32) {
    throw ArgumentException("Unknown index format " + std::to_string(static_cast<std::int32_t>(format)) + ".");
  }
  if (format == IndexFormat::UInt16 && MaxIndex(d.triangles) > kMaxIndex16) {
    throw ArgumentException("Mesh.indexFormat: 16-bit indices can't hold the mesh's indices.");
  }
  d.indexFormat = format;
}

void Mesh::SetBounds(const Bounds& bounds) { Writable().bounds = bounds; }

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) { Writable().bindposes = std::move(bindposes); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  Data& d = Writable();
  const auto count = static_cast<std::int64_t>(vertices.size());
  if (static_cast<std::int64_t>(MaxIndex(d.triangles)) >= count) {
    throw ArgumentException("Mesh.vertices is too small: the triangles refer to more vertices.");
  }
  // A sub-mesh with a base vertex names vertices past its indices; checked ones must keep naming vertices.
  if (d.subMeshesChecked) {
    std::optional<IndexExtremes> extremes;
    for (const SubMeshDescriptor& s : d.subMeshes) {
      if (s.baseVertex <= 0 || s.indexCount == 0) continue;
      if (!extremes) extremes.emplace(d.triangles);
      const auto start = static_cast<std::size_t>(s.indexStart);
      const std::int32_t highest = extremes->Of(start, start + static_cast<std::size_t>(s.indexCount)).second;
      if (static_cast<std::int64_t>(highest) + s.baseVertex >= count) {
        throw ArgumentException("Mesh.vertices is too small: a sub-mesh refers to more vertices.");
      }
    }
  }
  d.vertices = std::move(vertices);
  auto fit = [size = d.vertices.size()](auto& stream) {
    if (!stream.empty()) stream.resize(size);
  };
  fit(d.normals);
  fit(d.tangents);
  for (auto& uv : d.uvs) fit(uv);
  fit(d.colors);
  fit(d.boneWeights);
}

template <class T>
void Mesh::SetStream(std::vector<T>& stream, std::vector<T> values, const char* what) {
  if (!values.empty() && values.size() != data_.vertices.size()) {
    throw ArgumentException(std::string(what) + " needs one entry per vertex (" + std::to_string(values.size()) +
                            " for " + std::to_string(data_.vertices.size()) + ").");
  }
  stream = std::move(values);
}

void Mesh::CopyVertices(std::span<const Vector3> vertices) {
  Data& d = Writable();
  if (vertices.size() != d.vertices.size()) {
    SetVertices(std::vector<Vector3>(vertices.begin(), vertices.end()));
    return;
  }
  std::copy(vertices.begin(), vertices.end(), d.vertices.begin());
}

void Mesh::CopyNormals(std::span<const Vector3> normals) {
  Data& d = Writable();
  if (normals.size() != d.vertices.size() || d.normals.size() != d.vertices.size()) {
    SetNormals(std::vector<Vector3>(normals.begin(), normals.end()));
    return;
  }
  std::copy(normals.begin(), normals.end(), d.normals.begin());
}

void Mesh::CopyTangents(std::span<const Vector4> tangents) {
  Data& d = Writable();
  if (tangents.size() != d.vertices.size() || d.tangents.size() != d.vertices.size()) {
    SetTangents(std::vector<Vector4>(tangents.begin(), tangents.end()));
    return;
  }
  std::copy(tangents.begin(), tangents.end(), d.tangents.begin());
}

void Mesh::CopyUVs(int channel, std::span<const Vector2> uvs) {
  if (channel < 0 || channel >= kUvChannels) throw ArgumentOutOfRangeException("channel");
  Data& d = Writable();
  auto& stream = d.uvs[channel];
  if (uvs.size() != d.vertices.size() || stream.size() != d.vertices.size()) {
    SetUVs(channel, std::vector<Vector2>(uvs.begin(), uvs.end()));
    return;
  }
  std::copy(uvs.begin(), uvs.end(), stream.begin());
}

void Mesh::SetNormals(std::vector<Vector3> normals) { SetStream(Writable().normals, std::move(normals), "Mesh.normals"); }

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  SetStream(Writable().tangents, std::move(tangents), "Mesh.tangents");
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
  if (channel < 0 || channel >= kUvChannels) throw ArgumentOutOfRangeException("channel");
  return D().uvs[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
  if (channel < 0 || channel >= kUvChannels) throw ArgumentOutOfRangeException("channel");
  SetStream(Writable().uvs[channel], std::move(uvs), "Mesh.uv");
}

void Mesh::SetColors(std::vector<Color> colors) { SetStream(Writable().colors, std::move(colors), "Mesh.colors"); }

void Mesh::SetBoneWeights(std::vector<BoneWeight> boneWeights) {
  SetStream(Writable().boneWeights, std::move(boneWeights), "Mesh.boneWeights");
}

void Mesh::SetTriangles(std::vector<std::int32_t> triangles) {
  Data& d = Writable();
  const std::int64_t limit = d.indexFormat == IndexFormat::UInt16 ? kMaxIndex16 : INT32_MAX;
  for (std::int32_t i : triangles) {
    if (i < 0 || i >= static_cast<std::int64_t>(d.vertices.size())) {
      throw ArgumentException("Mesh.triangles: index " + std::to_string(i) + " names no vertex.");
    }
    if (i > limit) throw ArgumentException("Mesh.triangles: index " + std::to_string(i) + " does not fit 16 bits.");
  }
  SubMeshDescriptor whole(0, static_cast<std::int32_t>(triangles.size()));
  whole.bounds = d.bounds;
  whole.vertexCount = static_cast<std::int32_t>(d.vertices.size());
  d.triangles = std::move(triangles);
  d.subMeshes.assign(1, whole);
  d.subMeshesChecked = true;
}

const SubMeshDescriptor& Mesh::GetSubMesh(int index) const {
  const Data& d = D();
  if (index < 0 || index >= static_cast<int>(d.subMeshes.size())) throw ArgumentOutOfRangeException("index");
  return d.subMeshes[static_cast<std::size_t>(index)];
}

void Mesh::SetSubMeshes(std::vector<SubMeshDescriptor> subMeshes, MeshUpdateFlags flags) {
  Data& d = Writable();
  const bool validate =
      (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(MeshUpdateFlags::DontValidateIndices)) == 0;
  const auto indexTotal = static_cast<std::int64_t>(d.triangles.size());
  const auto vertexTotal = static_cast<std::int64_t>(d.vertices.size());
  // Extremes cost a pass over the index buffer; only checked sub-meshes need them.
  std::optional<IndexExtremes> extremes;
  if (validate) extremes.emplace(d.triangles);
  for (std::size_t n = 0; n < subMeshes.size(); ++n) {
    const SubMeshDescriptor& s = subMeshes[n];
    const std::string which = "Sub-mesh " + std::to_string(n);
    if (!IsKnown(s.topology)) {
      throw ArgumentException(which + ": unknown topology " + std::to_string(static_cast<std::int32_t>(s.topology)) + ".");
    }
    const std::int64_t end = static_cast<std::int64_t>(s.indexStart) + s.indexCount;
    if (s.indexStart < 0 || s.indexCount < 0 || end > indexTotal) {
      throw ArgumentOutOfRangeException(which + ": the index range lies outside the index buffer.");
    }
    if (!validate || s.indexCount == 0) continue;
    const auto [lowest, highest] = extremes->Of(static_cast<std::size_t>(s.indexStart), static_cast<std::size_t>(end));
    if (static_cast<std::int64_t>(lowest) + s.baseVertex < 0 || static_cast<std::int64_t>(highest) + s.baseVertex >= vertexTotal) {
      throw ArgumentOutOfRangeException(which + ": an index names no vertex.");
    }
  }
  d.subMeshes = std::move(subMeshes);
  d.subMeshesChecked = validate;
}

void Destroy(Mesh& mesh) {
  if (!mesh.IsAlive() || mesh.pending_) return;
  if (!InFrame()) {
    DestroyImmediate(mesh);
    return;
  }
  mesh.pending_ = true;
  mesh.pendingFrame_ = Time::frameCount();
}

void Destroy(Mesh* mesh) {
  if (mesh != nullptr) Destroy(*mesh);
}

void DestroyImmediate(Mesh& mesh) {
  mesh.destroyed_ = true;
  mesh.data_ = {};
}

}  // namespace Engine
