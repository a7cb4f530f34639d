// SaveGame: the player profiles of the device, kept in one encrypted preference
// entry (the XML of SaveData under the MD5 of SaveKey, with its checksum entry,
// written in one commit), and handed to the cloud backends (CloudInterface
// components on the same object). A game derives from it to give the save key,
// its entity database and its profile class; nothing here decides when to save.
//
// Lifecycle: creation sets Instance and hides the question's menu; the start
// hook loads (or defaults) the save data, makes the stored active profile
// active (its database loads from it) and starts the clouds; after the
// application-quit hook nothing more is written locally; destruction clears
// Instance and unsubscribes from the clouds.
//
// Stored data is never lost to a failed load: an entry that does not decrypt,
// does not parse or fails its checksum is logged, copied aside under
// DamagedEntryKey (never overwritten), and the game runs on defaults; the entry
// itself stays until the next deliberate Save. An empty save key is a
// configuration error: the save data stays in memory and nothing is written.
// The key is read at every use and never logged.
//
// Cloud profiles arriving through LoadSuccess are examined one at a time by a
// routine: a newer copy of a known profile (same cloud, same account) takes its
// place, one the device does not know is offered in AskDialog; ReloadUI runs
// once afterwards when a profile took over. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/Language.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "io/DateTime.h"
#include "savegame/ProfileRecords.h"

namespace Engine::UI {
class Sprite;
}

namespace Tarvo::Framework {
class Database;
}

namespace Tarvo::Framework::UI {
class Dialog;
}

namespace Tarvo::Framework::IO {

class CloudInterface;

class SaveGame : public Engine::Component {
 public:
  // The texts of the cloud question in one language; set in the scene.
  struct LanguageInfo {
    LocalizationLanguage Language = LocalizationLanguage::English;
    std::string Yes;
    std::string No;
    std::string NewSaveGameFound;
    std::string DoYouWantToLoadIt;
    std::string CurrentProgressLost;
    std::string DateIs;
  };

  // A profile read from a cloud, waiting to be examined.
  struct NewProfileInfo {
    std::shared_ptr<IO::Profile> Profile;
    std::shared_ptr<IO::CloudProfile> CloudProfile;
    std::shared_ptr<Engine::UI::Sprite> Icon;
  };

  SaveGame();
  ~SaveGame() override;

  static SaveGame* Instance() { return _Instance.Get(); }

  // Set in the scene: the question dialog (its menu is hidden except while it
  // asks) and the question's texts (the first entry serves unknown languages).
  Engine::Ref<UI::Dialog> AskDialog;
  std::vector<LanguageInfo> Languages;

  // Raised after the active profile changed (sender null, empty data).
  Engine::Event<Engine::Object*, const Engine::EventArgs&> ProfileChanged;

  // The active profile; null before the start hook.
  Profile* ActiveProfile() const;
  int ActiveProfileIndex() const { return _Index; }
  // The loaded save data; null before the start hook.
  const SaveData* Data() const { return _SaveData.get(); }
  bool IsCheckingNewProfiles() const { return _IsCheckingNewProfiles; }

  // Folds the current state into the active profile, writes the save data and
  // with saveToCloud hands the profile to the clouds. Nothing before the start hook.
  void Save(bool saveToCloud);
  void SelectProfileByUserId(const std::string& userId);
  // An index outside the list is ignored; the active index stays.
  void ReplaceProfile(int index, std::shared_ptr<Profile> newProfile);
  void ReplaceActiveProfile(std::shared_ptr<Profile> newProfile) { ReplaceProfile(_Index, std::move(newProfile)); }
  // Writes fresh defaults and makes them the save data in memory as well.
  void ResetSaveGame();
  // A new profile of the game's class.
  virtual std::shared_ptr<Profile> CreateProfile();

  // Where a damaged stored entry with that cipher text is kept.
  std::string DamagedEntryKey(const std::string& cipherText) const;
  // "{2}/{1}/{0} - {3}:{4}" (Gregorian) or "{0}/{1}/{2} - {3}:{4}" (Persian calendar)
  // of the saved UTC time in the device's local time.
  static std::string SavedDateText(const DateTime& saved, LocalizationLanguage language);

 protected:
  // --- virtual operations, in slot order ------------------------------------
  // Validates the active profile, loads the database from it, raises ProfileChanged.
  virtual void OnActiveProfileChanged();
  virtual std::string SaveSecretKey() const = 0;
  virtual std::string SaveKey() const { return "KEY_SAVE"; }
  virtual Tarvo::Framework::Database* Database() const = 0;
  // Called first by every Save with an active profile.
  virtual void CommiteChanges(Profile& profile, bool saveToCloud) {}
  void Awake() override;
  void Start() override;
  virtual void DefaultSaveData(SaveData& saveData);
  virtual void DefaultProfile(Profile& profile);
  // Through the scene-load manager when there is one; else fades the full-screen
  // fader in, waits its fade time and half a second, then loads the scene by name
  // (single). Nothing for an empty name or with neither.
  virtual void LoadScene(const std::string& reloadSceneName);
  // Rebuilds the screens after a cloud profile took over.
  virtual void ReloadUI() {}

  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // Reads the stored entry into saveData (nothing when there is none); failures throw.
  void Load(SaveData& saveData);
  // Writes saveData into the entry unless the app is closing or the key is empty.
  void Save(SaveData& saveData);

  // The device's current UTC time: what a new profile is stamped with.
  static SystemDateTime UtcNow();
  // The network clock's UTC time when it exists, else the device's: what a save is
  // stamped with, so a device clock moved forward does not move the stamp.
  static SystemDateTime SaveStampNow();

 private:
  // CreateProfile followed by DefaultProfile.
  std::shared_ptr<Profile> CreateNewProfile();
  void LoadGame();
  void SetIndex(int index);
  // An active index outside the list or on an empty slot moves to the first profile.
  void RepairActiveIndex();
  void KeepDamagedEntry();
  void LoadFromCLoud(const std::string& cloudData, CloudInterface& ci);
  int FindByCloudProfile(const std::string& cloudName, const std::optional<std::string>& userId) const;
  const LanguageInfo* GetLanguage() const;
  Engine::SceneObject* QuestionMenu() const;
  Engine::Routine CheckNewProfiles();
  Engine::Routine LoadSceneBehindFader(std::string sceneName);
  // Shows the question; false when it cannot be asked (configuration error).
  bool Ask(const NewProfileInfo& info, std::shared_ptr<bool> answered, std::shared_ptr<bool> reload);
  void Unsubscribe();

  static Engine::Ref<SaveGame> _Instance;

  std::shared_ptr<SaveData> _SaveData;
  int _Index = -1;
  bool _AppIsClosing = false;
  bool _EmptyKeyReported = false;
  // Scaled time from which the active profile's play time counts: game time
  // starts again at every launch, so the stored LastSaveGameTime cannot serve.
  float _SessionStart = 0.0f;
  struct CloudLink {
    Engine::Ref<CloudInterface> Cloud;
    std::uint64_t Token = 0;
  };
  std::vector<CloudLink> _Clouds;
  std::deque<NewProfileInfo> _NewCloudProfiles;
  bool _IsCheckingNewProfiles = false;
};

}  // namespace Tarvo::Framework::IO
