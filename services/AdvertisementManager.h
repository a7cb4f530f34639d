// AdvertisementManager: the house-ad catalogue's normalisation, the choice of an
// app's description for display, and the names of an app's cached media in the
// ad folder. Validate runs on every catalogue read from the cache or the
// server before any other use: missing lists and texts become empty, an app
// without a start date is shown from now (UTC) for 3 years, empty slots of a
// list are dropped, and an app whose name would not be one file name in the ad
// folder is dropped with a warning. Every repair marks the changed record dirty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/AdvertisementData.h"

namespace Tarvo::Advertisement {

class AdvertisementManager {
 public:
  using Language = Framework::LocalizationLanguage;

  static void Validate(AdvertisementData& data);
  static void Validate(AdvertisementData::App& app);
  static void Validate(AdvertisementData::AppDescription& description);
  static void Validate(AdvertisementData::Media& media);
  static void Validate(AdvertisementData::PageUrl& page);

  // The first description in the selected language, else the first Persian one; null without either.
  static std::shared_ptr<AdvertisementData::AppDescription> GetDescription(const AdvertisementData::App& app);

  // Ad-folder paths of an app's media: its name without folder part and
  // extension, the kind marker, the language's name and the file type.
  static std::string GetPortraitImageFile(std::string_view fileName, Language language);
  static std::string GetLandscapeImageFile(std::string_view fileName, Language language);
  static std::string GetSmallBannerImageFile(std::string_view fileName, Language language);
  static std::string GetMovieFile(std::string_view fileName, Language language);
};

}  // namespace Tarvo::Advertisement
