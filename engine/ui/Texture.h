// Textures with pixels. Texture holds width x height RGBA bytes, rows from the
// bottom (y = 0 is the lowest row, as screen coordinates run). Texture2D adds image
// decoding (PNG, JPEG) and encoding; RenderTexture is a pixel buffer that drawing code
// writes into. Backends upload a texture again when its version() moves (Apply()).
// Sizes below 1 are a caller's error (ArgumentException); pixel reads outside the
// texture clamp to the edge, writes outside it are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTarget.h"

namespace Engine::UI {

enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
 public:
  Texture(int width, int height);
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  // Unique for the process, never reused: backends key their uploads by it.
  std::uint64_t id() const { return _id; }
  std::uint64_t version() const { return _version; }

  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
  void SetPixel32(int x, int y, Color32 c);
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32(c)); }
  const std::vector<Color32>& GetPixels32() const { return _pixels; }
  // Replaces every pixel; the size must be width x height (else ArgumentException).
  void SetPixels32(std::vector<Color32> pixels);
  // The pixels as RGBA bytes with rows from the top, as image files and SDL take them.
  void GetRgbaTopDown(Bytes& rgba) const;
  // Takes width x height RGBA bytes (rows from the top), resizing to that size, and
  // applies them.
  void SetRgbaTopDown(int width, int height, const std::uint8_t* rgba);
  // Width x height RGBA bytes, rows from the bottom as kept here, copied over
  // every pixel and applied (a movie's frames; nothing is allocated).
  void LoadRawRgba(const std::uint8_t* rgba);
  // Makes pixel changes visible to the backends.
  void Apply() { ++_version; }
  // Changes the size; the pixels become transparent black.
  void Resize(int width, int height);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

 protected:
  int _width;
  int _height;
  std::vector<Color32> _pixels;

 private:
  std::uint64_t _id;
  std::uint64_t _version = 1;
};

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  TextureFormat format() const { return _format; }

  // Decodes PNG or JPEG data into this texture, resizing it. Bad data: false, the
  // texture unchanged.
  bool LoadImage(const Bytes& data);
  Bytes EncodeToPNG() const;
  // Quality 1..100 (75 when left out).
  Bytes EncodeToJPG(int quality = 75) const;
  // Copies the `source` rectangle (pixels, from the bottom-left) of the active render
  // texture to (destX, destY) of this one; parts outside either are left out. Nothing
  // without an active render texture. Apply() to show the change.
  void ReadPixels(const Rect& source, int destX, int destY);

 private:
  TextureFormat _format;
};

// The GPU side of a render texture can be lost (a device reset): IsCreated() then
// reads false until Create() makes it again; its pixels are then cleared.
class RenderTexture : public Texture, public RenderTarget {
 public:
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default)
      : Texture(width, height), _depth(depth), _format(format) {}
  // Fills every pixel with one colour (a clear before drawing).
  void Clear(Color32 c);

  int depth() const { return _depth; }
  RenderTextureFormat format() const { return _format; }
  bool IsCreated() const { return _created; }
  bool Create();
  void Release() { _created = false; }

  // Where ReadPixels reads from; nullptr: none. Not owned: whoever sets it clears it.
  static RenderTexture* active();
  static void SetActive(RenderTexture* texture);

  int targetWidth() const override { return width(); }
  int targetHeight() const override { return height(); }
  void ClearTarget(const Color& color) override { Clear(Color32(color)); }

 private:
  int _depth;
  RenderTextureFormat _format;
  bool _created = true;
};

}  // namespace Engine::UI
