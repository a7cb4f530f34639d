/*
 * Pins down how Settings and its key maps behave: defaults, dirty rules, volume, stored forms,
 * rebinding, input queries and the push to the platform's quality values. Apart from the key map's
 * own test, which builds key maps directly, every test takes a record from Fresh(), changes a few
 * fields and checks what the record then reports or stores. The storage tests compare whole
 * records through their XML text, so a field lost in either form shows up as a text difference.
 * Input, screen size and platform quality live outside the record, and the fixture resets the
 * engine around each test.
 */
#include "core/settings/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/testing/CoreTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "io/BinaryLoadStream.h"
#include "io/PCBinaryLoadStream.h"
#include "io/SaveUtil.h"
#include "io/Stream.h"
#include "io/NumberText.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"
#include "io/testing/Golden.h"
#include "core/settings/PlatformQuality.h"

namespace Tarvo::Framework {
namespace {

using Audio::SoundCategory;
using IO::SaveUtil;
using KM = Settings::KeyMap;

// Hands back the document itself rather than an element, so the caller keeps the owner alive while
// it walks the nodes. Malformed text is not caught here and would fail the calling test.
std::unique_ptr<IO::XmlDocument> ParseXml(std::string_view xml) {
  auto document = std::make_unique<IO::XmlDocument>();
  document->LoadXml(xml);
  return document;
}

class SettingsTest : public Testing::CoreFixture {
 protected:
  // CreateSettings alone is not enough for these tests: SetDefault is what fills in the key array,
  // and without it Keys is absent. The returned record is dirty, so tests of the dirty flag clear
  // it first.
  static std::unique_ptr<Settings> Fresh() {
    auto s = Settings::CreateSettings();
    s->SetDefault();
    return s;
  }
  // Wraps bare field elements in the declaration and Root element of a stored document, so a test
  // spells out only the fields it is about.
  static std::string Xml(const std::string& fields) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Root>" + fields + "</Root>";
  }
};

// --- defaults and dirty rules -------------------------------------------------------

TEST_F(SettingsTest, DefaultsGiveTenIndexedValidActionsPersianAndAreDirty) {
  auto s = Fresh();
  EXPECT_TRUE(s->IsDirty());
  EXPECT_EQ(s->Language(), LocalizationLanguage::Persian);
  EXPECT_EQ(s->TargetFPS(), -1);
  EXPECT_EQ(s->ShaderMaximumLOD(), 10000);
  EXPECT_EQ(s->ShadowCascades(), Settings::ShadowCascadesValues::TowCascades);
  EXPECT_EQ(s->MouseSensitivity().x, 0.5f);
  EXPECT_FALSE(s->Vibration());
  // Each entry is the name, then primary and secondary code. Fire1, for example, expects 323
  // (Mouse0) and 306 (LeftControl), and 0 means no key. The position in the list is also the
  // expected Index.
  const std::vector<std::pair<std::string, std::pair<KeyCode, KeyCode>>> expected = {
      {"Horizontal+", {97, 0}}, {"Horizontal-", {100, 0}}, {"Vertical+", {119, 0}}, {"Vertical-", {115, 0}},
      {"Fire1", {323, 306}},    {"Fire2", {324, 308}},     {"Fire3", {325, 310}},   {"Jump", {32, 0}},
      {"Action", {101, 0}},     {"Crouch", {99, 0}},
  };
  // An ASSERT, because the loop below indexes ten entries and would go out of range on a shorter
  // array.
  ASSERT_EQ(s->KeyCount(), 10);
  for (int i = 0; i < 10; ++i) {
    const KM k = s->GetKey(i);
    EXPECT_EQ(k.Name(), expected[i].first);
    EXPECT_EQ(k.PrimaryKey(), expected[i].second.first) << k.Name();
    EXPECT_EQ(k.SecondaryKey(), expected[i].second.second) << k.Name();
    EXPECT_EQ(k.GamepadKey(), 0);
    EXPECT_EQ(k.Index(), i);
    EXPECT_TRUE(k.IsValid());
  }
}

TEST_F(SettingsTest, EnumerationFieldsMarkDirtyOnEverySetOthersOnlyOnChange) {
  auto s = Fresh();
  struct Case {
    const char* field;
    std::function<void(Settings&)> setSame;
    bool dirty;
  };
  // Each case hands a setter the value the record already holds, so the flag can only come from
  // the setter's own rule. True marks the setters that raise it on every call, false those that
  // compare first.
  const std::vector<Case> cases = {
      {"QualityLevel", [](Settings& x) { x.SetQualityLevel(x.QualityLevel()); }, true},
      {"Language", [](Settings& x) { x.SetLanguage(x.Language()); }, true},
      {"SpeakerMode", [](Settings& x) { x.SetSpeakerMode(x.SpeakerMode()); }, true},
      {"AnisotropicFiltering", [](Settings& x) { x.SetAnisotropicFiltering(x.AnisotropicFiltering()); }, true},
      {"AntiAliasing", [](Settings& x) { x.SetAntiAliasing(x.AntiAliasing()); }, true},
      {"SkinWeights", [](Settings& x) { x.SetSkinWeights(x.SkinWeights()); }, true},
      {"Shadows", [](Settings& x) { x.SetShadows(x.Shadows()); }, true},
      {"ShadowCascades", [](Settings& x) { x.SetShadowCascades(x.ShadowCascades()); }, true},
      {"ShadowProjection", [](Settings& x) { x.SetShadowProjection(x.ShadowProjection()); }, true},
      {"VSyncCount", [](Settings& x) { x.SetVSyncCount(x.VSyncCount()); }, true},
      {"MasterVolume", [](Settings& x) { x.SetMasterVolume(x.MasterVolume()); }, false},
      {"OutputSampleRate", [](Settings& x) { x.SetOutputSampleRate(x.OutputSampleRate()); }, false},
      {"Mute", [](Settings& x) { x.SetMute(x.Mute()); }, false},
      {"ExtraInt2", [](Settings& x) { x.SetExtraInt2(x.ExtraInt2()); }, false},
      {"MouseSensitivity below the threshold",
       [](Settings& x) { x.SetMouseSensitivity(Engine::Vector2(0.5f + 5e-6f, 0.5f)); }, false},
      {"Keys, same contents", [](Settings& x) { x.SetKeys(x.Keys()); }, false},
  };
  for (const Case& c : cases) {
    // ClearDirtyAll rather than ClearDirty, since a dirty key map would also make the record read
    // dirty. Clearing before each case keeps one setter's result out of the next.
    s->ClearDirtyAll();
    c.setSame(*s);
    EXPECT_EQ(s->IsDirty(), c.dirty) << c.field;
  }
  s->ClearDirtyAll();
  // Together with the 5e-6 case above, this brackets the tolerance: a step of 5e-6 counts as the
  // same sensitivity, a step of 1e-4 as a change.
  s->SetMouseSensitivity(Engine::Vector2(0.5f + 1e-4f, 0.5f));
  EXPECT_TRUE(s->IsDirty());
}

TEST_F(SettingsTest, DirtyKeyMapMakesTheRecordDirtyAndClearDirtyAllCleansBoth) {
  auto s = Fresh();
  s->ClearDirtyAll();
  s->ChangePrimaryKey("Jump", KeyCodes::Space, true);  // same key, still a set
  EXPECT_TRUE(s->IsDirty());
  // ClearDirty lowers only the record's own flag. The rebinding also marked the Jump key map, and
  // IsDirty looks at the key maps too, so the record still reads dirty until ClearDirtyAll.
  s->ClearDirty();
  EXPECT_TRUE(s->IsDirty()) << "the key map's own flag still reads";
  s->ClearDirtyAll();
  EXPECT_FALSE(s->IsDirty());
}

// --- volume ---------------------------------------------------------------------------

TEST_F(SettingsTest, VolumeByCategory) {
  struct Case {
    SoundCategory category;
    float fx, music, master;
    bool smooth, mute;
    float expected;
  };
  // The expected value is the category's volume times the master: FX gives 0.5 * 0.5 = 0.25.
  // Smoothing turns x into 3x² - 2x³, so 0.25 becomes 0.1875 - 0.03125 = 0.15625. None and the
  // unknown category 42 use the master alone, and mute gives 0 whatever the rest says.
  const Case cases[] = {
      {SoundCategory::FX, 0.5f, 1, 0.5f, false, false, 0.25f},
      {SoundCategory::FX, 0.5f, 1, 0.5f, true, false, 0.15625f},
      {SoundCategory::None, 0.5f, 1, 0.5f, false, false, 0.5f},
      {static_cast<SoundCategory>(42), 0.5f, 1, 0.7f, false, false, 0.7f},
      {SoundCategory::Music, 1, 0.25f, 1, false, false, 0.25f},
      {SoundCategory::Music, 1, 2.0f, 1, false, false, 2.0f},   // unclamped without smoothing
      {SoundCategory::Music, 1, 2.0f, 1, true, false, 1.0f},    // clamped, then smoothed
      {SoundCategory::Music, 1, -1.0f, 1, true, false, 0.0f},
      {SoundCategory::FX, 1, 1, 1, false, true, 0.0f},
      {SoundCategory::None, 1, 1, 1, true, true, 0.0f},
  };
  for (const Case& c : cases) {
    auto s = Fresh();
    s->SetFxVolume(c.fx);
    s->SetMusicVolume(c.music);
    s->SetMasterVolume(c.master);
    s->SetSmoothVolume(c.smooth);
    s->SetMute(c.mute);
    EXPECT_FLOAT_EQ(s->GetVolume(c.category), c.expected) << static_cast<int>(c.category);
  }
}

// --- stored forms ------------------------------------------------------------------------

// Every field in stored order, with the kind the binary form writes.
enum class K { B, I, F, V2, Keys };
const std::vector<std::pair<std::string, K>> kStoredOrder = {
    {"SU", K::B},    {"MU", K::B},   {"FV", K::F},   {"VV", K::F},   {"MV", K::F},   {"CV", K::F},
    {"MSV", K::F},   {"ASM", K::I},  {"OSR", K::I},  {"AF", K::I},   {"AAV", K::I},  {"SW", K::I},
    {"LB", K::F},    {"MTL", K::I},  {"MLL", K::I},  {"MQF", K::I},  {"PRB", K::I},  {"PLC", K::I},
    {"SHQ", K::I},   {"SCV", K::I},  {"SD", K::F},   {"SP", K::I},   {"SVG", K::B},  {"VSC", K::I},
    {"BL", K::B},    {"DS", K::B},   {"RB", K::B},   {"HDR", K::B},  {"AQ", K::B},   {"PQ", K::I},
    {"RW", K::I},    {"RH", K::I},   {"RR", K::I},   {"FS", K::B},   {"QL", K::I},   {"SCQ", K::F},
    {"IVX", K::B},   {"IVY", K::B},  {"MSS", K::V2}, {"TgC", K::B},  {"TgR", K::B},  {"TgA", K::B},
    {"VIB", K::B},   {"Ks", K::Keys}, {"EB1", K::B}, {"EB2", K::B},  {"EB3", K::B},  {"EB4", K::B},
    {"EB5", K::B},   {"EI1", K::I},  {"EI2", K::I},  {"EI3", K::I},  {"EF1", K::F},  {"EF2", K::F},
    {"EF3", K::F},   {"LL", K::I},   {"SV", K::B},   {"TFPS", K::I}, {"SML", K::I},
};

TEST_F(SettingsTest, XmlAndBinaryFormsListTheSameFieldsInTheSameOrder) {
  // The values set here differ from one another, so that two fields written in the wrong order do
  // not pass by both holding the same default.
  auto s = Fresh();
  s->SetMasterVolume(0.75f);
  s->SetExtraInt3(-7);
  s->SetLanguage(LocalizationLanguage::English);
  s->SetMouseSensitivity(Engine::Vector2(0.25f, 2.0f));

  // XML: the element names in order, and each scalar's text.
  auto document = ParseXml(SaveUtil::SaveToXmlContent(*s));
  std::vector<std::string> names;
  std::map<std::string, std::string> text;
  for (IO::IXmlElement& child : document->FirstChild()->Children()) {
    names.push_back(child.Name());
    // Only elements with a V attribute are recorded. The compound fields MSS and Ks are checked by
    // their own cases in the binary walk.
    if (auto v = child.GetAttribute("V")) text[child.Name()] = std::string(*v);
  }
  std::vector<std::string> expected;
  for (const auto& [name, kind] : kStoredOrder) expected.push_back(name);
  EXPECT_EQ(names, expected);

  // Binary: read back along the same list; scalars agree with the XML text.
  IO::SaveUtil::Bytes bytes = SaveUtil::SaveToBinaryContent(*s);
  IO::PCBinaryLoadStream in(std::make_shared<IO::MemoryStream>(bytes, false));
  // One byte ahead of the fields says that a record follows. It has to be consumed first, or SU
  // would be read from it.
  ASSERT_TRUE(in.ReadBoolean()) << "presence byte";
  for (const auto& [name, kind] : kStoredOrder) {
    // Each case must consume exactly the bytes of its field, since the next read starts where this
    // one stops. A name missing from the text map gives an empty string, which fails the
    // comparison instead of stopping the walk.
    switch (kind) {
      case K::B: EXPECT_EQ(in.ReadBoolean() ? "True" : "False", text[name]) << name; break;
      case K::I: EXPECT_EQ(std::to_string(in.ReadInt()), text[name]) << name; break;
      // The float is formatted the way the XML form does it and compared as text, which avoids
      // parsing the XML number back.
      case K::F: EXPECT_EQ(IO::NumberText::Format(in.ReadFloat()), text[name]) << name; break;
      case K::V2: EXPECT_EQ(in.ReadFloat(), 0.25f); EXPECT_EQ(in.ReadFloat(), 2.0f); break;
      // Reading the whole array moves the stream on to EB1. Only its size is checked here; the
      // contents of the key maps are covered by the golden and round-trip tests.
      case K::Keys: EXPECT_EQ(in.ReadSavableArray<KM>(&KM::CreateKeyMap).size(), 10u); break;
    }
  }
  EXPECT_THROW(in.ReadByte(), std::exception) << "nothing after the last field";
}

TEST_F(SettingsTest, DefaultsMatchTheGoldenForms) {
  // The screen is sized before the defaults are made, so anything they take from it is the same on
  // every machine.
  Engine::UI::Screen::SetSize(540, 960);
  auto s = Fresh();
  // Opened in binary mode so that line endings arrive unchanged. A file that cannot be opened
  // reads as an empty string, which is why the decoded golden bytes are checked for being
  // non-empty below.
  const auto read = [](const std::string& name) {
    std::ifstream in(std::string(WG_SOURCE_DIR) + "/core/testdata/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*s), read("SettingsDefault.xml"));
  const IO::SaveUtil::Bytes golden = IO::Testing::HexToBytes(read("SettingsDefault.hex"));
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*s), golden);
  // Starts without defaults on purpose: whatever the saved XML then shows must have come from the
  // golden bytes, not from SetDefault.
  Settings loaded;
  SaveUtil::LoadFromBinaryContent(golden, loaded);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(loaded), SaveUtil::SaveToXmlContent(*s));
}

TEST_F(SettingsTest, BothFormsRoundTripEveryField) {
  auto s = Fresh();
  s->SetMute(true);
  s->SetCinematicVolume(0.125f);
  s->SetQualityLevel(QualityLevel::Fantastic);
  s->SetShadows(2);
  s->SetVibration(true);
  s->SetExtraFloat2(1.5f);
  s->SetSmoothVolume(true);
  // W is the primary key of Vertical+. With ignoreConflict false that binding is cleared, so the
  // stored forms carry two changed key maps.
  s->ChangeSecondaryKey("Jump", KeyCodes::W, false);
  const std::string xml = SaveUtil::SaveToXmlContent(*s);
  const std::string binary = SaveUtil::SaveToBinaryString(*s);

  Settings fromXml;
  SaveUtil::LoadFromXmlContent(fromXml, xml);
  Settings fromBinary;
  SaveUtil::LoadFromBinaryString(binary, fromBinary);
  for (Settings* loaded : {&fromXml, &fromBinary}) {
    EXPECT_FALSE(loaded->IsDirty());
    // Saving the loaded record again and comparing the text covers all stored fields at once,
    // including those without an expectation of their own.
    EXPECT_EQ(SaveUtil::SaveToXmlContent(*loaded), xml);
    EXPECT_EQ(loaded->GetKey("Jump").SecondaryKey(), KeyCodes::W);
    EXPECT_EQ(loaded->GetKey("Vertical+").PrimaryKey(), KeyCodes::None) << "the conflict was cleared before saving";
  }
}

TEST_F(SettingsTest, LongNamesReadAsShortOnesAndMissingFieldsKeepTheirValues) {
  auto s = Fresh();
  s->SetVibration(true);
  // Loads over a record that already has values, mixing long and short names. The language goes
  // from Persian to English through LL 0, the unknown element is ignored, and strings such as NN
  // sit in the element's text while scalars use V.
  SaveUtil::LoadFromXmlContent(
      *s, Xml("<MasterVolume V=\"0.5\"/><LL V=\"0\"/><Unknown V=\"3\"/>"
              "<Keys Lgh=\"1\"><I0><PrimaryKey V=\"5\"/><NN>Jump</NN><IsValid V=\"True\"/></I0></Keys>"));
  EXPECT_FLOAT_EQ(s->MasterVolume(), 0.5f);
  EXPECT_EQ(s->Language(), LocalizationLanguage::English);
  EXPECT_TRUE(s->Vibration()) << "no VIB child: kept";
  EXPECT_FLOAT_EQ(s->FxVolume(), 1.0f);
  // The single stored entry replaces the ten default actions. Filling in the missing ones is left
  // to ValidateKeys, which loading does not run.
  ASSERT_EQ(s->KeyCount(), 1) << "the stored array as saved, not merged";
  EXPECT_EQ(s->GetKey(0).PrimaryKey(), 5);
  EXPECT_EQ(s->GetKey(0).Name(), "Jump");
  EXPECT_TRUE(s->GetKey(0).IsValid());
  EXPECT_FALSE(s->IsDirty());
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeKeepTheirFieldsWithOneWarning) {
  auto s = Fresh();
  // Four fields fail in different ways: text for a float, no V at all, a vector without its Y, and
  // text for a key inside the array. The good FV between them must still load, so one bad value
  // does not end the reading.
  SaveUtil::LoadFromXmlContent(*s, Xml("<MSV V=\"loud\"/><FV V=\"0.5\"/><LL/><MSS><X V=\"1\"/></MSS>"
                                       "<Ks Lgh=\"1\"><I0><PK V=\"x\"/><NN>Fire1</NN></I0></Ks>"));
  EXPECT_FLOAT_EQ(s->MasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(s->FxVolume(), 0.5f);
  EXPECT_EQ(s->Language(), LocalizationLanguage::Persian);
  // The X of 1 is not taken on its own: with Y missing, the whole vector keeps its earlier value.
  EXPECT_FLOAT_EQ(s->MouseSensitivity().x, 0.5f);
  EXPECT_EQ(s->GetKey("Fire1").PrimaryKey(), KeyCodes::None) << "a fresh key map keeps its zero";
  // One warning for the whole load, naming the fields in document order, with the nested PK listed
  // beside the top-level ones.
  ASSERT_EQ(logs.Count(Engine::LogLevel::Warning), 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "MSV, LL, MSS, PK"));
}

TEST_F(SettingsTest, TruncatedBinaryFormThrowsAfterStoringWhatCameBefore) {
  auto source = Fresh();
  source->SetMute(true);
  source->SetFxVolume(0.25f);
  IO::SaveUtil::Bytes bytes = SaveUtil::SaveToBinaryContent(*source);
  // Leaves 9 bytes: the presence byte, two bools, the four bytes of FV and two of the four that VV
  // needs. The cut falls inside a float, so the read of VV is the one that throws.
  bytes.resize(1 + 1 + 1 + 4 + 2);  // presence, SU, MU, FV, half of VV
  auto target = Fresh();
  EXPECT_THROW(SaveUtil::LoadFromBinaryContent(bytes, *target), std::exception);
  // Loading stores each field as it is read and does not roll back. After the throw the target
  // mixes loaded values with its earlier ones, here Mute and FxVolume from the source and
  // VoiceVolume still 1.
  EXPECT_TRUE(target->Mute());
  EXPECT_FLOAT_EQ(target->FxVolume(), 0.25f);
  EXPECT_FLOAT_EQ(target->VoiceVolume(), 1.0f);
}

TEST_F(SettingsTest, CloneCopiesStoredFieldsButNotTheSwitchesAndIsClean) {
  auto s = Fresh();
  // The Override switches are not part of the stored fields, so the copy has this one off although
  // its stored text equals the original's.
  s->OverrideShadows = true;
  s->SetHDR(true);
  auto copy = s->CloneCopy();
  EXPECT_FALSE(copy->OverrideShadows);
  EXPECT_TRUE(copy->HDR());
  EXPECT_FALSE(copy->IsDirty());
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*copy), SaveUtil::SaveToXmlContent(*s));
  // Changes the copy's Jump and then looks at the original, which would show E if the two records
  // shared their key maps.
  copy->ChangePrimaryKey("Jump", KeyCodes::E, true);
  EXPECT_EQ(s->GetKey("Jump").PrimaryKey(), KeyCodes::Space) << "key maps are copies";
}

// --- key map -------------------------------------------------------------------------------

TEST_F(SettingsTest, ValidateKeysMergesStoredBindingsIntoTheDefaultActions) {
  auto s = Fresh();
  // The stored array is out of order, has an unknown Sprint, and lacks Crouch. Key maps built this
  // way start with Index 0 and IsValid false, so correct values afterwards show that ValidateKeys
  // assigned them.
  std::vector<KM> stored = {KM("Sprint", KeyCodes::S, 0), KM("Jump", KeyCodes::W, KeyCodes::E),
                            KM("Horizontal+", KeyCodes::D, 0)};
  for (const char* name : {"Horizontal-", "Vertical+", "Vertical-", "Fire1", "Fire2", "Fire3", "Action"}) {
    stored.push_back(s->GetKey(name));
  }
  // SetKeys takes the array as it is; the order, the missing action and the extra one are only put
  // right by ValidateKeys.
  s->SetKeys(stored);  // no "Crouch"
  s->ValidateKeys();
  ASSERT_EQ(s->KeyCount(), 10);
  const std::vector<std::string> order = {"Horizontal+", "Horizontal-", "Vertical+", "Vertical-", "Fire1",
                                          "Fire2",       "Fire3",       "Jump",      "Action",    "Crouch"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s->GetKey(i).Name(), order[i]);
    EXPECT_EQ(s->GetKey(i).Index(), i);
    EXPECT_TRUE(s->GetKey(i).IsValid());
  }
  // Looking up an unknown name gives an empty key map rather than an error, so an empty name is
  // the sign of absence.
  EXPECT_EQ(s->GetKey("Sprint").Name(), "") << "an action the defaults lack is dropped";
  EXPECT_EQ(s->GetKey("Jump").PrimaryKey(), KeyCodes::W);
  EXPECT_EQ(s->GetKey("Jump").SecondaryKey(), KeyCodes::E);
  EXPECT_EQ(s->GetKey("Horizontal+").PrimaryKey(), KeyCodes::D);
  EXPECT_EQ(s->GetKey("Crouch").PrimaryKey(), KeyCodes::C);
}

TEST_F(SettingsTest, RebindingTakesTheKeyAwayFromConflictingBindings) {
  {
    auto s = Fresh();
    // LeftControl is Fire1's secondary key. The conflict search empties just the slot holding that
    // key, so Fire1 keeps Mouse0 as its primary.
    EXPECT_TRUE(s->ChangePrimaryKey("Jump", KeyCodes::LeftControl, false));
    EXPECT_EQ(s->GetKey("Jump").PrimaryKey(), KeyCodes::LeftControl);
    EXPECT_EQ(s->GetKey("Fire1").SecondaryKey(), KeyCodes::None);
    EXPECT_EQ(s->GetKey("Fire1").PrimaryKey(), KeyCodes::Mouse0);
  }
  {
    auto s = Fresh();
    EXPECT_TRUE(s->ChangePrimaryKey("Jump", KeyCodes::LeftControl, true));
    EXPECT_EQ(s->GetKey("Fire1").SecondaryKey(), KeyCodes::LeftControl) << "ignoreConflict keeps it";
  }
  {
    auto s = Fresh();
    // The conflict lies within one action: Fire1 moves its own secondary key to the primary slot,
    // and the old slot must be emptied without losing the new binding.
    EXPECT_TRUE(s->ChangePrimaryKey("Fire1", KeyCodes::LeftControl, false));
    EXPECT_EQ(s->GetKey("Fire1").PrimaryKey(), KeyCodes::LeftControl);
    EXPECT_EQ(s->GetKey("Fire1").SecondaryKey(), KeyCodes::None);
  }
  {
    auto s = Fresh();
    // Conflicts are found across slot kinds. A as a gamepad key takes it from Horizontal+, where
    // it was a primary key.
    EXPECT_TRUE(s->ChangeGamepadKey("Action", KeyCodes::A, false));
    EXPECT_EQ(s->GetKey("Action").GamepadKey(), KeyCodes::A);
    EXPECT_EQ(s->GetKey("Horizontal+").PrimaryKey(), KeyCodes::None);
    EXPECT_TRUE(s->ChangeSecondaryKey("Action", KeyCodes::A, false));
    EXPECT_EQ(s->GetKey("Action").SecondaryKey(), KeyCodes::A);
    EXPECT_EQ(s->GetKey("Action").GamepadKey(), KeyCodes::None) << "its own gamepad slot gives it up";
  }
}

TEST_F(SettingsTest, RebindingAnUnknownOrInvalidActionChangesNothing) {
  auto s = Fresh();
  EXPECT_FALSE(s->ChangeSecondaryKey("Sprint", KeyCodes::E, false));
  std::vector<KM> keys = *s->Keys();
  // Position 7 is Jump in the default order. The constructor leaves IsValid false, and rebinding
  // refuses an action in that state even though its name matches.
  keys[7] = KM("Jump", KeyCodes::Space, 0);  // not placed by ValidateKeys
  s->SetKeys(keys);
  EXPECT_FALSE(s->ChangePrimaryKey("Jump", KeyCodes::E, false));
  // Action still has E, so the refusal comes before any conflicting binding is cleared.
  EXPECT_EQ(s->GetKey("Action").PrimaryKey(), KeyCodes::E);
}

TEST_F(SettingsTest, KeyLookupsOnAbsentKeysAndOutOfRangePositions) {
  Settings s;  // no defaults: Keys absent
  EXPECT_EQ(s.KeyCount(), 0);
  EXPECT_EQ(s.GetKey("Jump").Name(), "");
  // With Keys absent, a lookup by position gives an empty key map. Once an array exists, a
  // position outside it throws instead, as checked at the end of this test.
  EXPECT_EQ(s.GetKey(3).Name(), "");
  // Written as try and catch because the message is checked as well as the type; FAIL catches the
  // case where nothing is thrown.
  try {
    s.GetKeys();
    FAIL() << "expected an error";
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Keys are invalid");
  }
  auto d = Fresh();
  EXPECT_THROW(d->GetKey(10), Engine::ArgumentOutOfRangeException);
  EXPECT_THROW(d->IsKey(-1), Engine::ArgumentOutOfRangeException);
}

TEST_F(SettingsTest, KeyQueriesReadAnyOfTheActionsKeysInTheAskedState) {
  auto s = Fresh();
  Engine::Input::SetKey(Engine::KeyCode::LeftAlt, true);   // Fire2's secondary
  Engine::Input::SetMouseButton(2, true);                   // Fire3's primary
  Engine::Input::SetKey(Engine::KeyCode::Space, true);
  // One key of the action is enough: Fire2 reports through its secondary and Fire3 through its
  // primary. IsKeyDown is true here because the key was pressed in the current frame.
  EXPECT_TRUE(s->IsKeyDown("Fire2"));
  EXPECT_TRUE(s->IsKey("Fire3"));
  EXPECT_TRUE(s->IsKey(7)) << "Jump by position";
  EXPECT_FALSE(s->IsKeyUp(s->GetKey("Jump")));
  EXPECT_FALSE(s->IsKey("Fire1"));
  EXPECT_FALSE(s->IsKey("NoSuchAction")) << "key code none never reports";
  // Ends the frame in which the keys went down. They stay held, so IsKey remains true while
  // IsKeyDown turns false.
  Engine::Input::EndFrame();
  EXPECT_FALSE(s->IsKeyDown("Fire2")) << "down only in the frame it went down";
  EXPECT_TRUE(s->IsKey("Fire2"));
  // A release is reported by IsKeyUp in the frame it happens, so the query has to come before
  // another EndFrame.
  Engine::Input::SetKey(Engine::KeyCode::Space, false);
  EXPECT_TRUE(s->IsKeyUp("Jump"));

  // The platform numbering reaches the engine's keys.
  struct Case {
    KeyCode code;
    Engine::KeyCode key;
  };
  for (const Case& c : {Case{KeyCodes::W, Engine::KeyCode::W}, Case{48, Engine::KeyCode::Alpha0},
                        Case{293, Engine::KeyCode::F12}, Case{27, Engine::KeyCode::Escape},
                        Case{305, Engine::KeyCode::RightControl}}) {
    // Clears the keys still held from the checks above and from the previous case, so that only
    // the key under test can make the state true.
    Engine::Input::Reset();
    Engine::Input::SetKey(c.key, true);
    EXPECT_TRUE(Settings::IsInState(c.code, Settings::KeyState::Held)) << c.code;
  }
  // A code with no matching engine key reads as not held instead of raising an error, so a binding
  // such as Fire3's LeftCommand does no harm to the action's other keys.
  EXPECT_FALSE(Settings::IsInState(KeyCodes::LeftCommand, Settings::KeyState::Held)) << "no such key here";
}

TEST_F(SettingsTest, KeyMapKeysMarkDirtyOnEverySetAndBothXmlNamesLoad) {
  KM k("Jump", KeyCodes::Space, 0);
  // The constructor leaves the key map dirty, so the flag is lowered before each group of setters.
  // Setting Space over Space raises it again, while an equal name, index and validity leave it
  // down.
  k.ClearDirty();
  k.SetPrimaryKey(KeyCodes::Space);
  EXPECT_TRUE(k.IsDirty());
  k.ClearDirty();
  k.SetName("Jump");
  k.SetIndex(0);
  k.SetIsValid(false);
  EXPECT_FALSE(k.IsDirty());
  EXPECT_FALSE(k.CloneCopy().IsDirty());

  auto document = ParseXml(
      "<K><PK V=\"1\"/><SecondaryKey V=\"2\"/><GK V=\"3\"/><Name>Run</Name><II V=\"4\"/><IsValid V=\"True\"/></K>");
  IO::XmlLoadStream stream(*document);
  KM loaded;
  // Marked dirty first, because a default key map starts clean and the last check would then pass
  // even if Load never lowered the flag.
  loaded.SetDirty();
  loaded.Load(*document->FirstChild(), stream);
  EXPECT_EQ(loaded.PrimaryKey(), 1);
  EXPECT_EQ(loaded.SecondaryKey(), 2);
  EXPECT_EQ(loaded.GamepadKey(), 3);
  EXPECT_EQ(loaded.Name(), "Run");
  EXPECT_EQ(loaded.Index(), 4);
  EXPECT_TRUE(loaded.IsValid());
  EXPECT_FALSE(loaded.IsDirty());
}

TEST_F(SettingsTest, QualitySettingsPushOnlyOverriddenValuesAndRaiseQualityChanged) {
  auto s = Fresh();
  s->SetShadowDistance(80.0f);
  // Set without its override switch, to show that a changed field alone does not reach the
  // platform.
  s->SetPixelLightCount(6);
  s->OverrideShadowDistance = true;
  s->SetAntiAliasing(Settings::AntiAliasingValues::FourXSampling);
  s->OverrideAntiAliasing = true;
  std::vector<const Settings*> senders;
  Settings::QualityChanged().Add([&](const Settings* sender, const Engine::EventArgs&) { senders.push_back(sender); });
  s->ApplyQualitySettings(false);
  // A reference, so the same variable also shows the values after the second call.
  const PlatformQuality& p = PlatformQuality::Current();
  EXPECT_EQ(p.shadowDistance, 80.0f);
  EXPECT_EQ(p.pixelLightCount, 2) << "not overridden";
  EXPECT_EQ(p.antiAliasing, 0) << "only with expensive changes";
  EXPECT_EQ(p.globalMaximumLOD, 10000);
  // Only this call permits expensive changes, so the anti-aliasing set and overridden earlier now
  // goes through: FourXSampling arrives as 4.
  s->ApplyQualitySettings(true);
  EXPECT_EQ(p.antiAliasing, 4);
  // Each call raises the event once, with this record as the sender, whether or not expensive
  // changes were allowed.
  EXPECT_EQ(senders, (std::vector<const Settings*>{s.get(), s.get()}));
}

}  // namespace
}  // namespace Tarvo::Framework
