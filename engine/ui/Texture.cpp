#include "engine/ui/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Exceptions.h"
#include "engine/platform/ImageCodec.h"

namespace Engine::UI {

namespace {
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(int width, int height) : _width(width), _height(height), _id(NextTextureId()) {
  if (width < 1 || height < 1) throw ArgumentException("Texture size must be at least 1 x 1");
  _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
}

Color32 Texture::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = c;
}

void Texture::SetPixels32(std::vector<Color32> pixels) {
  if (pixels.size() != _pixels.size()) throw ArgumentException("Texture pixel array size does not match the texture");
  _pixels = std::move(pixels);
}

void Texture::GetRgbaTopDown(Bytes& rgba) const {
  const auto w = static_cast<size_t>(_width);
  const auto h = static_cast<size_t>(_height);
  rgba.resize(w * h * 4);
  for (size_t y = 0; y < h; ++y) {
    const Color32* src = &_pixels[(h - 1 - y) * w];
    std::uint8_t* dst = &rgba[y * w * 4];
    for (size_t x = 0; x < w; ++x) {
      dst[x * 4 + 0] = src[x].r;
      dst[x * 4 + 1] = src[x].g;
      dst[x * 4 + 2] = src[x].b;
      dst[x * 4 + 3] = src[x].a;
    }
  }
}

void Texture::SetRgbaTopDown(int width, int height, const std::uint8_t* rgba) {
  if (width < 1 || height < 1) throw ArgumentException("Texture size must be at least 1 x 1");
  const auto w = static_cast<size_t>(width);
  const auto h = static_cast<size_t>(height);
  _pixels.resize(w * h);
  for (size_t y = 0; y < h; ++y) {
    const std::uint8_t* src = &rgba[(h - 1 - y) * w * 4];
    Color32* dst = &_pixels[y * w];
    for (size_t x = 0; x < w; ++x) dst[x] = Color32(src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]);
  }
  _width = width;
  _height = height;
  Apply();
}

void Texture::LoadRawRgba(const std::uint8_t* rgba) {
  static_assert(sizeof(Color32) == 4, "pixels are four bytes");
  std::memcpy(static_cast<void*>(_pixels.data()), rgba, _pixels.size() * sizeof(Color32));
  Apply();
}

void Texture::Resize(int width, int height) {
  if (width < 1 || height < 1) throw ArgumentException("Texture size must be at least 1 x 1");
  _width = width;
  _height = height;
  _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
  Apply();
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture(width, height), _format(format) {}

bool Texture2D::LoadImage(const Bytes& data) {
  auto image = DecodeImage(data);
  if (!image || image->width < 1 || image->height < 1) return false;
  if (image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) return false;
  SetRgbaTopDown(image->width, image->height, image->rgba.data());
  return true;
}

Bytes Texture2D::EncodeToPNG() const {
  Bytes rgba;
  GetRgbaTopDown(rgba);
  return EncodePng(_width, _height, rgba);
}

Bytes Texture2D::EncodeToJPG(int quality) const {
  Bytes rgba;
  GetRgbaTopDown(rgba);
  return EncodeJpeg(_width, _height, rgba, quality);
}

void RenderTexture::Clear(Color32 c) {
  std::fill(_pixels.begin(), _pixels.end(), c);
  Apply();
}

bool RenderTexture::Create() {
  if (!_created) {
    std::fill(_pixels.begin(), _pixels.end(), Color32(0, 0, 0, 0));
    _created = true;
    Apply();
  }
  return true;
}

namespace {
RenderTexture*& Active() {
  static RenderTexture* active = nullptr;
  return active;
}
}  // namespace

RenderTexture* RenderTexture::active() { return Active(); }
void RenderTexture::SetActive(RenderTexture* texture) { Active() = texture; }

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  const RenderTexture* from = RenderTexture::active();
  if (from == nullptr) return;
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // The columns inside both textures, copied a row at a time.
  const int x0 = std::max({0, -sx, -destX});
  const int x1 = std::min({w, from->width() - sx, width() - destX});
  if (x1 <= x0) return;
  const std::vector<Color32>& in = from->GetPixels32();
  for (int y = 0; y < h; ++y) {
    const int fy = sy + y, ty = destY + y;
    if (fy < 0 || fy >= from->height() || ty < 0 || ty >= height()) continue;
    const auto src = in.begin() + static_cast<std::ptrdiff_t>(fy) * from->width() + sx + x0;
    const auto dst = _pixels.begin() + static_cast<std::ptrdiff_t>(ty) * width() + destX + x0;
    std::copy(src, src + (x1 - x0), dst);
    if (format() == TextureFormat::RGB24) {
      for (auto p = dst; p != dst + (x1 - x0); ++p) p->a = 255;  // no alpha to keep
    }
  }
}

}  // namespace Engine::UI
