/*
 * Checks that mesh records survive saving, loading and conversion to and from engine meshes.
 * Triangle() builds a small record and FullMesh() an engine mesh with its streams filled; both
 * make a new object on each call, so a test can change its copy freely. The stream tests compare
 * against a golden file, look for fragments of the XML text and load cut-off data. ExpectSameMesh
 * does the full comparison after a trip through BuildFrom, save, load and CreateMesh. The
 * remaining tests cover field conversion, empty or missing input and records that a mesh must
 * refuse.
 */
#include "io/MeshData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/testing/LogCapture.h"
#include "io/SaveUtil.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::Modules {
namespace {

MeshData Triangle() {
  MeshData m;
  // Not the default 0, so a load that skipped this field would be noticed.
  m.IndexFormat = 1;
  m.Bounds = Engine::Bounds({0, 0, 0}, {1, 1, 0});
  m.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // One entry for three vertices is enough for the save and load tests, which do not build a mesh
  // from this record; the test that calls CreateMesh clears it.
  m.UV = {{0.5f, 0.25f}};
  m.Triangles = {0, 1, 2};
  MeshData::SubMesh sub;
  sub.Bounds = m.Bounds;
  sub.IndexCount = 3;
  sub.VertexCount = 3;
  m.SubMeshes = {sub};
  return m;
}

TEST(MeshData, BinaryGolden) {
  const auto content = IO::SaveUtil::SaveToBinaryContent(Triangle());
  // Stops the test when nothing was saved, since the next check reads the first byte.
  ASSERT_FALSE(content.empty());
  EXPECT_EQ(content[0], 1);
  // The golden file holds the content without its first byte, which is checked on its own above,
  // so the comparison starts one byte in.
  EXPECT_EQ(std::vector<std::uint8_t>(content.begin() + 1, content.end()), IO::Testing::ReadGoldenHex("mesh_small.hex"));

  MeshData back;
  IO::SaveUtil::LoadFromBinaryContent(content, back);
  EXPECT_EQ(back.IndexFormat, 1);
  EXPECT_EQ(back.Vertices.size(), 3u);
  EXPECT_EQ(back.Triangles, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(back.SubMeshes, Triangle().SubMeshes);
  // Arrays that were never filled must come back empty, not fail the load.
  EXPECT_TRUE(back.BoneWeights.empty());
  EXPECT_EQ(back.UV.size(), 1u);
  EXPECT_TRUE(back.UV8.empty());
}

TEST(MeshData, XmlRoundTripWithBoneWeights) {
  MeshData m = Triangle();
  MeshData::BoneWeight w;
  w.Weight0 = 0.75f;
  w.Weight1 = 0.25f;
  w.BoneIndex1 = 4;
  m.BoneWeights = {w, w, w};
  m.Colors = {Engine::Color(1, 0, 0, 1)};
  m.UV5 = {{1, 1}};
  const std::string xml = IO::SaveUtil::SaveToXmlContent(m);
  // Pins the array layout in XML: Lgh carries the element count, here 3, the first element is
  // named I0, and a plain value sits in the attribute V.
  EXPECT_NE(xml.find("<BoneWeights Lgh=\"3\" ><I0 ><Weight0 V=\"0.75\" /><Weight1 V=\"0.25\" />"), std::string::npos);
  EXPECT_NE(xml.find("<SubMeshes Lgh=\"1\" ><I0 ><Bounds ><Center >"), std::string::npos);
  MeshData back;
  IO::SaveUtil::LoadFromXmlContent(back, xml);
  EXPECT_EQ(back.BoneWeights, m.BoneWeights);
  EXPECT_EQ(back.SubMeshes, m.SubMeshes);
  EXPECT_EQ(back.UV5.size(), 1u);
  EXPECT_EQ(back.Colors.at(0).r, 1.0f);
  EXPECT_EQ(back.Triangles, m.Triangles);
}

TEST(MeshData, DamagedDataFailsWithTheStreamError) {
  const auto content = IO::SaveUtil::SaveToBinaryContent(Triangle());
  // Tries each length from 1 up to one byte short of the full content. Every such cut lacks at
  // least one byte the load needs, so each must throw. Empty content is not tried.
  for (std::size_t n = 1; n < content.size(); ++n) {
    MeshData back;
    EXPECT_THROW(IO::SaveUtil::LoadFromBinaryContent(std::vector<std::uint8_t>(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(n)), back),
                 Engine::Exception);
  }
}

// A skinned mesh with every stream, two bind poses and two sub-meshes (a
// triangle list and a line list through a base vertex).
std::shared_ptr<Engine::Mesh> FullMesh() {
  auto m = std::make_shared<Engine::Mesh>();
  m->name = "full";
  m->SetIndexFormat(Engine::IndexFormat::UInt32);
  m->SetBounds(Engine::Bounds({0.5f, 0.5f, 0.25f}, {1, 1, 0.5f}));
  Engine::Matrix4x4 pose = Engine::Matrix4x4::identity;
  // One changed element sets the second pose apart from the first, so swapped or repeated poses
  // would show.
  pose.m03 = 2.5f;
  m->SetBindposes({Engine::Matrix4x4::identity, pose});
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {0, 1, 0.5f}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0.5f, -1}, {0, 0.5f, -1}});
  m->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}, {1, 0, 0, -1}});
  for (int c = 0; c < Engine::Mesh::kUvChannels; ++c) {
    // Channel 0 uses 1, channel 1 uses 2 and so on, so data landing in the wrong channel fails the
    // comparison.
    const float k = static_cast<float>(c + 1);
    m->SetUVs(c, {{0, 0}, {k, 0}, {k, k}, {0, k}});
  }
  m->SetColors({Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), Engine::Color(0, 0, 1, 0.5f), Engine::Color()});
  // The first six indices form two triangles. The last two belong to the line sub-mesh, whose base
  // vertex 2 is added to them, so 0 and 1 mean vertices 2 and 3.
  m->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1});
  // Each entry is four weights, then four bone indices. The last entry puts all its weight in the
  // fourth slot, so losing that slot would show.
  m->SetBoneWeights({{1, 0, 0, 0, 0, 0, 0, 0},
                     {0.5f, 0.5f, 0, 0, 0, 1, 0, 0},
                     {0.25f, 0.25f, 0.25f, 0.25f, 0, 1, 2, 3},
                     {0, 0, 0, 1, 0, 0, 0, 1}});
  Engine::SubMeshDescriptor tris(0, 6);
  tris.bounds = m->bounds();
  tris.vertexCount = 4;
  // Starts at index 6, right behind the six indices of the triangle list.
  Engine::SubMeshDescriptor lines(6, 2, Engine::MeshTopology::Lines);
  lines.baseVertex = 2;
  lines.firstVertex = 2;
  lines.vertexCount = 2;
  m->SetSubMeshes({tris, lines});
  return m;
}

void ExpectSameMesh(const Engine::Mesh& a, const Engine::Mesh& b) {
  EXPECT_EQ(a.indexFormat(), b.indexFormat());
  EXPECT_TRUE(a.bounds().center.Equals(b.bounds().center));
  EXPECT_TRUE(a.bounds().extents.Equals(b.bounds().extents));
  // The loop below indexes both lists by the size of the first, so a mismatch must stop here.
  // ASSERT leaves the function with a plain return, which is why this helper returns void.
  ASSERT_EQ(a.bindposes().size(), b.bindposes().size());
  for (std::size_t i = 0; i < a.bindposes().size(); ++i) EXPECT_TRUE(a.bindposes()[i].Equals(b.bindposes()[i]));
  EXPECT_EQ(a.vertices(), b.vertices());
  EXPECT_EQ(a.normals(), b.normals());
  EXPECT_EQ(a.tangents(), b.tangents());
  for (int c = 0; c < Engine::Mesh::kUvChannels; ++c) EXPECT_EQ(a.GetUVs(c), b.GetUVs(c)) << "uv channel " << c;
  EXPECT_EQ(a.colors(), b.colors());
  EXPECT_EQ(a.triangles(), b.triangles());
  EXPECT_EQ(a.boneWeights(), b.boneWeights());
  ASSERT_EQ(a.subMeshCount(), b.subMeshCount());
  for (int i = 0; i < a.subMeshCount(); ++i) {
    SCOPED_TRACE("sub-mesh " + std::to_string(i));
    // Going through Convert lets SubMesh::operator== compare bounds, topology and ranges in one
    // check.
    EXPECT_EQ(MeshData::Convert(a.GetSubMesh(i)), MeshData::Convert(b.GetSubMesh(i)));
  }
}

TEST(MeshData, RoundTripThroughTheBinaryForm) {
  const auto original = FullMesh();
  MeshData taken;
  taken.BuildFrom(original);
  EXPECT_EQ(taken.IndexFormat, 1);
  EXPECT_EQ(taken.BoneWeights.size(), 4u);
  ASSERT_EQ(taken.SubMeshes.size(), 2u);
  EXPECT_EQ(taken.SubMeshes[1].Topology, 3);

  // A fresh record, so nothing left over in the first one can hide a field lost on the way.
  MeshData loaded;
  IO::SaveUtil::LoadFromBinaryContent(IO::SaveUtil::SaveToBinaryContent(taken), loaded);
  const auto rebuilt = loaded.CreateMesh();
  ASSERT_NE(rebuilt, nullptr);
  ExpectSameMesh(*original, *rebuilt);
}

TEST(MeshData, ConvertCopiesEveryField) {
  // All eight values differ, so a field copied from the wrong neighbour fails its check.
  const Engine::BoneWeight w{0.1f, 0.2f, 0.3f, 0.4f, 5, 6, 7, 8};
  const MeshData::BoneWeight r = MeshData::Convert(w);
  EXPECT_EQ(r.Weight0, 0.1f);
  EXPECT_EQ(r.Weight1, 0.2f);
  EXPECT_EQ(r.Weight2, 0.3f);
  EXPECT_EQ(r.Weight3, 0.4f);
  EXPECT_EQ(r.BoneIndex0, 5);
  EXPECT_EQ(r.BoneIndex1, 6);
  EXPECT_EQ(r.BoneIndex2, 7);
  EXPECT_EQ(r.BoneIndex3, 8);
  EXPECT_EQ(MeshData::Convert(r), w);

  Engine::SubMeshDescriptor d(11, 12, Engine::MeshTopology::LineStrip);
  // The constructor takes a center and a full size, so the extents are half of it: (4, 6, 8) gives
  // (2, 3, 4).
  d.bounds = Engine::Bounds({1, 2, 3}, {4, 6, 8});
  d.baseVertex = 13;
  d.firstVertex = 14;
  d.vertexCount = 15;
  const MeshData::SubMesh s = MeshData::Convert(d);
  EXPECT_TRUE(s.Bounds.center.Equals({1, 2, 3}));
  EXPECT_TRUE(s.Bounds.extents.Equals({2, 3, 4}));
  EXPECT_EQ(s.Topology, 4);
  EXPECT_EQ(s.IndexStart, 11);
  EXPECT_EQ(s.IndexCount, 12);
  EXPECT_EQ(s.BaseVertex, 13);
  EXPECT_EQ(s.FirstVertex, 14);
  EXPECT_EQ(s.VertexCount, 15);
  const Engine::SubMeshDescriptor back = MeshData::Convert(s);
  EXPECT_EQ(back.topology, Engine::MeshTopology::LineStrip);
  EXPECT_EQ(MeshData::Convert(back), s);
}

TEST(MeshData, NoBoneWeightsNorSubMeshesSaveCountsOfZeroAndSetNothing) {
  MeshData m;
  m.Vertices = {{0, 0, 0}, {1, 0, 0}};
  const auto content = IO::SaveUtil::SaveToBinaryContent(m);
  ASSERT_GE(content.size(), 8u);
  // Bone weights and sub-meshes are the last two arrays of the binary form. An empty array is just
  // a four-byte count of zero, so the content ends in eight zero bytes.
  EXPECT_EQ(std::vector<std::uint8_t>(content.end() - 8, content.end()), std::vector<std::uint8_t>(8, 0));

  const auto mesh = m.CreateMesh();
  EXPECT_EQ(mesh->vertexCount(), 2);
  EXPECT_TRUE(mesh->boneWeights().empty());
  EXPECT_EQ(mesh->subMeshCount(), 0);
  EXPECT_TRUE(mesh->triangles().empty());
  EXPECT_TRUE(mesh->normals().empty());
  EXPECT_TRUE(mesh->GetUVs(0).empty());
}

TEST(MeshData, BuildFromKeepsWhatTheMeshLacks) {
  MeshData m;
  m.BoneWeights = {MeshData::BoneWeight::CreateBoneWeight()};
  m.BoneWeights[0].BoneIndex2 = 9;
  MeshData::SubMesh sub;
  sub.IndexCount = 99;
  m.SubMeshes = {sub};
  m.Normals = {{0, 0, 1}};

  Engine::Mesh plain;
  // This mesh has vertices only: the weights and sub-meshes set above must stay, while the normals
  // must go.
  plain.SetVertices({{1, 2, 3}});
  m.BuildFrom(&plain);
  EXPECT_EQ(m.Vertices, (std::vector<Engine::Vector3>{{1, 2, 3}}));
  EXPECT_TRUE(m.Normals.empty());  // an absent stream is copied as absent
  ASSERT_EQ(m.BoneWeights.size(), 1u);
  EXPECT_EQ(m.BoneWeights[0].BoneIndex2, 9);
  ASSERT_EQ(m.SubMeshes.size(), 1u);
  EXPECT_EQ(m.SubMeshes[0].IndexCount, 99);
}

TEST(MeshData, BuildFromWithoutAMeshWarnsAndChangesNothing) {
  Engine::Testing::LogCapture logs;
  MeshData m = Triangle();
  // This call takes the raw pointer overload and the destroyed mesh below the shared pointer one,
  // so both are exercised.
  m.BuildFrom(static_cast<const Engine::Mesh*>(nullptr));
  auto destroyed = FullMesh();
  // The shared pointer stays non-null after this, so the next call gets past the null test and is
  // stopped by IsAlive().
  Engine::DestroyImmediate(*destroyed);
  m.BuildFrom(destroyed);
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Warning),
            (std::vector<std::string>{"missing mesh to save", "missing mesh to save"}));
  EXPECT_EQ(m.Vertices.size(), 3u);
  EXPECT_EQ(m.IndexFormat, 1);
  EXPECT_EQ(m.SubMeshes, Triangle().SubMeshes);
}

TEST(MeshData, CreateMeshRefusesAnInconsistentRecord) {
  // Each case plants one inconsistency. Topology 1 lies between the known kinds 0 and 2, and a
  // count of 4 runs one past the three indices of the triangle.
  const std::vector<std::pair<const char*, std::function<void(MeshData&)>>> cases = {
      {"triangle past the vertices", [](MeshData& m) { m.Triangles = {0, 1, 3}; }},
      {"normals of another length", [](MeshData& m) { m.Normals = {{0, 0, 1}}; }},
      {"unknown index format", [](MeshData& m) { m.IndexFormat = 2; }},
      {"unknown topology", [](MeshData& m) { m.SubMeshes[0].Topology = 1; }},
      {"sub-mesh past the indices", [](MeshData& m) { m.SubMeshes[0].IndexCount = 4; }},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    MeshData m = Triangle();
    // One UV entry does not fit three vertices; with it gone, the planted change is the only thing
    // left to refuse.
    m.UV.clear();
    damage(m);
    EXPECT_THROW(m.CreateMesh(), Engine::ArgumentException);
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
