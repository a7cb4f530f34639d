#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBackend.h"
#include "engine/testing/UiTestSupport.h"
#include "engine/testing/GoldenImage.h"
#include "engine/testing/RecordingComponent.h"
#include "engine/testing/XvfbServer.h"

namespace Engine {
namespace {

using UI::RectTransform;
using UI::Testing::NewElement;

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/engine/backend/sdl/testdata") + "/" + name;
}

// Letters of "salam" as the game's blocks show them: isolated forms, in visual order
// (meem, alef, lam, seen from left to right), and the joined word in visual order.
const char* const kTileLetters[4] = {"\xEF\xBB\xA1", "\xEF\xBA\x8D", "\xEF\xBB\x9D", "\xEF\xBA\xB1"};
const char* const kJoinedWord = "\xEF\xBB\xA2\xEF\xBA\x8E\xEF\xBB\xA0\xEF\xBA\xB3";

// A picture of diagonal stripes in four colours, larger than the masks it is cut by,
// point-filtered.
std::shared_ptr<UI::Sprite> StripesSprite() {
  auto texture = std::make_shared<UI::Texture2D>(32, 32);
  const Color32 colours[4] = {Color32(230, 70, 60, 255), Color32(250, 200, 50, 255), Color32(60, 180, 90, 255),
                              Color32(70, 110, 230, 255)};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) texture->SetPixel32(x, y, colours[((x + y) / 4) % 4]);
  texture->Apply();
  // Sampled alike by every renderer (SDL's software one does not filter).
  texture->filterMode = UI::FilterMode::Point;
  return UI::Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 25);
}

// An element carrying a mask whose graphic is a round sprite of that colour.
RectTransform& RoundMask(RectTransform& rt, bool showGraphic, Color color = Color(1, 1, 1, 1)) {
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  image.SetSprite(UI::Testing::RoundSprite(128));
  image.SetColor(color);
  rt.gameObject().AddComponent<UI::Mask>().SetShowMaskGraphic(showGraphic);
  return rt;
}

RectTransform& Stripes(SceneObject& parent, float size) {
  RectTransform& rt = NewElement("stripes", &parent);
  rt.SetSizeDelta({size, size});
  rt.gameObject().AddComponent<Engine::UI::Image>().SetSprite(StripesSprite());
  return rt;
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { UI::Testing::ResetAll(); }
  void TearDown() override { UI::Testing::ResetAll(); }

  // A backend drawing without a display, silent.
  static std::unique_ptr<SdlBackend> Offscreen(int width, int height) {
    SdlOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.audio = false;
    return SdlBackend::Create(options);
  }

  // Runs `frames` frames, shooting the second, and compares the shot with the golden `name`.
  static void ExpectShotMatchesGolden(SdlBackend& backend, int frames, const std::string& name) {
    const std::string out = ::testing::TempDir() + "/" + name;
    backend.ScreenshotAfter(2, out);
    Engine::Run(backend, frames);
    ASSERT_TRUE(backend.screenshotWritten());
    EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData(name)));
  }

  // An element of that size centred at (x, y) on a 320 x 240 canvas.
  static RectTransform& Place(RectTransform& rt, float x, float y, float w, float h) {
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt;
  }
  static UI::Text& Label(SceneObject& parent, const std::string& text, int size, Color color) {
    RectTransform& rt = UI::Testing::NewStretched("label", &parent);
    auto& label = rt.gameObject().AddComponent<UI::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(UI::TextAnchor::MiddleCenter);
    label.SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(UI::VerticalWrapMode::Overflow);
    label.SetRaycastTarget(false);
    return label;
  }

  // The fixture screen: a Persian word on coloured tiles, a button, a filled image.
  void BuildFixtureScreen() {
    UI::Canvas& canvas = UI::Testing::NewCanvas();
    SceneObject& root = canvas.gameObject();
    RectTransform& bg = UI::Testing::NewStretched("background", &root);
    bg.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.12f, 0.14f, 0.2f, 1));

    RectTransform& title = Place(NewElement("title", &root), 160, 210, 300, 40);
    Label(title.gameObject(), kJoinedWord, 28, Color(1, 1, 1, 1));

    const Color tiles[4] = {Color(0.01960784f, 0.8862745f, 0.4823529f, 1), Color(1, 0.6484023f, 0, 1),
                            Color(0.5188679f, 0.5188679f, 0.5188679f, 1), Color(1, 1, 1, 1)};
    for (int i = 0; i < 4; ++i) {
      RectTransform& tile = Place(NewElement("tile", &root), 55 + 70 * static_cast<float>(i), 145, 60, 60);
      tile.gameObject().AddComponent<Engine::UI::Image>().SetColor(tiles[i]);
      Label(tile.gameObject(), kTileLetters[i], 34, Color(0.1f, 0.1f, 0.1f, 1));
    }

    RectTransform& button = Place(NewElement("button", &root), 90, 50, 120, 44);
    button.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.3f, 0.55f, 0.95f, 1));
    button.gameObject().AddComponent<UI::Button>();
    Label(button.gameObject(), "OK", 22, Color(1, 1, 1, 1));

    RectTransform& heart = Place(NewElement("fill", &root), 250, 50, 70, 70);
    auto& fill = heart.gameObject().AddComponent<Engine::UI::Image>();
    fill.SetColor(Color(0.9f, 0.2f, 0.3f, 1));
    fill.SetType(Engine::UI::Image::Type::Filled);
    fill.SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    fill.SetFillOrigin(static_cast<int>(Engine::UI::Image::Origin360::Top));
    fill.SetFillAmount(0.65f);
  }

  // On a 320 x 240 canvas: a round mask with its graphic hidden cutting a striped
  // picture and a white text to a disc; a round mask showing its yellow graphic
  // cutting a dark text that runs far past it.
  static void BuildRoundMasks() {
    UI::Canvas& canvas = UI::Testing::NewCanvas();
    SceneObject& root = canvas.gameObject();
    UI::Testing::NewStretched("background", &root).gameObject().AddComponent<Engine::UI::Image>().SetColor(
        Color(0.12f, 0.14f, 0.2f, 1));
    RectTransform& hidden = RoundMask(Place(NewElement("hidden", &root), 90, 120, 150, 150), false);
    Stripes(hidden.gameObject(), 220);
    Label(hidden.gameObject(), "Masked text", 30, Color(1, 1, 1, 1));
    RectTransform& shown =
        RoundMask(Place(NewElement("shown", &root), 240, 120, 120, 120), true, Color(0.95f, 0.8f, 0.2f, 1));
    Label(shown.gameObject(), "Round text", 44, Color(0.1f, 0.1f, 0.3f, 1));
  }

  // On a 400 x 240 canvas: a round mask showing a blue disc holds a second round mask
  // (graphic hidden) moved to the right, whose stripes show only where both discs
  // are; a round mask holds a rectangular mask of a narrow band, whose stripes show
  // only in the band inside the disc.
  // On a 320 x 240 canvas: plain-coloured content under masks whose graphics are
  // hidden: a round mask, and a round mask in a round mask.
  static void BuildPlainMasks() {
    UI::Canvas& canvas = UI::Testing::NewCanvas();
    SceneObject& root = canvas.gameObject();
    UI::Testing::NewStretched("background", &root).gameObject().AddComponent<Engine::UI::Image>().SetColor(
        Color(0.12f, 0.14f, 0.2f, 1));
    RectTransform& single = RoundMask(Place(NewElement("single", &root), 80, 120, 130, 130), false);
    RectTransform& red = NewElement("red", &single.gameObject());
    red.SetSizeDelta({200, 200});
    red.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.9f, 0.25f, 0.2f, 1));
    RectTransform& outer = RoundMask(Place(NewElement("outer", &root), 210, 120, 150, 150), false);
    RectTransform& inner = NewElement("inner", &outer.gameObject());
    inner.SetSizeDelta({130, 130});
    inner.SetAnchoredPosition({60, 20});
    RoundMask(inner, false);
    RectTransform& green = NewElement("green", &inner.gameObject());
    green.SetSizeDelta({300, 300});
    green.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.2f, 0.8f, 0.4f, 1));
  }

  static void BuildNestedMasks() {
    UI::Canvas& canvas = UI::Testing::NewCanvas();
    SceneObject& root = canvas.gameObject();
    UI::Testing::NewStretched("background", &root).gameObject().AddComponent<Engine::UI::Image>().SetColor(
        Color(0.12f, 0.14f, 0.2f, 1));
    RectTransform& outer =
        RoundMask(Place(NewElement("outer", &root), 110, 120, 170, 170), true, Color(0.3f, 0.5f, 0.9f, 1));
    RectTransform& inner = NewElement("inner", &outer.gameObject());
    inner.SetSizeDelta({150, 150});
    inner.SetAnchoredPosition({70, 0});
    RoundMask(inner, false);
    Stripes(inner.gameObject(), 300);
    RectTransform& disc = RoundMask(Place(NewElement("disc", &root), 315, 120, 140, 140), false);
    RectTransform& band = NewElement("band", &disc.gameObject());
    band.SetSizeDelta({50, 220});
    band.gameObject().AddComponent<UI::RectMask2D>();
    Stripes(band.gameObject(), 300);
  }
};

// The mask pictures' builders, for code outside the fixture's tests.
struct SdlBackendMaskScenes : SdlBackendTest {
  using SdlBackendTest::BuildNestedMasks;
  using SdlBackendTest::BuildPlainMasks;
  using SdlBackendTest::BuildRoundMasks;
};

TEST_F(SdlBackendTest, HeadlessScreenshotMatchesTheGolden) {
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  BuildFixtureScreen();
  // Glyph edges may move by a shade between font builds; shapes and colours may not.
  ExpectShotMatchesGolden(*backend, 5, "fixture_screen.png");
  EXPECT_EQ(backend->framesDrawn(), 2);
}

// Tiled images drawn: a 16-pixel sprite (64 units) of four coloured quarters repeated from the
// lower left with the last row and column cut, and the same sprite with a 4-pixel
// border whose corners stay and whose edges repeat along the sides.
TEST_F(SdlBackendTest, TiledImagesRepeatTheirSprite) {
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  SceneObject& root = canvas.gameObject();
  auto texture = std::make_shared<UI::Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
      const Color32 quarter = x < 8 ? (y < 8 ? Color32(230, 60, 60, 255) : Color32(60, 200, 90, 255))
                                    : (y < 8 ? Color32(60, 90, 230, 255) : Color32(240, 220, 60, 255));
      texture->SetPixel32(x, y, edge && (x + y) % 2 == 0 ? Color32(255, 255, 255, 255) : quarter);
    }
  }
  texture->Apply();
  texture->filterMode = UI::FilterMode::Point;
  auto plain = UI::Sprite::Create(texture, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 25);
  auto bordered = UI::Sprite::Create(texture, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 25, Vector4(4, 4, 4, 4));
  RectTransform& a = Place(NewElement("plain", &root), 85, 150, 150, 90);
  auto& tiledPlain = a.gameObject().AddComponent<Engine::UI::Image>();
  tiledPlain.SetSprite(plain);
  tiledPlain.SetType(Engine::UI::Image::Type::Tiled);
  RectTransform& b = Place(NewElement("bordered", &root), 240, 110, 130, 170);
  auto& tiledBordered = b.gameObject().AddComponent<Engine::UI::Image>();
  tiledBordered.SetSprite(bordered);
  tiledBordered.SetType(Engine::UI::Image::Type::Tiled);
  ExpectShotMatchesGolden(*backend, 5, "tiled_images.png");
}

// Masks cut their children to their sprite's shape, whether their graphic shows or not.
TEST_F(SdlBackendTest, RoundMasksCutPicturesAndTextsToTheirShape) {
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  BuildRoundMasks();
  ExpectShotMatchesGolden(*backend, 3, "mask_round.png");
}

// Masks inside masks show their content only where every one of them does.
TEST_F(SdlBackendTest, NestedMasksIntersect) {
  auto backend = Offscreen(400, 240);
  ASSERT_NE(backend, nullptr);
  BuildNestedMasks();
  ExpectShotMatchesGolden(*backend, 3, "mask_nested.png");
}

// An input field edited through SDL's events: a click focuses it, SDL's text input
// types, shift+arrows select, Ctrl+C and Ctrl+V copy and paste; drawn with the
// selection under the letters and the caret at its start, where shift+Left left it.
TEST_F(SdlBackendTest, AnInputFieldDrawsItsCaretAndSelection) {
  auto backend = Offscreen(320, 120);
  ASSERT_NE(backend, nullptr);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  RectTransform& box = Place(NewElement("field", &canvas.gameObject()), 160, 60, 280, 44);
  box.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.95f, 0.95f, 0.9f, 1));
  auto& field = box.gameObject().AddComponent<UI::InputField>();
  field.SetCaretBlinkRate(0);  // the picture must not depend on when it is taken
  RectTransform& textRt = UI::Testing::NewStretched("text", &box.gameObject());
  textRt.SetOffsetMin({10, 0});
  textRt.SetOffsetMax({-10, 0});
  auto& text = textRt.gameObject().AddComponent<UI::Text>();
  text.SetFontSize(22);
  text.SetColor(Color(0.1f, 0.1f, 0.15f, 1));
  text.SetAlignment(UI::TextAnchor::MiddleLeft);
  text.SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
  text.SetSupportRichText(false);
  field.SetTextComponent(&text);
  backend->Draw();

  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  auto key = [&](SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    push(e);
  };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.x = 160;
  down.button.y = 60;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.state = SDL_PRESSED;
  push(down);
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.state = SDL_RELEASED;
  push(up);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Caret here");
  push(typed);
  key(SDLK_HOME);
  key(SDLK_RIGHT, KMOD_LSHIFT);
  key(SDLK_c, KMOD_LCTRL);
  key(SDLK_END);
  key(SDLK_v, KMOD_LCTRL);
  for (int i = 0; i < 4; ++i) key(SDLK_LEFT, KMOD_LSHIFT);
  backend->PollEvents();
  ASSERT_TRUE(field.isFocused());
  EXPECT_EQ(field.text(), "Caret hereC");
  EXPECT_EQ(field.caretPosition(), 7u);
  EXPECT_EQ(field.selectionAnchorPosition(), 11u);
  ExpectShotMatchesGolden(*backend, 4, "input_field.png");
}

// Merged draw calls give the pixels of drawing the list batch by batch: the fixture
// screen, plus texts and half-transparent images stacked in turns over one spot and
// tiles cut by a mask, where order matters.
TEST_F(SdlBackendTest, MergedDrawCallsDrawTheSamePixels) {
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  BuildFixtureScreen();
  SceneObject& root = *SceneObject::Find("Canvas");
  RectTransform& stack = Place(NewElement("stack", &root), 280, 200, 50, 50);
  stack.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.2f, 0.2f, 0.8f, 1));
  Label(stack.gameObject(), "ab", 20, Color(1, 1, 0, 1));
  RectTransform& veil = UI::Testing::NewStretched("veil", &stack.gameObject());
  veil.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(1, 0, 0, 0.5f));
  Label(veil.gameObject(), "cd", 26, Color(0, 1, 1, 0.8f));
  RectTransform& window = Place(NewElement("window", &root), 40, 200, 60, 30);
  window.gameObject().AddComponent<Engine::UI::Image>();
  window.gameObject().AddComponent<UI::Mask>().SetShowMaskGraphic(false);
  for (int i = 0; i < 3; ++i) {
    RectTransform& tile = Place(NewElement("cut", &window.gameObject()), 25.0f * static_cast<float>(i), 20, 22, 40);
    tile.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.1f, 0.9f, 0.1f, 1));
    Label(tile.gameObject(), kTileLetters[i], 18, Color(0, 0, 0, 1));
  }
  backend->Draw();
  const int merged = backend->renderer()->drawCalls();
  auto batched = backend->ReadPixels();
  backend->renderer()->SetBatching(false);
  backend->Draw();
  const int separate = backend->renderer()->drawCalls();
  auto reference = backend->ReadPixels();
  ASSERT_TRUE(batched && reference);
  EXPECT_EQ(Engine::Testing::DifferentPixels(*batched, *reference, 0), 0.0);
  EXPECT_EQ(separate, static_cast<int>(backend->drawList().batches().size()));
  EXPECT_LT(merged, separate / 2) << merged << " calls against " << separate;
}

TEST_F(SdlBackendTest, OffscreenFrameDrawsUiAndReadsBack) {
  auto backend = Offscreen(64, 32);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(UI::Screen::width(), 64);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  RectTransform& half = NewElement("half", &canvas.gameObject());
  half.SetAnchorMin({0, 0});
  half.SetAnchorMax({0.5f, 1});
  half.SetSizeDelta({0, 0});
  half.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(1, 0, 0, 1));
  // A mask over the lower right quarter (its own graphic hidden) cuts a green child
  // that reaches far beyond it.
  RectTransform& window = NewElement("mask", &canvas.gameObject());
  window.SetAnchorMin({0.5f, 0});
  window.SetAnchorMax({1, 0.5f});
  window.SetSizeDelta({0, 0});
  window.gameObject().AddComponent<Engine::UI::Image>();
  window.gameObject().AddComponent<UI::Mask>().SetShowMaskGraphic(false);
  RectTransform& wide = UI::Testing::NewStretched("wide", &window.gameObject());
  wide.SetSizeDelta({200, 200});
  wide.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0, 1, 0, 1));
  backend->Draw();
  auto pixels = backend->ReadPixels();
  ASSERT_TRUE(pixels.has_value());
  // Rows from the top of the window.
  auto at = [&](int x, int y) { return &pixels->rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
  EXPECT_EQ(at(10, 10)[0], 255);  // left half red
  EXPECT_EQ(at(10, 10)[1], 0);
  EXPECT_EQ(at(50, 8)[0], 0);  // upper right: the black background
  EXPECT_EQ(at(50, 8)[1], 0);
  EXPECT_EQ(at(50, 24)[1], 255);  // lower right: the masked child
  EXPECT_EQ(at(33, 24)[1], 255);
  EXPECT_EQ(at(30, 24)[1], 0) << "the child is cut at the mask's left edge";
}

// The display's sleep timeout reaches SDL's screen saver switch at the end of a frame,
// also on the first frame, where SDL has already switched it off by itself.
TEST_F(SdlBackendTest, SleepTimeoutSwitchesTheScreenSaver) {
  auto backend = Offscreen(16, 16);
  ASSERT_NE(backend, nullptr);
  struct Case {
    int timeout;
    bool saverOn;
  };
  for (const Case& c : {Case{Display::SystemSetting, true}, Case{Display::NeverSleep, false},
                        Case{Display::SystemSetting, true}, Case{30, true}}) {
    Display::SetSleepTimeout(c.timeout);
    backend->EndFrame();
    EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, c.saverOn) << "timeout " << c.timeout;
    EXPECT_EQ(backend->keepsScreenAwake(), !c.saverOn);
  }
  Display::SetSleepTimeout(Display::SystemSetting);
}

// A half-transparent plain image is blended over what lies below, as a textured one
// is, in every frame (the clear before each must not leave blending off), and with
// the calls merged or not.
TEST_F(SdlBackendTest, PlainGeometryBlendsByItsAlpha) {
  auto backend = Offscreen(32, 16);
  ASSERT_NE(backend, nullptr);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  RectTransform& below = UI::Testing::NewStretched("below", &canvas.gameObject());
  below.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0, 0, 1, 1));
  RectTransform& veil = UI::Testing::NewStretched("veil", &canvas.gameObject());
  veil.SetAnchorMax({0.5f, 1});
  veil.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(1, 0, 0, 0.5f));
  for (const bool batching : {true, true, false}) {
    backend->renderer()->SetBatching(batching);
    backend->Draw();
    auto pixels = backend->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    const unsigned char* veiled = &pixels->rgba[(8 * 32 + 4) * 4];
    const unsigned char* open = &pixels->rgba[(8 * 32 + 28) * 4];
    EXPECT_NEAR(veiled[0], 128, 2) << "batching " << batching;
    EXPECT_EQ(veiled[1], 0);
    EXPECT_NEAR(veiled[2], 127, 2) << "the blue below shows through";
    EXPECT_EQ(open[0], 0);
    EXPECT_EQ(open[2], 255);
  }
}

// An image whose material holds "_Radius" and "_Darken" is drawn blurred and
// darkened; the draw list carries the values (what headless keeps).
TEST_F(SdlBackendTest, BlurMaterialDrawsTheTextureBlurredAndDarkened) {
  auto backend = Offscreen(64, 64);
  ASSERT_NE(backend, nullptr);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  // Left half white, right half black.
  auto texture = std::make_shared<UI::Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, x < 32 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
  texture->Apply();
  RectTransform& rt = UI::Testing::NewStretched("picture", &canvas.gameObject());
  auto& image = rt.gameObject().AddComponent<UI::Image>();
  image.SetSprite(UI::Sprite::Create(texture, Rect(0, 0, 64, 64), {0.5f, 0.5f}));
  auto pixelAt = [&](int x) {
    auto pixels = backend->ReadPixels();
    return pixels ? static_cast<int>(pixels->rgba[(32 * 64 + x) * 4]) : -1;
  };
  backend->Draw();
  EXPECT_EQ(pixelAt(30), 255);
  EXPECT_EQ(pixelAt(33), 0);
  image.material().SetFloat("_Radius", 0.1f);  // 6 pixels of 64
  image.material().SetFloat("_Darken", 0.5f);
  backend->Draw();
  ASSERT_EQ(backend->drawList().batches().size(), 1u);
  EXPECT_FLOAT_EQ(backend->drawList().batches()[0].effect.blurRadius, 0.1f);
  EXPECT_FLOAT_EQ(backend->drawList().batches()[0].effect.darken, 0.5f);
  EXPECT_NEAR(pixelAt(4), 128, 3) << "far from the edge: only darkened";
  EXPECT_GT(pixelAt(33), 10) << "white spreads across the edge";
  EXPECT_LT(pixelAt(30), 120);
  EXPECT_NEAR(pixelAt(60), 0, 1);
}

// A silent window at the top-left of the X server's screen, drawn by that SDL render
// driver (a child's side of the Xvfb tests).
std::unique_ptr<SdlBackend> WindowOn(const std::string& display, const char* renderDriver, SdlOptions options) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_RENDER_DRIVER", renderDriver, 1);
  options.x = 0;
  options.y = 0;
  options.audio = false;
  return SdlBackend::Create(options);
}

SdlOptions Sized(int width, int height, int frameRate) {
  SdlOptions options;
  options.width = width;
  options.height = height;
  options.frameRate = frameRate;
  return options;
}

// The scenario's exit code, run in a child process: the X11 and GL driver libraries
// SDL loads keep one-time allocations that the leak checker would blame on the test,
// and _exit skips it. -1 when a signal ended the child (a sanitizer's report aborts it).
template <class Scenario>
int ExitCodeInChild(Scenario scenario) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(scenario());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Steps the engine n frames on the window, events first, as the game's loop does.
void Frames(SdlBackend& backend, int n) {
  for (int i = 0; i < n; ++i) {
    backend.PollEvents();
    Engine::Frame();
    backend.EndFrame();
  }
}

// Lets the window's own events at its start (shown, exposed) come and go.
void Settle(SdlBackend& backend, int frames) {
  for (int i = 0; i < frames; ++i) {
    usleep(10000);
    Frames(backend, 1);
  }
}

const auto RestWait = [](float seconds) -> Routine { co_await WaitForSecondsRealtime(seconds); };

// Child side: a paced window rests past its frame while nothing is due, and not
// after a frame that presented, in a fade, past a timed wait's end or while a
// component steps every frame. 0 when every step held.
int RunRestWaitScenario(const std::string& display) {
  // A module's frame pass (a camera's, made by a later test) keeps every frame due.
  if (Engine::SecondsUntilDue() != std::numeric_limits<double>::infinity()) return 1;
  // Paced once set up: each rest is then a quarter second.
  auto backend = WindowOn(display, "software", Sized(64, 32, 0));
  if (!backend) return 2;
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  auto& image = UI::Testing::NewStretched("fill", &canvas.gameObject()).gameObject().AddComponent<Engine::UI::Image>();
  Engine::SetBackend(backend.get());
  // Every component has met each hook once by then.
  Settle(*backend, 30);
  int code = 0;
  if (backend->RestAfterFrame() != 0) code = 3;  // not paced
  backend->SetFrameRate(60);
  Frames(*backend, 2);
  if (code == 0 && backend->RestAfterFrame() != 250) code = 3;
  image.SetColor(Color(0, 1, 0, 1));
  Frames(*backend, 1);
  if (code == 0 && backend->RestAfterFrame() != 0) code = 4;
  image.CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 10.0f, true, true);
  Frames(*backend, 2);
  if (code == 0 && backend->RestAfterFrame() != 0) code = 5;
  image.CrossFadeColor(Color(1, 1, 1, 1), 0.0f, true, true);
  Frames(*backend, 3);
  image.StartRoutine(RestWait(0.1f));
  const int rest = backend->RestAfterFrame();
  if (code == 0 && (rest < 1 || rest > 100)) code = 6;
  auto stepping = SceneObject::Create("stepping");
  stepping->AddComponent<Engine::Testing::RecordingComponent>(std::make_shared<Engine::Testing::HookLog>(), "s");
  Frames(*backend, 1);
  if (code == 0 && backend->RestAfterFrame() != 0) code = 7;
  Engine::SetBackend(nullptr);
  return code;
}

TEST_F(SdlBackendTest, APacedWindowAtRestWaitsForInputUntilWorkIsDue) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("200x200x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << xvfb.display();
  EXPECT_EQ(ExitCodeInChild([&] { return RunRestWaitScenario(xvfb.display()); }), 0)
      << "-1: ended by a signal, 1: a frame pass installed before the test, 2: no window, 3: a rest unpaced or "
         "none with nothing due, 4-7: a rest after a presented frame, in a fade, past a timed wait's end, with a "
         "step every frame";
}

// The main camera's picture is the screen UI over the scene, as the window draws it.
TEST_F(SdlBackendTest, TheMainCameraRendersTheUiIntoItsTarget) {
  auto backend = Offscreen(32, 16);
  ASSERT_NE(backend, nullptr);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  RectTransform& left = UI::Testing::NewStretched("left", &canvas.gameObject());
  left.SetAnchorMax({0.5f, 1});
  left.gameObject().AddComponent<UI::Image>().SetColor(Color(1, 0, 0, 1));
  auto cameraObject = SceneObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color(0, 0, 1, 1);
  auto target = std::make_shared<UI::RenderTexture>(32, 16, 24);
  camera.targetTexture = target;
  camera.Render();
  EXPECT_EQ(target->GetPixel32(2, 8).r, 255) << "the UI";
  EXPECT_EQ(target->GetPixel32(30, 8).r, 0);
  EXPECT_EQ(target->GetPixel32(30, 8).b, 255) << "the camera's own picture under it";
}

// A backend with no window at all, as the headless run has.
class NoWindow final : public Backend {
 public:
  void PollEvents() override {}
  void Draw() override {}
  bool ShouldQuit() const override { return false; }
};

// The headless run lays out and hit-tests as the window does: a fixture screen built
// afresh in each gives the same triangles, colours and batches, and the same object
// under the pointer.
TEST_F(SdlBackendTest, HeadlessRunLaysOutAndHitTestsLikeTheWindow) {
  UI::Screen::SetSize(320, 240);
  BuildFixtureScreen();
  NoWindow none;
  UI::UiBackend headless(none);
  headless.Draw();
  const UI::DrawList seenHeadless = headless.drawList();
  // Its texture pointers die with the screen: keep what they hold.
  std::vector<std::vector<Color32>> texelsHeadless;
  for (const UI::DrawBatch& b : seenHeadless.batches())
    texelsHeadless.push_back(b.texture != nullptr ? b.texture->GetPixels32() : std::vector<Color32>{});
  SceneObject* underHeadless = UI::EventSystem::ObjectUnder({90, 50});
  ASSERT_NE(underHeadless, nullptr);
  const std::string nameHeadless = underHeadless->Name();

  UI::Testing::ResetAll();
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  BuildFixtureScreen();
  backend->Draw();
  const UI::DrawList& seenWindow = backend->drawList();
  ASSERT_EQ(seenWindow.vertices().size(), seenHeadless.vertices().size());
  for (size_t i = 0; i < seenWindow.vertices().size(); ++i) {
    const UI::UIVertex& a = seenWindow.vertices()[i];
    const UI::UIVertex& b = seenHeadless.vertices()[i];
    ASSERT_TRUE(a.position == b.position && a.color == b.color && a.uv == b.uv) << "vertex " << i;
  }
  EXPECT_EQ(seenWindow.indices(), seenHeadless.indices());
  ASSERT_EQ(seenWindow.batches().size(), seenHeadless.batches().size());
  for (size_t i = 0; i < seenWindow.batches().size(); ++i) {
    const UI::DrawBatch& a = seenWindow.batches()[i];
    const UI::DrawBatch& b = seenHeadless.batches()[i];
    EXPECT_EQ(a.texture != nullptr ? a.texture->GetPixels32() : std::vector<Color32>{}, texelsHeadless[i])
        << "batch " << i;
    EXPECT_EQ(a.indexCount, b.indexCount) << "batch " << i;
  }
  SceneObject* underWindow = UI::EventSystem::ObjectUnder({90, 50});
  ASSERT_NE(underWindow, nullptr);
  EXPECT_EQ(underWindow->Name(), nameHeadless);
  EXPECT_EQ(nameHeadless, "button") << "its label lets the pointer through";
}

// Records the hover, scroll, key and text events the UI hands it, in order.
class InputRecorder : public Component,
                      public UI::IPointerEnterHandler,
                      public UI::IPointerExitHandler,
                      public UI::IScrollHandler,
                      public UI::IKeyInputHandler {
 public:
  std::vector<std::string> log;
  void OnPointerEnter(UI::PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(UI::PointerEventData&) override { log.push_back("exit"); }
  void OnScroll(UI::PointerEventData& e) override {
    log.push_back("scroll " + std::to_string(static_cast<int>(e.scrollDelta.y)));
  }
  bool OnKey(UI::Key key) override {
    log.push_back("key " + std::to_string(static_cast<int>(key)));
    return true;
  }
  void OnTextInput(std::string_view text) override { log.push_back("text " + std::string(text)); }
};

// SDL's own events, as a window delivers them: the mouse (y down in the window) is the
// pointer (moved once a frame), the wheel scrolls the same way whichever way round the
// system reports it, keys and typed text reach the selection, Escape is the back key.
TEST_F(SdlBackendTest, SdlEventsReachTheUi) {
  auto backend = Offscreen(200, 200);
  ASSERT_NE(backend, nullptr);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  // A button at (50, 150) in screen pixels: (50, 50) in the window.
  RectTransform& button = Place(NewElement("button", &canvas.gameObject()), 50, 150, 60, 40);
  button.gameObject().AddComponent<Engine::UI::Image>();
  int clicks = 0;
  button.gameObject().AddComponent<UI::Button>().onClick().Add([&] { ++clicks; });
  RectTransform& pad = Place(NewElement("pad", &canvas.gameObject()), 150, 50, 60, 40);
  pad.gameObject().AddComponent<Engine::UI::Image>();
  auto& recorder = pad.gameObject().AddComponent<InputRecorder>();
  backend->Draw();

  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
  };
  auto wheel = [](int notches, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = direction;
    SDL_PushEvent(&e);
  };
  auto key = [](SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  };

  mouse(SDL_MOUSEBUTTONDOWN, 50, 150);  // the window's lower left: nothing there
  mouse(SDL_MOUSEBUTTONUP, 50, 150);
  backend->PollEvents();
  EXPECT_EQ(clicks, 0);
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  mouse(SDL_MOUSEBUTTONUP, 50, 50);
  backend->PollEvents();
  EXPECT_EQ(clicks, 1);

  // Moves within a frame reach the UI once, at the latest position: in, out and in
  // again is one enter.
  mouse(SDL_MOUSEMOTION, 150, 150);
  mouse(SDL_MOUSEMOTION, 10, 10);
  mouse(SDL_MOUSEMOTION, 150, 150);
  wheel(1, SDL_MOUSEWHEEL_NORMAL);
  wheel(1, SDL_MOUSEWHEEL_FLIPPED);
  backend->PollEvents();
  EXPECT_EQ(UI::EventSystem::pointerPosition(), Vector2(150, 50));

  UI::EventSystem::SetSelectedGameObject(&pad.gameObject());
  key(SDLK_BACKSPACE);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "\xD8\xA8");
  SDL_PushEvent(&typed);
  key(SDLK_a);
  key(SDLK_ESCAPE);
  backend->PollEvents();
  const std::string backspace = "key " + std::to_string(static_cast<int>(UI::Key::Backspace));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "scroll 20", "scroll -20", backspace, "text \xD8\xA8"}));
  EXPECT_EQ(backend->keysThisFrame(), (std::vector<std::string>{"Backspace", "A", "Escape"}));
  EXPECT_TRUE(UI::EventSystem::backKeyDown());
  backend->EndFrame();
  EXPECT_FALSE(UI::EventSystem::backKeyDown());
}

// The polled input reads the same whether SDL or a test script fed it.
TEST_F(SdlBackendTest, SdlAndScriptedInputAnswerAlike) {
  Input::Reset();
  auto backend = Offscreen(200, 200);
  ASSERT_NE(backend, nullptr);
  auto snapshot = [] {
    std::ostringstream out;
    out << Input::mousePosition().x << "," << Input::mousePosition().y << " held " << Input::GetKey(306)
        << Input::GetKey(KeyCode::A) << Input::GetMouseButton(1) << " down " << Input::GetKeyDown(306)
        << Input::GetKeyDown(KeyCode::A) << Input::GetMouseButtonDown(1) << Input::GetKeyDown(324) << " up "
        << Input::GetKeyUp(97) << " scroll " << Input::mouseScrollDelta().y << " axes " << Input::GetAxis("Mouse X")
        << "," << Input::GetAxis("Mouse Y");
    return out.str();
  };
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  std::vector<std::string> fromSdl, scripted;

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 20;
  e.motion.y = 180;
  push(e);
  backend->PollEvents();
  fromSdl.push_back(snapshot());
  backend->EndFrame();
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 50;
  e.motion.y = 160;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LCTRL;
  push(e);
  e.key.keysym.sym = SDLK_a;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.x = 50;
  e.button.y = 160;
  e.button.button = SDL_BUTTON_RIGHT;
  push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  push(e);
  backend->PollEvents();
  fromSdl.push_back(snapshot());
  backend->EndFrame();
  e = {};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_a;
  push(e);
  backend->PollEvents();
  fromSdl.push_back(snapshot());
  backend->EndFrame();

  Input::Reset();
  Input::SetMousePosition({20, 20});
  scripted.push_back(snapshot());
  Input::EndFrame();
  Input::SetMousePosition({50, 40});
  Input::SetKey(KeyCode::LeftControl, true);
  Input::SetKey(KeyCode::A, true);
  Input::SetMouseButton(1, true);
  Input::AddScroll({0, -1});
  scripted.push_back(snapshot());
  Input::EndFrame();
  Input::SetKey(KeyCode::A, false);
  scripted.push_back(snapshot());
  Input::EndFrame();
  EXPECT_EQ(fromSdl, scripted);
  EXPECT_EQ(scripted[1], "50,40 held 111 down 1111 up 0 scroll -1 axes 3,2");
}

// Child side of the Xvfb test: 0 when the listener heard exactly one click and the
// window shows the button where it was clicked.
int RunClickScenario(const std::string& display, const char* renderDriver) {
  auto backend = WindowOn(display, renderDriver, Sized(540, 960, SdlOptions{}.frameRate));
  if (!backend) return 1;
  backend->KeepPixels(true);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  auto& scaler = canvas.gameObject().AddComponent<UI::CanvasScaler>();
  scaler.uiScaleMode = UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {540, 960};
  RectTransform& rt = NewElement("button", &canvas.gameObject());
  rt.SetSizeDelta({200, 100});
  rt.SetAnchoredPosition({0, 0});
  rt.gameObject().AddComponent<Engine::UI::Image>();
  auto& button = rt.gameObject().AddComponent<UI::Button>();
  int clicks = 0;
  button.onClick().Add([&] { ++clicks; });
  // The window sits at the screen's top-left; the button is centred in it.
  const std::string click = "xdotool mousemove 270 480 sleep 0.3 click 1 &";
  bool sent = false;
  Engine::SetBackend(backend.get());
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; clicks == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10); ++frame) {
    backend->PollEvents();
    Engine::Frame();
    backend->EndFrame();
    if (frame == 10) sent = std::system(click.c_str()) == 0;
    usleep(10000);
  }
  Engine::SetBackend(nullptr);
  if (!sent) return 2;
  if (clicks != 1) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    std::fprintf(stderr, "screen %d x %d, button %g,%g..%g,%g, pointer %g,%g\n", UI::Screen::width(),
                 UI::Screen::height(), c[0].x, c[0].y, c[2].x, c[2].y, UI::EventSystem::pointerPosition().x,
                 UI::EventSystem::pointerPosition().y);
  }
  if (clicks != 1) return 3;
  // The window draws what the UI laid out: the white button on the black background.
  auto pixels = backend->ReadPixels();
  if (!pixels) return 4;
  auto at = [&](int x, int y) { return pixels->rgba[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4]; };
  // (The button may show its selected tint, a light grey.)
  if (at(270, 480) < 200 || at(100, 100) > 5 || at(180, 480) < 200 || at(160, 480) > 5) return 5;

  // A texture far beyond any renderer's limit is left out, said once: not drawn as a
  // white box, nor read past its end.
  RectTransform& huge = NewElement("huge", &canvas.gameObject());
  huge.SetSizeDelta({100, 100});
  huge.SetAnchoredPosition({-170, 380});  // around (100, 860) in screen pixels: (100, 100) in the window
  huge.gameObject().AddComponent<UI::RawImage>().SetTexture(std::make_shared<UI::Texture2D>(100000, 2));
  int refusals = 0;
  const Log::Token token = Log::Subscribe([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error && message.find("left out") != std::string_view::npos) ++refusals;
  });
  for (int frame = 0; frame < 3; ++frame) backend->Draw();
  pixels = backend->ReadPixels();
  Log::Unsubscribe(token);
  if (!pixels || at(100, 100) > 5 || refusals != 1) return 6;

  // A graphic destroyed after its frame: reading the window back must not draw the
  // last frame's list, which still names its freed texture.
  DestroyImmediate(huge.gameObject());
  pixels = backend->ReadPixels();
  if (!pixels || at(270, 480) < 200) return 8;

  // The window made half as large: the screen follows, the canvas scaler keeps the
  // layout and scales it, so the button is still in the middle, half as large.
  if (std::system("xdotool search --name '^wordgame$' windowsize 270 480") != 0) return 7;
  for (int frame = 0; UI::Screen::width() != 270 && frame < 300; ++frame) {
    backend->PollEvents();
    backend->Draw();
    usleep(10000);
  }
  backend->Draw();
  Vector3 corners[4];
  rt.GetWorldCorners(corners);
  if (UI::Screen::height() != 480 || canvas.rectTransform().rect().size() != Vector2(540, 960) ||
      corners[0] != Vector3(85, 215, 0) || corners[2] != Vector3(185, 265, 0))
    return 7;
  return 0;
}

// Tried as a user would: a real X server (Xvfb), a real window, a real mouse click
// sent by xdotool; the button's listener must hear it.
TEST_F(SdlBackendTest, ClickUnderXvfbReachesTheButton) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("800x1000x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  const std::string& display = xvfb.display();
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << display;
  const char* oldDisplay = std::getenv("DISPLAY");
  const std::string savedDisplay = oldDisplay != nullptr ? oldDisplay : "";
  setenv("DISPLAY", display.c_str(), 1);

  for (const char* renderer : {"software", "opengl"}) {
    const int code = ExitCodeInChild([&] { return RunClickScenario(display, renderer); });
    ASSERT_GE(code, 0) << renderer << ": the window's process was ended by a signal";
    // No GL under this X server: the software renderer's run stands alone.
    if (code == 1 && std::string(renderer) == "opengl") continue;
    EXPECT_EQ(code, 0) << renderer
                       << " (1: no window, 2: no click sent, 3: no click heard, 4: no pixels, 5: wrong pixels, "
                          "6: a texture too large drawn, or not told once, 7: the canvas did not follow a resize, "
                          "8: no pixels after a graphic was destroyed)";
  }
  if (oldDisplay != nullptr) {
    setenv("DISPLAY", savedDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

// Child side of the window's mask test: 0 when a window drawing through `renderDriver`
// shows masks as the offscreen pictures do. The software renderer must give the
// goldens; any renderer must give the offscreen picture of plain-coloured content
// under masks (textures aside, which renderers sample each in their own way).
int RunMaskWindowScenario(const std::string& display, const char* renderDriver) {
  setenv("DISPLAY", display.c_str(), 1);
  auto shoot = [renderDriver](bool offscreen, int width, void (*build)()) -> std::optional<Image> {
    UI::Testing::ResetAll();
    // The offscreen picture needs no display: SDL picks its own driver for it.
    if (offscreen) {
      unsetenv("SDL_VIDEODRIVER");
    } else {
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_RENDER_DRIVER", renderDriver, 1);
    }
    SdlOptions options;
    options.offscreen = offscreen;
    options.width = width;
    options.height = 240;
    options.x = 0;
    options.y = 0;
    options.audio = false;
    auto backend = SdlBackend::Create(options);
    if (!backend || UI::Screen::width() != width) return std::nullopt;
    backend->KeepPixels(true);
    build();
    backend->Draw();
    backend->Draw();
    return backend->ReadPixels();
  };
  auto same = [renderDriver](const Image& shot, const Image& expected, const std::string& name) {
    const double differ = Engine::Testing::DifferentPixels(shot, expected, 24);
    if (differ <= 0.002) return true;
    const std::string out = ::testing::TempDir() + "/" + renderDriver + "_" + name;
    Files::ReplaceAtomically(out, EncodePng(shot.width, shot.height, shot.rgba));
    std::fprintf(stderr, "%s through %s: %g%% of the pixels differ (see %s)\n", name.c_str(), renderDriver,
                 differ * 100, out.c_str());
    return false;
  };
  struct Picture {
    int width;
    void (*build)();
    const char* golden;
  };
  if (std::string(renderDriver) == "software") {
    for (const Picture& picture : {Picture{320, &SdlBackendMaskScenes::BuildRoundMasks, "mask_round.png"},
                                   Picture{400, &SdlBackendMaskScenes::BuildNestedMasks, "mask_nested.png"}}) {
      auto shot = shoot(false, picture.width, picture.build);
      auto bytes = Files::ReadAll(TestData(picture.golden));
      auto golden = bytes ? DecodeImage(*bytes) : std::nullopt;
      if (!shot) return 1;
      if (!golden) return 2;
      if (!same(*shot, *golden, picture.golden)) return 3;
    }
  }
  auto shot = shoot(false, 320, &SdlBackendMaskScenes::BuildPlainMasks);
  if (!shot) return 1;
  auto offscreen = shoot(true, 320, &SdlBackendMaskScenes::BuildPlainMasks);
  if (!offscreen) return 2;
  return same(*shot, *offscreen, "mask_plain.png") ? 0 : 4;
}

// The window draws masks with the pixels of the offscreen pictures, through SDL's
// software renderer and its GL one alike: the shape is cut into the triangles, which
// every renderer draws the same way.
TEST_F(SdlBackendTest, AWindowDrawsMasksAsThePicturesShowThem) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("640x480x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << xvfb.display();
  // In a child, as the click test is: the X11 and GL libraries keep one-time allocations.
  for (const char* renderer : {"software", "opengl"}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(RunMaskWindowScenario(xvfb.display(), renderer));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    if (code == 1 && std::string(renderer) == "opengl") continue;  // no GL under this X server
    EXPECT_EQ(code, 0) << renderer
                       << " (1: no window, 2: no offscreen picture or golden, 3: not the golden's pixels, 4: not "
                          "the offscreen picture's pixels)";
  }
}

// Child side: a window at rest presents nothing; a change, and an expose, present
// once each. 0 when every step held.
int RunRestScenario(const std::string& display) {
  auto backend = WindowOn(display, "software", Sized(64, 32, 0));
  if (!backend) return 1;
  backend->KeepPixels(true);
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  auto& image = UI::Testing::NewStretched("fill", &canvas.gameObject()).gameObject().AddComponent<Engine::UI::Image>();
  image.SetColor(Color(1, 0, 0, 1));
  Engine::SetBackend(backend.get());
  Frames(*backend, 1);
  Settle(*backend, 50);
  int code = 0;
  std::int64_t presented = backend->framesPresented();
  const std::int64_t drawn = backend->framesDrawn();
  Frames(*backend, 10);
  if (presented < 1 || backend->framesPresented() != presented || backend->framesDrawn() != drawn + 10) code = 2;
  image.SetColor(Color(0, 0, 1, 1));
  Frames(*backend, 1);
  if (code == 0 && backend->framesPresented() != presented + 1) code = 3;
  auto pixels = backend->ReadPixels();
  if (code == 0 && (!pixels || pixels->rgba[0] != 0 || pixels->rgba[2] != 255)) code = 4;
  presented = backend->framesPresented();
  Frames(*backend, 5);
  if (code == 0 && backend->framesPresented() != presented) code = 5;
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&expose);
  Frames(*backend, 3);
  if (code == 0 && backend->framesPresented() != presented + 1) code = 6;
  Engine::SetBackend(nullptr);
  return code;
}

TEST_F(SdlBackendTest, AWindowAtRestPresentsOnlyAChangedOrExposedPicture) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("200x200x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << xvfb.display();
  EXPECT_EQ(ExitCodeInChild([&] { return RunRestScenario(xvfb.display()); }), 0)
      << "-1: ended by a signal, 1: no window, 2: presented at rest, 3: a change not presented, 4: the change not "
         "drawn, 5: presented at rest after it, 6: an expose not presented once";
}

// Child side: a window copies what it presents only while a reader can come. Without
// one it answers nothing (never an old frame, never a redraw); told to keep its
// pixels, it presents the unchanged picture once more and keeps each frame from
// then on; told to stop, it drops the copy; a scheduled screenshot is kept and
// written without being asked. 0 when every step held.
int RunKeepPixelsScenario(const std::string& display) {
  auto backend = WindowOn(display, "software", Sized(64, 32, 0));
  if (!backend) return 1;
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  auto& image = UI::Testing::NewStretched("fill", &canvas.gameObject()).gameObject().AddComponent<Engine::UI::Image>();
  image.SetColor(Color(1, 0, 0, 1));
  Engine::SetBackend(backend.get());
  // The first pixel's red and blue.
  auto shows = [](const std::optional<Image>& pixels, std::uint8_t red, std::uint8_t blue) {
    return pixels && pixels->width == 64 && pixels->height == 32 && pixels->rgba[0] == red && pixels->rgba[2] == blue;
  };
  Settle(*backend, 50);
  int code = 0;
  if (backend->keepsPixels() || backend->framesPresented() < 1 || backend->ReadPixels()) code = 2;
  backend->KeepPixels(true);
  std::int64_t presented = backend->framesPresented();
  Frames(*backend, 1);
  if (code == 0 && (!backend->keepsPixels() || backend->framesPresented() != presented + 1 ||
                    !shows(backend->ReadPixels(), 255, 0)))
    code = 3;
  image.SetColor(Color(0, 0, 1, 1));
  Frames(*backend, 2);
  if (code == 0 && !shows(backend->ReadPixels(), 0, 255)) code = 4;
  backend->KeepPixels(false);
  if (code == 0 && backend->ReadPixels()) code = 5;
  // A changed picture presented while nothing is kept leaves nothing to read either.
  image.SetColor(Color(0, 1, 0, 1));
  Frames(*backend, 1);
  if (code == 0 && backend->ReadPixels()) code = 5;
  const std::string shot = ::testing::TempDir() + "/kept_window_shot.png";
  presented = backend->framesPresented();
  backend->ScreenshotAfter(backend->framesDrawn() + 2, shot);
  if (code == 0 && !backend->keepsPixels()) code = 6;
  Frames(*backend, 2);
  auto bytes = Files::ReadAll(shot);
  auto written = bytes ? DecodeImage(*bytes) : std::nullopt;
  // Green: what the screen showed, presented again for the shot though it had not changed.
  if (code == 0 && (!backend->screenshotWritten() || backend->framesPresented() != presented + 1 || !written ||
                    written->rgba[0] != 0 || written->rgba[1] != 255 || written->rgba[2] != 0))
    code = 7;
  if (code == 0 && backend->keepsPixels()) code = 8;
  Engine::SetBackend(nullptr);
  return code;
}

TEST_F(SdlBackendTest, AWindowKeepsWhatItPresentsOnlyForAReader) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("200x200x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << xvfb.display();
  EXPECT_EQ(ExitCodeInChild([&] { return RunKeepPixelsScenario(xvfb.display()); }), 0)
      << "-1: ended by a signal, 1: no window, 2: pixels answered though none were kept, 3: keeping did not present "
         "the picture again, or kept it wrong, 4: a change not kept, 5: pixels answered after keeping stopped, 6: a "
         "scheduled screenshot does not keep, 7: the screenshot not written as shown, 8: still keeping after it";
}

// A texture of one colour, owned by whoever it is handed to.
std::shared_ptr<UI::Texture> Plain(Color32 color) {
  auto texture = std::make_shared<UI::Texture>(2, 2);
  texture->SetPixels32(std::vector<Color32>(4, color));
  texture->filterMode = UI::FilterMode::Point;
  return texture;
}

// Child side: a window shows a textured mesh and a world-space canvas (an image and
// a text); the engine then shuts down, which frees every texture they drew. Reading
// the window back must answer the last frame shown, without drawing what was freed.
// 0 when it does.
int RunReadAfterShutdownScenario(const std::string& display) {
  auto backend = WindowOn(display, "software", Sized(100, 100, 0));
  if (!backend) return 1;
  backend->KeepPixels(true);
  // Seen from the origin along +z with a 90 degree view, (x, y, z) lands at
  // 50 + 50 x / z, 50 + 50 y / z.
  SceneObject& eye = *SceneObject::Create("camera");
  auto& camera = eye.AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color(1, 0, 0, 1);
  camera.FieldOfView = 90;
  // The mesh covers x 0..50, y 25..75.
  SceneObject& quad = *SceneObject::Create("quad");
  quad.transform().SetPosition(Vector3(-1, 0, 2));
  quad.transform().SetLocalScale(Vector3(2, 2, 1));
  quad.AddComponent<MeshFilter>().SetSharedMesh(Primitives::Quad());
  auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
  material->SetMainTexture(Plain(Color32(0, 255, 0, 255)));
  quad.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
  // The canvas covers x 62.5..87.5, y 37.5..62.5: a blue image under a blue text.
  UI::Canvas& canvas = UI::Testing::NewCanvas("world");
  canvas.SetRenderMode(UI::Canvas::RenderMode::WorldSpace);
  canvas.rectTransform().SetSizeDelta({100, 100});
  canvas.rectTransform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
  canvas.rectTransform().SetPosition(Vector3(1, 0, 2));
  UI::Testing::NewStretched("face", &canvas.gameObject())
      .gameObject()
      .AddComponent<UI::RawImage>()
      .SetTexture(Plain(Color32(0, 0, 255, 255)));
  auto& text = UI::Testing::NewStretched("label", &canvas.gameObject()).gameObject().AddComponent<UI::Text>();
  text.SetText("WORD");
  text.SetFontSize(30);
  text.SetColor(Color(0, 0, 1, 1));
  Engine::SetBackend(backend.get());
  for (int i = 0; i < 20; ++i) {
    backend->PollEvents();
    Engine::Frame();
    backend->EndFrame();
    usleep(10000);
  }
  Engine::SetBackend(nullptr);
  // Pixels as RGBA rows from the top; y here is up from the bottom.
  auto at = [](const Image& image, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return Color32(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], 255);
  };
  auto shows = [&](const std::optional<Image>& image) {
    return image && image->width == 100 && image->height == 100 && at(*image, 25, 50) == Color32(0, 255, 0, 255) &&
           at(*image, 66, 40) == Color32(0, 0, 255, 255) && at(*image, 5, 95) == Color32(255, 0, 0, 255);
  };
  if (backend->framesPresented() < 1) return 2;
  if (!shows(backend->ReadPixels())) return 3;
  Engine::Shutdown();
  if (SceneObject::Find("quad") != nullptr) return 4;
  if (!shows(backend->ReadPixels())) return 5;
  return 0;
}

TEST_F(SdlBackendTest, AWindowReadAfterShutdownAnswersTheLastFrameShown) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("200x200x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << xvfb.display();
  EXPECT_EQ(ExitCodeInChild([&] { return RunReadAfterShutdownScenario(xvfb.display()); }), 0)
      << "-1: ended by a signal (a read of freed memory, for one), 1: no window, 2: nothing presented, 3: the "
         "frame not drawn as laid out, 4: the engine kept its objects, 5: read back wrong after the shutdown";
}

// Fingers get the lowest free touch ids whatever SDL numbers them, and the mouse
// events SDL makes from a finger do not press the mouse as well.
TEST_F(SdlBackendTest, FingersBecomeTouchesWithTheLowestFreeIds) {
  auto backend = Offscreen(200, 100);
  ASSERT_NE(backend, nullptr);
  Input::Reset();
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 42, 0.1f, 0.5f);
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&synthetic);
  backend->PollEvents();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 75));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::EndFrame();
  finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
  backend->PollEvents();
  Input::EndFrame();
  finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f);
  backend->PollEvents();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches().back().fingerId, 0) << "the freed id is given again";
  Input::Reset();
}

// The quality settings' vsync and the application's target frame rate set the pacing
// at the end of each frame; a surface cannot wait for the blank, so it is paced by the clock.
TEST_F(SdlBackendTest, FramePacingFollowsVSyncAndTheTargetFrameRate) {
  auto backend = Offscreen(40, 30);
  ASSERT_NE(backend, nullptr);
  struct Case {
    int vSyncCount, target, paced;
  };
  const Case cases[] = {{0, 30, 30}, {0, -1, 60}, {1, 24, 24}, {0, 100000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    QualitySettings::Current().vSyncCount = c.vSyncCount;
    Application::SetTargetFrameRate(c.target);
    backend->EndFrame();
    EXPECT_FALSE(backend->WaitsForVSync());
    EXPECT_EQ(backend->PacedFrameRate(), c.paced);
  }
  QualitySettings::ResetForTests();
  Application::SetTargetFrameRate(-1);
}

// SDL's event times reach the touches: a quick second tap counts two, and a
// move carries the time since the touch landed.
TEST_F(SdlBackendTest, FingerEventTimesGiveTapCountsAndDeltaTimes) {
  auto backend = Offscreen(200, 100);
  ASSERT_NE(backend, nullptr);
  Input::Reset();
  auto finger = [&](Uint32 type, Uint32 ms, float x) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = ms;
    e.tfinger.fingerId = 77;
    e.tfinger.x = x;
    e.tfinger.y = 0.5f;
    // SDL_PushEvent would stamp the event with the time now.
    SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);
    backend->PollEvents();
  };
  std::vector<int> counts;
  finger(SDL_FINGERDOWN, 1000, 0.5f);
  counts.push_back(Input::GetTouch(0).tapCount);
  Input::EndFrame();
  finger(SDL_FINGERUP, 1080, 0.5f);
  Input::EndFrame();
  finger(SDL_FINGERDOWN, 1250, 0.5f);
  counts.push_back(Input::GetTouch(0).tapCount);
  Input::EndFrame();
  finger(SDL_FINGERMOTION, 1400, 0.55f);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.15f, 1e-4f);
  Input::EndFrame();
  finger(SDL_FINGERUP, 1450, 0.55f);
  Input::EndFrame();
  finger(SDL_FINGERDOWN, 3000, 0.55f);
  counts.push_back(Input::GetTouch(0).tapCount);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
  Input::Reset();
}

}  // namespace
}  // namespace Engine

