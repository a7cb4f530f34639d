/*
 * Each frame LateUpdate decides whether a shot is due, from held keys or a pending request.
 * SaveShot then renders the camera into an off-screen target, copies the pixels to a CPU texture,
 * encodes them and writes the file, and OnShot announces it only if that succeeded. The two
 * textures are kept between shots and made anew when the size changes.
 */
#include "core/modules/ScreenShot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {

// tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03. Six ints of at most
// 11 characters and five separators need 71, so the stamp fits its buffer.
std::string ScreenShot::FileName(std::string_view imageName, int width, int height, const std::tm& t, bool jpg) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return std::string(imageName.empty() ? "Screen" : imageName) + "_" + std::to_string(width) + "x" + std::to_string(height) +
         "_" + stamp + (jpg ? ".jpg" : ".png");
}

std::string ScreenShot::GetNewFilePath(int width, int height) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (std::filesystem::path(Directory) / FileName(ImageName, width, height, local, Jpg)).string();
}

void ScreenShot::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Camera = GetComponent<Engine::Camera>();
}

void ScreenShot::OnDestroy() {
  _RenderTexture.reset();
  _ScreenShot.reset();
  DynamicBehaviour::OnDestroy();
}

void ScreenShot::LateUpdate() {
  // One shot per press: every key must be let go first.
  if (_ShotTaked) {
    if (Engine::Input::anyKey()) return;
    _ShotTaked = false;
  }
  if (!_TakeShot) {
    // An empty Shortcut would pass the loop below with nothing held and shoot unasked, so it
    // leaves only TakeShot().
    if (Shortcut.empty()) return;
    for (Engine::KeyCode key : Shortcut)
      if (!Engine::Input::GetKey(key)) return;
  }
  // Cleared before the shot, so a request made inside a Shot handler survives to a later frame.
  _TakeShot = false;
  const bool saved = SaveShot();
  // Set after a failure too: a held shortcut then logs one error instead of one per frame.
  _ShotTaked = true;
  if (saved) OnShot();
}

void ScreenShot::OnShot() {
  Engine::Log::Info("Took screenshot to: " + _LastShotFileName);
  Shot.Raise(this, Engine::EventArgs::Empty);
}

bool ScreenShot::SaveShot() {
  Engine::Camera* camera = _Camera.Get();
  if (camera == nullptr) {
    Engine::Log::Error("ScreenShot needs a camera on its object");
    return false;
  }
  // Sizes and Scale come from the editor: the picture is at most the largest texture,
  // so a Scale of 1e30 (or Width x Height near the int limits) cannot ask for exabytes.
  const int largest = Engine::SystemInfo::maxTextureSize();
  // Truncates toward zero: 1281 pixels at Scale 0.5 give 640. A custom size ignores Scale.
  const auto scaled = [&](int pixels) { return Engine::Mathf::SaturatingToInt(std::trunc(static_cast<float>(pixels) * Scale)); };
  const int width = std::min(CustomSize ? Width : scaled(camera->pixelWidth()), largest);
  const int height = std::min(CustomSize ? Height : scaled(camera->pixelHeight()), largest);
  if (width < 1 || height < 1) {
    Engine::Log::Error("ScreenShot size must be at least 1 x 1");
    return false;
  }
  // The null test matters after OnDestroy, which drops the textures but leaves the remembered
  // size.
  if (width != _PreWidth || height != _PreHeight || !_RenderTexture) {
    _RenderTexture = std::make_shared<Engine::UI::RenderTexture>(width, height, 24);
    _ScreenShot = std::make_shared<Engine::UI::Texture2D>(width, height, Engine::UI::TextureFormat::RGB24);
    _PreWidth = width;
    _PreHeight = height;
  }
  // The camera's own target goes back right after the render, so later frames draw where they did
  // before.
  const std::shared_ptr<Engine::RenderTarget> own = camera->targetTexture;
  camera->targetTexture = _RenderTexture;
  camera->Render();
  camera->targetTexture = own;
  Engine::UI::RenderTexture* previous = Engine::UI::RenderTexture::active();
  Engine::UI::RenderTexture::SetActive(_RenderTexture.get());
  _ScreenShot->ReadPixels(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  Engine::UI::RenderTexture::SetActive(previous);

  const Engine::Bytes bytes = Jpg ? _ScreenShot->EncodeToJPG() : _ScreenShot->EncodeToPNG();
  _LastShotFileName = GetNewFilePath(width, height);
  // Taken from the finished path, not from Directory, so an override of GetNewFilePath may choose
  // another folder.
  const std::string folder = Engine::Files::ParentFolder(_LastShotFileName);
  if (!folder.empty()) Engine::Files::CreateDirectories(folder);
  Engine::Files::Delete(_LastShotFileName);
  if (!Engine::Files::ReplaceAtomically(_LastShotFileName, bytes)) {
    Engine::Log::Error("can not write screenshot " + _LastShotFileName);
    return false;
  }
  return true;
}

}  // namespace Tarvo::Framework::Modules
