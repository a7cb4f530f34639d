/*
 * Pins the saved forms of the word records against stored bytes and checks how loading treats
 * null, unknown and cut-off fields, how saving treats oversized ones, and how the dirty flags
 * move. OneWord supplies the set that several tests save or alter, and ReadHex the bytes to
 * compare with. Some tests also save again what they have read, to show that a round trip changes
 * no byte.
 */
#include "game/words/WordRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/SaveUtil.h"
#include "io/testing/PinnedForms.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Tarvo::Framework::IO::SaveUtil;

// Hex digits of a testdata file, '#' to the end of a line being a comment.
Bytes ReadHex(const std::string& name) {
  // Without WG_TESTDATA the folder is looked for below the working directory. A file that cannot
  // be opened fails the test here and yields no bytes.
  const char* dir = std::getenv("WG_TESTDATA");
  std::ifstream in(std::string(dir ? dir : "testdata") + "/" + name);
  EXPECT_TRUE(in) << name;
  std::string digits, line;
  while (std::getline(in, line)) {
    for (char c : line.substr(0, line.find('#'))) {
      if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
  }
  Bytes bytes;
  // Two digits make a byte, even across spaces and line ends; an odd last digit is left out.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::shared_ptr<WordSetData> OneWord() {
  auto set = WordSetData::CreateWordSetData();
  // The setters leave this set dirty, so a test of the flags has to clear it first.
  set->SetId(7);
  set->SetWords({WordSetData::Word::CreateWord("\u0645\u0627\u0647", "\u0645\u0627\u0647", 2)});
  return set;
}

TEST(WordSetDataForm, OneWordIsWrittenByteForByteAsTheGolden) {
  const Bytes golden = ReadHex("WordSet_one_word.hex");
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*OneWord()), golden);

  WordSetData read;
  SaveUtil::LoadFromBinaryContent(golden, read);
  EXPECT_EQ(read.Id(), 7);
  ASSERT_EQ(read.Words().size(), 1u);
  EXPECT_EQ(read.Words()[0]->Text(), "\u0645\u0627\u0647");
  EXPECT_EQ(read.Words()[0]->Difficulty(), 2);
  EXPECT_FALSE(read.IsDirty());
}

// Both forms of a set whose words use every field: a null and an empty source,
// the highest difficulty, a negative id.
TEST(WordSetDataForm, EveryFieldIsPinnedInBothForms) {
  auto set = WordSetData::CreateWordSetData();
  set->SetId(-12);
  set->SetWords({WordSetData::Word::CreateWord("\u0645\u0627\u0647", std::nullopt, 255),
                 WordSetData::Word::CreateWord("\u0633\u0628\u0632", std::string(), 0),
                 WordSetData::Word::CreateWord("\u0631\u0648\u0632", "\u0631\u0648\u0632\u0647", 4)});
  Tarvo::Framework::IO::Testing::ExpectPinnedSaves(*set, [] { return WordSetData::CreateWordSetData(); }, "wordset");
}

TEST(WordSetDataForm, ANullSourceStaysNullAndAnEmptyOneStaysEmptyByteForByte) {
  const Bytes golden = ReadHex("WordSet_null_source.hex");
  auto set = OneWord();
  // Words() is a const vector of pointers to changeable words, so this edits the word inside the
  // set.
  set->Words()[0]->SetSource(std::nullopt);
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*set), golden);

  WordSetData read;
  SaveUtil::LoadFromBinaryContent(golden, read);
  ASSERT_EQ(read.Words().size(), 1u);
  EXPECT_EQ(read.Words()[0]->Source(), std::nullopt);
  EXPECT_EQ(read.Words()[0]->Text(), "\u0645\u0627\u0647");
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(read), golden) << "read and written again, the same bytes";

  // A present, empty source is the other form: 02 02 01 00, also kept as it is.
  set->Words()[0]->SetSource(std::string());
  const Bytes empty = SaveUtil::SaveToBinaryContent(*set);
  // Tag 2, length 2, presence byte 1 and string length 0, followed by tag 3 of the difficulty,
  // which shows that the field ends there.
  const Bytes field = {0x02, 0x02, 0x01, 0x00, 0x03};
  EXPECT_NE(std::search(empty.begin(), empty.end(), field.begin(), field.end()), empty.end());
  WordSetData readEmpty;
  SaveUtil::LoadFromBinaryContent(empty, readEmpty);
  EXPECT_EQ(readEmpty.Words()[0]->Source(), std::string());
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(readEmpty), empty);
}

TEST(WordSetDataForm, AnUnknownTagIsReadPastByItsLength) {
  Bytes bytes = ReadHex("WordSet_one_word.hex");
  // Before the Id field: tag 9 with four bytes this version does not know.
  const Bytes unknown = {0x09, 0x04, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF};
  // Inserted after the body's first byte, where the first field begins. The length 04 00 00 00 is
  // read low byte first, so four bytes are skipped and the known fields after them load as before.
  bytes.insert(bytes.begin() + 1, unknown.begin(), unknown.end());
  WordSetData read;
  SaveUtil::LoadFromBinaryContent(bytes, read);
  EXPECT_EQ(read.Id(), 7);
  EXPECT_EQ(read.Words().size(), 1u);
}

TEST(WordSetDataForm, EveryTruncationEndsQuietlyWithTheFieldsReadSoFar) {
  const Bytes golden = ReadHex("WordSet_one_word.hex");
  // Starts at one byte and stops one short of the whole, so each shorter non-empty beginning of
  // the data is tried.
  for (std::size_t n = 1; n < golden.size(); ++n) {
    const Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n));
    WordSetData read;
    EXPECT_NO_THROW(SaveUtil::LoadFromBinaryContent(cut, read)) << n;
    // One leading byte, one tag byte, four length bytes and the four bytes of the number make 10;
    // below that the id is not checked.
    if (n >= 10) {
      EXPECT_EQ(read.Id(), 7) << n;  // the Id field is whole from byte 10 on
    }
  }
}

TEST(WordSetDataForm, AWordFieldOver255BytesIsRefused) {
  auto set = OneWord();
  // 126 two-byte letters: 252 bytes of text + presence byte + 2-byte length = 255, the most a field holds.
  std::string text;
  for (int i = 0; i < 126; ++i) text += "\u0645";
  set->Words()[0]->SetText(text);
  EXPECT_NO_THROW(SaveUtil::SaveToBinaryContent(*set));
  // One letter more makes 254 + 1 + 2 = 257 bytes, which a one-byte field length cannot express.
  set->Words()[0]->SetText(text + "\u0645");
  EXPECT_THROW(SaveUtil::SaveToBinaryContent(*set), Engine::InvalidOperationException);
}

TEST(WordSetDataForm, DirtyFollowsChangesOfTheWordsToo) {
  auto set = OneWord();
  set->ClearDirtyAll();
  EXPECT_FALSE(set->IsDirty());
  set->Words()[0]->SetDifficulty(2);  // unchanged
  EXPECT_FALSE(set->IsDirty());
  set->Words()[0]->SetDifficulty(3);
  EXPECT_TRUE(set->IsDirty());
  // ClearDirty resets the set's own flag alone, while IsDirty also asks the words.
  set->ClearDirty();
  EXPECT_TRUE(set->IsDirty());  // the word is still dirty
  set->ClearDirtyAll();
  EXPECT_FALSE(set->Words()[0]->IsDirty());
}

TEST(WordRecordsForm, XmlKeepsEveryField) {
  const std::string xml = SaveUtil::SaveToXmlContent(*OneWord());
  WordSetData read;
  // Reads into a fresh record, so the values checked below must come from the XML.
  SaveUtil::LoadFromXmlContent(read, xml);
  EXPECT_EQ(read.Id(), 7);
  ASSERT_EQ(read.Words().size(), 1u);
  EXPECT_EQ(read.Words()[0]->Source(), "\u0645\u0627\u0647");

  WordDictionaryData dictionary;
  dictionary.SetWords({"\uFEE1\uFE8D\uFEE9", "\uFE8D\uFE8F"});
  WordDictionaryData readDictionary;
  SaveUtil::LoadFromXmlContent(readDictionary, SaveUtil::SaveToXmlContent(dictionary));
  EXPECT_EQ(readDictionary.Words(), dictionary.Words());
  SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(dictionary), readDictionary);
  EXPECT_EQ(readDictionary.Words(), dictionary.Words());
}

}  // namespace
