#include "ads/FileDownloader.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ads/Utility.h"
#include "ads/testing/AdsTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "io/SaveUtil.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;

// Serves /files/<name>: "missing" is a 404, "big" 5000 bytes, "empty" nothing,
// any other name a short body; every request is recorded.
class FileDownloaderTest : public Testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Files::SetDataFolder(data.Path());
    Engine::Time::SetMaximumDeltaTime(1000);
    loopback.server.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      {
        std::lock_guard lock(mutex);
        requests.push_back(name);
      }
      if (name == "missing") {
        res.status = 404;
        return;
      }
      res.set_content(name == "big" ? std::string(5000, 'b') : name == "empty" ? "" : "body of " + name,
                      "application/octet-stream");
    });
    loopback.Start();
  }

  FileDownloader& Make(bool downloadOnStart = true) {
    auto object = Engine::SceneObject::Create("Downloader");
    object->SetActive(false);
    auto& downloader = object->AddComponent<FileDownloader>();
    downloader.DownloadOnStart = downloadOnStart;
    object->SetActive(true);
    return downloader;
  }
  std::string Url(const std::string& name) const { return loopback.Url("/files/" + name); }
  std::string Ad(const std::string& name) const { return data.Path() + "/Ad/" + name; }
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }
  bool PumpUntil(const std::function<bool()>& done) { return Framework::Testing::PumpUntil(*this, done, 0.05); }
  bool PassEnds(FileDownloader& d) {
    return PumpUntil([&] { return d.IsDownloading(); }) && PumpUntil([&] { return !d.IsDownloading(); });
  }
  void StoreQueue(const std::vector<std::array<std::string, 3>>& entries) {
    DownloadListData list;
    auto files = std::make_shared<DownloadListData::Files>();
    for (const auto& [name, url, path] : entries) {
      auto f = DownloadListData::File::CreateFile();
      f->SetFileName(name);
      f->SetUrl(url);
      f->SetSavePath(path);
      files->push_back(f);
    }
    list.SetFiles(files);
    ASSERT_TRUE(Files::CreateDirectories(data.Path() + "/Ad"));
    Framework::IO::SaveUtil::SaveToXmlFile(list, FileDownloader::ListFilePath());
  }
  static std::vector<std::string> Names(const DownloadListData::Files& files) {
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f->FileName());
    return names;
  }

  Engine::Testing::TempFolder data;
  Framework::Testing::LoopbackServer loopback;
  std::mutex mutex;
  std::vector<std::string> requests;
};

TEST_F(FileDownloaderTest, WhatExistsCostsNoRequestAndEveryFileLeavesOnceItExists) {
  ASSERT_TRUE(Files::CreateDirectories(Ad("")));
  ASSERT_TRUE(Files::ReplaceAtomically(Ad("have.bin"), std::string_view("here")));
  FileDownloader& d = Make(false);
  std::vector<std::string> announced;
  FileDownloader::FileDownloaded.Add([&](const std::string& name) { announced.push_back(name); });
  FileDownloader::AddFile("have.bin", Url("have.bin"), "");
  FileDownloader::AddFile("clip.mp4", Url("clip"), Ad("clip.mp4"));
  FileDownloader::AddFile("clip.mp4", Url("clip"), Ad("clip.mp4"));  // the same target: queued once
  FileDownloader::AddFile("note.jpg", Url("note"), "");
  Step();
  EXPECT_EQ(Names(d.Queue()), (std::vector<std::string>{"have.bin", "clip.mp4", "note.jpg"}));
  ASSERT_TRUE(PassEnds(d));
  Step();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"clip", "note"}));
  EXPECT_EQ(announced, (std::vector<std::string>{"clip.mp4", "note.jpg"}));
  EXPECT_EQ(Files::ReadText(Ad("clip.mp4")), "body of clip");
  // An entry without a save path leaves too, once its file is in the ad folder.
  EXPECT_TRUE(d.Queue().empty());
  DownloadListData stored;
  Framework::IO::SaveUtil::LoadFromXmlFile(stored, FileDownloader::ListFilePath());
  ASSERT_TRUE(stored.GetFiles());
  EXPECT_TRUE(stored.GetFiles()->empty());
}

TEST_F(FileDownloaderTest, FirstPassAfterThreeSecondsThenEveryThirtySecondsOfRealTime) {
  StoreQueue({{"missing.bin", Url("missing"), ""}});
  FileDownloader& d = Make();
  EXPECT_EQ(Names(d.Queue()), std::vector<std::string>{"missing.bin"});
  Step(2.9);
  Step(0.01);
  EXPECT_TRUE(Requests().empty());
  Step(0.2);
  ASSERT_TRUE(PassEnds(d));
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_TRUE(d.RetryTimer().UseRealTime());
  EXPECT_FLOAT_EQ(d.RetryTimer().Length(), 30.0f);
  Step(29.0);
  EXPECT_EQ(Requests().size(), 1u);
  Step(1.5);
  ASSERT_TRUE(PassEnds(d));
  EXPECT_EQ(Requests().size(), 2u);  // a failed file stays queued and is tried again
  EXPECT_EQ(Names(d.Queue()), std::vector<std::string>{"missing.bin"});
}

TEST_F(FileDownloaderTest, StoppedPassesRestartOneSecondAfterAFileIsHandedIn) {
  FileDownloader& d = Make(false);
  d.StopDownload();
  FileDownloader::AddFile("a.bin", Url("a"), "");
  Step();  // the merge clears the stop flag
  EXPECT_FALSE(d.IsStopped());
  Step(0.9);
  EXPECT_FALSE(d.IsDownloading());
  Step(0.2);
  ASSERT_TRUE(PassEnds(d));
  EXPECT_EQ(Requests(), std::vector<std::string>{"a"});
  d.StopDownload();
  Step(40.0);
  EXPECT_EQ(Requests().size(), 1u);  // stopped: the 30 s pass does not start
  d.StartDownload();
  FileDownloader::AddFile("b.bin", Url("b"), "");
  Step();
  Step(1.1);
  ASSERT_TRUE(PassEnds(d));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileDownloaderTest, ForgedEntriesNeverWriteOutsideTheStore) {
  Engine::Testing::TempFolder elsewhere;
  StoreQueue({{"../../evil.sh", Url("evil"), ""},
              {"ok.bin", Url("ok"), elsewhere / "ok.bin"},
              {"fine.bin", Url("fine"), Ad("sub/fine.bin")}});
  Engine::Testing::LogCapture logs;
  FileDownloader& d = Make(false);
  EXPECT_EQ(Names(d.Queue()), std::vector<std::string>{"fine.bin"});
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "outside the ad folder is dropped"));
  FileDownloader::AddFile("a/../../b", Url("b"), "");
  FileDownloader::AddFile("x.bin", Url("x"), data.Path() + "/Ad/../x.bin");
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "outside the ad folder is refused"));
  d.MaxFileBytes = 1000;
  FileDownloader::AddFile("big.bin", Url("big"), "");
  FileDownloader::AddFile("empty.bin", Url("empty"), "");
  Step();
  ASSERT_TRUE(PassEnds(d));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"fine", "big", "empty"}));
  EXPECT_EQ(Files::ReadText(Ad("sub/fine.bin")), "body of fine");
  EXPECT_FALSE(Files::Exists(Ad("big.bin")));  // over the cap: no file, still queued
  EXPECT_FALSE(Files::Exists(Ad("empty.bin")));
  EXPECT_FALSE(Files::Exists(elsewhere / "ok.bin"));
  EXPECT_EQ(Names(d.Queue()), (std::vector<std::string>{"big.bin", "empty.bin"}));
}

TEST_F(FileDownloaderTest, ADamagedListStartsEmptyAndAFileWithoutADownloaderIsRefused) {
  Engine::Testing::LogCapture logs;
  FileDownloader::AddFile("a.bin", Url("a"), "");
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Can not find any instance of FileListDownloader"));
  ASSERT_TRUE(Files::CreateDirectories(Ad("")));
  ASSERT_TRUE(Files::ReplaceAtomically(FileDownloader::ListFilePath(), std::string_view("<Root><Files Lgh=\"9")));
  FileDownloader& d = Make(false);
  EXPECT_TRUE(d.Queue().empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The download list does not read"));
  auto second = Engine::SceneObject::Create("Second");
  second->AddComponent<FileDownloader>();
  Step();
  EXPECT_EQ(FileDownloader::Instance(), &d);
  EXPECT_EQ(Engine::SceneObject::Find("Second"), nullptr);
}

}  // namespace
}  // namespace Tarvo::Advertisement
