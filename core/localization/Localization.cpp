/*
 * Holds the one registered localization store and answers text, font and subtitle lookups for its
 * selected language. The store loads at the first Instance() call, the first selection follows the
 * saved preference, and dictionaries are loaded for the selected language alone. A later change
 * goes through SetSelectedLanguageData, which drops the old dictionaries, saves the choice, loads
 * the new ones, refreshes the scene and raises the event, in that order.
 */
#include "core/localization/Localization.h"

#include <algorithm>
#include <utility>

#include "base/ui/LocalizationRefreshers.h"
#include "core/localization/LocalizedMaterial.h"
#include "core/localization/TextAsset.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Font.h"
#include "io/NumberText.h"

namespace Tarvo::Framework {

namespace {

// savedLanguage stays empty until the preference is first read. It and the event live outside the
// store, so registering another store keeps the saved language and the listeners.
struct State {
  std::shared_ptr<Localization> store;
  std::optional<Localization::Language> savedLanguage;
  Engine::Event<> languageChanged;
};

State& S() {
  static State state;
  return state;
}

// One directive of the store file into store; false when it does not read.
bool ApplyDirective(Localization& store, const std::vector<std::string_view>& f) {
  // The direction is optional and means left to right when absent. Any other third field refuses
  // the line before a language is added.
  if (f[0] == "language") {
    const std::optional<Localization::Language> language = f.size() >= 2 ? ParseLanguage(f[1]) : std::nullopt;
    if (!language || f.size() > 3 || (f.size() == 3 && f[2] != "rtl" && f[2] != "ltr")) return false;
    auto data = std::make_shared<Localization::LanguageData>();
    data->Language = *language;
    data->RightToLeft = f.size() == 3 && f[2] == "rtl";
    store.Languages.push_back(std::move(data));
    return true;
  }
  // Dictionary and font lines belong to the last language accepted. One that comes before any
  // language is refused, which also keeps back() off an empty vector.
  if (store.Languages.empty()) return false;
  Localization::LanguageData& current = *store.Languages.back();
  if (f[0] == "dictionary" && f.size() == 3) {
    current.Dictionaries.push_back({std::string(f[1]), std::string(f[2])});
    return true;
  }
  // A font line has an id, a name and a font to find, and may add scale, largest size and line
  // spacing, but only all three together. The entry is appended after every number has been read,
  // so a refused line leaves nothing behind.
  if (f[0] == "font" && (f.size() == 4 || f.size() == 7)) {
    Localization::FontData font;
    const std::optional<std::int32_t> id = IO::NumberText::TryParse<std::int32_t>(f[1]);
    if (!id) return false;
    font.Id = *id;
    font.Name = std::string(f[2]);
    font.Font = Engine::UI::Font::Find(f[3]);
    if (f.size() == 7) {
      const auto scale = IO::NumberText::TryParse<float>(f[4]);
      const auto maxSize = IO::NumberText::TryParse<std::int32_t>(f[5]);
      const auto spacing = IO::NumberText::TryParse<float>(f[6]);
      if (!scale || !maxSize || !spacing) return false;
      font.Scale = *scale;
      font.MaxFontSize = *maxSize;
      font.LineSpacing = *spacing;
    }
    current.Fonts.push_back(std::move(font));
    return true;
  }
  return false;
}

// Tries an asset object, then the text asset, then the file under "Assets/". An empty store is the
// last resort, so the result is never null.
std::shared_ptr<Localization> LoadStore() {
  if (auto found = Engine::Assets::Load<Localization>(Localization::AssetName)) return found;
  if (const auto text = Engine::Assets::LoadText(Localization::AssetName)) {
    return Localization::Parse(*text, Localization::AssetName);
  }
  const std::string editorFile = std::string("Assets/") + Localization::AssetPath + "/" + Localization::AssetName +
                                 Localization::AssetExtension;
  if (const auto text = Engine::Files::ReadText(editorFile)) return Localization::Parse(*text, editorFile);
  return std::make_shared<Localization>();
}

}  // namespace

std::shared_ptr<Localization> Localization::Parse(std::string_view text, std::string_view sourceName) {
  auto store = std::make_shared<Localization>();
  int firstSkipped = 0;
  const int skipped = detail::ForEachLine(
      text, [&](int, std::string_view line) { return ApplyDirective(*store, detail::SplitTabs(line)); }, firstSkipped);
  if (skipped > 0) {
    Engine::Log::Warning("Localization store '" + std::string(sourceName) + "': " + std::to_string(skipped) +
                         " line(s) skipped, the first at line " + std::to_string(firstSkipped));
  }
  return store;
}

// --- the registered store ------------------------------------------------------

const std::shared_ptr<Localization>& Localization::Instance() {
  State& s = S();
  // Once the slot is filled this is a plain read; after Unregister or a null Register the next
  // call loads again. The reference is to the slot itself, so copy the pointer to hold on to one
  // store.
  if (s.store) return s.store;
  std::shared_ptr<Localization> store = LoadStore();
  store->OnLoaded();
  s.store = std::move(store);
  return s.store;
}

// OnLoaded is not run here: a registered store gets its selection and dictionaries when a lookup
// first needs them.
void Localization::Register(std::shared_ptr<Localization> store) { S().store = std::move(store); }

void Localization::Unregister(const Localization* store) {
  // Only the registered store can clear the slot, so an older one going away does not remove its
  // replacement.
  if (S().store.get() == store) S().store.reset();
}

void Localization::OnLoaded() {
  if (!SelectedLanguageData()) SetSelectedLanguage(SavedLanguage());
  if (_Dictionaries.empty() && _SelectedLanguageData && !_SelectedLanguageData->Dictionaries.empty()) {
    CreateDictionaries();
  }
}

// --- language --------------------------------------------------------------------

Engine::Event<>& Localization::LanguageChanged() { return S().languageChanged; }

void Localization::OnLanguageChanged() {
  UpdateScene();
  S().languageChanged.Raise();
}

void Localization::UpdateScene() {
  LocalizedMaterial::UpdateAll();
  UI::LocalizationRefreshers::UpdateAll();
}

Localization::Language Localization::SavedLanguage() {
  ValidateSavedLanguage();
  return *S().savedLanguage;
}

void Localization::SetSavedLanguage(Language language) {
  ValidateSavedLanguage();
  State& s = S();
  // An unchanged language is not written, so a Persian default that was never stored stays out of
  // the preferences.
  if (*s.savedLanguage == language) return;
  s.savedLanguage = language;
  Engine::Prefs::SetInt(_SAVEDLANGUAGE_KEY, static_cast<int>(language));
}

// Reads the preference once; later calls use the cached value. A stored number is taken as it is,
// and one that the store does not list is dealt with in SelectedLanguageData.
void Localization::ValidateSavedLanguage() {
  State& s = S();
  if (s.savedLanguage) return;
  s.savedLanguage = Engine::Prefs::HasKey(_SAVEDLANGUAGE_KEY)
                        ? static_cast<Language>(Engine::Prefs::GetInt(_SAVEDLANGUAGE_KEY))
                        : Language::Persian;
}

Localization::Language Localization::SelectedLanguage() {
  // A store without languages has no selection; the saved language stands in.
  const std::shared_ptr<LanguageData> data = Instance()->SelectedLanguageData();
  return data ? data->Language : SavedLanguage();
}

void Localization::SetSelectedLanguage(Language language) {
  // The local copy keeps the store alive through the change, even if a listener registers another
  // one. Unlike Instance(), this does not load a store.
  const std::shared_ptr<Localization> store = S().store;
  if (!store) return;
  std::shared_ptr<LanguageData> data = store->GetLanguage(language);
  if (!data) {
    Engine::Log::Warning("Language '" + ToString(language) + "' not found");
    return;
  }
  store->SetSelectedLanguageData(std::move(data));
}

bool Localization::IsRightToLeft() {
  const std::shared_ptr<LanguageData> data = Instance()->SelectedLanguageData();
  return data && data->RightToLeft;
}

// Resolves the selection once and keeps it. When the saved language is not in the store, the first
// one is taken and saved in its place: with French saved and a store of English and Persian,
// English becomes both selected and saved. No event is raised on this path.
std::shared_ptr<Localization::LanguageData> Localization::SelectedLanguageData() {
  if (_SelectedLanguageData) return _SelectedLanguageData;
  if (Languages.empty()) return nullptr;
  const Language saved = SavedLanguage();
  for (const auto& data : Languages) {
    if (data && data->Language == saved) return _SelectedLanguageData = data;
  }
  _SelectedLanguageData = Languages.front();
  if (_SelectedLanguageData) SetSavedLanguage(_SelectedLanguageData->Language);
  return _SelectedLanguageData;
}

void Localization::SetSelectedLanguageData(std::shared_ptr<LanguageData> data) {
  if (!data || !S().store) return;
  // Selecting the current language again ends here, so nothing is reloaded and no event is raised.
  if (_SelectedLanguageData && _SelectedLanguageData->Language == data->Language) return;
  UnloadDictionaries();
  _SelectedLanguageData = std::move(data);
  SetSavedLanguage(_SelectedLanguageData->Language);
  // Must follow the new selection, which tells it what to load, and come before the refresh and
  // the event, so that both find the new texts.
  CreateDictionaries();
  UpdateScene();
  S().languageChanged.Raise();
}

std::shared_ptr<Localization::LanguageData> Localization::GetLanguage(Language language) const {
  for (const auto& data : Languages) {
    if (data && data->Language == language) return data;
  }
  return nullptr;
}

// --- texts -------------------------------------------------------------------------

void Localization::UnloadDictionaries() { _Dictionaries.clear(); }

void Localization::CreateDictionaries() {
  const std::shared_ptr<Localization> store = S().store;
  if (!store || !store->_SelectedLanguageData) return;
  const auto& entries = store->_SelectedLanguageData->Dictionaries;
  std::vector<std::shared_ptr<Dictionary>> loaded;
  loaded.reserve(entries.size());
  // A missing asset leaves a null entry, which keeps each dictionary at the index of its entry in
  // the language data.
  for (const DictionaryData& entry : entries) loaded.push_back(Dictionary::Load(entry.ResourcePath));
  store->_Dictionaries = std::move(loaded);
}

std::shared_ptr<Dictionary> Localization::GetDictionary(int dictionaryIndex) {
  if (!_SelectedLanguageData) SetSelectedLanguage(SavedLanguage());
  if (_Dictionaries.empty() && _SelectedLanguageData && !_SelectedLanguageData->Dictionaries.empty()) {
    CreateDictionaries();
  }
  if (!_SelectedLanguageData || _Dictionaries.empty()) return nullptr;
  const int last = static_cast<int>(_Dictionaries.size()) - 1;
  // An index out of range takes the nearest dictionary: with two loaded, -1 gives the first and 5
  // the second. The result can still be null if that asset was missing.
  return _Dictionaries[static_cast<std::size_t>(std::clamp(dictionaryIndex, 0, last))];
}

std::string Localization::GetText(std::string_view key, int dictionaryIndex) {
  // The value is returned as a copy, so it outlives a language change that unloads the dictionary.
  if (const std::shared_ptr<Dictionary> d = Instance()->GetDictionary(dictionaryIndex)) return d->GetValue(key);
  Engine::Log::Info("Can not load dictionary of index '" + std::to_string(dictionaryIndex) + "'");
  return {};
}

std::optional<Localization::FontData> Localization::GetFont(int fondId) {
  const std::shared_ptr<LanguageData> data = Instance()->SelectedLanguageData();
  if (!data) return std::nullopt;
  // The first entry wins when an id is repeated.
  for (const FontData& f : data->Fonts) {
    if (f.Id == fondId) return f;
  }
  return std::nullopt;
}

std::optional<Localization::FontData> Localization::GetFont(std::string_view fondName) {
  const std::shared_ptr<LanguageData> data = Instance()->SelectedLanguageData();
  if (!data) return std::nullopt;
  for (const FontData& f : data->Fonts) {
    if (f.Name == fondName) return f;
  }
  return std::nullopt;
}

std::optional<AudioClipSubtitle> Localization::GetSubtitle(const std::shared_ptr<Engine::AudioClip>& clip,
                                                           int dictionaryIndex) {
  if (const std::shared_ptr<Dictionary> d = Instance()->GetDictionary(dictionaryIndex)) {
    const AudioClipSubtitle* found = d->GetSubtitle(clip.get());
    return found ? std::optional<AudioClipSubtitle>(*found) : std::nullopt;
  }
  // Without a dictionary the result holds the clip alone, whereas a dictionary that lacks the clip
  // gives nullopt; a filled result therefore does not prove that there are subtitles.
  AudioClipSubtitle empty;
  empty.Clip = clip;
  return empty;
}

std::vector<Localization::Language> Localization::GetSupportedLanguages() {
  std::vector<Language> languages;
  for (const auto& data : Instance()->Languages) {
    // A language listed twice in the store is reported once, at its first position.
    if (data && std::find(languages.begin(), languages.end(), data->Language) == languages.end()) {
      languages.push_back(data->Language);
    }
  }
  return languages;
}

// The stored preference itself is not erased, so the next SavedLanguage call reads it again.
// Replacing the event drops its listeners.
void Localization::ResetForTests() {
  State& s = S();
  s.store.reset();
  s.savedLanguage.reset();
  s.languageChanged = Engine::Event<>();
}

}  // namespace Tarvo::Framework
