#include "engine/ui/TextureBlur.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {

// The passes run over the pixels as flat bytes (r g b a, r g b a, ...), so that
// the compiler works on many channels at once.
static_assert(sizeof(Color32) == 4, "a pixel is its four channel bytes");

std::uint8_t* Bytes(std::vector<Color32>& pixels) { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
const std::uint8_t* Bytes(const std::vector<Color32>& pixels) {
  return reinterpret_cast<const std::uint8_t*>(pixels.data());
}

// Division of a window's sum (at most 255 x window) by the window, rounded down,
// as a multiply and a shift: exact for such sums.
// Windows up to 16: 16-bit sums and a 16-bit multiply-high, which vectorise
// ((s * ceil(2^16 / window)) >> 16 is s / window while 255 x window x (window - 1)
// stays below 2^16).
struct NarrowDivider {
  using Sum = std::uint16_t;
  static constexpr int kMaxWindow = 16;
  std::uint16_t mul;
  explicit NarrowDivider(int window)
      : mul(static_cast<std::uint16_t>(((1U << 16) + static_cast<unsigned>(window) - 1) /
                                       static_cast<unsigned>(window))) {}
  std::uint8_t operator()(Sum sum) const {
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(sum) * mul) >> 16);
  }
};
// Wider windows: 32-bit sums and a 64-bit multiply.
struct WideDivider {
  using Sum = std::uint32_t;
  std::uint64_t mul;
  explicit WideDivider(int window)
      : mul(((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(window) - 1) / static_cast<std::uint64_t>(window)) {}
  std::uint8_t operator()(Sum sum) const { return static_cast<std::uint8_t>((sum * mul) >> 32); }
};

// dst[j] = div(s[j]) for a run of sums: a loop of its own, which vectorises. The
// narrow divider's is a multiply-high and a pack, written out (compilers miss it
// once the multiplier is known to fit).
void Divide(const std::uint32_t* s, std::uint8_t* dst, std::ptrdiff_t n, const WideDivider& div) {
  for (std::ptrdiff_t j = 0; j < n; ++j) dst[j] = div(s[j]);
}
void Divide(const std::uint16_t* s, std::uint8_t* dst, std::ptrdiff_t n, const NarrowDivider& div) {
  std::ptrdiff_t j = 0;
#if defined(__SSE2__)
  const __m128i mul = _mm_set1_epi16(static_cast<short>(div.mul));
  for (; j + 16 <= n; j += 16) {
    const __m128i low = _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + j)), mul);
    const __m128i high = _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + j + 8)), mul);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_packus_epi16(low, high));
  }
#endif
  for (; j < n; ++j) dst[j] = div(s[j]);
}

// Up to this radius a row's window is summed afresh for each pixel (a few whole-row
// additions, which vectorise); beyond it, slid along the row channel by channel.
constexpr int kDirectRowRadius = 4;

// One box pass of width 2r+1 along each row (n bytes of w pixels), edges clamped.
template <class Div>
void BoxRows(const std::uint8_t* in, std::uint8_t* out, int w, int h, int r, const Div& div,
             std::vector<typename Div::Sum>& sums) {
  using Sum = typename Div::Sum;
  const auto n = static_cast<std::ptrdiff_t>(w) * 4;
  sums.resize(static_cast<std::size_t>(n));
  Sum* s = sums.data();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = in + y * n;
    std::uint8_t* dst = out + y * n;
    if (r <= kDirectRowRadius) {
      std::fill(s, s + n, Sum{0});
      for (int k = -r; k <= r; ++k) {
        // Pixels whose neighbour k away lies inside the row, then the clamped ones.
        const std::ptrdiff_t from = std::clamp(-k, 0, w) * 4, to = std::clamp(w - k, 0, w) * 4;
        const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(k) * 4;
        for (std::ptrdiff_t j = from; j < to; ++j) s[j] = static_cast<Sum>(s[j] + row[j + shift]);
        for (std::ptrdiff_t j = 0; j < from; ++j) s[j] = static_cast<Sum>(s[j] + row[j % 4]);
        for (std::ptrdiff_t j = std::max(to, from); j < n; ++j) s[j] = static_cast<Sum>(s[j] + row[n - 4 + j % 4]);
      }
      Divide(s, dst, n, div);
      continue;
    }
    Sum c[4] = {0, 0, 0, 0};
    for (int i = -r; i <= r; ++i)
      for (int ch = 0; ch < 4; ++ch) c[ch] = static_cast<Sum>(c[ch] + row[std::clamp(i, 0, w - 1) * 4 + ch]);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* add = row + std::min(x + r + 1, w - 1) * 4;
      const std::uint8_t* drop = row + std::max(x - r, 0) * 4;
      for (int ch = 0; ch < 4; ++ch) {
        dst[x * 4 + ch] = div(c[ch]);
        c[ch] = static_cast<Sum>(c[ch] + add[ch] - drop[ch]);
      }
    }
  }
}

// The same down the columns, sweeping whole rows so memory is read in order.
template <class Div>
void BoxColumns(const std::uint8_t* in, std::uint8_t* out, int w, int h, int r, const Div& div,
                std::vector<typename Div::Sum>& sums) {
  using Sum = typename Div::Sum;
  const auto n = static_cast<std::ptrdiff_t>(w) * 4;
  sums.assign(static_cast<std::size_t>(n), Sum{0});
  Sum* s = sums.data();
  auto row = [&](int y) { return in + std::clamp(y, 0, h - 1) * n; };
  for (int i = -r; i <= r; ++i) {
    const std::uint8_t* src = row(i);
    for (std::ptrdiff_t j = 0; j < n; ++j) s[j] = static_cast<Sum>(s[j] + src[j]);
  }
  for (int y = 0; y < h; ++y) {
    std::uint8_t* dst = out + y * n;
    const std::uint8_t* add = row(y + r + 1);
    const std::uint8_t* drop = row(y - r);
    Divide(s, dst, n, div);
    for (std::ptrdiff_t j = 0; j < n; ++j) s[j] = static_cast<Sum>(s[j] + add[j] - drop[j]);
  }
}

template <class Div>
void Passes(std::vector<Color32>& out, int w, int h, int r) {
  const Div div(2 * r + 1);
  thread_local std::vector<Color32> scratch;
  thread_local std::vector<typename Div::Sum> sums;
  scratch.resize(out.size());
  for (int pass = 0; pass < 3; ++pass) {
    BoxRows(Bytes(out), Bytes(scratch), w, h, r, div, sums);
    BoxColumns(Bytes(scratch), Bytes(out), w, h, r, div, sums);
  }
}

void Blur(std::vector<Color32>& out, int w, int h, int radius) {
  if (radius <= 0 || w <= 0 || h <= 0) return;
  // Three boxes of a third of the radius each spread like a Gaussian of that radius.
  const int r = std::max(1, radius / 3);
  if (2 * r + 1 <= NarrowDivider::kMaxWindow) {
    Passes<NarrowDivider>(out, w, h, r);
  } else {
    Passes<WideDivider>(out, w, h, r);
  }
}

// The average of each scale x scale block (the remainder of a side left out).
template <int Scale>
void Shrink(const std::vector<Color32>& source, int w, std::vector<Color32>& out, int width, int height) {
  constexpr int kShift = Scale == 2 ? 2 : 4;
  static_assert(Scale == 2 || Scale == 4, "halves or quarters");
  const std::uint8_t* in = Bytes(source);
  std::uint8_t* dst = Bytes(out);
  const auto n = static_cast<std::ptrdiff_t>(w) * 4;
  thread_local std::vector<std::uint16_t> columns;
  columns.resize(static_cast<std::size_t>(n));
  std::uint16_t* c = columns.data();
  for (int y = 0; y < height; ++y) {
    // The block's rows added first, then each block's columns.
    const std::uint8_t* first = in + static_cast<std::ptrdiff_t>(y) * Scale * n;
    for (std::ptrdiff_t j = 0; j < n; ++j) c[j] = first[j];
    for (int dy = 1; dy < Scale; ++dy) {
      const std::uint8_t* row = first + dy * n;
      for (std::ptrdiff_t j = 0; j < n; ++j) c[j] = static_cast<std::uint16_t>(c[j] + row[j]);
    }
    std::uint8_t* line = dst + static_cast<std::ptrdiff_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      for (int ch = 0; ch < 4; ++ch) {
        unsigned sum = 0;
        for (int dx = 0; dx < Scale; ++dx) sum += c[(x * Scale + dx) * 4 + ch];
        line[x * 4 + ch] = static_cast<std::uint8_t>(sum >> kShift);
      }
    }
  }
}

}  // namespace

void BlurPixels(const Texture& source, int radius, std::vector<Color32>& out) {
  const std::vector<Color32>& pixels = source.GetPixels32();
  out.assign(pixels.begin(), pixels.end());
  Blur(out, source.width(), source.height(), radius);
}

void BlurForDrawing(const Texture& source, int radius, std::vector<Color32>& out, int& width, int& height) {
  const int w = source.width(), h = source.height();
  int scale = radius >= 8 ? 4 : radius >= 2 ? 2 : 1;
  while (scale > 1 && (w < scale || h < scale)) scale /= 2;
  if (scale == 1) {
    width = w;
    height = h;
    BlurPixels(source, radius, out);
    return;
  }
  width = w / scale;
  height = h / scale;
  out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (scale == 2) {
    Shrink<2>(source.GetPixels32(), w, out, width, height);
  } else {
    Shrink<4>(source.GetPixels32(), w, out, width, height);
  }
  Blur(out, width, height, radius / scale);
}

}  // namespace Engine::UI
