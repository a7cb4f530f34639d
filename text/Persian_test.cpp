/*
 * Checks the Persian text facade: shaping, line order, wrapping by character count or font width,
 * number formatting, tag removal and script detection. Most expected values are built by shaping
 * each line with the shared converter and joining the results, so the wrapping tests judge where
 * lines break and not which glyphs come out. The fakes give one unit of width per UTF-16 unit,
 * which lets font wrapping be compared with counting. The line breakers are also run on generated
 * texts against simple one-pass models defined here. Shared converter state is reset around each
 * fixture test, because a map or setting left behind would change later results.
 */
#include "text/Persian.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"
#include "text/testing/ShapingTestSupport.h"

namespace Tarvo::Framework::Text {
namespace {

// Width: one unit per code point of what it is asked to measure; remembers each request.
class FakeFont : public IFont {
 public:
  // Counts UTF-16 units after decoding, the same unit the character-count wrapping uses, so a
  // width of 10 means the same in both. The size and style are recorded but do not affect the
  // result.
  float LineWidth(std::string_view utf8, int fontSize, FontStyle style) const override {
    requests.push_back({std::string(utf8), fontSize, style});
    return static_cast<float>(Utf::ToUtf16(utf8).size());
  }
  // Owns a copy of the text, since the view passed to LineWidth need not outlive that call.
  struct Request {
    std::string text;
    int fontSize;
    FontStyle style;
  };
  // Mutable because LineWidth is const. Requests pile up over the life of the fake, so front() is
  // the first piece measured since it was built.
  mutable std::vector<Request> requests;
};

// Reports a fixed size of 24 and bold style; a test varies just the width and the font. The font
// is borrowed and must outlive the component.
class FakeText : public ITextComponent {
 public:
  FakeText(float width, const IFont* font) : width_(width), font_(font) {}
  float RectWidth() const override { return width_; }
  const IFont* Font() const override { return font_; }
  int FontSize() const override { return 24; }
  // The return type is spelled in full because this method hides the enum's name inside the class.
  // In the body, FontStyle::Bold still finds the enum, since a name before :: is never looked up
  // as a function.
  Tarvo::Framework::Text::FontStyle FontStyle() const override { return FontStyle::Bold; }

 private:
  float width_;
  const IFont* font_;
};

// Four-letter Persian words: bazi, saat, hafte, toman without its last letter... each 4 code units.
const std::string kBazi = "\u0628\u0627\u0632\u06CC";
const std::string kSaat = "\u0633\u0627\u0639\u062A";
const std::string kHafte = "\u0647\u0641\u062A\u0647";
const std::string kCheshm = "\u0686\u0634\u0645\u0647";

// Resets on both sides of a test, so a test neither inherits shared state nor leaves any to tests
// outside this fixture.
class PersianTest : public ::testing::Test {
 protected:
  void SetUp() override { Persian::Reset(); }
  void TearDown() override { Persian::Reset(); }
  // Goes straight to the shared converter with no wrapping, which gives the expected form of one
  // line.
  static std::string Shape(const std::string& text) {
    return Persian::GeConverterInstance().Convert(std::string_view(text));
  }
};

TEST_F(PersianTest, SharedDataIsCreatedOnceWithItsSettings) {
  PersianCharacterMap& map = Persian::GeCharacterMapInstance();
  PersianTextConverter& converter = Persian::GeConverterInstance();
  EXPECT_EQ(&map, &Persian::GeCharacterMapInstance());
  EXPECT_EQ(&converter, &Persian::GeConverterInstance());
  EXPECT_FALSE(map.ConvertEnglishCharacters());
  // A null result means the map has no entry. With English conversion off, a Latin letter has none
  // and passes through unchanged, as the test with another map also shows.
  EXPECT_EQ(map.GetMappedCharacter(u'h'), nullptr);
  EXPECT_EQ(converter.CharacterMap().get(), &map);
  EXPECT_EQ(converter.MaxLength(), 100);
  EXPECT_FALSE(converter.RightToLeft());
  EXPECT_TRUE(converter.ConvertLigature());
  EXPECT_EQ(map.GetMappedCharacter(0x06A9), map.Kaf()) << "the game looks its letters up here";
}

TEST_F(PersianTest, ConvertWithoutWrap) {
  EXPECT_EQ(Persian::Convert("", -1), "");
  const std::string sentence = kBazi + " 12 abc " + kSaat + ".";
  EXPECT_EQ(Persian::Convert(sentence, -1), Shape(sentence));
  EXPECT_EQ(Persian::Convert(sentence, 0), Shape(sentence));
  // Lam followed by alef becomes one ligature glyph, so shaped text can hold fewer units than its
  // source.
  EXPECT_EQ(Persian::Convert("\u0644\u0627", -1), "\uFEFB");
  // The digits become Arabic-Indic ones, while the point stays as it is and the number keeps its
  // left-to-right order.
  EXPECT_EQ(Persian::Convert("1.5", -1), "\u0661.\u0665");
}

TEST_F(PersianTest, LinesKeepTheirTopToBottomOrder) {
  // Each line is shaped alone and then joined. Shaping the whole text as one run would not prove
  // that the first line stays on top.
  const std::string expected = Shape(kBazi) + "\n" + Shape(kSaat);
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"two lines", kBazi + "\n" + kSaat, expected},
      {"Windows line ends", kBazi + "\r\n" + kSaat, expected},
      {"line ends at both ends are trimmed", "\n" + kBazi + "\n" + kSaat + "\r\n", expected},
      {"an empty line is kept", kBazi + "\n\n" + kSaat, Shape(kBazi) + "\n\n" + Shape(kSaat)},
      {"three lines", kBazi + "\n" + kSaat + "\n" + kHafte,
       Shape(kBazi) + "\n" + Shape(kSaat) + "\n" + Shape(kHafte)},
      // A "\r" left on a line would show up at the start of the next one.
      {"three lines with Windows line ends", kBazi + "\r\n" + kSaat + "\r\n" + kHafte,
       Shape(kBazi) + "\n" + Shape(kSaat) + "\n" + Shape(kHafte)},
  };
  for (const Case& c : cases) EXPECT_EQ(Persian::Convert(c.text, -1), c.expected) << c.what;
}

TEST_F(PersianTest, WrapByCharacterCount) {
  struct Case {
    const char* what;
    std::string text;
    int width;
    std::string expected;
  };
  // Words are 4 units each, so two with their space take 9 and three take 14. At width 10 the line
  // therefore breaks after the second word, and at 9 two words still fit exactly.
  const std::string four = kBazi + " " + kSaat + " " + kHafte + " " + kCheshm;
  const Case cases[] = {
      {"two four-letter words per line at 10", four, 10,
       Shape(kBazi + " " + kSaat) + "\n" + Shape(kHafte + " " + kCheshm)},
      // Every line fits, also after a cut made before the space that overflowed.
      {"two per line for any number of words", four + " " + kBazi, 10,
       Shape(kBazi + " " + kSaat) + "\n" + Shape(kHafte + " " + kCheshm) + "\n" + Shape(kBazi)},
      {"one per line at 5", kBazi + " " + kSaat + " " + kHafte, 5,
       Shape(kBazi) + "\n" + Shape(kSaat) + "\n" + Shape(kHafte)},
      {"a line that fits exactly", kBazi + " " + kSaat + " " + kHafte, 9,
       Shape(kBazi + " " + kSaat) + "\n" + Shape(kHafte)},
      {"a word wider than the line stays whole", "\u0628\u0628\u0628\u0628\u0628\u0628 " + kBazi, 3,
       Shape("\u0628\u0628\u0628\u0628\u0628\u0628") + "\n" + Shape(kBazi)},
      {"everything fits", kBazi + " " + kSaat, 40, Shape(kBazi + " " + kSaat)},
      {"each line is wrapped on its own", kBazi + " " + kSaat + "\n" + kHafte + " " + kCheshm, 5,
       Shape(kBazi) + "\n" + Shape(kSaat) + "\n" + Shape(kHafte) + "\n" + Shape(kCheshm)},
  };
  for (const Case& c : cases) EXPECT_EQ(Persian::Convert(c.text, c.width), c.expected) << c.what;
}

TEST_F(PersianTest, WrapWithAFontAndAComponent) {
  FakeFont font;
  const std::string text = kBazi + " " + kSaat + " " + kHafte + " " + kCheshm;
  const std::string twoPerLine = Shape(kBazi + " " + kSaat) + "\n" + Shape(kHafte + " " + kCheshm);
  EXPECT_EQ(Persian::Convert(text, 10.0f, &font, 24, FontStyle::Italic), twoPerLine);
  // Must be an ASSERT: front() on an empty vector is undefined, so the test has to stop here if
  // nothing was measured.
  ASSERT_FALSE(font.requests.empty());
  EXPECT_EQ(font.requests.front().fontSize, 24);
  EXPECT_EQ(font.requests.front().style, FontStyle::Italic);
  EXPECT_EQ(font.requests.front().text, Shape(kBazi)) << "pieces are measured shaped";

  EXPECT_EQ(Persian::Convert(text, 10.0f, nullptr, 24, FontStyle::Normal), Shape(text))
      << "no font, no wrap";

  const FakeText component(12, &font);  // 12 - 2 = 10
  EXPECT_EQ(Persian::Convert(text, &component), twoPerLine);
  // The cast picks the overload. A bare nullptr would also convert to the shared_ptr of the
  // overload that takes a character map.
  EXPECT_EQ(Persian::Convert(text, static_cast<const ITextComponent*>(nullptr)), Shape(text));
}

TEST_F(PersianTest, FontMeasureStripsTagsAndWantsFontData) {
  FakeFont font;
  const std::any data = Persian::FontData{&font, 12, FontStyle::Normal};
  const std::u16string text = u"<b>abc</b> de";
  // Units 0 to 10 are "<b>abc</b>": 3 for the opening tag, 3 letters and 4 for the closing tag.
  // With the tags stripped, 3 remain.
  EXPECT_EQ(Persian::GetSizeByFont(text, 0, 10, data), 3.0f);
  // Counting by character is plain end minus start, 7 - 2 = 5. Tags count here, and the data
  // argument may be empty.
  EXPECT_EQ(Persian::GetSizeByChar(text, 2, 7, std::any()), 5.0f);
  // The measure data travels as std::any, so a wrong type shows up at run time as an exception and
  // not at compile time.
  EXPECT_THROW(Persian::GetSizeByFont(text, 0, 3, std::any(42)), std::bad_any_cast);
}

TEST_F(PersianTest, WordWrapOfShapedTextReadsFromTheEnd) {
  struct Case {
    const char* what;
    std::string text;
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {"the end of the string is the first line", "aaaa bbbb cccc", 9, "cccc\naaaa bbbb"},
      {"one piece per line", "aaaa bbbb cccc", 4, "cccc\nbbbb\naaaa"},
      {"fits", "aaaa bbbb", 20, "aaaa bbbb"},
      {"lines are wrapped one by one", "aaaa bbbb\ncccc dddd", 4, "bbbb\naaaa\ndddd\ncccc"},
      {"no size: unchanged", "aaaa bbbb cccc", 0, "aaaa bbbb cccc"},
      {"the last piece is cut when it does not fit", "aaaa bbbb", 8, "bbbb\naaaa"},
      // A piece is judged with the space before it (" dd ee" is 6 wide), but
      // once cut it shows without it: "cc dd" fits 5.
      {"every line fits", "aa bb cc dd ee", 5, "ee\ncc dd\naa bb"},
      // One pass leaves "aaaa bbbb" on a line of 8 (the space before it was
      // judged once, against the line above): that piece alone is re-fitted.
      {"a piece left too wide is cut again", "aaaa bbbb cccc", 8, "cccc\nbbbb\naaaa"},
      {"a rest left too wide is cut again", "aaaa bbbb cc", 9, "bbbb cc\naaaa"},
      {"every line fits, one unit wider", "aa bb cc dd ee", 6, "dd ee\nbb cc\naa"},
  };
  for (const Case& c : cases) EXPECT_EQ(Persian::WordWrap(c.text, c.width), c.expected) << c.what;
  EXPECT_EQ(Persian::WordWrap("aaaa bbbb", 4.0f, nullptr, 10, FontStyle::Normal), "aaaa bbbb");
}

TEST_F(PersianTest, WordWrapWithAComponentUsesTheSmallerOfTwoWidths) {
  FakeFont font;
  // 200 wide: min(198, 180) = 180. Nineteen words of 9 letters and a space
  // need 189 units: they fit 198 but not 180, so the line breaks after 18.
  std::string words;
  // Each word repeats its own letter, 'a' to 's', so a lost or misplaced word changes the result
  // visibly.
  for (int i = 0; i < 19; ++i) {
    if (i > 0) words += ' ';
    words.append(9, static_cast<char>('a' + i));
  }
  const FakeText wide(200, &font);
  const std::string wrapped = Persian::WordWrap(words, &wide);
  // The measure of a piece includes the space before it: 18 words and a space are 180.
  EXPECT_EQ(wrapped, words.substr(10) + "\n" + words.substr(0, 9));
  const FakeText wider(220, &font);  // min(218, 198): everything fits
  EXPECT_EQ(Persian::WordWrap(words, &wider), words);

  // 10 wide: min(8, 9) = 8: two words of 4 letters (9 units) no longer share a line.
  const FakeText narrow(10, &font);
  EXPECT_EQ(Persian::WordWrap("aaaa bbbb", &narrow), "bbbb\naaaa");
  EXPECT_EQ(Persian::WordWrap("aaaa bbbb", static_cast<const ITextComponent*>(nullptr)), "aaaa bbbb");
}

TEST_F(PersianTest, LineBreakersStandAlone) {
  // The breaker gives the last line first and ends each line with a line break. At width 5, "aa
  // bb" fills the line exactly and is cut at the second space, leaving "cc" as the rest.
  EXPECT_EQ(Persian::WordWrapBeforeConvert("aa bb cc", 5, Persian::GetSizeByChar, {}),
            "cc\naa bb\n");
  EXPECT_EQ(Persian::WordWrapBeforeConvert("aa bb", 0, Persian::GetSizeByChar, {}), "aa bb");
  // Here the text is read from its end, so "cc" is the first line; unlike the breaker before
  // shaping, no line break follows the last one.
  EXPECT_EQ(Persian::WordWrapLine("aa bb cc", 5, Persian::GetSizeByChar, {}), "cc\naa bb");
  // An empty measure function means there is nothing to wrap by, and the text comes back
  // unchanged.
  EXPECT_EQ(Persian::WordWrapLine("aa bb", 5, Persian::CalcSizeMethod(), {}), "aa bb");
  // The rest of a line is measured as it is kept: spaces at its ends take no room.
  EXPECT_EQ(Persian::WordWrapBeforeConvert(" aaaa bbbb", 9, Persian::GetSizeByChar, {}),
            "aaaa bbbb\n");
  EXPECT_EQ(Persian::WordWrapBeforeConvert("aaaa bbbb  ", 9, Persian::GetSizeByChar, {}),
            "aaaa bbbb\n");
  EXPECT_EQ(Persian::WordWrapLine("aaaa bbbb  ", 9, Persian::GetSizeByChar, {}), "aaaa bbbb");
  EXPECT_EQ(Persian::WordWrapLine("aaaa bbbb cc", 9, Persian::GetSizeByChar, {}), "bbbb cc\naaaa");
}

// The one-pass breakers as plainly described (each space judged once, the rest
// never measured), measuring by character count; the facade must give the
// same lines wherever these fit, and lines that fit (or are one word) always.
std::string PlainBeforeConvert(const std::string& text, int size) {
  // Strips spaces and line-end characters from both ends; a blank piece becomes empty and is
  // dropped when the output is built.
  auto trim = [](std::string s) {
    const auto a = s.find_first_not_of(" \r\n");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \r\n") - a + 1);
  };
  std::vector<std::string> pieces;
  // start is where the current line begins, and best is the last space at which it still fitted.
  int start = 0, best = 0;
  for (int i = 1; i < static_cast<int>(text.size()); ++i) {
    if (text[i] != ' ') continue;
    // The space at i is not part of this width. PlainLine does count it, so the two models can
    // break the same text differently.
    const int w = i - start;
    if (w <= size) best = i;
    // A width equal to the size passes both tests: best moves to this space and the line is cut
    // there at once.
    if (w >= size) {
      // No space since start fitted, so the line holds one word that is too wide; cutting at i
      // keeps the word whole. After a cut, best is start - 1, so an old value is recognised here
      // too.
      if (best <= start) best = i;
      pieces.push_back(trim(text.substr(start, best - start)));
      // Skips the space at the cut. The space at i is not judged again for the new line, so the
      // rest can be too wide: "aaaa bbbb cccc" at 8 is cut at 4, leaving "bbbb cccc" with 9 units.
      start = best + 1;
    }
  }
  if (start < static_cast<int>(text.size())) pieces.push_back(trim(text.substr(start)));
  std::string out;
  // Walks backwards so that the last line comes first, matching the order of the breaker under
  // test.
  for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
    if (!p->empty()) out += *p + "\n";
  }
  return out;
}

std::string PlainLine(const std::string& text, int size) {
  std::vector<std::string> pieces;
  // end is one past the last unit of the current line. best equal to end means that no space has
  // fitted yet, which is also the state right after a cut.
  int end = static_cast<int>(text.size()), best = end;
  for (int i = end - 1; i >= 0; --i) {
    if (text[i] != ' ') continue;
    // Includes the space at i: in "aaaa bbbb cccc" the last word measures 14 - 9 = 5, not 4.
    const int w = end - i;
    if (w <= size) best = i;
    if (w >= size) {
      if (best >= end) best = i;
      pieces.push_back(text.substr(best + 1, end - best - 1));
      end = best;
    }
  }
  if (end > 0) pieces.push_back(text.substr(0, end));
  std::string out;
  // The pieces were collected from the end of the text, so they are already last line first and
  // need no reversal.
  for (const std::string& p : pieces) {
    if (p.find_first_not_of(' ') != std::string::npos) out += p + "\n";
  }
  // If nothing but blanks is left, the search gives npos and adding 1 wraps to 0, which yields an
  // empty string.
  return out.substr(0, out.find_last_not_of(" \n") + 1);
}

// Every line as shown is at most `size` wide, or is a single word.
bool LinesFit(const std::string& text, int size) {
  std::size_t start = 0;
  // The bound includes text.size(), so an empty text or an empty last line is still visited once;
  // start then moves past the end and the loop stops.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const auto a = line.find_first_not_of(' ');
    line = a == std::string::npos ? "" : line.substr(a, line.find_last_not_of(' ') - a + 1);
    // A single word may exceed the size, because the breakers cut at spaces and never inside a
    // word.
    if (static_cast<int>(line.size()) > size && line.find(' ') != std::string::npos) return false;
    start = end + 1;
  }
  return true;
}

// Word k of the generated texts is a run of the letter 'a' + k. The cuts of a
// wrapped text: the first word of every line but the first, in reading order
// (both breakers give the last line of the text first).
std::set<int> Cuts(const std::string& wrapped) {
  std::vector<int> firstWords;
  std::size_t start = 0;
  while (start <= wrapped.size()) {
    std::size_t end = wrapped.find('\n', start);
    if (end == std::string::npos) end = wrapped.size();
    const auto letter = wrapped.find_first_not_of(' ', start);
    // On a blank line the search runs on to the line break or to npos, neither of which is below
    // end, so the line adds nothing.
    if (letter < end) firstWords.push_back(wrapped[letter] - 'a');
    start = end + 1;
  }
  // The set sorts the words back into reading order, and the smallest starts the text, so it is no
  // cut. For "cc\naa bb\n" the first words are 2 and 0, leaving the single cut 2.
  std::set<int> cuts(firstWords.begin(), firstWords.end());
  if (!cuts.empty()) cuts.erase(cuts.begin());
  return cuts;
}

// A cut that the one pass did not make must be needed: the line with the
// word beyond the cut (and the space between) is at least `size` wide. The
// breaker before shaping extends a line by the next word, the one after
// shaping by the word before it.
void ExpectThePassCutsAndNoNeedlessOne(const char* what, const std::string& text, int words,
                                       int size, const std::string& plain, const std::string& ours,
                                       bool extendsForward) {
  const std::set<int> plainCuts = Cuts(plain), ourCuts = Cuts(ours);
  // Since a word is a run of one letter found nowhere else, its first and last occurrences are its
  // bounds in the text.
  auto first = [&](int word) { return static_cast<int>(text.find(static_cast<char>('a' + word))); };
  auto last = [&](int word) { return static_cast<int>(text.rfind(static_cast<char>('a' + word))); };
  const auto context = [&] {
    return std::string(what) + " \"" + text + "\" at " + std::to_string(size);
  };
  for (int cut : plainCuts) {
    EXPECT_TRUE(ourCuts.count(cut)) << context() << ": cut before " << char('a' + cut) << " lost";
  }
  // Word 0 and the word count frame the cuts, so each real cut has a neighbour on both sides to
  // measure from.
  std::vector<int> lineStarts = {0};
  lineStarts.insert(lineStarts.end(), ourCuts.begin(), ourCuts.end());
  lineStarts.push_back(words);
  for (std::size_t k = 1; k + 1 < lineStarts.size(); ++k) {
    const int cut = lineStarts[k];
    if (plainCuts.count(cut)) continue;
    // For "aaaa bbbb cccc" at 8, the forward pass cuts before b alone. The extra cut before c is
    // justified, since b to c spans 13 - 5 + 1 = 9 units.
    const int width = extendsForward ? last(cut) - first(lineStarts[k - 1]) + 1
                                     : last(lineStarts[k + 1] - 1) - first(cut - 1) + 1;
    EXPECT_GE(width, size) << context() << ": needless cut before " << char('a' + cut);
  }
}

TEST_F(PersianTest, LineBreakersKeepEveryLineThatFitsAndFitTheRest) {
  std::uint32_t state = 7;
  auto next = [&](std::uint32_t n) {
    // A fixed seed and unsigned arithmetic, which wraps by definition, repeat the same inputs on
    // each run. The low 8 bits are dropped because they cycle quickly in such a generator. Adding
    // or moving a draw changes the inputs that follow.
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % n);
  };
  int refitted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = next(5) == 0 ? " " : "";
    // One to eight words, so the letters stay within 'a' to 'h' and are unique, as Cuts and the
    // span measurements require.
    const int words = 1 + next(8);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += next(4) == 0 ? "  " : " ";
      text.append(static_cast<std::size_t>(1 + next(8)), static_cast<char>('a' + w));
    }
    if (next(4) == 0) text += ' ';
    const int size = 1 + next(20);
    struct {
      const char* what;
      std::string plain, ours;
      bool extendsForward;
    } const breakers[] = {
        {"before shaping", PlainBeforeConvert(text, size),
         Persian::WordWrapBeforeConvert(text, static_cast<float>(size), Persian::GetSizeByChar, {}),
         true},
        {"after shaping", PlainLine(text, size),
         Persian::WordWrapLine(text, static_cast<float>(size), Persian::GetSizeByChar, {}), false},
    };
    for (const auto& b : breakers) {
      EXPECT_TRUE(LinesFit(b.ours, size)) << b.what << " \"" << text << "\" at " << size;
      // Where the model's lines fit, the result must match it exactly. Otherwise its cuts must
      // survive and extra ones must be needed.
      if (LinesFit(b.plain, size)) {
        EXPECT_EQ(b.ours, b.plain) << b.what << " \"" << text << "\" at " << size;
      } else {
        ++refitted;
        ExpectThePassCutsAndNoNeedlessOne(b.what, text, words, size, b.plain, b.ours,
                                          b.extendsForward);
      }
    }
  }
  // Without this, a change to the generator could leave the refitting branch unused and the test
  // would still pass.
  EXPECT_GT(refitted, 0) << "the inputs should include lines the one pass leaves too wide";
}

TEST_F(PersianTest, ConvertWithAnotherMapPutsTheSharedOneBack) {
  auto latin = std::make_shared<PersianCharacterMap>(true);
  EXPECT_EQ(Persian::Convert("h", latin), "\uFE8D");
  // The same letter now stays Latin, so the other map applied to that one call.
  EXPECT_EQ(Persian::Convert("h", -1), "h");
  EXPECT_EQ(Persian::Convert("h\r\ng", latin), "\uFE8D\n\uFEDD") << "lines keep their order";
  EXPECT_EQ(Persian::GeConverterInstance().CharacterMap().get(), &Persian::GeCharacterMapInstance());

  Testing::ExpectNullMapRefused(
      [] { Persian::Convert("h", std::shared_ptr<const IPersianCharacterMap>()); });
  // The shared map must also be in place after a refused call, not just after a successful one.
  EXPECT_EQ(Persian::GeConverterInstance().CharacterMap().get(), &Persian::GeCharacterMapInstance());
}

TEST_F(PersianTest, NumbersInPersianDigits) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // The braced types choose the overload and make a narrowing constant a compile error. A minus
  // sign stays in front, followed by the digits in their usual order.
  const Case cases[] = {
      {Persian::Convert(std::int32_t{0}), "\u0660"},
      {Persian::Convert(std::int32_t{25}), "\u0662\u0665"},
      {Persian::Convert(std::int32_t{-25}), "-\u0662\u0665"},
      {Persian::Convert(std::int64_t{-25}), "-\u0662\u0665"},
      {Persian::Convert(std::uint32_t{4294967295u}),
       "\u0664\u0662\u0669\u0664\u0669\u0666\u0667\u0662\u0669\u0665"},
      // The most negative values: their magnitude does not fit the type itself.
      {Persian::Convert(std::int32_t{INT32_MIN}),
       "-\u0662\u0661\u0664\u0667\u0664\u0668\u0663\u0666\u0664\u0668"},
      {Persian::Convert(std::int64_t{INT64_MIN}),
       "-\u0669\u0662\u0662\u0663\u0663\u0667\u0662\u0660\u0663\u0666\u0668\u0665\u0664\u0667"
       "\u0667\u0665\u0668\u0660\u0668"},
      {Persian::Convert(std::int64_t{1234567890123}),
       "\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661\u0662\u0663"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(PersianRemoveTagsTest, Cases) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // A closing bracket with no opening one takes out the text before it, as in "before > after",
  // while an opening bracket with no end takes out the rest.
  const Case cases[] = {
      {"<b>\u0628\u0627\u0632\u06CC</b>", "\u0628\u0627\u0632\u06CC"},
      {"<color=#ff0000>red</color> text", "red text"},
      {"before > after", " after"},
      {"plain \u0628", "plain \u0628"},
      {"<a<b>>x", "x"},
      {"unclosed <b", "unclosed "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Persian::RemoveTags(c.input), c.expected) << c.input;
}

TEST(PersianIsPersianTest, Cases) {
  EXPECT_FALSE(Persian::IsPersian(""));
  EXPECT_FALSE(Persian::IsPersian("Latin only 123"));
  EXPECT_TRUE(Persian::IsPersian("\uFEFB"));
  // One character in range is enough, whatever surrounds it.
  EXPECT_TRUE(Persian::IsPersian("abc \u0628"));
  EXPECT_TRUE(Persian::IsPersian("\u06F1"));
  EXPECT_FALSE(Persian::IsPersian("\u200C\uFB56"))
      << "ZWNJ and the peh forms below U+FE70 are outside both ranges";
  // These four probe the edges: U+0600 and U+FEFF are inside, while U+FE6F and U+0700 lie just
  // outside.
  EXPECT_TRUE(Persian::IsPersian(char16_t(0x0600)));
  EXPECT_TRUE(Persian::IsPersian(char16_t(0xFEFF)));
  EXPECT_FALSE(Persian::IsPersian(char16_t(0xFE6F)));
  EXPECT_FALSE(Persian::IsPersian(char16_t(0x0700)));
}

}  // namespace
}  // namespace Tarvo::Framework::Text
