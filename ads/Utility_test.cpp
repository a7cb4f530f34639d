#include "ads/Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/testing/AdsTestSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Storage.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;

class AdFileStoreTest : public Testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Files::SetDataFolder(data.Path());
    Engine::Storage::SetExternalRootsForTests({sd0, sd1 + "/"});
  }
  std::string Ad(const std::string& name) const { return data.Path() + "/Ad/" + name; }
  Engine::Testing::TempFolder data, external;
  std::string sd0 = external / "storage/sdcard0";
  std::string sd1 = external / "mnt/sdcard";
};

TEST_F(AdFileStoreTest, PathsOfTheAdFolder) {
  struct Case {
    const char* what;
    std::string got, expected;
  };
  const std::vector<Case> cases = {
      {"a file", Utility::GetFilePath("clip.mp4"), Ad("clip.mp4")},
      {"an image with a suffix", Utility::GetImageFile("banner.png", "_Note"), Ad("banner_Note.jpg")},
      {"a movie without one", Utility::GetMovieFile("clip", ""), Ad("clip.mp4")},
      {"the folder part is dropped", Utility::GetImageFile("pics/x.y/banner.png", "_P"), Ad("banner_P.jpg")},
      {"only the last dot counts", Utility::GetMovieFile("a.b.mov", "_V"), Ad("a.b_V.mp4")},
      {"a note picture", Utility::GetNoteImageFile("n1.jpg"), Ad("n1_Note.jpg")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(AdFileStoreTest, RootPathPrefersTheFirstExternalRootThatExists) {
  EXPECT_EQ(Utility::GetRootPath("/Movies/", "/a.mp4"), Ad("/a.mp4"));  // no root exists
  ASSERT_TRUE(Files::CreateDirectories(sd1));
  EXPECT_EQ(Utility::GetRootPath("/Movies/", "/a.mp4"), sd1 + "/Movies/a.mp4");
  EXPECT_EQ(Utility::GetRootPath("\\Movies\\", "a.mp4"), sd1 + "/Movies/a.mp4");
  EXPECT_EQ(Utility::GetRootPath("", "a.mp4"), Ad("a.mp4"));  // no directory: the ad folder
  ASSERT_TRUE(Files::CreateDirectories(sd0));
  EXPECT_EQ(Utility::GetRootPath("Movies", "a.mp4"), sd0 + "/Movies/a.mp4");
}

TEST_F(AdFileStoreTest, CreateDirectoryMakesEveryFolderAndTakesALastDottedPartForAFile) {
  Utility::CreateDirectory(Ad("a\\b/c.txt"));
  EXPECT_TRUE(Files::IsDirectory(Ad("a/b")));
  EXPECT_FALSE(Files::Exists(Ad("a/b/c.txt")));
  Utility::CreateDirectory(Ad("x/y/z"));
  EXPECT_TRUE(Files::IsDirectory(Ad("x/y/z")));
  Engine::Testing::LogCapture logs;
  Utility::CreateDirectory(external / "elsewhere/d");
  EXPECT_FALSE(Files::Exists(external / "elsewhere"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "outside the ad folder"));
}

TEST_F(AdFileStoreTest, DownloadedNamesStayInsideTheStore) {
  for (const char* bad : {"", ".", "..", "a/b", "..\\up", "/etc/passwd"}) {
    EXPECT_FALSE(Utility::IsSafeFileName(bad)) << bad;
  }
  EXPECT_FALSE(Utility::IsSafeFileName(std::string("a\0b", 3)));
  EXPECT_TRUE(Utility::IsSafeFileName("clip..mp4"));
  for (const char* bad : {"..", "Movies/../..", "a\\..\\b", "./x"}) EXPECT_FALSE(Utility::IsSafeDirectory(bad)) << bad;
  for (const char* good : {"", "/Movies/", "Tarvo/Clips"}) EXPECT_TRUE(Utility::IsSafeDirectory(good)) << good;
  EXPECT_TRUE(Utility::IsInStore(Ad("clip.mp4")));
  EXPECT_FALSE(Utility::IsInStore(Ad("../escape.mp4")));
  EXPECT_FALSE(Utility::IsInStore(data.Path() + "/Adverts/x"));
  EXPECT_FALSE(Utility::IsInStore("relative/x"));
  EXPECT_FALSE(Utility::IsInStore(sd1 + "/Movies/a.mp4"));  // a root counts only once it exists
  ASSERT_TRUE(Files::CreateDirectories(sd1));
  EXPECT_TRUE(Utility::IsInStore(sd1 + "/Movies/a.mp4"));
}

Engine::Bytes Png(int size) {
  return Engine::EncodePng(size, size, Engine::Bytes(static_cast<std::size_t>(size) * size * 4, 200));
}

TEST_F(AdFileStoreTest, LoadTextureDeletesBrokenAndTinyPictures) {
  ASSERT_TRUE(Files::CreateDirectories(Ad("")));
  ASSERT_TRUE(Files::ReplaceAtomically(Ad("small.png"), Png(2)));
  ASSERT_TRUE(Files::ReplaceAtomically(Ad("good.png"), Png(3)));
  ASSERT_TRUE(Files::ReplaceAtomically(Ad("broken.jpg"), std::string_view("not a picture")));
  EXPECT_EQ(Utility::LoadTexture(Ad("small.png")), nullptr);
  EXPECT_FALSE(Files::Exists(Ad("small.png")));
  EXPECT_EQ(Utility::LoadTexture(Ad("broken.jpg")), nullptr);
  EXPECT_FALSE(Files::Exists(Ad("broken.jpg")));
  auto texture = Utility::LoadTexture(Ad("good.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(Utility::LoadTexture(Ad("missing.png")), nullptr);
}

TEST_F(AdFileStoreTest, SaveTextureToFileWritesAJpegInsideTheStoreOnly) {
  Engine::UI::Texture2D texture(4, 4);
  EXPECT_TRUE(Utility::SaveTextureToFile(texture, Ad("pics/t.jpg")));
  const auto bytes = Files::ReadAll(Ad("pics/t.jpg"));
  ASSERT_TRUE(bytes && bytes->size() > 2);
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xD8);
  Engine::Testing::LogCapture logs;
  EXPECT_FALSE(Utility::SaveTextureToFile(texture, external / "t.jpg"));
  EXPECT_FALSE(Files::Exists(external / "t.jpg"));
}

}  // namespace
}  // namespace Tarvo::Advertisement
