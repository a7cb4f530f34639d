// The application's language store: the data asset "Localization" listing the
// supported languages, each with its text dictionaries, fonts and direction.
// It keeps the player's language in the preference entry "SAVEDLNG" (absent:
// Persian), loads the selected language's dictionaries on demand and answers
// texts by key. A change of language unloads the old dictionaries, loads the
// new ones, refreshes the scene (the localized materials, then the screen UI
// refreshers that the UI registers in UI::LocalizationRefreshers, in their
// fixed order) and raises LanguageChanged.
//
// Instance() never fails: the registered store, else the asset "Localization"
// (a registered instance, else the text file below), else the editor's file
// "Assets/Tarvo/Resources/Localization.asset", else an empty store in memory.
// Lookups answer empty: "" for a text, nullopt for a font, nullptr for a
// dictionary. Main thread only.
//
// Store files are UTF-8 text, one directive a line, fields split by TAB:
//
//   # comment                                  skipped, as are blank lines
//   language<TAB>Persian[<TAB>rtl]             starts a language (name or number)
//   dictionary<TAB>Name<TAB>ResourcePath       a dictionary of that language
//   font<TAB>Id<TAB>Name<TAB>Family[<TAB>Scale<TAB>MaxFontSize<TAB>LineSpacing]
//
// A line that does not read is skipped and counted in one warning per file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/Dictionary.h"
#include "core/localization/Language.h"
#include "engine/core/Event.h"

namespace Engine::UI {
class Font;
}

namespace Tarvo::Framework {

class Localization {
 public:
  using Language = LocalizationLanguage;

  static constexpr const char* AssetName = "Localization";
  static constexpr const char* AssetPath = "Tarvo/Resources";
  static constexpr const char* AssetExtension = ".asset";
  static constexpr const char* _SAVEDLANGUAGE_KEY = "SAVEDLNG";

  struct DictionaryData {
    std::string Name;
    std::string ResourcePath;
    DictionaryData Clone() const { return *this; }
  };

  struct FontData {
    std::string Name;
    std::shared_ptr<Engine::UI::Font> Font;
    std::string VexaFont;  // the rich-text font asset's name
    float Scale = 0.2f;
    int MaxFontSize = 160;
    float LineSpacing = 1.0f;
    int Id = 0;
    FontData Clone() const { return *this; }
  };

  struct LanguageData {
    Localization::Language Language = Localization::Language::English;
    std::vector<DictionaryData> Dictionaries;
    std::vector<FontData> Fonts;
    bool RightToLeft = false;
  };

  // Set in the editor (or read from the store file).
  std::vector<std::shared_ptr<LanguageData>> Languages;

  static std::shared_ptr<Localization> Parse(std::string_view text, std::string_view sourceName);

  // --- the registered store ---------------------------------------------------
  static const std::shared_ptr<Localization>& Instance();
  // Makes store the registered one without the loading step (tests, tools).
  static void Register(std::shared_ptr<Localization> store);
  // The store's destroy: unregisters it when it is the registered one.
  static void Unregister(const Localization* store);

  // --- language ---------------------------------------------------------------
  static Engine::Event<>& LanguageChanged();
  static void OnLanguageChanged();
  static void UpdateScene();

  static Language SavedLanguage();
  static void SetSavedLanguage(Language language);
  static void ValidateSavedLanguage();

  // Reading loads the store on first use; writing does nothing while no store
  // is registered, and warns "Language '{0}' not found" for a language it lacks.
  static Language SelectedLanguage();
  static void SetSelectedLanguage(Language language);
  static bool IsRightToLeft();

  std::shared_ptr<LanguageData> SelectedLanguageData();
  void SetSelectedLanguageData(std::shared_ptr<LanguageData> data);
  std::shared_ptr<LanguageData> GetLanguage(Language language) const;

  // --- texts ------------------------------------------------------------------
  static void CreateDictionaries();
  // Clamped to the loaded dictionaries; nullptr when there are none.
  std::shared_ptr<Dictionary> GetDictionary(int dictionaryIndex);
  // "" when the key is missing; "" and an information line when there is no dictionary.
  static std::string GetText(std::string_view key, int dictionaryIndex = 0);
  static std::optional<FontData> GetFont(int fondId);
  static std::optional<FontData> GetFont(std::string_view fondName);
  // With a dictionary: the clip's subtitles, nullopt when it has none. Without
  // one: a record of the clip without titles.
  static std::optional<AudioClipSubtitle> GetSubtitle(const std::shared_ptr<Engine::AudioClip>& clip,
                                                     int dictionaryIndex = 0);
  static std::vector<Language> GetSupportedLanguages();

  // Tests: forgets the registered store, the remembered saved language and the handlers.
  static void ResetForTests();

 private:
  // Runs when a store asset is loaded, before it is registered.
  void OnLoaded();
  void UnloadDictionaries();

  std::vector<std::shared_ptr<Dictionary>> _Dictionaries;
  std::shared_ptr<LanguageData> _SelectedLanguageData;
};

}  // namespace Tarvo::Framework
