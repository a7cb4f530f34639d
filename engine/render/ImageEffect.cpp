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
  const float distance = std::min(p.x, 1.0f), strength = std::clamp(p.y, 0.0f, 8.0f);
  if (!(distance > 0) || !(strength > 0) || !std::isfinite(p.z) || !std::isfinite(p.w)) {
    destination.rgba.assign(source.rgba.begin(), source.rgba.end());
    return;
  }
  // The centre in pixels, rows from the top, inside the picture: every sample lies
  // between a pixel and the centre, so none needs a bounds check.
  const float cx = std::clamp(p.z * static_cast<float>(w), 0.0f, static_cast<float>(w - 1));
  const float cy = std::clamp((1 - p.w) * static_cast<float>(h), 0.0f, static_cast<float>(h - 1));
  const auto* src = reinterpret_cast<const std::uint32_t*>(source.rgba.data());
  auto* dst = reinterpret_cast<std::uint32_t*>(destination.rgba.data());
  const float step = distance / static_cast<float>(kSamples);
  const float diagonal = std::sqrt(static_cast<float>(w) * static_cast<float>(w) + static_cast<float>(h) * static_cast<float>(h));
  const float mixScale = strength * 2 / diagonal * 256;
  const auto W = static_cast<std::size_t>(w);
  // The blur is smooth: it is sampled, and its weight found, once for each 2 x 2
  // block (at the block's first pixel), and mixed into each of its pixels.
  // Positions in 16.16 fixed point; channels summed two at a time in 16-bit lanes
  // (8 samples of 255 fit).
  for (int y = 0; y < h; y += 2) {
    const float dy = cy - static_cast<float>(y);
    const auto syStep = static_cast<std::int32_t>(dy * step * 65536.0f);
    for (int x = 0; x < w; x += 2) {
      const float dx = cx - static_cast<float>(x);
      const auto sxStep = static_cast<std::int32_t>(dx * step * 65536.0f);
      std::int32_t fx = (x << 16) + 0x8000, fy = (y << 16) + 0x8000;
      std::uint32_t lo = 0, hi = 0;
      for (int k = 0; k < kSamples; ++k) {
        const std::uint32_t c = src[static_cast<std::size_t>(fy >> 16) * W + static_cast<std::size_t>(fx >> 16)];
        lo += c & 0x00FF00FFu;
        hi += (c >> 8) & 0x00FF00FFu;
        fx += sxStep;
        fy += syStep;
      }
      const std::uint32_t bLo = (lo >> 3) & 0x00FF00FFu, bHi = (hi >> 3) & 0x00FF00FFu;
      const auto mix = static_cast<std::uint32_t>(std::min(256.0f, std::sqrt(dx * dx + dy * dy) * mixScale));
      const std::uint32_t bLoMix = bLo * mix, bHiMix = bHi * mix, keep = 256 - mix;
      for (int yy = y; yy < std::min(y + 2, h); ++yy) {
        for (int xx = x; xx < std::min(x + 2, w); ++xx) {
          const std::size_t i = static_cast<std::size_t>(yy) * W + static_cast<std::size_t>(xx);
          const std::uint32_t o = src[i];
          // original + (blurred - original) x mix / 256, lane by lane.
          const std::uint32_t oLo = o & 0x00FF00FFu, oHi = (o >> 8) & 0x00FF00FFu;
          const std::uint32_t rLo = ((oLo * keep + bLoMix) >> 8) & 0x00FF00FFu;
          const std::uint32_t rHi = ((oHi * keep + bHiMix) >> 8) & 0x00FF00FFu;
          dst[i] = rLo | (rHi << 8);
        }
      }
    }
  }
}

}  // namespace Engine
