#include "io/MeshData.h"

#include <gtest/gtest.h>

#include "io/SaveUtil.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::Modules {
namespace {

MeshData Triangle() {
  MeshData m;
  m.IndexFormat = 1;
  m.Bounds = Engine::Bounds({0, 0, 0}, {1, 1, 0});
  m.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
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
  ASSERT_FALSE(content.empty());
  EXPECT_EQ(content[0], 1);
  EXPECT_EQ(std::vector<std::uint8_t>(content.begin() + 1, content.end()), IO::Testing::ReadGoldenHex("mesh_small.hex"));

  MeshData back;
  IO::SaveUtil::LoadFromBinaryContent(content, back);
  EXPECT_EQ(back.IndexFormat, 1);
  EXPECT_EQ(back.Vertices.size(), 3u);
  EXPECT_EQ(back.Triangles, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(back.SubMeshes, Triangle().SubMeshes);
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
  for (std::size_t n = 1; n < content.size(); ++n) {
    MeshData back;
    EXPECT_THROW(IO::SaveUtil::LoadFromBinaryContent(std::vector<std::uint8_t>(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(n)), back),
                 Engine::Exception);
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
