// The saved forms of the mediation's and the own video ads' records, pinned byte
// for byte: records with every field set are saved in the XML and the binary
// form and compared with the files in testdata/forms, and each form read back
// saves the same bytes again. Stored entries and caches rely on these bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/CustomInterstitialData.h"
#include "ads/DownloadListData.h"
#include "ads/InterstitialData.h"
#include "ads/InterstitialManager.h"
#include "io/DateTime.h"
#include "io/SaveUtil.h"
#include "io/testing/Golden.h"
#include "io/testing/PinnedForms.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::IO::DateTime;
using Framework::IO::IStreamable;
using Framework::IO::SaveUtil;
using Framework::IO::SystemDateTime;
namespace Golden = Framework::IO::Testing;

const std::string kPersian = "\xD8\xA8\xD8\xA7\xD8\xB2\xDB\x8C";

std::shared_ptr<IStreamable> Mediation() {
  auto data = InterstitialData::CreateInterstitialData();
  auto service = InterstitialData::Service::CreateService();
  service->Name = "TapsellPlus";
  service->Priority = 3;
  service->CacheEnable = false;
  auto zone = InterstitialData::Zone::CreateZone();
  zone->Name = kPersian;
  zone->MaxDaily = -2;
  auto game = InterstitialData::Game::CreateGame();
  game->Name = "Word game";
  game->Id = "com.tarvo.wordgame";
  game->Services = {service, service};
  game->Zones = {zone};
  game->UsePriorityAsChance = true;
  data->Games = {game};
  return data;
}

std::shared_ptr<IStreamable> Zones() {
  auto zones = InterstitialManager::AdZoneCollection::CreateAdZoneCollection();
  auto zone = std::make_shared<InterstitialManager::AdZone>("NewHeart", 7);
  zone->DailyUseCount = 5;
  zones->Zones = {zone, std::make_shared<InterstitialManager::AdZone>(kPersian, 0)};
  return zones;
}

std::shared_ptr<IStreamable> Services() {
  auto services = InterstitialManager::ServiceCollection::CreateServiceCollection();
  auto service = InterstitialManager::ServiceCollection::ServiceInfo::CreateServiceInfo();
  service->SetName("Simulated");
  service->SetPriority(0.25f);
  service->SetCacheEnable(false);
  services->SetServices({service});
  services->SetUsePriorityAsChance(true);
  return services;
}

std::shared_ptr<IStreamable> Downloads() {
  auto list = DownloadListData::CreateDownloadListData();
  auto file = DownloadListData::File::CreateFile();
  file->SetFileName("movie.mp4");
  file->SetUrl("http://127.0.0.1:8080/media/movie.mp4");
  file->SetSavePath("Ad/" + kPersian);
  list->SetFiles(std::make_shared<DownloadListData::Files>(DownloadListData::Files{file, file}));
  return list;
}

std::shared_ptr<IStreamable> Videos() {
  auto data = CustomInterstitialData::CreateCustomInterstitialData();
  auto video = CustomInterstitialData::InterstitialVideo::CreateInterstitialVideo();
  video->SetName(kPersian);
  video->SetId(42);
  video->SetRelateTo(-1);
  video->SetEnable(true);
  video->SetLanguage(Framework::LocalizationLanguage::Persian);
  video->SetAppId("com.tarvo.other");
  video->SetAppIds({"com.tarvo.a", "", "com.tarvo.b"});
  video->SetShowCount(3);
  video->SetVideoFileName("movie.mp4");
  video->SetVideoUrl("http://127.0.0.1:8080/media/movie.mp4");
  video->SetDuration(12.5f);
  video->SetSuccessCount(2);
  video->SetLink("https://example.com/app");
  video->SetLinkType(LinkType::Developer);
  video->SetImageFileName("cover.jpg");
  video->SetImageUrl("http://127.0.0.1:8080/media/cover.jpg");
  video->SetLastViewTime(DateTime(SystemDateTime::FromTicks(638396640000000000)));
  video->SetDayInterval(4);
  video->SetIdentifiers({"x", kPersian});
  video->SetDirectory("Ad/42");
  video->SetMarkets({MarketType::Myket, MarketType::Bazaar});
  data->SetVideos({video});
  data->SetSuccessVidoeIds({42, 7});
  return data;
}

struct Case {
  const char* name;
  std::function<std::shared_ptr<IStreamable>()> make;
  std::function<std::shared_ptr<IStreamable>()> fresh;
};

TEST(RecordFormsTest, EveryRecordSavesTheSameBytesInBothForms) {
  const Case cases[] = {
      {"mediation", &Mediation, [] { return InterstitialData::CreateInterstitialData(); }},
      {"zones", &Zones, [] { return InterstitialManager::AdZoneCollection::CreateAdZoneCollection(); }},
      {"services", &Services, [] { return InterstitialManager::ServiceCollection::CreateServiceCollection(); }},
      {"downloads", &Downloads, [] { return DownloadListData::CreateDownloadListData(); }},
      {"videos", &Videos, [] { return CustomInterstitialData::CreateCustomInterstitialData(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Golden::ExpectPinnedForms(*c.make(), c.fresh, c.name);
  }
}

}  // namespace
}  // namespace Tarvo::Advertisement
