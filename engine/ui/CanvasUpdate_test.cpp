#include "engine/ui/CanvasUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/MathText.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::NewElement;

class CanvasUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::ResetAll();
    canvas = &Testing::NewCanvas();
  }
  void TearDown() override { Testing::ResetAll(); }

  Engine::UI::Image& Box(const std::string& name, Vector2 size, SceneObject* parent = nullptr) {
    RectTransform& rt = NewElement(name, parent != nullptr ? parent : &canvas->gameObject());
    rt.SetSizeDelta(size);
    return rt.gameObject().AddComponent<Engine::UI::Image>();
  }
  const DrawList& Frame() {
    CanvasUpdate::Update();
    CanvasUpdate::BuildDrawList(list);
    return list;
  }
  Canvas* canvas = nullptr;
  DrawList list;
};

bool SameList(const DrawList& a, const DrawList& b) {
  if (a.vertices().size() != b.vertices().size() || a.indices() != b.indices() ||
      a.batches().size() != b.batches().size())
    return false;
  for (size_t i = 0; i < a.vertices().size(); ++i) {
    const UIVertex &x = a.vertices()[i], &y = b.vertices()[i];
    if (!(x.position == y.position) || !(x.color == y.color) || !(x.uv == y.uv)) return false;
  }
  for (size_t i = 0; i < a.batches().size(); ++i) {
    const DrawBatch &x = a.batches()[i], &y = b.batches()[i];
    if (x.texture != y.texture || x.clipped != y.clipped || !(x.clipRect == y.clipRect) ||
        x.firstIndex != y.firstIndex || x.indexCount != y.indexCount)
      return false;
  }
  return true;
}

// The versions of the textures the list draws, in order (0: plain colour).
std::vector<std::uint64_t> TextureVersions(const DrawList& list) {
  std::vector<std::uint64_t> versions;
  for (const DrawBatch& batch : list.batches()) versions.push_back(batch.texture != nullptr ? batch.texture->version() : 0);
  return versions;
}

// The kept draw list: a frame where nothing changed leaves it untouched and does no
// layout or mesh work; every kind of change made between frames shows in the next
// one exactly as a list built from nothing shows it.
TEST_F(CanvasUpdateTest, KeptFrameFollowsEveryKindOfChange) {
  auto holder = SceneObject::Create("holder");
  canvas->gameObject().SetParent(holder.Get(), false);
  auto& box = Box("box", {40, 40});
  auto& first = Box("first", {10, 10}, &box.gameObject());
  auto& second = Box("second", {8, 20}, &box.gameObject());
  second.SetColor(Color(0, 0, 1, 1));
  auto& shadow = box.gameObject().AddComponent<Shadow>();
  auto& group = box.gameObject().AddComponent<CanvasGroup>();
  auto& mask = box.gameObject().AddComponent<Mask>();
  RectTransform& rt = box.rectTransform();
  RectTransform& labelRect = NewElement("label", &canvas->gameObject());
  labelRect.SetSizeDelta({120, 30});
  auto& label = labelRect.gameObject().AddComponent<Text>();
  label.SetFontName("DejaVu Sans");
  label.SetFontSize(20);
  label.SetText("12:34");
  const struct {
    const char* change;
    std::function<void()> make;
  } cases[] = {
      {"colour", [&] { box.SetColor(Color(1, 0, 0, 1)); }},
      // Without effects a colour is written over the kept vertices in place.
      {"colour of a graphic without effects", [&] { second.SetColor(Color(0, 1, 1, 1)); }},
      {"two colours in one frame",
       [&] {
         second.SetColor(Color(0.5f, 0.5f, 0, 1));
         first.SetColor(Color(0, 0.25f, 1, 1));
       }},
      {"colour made transparent", [&] { first.SetColor(Color(0, 0.25f, 1, 0)); }},
      {"colour back from transparent", [&] { first.SetColor(Color(0, 0.25f, 1, 0.5f)); }},
      {"colour and a move in one frame",
       [&] {
         second.SetColor(Color(1, 1, 0, 1));
         second.rectTransform().SetAnchoredPosition({3, 3});
       }},
      {"colour, then the graphic switched off",
       [&] {
         second.SetColor(Color(1, 0, 1, 1));
         second.gameObject().SetActive(false);
       }},
      {"switched on again", [&] { second.gameObject().SetActive(true); }},
      // A mesh made again with the same triangles is written over in place too.
      {"text of the same length", [&] { label.SetText("12:35"); }},
      {"text longer", [&] { label.SetText("12:35:01"); }},
      {"text and its colour", [&] {
         label.SetText("12:36:01");
         label.SetColor(Color(1, 0, 0, 1));
       }},
      {"size of a graphic without effects", [&] { second.rectTransform().SetSizeDelta({9, 21}); }},
      {"mesh of a graphic without effects (image fill)",
       [&] {
         second.SetType(Engine::UI::Image::Type::Filled);
         second.SetFillAmount(0.5f);
       }},
      {"fill amount", [&] { second.SetFillAmount(0.25f); }},
      {"tint", [&] { first.CrossFadeColor(Color(0, 1, 0, 1), 0, true, true); }},
      {"size", [&] { rt.SetSizeDelta({60, 30}); }},
      {"anchored position", [&] { rt.SetAnchoredPosition({5, 7}); }},
      {"local position through the transform", [&] { rt.SetLocalPosition({-20, 3, 0}); }},
      {"rotation", [&] { rt.SetLocalEulerAngles({0, 0, 30}); }},
      {"scale", [&] { rt.SetLocalScale({2, 2, 1}); }},
      {"mesh (image fill)",
       [&] {
         box.SetType(Engine::UI::Image::Type::Filled);
         box.SetFillAmount(0.5f);
       }},
      {"group alpha", [&] { group.SetAlpha(0.5f); }},
      {"mask graphic hidden", [&] { mask.SetShowMaskGraphic(false); }},
      {"mask disabled", [&] { mask.SetEnabled(false); }},
      {"shadow distance (a public field)", [&] { shadow.effectDistance = {4, -4}; }},
      {"shadow colour (a public field)", [&] { shadow.effectColor = Color(1, 0, 0, 1); }},
      {"shadow disabled", [&] { shadow.SetEnabled(false); }},
      {"component added", [&] { box.gameObject().AddComponent<Outline>(); }},
      {"sibling order", [&] { second.gameObject().SetAsFirstSibling(); }},
      {"child switched off", [&] { first.gameObject().SetActive(false); }},
      {"child switched on", [&] { first.gameObject().SetActive(true); }},
      {"child re-parented", [&] { second.gameObject().SetParent(&canvas->gameObject()); }},
      {"child destroyed", [&] { Destroy(first.gameObject()); }},
      {"object created", [&] { Box("late", {12, 12}); }},
      {"screen resized", [&] { Screen::SetSize(600, 800); }},
      {"plain transform above the canvas moved", [&] { holder->transform().SetLocalPosition({30, 0, 0}); }},
      {"sorting order",
       [&] {
         Canvas& other = Testing::NewCanvas("other");
         Box("on other", {500, 500}, &other.gameObject());
         Frame();
         other.SetSortingOrder(-1);
       }},
  };
  for (const auto& c : cases) {
    Frame();
    DrawList kept = list;
    const std::vector<std::uint64_t> keptPixels = TextureVersions(list);
    const std::uint64_t revision = list.revision();
    LayoutRebuilder::ResetStats();
    Graphic::ResetRebuildCount();
    Frame();
    EXPECT_EQ(list.revision(), revision) << "idle before: " << c.change;
    EXPECT_EQ(LayoutRebuilder::stats().total(), 0u) << c.change;
    EXPECT_EQ(Graphic::RebuildCount(), 0u) << c.change;
    c.make();
    Frame();
    DrawList fresh;
    CanvasUpdate::BuildDrawList(fresh);
    EXPECT_TRUE(SameList(list, fresh)) << c.change;
    // A text draws its glyphs into its texture: new pixels under the same quad.
    EXPECT_FALSE(SameList(list, kept) && TextureVersions(list) == keptPixels) << "no visible change: " << c.change;
  }
}

// A colour change alone patches the kept list: no layout, no mesh built, and setting
// the colour it already has changes nothing at all.
TEST_F(CanvasUpdateTest, AColourAloneIsPatchedInPlace) {
  auto& tile = Box("tile", {10, 10});
  Box("other", {20, 20});
  Frame();
  LayoutRebuilder::ResetStats();
  Graphic::ResetRebuildCount();
  std::uint64_t revision = list.revision();
  tile.SetColor(Color(1, 1, 1, 1));
  Frame();
  EXPECT_EQ(list.revision(), revision) << "the same colour again";
  tile.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  Frame();
  EXPECT_NE(list.revision(), revision);
  EXPECT_EQ(LayoutRebuilder::stats().total(), 0u);
  EXPECT_EQ(Graphic::RebuildCount(), 0u);
  EXPECT_EQ(list.vertices()[0].color, Color32(Color(0.2f, 0.4f, 0.6f, 1)));
  EXPECT_EQ(list.vertices()[4].color, Color32(Color(1, 1, 1, 1))) << "the other graphic keeps its colour";
  revision = list.revision();
  Frame();
  EXPECT_EQ(list.revision(), revision) << "idle after the patch";
}

// A running fade redraws every frame until its end, then the list is kept again.
TEST_F(CanvasUpdateTest, KeptFrameRedrawsWhileATintFades) {
  auto clock = std::make_shared<ManualClock>(10.0);
  Time::SetClock(clock);
  auto& box = Box("box", {10, 10});
  Frame();
  box.CrossFadeColor(Color(0, 0, 0, 1), 0.2f, true, true);
  std::vector<std::uint8_t> reds;
  for (int i = 0; i < 4; ++i) {
    Frame();
    reds.push_back(list.vertices()[0].color.r);
    clock->Advance(0.1);
  }
  const std::uint64_t revision = list.revision();
  Frame();
  EXPECT_EQ(list.revision(), revision);
  EXPECT_EQ(reds, (std::vector<std::uint8_t>{255, 128, 0, 0}));
  Time::SetClock(nullptr);
}

TEST_F(CanvasUpdateTest, DrawsInHierarchyOrderWithGroupAlphaAndMasks) {
  auto& back = Box("back", {100, 100});
  back.SetColor(Color(1, 0, 0, 1));
  auto& panel = Box("panel", {50, 50});
  panel.SetColor(Color(0, 1, 0, 1));
  panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  auto& child = Box("child", {200, 10}, &panel.gameObject());
  child.SetColor(Color(0, 0, 1, 1));
  const DrawList& l = Frame();
  ASSERT_EQ(l.vertices().size(), 12u);
  EXPECT_EQ(l.vertices()[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(l.vertices()[4].color, Color32(0, 255, 0, 128));  // group alpha
  EXPECT_EQ(l.vertices()[8].color, Color32(0, 0, 255, 128));  // inherited
  // Screen pixels: the canvas covers 540 x 960, the back box sits in its middle.
  EXPECT_EQ(l.vertices()[0].position, Vector2(220, 430));
  ASSERT_EQ(l.batches().size(), 1u);

  // A mask clips the children's batch to the masking element; inactive objects vanish.
  panel.gameObject().AddComponent<Mask>();
  Frame();
  ASSERT_EQ(l.batches().size(), 2u);
  EXPECT_TRUE(l.batches()[1].clipped);
  EXPECT_EQ(l.batches()[1].clipRect, Rect(245, 455, 50, 50));
  panel.gameObject().GetComponent<Mask>()->SetShowMaskGraphic(false);
  Frame();
  EXPECT_EQ(l.vertices().size(), 8u);
  panel.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(l.vertices().size(), 4u);
  // A zero group alpha or a fully transparent colour draws nothing but still hits.
  back.SetColor(Color(1, 0, 0, 0));
  Frame();
  EXPECT_TRUE(l.empty());
  std::vector<RaycastHit> hits;
  CanvasUpdate::RaycastAll({270, 480}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].graphic, &back);
}

// The alpha the clipped batches draw at a screen point: that of the first of
// their triangles holding it, interpolated; 0 where none does.
int ClippedAlphaAt(const DrawList& list, const Vector2& p) {
  for (const DrawBatch& batch : list.batches()) {
    if (!batch.clipped) continue;
    for (std::uint32_t k = batch.firstIndex; k + 2 < batch.firstIndex + batch.indexCount; k += 3) {
      const UIVertex& a = list.vertices()[list.indices()[k]];
      const UIVertex& b = list.vertices()[list.indices()[k + 1]];
      const UIVertex& c = list.vertices()[list.indices()[k + 2]];
      const float den = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                        (c.position.x - b.position.x) * (a.position.y - c.position.y);
      if (den == 0) continue;
      const float l1 = ((b.position.y - c.position.y) * (p.x - c.position.x) +
                        (c.position.x - b.position.x) * (p.y - c.position.y)) / den;
      const float l2 = ((c.position.y - a.position.y) * (p.x - c.position.x) +
                        (a.position.x - c.position.x) * (p.y - c.position.y)) / den;
      const float l3 = 1 - l1 - l2;
      if (l1 < 0 || l2 < 0 || l3 < 0) continue;
      return static_cast<int>(std::lround(l1 * a.color.a + l2 * b.color.a + l3 * c.color.a));
    }
  }
  return 0;
}

// A mask whose graphic has a round sprite cuts its children to the disc, its
// graphic shown or not; one inside it shows its children only where both are.
TEST_F(CanvasUpdateTest, AMaskCutsItsChildrenToItsSpritesShape) {
  auto& mask = Box("mask", {100, 100});  // centred at (270, 480)
  mask.SetSprite(Testing::RoundSprite(64));
  auto& maskComponent = mask.gameObject().AddComponent<Mask>();
  Box("child", {300, 300}, &mask.gameObject());
  const struct {
    const char* where;
    Vector2 point;
    int least, most;
  } probes[] = {
      {"centre", {270, 480}, 255, 255},
      {"inside the edge", {270, 527}, 240, 255},
      {"outside the edge, inside the rectangle", {270 + 38, 480 + 38}, 0, 10},
      {"rectangle's corner", {222, 432}, 0, 0},
      {"outside the rectangle", {350, 480}, 0, 0},
  };
  for (const bool shown : {true, false}) {
    maskComponent.SetShowMaskGraphic(shown);
    const DrawList& l = Frame();
    for (const auto& probe : probes) {
      const int alpha = ClippedAlphaAt(l, probe.point);
      EXPECT_GE(alpha, probe.least) << probe.where << (shown ? " (shown)" : " (hidden)");
      EXPECT_LE(alpha, probe.most) << probe.where << (shown ? " (shown)" : " (hidden)");
    }
    const bool drawsSprite = std::any_of(l.batches().begin(), l.batches().end(), [&](const DrawBatch& b) {
      return b.texture == mask.sprite()->texture().get();
    });
    EXPECT_EQ(drawsSprite, shown);
  }
  // A second disc, moved right by half its size, inside the first.
  auto& inner = Box("inner", {100, 100}, &mask.gameObject());
  inner.rectTransform().SetAnchoredPosition({50, 0});
  inner.SetSprite(Testing::RoundSprite(64));
  inner.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
  SceneObject::Find("child")->SetActive(false);
  Box("content", {300, 300}, &inner.gameObject());
  const DrawList& l = Frame();
  EXPECT_EQ(ClippedAlphaAt(l, {295, 480}), 255) << "in both discs";
  EXPECT_EQ(ClippedAlphaAt(l, {275, 520}), 0) << "in the outer disc only";
  EXPECT_EQ(ClippedAlphaAt(l, {340, 480}), 0) << "in the inner disc only";
}

// A turned mask clips to its turned rectangle, not to the upright bounds around it.
TEST_F(CanvasUpdateTest, ATurnedMaskClipsToItsTurnedRectangle) {
  auto& mask = Box("mask", {100, 100});
  mask.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
  mask.rectTransform().SetLocalEulerAngles({0, 0, 45});
  Box("child", {300, 300}, &mask.gameObject());
  const DrawList& l = Frame();
  EXPECT_EQ(ClippedAlphaAt(l, {270, 480}), 255) << "centre";
  EXPECT_EQ(ClippedAlphaAt(l, {270, 545}), 255) << "towards a corner of the turned square";
  EXPECT_EQ(ClippedAlphaAt(l, {225, 435}), 0) << "a corner of the upright bounds";
}

// A mask whose shape is its whole rectangle (a plain graphic, an opaque sprite) and
// a RectMask2D clip to the rectangle alone: the children's triangles are those
// drawn without a mask.
TEST_F(CanvasUpdateTest, RectangularMasksLeaveTheTrianglesWhole) {
  auto opaque = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) opaque->SetPixel32(x, y, Color32(255, 255, 255, 255));
  opaque->Apply();
  const struct {
    const char* mask;
    std::function<void(Engine::UI::Image&)> make;
  } cases[] = {
      {"plain graphic", [](Engine::UI::Image& m) { m.gameObject().AddComponent<Mask>(); }},
      {"opaque sprite",
       [&](Engine::UI::Image& m) {
         m.SetSprite(Sprite::Create(opaque, Rect(0, 0, 8, 8), {0.5f, 0.5f}));
         m.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
       }},
      {"rectangle mask", [](Engine::UI::Image& m) { m.gameObject().AddComponent<RectMask2D>(); }},
  };
  for (const auto& c : cases) {
    Testing::ResetAll();
    canvas = &Testing::NewCanvas();
    auto& mask = Box("mask", {100, 100});
    Box("child", {300, 50}, &mask.gameObject()).SetColor(Color(0, 0, 1, 0.5f));
    const std::vector<UIVertex> unmasked(Frame().vertices().begin() + 4, Frame().vertices().end());
    c.make(mask);
    const DrawList& l = Frame();
    ASSERT_TRUE(l.batches().back().clipped) << c.mask;
    EXPECT_EQ(l.batches().back().clipRect, Rect(220, 430, 100, 100)) << c.mask;
    ASSERT_EQ(l.batches().back().indexCount, 6u) << c.mask;
    for (size_t i = 0; i < unmasked.size(); ++i) {
      const UIVertex& v = l.vertices()[l.vertices().size() - unmasked.size() + i];
      EXPECT_TRUE(v.position == unmasked[i].position && v.color == unmasked[i].color && v.uv == unmasked[i].uv)
          << c.mask << " vertex " << i;
    }
  }
}

// The kept frame follows what a mask's shape is made from: its sprite, the pixels
// of the sprite's texture changed in place, the sprite's place in a shared texture
// (the same triangles), and the children under it.
TEST_F(CanvasUpdateTest, KeptFrameFollowsChangesOfAMasksShape) {
  // Left half: a disc; right half: opaque.
  auto sheet = std::make_shared<Texture2D>(64, 32);
  const auto round = Testing::RoundSprite(32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      sheet->SetPixel32(x, y, x < 32 ? round->texture()->GetPixel32(x, y) : Color32(255, 255, 255, 255));
  sheet->Apply();
  auto& mask = Box("mask", {100, 100});
  mask.gameObject().AddComponent<Mask>();
  auto& child = Box("child", {300, 300}, &mask.gameObject());
  const struct {
    const char* change;
    std::function<void()> make;
  } cases[] = {
      {"sprite made round", [&] { mask.SetSprite(Sprite::Create(sheet, Rect(0, 0, 32, 32), {0.5f, 0.5f})); }},
      {"child's colour", [&] { child.SetColor(Color(1, 0, 0, 1)); }},
      {"sprite moved to the opaque half", [&] { mask.SetSprite(Sprite::Create(sheet, Rect(32, 0, 32, 32), {0.5f, 0.5f})); }},
      {"sprite moved back to the disc", [&] { mask.SetSprite(Sprite::Create(sheet, Rect(0, 0, 32, 32), {0.5f, 0.5f})); }},
      {"texture's pixels made opaque in place",
       [&] {
         for (int y = 0; y < 32; ++y)
           for (int x = 0; x < 32; ++x) sheet->SetPixel32(x, y, Color32(255, 255, 255, 255));
         sheet->Apply();
       }},
      {"texture's pixels cleared in place",
       [&] {
         for (int y = 0; y < 32; ++y)
           for (int x = 0; x < 32; ++x) sheet->SetPixel32(x, y, Color32(255, 255, 255, 0));
         sheet->Apply();
       }},
      {"mask moved", [&] { mask.rectTransform().SetAnchoredPosition({10, 0}); }},
      {"mask graphic hidden", [&] { mask.gameObject().GetComponent<Mask>()->SetShowMaskGraphic(false); }},
  };
  for (const auto& c : cases) {
    Frame();
    const DrawList kept = list;
    const std::uint64_t revision = list.revision();
    Frame();
    EXPECT_EQ(list.revision(), revision) << "idle before: " << c.change;
    c.make();
    Frame();
    DrawList fresh;
    CanvasUpdate::BuildDrawList(fresh);
    EXPECT_TRUE(SameList(list, fresh)) << c.change;
    EXPECT_FALSE(SameList(list, kept)) << "no visible change: " << c.change;
  }
}

TEST_F(CanvasUpdateTest, EffectsSortingOrderAndSelectableTint) {
  auto& box = Box("box", {10, 10});
  auto& shadow = box.gameObject().AddComponent<Shadow>();
  shadow.effectDistance = {2, -2};
  const DrawList& l = Frame();
  ASSERT_EQ(l.vertices().size(), 8u);  // shadow first, then the box
  EXPECT_EQ(l.vertices()[0].position, Vector2(267, 473));
  EXPECT_EQ(l.vertices()[0].color, Color32(0, 0, 0, 128));
  shadow.SetEnabled(false);
  box.gameObject().AddComponent<Outline>();
  EXPECT_EQ(Frame().vertices().size(), 20u);

  // A second root canvas with a higher sorting order draws (and is hit) on top.
  Canvas& top = Testing::NewCanvas("top");
  top.SetSortingOrder(5);
  canvas->SetSortingOrder(10);
  RectTransform& over = NewElement("over", &top.gameObject());
  over.gameObject().AddComponent<Engine::UI::Image>();
  std::vector<RaycastHit> hits;
  Frame();
  CanvasUpdate::RaycastAll({270, 480}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, &box.gameObject());

  // A button tints its graphic with the colour block of its state.
  auto& button = box.gameObject().AddComponent<Button>();
  ColorBlock colors;
  colors.pressedColor = Color(0.4f, 0.4f, 0.4f, 1);
  colors.disabledColor = Color(0.4f, 0.4f, 0.4f, 0.5f);
  colors.fadeDuration = 0;
  button.SetColors(colors);
  EventSystem::PointerDown({270, 480});
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(box.tint(), Color(0.4f, 0.4f, 0.4f, 1));
  EventSystem::PointerUp({270, 480});
  button.SetInteractable(false);
  EXPECT_EQ(box.tint(), Color(0.4f, 0.4f, 0.4f, 0.5f));

  // The tint fades to the state's colour times the multiplier over fadeDuration
  // seconds of real time.
  auto clock = std::make_shared<ManualClock>(10.0);
  Time::SetClock(clock);
  button.SetInteractable(true);
  EventSystem::PointerMove({10, 10});
  EventSystem::SetSelectedGameObject(nullptr);
  colors.normalColor = Color(0.25f, 0.25f, 0.25f, 0.5f);
  colors.highlightedColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
  colors.colorMultiplier = 2;
  colors.fadeDuration = 0.2f;
  button.SetColors(colors);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
  EXPECT_EQ(box.tint(), Color(0.5f, 0.5f, 0.5f, 1));
  EventSystem::PointerMove({270, 480});
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_NEAR(box.tint().r, 0.5f, 1e-5f) << "the fade starts where the tint was";
  clock->Advance(0.1);
  EXPECT_NEAR(box.tint().r, 0.75f, 1e-5f);
  EXPECT_NEAR(box.tint().a, 1.0f, 1e-5f);
  clock->Advance(0.2);
  EXPECT_EQ(box.tint(), Color(1, 1, 1, 1));
  Time::SetClock(nullptr);
}

// A text resized, re-aligned or re-coloured keeps its lines broken once while its
// rectangle holds them whole: sizes, glyph box and pixels are those of a layout made
// from nothing, wrapping or not.
TEST_F(CanvasUpdateTest, TextReusesItsLinesExactlyAsAFreshLayout) {
  RectTransform& rt = NewElement("text", &canvas->gameObject());
  auto& text = rt.gameObject().AddComponent<Text>();
  text.SetFontName("DejaVu Sans");
  text.SetFontSize(20);
  const struct {
    const char* text;
    float width, height;
    TextAnchor alignment;
    HorizontalWrapMode overflow;
  } cases[] = {
      {"ab cd", 300, 60, TextAnchor::MiddleCenter, HorizontalWrapMode::Wrap},
      {"ab cd", 40, 60, TextAnchor::MiddleCenter, HorizontalWrapMode::Wrap},  // wraps
      {"ab cd", 301, 60, TextAnchor::MiddleCenter, HorizontalWrapMode::Wrap},
      {"ab cd", 20, 60, TextAnchor::UpperRight, HorizontalWrapMode::Overflow},
      {"x\nyy\nz", 200, 30, TextAnchor::LowerRight, HorizontalWrapMode::Wrap},  // truncated
      {"x\nyy\nz", 200, 90, TextAnchor::LowerRight, HorizontalWrapMode::Wrap},
      {"<color=#FF0000>ab</color> cd  ", 250, 40, TextAnchor::UpperLeft, HorizontalWrapMode::Wrap},
      {"\xEF\xBB\xA1 \xEF\xBA\x8D\xEF\xBB\x9D", 250, 40, TextAnchor::MiddleRight, HorizontalWrapMode::Wrap},
      {"\xEF\xBB\xA1 \xEF\xBA\x8D\xEF\xBB\x9D", 30, 80, TextAnchor::MiddleRight, HorizontalWrapMode::Wrap},
  };
  for (const auto& c : cases) {
    text.SetText(c.text);
    text.SetAlignment(c.alignment);
    text.SetHorizontalOverflow(c.overflow);
    rt.SetSizeDelta({c.width, c.height});
    Frame();
    TextSettings settings;
    settings.font = text.font();
    settings.fontSize = 20;
    settings.alignment = c.alignment;
    settings.horizontalOverflow = c.overflow;
    settings.width = c.width;
    settings.height = c.height;
    EXPECT_EQ(text.preferredWidth(), TextGenerator::PreferredWidth(c.text, settings)) << c.text;
    EXPECT_EQ(text.preferredHeight(), TextGenerator::PreferredHeight(c.text, settings)) << c.text;
    const TextLayout fresh = text.GenerateLayout();
    const PixelCanvas pixels = TextGenerator::Rasterize(fresh, *text.font(), 1.0f);
    const Mesh& mesh = text.mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u) << c.text;
    const Rect r = rt.rect();
    const float pad = static_cast<float>(fresh.fontSize) * 0.5f;
    EXPECT_EQ(mesh.vertices[1].position, Vector2(r.xMin() + fresh.boxX - 1.0f, r.yMax() - (fresh.boxY - pad))) << c.text;
    const Texture* glyphs = text.mainTexture();
    ASSERT_EQ(glyphs->width(), pixels.width) << c.text;
    ASSERT_EQ(glyphs->height(), pixels.height) << c.text;
    Bytes drawn;
    glyphs->GetRgbaTopDown(drawn);
    EXPECT_TRUE(drawn == pixels.rgba) << c.text;
  }
}

// A text in a layout that measures as it did (a clock's minute in digits of one
// width) is drawn anew without a layout step; one that measures otherwise is laid
// out. Either way every element stands where a layout from nothing puts it, and the
// list is the one built from nothing.
TEST_F(CanvasUpdateTest, ATextMeasuringAsBeforeIsDrawnWithoutLayingOut) {
  RectTransform& column = NewElement("column", &canvas->gameObject());
  column.SetSizeDelta({300, 400});
  auto& vertical = column.gameObject().AddComponent<VerticalLayoutGroup>();
  vertical.SetChildForceExpandHeight(false);
  RectTransform& row = NewElement("row", &column.gameObject());
  auto& horizontal = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  horizontal.SetChildForceExpandWidth(false);
  horizontal.SetChildForceExpandHeight(false);
  horizontal.SetSpacing(4);
  RectTransform& clockRect = NewElement("clock", &row.gameObject());
  auto& clock = clockRect.gameObject().AddComponent<Text>();
  clock.SetFontName("DejaVu Sans");
  clock.SetFontSize(20);
  clock.SetText("12:34");
  auto& after = Box("after", {10, 10}, &row.gameObject());
  after.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(30);
  auto& below = Box("below", {10, 10}, &column.gameObject());
  below.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(20);
  const std::vector<RectTransform*> placed = {&row, &clockRect, &after.rectTransform(), &below.rectTransform()};
  auto corners = [&] {
    std::vector<Vector3> out;
    for (RectTransform* rt : placed) {
      Vector3 c[4];
      rt->GetWorldCorners(c);
      out.insert(out.end(), {c[0], c[2]});
    }
    return out;
  };
  const struct {
    const char* change;
    std::function<void()> make;
    bool laidOut;
  } cases[] = {
      {"a digit of the same width", [&] { clock.SetText("12:35"); }, false},
      {"Persian digits of the same width",
       [&] {
         clock.SetFontName("");
         clock.SetText("\xDB\xB1\xDB\xB2:\xDB\xB3\xDB\xB4");
       },
       true},
      {"the next Persian minute", [&] { clock.SetText("\xDB\xB1\xDB\xB2:\xDB\xB3\xDB\xB5"); }, false},
      {"wider", [&] { clock.SetText("12:35:01"); }, true},
      {"narrower", [&] { clock.SetText("1"); }, true},
      {"two lines: as wide, taller", [&] { clock.SetText("1\n1"); }, true},
      {"back to one line", [&] { clock.SetText("2"); }, true},
      // The first change already asked for a layout.
      {"wider, then back to a text as wide as before in one frame",
       [&] {
         clock.SetText("22:22:22");
         clock.SetText("3");
       },
       true},
      {"a text as wide while the row is resized", [&] {
         clock.SetText("4");
         column.SetSizeDelta({280, 400});
       },
       true},
  };
  Frame();
  for (const auto& c : cases) {
    LayoutRebuilder::ResetStats();
    c.make();
    Frame();
    EXPECT_EQ(LayoutRebuilder::stats().total() > 0, c.laidOut) << c.change;
    DrawList fresh;
    CanvasUpdate::BuildDrawList(fresh);
    EXPECT_TRUE(SameList(list, fresh)) << c.change;
    const std::vector<Vector3> kept = corners();
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(corners(), kept) << c.change;
    // What layout reads is the new text's measure.
    TextSettings settings;
    settings.font = clock.font();
    settings.fontSize = 20;
    settings.width = clockRect.rect().width;
    settings.height = clockRect.rect().height;
    EXPECT_EQ(clock.preferredWidth(), TextGenerator::PreferredWidth(clock.text(), settings)) << c.change;
    EXPECT_EQ(clock.preferredHeight(), TextGenerator::PreferredHeight(clock.text(), settings)) << c.change;
  }
}

TEST_F(CanvasUpdateTest, TextMeasuresWithTheFontAndDrawsItsTagColours) {
  RectTransform& rt = NewElement("text", &canvas->gameObject());
  rt.SetSizeDelta({300, 60});
  auto& text = rt.gameObject().AddComponent<Text>();
  text.SetFontName("DejaVu Sans");
  text.SetFontSize(20);
  text.SetText("ab <color=#FF0000>cd</color>");
  EXPECT_FLOAT_EQ(text.MeasureLineWidth("ab cd"), text.font()->MeasureWidth("ab cd", 20));
  EXPECT_NEAR(text.preferredWidth(), text.MeasureLineWidth(text.text()), 2.0f);
  EXPECT_EQ(text.font()->name(), "DejaVu Sans");
  const DrawList& l = Frame();
  ASSERT_EQ(l.batches().size(), 1u);
  const Texture* glyphs = l.batches()[0].texture;
  ASSERT_NE(glyphs, nullptr);
  bool red = false, white = false;
  for (const Color32& p : glyphs->GetPixels32()) {
    if (p.a < 200) continue;
    red |= p.r > 200 && p.g < 60;
    white |= p.r > 200 && p.g > 200;
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(white);
  // Best fit: the size chosen fits the box.
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMaxSize(80);
  Frame();
  EXPECT_GT(text.cachedTextSize(), 20);
  EXPECT_LE(text.cachedTextSize(), 80);
  // An unknown font name falls back to an installed face.
  text.SetFontName("No Such Font");
  EXPECT_NE(text.font(), nullptr);
}

// ---- World-space canvases ------------------------------------------------------------

// A 200 x 100 canvas at a hundredth of a world unit per canvas unit (2 x 1 in the
// world): a panel over all of it and a 50 x 50 button right of its centre.
class WorldCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::ResetAll();
    SceneObject& eye = *SceneObject::Create("eye");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Camera>();
    world = &Testing::NewCanvas("world");
    world->SetRenderMode(Canvas::RenderMode::WorldSpace);
    RectTransform& root = world->rectTransform();
    root.SetSizeDelta({200, 100});
    root.SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    root.SetPosition(Vector3(0, 0, 5));
    panel = &Testing::NewStretched("panel", &world->gameObject()).gameObject();
    panel->AddComponent<Engine::UI::Image>();
    RectTransform& b = NewElement("button", &world->gameObject());
    b.SetSizeDelta({50, 50});
    b.SetAnchoredPosition({50, 0});
    button = &b.gameObject();
    button->AddComponent<Engine::UI::Image>();
    CanvasUpdate::Update();
  }
  void TearDown() override { Testing::ResetAll(); }

  // The world point of a canvas point, as the canvas's pose places it.
  Vector3 At(const Vector2& canvasPoint) const {
    const RectTransform& root = world->rectTransform();
    return root.position() + root.rotation() * Vector3(canvasPoint.x * 0.01f, canvasPoint.y * 0.01f, 0);
  }
  // The object hit first under the screen point (nullptr: none) and its distance.
  SceneObject* TopAt(const Vector3& screen, float* distance = nullptr) {
    std::vector<RaycastHit> hits;
    CanvasUpdate::RaycastAll({screen.x, screen.y}, hits);
    if (hits.empty()) return nullptr;
    if (distance != nullptr) *distance = hits[0].distance;
    return hits[0].object;
  }

  Camera* camera = nullptr;
  Canvas* world = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* button = nullptr;
};

TEST_F(WorldCanvasTest, TheEventCameraRayHitsThroughTheCanvasPlane) {
  enum class Hit { None, Panel, Button };
  struct Row {
    const char* name;
    bool orthographic;
    Vector3 position;  // of the canvas
    Vector3 euler;     // of the canvas
    Vector2 aim;       // the canvas point under the pointer
    Hit expected;
    float distance;    // along the ray, when hit (< 0: not checked)
  };
  const Row rows[] = {
      {"front, on the button", false, {0, 0, 5}, {0, 0, 0}, {50, 0}, Hit::Button, -1},
      {"front, on the panel beside it", false, {0, 0, 5}, {0, 0, 0}, {-50, 0}, Hit::Panel, -1},
      {"front, the pointer at the centre", false, {0, 0, 5}, {0, 0, 0}, {0, 0}, Hit::Panel, 5 - 0.3f},
      {"front, past the canvas's edge", false, {0, 0, 5}, {0, 0, 0}, {150, 0}, Hit::None, -1},
      {"turned 60 degrees, on the button", false, {0, 0, 5}, {0, 60, 0}, {50, 0}, Hit::Button, -1},
      {"turned 60 degrees, left of the button", false, {0, 0, 5}, {0, 60, 0}, {-20, 30}, Hit::Panel, -1},
      {"tilted back 40 degrees and high up", false, {0, 1, 6}, {-40, 0, 0}, {60, -20}, Hit::Button, -1},
      {"seen from behind (turned round)", false, {0, 0, 5}, {0, 180, 0}, {50, 0}, Hit::Button, -1},
      {"orthographic, on the button", true, {0, 0, 5}, {0, 0, 0}, {50, 0}, Hit::Button, 5 - 0.3f},
      {"orthographic, tilted 30 degrees", true, {0.5f, -0.5f, 5}, {30, 20, 0}, {40, 10}, Hit::Button, -1},
      {"orthographic, off the canvas", true, {0, 0, 5}, {0, 0, 0}, {0, 80}, Hit::None, -1},
  };
  for (const Row& row : rows) {
    camera->Orthographic = row.orthographic;
    world->rectTransform().SetPosition(row.position);
    world->rectTransform().SetEulerAngles(row.euler);
    const Vector3 screen = camera->WorldToScreenPoint(At(row.aim));
    float distance = -1;
    SceneObject* top = TopAt(screen, &distance);
    SceneObject* expected = row.expected == Hit::None ? nullptr : row.expected == Hit::Panel ? panel : button;
    EXPECT_EQ(top, expected) << row.name;
    if (top != nullptr && row.distance >= 0) {
      EXPECT_NEAR(distance, row.distance, 1e-3f) << row.name;
    }
  }
}

TEST_F(WorldCanvasTest, NoHitBehindTheCameraEdgeOnOrUnseen) {
  const Vector3 centre(270, 480, 0);
  ASSERT_EQ(TopAt(centre), panel) << "in front, facing the camera";
  struct Row {
    const char* name;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"behind the camera", [&] { world->rectTransform().SetPosition(Vector3(0, 0, -5)); }},
      {"edge-on", [&] { world->rectTransform().SetEulerAngles(Vector3(0, 90, 0)); }},
      {"edge-on, orthographic", [&] { camera->Orthographic = true; world->rectTransform().SetEulerAngles(Vector3(90, 0, 0)); }},
      {"beyond the far plane", [&] { camera->farClipPlane = 4; }},
      {"squashed flat", [&] { world->rectTransform().SetLocalScale(Vector3(0, 0.01f, 0.01f)); }},
      {"its layer out of the camera's mask", [&] { world->gameObject().SetLayer(5); camera->cullingMask = ~(1 << 5); }},
      {"the pointer outside the camera's viewport", [&] { camera->rect = Rect(0, 0, 0.25f, 0.25f); }},
      {"no camera", [&] { camera->gameObject().SetTag("Untagged"); }},
  };
  for (const Row& row : rows) {
    row.change();
    EXPECT_EQ(TopAt(centre), nullptr) << row.name;
    // Back to the canvas in front.
    camera->Orthographic = false;
    camera->farClipPlane = 1000;
    camera->cullingMask = -1;
    camera->rect = Rect(0, 0, 1, 1);
    camera->gameObject().SetTag("MainCamera");
    world->gameObject().SetLayer(0);
    world->rectTransform().SetPosition(Vector3(0, 0, 5));
    world->rectTransform().SetEulerAngles(Vector3::zero);
    world->rectTransform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    ASSERT_EQ(TopAt(centre), panel) << "after " << row.name;
  }
}

// The nearer canvas is on top, whatever their sorting orders; screen canvases are
// over both; the canvas's own camera, when set, is the one that aims.
TEST_F(WorldCanvasTest, TheNearerCanvasWinsAndOverlaysAreAboveBoth) {
  Canvas& nearer = Testing::NewCanvas("nearer");
  nearer.SetRenderMode(Canvas::RenderMode::WorldSpace);
  nearer.SetSortingOrder(-10);  // drawn first among roots: depth decides, not order
  world->SetSortingOrder(10);
  nearer.rectTransform().SetSizeDelta({100, 100});
  nearer.rectTransform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
  nearer.rectTransform().SetPosition(Vector3(0.2f, 0, 3));
  nearer.rectTransform().SetEulerAngles(Vector3(0, 20, 0));
  SceneObject& card = Testing::NewStretched("card", &nearer.gameObject()).gameObject();
  card.AddComponent<Engine::UI::Image>();
  CanvasUpdate::Update();
  std::vector<RaycastHit> hits;
  const Vector3 screen = camera->WorldToScreenPoint(Vector3(0.25f, 0, 5));
  CanvasUpdate::RaycastAll({screen.x, screen.y}, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, &card);
  EXPECT_EQ(hits[1].object, button);
  EXPECT_EQ(hits[2].object, panel);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_GT(hits[0].order, hits[1].order);
  // Moved behind the first, it is hit last.
  nearer.rectTransform().SetPosition(Vector3(0.2f, 0, 8));
  CanvasUpdate::RaycastAll({screen.x, screen.y}, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, button);
  EXPECT_EQ(hits[1].object, panel);
  EXPECT_EQ(hits[2].object, &card);

  // A screen canvas is over the world ones.
  Canvas& overlay = Testing::NewCanvas("overlay");
  SceneObject& cover = Testing::NewStretched("cover", &overlay.gameObject()).gameObject();
  cover.AddComponent<Engine::UI::Image>();
  CanvasUpdate::Update();
  CanvasUpdate::RaycastAll({screen.x, screen.y}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].object, &cover);
  EXPECT_EQ(hits.back().object, &card);
  overlay.gameObject().SetActive(false);
  nearer.gameObject().SetActive(false);

  // The canvas's own camera aims, not the main one: it looks at the canvas from the
  // left, and its ray through the button's projection finds the button.
  SceneObject& side = *SceneObject::Create("side");
  side.transform().SetPosition(Vector3(-4, 0, 1));
  side.transform().SetEulerAngles(Vector3(0, 45, 0));
  auto& sideCamera = side.AddComponent<Camera>();
  world->SetWorldCamera(&sideCamera);
  const Vector3 aim = sideCamera.WorldToScreenPoint(At({50, 0}));
  EXPECT_EQ(TopAt(aim), button);
  EXPECT_NE(TopAt(camera->WorldToScreenPoint(At({50, 0}))), button) << "the main camera's aim misses it";
}

// Drawn by the cameras that see it (not over the screen), in its own units, with
// masks clipping in its plane; the pointer presses a button on it.
TEST_F(WorldCanvasTest, ItIsLeftOutOfTheScreenListAndKeepsItsOwnRectangle) {
  DrawList screen;
  CanvasUpdate::BuildDrawList(screen);
  EXPECT_TRUE(screen.empty());
  EXPECT_EQ(world->rectTransform().rect(), Rect(-100, -50, 200, 100)) << "not sized to the screen";
  DrawList own;
  CanvasUpdate::BuildWorldDrawList(*world, own);
  ASSERT_EQ(own.vertices().size(), 8u);
  EXPECT_EQ(own.vertices()[0].position, Vector2(-100, -50)) << "canvas units, the pivot at the origin";
  EXPECT_EQ(own.vertices()[2].position, Vector2(100, 50));
  EXPECT_EQ(own.vertices()[4].position, Vector2(25, -25));
  // The same units wherever the canvas stands.
  world->rectTransform().SetPosition(Vector3(3, -2, 9));
  world->rectTransform().SetEulerAngles(Vector3(10, 70, 5));
  CanvasUpdate::BuildWorldDrawList(*world, own);
  EXPECT_NEAR(own.vertices()[4].position.x, 25, 1e-3f);
  EXPECT_NEAR(own.vertices()[4].position.y, -25, 1e-3f);
  // A mask clips its children to itself, in canvas units.
  panel->AddComponent<Mask>();
  button->SetParent(panel, false);
  CanvasUpdate::Update();
  CanvasUpdate::BuildWorldDrawList(*world, own);
  ASSERT_EQ(own.batches().size(), 2u);
  EXPECT_TRUE(own.batches()[1].clipped);
  EXPECT_NEAR(own.batches()[1].clipRect.x, -100, 1e-3f);
  EXPECT_NEAR(own.batches()[1].clipRect.width, 200, 1e-3f);
  // Not a world canvas: nothing.
  world->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
  CanvasUpdate::BuildWorldDrawList(*world, own);
  EXPECT_TRUE(own.empty());
  world->SetRenderMode(Canvas::RenderMode::WorldSpace);

  world->rectTransform().SetPosition(Vector3(0, 0, 5));
  world->rectTransform().SetEulerAngles(Vector3(0, -35, 0));
  auto& press = button->AddComponent<Button>();
  int clicks = 0;
  press.onClick().Add([&clicks] { ++clicks; });
  const Vector3 at = camera->WorldToScreenPoint(At({50, 0}));
  EventSystem::ClickAt({at.x, at.y});
  EXPECT_EQ(clicks, 1);
  const Vector3 beside = camera->WorldToScreenPoint(At({-60, 0}));
  EventSystem::ClickAt({beside.x, beside.y});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UI
