// RenderTarget: what a camera can draw into instead of the screen (the UI layer's
// RenderTexture is one). The camera clears it, then the installed painters draw;
// without a painter (headless, no 3D drawing) it holds the clear colour only.
// RenderSettings: the scene's sky.
// SystemInfo: what the device offers for rendering into textures; tests change it.
#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace Engine {

class Material;

// The scene's drawing settings: the sky drawn behind cameras that clear to it (empty: none).
class RenderSettings {
 public:
  static const std::shared_ptr<Material>& skybox();
  static void SetSkybox(std::shared_ptr<Material> sky);
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual int targetWidth() const = 0;
  virtual int targetHeight() const = 0;
  virtual void ClearTarget(const Color& color) = 0;
};

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, ARGB4444 = 5, Default = 7 };

class SystemInfo {
 public:
  static int maxTextureSize();
  static bool supportsRenderTextures();
  static bool SupportsRenderTextureFormat(RenderTextureFormat format);

  static void SetMaxTextureSizeForTests(int size);
  static void SetSupportsRenderTexturesForTests(bool supported);
  // Every format supported unless listed here (tests).
  static void SetUnsupportedFormatsForTests(unsigned mask);
  static void ResetForTests();
};

}  // namespace Engine
