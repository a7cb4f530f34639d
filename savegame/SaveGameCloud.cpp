// The save game's side of the cloud hand-off: cloud texts become queued
// profiles, which one routine examines in order.
#include <exception>
#include <utility>

#include "core/animation/FadeScreen.h"
#include "core/loading/SceneLoadManager.h"
#include "core/localization/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Graphic.h"
#include "io/SaveUtil.h"
#include "savegame/CloudInterface.h"
#include "savegame/LocalCalendar.h"
#include "savegame/SaveGame.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Framework::IO {

namespace {

// None against "" is the same account, none against "a" is not, and two real accounts must match
// exactly.
bool SameAccount(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // An account stored as none reads back from XML as the empty text: both mean none.
  const bool aNone = !a || a->empty();
  const bool bNone = !b || b->empty();
  if (aNone || bNone) return aNone == bNone;
  return *a == *b;
}

}  // namespace

void SaveGame::LoadFromCLoud(const std::string& cloudData, CloudInterface& ci) {
  if (cloudData.empty()) return;
  try {
    std::shared_ptr<Profile> profile = CreateProfile();
    // The defaults go in first and the cloud text is read over them. A text that cannot be read
    // throws before anything is queued, so it costs only itself.
    DefaultProfile(*profile);
    SaveUtil::DecompressXml(*profile, cloudData);
    profile->Validate();
    _NewCloudProfiles.push_back({profile, ci.GetCloudProfile(), ci.Icon});
    // One routine at a time: a running one tests the queue again after each profile and picks this
    // one up.
    if (!_IsCheckingNewProfiles) StartRoutine(CheckNewProfiles());
  } catch (const std::exception& e) {
    Engine::Log::Error("The profile of cloud " + ci.UniqueName() + " could not be read: " + e.what());
  }
}

// The first match wins, and -1 means unknown, which makes CheckNewProfiles ask the player. A
// profile with no account there matches a cloud that reports none.
int SaveGame::FindByCloudProfile(const std::string& cloudName, const std::optional<std::string>& userId) const {
  if (!_SaveData) return -1;
  const auto& profiles = _SaveData->Profiles();
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (profiles[i] && SameAccount(profiles[i]->GetCloudUserId(cloudName), userId)) return static_cast<int>(i);
  }
  return -1;
}

const SaveGame::LanguageInfo* SaveGame::GetLanguage() const {
  if (Languages.empty()) return nullptr;
  const LocalizationLanguage selected = Localization::SelectedLanguage();
  for (const LanguageInfo& info : Languages) {
    if (info.Language == selected) return &info;
  }
  return &Languages.front();
}

Engine::SceneObject* SaveGame::QuestionMenu() const {
  if (AskDialog == nullptr) return nullptr;
  UI::MenuManager* menu = AskDialog->Menu();
  if (menu == nullptr) menu = AskDialog->gameObject().GetComponentInParent<UI::MenuManager>(true);
  return menu != nullptr ? &menu->gameObject() : nullptr;
}

// Numbers get no leading zeros: year 1403, month 2, day 9, 14:30 gives "1403/2/9 - 14:30" for
// Persian, while other languages put the day first.
std::string SaveGame::SavedDateText(const DateTime& saved, LocalizationLanguage language) {
  const bool persian = language == LocalizationLanguage::Persian;
  const LocalCalendar::Fields f = LocalCalendar::ToLocal(saved.ToSystem(), persian);
  const std::string y = std::to_string(f.Year);
  const std::string m = std::to_string(f.Month);
  const std::string d = std::to_string(f.Day);
  const std::string time = " - " + std::to_string(f.Hour) + ":" + std::to_string(f.Minute);
  return persian ? y + "/" + m + "/" + d + time : d + "/" + m + "/" + y + time;
}

// True only means that the question was put to the dialog; the answer comes through the callback,
// which is why answered and reload are shared pointers. The checks that can refuse the question
// come before the menu is shown, so a refusal does not open it.
bool SaveGame::Ask(const NewProfileInfo& info, std::shared_ptr<bool> answered, std::shared_ptr<bool> reload) {
  const LanguageInfo* lang = GetLanguage();
  if (AskDialog == nullptr || lang == nullptr) {
    Engine::Log::Error("SaveGame: a cloud profile cannot be offered without AskDialog and Languages.");
    return false;
  }
  std::string date;
  try {
    date = SavedDateText(info.Profile->LastSaveDateTime(), lang->Language);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("SaveGame: the cloud profile's save date is not a date: ") + e.what());
    return false;
  }
  if (Engine::SceneObject* menu = QuestionMenu()) menu->SetActive(true);
  using Type = UI::Dialog::DialogElementType;
  std::vector<UI::Dialog::ElementData> elements;
  elements.emplace_back(Type::Title, lang->NewSaveGameFound);
  elements.emplace_back(Type::Message, lang->DoYouWantToLoadIt + "\n" + lang->DateIs + " " + date);
  elements.emplace_back(Type::SubMessage, lang->CurrentProgressLost);
  elements.emplace_back(Type::Icon, info.Icon);
  elements.emplace_back(Type::Confirm, lang->Yes);
  elements.emplace_back(Type::Cancel, lang->No);
  Engine::Ref<SaveGame> self = this;
  AskDialog->ShowDialog(
      [self, info, answered, reload](GUI::DialogResult result) {
        *answered = true;
        // answered is set before this check, so the waiting routine goes on even when the save
        // data is gone.
        SaveGame* game = self.Get();
        if (game == nullptr || !game->_SaveData) return;
        if (result == GUI::DialogResult::Yes) {
          // The accepted profile takes a further slot and the existing ones stay: with two
          // profiles stored it gets index 2, and SetIndex loads the database from it.
          game->_SaveData->AddProfile(info.Profile);
          game->SetIndex(static_cast<int>(game->_SaveData->Profiles().size()) - 1);
          *reload = true;
          return;
        }
        // Any answer but Yes drops the profile and disables the cloud it came from, found again by
        // name.
        for (const CloudLink& link : game->_Clouds) {
          CloudInterface* cloud = link.Cloud.Get();
          if (cloud != nullptr && cloud->UniqueName() == info.CloudProfile->Name()) {
            cloud->Disable();
            break;
          }
        }
      },
      std::move(elements));
  return true;
}

Engine::Routine SaveGame::CheckNewProfiles() {
  _IsCheckingNewProfiles = true;
  auto reload = std::make_shared<bool>(false);
  while (!_NewCloudProfiles.empty()) {
    NewProfileInfo info = std::move(_NewCloudProfiles.front());
    _NewCloudProfiles.pop_front();
    const int i = FindByCloudProfile(info.CloudProfile->Name(), info.CloudProfile->UserId());
    if (i >= 0) {
      const Profile* local = _SaveData->ProfileAt(i);
      // Only a higher version wins: with 5 stored, a copy at 5, such as this device's own upload
      // coming back, is ignored, and one at 6 replaces it.
      if (local != nullptr && info.Profile->ServerVersion() > local->ServerVersion()) {
        _SaveData->StoreProfile(i, info.Profile);
        // A newer copy of the active profile: the database takes up its saved form,
        // or the next save would write the old progress over the cloud's.
        if (i == _Index) {
          // SetIndex would return at once for the index already active, so the change is announced
          // directly.
          OnActiveProfileChanged();
        } else {
          SetIndex(i);
        }
        *reload = true;
      }
      continue;
    }
    auto answered = std::make_shared<bool>(false);
    // A profile that cannot be offered is dropped, and the rest of the queue is still examined.
    if (!Ask(info, answered, reload)) continue;
    while (!*answered) co_await Engine::WaitForSeconds(0.2f);
  }
  // Hidden here only once the queue is empty, after the last question and before the screens are
  // rebuilt.
  if (Engine::SceneObject* menu = QuestionMenu()) menu->SetActive(false);
  if (*reload) ReloadUI();
  _IsCheckingNewProfiles = false;
}

void SaveGame::LoadScene(const std::string& reloadSceneName) {
  if (reloadSceneName.empty()) return;
  // The scene-load manager covers the screen and fades the sounds itself.
  if (SceneLoadManager* manager = SceneLoadManager::Instance()) {
    manager->Load(reloadSceneName);
    return;
  }
  StartRoutine(LoadSceneBehindFader(reloadSceneName));
}

// sceneName is taken by value because the routine goes on after LoadScene has returned, when its
// reference may be gone.
Engine::Routine SaveGame::LoadSceneBehindFader(std::string sceneName) {
  UI::FadeScreen* fader = UI::FadeScreen::Instance();
  if (fader == nullptr) co_return;
  fader->FadeToOne(false);
  // The cover catches the pointer, so nothing below is touched while it rises.
  if (Engine::UI::Graphic* cover = fader->UIElement.Get()) cover->SetRaycastTarget(true);
  // The wait outlasts the fade, so the scene changes behind the cover: a FadeOutTime of 1 gives
  // 1.5 seconds.
  co_await Engine::WaitForSeconds(fader->FadeOutTime + 0.5f);
  Engine::Scenes::Load(sceneName);
}

}  // namespace Tarvo::Framework::IO
