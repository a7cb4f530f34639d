/*
 * Pins down the saved forms of the layout records and what applying them does to real elements.
 * The record tests go through SaveUtil, compare the XML text or the raw floats, then load the
 * result back, so a change of order or naming fails even when saving and loading still agree with
 * each other. Further tests apply records to live transforms and run MultiTransform's named slots
 * on a panel. The sample record and the comparison helpers are shared by the rectangle tests.
 */
#include "ui/layout/LayoutRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "io/Exceptions.h"
#include "io/SaveUtil.h"
#include "ui/layout/MultiTransform.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using IO::SaveUtil;

// Within each vector the components differ, so swapped axes or swapped fields show up in a
// comparison. Negative and fractional values exercise the number formatting as well.
RectTransformData Sample() {
  RectTransformData d;
  d.Pivot = {0.25f, 0.75f};
  d.AnchorMin = {0.1f, 0.2f};
  d.AnchorMax = {0.9f, 1};
  d.OffsetMin = {5, -6};
  d.OffsetMax = {-7.5f, 8};
  d.LocalScale = {1, 2, 3};
  return d;
}

// Compares field by field, so a failure names the field that differs.
void ExpectSame(const RectTransformData& a, const RectTransformData& b) {
  EXPECT_EQ(a.Pivot, b.Pivot);
  EXPECT_EQ(a.AnchorMin, b.AnchorMin);
  EXPECT_EQ(a.AnchorMax, b.AnchorMax);
  EXPECT_EQ(a.OffsetMin, b.OffsetMin);
  EXPECT_EQ(a.OffsetMax, b.OffsetMax);
  EXPECT_EQ(a.LocalScale, b.LocalScale);
}

// Copies the bytes because the floats start after a one-byte flag and are therefore unaligned;
// reading them through a cast pointer would be undefined behaviour.
float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  float f;
  std::memcpy(&f, bytes.data() + offset, sizeof f);
  return f;
}

class LayoutRecordsTest : public Testing::UiTest {};

TEST_F(LayoutRecordsTest, RectXmlFormRoundTripsAndLoadsPartially) {
  const std::string xml = SaveUtil::SaveToXmlContent(SavedRectTransformData(Sample()));
  const std::string expected =
      "<Pivot ><X V=\"0.25\" /><Y V=\"0.75\" /></Pivot>"
      "<AnchorMin ><X V=\"0.1\" /><Y V=\"0.2\" /></AnchorMin>"
      "<AnchorMax ><X V=\"0.9\" /><Y V=\"1\" /></AnchorMax>"
      "<OffsetMin ><X V=\"5\" /><Y V=\"-6\" /></OffsetMin>"
      "<OffsetMax ><X V=\"-7.5\" /><Y V=\"8\" /></OffsetMax>"
      "<LocalScale ><X V=\"1\" /><Y V=\"2\" /><Z V=\"3\" /></LocalScale>";
  // Searched for as a substring, so the test fixes the children and their order but not the root
  // element around them.
  EXPECT_NE(xml.find(expected), std::string::npos) << xml;

  SavedRectTransformData back;
  SaveUtil::LoadFromXmlContent(back, xml);
  ExpectSame(back.Data, Sample());

  // Only AnchorMin present (and an unknown child): every other field keeps its value.
  SavedRectTransformData partial(Sample());
  // The unreadable Y becomes 0 instead of keeping the sample's 0.2, whereas the fields without an
  // element stay as they were.
  SaveUtil::LoadFromXmlContent(partial, "<Root><Other /><AnchorMin><X V=\"0.5\" /><Y V=\"bad\" /></AnchorMin></Root>");
  RectTransformData want = Sample();
  want.AnchorMin = {0.5f, 0};
  ExpectSame(partial.Data, want);

  // A zero scale on load becomes one.
  SavedRectTransformData zero;
  // Y and Z are absent and keep the zeros of a new record, so together with the X read here the
  // whole scale is zero and the check replaces it.
  SaveUtil::LoadFromXmlContent(zero, "<Root><LocalScale><X V=\"0\" /></LocalScale></Root>");
  EXPECT_EQ(zero.Data.LocalScale, Vector3(1, 1, 1));
}

TEST_F(LayoutRecordsTest, RectBinaryFormIsThirteenFloats) {
  const auto bytes = SaveUtil::SaveToBinaryContent(SavedRectTransformData(Sample()));
  // One flag byte and 52 bytes of floats make 53.
  ASSERT_EQ(bytes.size(), 1u + 13 * 4) << "presence flag, then the floats";
  const float order[13] = {0.25f, 0.75f, 0.1f, 0.2f, 0.9f, 1, 5, -6, -7.5f, 8, 1, 2, 3};
  // Float i starts at byte 1 + 4 * i, so the last one, scale z, starts at byte 49.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(FloatAt(bytes, 1 + 4 * static_cast<std::size_t>(i)), order[i]) << i;

  SavedRectTransformData back;
  SaveUtil::LoadFromBinaryContent(bytes, back);
  ExpectSame(back.Data, Sample());

  auto truncated = bytes;
  // Cutting two bytes leaves 51: twelve whole floats and half of the thirteenth, so it is the very
  // last read that has to throw.
  truncated.resize(bytes.size() - 2);
  SavedRectTransformData broken;
  EXPECT_THROW(SaveUtil::LoadFromBinaryContent(truncated, broken), IO::EndOfStreamException);
}

// Offsets are set before anchors; an element with other anchors and pivot still
// ends exactly at the record's values.
TEST_F(LayoutRecordsTest, ApplyingARectRecordEndsAtItsValues) {
  Engine::UI::RectTransform& parent = Element("parent", 400, 300);
  Engine::UI::RectTransform& rt = Element("panel", 30, 40, &parent.gameObject());
  // Anchors, pivot and position all start away from the record's values, so the result cannot be
  // right by leftover state.
  rt.SetAnchorMin({0.7f, 0.1f});
  rt.SetAnchorMax({0.8f, 0.3f});
  rt.SetPivot({1, 0});
  rt.SetAnchoredPosition({13, -9});
  RectTransformData d = Sample();
  d.ApplyTo(rt);
  RectTransformData back;
  back.CopyFrom(&rt);
  EXPECT_EQ(back.Pivot, d.Pivot);
  EXPECT_EQ(back.AnchorMin, d.AnchorMin);
  EXPECT_EQ(back.AnchorMax, d.AnchorMax);
  EXPECT_NEAR(back.OffsetMin.x, 5, 1e-4f);
  EXPECT_NEAR(back.OffsetMin.y, -6, 1e-4f);
  EXPECT_NEAR(back.OffsetMax.x, -7.5f, 1e-4f);
  EXPECT_NEAR(back.OffsetMax.y, 8, 1e-4f);
  EXPECT_EQ(back.LocalScale, Vector3(1, 2, 3));
}

TEST_F(LayoutRecordsTest, RotationScaleRecord) {
  // Only the scale is repaired at creation; the rotation remains all zeros, not the identity.
  const RotationScaleData fresh = RotationScaleData::CreateRotationScaleData();
  EXPECT_EQ(fresh.Rotation.x, 0);
  EXPECT_EQ(fresh.Rotation.w, 0);
  EXPECT_EQ(fresh.LocalScale, Vector3(1, 1, 1));

  RotationScaleData d;
  d.Rotation = {0.1f, 0.2f, 0.3f, 0.9f};
  // Two zero axes and one non-zero axis: the case the scale check must leave alone.
  d.LocalScale = {0, 2, 0};
  const std::string xml = SaveUtil::SaveToXmlContent(d);
  EXPECT_NE(xml.find("<Rotation ><W V=\"0.9\" /><X V=\"0.1\" /><Y V=\"0.2\" /><Z V=\"0.3\" /></Rotation>"
                     "<LocalScale ><X V=\"0\" /><Y V=\"2\" /><Z V=\"0\" /></LocalScale>"),
            std::string::npos)
      << xml;
  RotationScaleData fromXml;
  SaveUtil::LoadFromXmlContent(fromXml, xml);
  EXPECT_EQ(fromXml.Rotation.w, 0.9f);
  EXPECT_EQ(fromXml.LocalScale, Vector3(0, 2, 0)) << "a partly zero scale stays";

  const auto bytes = SaveUtil::SaveToBinaryContent(d);
  // The flag byte and seven floats, 29 bytes.
  ASSERT_EQ(bytes.size(), 1u + 7 * 4);
  EXPECT_EQ(FloatAt(bytes, 1), 0.9f) << "w first";
  // The quaternion is declared x, y, z, w but stored with w in front, so x follows at byte 5.
  EXPECT_EQ(FloatAt(bytes, 5), 0.1f);
  RotationScaleData fromBinary;
  SaveUtil::LoadFromBinaryContent(bytes, fromBinary);
  EXPECT_EQ(fromBinary.Rotation.z, 0.3f);

  // Applied: rotation, then the checked scale.
  Engine::SceneObject& o = *Engine::SceneObject::Create("spinner");
  // The scale is left at its zero default, so applying has to repair it. The object and the record
  // are both checked, because the repair is written back to the record.
  RotationScaleData zeroScale;
  zeroScale.Rotation = Engine::Quaternion::identity;
  zeroScale.ApplyTo(o.transform());
  EXPECT_EQ(o.transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(zeroScale.LocalScale, Vector3(1, 1, 1));
  RotationScaleData copy;
  copy.CopyFrom(nullptr);
  EXPECT_EQ(copy.LocalScale, Vector3(0, 0, 0)) << "a missing transform changes nothing";
}

TEST_F(LayoutRecordsTest, MultiTransformSwitchesNamedSlots) {
  Engine::UI::RectTransform& rt = Element("panel", 100, 50);
  auto& multi = rt.gameObject().AddComponent<MultiTransform>();
  // Two slots share the name "wide" to show that a lookup stops at the first.
  for (const char* name : {"wide", "narrow", "wide"}) {
    multi.Transforms.push_back(std::make_shared<MultiTransform::TransformData>(MultiTransform::TransformData{name, {}}));
  }
  rt.SetAnchoredPosition({10, 20});
  multi.SaveTo("wide");
  // Unfilled slots have a zero scale, so a scale of one tells that this slot was captured and the
  // zero below that the duplicate was not.
  EXPECT_EQ(multi.Transforms[0]->Data.LocalScale, Vector3(1, 1, 1)) << "captured into the first of that name";
  EXPECT_EQ(multi.Transforms[2]->Data.LocalScale, Vector3(0, 0, 0));
  // Both position and size are disturbed, so the restore has to bring back each of them.
  rt.SetAnchoredPosition({-40, 0});
  rt.SetSizeDelta({7, 7});
  multi.Restore("wide");
  EXPECT_EQ(rt.anchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(rt.sizeDelta(), Vector2(100, 50));

  // Names are compared with case, so "Wide" does not match "wide".
  multi.SaveTo("Wide");
  multi.Restore("tall");
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "can not find slot 'Wide' to save transform"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "can not find slot 'tall' to restore transform"));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
