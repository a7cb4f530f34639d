#include "io/SaveUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "io/Exceptions.h"
#include "io/IoReset.h"
#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/SecurePlayerPrefs.h"
#include "io/Stream.h"
#include "io/testing/Golden.h"
#include "io/testing/SaveRecords.h"
#include "engine/testing/LogCapture.h"

namespace Tarvo::Framework::IO {
namespace {

using Testing::CurrencyType;
using Testing::Price;
using Testing::Profile;
using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<Profile> Sample() {
  auto p = std::make_shared<Profile>();
  p->UserId = "ab";
  p->Cost = Price(3, CurrencyType::Coin);
  p->Scores = {9};
  return p;
}

void ExpectSample(const Profile& p) {
  EXPECT_EQ(p.UserId, std::optional<std::string>("ab"));
  EXPECT_EQ(p.Cost, Price(3, CurrencyType::Coin));
  EXPECT_EQ(p.Scores, std::vector<std::int32_t>{9});
}

template <class F>
std::string MessageOf(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

class SaveUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetEcho(false);
    ResetForTests();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
  }
  void TearDown() override {
    Engine::Files::SetBeforeRenameHookForTests({});
    Engine::Log::SetEcho(true);
  }
  std::string Path(const std::string& name) const { return folder_ / name; }
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.Path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  Engine::Testing::TempFolder folder_;
};

TEST_F(SaveUtilTest, XmlContentRoundTrip) {
  const std::string xml = SaveUtil::SaveToXmlContent(*Sample());
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><Root ><UserId >ab</UserId><Cost ><Count "
            "V=\"3\" /><Currency V=\"1\" /></Cost><Scores Lgh=\"1\" ><E0 V=\"9\" /></Scores></Root>");
  Profile back;
  SaveUtil::LoadFromXmlContent(back, xml);
  ExpectSample(back);
  EXPECT_EQ(MessageOf([] {
              Profile p;
              SaveUtil::LoadFromXmlContent(p, "");
            }),
            "Invalid Xml content");
  EXPECT_EQ(MessageOf([] {
              Profile p;
              SaveUtil::LoadFromXmlContent(p, "<Other />");
            }),
            "Invalid Xml content");
  EXPECT_EQ(MessageOf([] { SaveUtil::SaveToXmlContent(std::shared_ptr<Profile>()); }), "Invalid IStreamable object.");
  auto loaded = SaveUtil::LoadFromXmlContent(Profile::CreateProfile(), xml);
  ExpectSample(*loaded);

  // The forgiving form for downloads and caches: false instead of an exception.
  Profile tried;
  EXPECT_TRUE(SaveUtil::TryLoadFromXmlContent(tried, xml));
  ExpectSample(tried);
  EXPECT_FALSE(SaveUtil::TryLoadFromXmlContent(tried, ""));
  EXPECT_FALSE(SaveUtil::TryLoadFromXmlContent(tried, "<Other />"));
}

TEST_F(SaveUtilTest, BinaryContentAndText) {
  const Bytes content = SaveUtil::SaveToBinaryContent(*Sample());
  const Bytes golden = Testing::ReadGoldenHex("binary_records.hex");
  EXPECT_EQ(content, Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(content.size())));
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(nullptr), Bytes{0});
  EXPECT_EQ(SaveUtil::SaveToBinaryString(*Sample()), "010102616201030000000100000001000000" "09000000");

  Profile back;
  SaveUtil::LoadFromBinaryString("010102616201030000000100000001000000" "09000000", back);
  ExpectSample(back);
  Profile untouched;
  untouched.UserId = "keep";
  SaveUtil::LoadFromBinaryContent({}, untouched);
  EXPECT_EQ(untouched.UserId, std::optional<std::string>("keep"));

  EXPECT_EQ(SaveUtil::ConvertBytesToString({0x0A, 0xFF}), "0AFF");
  EXPECT_EQ(SaveUtil::ConvertStringToBytes("0aff"), (Bytes{0x0A, 0xFF}));
  EXPECT_THROW(SaveUtil::ConvertStringToBytes("ABC"), Engine::ArgumentException);
  EXPECT_THROW(SaveUtil::ConvertStringToBytes("GG"), Engine::FormatException);
}

TEST_F(SaveUtilTest, FilesPlainAndEncrypted) {
  const std::string xmlFile = Path("save.xml");
  const std::string binFile = Path("save.bin");
  for (const SaveUtil::Password password : {SaveUtil::Password(), SaveUtil::Password("pw"), SaveUtil::Password("")}) {
    SaveUtil::SaveToXmlFile(*Sample(), xmlFile, password);
    SaveUtil::SaveToBinaryFile(*Sample(), binFile, password);
    Profile a, b;
    SaveUtil::LoadFromXmlFile(a, xmlFile, password);
    SaveUtil::LoadFromBinaryFile(b, binFile, password);
    ExpectSample(a);
    ExpectSample(b);
  }
  // The plain binary file is the binary content as it is.
  SaveUtil::SaveToBinaryFile(*Sample(), binFile);
  EXPECT_EQ(Engine::Files::ReadAll(binFile), SaveUtil::SaveToBinaryContent(*Sample()));

  // Written with a password, read without one or with another: does not load.
  SaveUtil::SaveToXmlFile(*Sample(), xmlFile, "pw");
  SaveUtil::SaveToBinaryFile(*Sample(), binFile, "pw");
  Profile p;
  EXPECT_EQ(MessageOf([&] { SaveUtil::LoadFromXmlFile(p, xmlFile, "other"); }), "Invalid Xml content");
  EXPECT_THROW(SaveUtil::LoadFromXmlFile(p, xmlFile), Engine::Exception);
  EXPECT_THROW(SaveUtil::LoadFromBinaryFile(p, binFile, "other"), Engine::Exception);
  EXPECT_EQ(p.UserId, std::optional<std::string>("Default"));

  EXPECT_EQ(MessageOf([&] { SaveUtil::LoadFromXmlFile(p, Path("missing.xml")); }), "Invalie fileName.");
  EXPECT_THROW(SaveUtil::LoadFromBinaryFile(p, Path("missing.bin")), FileNotFoundException);
}

TEST_F(SaveUtilTest, CachedFilesLoadAndSaveWithoutThrowing) {
  Engine::Testing::LogCapture logs;
  const std::string file = Path("cache/list.xml");  // its folder does not exist yet
  Profile p;
  EXPECT_TRUE(SaveUtil::TryLoadFromXmlFile(p, file, "The list")) << "no file yet: nothing to read";
  ASSERT_TRUE(SaveUtil::TrySaveToXmlFile(*Sample(), file, "The list"));
  EXPECT_TRUE(SaveUtil::TryLoadFromXmlFile(p, file, "The list"));
  ExpectSample(p);
  ASSERT_TRUE(Engine::Files::ReplaceAtomically(file, std::string_view("<Root><UserId >a")));
  EXPECT_FALSE(SaveUtil::TryLoadFromXmlFile(p, file, "The list"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The list does not read"));
  EXPECT_FALSE(SaveUtil::TrySaveToXmlFile(*Sample(), Path("cache/list.xml/inside"), "The list"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The list is not saved"));
}

TEST_F(SaveUtilTest, FileReplaceKeepsAnOlderTemporaryAndIsAtomic) {
  const std::string target = Path("data.xml");
  { std::ofstream(target + "_Tmp0") << "older"; }
  SaveUtil::SaveToXmlFile(*Sample(), target);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data.xml", "data.xml_Tmp0"}));

  // A crash before the rename leaves the old file whole.
  const std::string before = *Engine::Files::ReadText(target);
  std::string temporary;
  Engine::Files::SetBeforeRenameHookForTests([&](const std::string& path) {
    temporary = path;
    return false;
  });
  auto other = Sample();
  other->UserId = "changed";
  EXPECT_THROW(SaveUtil::SaveToXmlFile(*other, target), IOException);
  EXPECT_EQ(*Engine::Files::ReadText(target), before);
  EXPECT_EQ(temporary, target + "_Tmp1");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data.xml", "data.xml_Tmp0"}));
}

TEST_F(SaveUtilTest, PreferenceEntries) {
  SaveUtil::SaveXmlToPlayerPrefs(*Sample(), "Plain");
  EXPECT_EQ(Engine::Prefs::GetString("Plain"), SaveUtil::SaveToXmlContent(*Sample()));
  SaveUtil::SaveBinaryToPlayerPrefs(*Sample(), "PlainBin");
  EXPECT_EQ(Engine::Prefs::GetString("PlainBin"), SaveUtil::SaveToBinaryString(*Sample()));
  SaveUtil::SaveXmlToPlayerPrefs(*Sample(), "Secret", "pw");
  SaveUtil::SaveBinaryToPlayerPrefs(*Sample(), "SecretBin", "pw");
  EXPECT_FALSE(Engine::Prefs::HasKey("Secret"));

  Profile a, b, c, d;
  SaveUtil::LoadXmlFromPlayerPrefs(a, "Plain");
  SaveUtil::LoadBinaryFromPlayerPrefs(b, "PlainBin");
  SaveUtil::LoadXmlFromPlayerPrefs(c, "Secret", "pw");
  SaveUtil::LoadBinaryFromPlayerPrefs(d, "SecretBin", "pw");
  ExpectSample(a);
  ExpectSample(b);
  ExpectSample(c);
  ExpectSample(d);

  EXPECT_EQ(MessageOf([] { SaveUtil::SaveXmlToPlayerPrefs(*Sample(), ""); }), "Invalid key.");
  EXPECT_EQ(MessageOf([] { SaveUtil::SaveXmlToPlayerPrefs(std::shared_ptr<Profile>(), ""); }),
            "Invalid IStreamable object.");
  Profile missing;
  EXPECT_EQ(MessageOf([&] { SaveUtil::LoadXmlFromPlayerPrefs(missing, "Nothing"); }), "Invalid Xml content");
  SaveUtil::LoadBinaryFromPlayerPrefs(missing, "Nothing");
  SaveUtil::LoadBinaryFromPlayerPrefs(missing, "Nothing", "pw");
  EXPECT_EQ(missing.UserId, std::optional<std::string>("Default"));
}

TEST_F(SaveUtilTest, NullRecordsAreRefusedBeforeAnythingElse) {
  const std::shared_ptr<Profile> none;
  const std::string file = Path("none.xml");
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"SaveToXmlContent", [&] { SaveUtil::SaveToXmlContent(none); }},
      {"LoadFromXmlContent", [&] { SaveUtil::LoadFromXmlContent(none, "<Root />"); }},
      {"LoadFromBinaryContent", [&] { SaveUtil::LoadFromBinaryContent(Bytes{0}, none); }},
      {"SaveToBinaryString", [&] { SaveUtil::SaveToBinaryString(none); }},
      {"LoadFromBinaryString", [&] { SaveUtil::LoadFromBinaryString("00", none); }},
      {"SaveToXmlFile", [&] { SaveUtil::SaveToXmlFile(none, file); }},
      {"LoadFromXmlFile", [&] { SaveUtil::LoadFromXmlFile(none, Path("missing.xml")); }},
      {"SaveToBinaryFile", [&] { SaveUtil::SaveToBinaryFile(none, file, "pw"); }},
      {"LoadFromBinaryFile", [&] { SaveUtil::LoadFromBinaryFile(none, Path("missing.bin")); }},
      {"SaveXmlToPlayerPrefs", [&] { SaveUtil::SaveXmlToPlayerPrefs(none, ""); }},
      {"LoadXmlFromPlayerPrefs", [&] { SaveUtil::LoadXmlFromPlayerPrefs(none, ""); }},
      {"SaveBinaryToPlayerPrefs", [&] { SaveUtil::SaveBinaryToPlayerPrefs(none, "K"); }},
      {"LoadBinaryFromPlayerPrefs", [&] { SaveUtil::LoadBinaryFromPlayerPrefs(none, ""); }},
      {"DecompressXml", [&] { SaveUtil::DecompressXml(none, "not base64!"); }},
      {"DecompressBytes", [&] { SaveUtil::DecompressBytes("not base64!", none); }},
  };
  for (const auto& [name, operation] : operations) {
    EXPECT_EQ(MessageOf(operation), "Invalid IStreamable object.") << name;
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{});
  EXPECT_FALSE(Engine::Prefs::HasKey("K"));
}

TEST_F(SaveUtilTest, WrongPasswordFailsWithoutLoadingOrOverwriting) {
  SaveUtil::SaveXmlToPlayerPrefs(*Sample(), "Xml", "right");
  SaveUtil::SaveBinaryToPlayerPrefs(*Sample(), "Bin", "right");
  const std::string storedXml = Engine::Prefs::GetString(SecurePlayerPrefs::HashKey("Xml"));
  const std::string storedBin = Engine::Prefs::GetString(SecurePlayerPrefs::HashKey("Bin"));
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::string wrong = "wrong" + std::to_string(attempt);
    Profile p;
    EXPECT_THROW(SaveUtil::LoadXmlFromPlayerPrefs(p, "Xml", wrong), Engine::Exception);
    try {
      SaveUtil::LoadBinaryFromPlayerPrefs(p, "Bin", wrong);
      ADD_FAILURE() << "a wrong password loaded";
    } catch (const Engine::Exception&) {
    }
    EXPECT_EQ(p.UserId, std::optional<std::string>("Default"));
  }
  EXPECT_EQ(Engine::Prefs::GetString(SecurePlayerPrefs::HashKey("Xml")), storedXml);
  EXPECT_EQ(Engine::Prefs::GetString(SecurePlayerPrefs::HashKey("Bin")), storedBin);
}

TEST_F(SaveUtilTest, CompressedGoldens) {
  EXPECT_EQ(SaveUtil::Decompress(Testing::ReadGoldenText("compressed_text.txt")), "سلام abc");
  Price price;
  // The compressed XML golden holds a price's fields under Root.
  SaveUtil::LoadFromXmlContent(price, SaveUtil::Decompress(Testing::ReadGoldenText("compressed_xml.txt")));
  EXPECT_EQ(price, Price(3, CurrencyType::Coin));
  Profile fromBytes;
  SaveUtil::DecompressBytes(Testing::ReadGoldenText("compressed_bytes.txt"), fromBytes);
  ExpectSample(fromBytes);

  // What we write inflates to the same bytes.
  for (const std::string& text : std::vector<std::string>{"", "سلام abc", std::string(5000, 'z')}) {
    const std::string packed = SaveUtil::Compress(text);
    const auto inflated = Engine::Compression::InflateRaw(*Engine::Base64::Decode(packed));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(std::string(inflated->begin(), inflated->end()), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(SaveUtil::Decompress(packed), text);
  }
  Profile viaXml;
  SaveUtil::DecompressXml(viaXml, SaveUtil::CompressXml(*Sample()));
  ExpectSample(viaXml);
  Profile viaBytes;
  SaveUtil::DecompressBytes(SaveUtil::CompressBytes(*Sample()), viaBytes);
  ExpectSample(viaBytes);
  const Bytes packed = *Engine::Base64::Decode(SaveUtil::CompressBytes(*Sample()));
  EXPECT_EQ(Bytes(packed.end() - 4, packed.end()), (Bytes{22, 0, 0, 0}));
}

TEST_F(SaveUtilTest, DamagedCompressedText) {
  Profile p;
  EXPECT_THROW(SaveUtil::Decompress("not base64!"), Engine::FormatException);
  EXPECT_THROW(SaveUtil::Decompress("AAAA"), Engine::FormatException);
  EXPECT_THROW(SaveUtil::DecompressBytes("AAA=", p), Engine::Exception);
  EXPECT_THROW(SaveUtil::DecompressBytes(Engine::Base64::Encode(Bytes{0x03, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}), p),
               Engine::Exception);
  const std::string golden = Testing::ReadGoldenText("compressed_bytes.txt");
  const Bytes raw = *Engine::Base64::Decode(golden);
  for (std::size_t n = 0; n < raw.size(); ++n) {
    try {
      SaveUtil::DecompressBytes(Engine::Base64::Encode(Bytes(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n))), p);
    } catch (const Engine::Exception&) {
    }
  }
}

TEST_F(SaveUtilTest, StreamsCarryNestedRecords) {
  auto memory = std::make_shared<MemoryStream>();
  {
    PCBinarySaveStream out(memory);
    SaveUtil::SaveToStream(*Sample(), out);
    SaveUtil::SaveToStream(*Sample(), out);
  }
  PCBinaryLoadStream in(std::make_shared<MemoryStream>(memory->ToArray()));
  Profile a, b;
  SaveUtil::LoadFromStream(a, in);
  SaveUtil::LoadFromStream(b, in);
  ExpectSample(a);
  ExpectSample(b);
  EXPECT_EQ(in.BytesLeft(), 0);
}

TEST_F(SaveUtilTest, FactoriesAndFileNames) {
  auto e = SaveUtil::CreateXmlElement("Name");
  EXPECT_EQ(e->Name(), "Name");
  EXPECT_EQ(SaveUtil::CreateXmlDocument()->FirstChild(), nullptr);
  const std::string name = SaveUtil::CreateFileName("Maker", "Game", "Settings.xml");
  EXPECT_NE(name.find("/My Games/Maker/Game/Settings.xml"), std::string::npos);
}

}  // namespace
}  // namespace Tarvo::Framework::IO
