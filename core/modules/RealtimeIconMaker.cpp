/*
 * Turns queued requests into icons over several frames. Update delivers finished requests and
 * starts waiting ones; the Render coroutine then has the handler make and pose its object, renders
 * it into a shared texture and copies the colours into the request. ProcessPixels works out the
 * transparency there, on the main thread or on a worker, after which Finished is set and a later
 * Update lets Execute hand over the icon. The in-flight count is raised at the start and lowered
 * after the pixel pass, so a started request must reach that pass.
 */
#include "core/modules/RealtimeIconMaker.h"

#include <algorithm>

#include "base/colors/ColorUtil.h"
#include "base/modules/FramePerSecond.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {

namespace {

// Reads the camera's picture of `size` into the readback texture, as colours.
std::vector<Engine::Color> RenderAndRead(Engine::Camera& camera, Engine::UI::RenderTexture& target,
                                         Engine::UI::Texture2D& readback) {
  camera.Render();
  // ReadPixels names no source, so the target is made active for the read and the previous one is
  // put back.
  Engine::UI::RenderTexture* previous = Engine::UI::RenderTexture::active();
  Engine::UI::RenderTexture::SetActive(&target);
  readback.ReadPixels(Engine::Rect(0, 0, static_cast<float>(readback.width()), static_cast<float>(readback.height())), 0, 0);
  Engine::UI::RenderTexture::SetActive(previous);
  std::vector<Engine::Color> colors;
  colors.reserve(readback.GetPixels32().size());
  for (const Engine::Color32& c : readback.GetPixels32()) colors.emplace_back(c);
  return colors;
}

}  // namespace

// ---- IconParameters ----

void RealtimeIconMaker::IconParameters::Execute() {
  const auto count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
  RealtimeIconHandler* handler = Handler.Get();
  // A request that was never rendered has no colours and so fails the size test: 8 by 4 needs 32.
  // The arrays are released below either way.
  if (Width > 0 && Height > 0 && MainOrBlackColors.size() >= count && handler != nullptr) {
    auto icon = std::make_shared<Engine::UI::Texture2D>(Width, Height, Engine::UI::TextureFormat::ARGB32);
    std::vector<Engine::Color32> pixels;
    pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) pixels.emplace_back(MainOrBlackColors[i]);
    icon->SetPixels32(std::move(pixels));
    icon->Apply();
    handler->SetIcon(std::move(icon));
  }
  MainOrBlackColors.clear();
  // clear() alone keeps the capacity, which for 256 by 256 is 65536 colours per array.
  MainOrBlackColors.shrink_to_fit();
  WhiteColors.clear();
  WhiteColors.shrink_to_fit();
  Finished.store(false, std::memory_order_relaxed);
}

// ---- RealtimeIconMaker ----

RealtimeIconMaker::RealtimeIconMaker() : BackColor(ColorUtil::HexToColor("004BFF")) { BackColor.a = 1.0f; }

// A std::thread destroyed while still joinable ends the program, so the workers are waited for.
RealtimeIconMaker::~RealtimeIconMaker() { JoinFinishedWorkers(true); }

void RealtimeIconMaker::Awake() {
  _Camera = GetComponent<Engine::Camera>();
  if (Engine::Camera* camera = _Camera.Get()) {
    camera->SetEnabled(false);
    if (camera->clearFlags != Engine::CameraClearFlags::SolidColor)
      Engine::Log::Warning("RealtimeIconMaker: its camera must be set to clear to a solid colour");
  }
  // Requests added before Awake are dropped here.
  _Icons.clear();
  if (Engine::SceneObject* lights = Lighting.Get()) lights->SetActive(false);
  _Fps = GetComponent<FramePerSecond>();
}

void RealtimeIconMaker::OnDestroy() { JoinFinishedWorkers(true); }

int RealtimeIconMaker::MeasuredFps() const { return _Fps ? _Fps->FPS() : 0; }

void RealtimeIconMaker::Add(int width, int height, RealtimeIconHandler* handler) {
  auto ip = std::make_shared<IconParameters>();
  ip->Width = width;
  ip->Height = height;
  ip->Handler = handler;
  _Icons.push_back(std::move(ip));
}

void RealtimeIconMaker::Remove(RealtimeIconHandler* handler) {
  auto it = std::find_if(_Icons.begin(), _Icons.end(), [handler](const auto& ip) { return ip->Handler.Same(handler); });
  if (it == _Icons.end()) return;
  // A render under way still finishes, without calling the handler again: it may be gone.
  (*it)->Handler = nullptr;
  // A running routine or worker has its own shared_ptr, so the arrays it uses stay alive after
  // this.
  _Icons.erase(it);
}

void RealtimeIconMaker::JoinFinishedWorkers(bool all) {
  for (auto it = _Workers.begin(); it != _Workers.end();) {
    if (!all && !it->icon->Finished.load(std::memory_order_acquire)) {
      ++it;
      continue;
    }
    if (it->thread.joinable()) it->thread.join();
    it = _Workers.erase(it);
  }
}

void RealtimeIconMaker::Update() {
  JoinFinishedWorkers(false);
  if (_Icons.empty()) return;
  for (auto it = _Icons.begin(); it != _Icons.end();) {
    if (!(*it)->Finished.load(std::memory_order_acquire)) {
      ++it;
      continue;
    }
    const std::shared_ptr<IconParameters> ip = *it;
    it = _Icons.erase(it);
    ip->Execute();
  }
  const int allowed = MaxThread == 0 ? (_IsRendering ? 0 : 1) : MaxThread;
  if (_ThreadCount->load() >= allowed) return;
  // A delay of 12 lets 12 calls return here and the 13th start a render. It counts down only while
  // requests are queued and a slot is free.
  if (--_FrameDelay >= 0) return;
  _FrameDelay = 0;
  // Requests being rendered stay queued until delivered; Processing keeps them from starting
  // twice.
  auto next = std::find_if(_Icons.begin(), _Icons.end(), [](const auto& ip) { return !ip->Processing; });
  if (next == _Icons.end()) return;
  ++*_ThreadCount;
  StartRoutine(Render(*next));
  _FrameDelay = 2 * std::max(0, FrameRate - MeasuredFps());
}

// Waits for a frame after creating the object, after posing it and between the two renders. Taking
// ip by value keeps the request alive across those waits, even if Remove drops it from the queue.
Engine::Routine RealtimeIconMaker::Render(std::shared_ptr<IconParameters> ip) {
  _IsRendering = true;
  ip->Finished.store(false, std::memory_order_relaxed);
  ip->Processing = true;
  // The handler is read again after every wait: it may have been removed or destroyed.
  Engine::Ref<IconTarget> target;
  if (RealtimeIconHandler* handler = ip->Handler.Get()) target = handler->CreateObject(transform().position());
  co_await Engine::NextFrame{};

  Engine::Camera* camera = _Camera.Get();
  if (RealtimeIconHandler* handler = ip->Handler.Get();
      handler != nullptr && target && camera != nullptr && ip->Width > 0 && ip->Height > 0) {
    handler->SetPose();
    co_await Engine::NextFrame{};
    camera = _Camera.Get();
  }
  if (RealtimeIconHandler* handler = ip->Handler.Get();
      handler != nullptr && target && camera != nullptr && ip->Width > 0 && ip->Height > 0) {
    camera->SetEnabled(true);
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    if (_RenderTexture && (_RenderTexture->width() != ip->Width || _RenderTexture->height() != ip->Height)) {
      _RenderTexture.reset();
      _Texture.reset();
    }
    if (!_RenderTexture) _RenderTexture = std::make_shared<Engine::UI::RenderTexture>(ip->Width, ip->Height, 24);
    if (!_Texture) _Texture = std::make_shared<Engine::UI::Texture2D>(ip->Width, ip->Height, Engine::UI::TextureFormat::RGB24);
    EnableLighting();
    IconTarget& t = *target;
    if (const Engine::Transform* look = t.Target.Get())
      IconTarget::LookAt(look->position(), t.Rotation, t.Offset, t.Distance, camera->transform());
    camera->FieldOfView = t.FieldOfView;
    camera->Orthographic = t.Orthographic;
    camera->OrthographicSize = t.OrthographicSize;
    camera->farClipPlane = 2.0f * t.Distance;
    // Read once, as the handler may be gone after the wait below.
    const bool accurate = handler->AccurateTransparency();
    camera->backgroundColor = accurate ? Engine::Color(0, 0, 0, 1) : BackColor;
    camera->targetTexture = _RenderTexture;
    ip->MainOrBlackColors = RenderAndRead(*camera, *_RenderTexture, *_Texture);
    if (accurate) {
      // Camera and lighting are put back for the wait, so the frame between the two renders has
      // the scene's own lights.
      camera->SetEnabled(false);
      DisableLighting();
      co_await Engine::NextFrame{};
      camera = _Camera.Get();
      if (camera != nullptr && _RenderTexture && _Texture) {
        EnableLighting();
        camera->SetEnabled(true);
        camera->backgroundColor = Engine::Color(1, 1, 1, 1);
        camera->targetTexture = _RenderTexture;
        ip->WhiteColors = RenderAndRead(*camera, *_RenderTexture, *_Texture);
      }
    }
  }

  // Called even if CreateObject returned null; the pixel pass needs only the copied colours.
  if (RealtimeIconHandler* handler = ip->Handler.Get()) handler->DestroyObject();
  DisableLighting();
  if (MaxThread < 1) {
    ProcessColors(*ip);
  } else {
    // The worker owns what it reads: the request and the counter, not the maker.
    const Engine::Color back = BackColor;
    auto counter = _ThreadCount;
    // Finished must come last: from then on the main thread may read and empty the arrays. The
    // count falls first, so a delivered icon no longer holds a slot.
    _Workers.push_back({std::thread([ip, back, counter] {
                          RealtimeIconMaker::ProcessPixels(*ip, back, 0, ip->Height);
                          counter->fetch_sub(1);
                          ip->Finished.store(true, std::memory_order_release);
                        }),
                        ip});
  }
  if (Engine::Camera* c = _Camera.Get()) {
    c->targetTexture.reset();
    c->SetEnabled(false);
  }
  _IsRendering = false;
}

// Call it once per started request: it undoes the increment made in Update.
void RealtimeIconMaker::ProcessColors(IconParameters& ip) const {
  ProcessPixels(ip, BackColor, 0, ip.Height);
  _ThreadCount->fetch_sub(1);
  ip.Finished.store(true, std::memory_order_release);
}

// Changes neither the count nor Finished, so whoever splits the rows must see to both once the
// bands are done.
void RealtimeIconMaker::ProcessRows(IconParameters& ip, int rowBegin, int rowEnd) const {
  ProcessPixels(ip, BackColor, rowBegin, rowEnd);
}

// Works in place, so a row must go through only once; separate bands touch separate elements. Rows
// outside the arrays are clipped.
void RealtimeIconMaker::ProcessPixels(IconParameters& ip, const Engine::Color& back, int rowBegin, int rowEnd) {
  const auto width = static_cast<std::size_t>(std::max(0, ip.Width));
  const auto end = std::min(static_cast<std::size_t>(std::max(0, rowEnd)) * width, ip.MainOrBlackColors.size());
  const std::size_t begin = static_cast<std::size_t>(std::max(0, rowBegin)) * width;
  if (!ip.WhiteColors.empty()) {
    const std::size_t last = std::min(end, ip.WhiteColors.size());
    for (std::size_t i = begin; i < last; ++i) {
      const Engine::Color black = ip.MainOrBlackColors[i];
      // Over black a pixel is c * a and over white c * a + (1 - a), so black - white + 1 is alpha.
      // Red 0.4 on black and 0.9 on white give alpha 0.5 and, divided by it, red 0.8. An alpha of
      // 0 is handled apart, as it cannot be divided by.
      const float alpha = black.r - ip.WhiteColors[i].r + 1.0f;
      ip.MainOrBlackColors[i] =
          alpha == 0.0f ? Engine::Color(0, 0, 0, 0) : Engine::Color(black.r / alpha, black.g / alpha, black.b / alpha, alpha);
    }
    return;
  }
  // Without a white render a pixel is either cleared or left alone; one half mixed with the back
  // colour keeps its mix.
  for (std::size_t i = begin; i < end; ++i)
    if (ColorUtil::ApproximatelyRGB(ip.MainOrBlackColors[i], back)) ip.MainOrBlackColors[i] = Engine::Color(0, 0, 0, 0);
}

// Pairs are inclusive, unlike the end row of ProcessRows, which needs last + 1. Zero rows must
// return first, since std::clamp requires that its lower bound, 1, is not above rows.
std::vector<std::pair<int, int>> RealtimeIconMaker::RowBands(int rows, int count) {
  std::vector<std::pair<int, int>> bands;
  if (rows <= 0) return bands;
  count = std::clamp(count, 1, rows);
  const int each = rows / count;
  for (int b = 0; b < count; ++b) {
    const int first = b * each;
    const int last = b == count - 1 ? rows - 1 : first + each - 1;
    bands.emplace_back(first, last);
  }
  return bands;
}

// Must be followed by DisableLighting before the next call: a second call in a row would record
// the lights as already off and lose their real states. Render lets no wait fall between the two.
void RealtimeIconMaker::EnableLighting() {
  _OtherLights.clear();
  _LightStates.clear();
  Engine::SceneObject* lighting = Lighting.Get();
  for (Engine::Light* light : Engine::FindObjectsOfType<Engine::Light>(Engine::FindMode::All)) {
    if (lighting != nullptr && light->gameObject().IsChildOf(*lighting)) continue;
    _OtherLights.emplace_back(light);
    _LightStates.push_back(light->enabled());
    light->SetEnabled(false);
  }
  if (lighting != nullptr) lighting->SetActive(true);
}

void RealtimeIconMaker::DisableLighting() {
  for (std::size_t i = 0; i < _OtherLights.size(); ++i)
    if (Engine::Light* light = _OtherLights[i].Get()) light->SetEnabled(_LightStates[i]);
  if (Engine::SceneObject* lighting = Lighting.Get()) lighting->SetActive(false);
}

}  // namespace Tarvo::Framework::Modules
