/*
 * Rotates and rescales images held as row-major colour vectors, with texture versions that copy
 * the pixels out, transform them and store them back. Scale cuts the target rows into bands and
 * fills them on several threads, reading one shared source and writing separate rows, so no lock
 * is needed. How many threads it may use comes from a process-wide setting that Bands reads on
 * each run. The small component at the end switches the screen's sleep timeout with application
 * focus.
 */
#include "base/helpers/TextureUtility.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/core/Display.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework {

using Engine::Color;

namespace {

// With the initial 0, Bands yields a single band and scaling stays on the calling thread until
// SetDesiredCores is given 2 or more.
std::atomic<int> gDesiredCores{0};

std::vector<Color> PixelsOf(const Engine::UI::Texture& texture) {
  std::vector<Color> pixels;
  pixels.reserve(texture.GetPixels32().size());
  for (const auto& p : texture.GetPixels32()) pixels.emplace_back(p);
  return pixels;
}

// `pixels` must hold width * height entries in row order. The texture takes its new size first, so
// that the pixels set afterwards match it.
void Store(Engine::UI::Texture& texture, int width, int height, const std::vector<Color>& pixels) {
  texture.Resize(width, height);
  std::vector<Engine::Color32> bytes;
  bytes.reserve(pixels.size());
  for (const Color& c : pixels) bytes.emplace_back(c);
  texture.SetPixels32(std::move(bytes));
  texture.Apply();
}

// The shared inputs of one run; each band writes only its own rows of `out`.
struct Run {
  const std::vector<Color>* in;  // not a Ref: the caller's buffers, alive until every band has joined
  std::vector<Color>* out;  // not a Ref: the caller's, like in
  int w, w2;
  float ratioX, ratioY;
  bool bilinear;
};

void FillBand(const Run& run, TextureUtility::ThreadData band) {
  const std::vector<Color>& src = *run.in;
  std::vector<Color>& dst = *run.out;
  // Keeps reads inside the source. In a bilinear run on an image one row high, row2 lies past the
  // end and is drawn back to the last pixel; its weight is 0 there.
  const auto at = [&](long i) { return src[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(src.size()) - 1))]; };
  for (int y = band.start; y < band.end; ++y) {
    if (!run.bilinear) {
      // The source row is cut to a whole number before the multiplication by the width. With
      // ratioY 1.5, y 1 and width 4 this gives 4, the start of row 1; multiplying first would give
      // 6, the middle of it.
      const long r = static_cast<long>(run.ratioY * static_cast<float>(y)) * run.w;
      for (int x = 0; x < run.w2; ++x) {
        dst[static_cast<std::size_t>(y) * static_cast<std::size_t>(run.w2) + static_cast<std::size_t>(x)] =
            at(static_cast<long>(static_cast<float>(r) + run.ratioX * static_cast<float>(x)));
      }
      continue;
    }
    const float sy = static_cast<float>(y) * run.ratioY;
    const long fy = static_cast<long>(std::floor(sy));
    const long row1 = fy * run.w, row2 = (fy + 1) * run.w;
    const float ty = sy - static_cast<float>(fy);
    for (int x = 0; x < run.w2; ++x) {
      const float sx = static_cast<float>(x) * run.ratioX;
      const long fx = static_cast<long>(std::floor(sx));
      const float tx = sx - static_cast<float>(fx);
      // Blends across the upper and the lower source row by tx, then between the two results by
      // ty.
      dst[static_cast<std::size_t>(y) * static_cast<std::size_t>(run.w2) + static_cast<std::size_t>(x)] = TextureUtility::ColorLerpUnclamped(
          TextureUtility::ColorLerpUnclamped(at(row1 + fx), at(row1 + fx + 1), tx),
          TextureUtility::ColorLerpUnclamped(at(row2 + fx), at(row2 + fx + 1), tx), ty);
    }
  }
}

}  // namespace

int TextureUtility::DesiredCores() { return gDesiredCores.load(); }
void TextureUtility::SetDesiredCores(int cores) { gDesiredCores.store(cores); }

// `value` is not limited to 0..1: 0 gives c1, 1 gives c2, and values outside extend the line past
// them. Alpha is blended like the colours.
Color TextureUtility::ColorLerpUnclamped(const Color& c1, const Color& c2, float value) {
  return Color(c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value, c1.a + (c2.a - c1.a) * value);
}

// `rot` must be another vector than `orig`, as it is resized and written while `orig` is still
// being read. The result is `height` wide and `width` high: rows 0 1 2 / 3 4 5 become 2 5 / 1 4 /
// 0 3.
void TextureUtility::Rotate90(const std::vector<Color>& orig, std::vector<Color>& rot, int width, int height) {
  rot.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Source column W - 1 - i becomes the elements i*H .. i*H + H - 1, from row 0 up.
  for (int i = 0; i < width; ++i) {
    for (int row = 0; row < height; ++row) {
      rot[static_cast<std::size_t>(i) * static_cast<std::size_t>(height) + static_cast<std::size_t>(row)] =
          orig[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(width - 1 - i)];
    }
  }
}

std::vector<Color> TextureUtility::Rotate90(const std::vector<Color>& orig, int width, int height) {
  std::vector<Color> rot;
  Rotate90(orig, rot, width, height);
  return rot;
}

std::shared_ptr<Engine::UI::Texture> TextureUtility::Rotate90(const Engine::UI::Texture& texture) {
  const int w = texture.width(), h = texture.height();
  auto rotated = std::make_shared<Engine::UI::Texture>(h, w);
  std::vector<Color> pixels = Rotate90(PixelsOf(texture), w, h);
  for (Color& c : pixels) c.a = 1.0f;  // 24-bit RGB: alpha is dropped
  Store(*rotated, h, w, pixels);
  return rotated;
}

std::shared_ptr<Engine::UI::Texture> TextureUtility::Rotate180(const Engine::UI::Texture& texture) {
  const int w = texture.width(), h = texture.height();
  auto rotated = std::make_shared<Engine::UI::Texture>(w, h);
  // The first turn swaps the sides, so the second one takes h as its width.
  std::vector<Color> pixels = Rotate90(Rotate90(PixelsOf(texture), w, h), h, w);
  for (Color& c : pixels) c.a = 1.0f;
  Store(*rotated, w, h, pixels);
  return rotated;
}

std::vector<TextureUtility::ThreadData> TextureUtility::Bands(int newHeight, int processors) {
  // The row count caps n so that every band has at least one row, and the outer max keeps one band
  // when the setting or the height is 0. Ten rows with 4 cores wanted and 8 present give 0-2, 2-4,
  // 4-6 and 6-10, ends excluded.
  const int n = std::max(1, std::min({DesiredCores(), processors, newHeight}));
  const int band = newHeight / n;
  std::vector<ThreadData> bands;
  for (int k = 0; k < n - 1; ++k) bands.push_back({k * band, (k + 1) * band});
  bands.push_back({(n - 1) * band, newHeight});  // the remainder rows fall to the last band
  return bands;
}

std::vector<Color> TextureUtility::Scale(const std::vector<Color>& pixels, int width, int height, int newWidth, int newHeight,
                                         bool useBilinear) {
  // Negative sizes are raised to 0 before the cast, which would turn them into huge counts. An
  // empty source with a valid target size returns default colours.
  std::vector<Color> out(static_cast<std::size_t>(std::max(newWidth, 0)) * static_cast<std::size_t>(std::max(newHeight, 0)));
  if (newWidth <= 0 || newHeight <= 0 || pixels.empty()) return out;
  Run run{&pixels, &out, width, newWidth, 0.0f, 0.0f, useBilinear};
  if (useBilinear) {
    // Measuring from width - 1 keeps the right-hand neighbour within the row: 4 columns to 8 give
    // a step of 0.375, so the last x reads at 2.625 and blends columns 2 and 3. A side of one
    // pixel divides to infinity and ends as a step of 0.
    run.ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(width - 1));
    run.ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(height - 1));
  } else {
    run.ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
    run.ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
  }
  // hardware_concurrency may return 0 when the count is unknown.
  const auto processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::vector<ThreadData> bands = Bands(newHeight, processors);
  // Workers take every band but the last, which the calling thread fills; joining
  // them is the wait for all bands.
  std::vector<std::thread> workers;
  workers.reserve(bands.size() - 1);
  // std::thread copies its arguments, so cref is what makes the workers share `run`. It lives on
  // this stack frame, as `out` does, hence the join before returning.
  for (std::size_t k = 0; k + 1 < bands.size(); ++k) workers.emplace_back(FillBand, std::cref(run), bands[k]);
  FillBand(run, bands.back());
  for (std::thread& t : workers) t.join();
  return out;
}

void TextureUtility::ScalePoint(Engine::UI::Texture& texture, int newWidth, int newHeight) {
  // Scale finishes as an argument before Store runs, so it still sees the old size and pixels.
  Store(texture, newWidth, newHeight, Scale(PixelsOf(texture), texture.width(), texture.height(), newWidth, newHeight, false));
}

void TextureUtility::ScaleBilinear(Engine::UI::Texture& texture, int newWidth, int newHeight) {
  Store(texture, newWidth, newHeight, Scale(PixelsOf(texture), texture.width(), texture.height(), newWidth, newHeight, true));
}

void AvoidScreenSleep::Awake() { Engine::Display::SetSleepTimeout(Engine::Display::NeverSleep); }

void AvoidScreenSleep::OnApplicationFocus(bool focused) {
  // Losing focus hands the timeout back to the system, and regaining it blocks sleep again.
  Engine::Display::SetSleepTimeout(focused ? Engine::Display::NeverSleep : Engine::Display::SystemSetting);
}

}  // namespace Tarvo::Framework
