/*
 * Turns UTF-8 text into pixels: fontconfig picks a file for a family, SDL_ttf opens it, and
 * measuring or drawing splits a string into pieces that one face each can show. Font holds paths,
 * not open faces, so its methods fetch faces by path, size and style from one process-wide cache,
 * which also keeps the fonts found by family and a few recent widths. Measuring and drawing use
 * the same splitting and the same width lookup, so a drawn run advances by the width it was
 * measured at. Resetting the cache closes the faces, and the next call opens them again.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Utf8Append.h"

namespace Engine::UI {

namespace {

// Orders face keys, and finds one by a path it does not copy (a lookup runs for every
// measured or drawn run).
struct FaceLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    // Both sides become string views, so a stored key holding a string and a probe holding a view
    // compare alike, with size and style breaking ties between equal paths.
    return std::make_tuple(std::string_view(std::get<0>(a)), std::get<1>(a), std::get<2>(a)) <
           std::make_tuple(std::string_view(std::get<0>(b)), std::get<1>(b), std::get<2>(b));
  }
};

// SDL_ttf faces by (file, size, style); opened on first use, closed by ResetCache.
struct FaceCache {
  // A null value records a file that could not be opened, so callers must test what they get.
  std::map<std::tuple<std::string, int, int>, TTF_Font*, FaceLess> faces;
  std::map<std::string, std::shared_ptr<Font>> fonts;  // by requested family
  std::shared_ptr<Font> defaultFont;
  bool ttfReady = false;
  bool fontconfigReady = false;
  struct Measured {
    const TTF_Font* face = nullptr;  // not a Ref: a key only, forgotten when the faces close
    std::string text;
    int width = 0;
  };
  // A small ring: once all eight slots are filled, each new width overwrites the oldest one.
  std::array<Measured, 8> measured;
  size_t nextMeasured = 0;

  ~FaceCache() { Clear(); }

  // Also run by the destructor, and may be followed by further use: both ready flags drop to
  // false, so the libraries start again on demand.
  void Clear() {
    // Remembered widths go first because they are keyed by raw face address; a face opened later
    // could land at the same address and match a stale width.
    measured.fill(Measured{});
    for (auto& [key, face] : faces) TTF_CloseFont(face);
    faces.clear();
    fonts.clear();
    defaultFont.reset();
    // Faces must be closed before this, as SDL_ttf requires a running library to close them.
    if (ttfReady) TTF_Quit();
    ttfReady = false;
    // fontconfig keeps its configuration in globals; release it so leak checks stay clean.
    if (fontconfigReady) FcFini();
    fontconfigReady = false;
  }

  // TTF_SizeUTF8's width of `text`, remembered for the last few strings: a text drawn
  // right after it was measured (a clock's new minute) is shaped once for both.
  int Width(TTF_Font* face, const std::string& text) {
    for (const Measured& m : measured)
      if (m.face == face && m.text == text) return m.width;
    int w = 0, h = 0;
    // A failed measurement counts as zero width and takes no slot, so the same text is tried again
    // next time.
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return 0;
    Measured& slot = measured[nextMeasured];
    nextMeasured = (nextMeasured + 1) % measured.size();
    slot.face = face;
    slot.text = text;
    slot.width = w;
    return w;
  }

  TTF_Font* Get(const std::string& path, int size, FontStyle style) {
    // Clamped before the key is built, so sizes 0 and -3 share the entry for size 1.
    if (size < 1) size = 1;
    if (auto it = faces.find(std::make_tuple(std::string_view(path), size, static_cast<int>(style))); it != faces.end())
      return it->second;
    // The path is copied only here, after a miss.
    const auto key = std::make_tuple(path, size, static_cast<int>(style));
    if (!ttfReady) {
      // A failed start is not remembered in the map, so the next call tries again.
      if (TTF_Init() != 0) {
        Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
        return nullptr;
      }
      ttfReady = true;
    }
    TTF_Font* face = TTF_OpenFont(path.c_str(), size);
    if (face == nullptr) {
      Log::Error("can not open font " + path + ": " + TTF_GetError());
      // Remembering the failure means a bad file is tried and logged once per size and style, not
      // on every draw, until the cache is cleared.
      faces[key] = nullptr;
      return nullptr;
    }
    // Strings arrive shaped and in visual order: lay them out strictly left to right
    // with the common script, so no shaper reorders or rejoins them.
    TTF_SetFontDirection(face, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face, "Zyyy");
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(face, ttfStyle);
    faces[key] = face;
    return face;
  }
};

FaceCache& Cache() {
  static FaceCache cache;
  return cache;
}

std::mutex& FontconfigMutex() {
  static std::mutex m;
  return m;
}

// The file fontconfig chooses for a family, with the family it really matched.
std::pair<std::string, std::string> MatchFamily(std::string_view family) {
  std::lock_guard lock(FontconfigMutex());
  if (FcInit() == FcFalse) return {};
  // Tells Clear that fontconfig has something to release.
  Cache().fontconfigReady = true;
  std::string name(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (pattern == nullptr) return {};
  // Configuration rules and then defaults must be applied to the pattern before matching, or the
  // match ignores the user's aliases and preferences.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return {};
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  // Copies are needed because the strings read from the match belong to it and die with it below.
  std::pair<std::string, std::string> out;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
    out.first = reinterpret_cast<const char*>(file);
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily != nullptr)
    out.second = reinterpret_cast<const char*>(matchedFamily);
  FcPatternDestroy(match);
  return out;
}

bool SameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 0x7F can be as plain char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
std::uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // A stray continuation byte or a sequence cut off by the end of the string consumes one byte, so
  // decoding always moves on and resumes at the next byte.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

// Each range maps by a constant offset: U+0665 becomes U+06F5, and U+FEDB becomes U+FB90. Other
// code points come back unchanged, which Split uses to tell that there is nothing to substitute.
std::uint32_t Font::PersianShape(std::uint32_t cp) {
  if (cp >= 0x0664 && cp <= 0x0666) return cp - 0x0664 + 0x06F4;  // digits four to six
  if (cp >= 0xFED9 && cp <= 0xFEDC) return cp - 0xFED9 + 0xFB8E;  // kaf: isolated, final, initial, medial
  return cp;
}

struct Font::Impl {
  // Pieces of a string that one face draws, in order.
  struct Piece {
    // Points into the Font being split, either its main path or a fallback, so it is valid only
    // while that Font lives.
    const std::string* path = nullptr;
    std::string text;
  };

  // Into `pieces`, whose first entries it reuses (their strings keep their room, so a
  // steady caller allocates nothing); answers how many it filled.
  static size_t Split(const Font& font, std::string_view utf8, int size, FontStyle style, std::vector<Piece>& pieces) {
    size_t used = 0;
    // May be null when the main file can't be opened. Pieces then keep the main path, and both
    // measuring and drawing skip them.
    TTF_Font* main = Cache().Get(font._path, size, style);
    size_t i = 0;
    while (i < utf8.size()) {
      const size_t start = i;
      const std::uint32_t given = NextCodePoint(utf8, i);
      const std::string* path = &font._path;
      // The Persian glyph where a face has it; the given code point otherwise.
      std::uint32_t cp = given;
      const std::uint32_t persian = PersianShape(given);
      // This step only settles which code point to use; the next one picks the face. If only a
      // fallback has the Persian glyph, the main face fails the later test and the same fallback
      // is found again, since both loops go in the same order.
      if (persian != given) {
        if (main != nullptr && TTF_GlyphIsProvided32(main, persian)) {
          cp = persian;
        } else {
          for (const std::string& fallback : font._fallbacks) {
            TTF_Font* face = Cache().Get(fallback, size, style);
            if (face != nullptr && TTF_GlyphIsProvided32(face, persian)) {
              cp = persian;
              break;
            }
          }
        }
      }
      // Spaces and controls stay with the main face so that runs are not cut needlessly.
      if (cp > 0x20 && main != nullptr && !TTF_GlyphIsProvided32(main, cp)) {
        for (const std::string& fallback : font._fallbacks) {
          TTF_Font* face = Cache().Get(fallback, size, style);
          if (face != nullptr && TTF_GlyphIsProvided32(face, cp)) {
            path = &fallback;
            break;
          }
        }
      }
      // Comparing addresses is enough, since every path points into the same Font. Neighbours on
      // the same face join one piece, so a word is rendered whole.
      if (used == 0 || pieces[used - 1].path != path) {
        if (used == pieces.size()) pieces.emplace_back();
        pieces[used].path = path;
        pieces[used].text.clear();
        ++used;
      }
      // An unchanged code point is copied as its original bytes; a substituted one has to be
      // encoded anew.
      if (cp == given) {
        pieces[used - 1].text.append(utf8.substr(start, i - start));
      } else {
        AppendUtf8(pieces[used - 1].text, cp);
      }
    }
    return used;
  }
};

Font::Font(std::string name, std::string path, std::vector<std::string> fallbacks)
    : _name(std::move(name)), _path(std::move(path)), _fallbacks(std::move(fallbacks)) {}

// Cached under the requested name, while the Font carries the matched one. A failed match returns
// null and is not cached, so a later call asks fontconfig again.
std::shared_ptr<Font> Font::Find(std::string_view family) {
  auto& cache = Cache();
  std::string key(family);
  if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
  auto [path, matched] = MatchFamily(family);
  if (path.empty()) return nullptr;
  std::vector<std::string> fallbacks;
  for (const char* fallbackFamily : {"DejaVu Sans", "Noto Sans"}) {
    auto [fallbackPath, fallbackMatched] = MatchFamily(fallbackFamily);
    // Both fallback families may resolve to the main file or to one another; keeping each file
    // once avoids testing the same face twice.
    if (!fallbackPath.empty() && fallbackPath != path &&
        std::find(fallbacks.begin(), fallbacks.end(), fallbackPath) == fallbacks.end())
      fallbacks.push_back(fallbackPath);
  }
  auto font = std::make_shared<Font>(matched.empty() ? key : matched, path, std::move(fallbacks));
  cache.fonts[key] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  auto& cache = Cache();
  if (cache.defaultFont) return cache.defaultFont;
  for (const char* family : {"Noto Sans Arabic", "DejaVu Sans"}) {
    auto [path, matched] = MatchFamily(family);
    // The match must really be the family asked for, because fontconfig would offer a substitute
    // for a missing one and the loop would never reach its second choice.
    if (!path.empty() && SameFamily(matched, family)) return cache.defaultFont = Find(family);
  }
  return cache.defaultFont = Find("sans-serif");
}

// Fonts still held by callers stay usable, as they reopen their faces by path.
void Font::ResetCache() { Cache().Clear(); }

float Font::MeasureWidth(std::string_view utf8, int size, FontStyle style) const {
  float width = 0.0f;
  // Kept between calls to reuse its storage. Entries at or past count are leftovers from earlier
  // strings and must not be read.
  thread_local std::vector<Impl::Piece> pieces;
  const size_t count = Impl::Split(*this, utf8, size, style, pieces);
  for (size_t p = 0; p < count; ++p) {
    const Impl::Piece& piece = pieces[p];
    TTF_Font* face = Cache().Get(*piece.path, size, style);
    if (face != nullptr) width += static_cast<float>(Cache().Width(face, piece.text));
  }
  return width;
}

// Taken from the main face in normal style, whatever fallbacks a string may need; without a face
// the size itself stands in.
int Font::Ascent(int size) const {
  TTF_Font* face = Cache().Get(_path, size, FontStyle::Normal);
  return face != nullptr ? TTF_FontAscent(face) : size;
}

int Font::Descent(int size) const {
  TTF_Font* face = Cache().Get(_path, size, FontStyle::Normal);
  // SDL_ttf reports the descent as negative below the baseline, so -5 becomes 5 here.
  return face != nullptr ? -TTF_FontDescent(face) : 0;
}

int Font::LineHeight(int size) const {
  TTF_Font* face = Cache().Get(_path, size, FontStyle::Normal);
  return face != nullptr ? TTF_FontLineSkip(face) : size;
}

// Blends the run onto the canvas with its left edge at x and returns the advance in pixels, which
// includes parts clipped away.
int Font::DrawRun(PixelCanvas& canvas, const TextRun& run, int size, int x, int baseline) const {
  const int start = x;
  // Colour is packed with red in the top byte and alpha in the lowest: 0xFF000080 is red 255 with
  // alpha 128.
  const int r = static_cast<int>((run.rgba >> 24) & 0xFF);
  const int g = static_cast<int>((run.rgba >> 16) & 0xFF);
  const int b = static_cast<int>((run.rgba >> 8) & 0xFF);
  const int a = static_cast<int>(run.rgba & 0xFF);
  thread_local std::vector<Impl::Piece> pieces;
  const size_t count = Impl::Split(*this, run.text, size, run.style, pieces);
  for (size_t p = 0; p < count; ++p) {
    const Impl::Piece& piece = pieces[p];
    TTF_Font* face = Cache().Get(*piece.path, size, run.style);
    if (face == nullptr || piece.text.empty()) continue;
    const int w = Cache().Width(face, piece.text);
    // Rendered in white because only the alpha channel is read back, as glyph coverage; the run's
    // colour is applied while blending.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
      // A piece that can't be rendered still takes up its width, so later pieces stay where
      // measuring put them.
      x += w;
      continue;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = converted;
      if (surface == nullptr) {
        x += w;
        continue;
      }
    }
    // Worked out per piece, since fallback faces differ in ascent and must share the baseline:
    // with baseline 20 and ascent 15 the surface starts at row 5.
    const int top = baseline - TTF_FontAscent(face);
    // The columns that land on the canvas.
    const int sx0 = std::max(0, -x);
    // With x = -5 the first five columns are skipped; with x = 90 on a canvas 100 wide, at most
    // ten are drawn.
    const int sx1 = std::min(surface->w, canvas.width - x);
    SDL_LockSurface(surface);
    for (int sy = 0; sy < surface->h && sx0 < sx1; ++sy) {
      const int dy = top + sy;
      if (dy < 0 || dy >= canvas.height) continue;
      // Pitch is in bytes and may include padding, so the row is found on a byte pointer before it
      // is read as pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               static_cast<ptrdiff_t>(sy) * surface->pitch);
      std::uint8_t* line = &canvas.rgba[static_cast<size_t>(dy) * static_cast<size_t>(canvas.width) * 4];
      for (int sx = sx0; sx < sx1; ++sx) {
        const int coverage = static_cast<int>(row[sx] >> 24);
        // Coverage scaled by the run's alpha: 128 and 128 give 64.
        const int sa = coverage * a / 255;
        if (sa == 0) continue;
        std::uint8_t* d = &line[static_cast<size_t>(x + sx) * 4];
        const int da = d[3];
        if (da == 0 || sa == 255) {
          // Over nothing, or opaque: the blend below comes to the run's colour at sa.
          d[0] = static_cast<std::uint8_t>(r);
          d[1] = static_cast<std::uint8_t>(g);
          d[2] = static_cast<std::uint8_t>(b);
          d[3] = static_cast<std::uint8_t>(sa);
          continue;
        }
        // Source-over with straight alpha. White at sa 128 over black at da 128 gives outA = 128 +
        // 63 = 191 and a channel of 255 * 128 / 191 = 170. outA can't be zero, as sa is above zero
        // here.
        const int outA = sa + da * (255 - sa) / 255;
        auto mix = [&](int sc, int dc) { return (sc * sa + dc * da * (255 - sa) / 255) / outA; };
        d[0] = static_cast<std::uint8_t>(mix(r, d[0]));
        d[1] = static_cast<std::uint8_t>(mix(g, d[1]));
        d[2] = static_cast<std::uint8_t>(mix(b, d[2]));
        d[3] = static_cast<std::uint8_t>(outA);
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // Advances by the measured width, not the surface width, which can differ.
    x += w;
  }
  return x - start;
}

}  // namespace Engine::UI
