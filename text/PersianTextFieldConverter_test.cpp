#include "text/PersianTextFieldConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"
#include "text/testing/ShapingTestSupport.h"

namespace Tarvo::Framework::Text {
namespace {

using Testing::Hex;

// The shaping converter over the same map tells what a text should look like.
class PersianTextFieldConverterTest : public Testing::ShapingTest {
 protected:
  PersianTextFieldConverter field{map, 0};
};

std::u16string ToU16(const std::string& utf8) { return Utf::ToUtf16(utf8); }

TEST_F(PersianTextFieldConverterTest, TypingLettersAndDigits) {
  struct Step {
    std::u16string handedBack;  // the input's content after the edit
    std::u16string expected;
  };
  const Step steps[] = {
      {u"\u0628", u"\uFE8F"},                                  // beh into the empty input
      {u"\uFE8F\u0644", u"\uFEDE\uFE91"},                      // lam: at the visual start, final
      {u"\uFEDE\uFE91" u"1", u"\u0661\uFEDE\uFE91"},           // digit one: at the visual start
      {u"\u0661\uFEDE\uFE91" u"2", u"\u0661\u0662\uFEDE\uFE91"},  // two: after one, reading order
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Hex(field.Convert(step.handedBack)), Hex(step.expected));
    EXPECT_EQ(Hex(ToU16(field.LastConvertedText())), Hex(step.expected));
  }
}

TEST_F(PersianTextFieldConverterTest, DeletingAtTheEndRemovesTheLastTypedLetter) {
  field.SetLastConvertedText("\uFEDE\uFE91");
  EXPECT_EQ(Hex(field.Convert(u"\uFEDE")), Hex(u"\uFE8F"));
  // A left-to-right code unit removed at the end is removed where it was.
  field.SetLastConvertedText("\uFE8F" "a");
  EXPECT_EQ(Hex(field.Convert(u"\uFE8F")), Hex(u"\uFE8F"));
  // The first code unit deleted: the last one goes instead, as the deletion
  // of a right-to-left input's last character would.
  field.SetLastConvertedText("\uFEDE\uFE91");
  EXPECT_EQ(Hex(field.Convert(u"\uFE91")), Hex(u"\uFEDD"));
  // A typed character outside the BMP keeps its surrogate pair in order.
  field.SetLastConvertedText("\uFE8F");
  EXPECT_EQ(Hex(field.Convert(u"\uFE8F\U0001F600")), Hex(u"\U0001F600\uFE8F"));
  // Emptying the input.
  EXPECT_EQ(field.Convert(u""), u"");
  EXPECT_EQ(field.LastConvertedText(), "");
}

// The input hands back UTF-8: after an emoji and a backspace the converter keeps
// exactly the text it returned, so the next key matches it and only that key is new.
TEST_F(PersianTextFieldConverterTest, BackspaceAfterAnEmojiKeepsWhatItReturns) {
  std::string shown = field.Convert("\u0628");  // beh
  shown = field.Convert(shown + "\U0001F600");
  EXPECT_EQ(shown, "\U0001F600\uFE8F");
  // Backspace removes the input's last character; the emoji, typed last, goes.
  shown = field.Convert(shown.substr(0, shown.size() - 3));
  EXPECT_EQ(shown, "\uFE8F");
  EXPECT_EQ(field.LastConvertedText(), shown);
  EXPECT_EQ(Hex(ToU16(field.LastConvertedText())), Hex(u"\uFE8F"));
  // The next letter joins the kept one, as typing it after beh alone would.
  PersianTextFieldConverter fresh{map, 0};
  const std::string expected = fresh.Convert(fresh.Convert("\u0628") + "\u0644");
  EXPECT_EQ(field.Convert(shown + "\u0644"), expected);

  // Through the UTF-16 form a pair at either end also goes whole.
  field.SetLastConvertedText("\U0001F600\uFE8F");
  EXPECT_EQ(Hex(field.Convert(u"\U0001F600")), Hex(u"\uFE8F"));
  field.SetLastConvertedText("a\U0001F600");
  const std::u16string kept = field.Convert(std::u16string(u"a\U0001F600").substr(0, 2));
  EXPECT_EQ(Hex(kept), Hex(u"a"));
}

TEST_F(PersianTextFieldConverterTest, TheSameTextTwiceIsReturnedAsStored) {
  // Stored text that is not what this converter would make: returned untouched.
  field.SetLastConvertedText("\uFE91\uFE91");
  EXPECT_EQ(Hex(field.Convert(u"\uFE91\uFE91")), Hex(u"\uFE91\uFE91"));
}

TEST_F(PersianTextFieldConverterTest, TextToSaveIsTheLogicalOrder) {
  EXPECT_EQ(field.TextToSave(), "");
  field.SetLastConvertedText("\uFEDE\uFE91");
  EXPECT_EQ(field.TextToSave(), "\uFE91\uFEDE");
  field.SetLastConvertedText("\U0001F600\uFE8F");
  EXPECT_EQ(field.TextToSave(), "\uFE8F\U0001F600") << "a surrogate pair survives";
}

// Typing a text key by key at the end of the input shows what the shaping
// converter makes of the whole text: what was shaped before is not shaped twice.
TEST_F(PersianTextFieldConverterTest, TypingKeyByKeyMatchesTheShapingConverter) {
  const std::u16string texts[] = {
      u"\u0633\u0644\u0627\u0645",                          // salam
      u"\u0645\u06CC\u200C\u0631\u0648\u0645",              // with a zero-width non-joiner
      u"\u06A9\u062A\u0627\u0628\u0647\u0627",              // ketabha
      u"\u0628\u0640\u0628",                                // tatweel
      u"\u0627\u0644\u0644\u0647",                          // the word for God
      u"\u0628" u"12" u"\u067E",                            // digits between letters
      u"\u06F1\u06F3\u06F9\u06F8",                          // Persian digits
      u"\u0628" u"abc" u"\u067E",                           // a Latin run
      u"abc",
      u"\u0634\u06CC\u0621",                                // base hamza, no key
  };
  for (bool ligatures : {false, true}) {
    for (const std::u16string& text : texts) {
      PersianTextFieldConverter typed(map, 0);
      typed.SetConvertLigature(ligatures);
      converter.SetConvertLigature(ligatures);
      std::u16string shown;
      for (std::size_t k = 0; k < text.size(); ++k) {
        shown = typed.Convert(shown + text[k]);
        EXPECT_EQ(Hex(shown), Hex(converter.Convert(std::u16string_view(text).substr(0, k + 1))))
            << "after " << k + 1 << " keys of " << Hex(text) << (ligatures ? " with" : " without")
            << " ligatures";
      }
    }
  }
}

TEST_F(PersianTextFieldConverterTest, BackspaceAtTheEndUndoesTheTypingOfLetters) {
  const std::u16string word = u"\u067E\u0698\u0648\u0647\u0634\u06AF\u0631";  // pazhuheshgar
  converter.SetConvertLigature(false);
  std::u16string shown;
  for (char16_t c : word) shown = field.Convert(shown + c);
  for (std::size_t k = word.size() - 1; k >= 1; --k) {
    shown.pop_back();  // the input deletes its last code unit
    shown = field.Convert(shown);
    EXPECT_EQ(Hex(shown), Hex(converter.Convert(std::u16string_view(word).substr(0, k))))
        << k << " letters left";
  }
}

TEST_F(PersianTextFieldConverterTest, ALetterInsertedBetweenTwoJoinsBoth) {
  // The input shows beh-peh; the caret stood between them and teh was typed.
  field.SetLastConvertedText("\uFB57\uFE91");
  EXPECT_EQ(Hex(field.Convert(u"\uFB57\u062A\uFE91")),
            Hex(converter.Convert(u"\u0628\u062A\u067E")));
  EXPECT_EQ(field.TextToSave(), "\uFE91\uFE98\uFB57");
}

TEST_F(PersianTextFieldConverterTest, WorkArraysGrowAndTheMapIsRequired) {
  EXPECT_EQ(field.MaxLength(), 10);
  EXPECT_FALSE(field.ConvertLigature());
  field.Convert(std::u16string(30, 0x0628));
  EXPECT_EQ(field.MaxLength(), 30);
  field.SetMaxLength(5);
  EXPECT_EQ(field.MaxLength(), 30) << "the arrays never shrink";
  Testing::ExpectNullMapRefused([] { PersianTextFieldConverter bad(nullptr, 10); });
  Testing::ExpectNullMapRefused([&] { field.SetCharacterMap(nullptr); });
  EXPECT_EQ(field.CharacterMap().get(), map.get());
}

TEST_F(PersianTextFieldConverterTest, Utf8Interface) {
  ITextConverter& input = field;
  EXPECT_EQ(input.Convert("\u0628"), "\uFE8F");
  EXPECT_EQ(input.Convert("\uFE8F\u0644"), "\uFEDE\uFE91");
  EXPECT_EQ(input.Convert(""), "");
}

}  // namespace
}  // namespace Tarvo::Framework::Text
