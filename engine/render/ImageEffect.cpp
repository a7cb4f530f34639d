#include "engine/render/ImageEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {

struct State {
  std::vector<Graphics::BlitRecord> blits;
  bool pixelPainter = false;
  bool hooked = false;
  Image scratch[2];
};

State& S() {
  static State s;
  return s;
}

constexpr std::size_t kMaxRecords = 256;
constexpr int kSamples = 8;

void Record(const Image& source, const Material* material) {
  auto& blits = S().blits;
  if (blits.size() >= kMaxRecords) blits.erase(blits.begin());
  Graphics::BlitRecord r;
  r.width = source.width;
  r.height = source.height;
  if (material != nullptr) {
    r.material = material->name();
    r.shader = material->shader() ? material->shader()->name() : "";
    r.parameters = material->GetVector(Material::PropertyToID("_Parameters"));
  }
  blits.push_back(std::move(r));
}

// Headless: each effect sees a picture of the camera's size without pixels.
void RunRecorded(Camera& camera) {
  if (S().pixelPainter || !Graphics::HasImageEffects(camera)) return;
  Image source;
  source.width = camera.pixelWidth();
  source.height = camera.pixelHeight();
  Image result;
  Graphics::RunImageEffects(camera, source, result);
}

}  // namespace

void Graphics::Blit(const Image& source, Image& destination) {
  Record(source, nullptr);
  if (&source != &destination) destination = source;
}

void Graphics::Blit(const Image& source, Image& destination, const Material& material) {
  Record(source, &material);
  const auto& shader = material.shader();
  if (shader && shader->isSupported() && shader->name() == "Hidden/RadialBlur") {
    RadialBlur(source, destination, material.GetVector(Material::PropertyToID("_Parameters")));
    return;
  }
  if (&source != &destination) destination = source;
}

const std::vector<Graphics::BlitRecord>& Graphics::blits() { return S().blits; }

void Graphics::ResetForTests() {
  S().blits.clear();
  S().pixelPainter = false;
  S().hooked = false;
}

void Graphics::SetPixelPainter(bool installed) { S().pixelPainter = installed; }

void Graphics::EnsureHooks() {
  if (S().hooked) return;
  S().hooked = true;
  Camera::AddRenderHooks({nullptr, &RunRecorded, nullptr});
}

bool Graphics::HasImageEffects(const Camera& camera) {
  const SceneObject& o = camera.gameObject();
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    if (c != nullptr && c->isActiveAndEnabled() && dynamic_cast<ImageEffect*>(c) != nullptr) return true;
  }
  return false;
}

void Graphics::RunImageEffects(Camera& camera, const Image& source, Image& result) {
  // Ping-pong between two kept pictures: no allocation once they have the size.
  State& s = S();
  const Image* in = &source;
  int next = 0;
  bool ran = false;
  const SceneObject& o = camera.gameObject();
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    auto* effect = c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<ImageEffect*>(c) : nullptr;
    if (effect == nullptr) continue;
    Image& out = s.scratch[next];
    out.width = in->width;
    out.height = in->height;
    out.rgba.resize(in->rgba.size());
    effect->OnRenderImage(*in, out);
    in = &out;
    next ^= 1;
    ran = true;
  }
  if (!ran) {
    result = source;
    return;
  }
  result.width = in->width;
  result.height = in->height;
  result.rgba.assign(in->rgba.begin(), in->rgba.end());
}

void Graphics::RadialBlur(const Image& source, Image& destination, const Vector4& p) {
  const int w = source.width, h = source.height;
  destination.width = w;
  destination.height = h;
  destination.rgba.resize(source.rgba.size());
  if (w <= 0 || h <= 0 || source.rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return;
  const float distance = p.x, strength = std::clamp(p.y, 0.0f, 8.0f);
  if (!(distance > 0) || !(strength > 0) || !std::isfinite(distance) || !std::isfinite(p.z) || !std::isfinite(p.w)) {
    destination.rgba.assign(source.rgba.begin(), source.rgba.end());
    return;
  }
  // The centre in pixels, rows from the top.
  const float cx = p.z * static_cast<float>(w), cy = (1 - p.w) * static_cast<float>(h);
  const std::uint8_t* src = source.rgba.data();
  std::uint8_t* dst = destination.rgba.data();
  // Samples step from the pixel towards the centre over `distance` of the way there;
  // the blurred colour shows by strength, more away from the centre.
  const float step = distance / static_cast<float>(kSamples);
  const float diagonal = std::sqrt(static_cast<float>(w) * static_cast<float>(w) + static_cast<float>(h) * static_cast<float>(h));
  for (int y = 0; y < h; ++y) {
    const float dy = cy - static_cast<float>(y);
    for (int x = 0; x < w; ++x) {
      const float dx = cx - static_cast<float>(x);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < kSamples; ++k) {
        const float f = step * static_cast<float>(k);
        const int sx = std::clamp(static_cast<int>(static_cast<float>(x) + dx * f), 0, w - 1);
        const int sy = std::clamp(static_cast<int>(static_cast<float>(y) + dy * f), 0, h - 1);
        const std::uint8_t* s = src + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 4;
        sum[0] += s[0];
        sum[1] += s[1];
        sum[2] += s[2];
        sum[3] += s[3];
      }
      const float away = std::sqrt(dx * dx + dy * dy) / diagonal;
      const float mix = std::min(1.0f, strength * away * 2);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      for (int c = 0; c < 4; ++c) {
        const float blurred = static_cast<float>(sum[c]) / kSamples;
        const float original = src[i + static_cast<std::size_t>(c)];
        dst[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(original + (blurred - original) * mix + 0.5f);
      }
    }
  }
}

}  // namespace Engine
