// The saved forms of every catalogue record, pinned byte for byte: the fixture
// catalogues (every field set) and two small records built here are saved in the
// XML and the binary form and compared with the files in testdata/forms, and the
// binary form read back saves the same XML. Stored caches and the server's files
// rely on these bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "io/SaveUtil.h"
#include "io/testing/Golden.h"
#include "io/testing/PinnedForms.h"
#include "services/houseads/AdvertisementData.h"
#include "services/houseads/ViewedApps.h"
#include "services/notifications/NotificationData.h"
#include "services/servercontrol/AppVersionData.h"
#include "services/servercontrol/PriceCollection.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::ServerControl {
namespace {

using Framework::IO::IStreamable;
using Framework::IO::SaveUtil;
namespace Golden = Framework::IO::Testing;

template <class T>
std::shared_ptr<IStreamable> FromFixture(const char* file, std::shared_ptr<T> (*create)()) {
  return SaveUtil::LoadFromXmlContent(create(), Testing::ReadTestData(std::string("gamedata/") + file));
}

std::shared_ptr<IStreamable> Packs() {
  auto packs = PriceCollection::BuyPackageCollection::CreateBuyPackageCollection();
  auto pack = PriceCollection::BuyPackage::CreateBuyPackage();
  pack->SetId("gems_small");
  pack->SetCredits(120);
  pack->SetPrice(25000);
  pack->SetExtra(-7);
  auto other = PriceCollection::BuyPackage::CreateBuyPackage();
  other->SetId("\xD8\xA8\xD8\xB3\xD8\xAA\xD9\x87");
  other->SetCredits(1);
  packs->SetPacks({pack, other});
  return packs;
}

std::shared_ptr<IStreamable> Viewed() {
  auto viewed = Advertisement::ViewedApps::CreateViewedApps();
  auto other = Advertisement::ViewedApps::App::CreateApp();
  other->SetName("com.tarvo.other");
  other->SetCount(2);
  auto persian = Advertisement::ViewedApps::App::CreateApp();
  persian->SetName("\xD8\xA8\xD8\xA7\xD8\xB2\xDB\x8C");
  persian->SetCount(-1);
  viewed->SetApps({other, persian});
  return viewed;
}

struct Case {
  const char* name;
  std::function<std::shared_ptr<IStreamable>()> make;
  std::function<std::shared_ptr<IStreamable>()> fresh;
};

TEST(CatalogueFormsTest, EveryRecordSavesTheSameBytesInBothForms) {
  const Case cases[] = {
      {"offprice", [] { return FromFixture("offprice.xml", &PriceCollection::CreatePriceCollection); },
       [] { return PriceCollection::CreatePriceCollection(); }},
      {"appversion", [] { return FromFixture("appversion.xml", &AppVersionData::CreateAppVersionData); },
       [] { return AppVersionData::CreateAppVersionData(); }},
      {"adv", [] { return FromFixture("adv.xml", &Advertisement::AdvertisementData::CreateAdvertisementData); },
       [] { return Advertisement::AdvertisementData::CreateAdvertisementData(); }},
      {"notification", [] { return FromFixture("notification.xml", &Advertisement::NotificationData::CreateNotificationData); },
       [] { return Advertisement::NotificationData::CreateNotificationData(); }},
      {"packs", &Packs, [] { return PriceCollection::BuyPackageCollection::CreateBuyPackageCollection(); }},
      {"viewed", &Viewed, [] { return Advertisement::ViewedApps::CreateViewedApps(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Golden::ExpectPinnedForms(*c.make(), c.fresh, c.name);
  }
}

}  // namespace
}  // namespace Tarvo::ServerControl
