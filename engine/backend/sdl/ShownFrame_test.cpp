#include "engine/backend/sdl/ShownFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Texture.h"

namespace Engine {
namespace {

using UI::DrawList;
using UI::UIVertex;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};

// A quad at x of `colour`, textured when `texture` is given.
void AddQuad(DrawList& list, float x, Color32 colour, const UI::Texture* texture = nullptr,
             const Rect* clip = nullptr, UI::DrawEffect effect = {}) {
  const UIVertex v[4] = {{{x, 0}, colour, {0, 0}},
                         {{x, 10}, colour, {0, 1}},
                         {{x + 10, 10}, colour, {1, 1}},
                         {{x + 10, 0}, colour, {1, 0}}};
  list.Add(texture, clip, v, 4, kQuad, 6, effect);
}

struct Screen {
  UI::Texture glyphs{8, 8};
  UI::Texture other{8, 8};
  Rect clip{0, 0, 50, 50};
  // The reference picture: a plain quad, a textured one, a clipped textured one.
  void Fill(DrawList& list, const std::function<void(int, float&, Color32&)>& tweak = nullptr) const {
    list.Clear();
    for (int i = 0; i < 3; ++i) {
      float x = 20.0f * static_cast<float>(i);
      Color32 colour{200, 100, 50, 255};
      if (tweak) tweak(i, x, colour);
      AddQuad(list, x, colour, i == 0 ? nullptr : &glyphs, i == 2 ? &clip : nullptr);
    }
  }
};

TEST(ShownFrame, NothingIsKnownUntilAFrameIsTakenAndAfterItIsForgotten) {
  Screen screen;
  DrawList list;
  screen.Fill(list);
  ShownFrame shown;
  EXPECT_TRUE(shown.Differs(list, 100, 100, kBlack));
  shown.Take(list, 100, 100, kBlack);
  EXPECT_FALSE(shown.Differs(list, 100, 100, kBlack));
  // The same picture built again (a new revision) is still the same picture.
  screen.Fill(list);
  EXPECT_FALSE(shown.Differs(list, 100, 100, kBlack));
  shown.Forget();
  EXPECT_TRUE(shown.Differs(list, 100, 100, kBlack));
  // An empty screen is a picture too.
  DrawList empty;
  shown.Take(empty, 100, 100, kBlack);
  EXPECT_FALSE(shown.Differs(empty, 100, 100, kBlack));
  EXPECT_TRUE(shown.Differs(list, 100, 100, kBlack));
}

TEST(ShownFrame, EveryChangeThatMovesPixelsCounts) {
  struct Case {
    std::string what;
    std::function<void(Screen&, DrawList&)> change;
  };
  const std::vector<Case> cases = {
      {"a colour", [](Screen& s, DrawList& l) { s.Fill(l, [](int i, float&, Color32& c) { c.g += i == 1 ? 1 : 0; }); }},
      {"a position", [](Screen& s, DrawList& l) { s.Fill(l, [](int i, float& x, Color32&) { x += i == 2 ? 0.5f : 0; }); }},
      {"the glyphs' pixels", [](Screen& s, DrawList&) { s.glyphs.Apply(); }},
      {"the glyphs' size", [](Screen& s, DrawList&) { s.glyphs.Resize(16, 8); }},
      {"another texture", [](Screen& s, DrawList& l) {
         l.Clear();
         AddQuad(l, 0, {200, 100, 50, 255});
         AddQuad(l, 20, {200, 100, 50, 255}, &s.other);
         AddQuad(l, 40, {200, 100, 50, 255}, &s.glyphs, &s.clip);
       }},
      {"a clip", [](Screen& s, DrawList& l) {
         s.clip = Rect(0, 0, 49, 50);
         s.Fill(l);
       }},
      {"a blur", [](Screen& s, DrawList& l) {
         l.Clear();
         AddQuad(l, 0, {200, 100, 50, 255});
         AddQuad(l, 20, {200, 100, 50, 255}, &s.glyphs, nullptr, {0.1f, 0.2f});
         AddQuad(l, 40, {200, 100, 50, 255}, &s.glyphs, &s.clip);
       }},
      {"one quad fewer", [](Screen&, DrawList& l) {
         l.Clear();
         AddQuad(l, 0, {200, 100, 50, 255});
       }},
      {"a NaN", [](Screen& s, DrawList& l) {
         s.Fill(l, [](int i, float& x, Color32&) { x = i == 0 ? std::numeric_limits<float>::quiet_NaN() : x; });
       }},
  };
  for (const Case& c : cases) {
    Screen screen;
    DrawList list;
    screen.Fill(list);
    ShownFrame shown;
    shown.Take(list, 100, 100, kBlack);
    c.change(screen, list);
    EXPECT_TRUE(shown.Differs(list, 100, 100, kBlack)) << c.what;
  }
  Screen screen;
  DrawList list;
  screen.Fill(list);
  ShownFrame shown;
  shown.Take(list, 100, 100, kBlack);
  EXPECT_TRUE(shown.Differs(list, 101, 100, kBlack)) << "the width";
  EXPECT_TRUE(shown.Differs(list, 100, 99, kBlack)) << "the height";
  EXPECT_TRUE(shown.Differs(list, 100, 100, Color32(0, 0, 1, 255))) << "the background";
  // Asking changes nothing.
  EXPECT_FALSE(shown.Differs(list, 100, 100, kBlack));
}

// A texture destroyed and another made in its place may take its address: the
// picture is told by the texture's id, which is never reused.
TEST(ShownFrame, ATextureInTheSamePlaceIsNotTheSameTexture) {
  DrawList list;
  ShownFrame shown;
  auto first = std::make_unique<UI::Texture>(8, 8);
  AddQuad(list, 0, {255, 255, 255, 255}, first.get());
  shown.Take(list, 100, 100, kBlack);
  first.reset();
  auto second = std::make_unique<UI::Texture>(8, 8);
  list.Clear();
  AddQuad(list, 0, {255, 255, 255, 255}, second.get());
  EXPECT_TRUE(shown.Differs(list, 100, 100, kBlack));
}

}  // namespace
}  // namespace Engine
