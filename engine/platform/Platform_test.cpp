#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/testsupport/TempFolder.h"

namespace Engine {
namespace {

TEST(PlatformTest, ResetLeavesNothingBehind) {
  Testing::TempFolder folder;
  Files::SetDataFolder(folder.Path());
  Prefs::Open(folder / "prefs.db");
  Prefs::SetInt("kept", 1);
  Http::SetFakeForTests([](const WebRequest&) { return FakeResponse{}; });
  auto pending = Http::Get("http://example.invalid/");
  ResetPlatformForTests();
  EXPECT_TRUE(pending->IsDone());
  EXPECT_EQ(Prefs::Path(), "");
  EXPECT_FALSE(Prefs::HasKey("kept"));
  EXPECT_NE(Files::DataFolder(), folder.Path());
  EXPECT_EQ(Http::PendingCount(), 0u);
}

}  // namespace
}  // namespace Engine
