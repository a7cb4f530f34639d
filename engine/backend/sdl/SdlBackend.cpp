#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlGuiBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/ScenePainter.h"
#include "engine/core/Application.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

namespace {

// SDL keys the UI's event system knows.
struct KeyRow {
  SDL_Keycode sdl;
  UI::Key key;
};
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, UI::Key::Backspace}, {SDLK_DELETE, UI::Key::Delete},  {SDLK_TAB, UI::Key::Tab},
    {SDLK_RETURN, UI::Key::Return},       {SDLK_KP_ENTER, UI::Key::Return}, {SDLK_ESCAPE, UI::Key::Escape},
    {SDLK_AC_BACK, UI::Key::Escape},      {SDLK_SPACE, UI::Key::Space},    {SDLK_LEFT, UI::Key::LeftArrow},
    {SDLK_RIGHT, UI::Key::RightArrow},    {SDLK_UP, UI::Key::UpArrow},     {SDLK_DOWN, UI::Key::DownArrow},
    {SDLK_HOME, UI::Key::Home},           {SDLK_END, UI::Key::End},
};

// The letters only with Ctrl or Cmd held: without, they arrive as typed text.
UI::Key MapKey(SDL_Keycode code, bool command) {
  for (const KeyRow& row : kKeys)
    if (row.sdl == code) return row.key;
  if (!command) return UI::Key::None;
  switch (code) {
    case SDLK_a: return UI::Key::A;
    case SDLK_c: return UI::Key::C;
    case SDLK_v: return UI::Key::V;
    case SDLK_x: return UI::Key::X;
    default: return UI::Key::None;
  }
}

// SDL keys to the polled key codes: letters, digits and F-keys by range, the rest by table.
struct InputKeyRow {
  SDL_Keycode sdl;
  KeyCode key;
};
constexpr InputKeyRow kInputKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},         {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},     {SDLK_ESCAPE, KeyCode::Escape},   {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},         {SDLK_DELETE, KeyCode::Delete},   {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},      {SDLK_LEFT, KeyCode::LeftArrow},  {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End},         {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},   {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},       {SDLK_MENU, KeyCode::Menu},       {SDLK_APPLICATION, KeyCode::Menu},
};

KeyCode MapInputKey(SDL_Keycode code) {
  const auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
  if (code >= SDLK_a && code <= SDLK_z) return offset(KeyCode::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return offset(KeyCode::Alpha0, code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return offset(KeyCode::F1, code - SDLK_F1);
  for (const InputKeyRow& row : kInputKeys)
    if (row.sdl == code) return row.key;
  return KeyCode::None;
}

int InputButton(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return 1;
  if (button == SDL_BUTTON_MIDDLE) return 2;
  return button == SDL_BUTTON_LEFT ? 0 : -1;
}

// SDL stamps events in milliseconds since it started.
double Seconds(Uint32 timestamp) { return static_cast<double>(timestamp) / 1000.0; }

UI::PointerButton MapButton(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return UI::PointerButton::Right;
  if (button == SDL_BUTTON_MIDDLE) return UI::PointerButton::Middle;
  return UI::PointerButton::Left;
}

// Pixels the content moves per wheel notch.
constexpr float kWheelStep = 20.0f;

bool InitVideo(bool offscreen) {
  if (offscreen && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    // No display needed: try the offscreen driver, then the dummy one.
    for (const char* driver : {"offscreen", "dummy"}) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->_options = options;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!InitVideo(options.offscreen)) {
    Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  const int w = options.width > 0 ? options.width : 540;
  const int h = options.height > 0 ? options.height : 960;
  if (options.offscreen) {
    backend->_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (backend->_surface != nullptr) backend->_sdlRenderer = SDL_CreateSoftwareRenderer(backend->_surface);
  } else {
    const int x = options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    backend->_window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (backend->_window != nullptr) {
      backend->_sdlRenderer =
          SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (backend->_sdlRenderer == nullptr)
        backend->_sdlRenderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_SOFTWARE);
      SDL_StartTextInput();
      // Every text field copies and pastes through the desktop's clipboard.
      UI::Clipboard::SetPlatform({[] {
                                    char* text = SDL_GetClipboardText();
                                    std::string copy = text != nullptr ? text : "";
                                    SDL_free(text);
                                    return copy;
                                  },
                                  [](std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); }});
    }
  }
  if (backend->_sdlRenderer == nullptr) {
    Log::Error(std::string("SDL renderer could not start: ") + SDL_GetError());
    return nullptr;
  }
  if (!options.offscreen) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    // These drivers show nothing: a window asked for there is no window at all.
    if (name == "offscreen" || name == "dummy" || name == "evdev") {
      Log::Error("no display for a window (video driver " + name + ")");
      return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->_sdlRenderer, &info);
    Log::Info("window: video driver " + name + ", renderer " + (info.name != nullptr ? info.name : "?"));
  }
  backend->_renderer = std::make_unique<SdlRenderer>(backend->_sdlRenderer);
  if (options.audio) backend->_audio = SdlAudio::Open();
  backend->_gui = std::make_unique<SdlGuiBackend>();
  backend->_gui->SetPointScale(backend->PointScale());
  backend->UpdateSize();
  ScenePainter::Install();
  return backend;
}

SdlBackend::~SdlBackend() {
  _gui.reset();
  if (_renderer) ScenePainter::Uninstall();
  _audio.reset();
  _renderer.reset();
  if (_sdlRenderer != nullptr) SDL_DestroyRenderer(_sdlRenderer);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
  if (_window != nullptr) {
    UI::Clipboard::SetPlatform({});
    SDL_StopTextInput();
    SDL_DestroyWindow(_window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlBackend::UpdateSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
  if (w <= 0 || h <= 0) return;
  _width = w;
  _height = h;
  UI::Screen::SetSize(w, h);
}

Vector2 SdlBackend::PointScale() const {
  if (_window == nullptr) return Vector2::one;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  return {ww > 0 ? static_cast<float>(_width) / static_cast<float>(ww) : 1.0f,
          wh > 0 ? static_cast<float>(_height) / static_cast<float>(wh) : 1.0f};
}

void SdlBackend::PollEvents() {
  _keys.clear();
  // A software cursor hides the system one.
  if (_window != nullptr) SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
  if (_audio) _audio->Pump();
  if (_gui) {
    _gui->BeginEvents();
    _gui->SetPointScale(PointScale());
  }
  SDL_Event e;
  // Window coordinates are y down from the top-left; the UI's are y up in pixels.
  auto toScreen = [this](int x, int y) {
    const Vector2 scale = PointScale();
    return Vector2(static_cast<float>(x) * scale.x, static_cast<float>(_height) - static_cast<float>(y) * scale.y);
  };
  // Pointer moves are handed on once per frame, at the latest position (and before
  // any press, release or wheel): a fast mouse reports many per frame, each a raycast.
  std::optional<Vector2> moved;
  double movedAt = Input::kNoTime;
  auto handMove = [&moved, &movedAt] {
    if (moved) {
      Input::SetMousePosition(*moved, movedAt);
      UI::EventSystem::PointerMove(*moved);
    }
    moved.reset();
  };
  while (SDL_PollEvent(&e) != 0) {
    if (_gui) _gui->HandleSdl(e);
    switch (e.type) {
      case SDL_QUIT:
        _quit = true;
        break;
      case SDL_WINDOWEVENT:
        // Exposed, resized, shown again: what the window holds is no longer known.
        _shown.Forget();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        _shown.Forget();
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Normalised, y down; touches are pixels, y up.
        const Vector2 at(e.tfinger.x * static_cast<float>(_width), (1.0f - e.tfinger.y) * static_cast<float>(_height));
        auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.first == e.tfinger.fingerId; });
        const double when = Seconds(e.tfinger.timestamp);
        if (e.type == SDL_FINGERDOWN) {
          if (it != _fingers.end()) break;
          int id = 0;
          while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
          _fingers.emplace_back(e.tfinger.fingerId, id);
          Input::TouchDown(id, at, when);
        } else if (it != _fingers.end()) {
          if (e.type == SDL_FINGERMOTION) {
            Input::TouchMove(it->second, at, when);
          } else {
            Input::TouchUp(it->second, at, when);
            _fingers.erase(it);
          }
        }
        break;
      }
      case SDL_MOUSEMOTION:
        // The mouse events SDL makes from a finger: the finger is a touch already.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        moved = toScreen(e.motion.x, e.motion.y);
        movedAt = Seconds(e.motion.timestamp);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        handMove();
        Input::SetMousePosition(toScreen(e.button.x, e.button.y));
        Input::SetMouseButton(InputButton(e.button.button), true, Seconds(e.button.timestamp));
        {
          const SDL_Keymod mod = SDL_GetModState();
          UI::EventSystem::SetModifiers((mod & KMOD_SHIFT) != 0, (mod & (KMOD_CTRL | KMOD_GUI)) != 0);
        }
        UI::EventSystem::PointerDown(toScreen(e.button.x, e.button.y), MapButton(e.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        handMove();
        Input::SetMousePosition(toScreen(e.button.x, e.button.y));
        Input::SetMouseButton(InputButton(e.button.button), false, Seconds(e.button.timestamp));
        UI::EventSystem::PointerUp(toScreen(e.button.x, e.button.y), MapButton(e.button.button));
        break;
      case SDL_MOUSEWHEEL: {
        handMove();
        // "Natural" scrolling reports the wheel flipped; the UI wants the finger's way.
        const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -kWheelStep : kWheelStep;
        Input::AddScroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) *
                         (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
        UI::EventSystem::Scroll(UI::EventSystem::pointerPosition(),
                                Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * sign);
        break;
      }
      case SDL_KEYUP:
        Input::SetKey(MapInputKey(e.key.keysym.sym), false);
        break;
      case SDL_KEYDOWN: {
        Input::SetKey(MapInputKey(e.key.keysym.sym), true);
        _keys.emplace_back(SDL_GetKeyName(e.key.keysym.sym));
        const bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        const UI::Key key = MapKey(e.key.keysym.sym, command);
        if (key != UI::Key::None) UI::EventSystem::KeyDown(key, (e.key.keysym.mod & KMOD_SHIFT) != 0, command);
        if (key == UI::Key::Escape && _quitOnEscape) _quit = true;
        break;
      }
      case SDL_TEXTINPUT:
        UI::EventSystem::TextInput(e.text.text);
        break;
      default:
        break;
    }
  }
  handMove();
}

void SdlBackend::Draw() {
  UI::CanvasUpdate::Update();
  UI::CanvasUpdate::BuildDrawList(_list);
  if (_gui) _gui->AppendTo(_list);
  const UI::DrawList& frame = FrameList();
  ++_framesDrawn;
  const std::int64_t presented = _framesPresented;
  if (_window == nullptr) {
    _renderer->Render(frame, _options.background);
    ++_framesPresented;
  } else if (_shown.Differs(frame, _width, _height, _options.background)) {
    // A window draws and presents only a picture that differs from the one it shows:
    // a page at rest costs the frame's logic, not a full redraw (software GL redraws
    // on the processor).
    _renderer->Render(frame, _options.background);
    // What is presented cannot be read back, and drawing the list again later would
    // name textures freed since: a reader's picture is copied as it goes on screen.
    // Without one, an older copy would be stale: it goes.
    if (keepsPixels()) {
      if (!ReadRendered(_presented)) _presented = {};
    } else if (!_presented.rgba.empty()) {
      _presented = {};
    }
    SDL_RenderPresent(_sdlRenderer);
    _shown.Take(frame, _width, _height, _options.background);
    ++_framesPresented;
  }
  _presentedLast = _framesPresented != presented;
  if (_screenshotFrames >= 0 && _framesDrawn >= _screenshotFrames && !_screenshotWritten) {
    _screenshotWritten = SaveScreenshot(_screenshotPath);
    _quit = true;
  }
}

int SdlBackend::RestAfterFrame() const {
  if (_window == nullptr || _pacedRate <= 0 || _presentedLast || _screenshotFrames >= 0 ||
      UI::Graphic::FadeRunning() || UI::LayoutRebuilder::HasPending() || (_audio && _audio->HasScheduled()))
    return 0;
  // Scaled time moves at most the longest step a frame: a longer rest would slow it.
  constexpr double kLongestRest = 0.25;
  const double rest = std::min({Engine::SecondsUntilDue(), kLongestRest, static_cast<double>(Time::maximumDeltaTime())});
  return rest > 0 ? static_cast<int>(rest * 1000.0) : 0;
}

// The screen saver follows the display's sleep timeout (asked for by the game).
void SdlBackend::ApplySleepTimeout() {
  const bool awake = Display::sleepTimeout() == Display::NeverSleep;
  // SDL switches the screen saver off when video starts: the first frame sets it either way.
  if (_sleepApplied && awake == _keepAwake) return;
  _sleepApplied = true;
  _keepAwake = awake;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlBackend::EndFrame() {
  UI::EventSystem::EndFrame();
  Input::EndFrame();
  ApplySleepTimeout();
  // Paced even with vertical sync: a frame that presents nothing does not wait for the
  // display, and some drivers (a virtual X server's) return from a present at once.
  ApplyFramePacing();
  if (_window == nullptr || _pacedRate <= 0) return;
  const std::uint64_t period = 1000 / static_cast<std::uint64_t>(_pacedRate);
  const std::uint64_t now = SDL_GetTicks64();
  if (_nextFrameTicks > now) SDL_Delay(static_cast<Uint32>(_nextFrameTicks - now));
  _nextFrameTicks = (_nextFrameTicks > now ? _nextFrameTicks : now) + period;
  // Input ends a rest at once (it stays queued for the next frame's PollEvents).
  if (const int rest = RestAfterFrame(); rest > 0) {
    SDL_WaitEventTimeout(nullptr, rest);
    _nextFrameTicks = SDL_GetTicks64() + period;
  }
}

void SdlBackend::ApplyFramePacing() {
  const int wanted = std::clamp(QualitySettings::Current().vSyncCount, 0, 2);
  if (wanted != _vsyncApplied) {
    _vsyncApplied = wanted;
    // The software renderer (and an offscreen surface) cannot wait for the blank.
    _vsync = wanted > 0 && _window != nullptr && SDL_RenderSetVSync(_sdlRenderer, 1) == 0;
    if (wanted == 0 && _window != nullptr) SDL_RenderSetVSync(_sdlRenderer, 0);
  }
  const int target = Application::targetFrameRate();
  int rate = target > 0 ? target : _options.frameRate;
  if (_vsync && wanted == 2) {
    SDL_DisplayMode mode{};
    const int refresh = _window != nullptr && SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0
                            ? mode.refresh_rate
                            : QualitySettings::Current().refreshRate;
    rate = rate > 0 ? std::min(rate, refresh / 2) : refresh / 2;
  }
  _pacedRate = std::clamp(rate, 0, 1000);
}

// A frame without scene triangles hands the UI's list on as it is, so that an
// unchanged UI keeps its prepared calls.
const UI::DrawList& SdlBackend::FrameList() {
  const UI::DrawList& scene = ScenePainter::WindowList();
  if (scene.empty()) return _list;
  _frame.Clear();
  _frame.Append(scene);
  _frame.Append(_list);
  return _frame;
}

void SdlBackend::ScreenshotAfter(std::int64_t frames, std::string path) {
  _screenshotFrames = frames < 1 ? 1 : frames;
  _screenshotPath = std::move(path);
  // What is on screen now was not kept: the next frame is presented and copied.
  _shown.Forget();
}

void SdlBackend::KeepPixels(bool keep) {
  if (keep && !_keepPixels) _shown.Forget();
  _keepPixels = keep;
  if (!keepsPixels()) _presented = {};
}

bool SdlBackend::ReadRendered(Image& image) {
  image.width = _width;
  image.height = _height;
  image.rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
  if (SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), _width * 4) != 0) {
    Log::Error(std::string("SDL_RenderReadPixels failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::optional<Image> SdlBackend::ReadPixels() {
  if (_window != nullptr) {
    if (_presented.rgba.empty()) {
      Log::Warning(keepsPixels() ? "the window has presented no frame to read since it began keeping its pixels"
                                 : "the window keeps no pixels to read: KeepPixels(true) before the frames to read");
      return std::nullopt;
    }
    return _presented;
  }
  // The surface still holds what the last frame drew.
  Image image;
  if (!ReadRendered(image)) return std::nullopt;
  return image;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  auto image = ReadPixels();
  if (!image) return false;
  // The screen is opaque whatever the UI's alpha left in the buffer.
  for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
  const Bytes png = EncodePng(image->width, image->height, image->rgba);
  if (!Files::ReplaceAtomically(path, png)) {
    Log::Error("can not write screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace Engine
