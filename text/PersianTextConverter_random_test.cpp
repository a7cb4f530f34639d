// The converter against a plain, record-by-record shaper on random mixed
// texts: Persian letters and their presentation forms, lam, alef and heh in
// the orders that make ligatures, digits of three families, Latin, spaces,
// the signs that stay inside a number, marks, line ends, surrogate pairs and
// unpaired halves. The plain shaper does each step on its own over one record
// per code unit: look up, choose the form between the neighbours, reverse the
// whole text, put each left-to-right run back in reading order, apply the
// ligature list in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"
#include "text/testing/ShapingTestSupport.h"

namespace Tarvo::Framework::Text {
namespace {

using Testing::Hex;

// One record per UTF-16 code unit. source stays next to the shaped form because the run step tests
// the original characters. entry is borrowed from the map, null when the map has none, and is
// valid only while the map keeps that entry.
struct Record {
  char16_t source;
  const PersianCharacter* entry;
  PersianCharacterForm form;
};

// Reads the map afresh on each call and keeps nothing between calls, so it follows a changed table
// by construction. Entries of list must have a non-empty Source: with an empty one the search
// below would never advance.
std::u16string PlainShape(const IPersianCharacterMap& map, std::u16string_view text,
                          bool rightToLeft, bool ligatures,
                          const std::vector<PersianTextConverter::Ligature>& list) {
  std::vector<Record> records;
  for (char16_t c : text) records.push_back({c, map.GetMappedCharacter(c), PersianCharacterForm::Isolated});
  // Forms are chosen while the records are still in logical order; the later reversal moves
  // records but leaves their forms alone. Only the directly adjacent code unit counts, so a
  // neighbour without an entry breaks the join on that side. For beh beh, the first gets Initial
  // and the second Final.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].entry == nullptr) continue;
    const PersianCharacter* previous = i > 0 ? records[i - 1].entry : nullptr;
    const PersianCharacter* next = i + 1 < records.size() ? records[i + 1].entry : nullptr;
    const bool back = previous != nullptr && previous->CanStickToNext();
    // Joining forward needs the consent of both entries, while joining back asks only the previous
    // one. An entry's own CanStickToPrevious therefore affects the form of the letter before it.
    const bool forward = next != nullptr && next->CanStickToPrevious() && records[i].entry->CanStickToNext();
    using F = PersianCharacterForm;
    records[i].form = back ? (forward ? F::Medial : F::Final) : (forward ? F::Initial : F::Isolated);
  }
  if (!rightToLeft) {
    std::reverse(records.begin(), records.end());
    // Digits and other entries marked left-to-right fail this test just like code units without an
    // entry, so both kinds can share a run.
    const auto persian = [](const Record& r) { return r.entry != nullptr && !r.entry->LeftToRight(); };
    const int length = static_cast<int>(records.size());
    // Start of the open left-to-right run, or -1 when none is open. For beh, space, 1, 2 the
    // reversed records are 2, 1, space, beh: the run opens at 0, beh closes it at 3, last steps
    // back over the space to 1, and swapping 0..1 gives 1, 2, space, beh.
    int runStart = -1;
    for (int i = 0; i < length; ++i) {
      const char16_t source = records[i].source;
      if (!persian(records[i]) || source == u' ') {
        // A space neither opens nor closes a run, so words and numbers separated by spaces stay in
        // one run.
        if (runStart < 0 && source != u' ') runStart = i;
        continue;
      }
      // Reached only when the sign has a right-to-left entry; without one it was already taken as
      // a run item above. Skipping it keeps 1.5 whole: reversed to 5.1, it is turned back as one
      // run.
      if (source == u'.' || source == u'/' || source == u'\\') continue;
      if (runStart < 0) continue;
      // Spaces between the run and the letter that closes it stay where they are. The loop cannot
      // pass runStart, since a run never opens on a space.
      int last = i - 1;
      while (last >= 0 && records[last].source == u' ') --last;
      if (runStart < last) std::reverse(records.begin() + runStart, records.begin() + last + 1);
      runStart = -1;
    }
    // A run that reaches the end is not trimmed, so leading spaces of the text turn with it: two
    // spaces and an unmapped ab reverse to ba plus two spaces, and come back as two spaces and ab.
    if (runStart >= 0) std::reverse(records.begin() + runStart, records.end());
  }
  std::u16string out;
  for (const Record& r : records) out += r.entry != nullptr ? (*r.entry)[r.form] : r.source;
  if (!ligatures) return out;
  // Each ligature scans the result of the ones before it, so list order matters and an entry can
  // match text an earlier one produced.
  for (const auto& ligature : list) {
    std::u16string replaced;
    std::size_t read = 0;
    for (std::size_t at = out.find(ligature.Source); at != std::u16string::npos;
         at = out.find(ligature.Source, read)) {
      replaced.append(out, read, at - read);
      replaced += ligature.Replace;
      // The search resumes after the match and never looks at joined-up output again. Deleting "a
      // " from "aa" plus two spaces leaves "a ", which is not removed a second time.
      read = at + ligature.Source.size();
    }
    replaced.append(out, read);
    out = replaced;
  }
  return out;
}

// Code units drawn with weights that make joins, ligatures and runs common.
class RandomText {
 public:
  explicit RandomText(unsigned seed) : _Random(seed) {}

  // The drawn length is a lower bound: the last append may add a piece of four units, so the text
  // can exceed maxLength by three. A drawn length of 0 gives an empty text.
  std::u16string Next(std::size_t maxLength) {
    std::u16string text;
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(_Random);
    while (text.size() < length) Append(text);
    return text;
  }

 private:
  void Append(std::u16string& text) {
    static const std::u16string kLetters =
        u"\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698"
        u"\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u0643\u06AF\u0644"
        u"\u0645\u0646\u0648\u0647\u06CC\u064A\u0649\u0622\u0623\u0624\u0625\u0626\u0621";
    static const std::u16string kForms = u"\uFE8D\uFE8E\uFEDF\uFEE0\uFEEA\uFE91\uFB58\uFEFB\uFDF2\uFE80";
    static const std::u16string kDigits = u"0123456789\u0660\u0665\u06F0\u06F4\u06F9";
    static const std::u16string kLatin = u"abcxyzABCZhfjdk;'\\[],";
    static const std::u16string kSigns = u" .//\\?!()-+=<>@^_$%&*\u060C\u061B\u061F\u00B7\uFDFC\n\t\r";
    static const std::u16string kMarks = u"\u064B\u064E\u0650\u0651\u0640\u200C\u200D\u00A0\uFFFD";
    static const std::u16string kPieces[] = {u"\u0644\u0627", u"\u0627\u0644\u0644\u0647",
                                             u"\uFEEA\uFEE0\uFEDF\uFE8D", u"\uFE8E\uFEDF",
                                             u"\uFE8E\uFEE0", u"1.5", u"12/3", u"  "};
    // The bounds below are cumulative, so the branches must stay in ascending order: 0 to 44 gives
    // a letter (45 in 100), 45 to 51 a presentation form (7 in 100), and so on.
    const int kind = std::uniform_int_distribution<int>(0, 99)(_Random);
    // Picks a single code unit, so the pools must hold no surrogate pairs; the pair has its own
    // branch.
    const auto pick = [&](const std::u16string& from) {
      return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(_Random)];
    };
    if (kind < 45) {
      text += pick(kLetters);
    } else if (kind < 52) {
      text += pick(kForms);
    } else if (kind < 62) {
      text += pick(kDigits);
    } else if (kind < 72) {
      text += pick(kLatin);
    } else if (kind < 86) {
      text += pick(kSigns);
    } else if (kind < 91) {
      text += pick(kMarks);
    } else if (kind < 97) {
      text += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(_Random)];
    } else if (kind < 98) {
      // Shaped as two separate records. While the map has no entry for either half, they form a
      // left-to-right run, which undoes the reversal and keeps the pair in order.
      text += u"\U0001F600";
    } else {
      // Two such draws in a row can still happen to form a proper pair.
      text += kind == 98 ? char16_t{0xD83D} : char16_t{0xDE00};  // an unpaired half
    }
  }

  std::mt19937 _Random;
};

// A map that is not the letter table: the converter reaches it through the interface.
class ForwardingMap final : public IPersianCharacterMap {
 public:
  explicit ForwardingMap(std::shared_ptr<const PersianCharacterMap> table) : _Table(std::move(table)) {}
  const PersianCharacter* GetMappedCharacter(char16_t c) const override {
    return _Table->GetMappedCharacter(c);
  }

 private:
  std::shared_ptr<const PersianCharacterMap> _Table;
};

struct Options {
  const char* what;
  bool latinKeys;
  bool throughInterface;
  bool rightToLeft;
  bool ligatures;
  bool extraLigatures;
};

TEST(PersianTextConverterRandomTest, AgreesWithAPlainShaperOnRandomText) {
  const Options setups[] = {
      {"defaults", false, false, false, true, false},
      {"Latin keyboard keys", true, false, false, true, false},
      {"a map behind the interface", false, true, false, true, false},
      {"logical order kept", false, false, true, true, false},
      {"ligatures off", false, false, false, false, false},
      {"a longer ligature list", false, false, false, true, true},
      {"the list twice, Latin keys, interface", true, true, false, true, true},
  };
  for (const Options& setup : setups) {
    SCOPED_TRACE(setup.what);
    auto table = std::make_shared<PersianCharacterMap>(setup.latinKeys);
    std::shared_ptr<const IPersianCharacterMap> map = table;
    if (setup.throughInterface) map = std::make_shared<ForwardingMap>(table);
    PersianTextConverter converter(map, 0);
    converter.SetRightToLeft(setup.rightToLeft);
    converter.SetConvertLigature(setup.ligatures);
    // Makes the list differ from the default one, which the converter applies in one pass. The
    // additions cover a replacement longer than its source (2 units become 14) and an empty one
    // that deletes its match.
    if (setup.extraLigatures) {
      converter.AddDefaultLigatures();
      converter.AddLigature(u"\uFEFB\uFE91", u"<lam-alef beh>");
      converter.AddLigature(u"a ", u"");
    }
    // Seeded anew for each setup, so all setups see the same texts and a failure in just one
    // points to its options.
    RandomText random(20261231);
    for (int round = 0; round < 3000; ++round) {
      // Every hundredth round, starting with the first, may draw a long text. Later short texts
      // then run in a work pool that is larger than they need.
      const std::u16string text = random.Next(round % 100 == 0 ? 2000 : 40);
      // Both sides use the converter's own list, so this checks how ligatures are applied, not
      // which ones the list holds.
      const std::u16string expected = PlainShape(*map, text, setup.rightToLeft, setup.ligatures,
                                                 converter.Ligatures());
      ASSERT_EQ(Hex(converter.Convert(std::u16string_view(text))), Hex(expected)) << Hex(text);
      ASSERT_EQ(converter.Convert(std::string_view(Utf::ToUtf8(text))), Utf::ToUtf8(expected))
          << Hex(text);
    }
  }
}

// The converter keeps a flat copy of the letter table; every way of changing
// the table or an entry must show in the next conversion.
TEST(PersianTextConverterRandomTest, FollowsEveryChangeToTheTableBetweenCalls) {
  using F = PersianCharacterForm;
  struct Change {
    const char* what;
    std::function<void(PersianCharacterMap&)> apply;
  };
  const Change changes[] = {
      {"a form set", [](PersianCharacterMap& m) { m.Beh()->SetFinalForm(u'x'); }},
      {"a form written through the indexer", [](PersianCharacterMap& m) { (*m.Peh())[F::Medial] = u'y'; }},
      {"alef joins forward", [](PersianCharacterMap& m) { m.Alef()->SetCanStickToNext(true); }},
      {"lam no longer joins back", [](PersianCharacterMap& m) { m.Lam()->SetCanStickToPrevious(false); }},
      {"beh reads left to right", [](PersianCharacterMap& m) { m.Beh()->SetLeftToRight(true); }},
      {"the other digit family", [](PersianCharacterMap& m) { m.UseSecondNumerics(); }},
      {"SetData", [](PersianCharacterMap& m) { m.Heh()->SetData(u'h'); }},
      {"an entry assigned", [](PersianCharacterMap& m) { *m.Lam() = PersianCharacter(u'L'); }},
      {"a new key", [](PersianCharacterMap& m) { m.CreateMap(std::make_shared<PersianCharacter>(u'Q'), {u'q'}); }},
      {"a key on a page without keys", [](PersianCharacterMap& m) {
         // All four code units given equal the key, so the change can show only through the order
         // or the forms of the neighbours.
         m.CreateMap(std::make_shared<PersianCharacter>(0x3042, 0x3042, 0x3042, 0x3042, true, true), {0x3042});
       }},
  };
  // Has to contain something each change above affects, such as a medial peh, a final beh, digits,
  // q and U+3042. A new change may need its own characters added here.
  const std::u16string text = u"\u0628\u067E\u0627\u0644 12 q\u3042\u0628 \u0628\u0628 \u0644\u0627\u0628 abc \u0627\u0644\u0644\u0647";
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A fresh table for each change keeps the changes from adding up.
    auto table = std::make_shared<PersianCharacterMap>(false);
    PersianTextConverter converter(table, 0);
    // The converter counts calls since it last laid the table flat, so several calls come before
    // the change to give it a copy that could go stale.
    for (int call = 0; call < 3; ++call) converter.Convert(std::u16string_view(text));
    const std::u16string before = converter.Convert(std::u16string_view(text));
    ASSERT_EQ(Hex(before), Hex(PlainShape(*table, text, false, true, converter.Ligatures())));
    change.apply(*table);
    const std::u16string after = PlainShape(*table, text, false, true, converter.Ligatures());
    // Without this, a change that does not touch the text would let a stale copy pass the last
    // check.
    ASSERT_NE(Hex(after), Hex(before)) << "the change shows in the shaping";
    EXPECT_EQ(Hex(converter.Convert(std::u16string_view(text))), Hex(after));
  }
}

TEST(PersianTextConverterRandomTest, AnotherMapIsSeenAtOnce) {
  auto first = std::make_shared<PersianCharacterMap>(false);
  auto second = std::make_shared<PersianCharacterMap>(false);
  second->UseSecondNumerics();
  PersianTextConverter converter(first, 0);
  const std::u16string text = u"\u0628 12";
  for (int call = 0; call < 3; ++call) converter.Convert(std::u16string_view(text));
  converter.SetCharacterMap(second);
  EXPECT_EQ(Hex(converter.Convert(std::u16string_view(text))), Hex(u"\u06F1\u06F2 \uFE8F"));
  // Going back to the first map must bring back its digits, so nothing kept from the second may
  // survive the switch.
  converter.SetCharacterMap(first);
  EXPECT_EQ(Hex(converter.Convert(std::u16string_view(text))), Hex(u"\u0661\u0662 \uFE8F"));
}

TEST(PersianTextConverterRandomTest, ConvertsAViewOfItsOwnTarget) {
  auto table = std::make_shared<PersianCharacterMap>(false);
  PersianTextConverter converter(table, 0);
  const std::u16string text = u"\u0633\u0644\u0627\u0645 abc 12";
  std::u16string buffer = text;
  // The input view points into the string being written, so the source must be read before the
  // target is overwritten. The expected value is built from text, which stays untouched.
  converter.ConvertInto(buffer, buffer);
  EXPECT_EQ(Hex(buffer), Hex(PlainShape(*table, text, false, true, converter.Ligatures())));
}

}  // namespace
}  // namespace Tarvo::Framework::Text
