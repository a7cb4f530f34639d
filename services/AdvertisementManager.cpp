#include "services/AdvertisementManager.h"

#include <utility>
#include <vector>

#include "ads/Utility.h"
#include "core/Localization.h"
#include "engine/core/Log.h"

namespace Tarvo::Advertisement {

namespace {

using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;

// Empty slots are never records: they are dropped (marking the owner dirty).
template <class T, class Owner, class Setter>
void DropEmptySlots(Owner& owner, const std::vector<std::shared_ptr<T>>& list, Setter set) {
  std::vector<std::shared_ptr<T>> kept;
  for (const auto& item : list) {
    if (item) kept.push_back(item);
  }
  if (kept.size() != list.size()) (owner.*set)(std::move(kept));
}

// The same moment n years later; 29 February becomes 28 February off leap years.
DateTime YearsLater(const DateTime& date, int years) {
  DateTime later = date;
  later.SetYear(date.Year() + years);
  if (later.Month() == 2 && later.Day() == 29 && SystemDateTime::DaysInMonth(later.Year(), 2) == 28) later.SetDay(28);
  return later;
}

}  // namespace

void AdvertisementManager::Validate(AdvertisementData& data) {
  DropEmptySlots(data, data.Apps(), &AdvertisementData::SetApps);
  DropEmptySlots(data, data.Medias(), &AdvertisementData::SetMedias);
  DropEmptySlots(data, data.Pages(), &AdvertisementData::SetPages);
  // An app's name becomes the stem of its media files: it must be one name in the ad folder.
  std::vector<std::shared_ptr<AdvertisementData::App>> apps;
  for (const auto& app : data.Apps()) {
    Validate(*app);
    if (!app->Name().empty() && !Utility::IsSafeFileName(app->Name())) {
      Engine::Log::Warning("A house ad whose name is no file name is left out: " + app->Name());
      continue;
    }
    apps.push_back(app);
  }
  if (apps.size() != data.Apps().size()) data.SetApps(std::move(apps));
  for (const auto& media : data.Medias()) Validate(*media);
  for (const auto& page : data.Pages()) Validate(*page);
}

void AdvertisementManager::Validate(AdvertisementData::App& app) {
  DropEmptySlots(app, app.Descriptions(), &AdvertisementData::App::SetDescriptions);
  DropEmptySlots(app, app.Identifiers(), &AdvertisementData::App::SetIdentifiers);
  for (const auto& description : app.Descriptions()) Validate(*description);
  if (app.StartDate().Year() < 1) {
    const DateTime now(SystemDateTime::UtcNow());
    app.SetStartDate(now);
    app.SetEndDate(YearsLater(now, 3));
  }
}

// Texts are never null here: a missing one already reads as empty.
void AdvertisementManager::Validate(AdvertisementData::AppDescription&) {}
void AdvertisementManager::Validate(AdvertisementData::Media&) {}
void AdvertisementManager::Validate(AdvertisementData::PageUrl&) {}

std::shared_ptr<AdvertisementData::AppDescription> AdvertisementManager::GetDescription(
    const AdvertisementData::App& app) {
  const Language selected = Framework::Localization::SelectedLanguage();
  for (const Language wanted : {selected, Language::Persian}) {
    for (const auto& description : app.Descriptions()) {
      if (description && description->GetLanguage() == wanted) return description;
    }
  }
  return nullptr;
}

namespace {
std::string Marked(std::string_view marker, AdvertisementManager::Language language) {
  return std::string(marker) + Framework::ToString(language);
}
}  // namespace

std::string AdvertisementManager::GetPortraitImageFile(std::string_view fileName, Language language) {
  return Utility::GetImageFile(fileName, Marked("_P_", language));
}
std::string AdvertisementManager::GetLandscapeImageFile(std::string_view fileName, Language language) {
  return Utility::GetImageFile(fileName, Marked("_L_", language));
}
std::string AdvertisementManager::GetSmallBannerImageFile(std::string_view fileName, Language language) {
  return Utility::GetImageFile(fileName, Marked("_S_", language));
}
std::string AdvertisementManager::GetMovieFile(std::string_view fileName, Language language) {
  return Utility::GetMovieFile(fileName, Marked("_V_", language));
}

}  // namespace Tarvo::Advertisement
