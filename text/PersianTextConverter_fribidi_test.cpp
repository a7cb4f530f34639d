// Cross-check of the shaping converter against GNU FriBidi's Arabic shaping
// and bidirectional reordering (fribidi_log2vis, which shapes with
// FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC), over the installed Persian
// word lists and generated mixed sentences. The two agree except where this
// system's own rules differ; each such rule is listed below as a rewrite of
// FriBidi's result into ours, and the test counts how often each one applied.
#include <gtest/gtest.h>

#if WG_HAVE_FRIBIDI

#include <fribidi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"
#include "text/testing/ShapingTestSupport.h"

namespace Tarvo::Framework::Text {
namespace {

using Testing::Hex;

std::vector<FriBidiChar> CodePoints(std::u16string_view text) {
  std::vector<FriBidiChar> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      out.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// One visual position of FriBidi's result: the logical position it shows and
// the code point shown there.
struct Unit {
  FriBidiStrIndex logical;
  FriBidiChar c;
};

struct FriBidiRun {
  std::vector<FriBidiChar> visual;
  std::vector<FriBidiStrIndex> visualToLogical;
  std::vector<FriBidiStrIndex> logicalToVisual;
};

// fribidi_log2vis in a right-to-left paragraph (it shapes with
// FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC).
FriBidiRun RunFriBidi(const std::vector<FriBidiChar>& logical) {
  const auto length = static_cast<FriBidiStrIndex>(logical.size());
  FriBidiRun run{std::vector<FriBidiChar>(logical.size() + 1),
                 std::vector<FriBidiStrIndex>(logical.size() + 1),
                 std::vector<FriBidiStrIndex>(logical.size() + 1)};
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (length > 0 && fribidi_log2vis(logical.data(), length, &direction, run.visual.data(),
                                    run.logicalToVisual.data(), run.visualToLogical.data(),
                                    nullptr) == 0) {
    ADD_FAILURE() << "fribidi_log2vis failed";
  }
  run.visual.resize(logical.size());
  run.visualToLogical.resize(logical.size());
  run.logicalToVisual.resize(logical.size());
  return run;
}

// Shapes from one run, order from another (the same text, or the text with
// the directions our rules give its items).
std::vector<Unit> Compose(const FriBidiRun& shapes, const FriBidiRun& order) {
  std::vector<Unit> units;
  for (FriBidiStrIndex logical : order.visualToLogical) {
    units.push_back({logical, shapes.visual[shapes.logicalToVisual[logical]]});
  }
  return units;
}

std::u16string ToUtf16(const std::vector<Unit>& units) {
  std::u16string out;
  for (const Unit& u : units) {
    if (u.c == 0xFEFF) continue;  // where a ligature took two letters
    if (u.c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((u.c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((u.c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(u.c);
    }
  }
  return out;
}

struct Context {
  const std::vector<FriBidiChar>& logical;
  const PersianCharacterMap& map;

  const PersianCharacter* Entry(FriBidiChar c) const {
    return c <= 0xFFFF ? map.GetMappedCharacter(static_cast<char16_t>(c)) : nullptr;
  }
  // Digits, Latin letters and every code unit without an entry, but not the space.
  bool LeftToRightItem(FriBidiChar c) const {
    const PersianCharacter* pc = Entry(c);
    return c != u' ' && (pc == nullptr || pc->LeftToRight());
  }
  // Items that neither open nor end a run: the space, and a full stop or
  // slash that has an entry (without one, a slash is a left-to-right item).
  bool NeitherOpensNorEnds(FriBidiChar c) const {
    return c == u' ' || ((c == u'.' || c == u'/') && !LeftToRightItem(c));
  }
  // Whether a left-to-right item comes at or after `i`, before any item that ends a run.
  bool RunFollows(std::size_t i) const {
    while (i < logical.size() && NeitherOpensNorEnds(logical[i])) ++i;
    return i < logical.size() && LeftToRightItem(logical[i]);
  }
};

constexpr FriBidiChar kStrongLeftToRight = u'a';
constexpr FriBidiChar kStrongRightToLeft = 0x05D0;  // a Hebrew letter: strong, joins nothing

void MapUnits(std::vector<Unit>& units, std::initializer_list<std::pair<FriBidiChar, FriBidiChar>> pairs) {
  for (Unit& u : units) {
    for (const auto& [from, to] : pairs) {
      if (u.c == from) {
        u.c = to;
        break;
      }
    }
  }
}

// Replaces each occurrence of the code point `from` by the sequence `to`.
void Expand(std::vector<Unit>& units, FriBidiChar from, std::initializer_list<FriBidiChar> to) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].c != from) continue;
    const FriBidiStrIndex logical = units[i].logical;
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
    for (FriBidiChar c : to) units.insert(units.begin() + static_cast<std::ptrdiff_t>(i++), {logical, c});
    --i;
  }
}

// Where this system's rules differ from FriBidi's. An order rule changes the
// direction FriBidi sees an item with (the order is then FriBidi's reordering
// of the text so classified; the shapes stay FriBidi's); a form rule rewrites
// FriBidi's code points into ours. Applied in the order listed.
struct Difference {
  const char* rule;
  std::function<void(const Context&, std::vector<FriBidiChar>& directions)> order;
  std::function<void(const Context&, std::vector<Unit>& visual)> forms;
};

const std::vector<Difference>& Differences() {
  static const std::vector<Difference> kDifferences = {
      // Order.
      {"digits, Latin letters and code units without an entry are all strongly left-to-right: "
       "a run goes on across spaces, so numbers next to numbers or Latin words read as one run, "
       "and neighbouring unmapped characters (zero-width non-joiner, base hamza) keep their order",
       [](const Context& ctx, std::vector<FriBidiChar>& d) {
         for (std::size_t i = 0; i < d.size(); ++i) {
           if (ctx.LeftToRightItem(ctx.logical[i])) d[i] = kStrongLeftToRight;
         }
       },
       nullptr},
      {"signs of the table (! \u061F \u060C \u061B and the like) are right-to-left items, like "
       "letters: they end a left-to-right run instead of taking the direction around them",
       [](const Context& ctx, std::vector<FriBidiChar>& d) {
         for (std::size_t i = 0; i < d.size(); ++i) {
           const FriBidiChar c = ctx.logical[i];
           if (c == u'.' || c == u'/' || ctx.LeftToRightItem(c) || ctx.Entry(c) == nullptr) continue;
           if (!FRIBIDI_IS_STRONG(fribidi_get_bidi_type(c))) d[i] = kStrongRightToLeft;
         }
       },
       nullptr},
      {"a full stop (or a slash with an entry) neither opens nor ends a run: followed (across "
       "spaces) by a left-to-right item it belongs to that item's run, else it stays with the "
       "right-to-left items",
       [](const Context& ctx, std::vector<FriBidiChar>& d) {
         for (std::size_t i = 0; i < d.size(); ++i) {
           const FriBidiChar c = ctx.logical[i];
           if (c == u' ' || !ctx.NeitherOpensNorEnds(c)) continue;
           d[i] = ctx.RunFollows(i + 1) ? kStrongLeftToRight : kStrongRightToLeft;
         }
       },
       nullptr},
      {"a run still open at the end of the reversed text runs to its last position: spaces at "
       "the start of a text that opens with a left-to-right run belong to that run",
       [](const Context& ctx, std::vector<FriBidiChar>& d) {
         if (!ctx.RunFollows(0)) return;
         for (std::size_t i = 0; i < d.size() && ctx.logical[i] == u' '; ++i) {
           d[i] = kStrongLeftToRight;
         }
       },
       nullptr},
      // Forms.
      {"keheh (U+06A9) is shaped with the Arabic kaf forms", nullptr,
       [](const Context&, std::vector<Unit>& v) {
         MapUnits(v, {{0xFB8E, 0xFED9}, {0xFB8F, 0xFEDA}, {0xFB90, 0xFEDB}, {0xFB91, 0xFEDC}});
       }},
      {"Arabic yeh and alef maksura are shaped with the Farsi yeh forms", nullptr,
       [](const Context&, std::vector<Unit>& v) {
         MapUnits(v, {{0xFEF1, 0xFBFC}, {0xFEF2, 0xFBFD}, {0xFEF3, 0xFBFE}, {0xFEF4, 0xFBFF},
                      {0xFEEF, 0xFBFC}, {0xFEF0, 0xFBFD}, {0xFBE8, 0xFBFE}, {0xFBE9, 0xFBFF}});
       }},
      {"only lam with plain alef makes a ligature; with madda or hamza they stay two letters",
       nullptr,
       [](const Context&, std::vector<Unit>& v) {
         // In visual order: the alef's final form, then the lam's initial or medial form.
         Expand(v, 0xFEF5, {0xFE82, 0xFEDF});
         Expand(v, 0xFEF6, {0xFE82, 0xFEE0});
         Expand(v, 0xFEF7, {0xFE84, 0xFEDF});
         Expand(v, 0xFEF8, {0xFE84, 0xFEE0});
         Expand(v, 0xFEF9, {0xFE88, 0xFEDF});
         Expand(v, 0xFEFA, {0xFE88, 0xFEE0});
       }},
      {"alef, lam, lam, heh (the word for God) becomes its ligature U+FDF2", nullptr,
       [](const Context&, std::vector<Unit>& v) {
         std::vector<Unit> out;
         for (const Unit& u : v) {
           if (u.c == 0xFEFF) continue;
           out.push_back(u);
           const std::size_t n = out.size();
           if (n >= 4 && out[n - 4].c == 0xFEEA && out[n - 3].c == 0xFEE0 &&
               out[n - 2].c == 0xFEDF && out[n - 1].c == 0xFE8D) {
             out.resize(n - 4);
             out.push_back({u.logical, 0xFDF2});
           }
         }
         v = out;
       }},
      {"digits of every family are shown as Arabic-Indic digits (U+0660..U+0669)", nullptr,
       [](const Context&, std::vector<Unit>& v) {
         for (Unit& u : v) {
           if (u.c >= u'0' && u.c <= u'9') u.c = 0x0660 + (u.c - u'0');
           if (u.c >= 0x06F0 && u.c <= 0x06F9) u.c = 0x0660 + (u.c - 0x06F0);
         }
       }},
      {"the ASCII question mark is a key of the Arabic question mark U+061F", nullptr,
       [](const Context&, std::vector<Unit>& v) { MapUnits(v, {{u'?', 0x061F}}); }},
      {"the ASCII parentheses are keys of the ornate parentheses, which need no mirroring: "
       "\"(\" shows as U+FD3F and \")\" as U+FD3E",
       nullptr,
       [](const Context& ctx, std::vector<Unit>& v) {
         for (Unit& u : v) {
           if (ctx.logical[u.logical] == u'(') u.c = 0xFD3F;
           if (ctx.logical[u.logical] == u')') u.c = 0xFD3E;
         }
       }},
  };
  return kDifferences;
}

struct Compared {
  std::size_t inputs = 0;
  std::vector<std::size_t> applied = std::vector<std::size_t>(Differences().size());
  std::size_t mismatchCount = 0;
  std::vector<std::string> shown;  // the first mismatches, for the failure message
};

Compared Compare(PersianTextConverter& converter, const PersianCharacterMap& map,
                 const std::vector<std::u16string>& inputs) {
  Compared result;
  for (const std::u16string& input : inputs) {
    ++result.inputs;
    const std::u16string ours = converter.Convert(std::u16string_view(input));
    const std::vector<FriBidiChar> logical = CodePoints(input);
    const Context ctx{logical, map};
    const FriBidiRun shapes = RunFriBidi(logical);
    std::vector<FriBidiChar> directions = logical;
    std::vector<Unit> visual = Compose(shapes, shapes);
    for (std::size_t i = 0; i < Differences().size(); ++i) {
      const Difference& difference = Differences()[i];
      const std::u16string before = ToUtf16(visual);
      if (difference.order) {
        const std::vector<FriBidiChar> previous = directions;
        difference.order(ctx, directions);
        if (directions == previous) continue;
        visual = Compose(shapes, RunFriBidi(directions));
        // Form rules already applied are applied again to the new order.
        for (std::size_t k = 0; k < i; ++k) {
          if (Differences()[k].forms) Differences()[k].forms(ctx, visual);
        }
      } else {
        difference.forms(ctx, visual);
      }
      if (ToUtf16(visual) != before) ++result.applied[i];
    }
    const std::u16string theirs = ToUtf16(visual);
    if (ours == theirs) continue;
    if (++result.mismatchCount > 20) continue;
    result.shown.push_back("input   " + Hex(input) + "  [" + Utf::ToUtf8(input) + "]\n  ours    " +
                           Hex(ours) + "\n  FriBidi " + Hex(theirs));
  }
  return result;
}

void Report(const char* what, const Compared& result) {
  std::printf("%zu %s; FriBidi's result rewritten by each of our rules:\n", result.inputs, what);
  for (std::size_t i = 0; i < Differences().size(); ++i) {
    std::printf("  %7zu  %s\n", result.applied[i], Differences()[i].rule);
  }
  std::string shown;
  for (const std::string& s : result.shown) shown += s + "\n";
  EXPECT_EQ(result.mismatchCount, 0u) << "differences no rule explains, the first ones:\n" << shown;
}

std::vector<std::u16string> LoadWords() {
  std::set<std::u16string> words;
  auto add = [&](std::string line) {
    if (auto slash = line.find('/'); slash != std::string::npos) line.resize(slash);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::u16string word = Utf::ToUtf16(line);
    std::size_t letters = 0;
    for (char16_t c : word) letters += (c != 0x200C);
    if (letters >= 2 && letters <= 8) words.insert(word);
  };
  for (const char* path : {"/usr/share/hunspell/fa_IR.dic", "/usr/share/myspell/dicts/fa_IR.dic"}) {
    std::ifstream in(path);
    if (!in) continue;
    std::string line;
    std::getline(in, line);  // the word count
    while (std::getline(in, line)) add(line);
    break;
  }
  if (FILE* pipe = popen("aspell -d fa dump master 2>/dev/null", "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      add(line);
    }
    pclose(pipe);
  }
  return {words.begin(), words.end()};
}

TEST(PersianTextConverterFriBidiTest, WordListsMatch) {
  const std::vector<std::u16string> words = LoadWords();
  if (words.empty()) GTEST_SKIP() << "no Persian word list installed (myspell-fa, aspell-fa)";
  auto map = std::make_shared<PersianCharacterMap>(false);
  PersianTextConverter converter(map, 0);
  Report("words of 2 to 8 letters", Compare(converter, *map, words));
}

// Mixed sentences: Persian words, numbers in both digit families, decimals,
// Latin words and punctuation, from a fixed seed (a small generator of our
// own, so that every platform builds the same sentences).
std::vector<std::u16string> Sentences(int count) {
  std::uint32_t state = 20240601;
  auto next = [&](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  const std::u16string persian[] = {
      u"\u0633\u0644\u0627\u0645",              // salam (lam-alef)
      u"\u06A9\u062A\u0627\u0628",              // ketab (keheh)
      u"\u0645\u06CC\u200C\u0631\u0648\u0645",  // miravam (ZWNJ)
      u"\u0628\u0627\u0632\u06CC",              // bazi
      u"\u0627\u0644\u0644\u0647",              // the word for God
      u"\u062F\u0631",                          // dar
      u"\u0627\u0632",                          // az
      u"\u0648",                                // va
      u"\u0647\u0641\u062A\u0647",              // hafte
      u"\u067E\u0698\u0648\u0647\u0634",        // pazhuhesh
      u"\u06AF\u0644\u0647\u0627",              // golha
      u"\u0686\u0634\u0645",                    // cheshm
      u"\u0639\u0644\u0627\u0642\u0647",        // alaqe (lam-alef)
      u"\u0633\u0627\u0639\u062A",              // saat
      u"\u0622\u0628",                          // ab (alef madda)
      u"\u062A\u0648\u0645\u0627\u0646",        // toman
  };
  const std::u16string latin[] = {u"abc", u"Hello", u"world", u"Android", u"OK", u"x"};
  const std::u16string endings[] = {u".", u"!", u"?", u"\u061F", u"\u060C", u"\u061B", u"/"};
  auto number = [&](bool persianDigits) {
    std::u16string n;
    const std::uint32_t digits = 1 + next(4);
    for (std::uint32_t i = 0; i < digits; ++i) {
      const std::uint32_t d = next(10);
      n += static_cast<char16_t>((persianDigits ? 0x06F0 : u'0') + d);
    }
    if (const std::uint32_t kind = next(8); kind < 3) {
      n += kind < 2 ? u'.' : u'/';  // a decimal or a fraction
      n += static_cast<char16_t>((persianDigits ? 0x06F0 : u'0') + next(10));
    }
    return n;
  };
  std::vector<std::u16string> sentences;
  for (int s = 0; s < count; ++s) {
    // Some open with spaces: they belong to a left-to-right run that follows.
    std::u16string sentence(next(6) == 0 ? 1 + next(2) : 0, u' ');
    const std::uint32_t tokens = 3 + next(8);
    for (std::uint32_t t = 0; t < tokens; ++t) {
      if (t > 0) sentence += u' ';
      const std::uint32_t kind = next(10);
      if (kind == 0) {
        sentence += u"(" + persian[next(std::size(persian))] + u")";
      } else if (kind < 6) {
        sentence += persian[next(std::size(persian))];
      } else if (kind < 8) {
        sentence += number(next(2) == 0);
      } else {
        sentence += latin[next(std::size(latin))];
      }
      if (next(8) == 0) sentence += endings[next(std::size(endings))];
    }
    if (next(2) == 0) sentence += endings[next(std::size(endings))];
    sentences.push_back(sentence);
  }
  return sentences;
}

TEST(PersianTextConverterFriBidiTest, MixedSentencesMatch) {
  auto map = std::make_shared<PersianCharacterMap>(false);
  PersianTextConverter converter(map, 0);
  Report("mixed sentences", Compare(converter, *map, Sentences(400)));
}

}  // namespace
}  // namespace Tarvo::Framework::Text

#else

TEST(PersianTextConverterFriBidiTest, WordListsMatch) {
  GTEST_SKIP() << "GNU FriBidi is not installed (libfribidi-dev): cross-check skipped";
}

#endif
