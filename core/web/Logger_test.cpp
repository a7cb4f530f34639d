#include "core/web/Logger.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/AppInfo.h"
#include "core/testing/HttpTestSupport.h"
#include "core/testing/LoggerFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"

namespace Tarvo::Framework {
namespace {

using Engine::LogLevel;

class LoggerTest : public Testing::LoggerFixture {
 protected:
  // A new run: the logger goes, and the next one picks its file again.
  void EndRun() {
    if (object) Engine::DestroyImmediate(*object);
    Logger::ResetForTests();
  }
  std::string FileText(const std::string& name) { return Engine::Files::ReadText(folder / name).value_or("<none>"); }
  std::vector<std::string> QueueFile() {
    LoggerPostDataCollection c;
    IO::SaveUtil::LoadFromXmlFile(c, folder / "PostExp.txt");
    std::vector<std::string> conditions;
    for (const auto& p : c.Posts()) conditions.push_back(p->Condition());
    return conditions;
  }
  // Every request answered with `answer`; the scaled time of each is recorded.
  void FakeService(std::string answer) {
    Engine::Http::SetFakeForTests([this, answer](const Engine::WebRequest& request) {
      sent.push_back(Engine::Time::time());
      forms.push_back(request.Form());
      Engine::FakeResponse response;
      response.body.assign(answer.begin(), answer.end());
      return response;
    });
  }

  std::vector<float> sent;
  std::vector<Engine::WebForm> forms;
};

TEST_F(LoggerTest, RunsRotateThroughTheFilesAndStartEachFileEmpty) {
  struct Case {
    int maxFileCount;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {3, {"Log1.txt", "Log2.txt", "Log1.txt", "Log2.txt"}},
      {1, {"Log1.txt", "Log1.txt", "Log1.txt"}},
      {4, {"Log1.txt", "Log2.txt", "Log3.txt", "Log1.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxFileCount);
    Engine::Prefs::DeleteKey(Logger::LASTFILEINDEXKEY);
    for (std::size_t run = 0; run < c.files.size(); ++run) {
      NewLogger("", c.maxFileCount);
      Engine::Log::Info("run " + std::to_string(run));
      EXPECT_EQ(Logger::GetFileName(), folder / c.files[run]);
      EXPECT_EQ(FileText(c.files[run]), "Log\n     condition : run " + std::to_string(run) + "\n       stackTrace : \n");
      EndRun();
    }
  }
}

TEST_F(LoggerTest, AStoredIndexOutsideTheRotationStartsItAgain) {
  struct Case {
    int stored;
    const char* file;
  };
  const Case cases[] = {{std::numeric_limits<int>::max(), "Log1.txt"}, {-7, "Log1.txt"},
                        {std::numeric_limits<int>::min(), "Log1.txt"}, {3, "Log1.txt"}, {1, "Log2.txt"}};
  for (const Case& c : cases) {
    Engine::Prefs::SetInt(Logger::LASTFILEINDEXKEY, c.stored);
    NewLogger("", 3);
    EXPECT_EQ(Logger::GetFileName(), folder / c.file) << c.stored;
    EXPECT_EQ(Logger::LastFileIndex(), c.file == std::string("Log1.txt") ? 1 : 2) << c.stored;
    EndRun();
  }
}

TEST_F(LoggerTest, StaticLogWritesPresentLinesAndExceptions) {
  Logger::Log({std::string("before any logger")});  // no logger: nothing
  NewLogger();
  Logger::Log({std::string("a"), std::nullopt, std::string("b")});
  Logger::Log(std::runtime_error("boom"));
  const std::string text = FileText("Log1.txt");
  EXPECT_TRUE(text.starts_with("a\nb\nException\n     condition : boom\n       stackTrace : ")) << text;
  EXPECT_NE(text.find("StaticLogWritesPresentLinesAndExceptions"), std::string::npos) << "where it was logged";
}

TEST_F(LoggerTest, ErrorIsWrittenQueuedSavedAndPostedASecondLater) {
  Testing::LoopbackServer server;
  std::vector<std::string> received;
  server.server.Post("/report", [&](const httplib::Request& req, httplib::Response& res) {
    for (const char* field : {"gameid", "type", "version", "condition", "stacktrace", "device"}) {
      received.push_back(std::string(field) + "=" + req.get_param_value(field));
    }
    res.set_content("success", "text/plain");
  });
  server.Start();
  Logger& logger = NewLogger(server.Url("/report"));
  Engine::Log::Error("the cache is gone");
  const std::string text = FileText("Log1.txt");
  EXPECT_TRUE(text.starts_with("Error\n     condition : the cache is gone\n       stackTrace : ")) << text;
  EXPECT_NE(text.find("ErrorIsWrittenQueuedSavedAndPostedASecondLater"), std::string::npos) << text;
  ASSERT_EQ(logger.Posts().size(), 1u);
  const std::string trace = logger.Posts()[0]->StackTrace();
  EXPECT_EQ(text, "Error\n     condition : the cache is gone\n       stackTrace : " + trace + "\n");
  EXPECT_EQ(QueueFile(), (std::vector<std::string>{"the cache is gone"}));
  Run(0.75);
  EXPECT_FALSE(logger.IsPosting());
  Run(0.5);
  EXPECT_TRUE(logger.IsPosting());
  ASSERT_TRUE(Testing::PumpUntil(*this, [&] { return logger.Posts().empty(); }, 0.25));
  ASSERT_EQ(received.size(), 6u);
  EXPECT_NE(received[4].find("ErrorIsWrittenQueuedSavedAndPostedASecondLater"), std::string::npos) << received[4];
  EXPECT_EQ(received[4], "stacktrace=" + trace);
  received[4] = "stacktrace";
  EXPECT_EQ(received, (std::vector<std::string>{"gameid=words", "type=Error", "version=31",
                                                "condition=the cache is gone", "stacktrace",
                                                "device=" + Engine::Android::DeviceModel()}));
  EXPECT_EQ(QueueFile(), std::vector<std::string>{});
  EXPECT_FALSE(logger.enabled());  // idle
}

TEST_F(LoggerTest, OnlyAnExactSuccessCountsAndFailuresBackOff) {
  FakeService("success\n");
  Logger& logger = NewLogger("http://user:token@127.0.0.1/report");
  Engine::Log::Error("first");
  Run(200);
  // Posts at about 1 s, then every 1 s wait for the answer plus 30 s.
  ASSERT_GE(sent.size(), 6u);
  for (std::size_t i = 1; i < sent.size(); ++i) {
    EXPECT_NEAR(sent[i] - sent[i - 1], 31.0f, 0.6f) << i;
  }
  EXPECT_EQ(logger.Posts().size(), 1u);
  // The address, with its credentials, is never written anywhere.
  EXPECT_EQ(FileText("Log1.txt").find("token"), std::string::npos);
  for (const auto& e : logs.entries()) EXPECT_EQ(e.message.find("token"), std::string::npos);
}

TEST_F(LoggerTest, TwentyFailuresInARowWaitAMinuteAndASuccessResets) {
  FakeService("error");
  Logger& logger = NewLogger("http://127.0.0.1/report");
  Engine::Log::Error("one");
  Engine::Log::Error("two");
  Run(21 * 31 + 10, 1.0);
  ASSERT_GE(logger.FailCount(), 20);
  const std::size_t failures = sent.size();
  Run(61 + 62, 1.0);
  ASSERT_EQ(sent.size(), failures + 2);
  EXPECT_NEAR(sent[failures] - sent[failures - 1], 61.0f, 1.1f);
  // The service comes back: both go, a second apart (plus the answer's wait).
  FakeService("success");
  Run(70, 1.0);
  EXPECT_EQ(logger.FailCount(), 0);
  EXPECT_TRUE(logger.Posts().empty());
  ASSERT_GE(sent.size(), 2u);
  EXPECT_NEAR(sent.back() - sent[sent.size() - 2], 2.0f, 1.1f);
}

TEST_F(LoggerTest, QueueFileKeepsTheNewestHundredAndSurvivesARestart) {
  FakeService("error");
  Logger& logger = NewLogger("http://127.0.0.1/report");
  for (int i = 0; i < 150; ++i) Engine::Log::Error("e" + std::to_string(i));
  EXPECT_EQ(logger.Posts().size(), 150u);
  const auto kept = QueueFile();
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.front(), "e50");
  EXPECT_EQ(kept.back(), "e149");

  EndRun();
  FakeService("success");
  Logger& next = NewLogger("http://127.0.0.1/report");
  EXPECT_EQ(next.Posts().size(), 100u);
  EXPECT_TRUE(next.enabled());
  Run(1.75);
  EXPECT_TRUE(sent.empty());  // the first post waits 2 s after start-up
  Run(0.5);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(std::string(forms[0].Fields()[3].data.begin(), forms[0].Fields()[3].data.end()), "e50");
}

TEST_F(LoggerTest, FailedAssertIsReportedAsAnAssertWithItsTraceWhenAssertsArePosted) {
  FakeService("success");
  Logger& logger = NewLogger("http://127.0.0.1/report");
  Engine::Log::Write(LogLevel::Assert, "the board is square");
  EXPECT_TRUE(logger.Posts().empty()) << "asserts are not posted by default";
  logger.PostAsserts = true;
  Engine::Log::Write(LogLevel::Assert, "the board is square");
  ASSERT_EQ(logger.Posts().size(), 1u);
  EXPECT_EQ(logger.Posts()[0]->LogType(), LogType::Assert);
  EXPECT_NE(logger.Posts()[0]->StackTrace().find("FailedAssertIsReportedAsAnAssert"), std::string::npos);
  EXPECT_TRUE(FileText("Log1.txt").starts_with("Assert\n     condition : the board is square\n"));
}

TEST_F(LoggerTest, WarningIsWrittenButNotReportedWhileWarningsAreOff) {
  FakeService("success");
  Logger& logger = NewLogger("http://127.0.0.1/report");
  Engine::Log::Warning("low memory");
  Engine::Log::Info("hello");
  EXPECT_EQ(FileText("Log1.txt"),
            "Warning\n     condition : low memory\n       stackTrace : \n"
            "Log\n     condition : hello\n       stackTrace : \n");
  EXPECT_TRUE(logger.Posts().empty());
  EXPECT_FALSE(Engine::Files::Exists(folder / "PostExp.txt"));
  logger.PostWarnings = true;
  Engine::Log::Warning("low memory");
  EXPECT_EQ(logger.Posts().size(), 1u);
  EXPECT_EQ(logger.Posts()[0]->LogType(), LogType::Warning);
}

TEST_F(LoggerTest, FailedQueueSaveKeepsTheOldFileAndIsReportedOnceWithoutAReport) {
  FakeService("error");
  Logger& logger = NewLogger("http://127.0.0.1/report");
  Engine::Log::Error("kept");
  Engine::Files::SetBeforeRenameHookForTests([](const std::string&) { return false; });
  Engine::Log::Error("lost on disk");
  EXPECT_EQ(QueueFile(), (std::vector<std::string>{"kept"}));  // the old file, whole
  EXPECT_EQ(logger.Posts().size(), 2u);                        // the failure itself is not queued
  // A save outside the log callback (after a sent post) fails the same way, once.
  Engine::Files::SetBeforeRenameHookForTests(nullptr);
  FakeService("success");
  Engine::Files::SetBeforeRenameHookForTests([](const std::string&) { return false; });
  logs.Clear();
  Run(3);
  EXPECT_EQ(logger.Posts().size(), 1u);
  int reports = 0;
  for (const auto& e : logs.entries()) reports += e.message.find("could not save the reports") != std::string::npos;
  EXPECT_EQ(reports, 1);
  Run(10);
  EXPECT_TRUE(logger.Posts().empty());  // no report of its own keeps it busy
}

TEST_F(LoggerTest, UnwritableLogFileIsReportedWithoutLooping) {
  Engine::Application::SetPersistentDataPath(folder / "missing");
  FakeService("success");
  Logger& logger = NewLogger("http://127.0.0.1/report");
  logs.Clear();
  Logger::Log({std::string("line")});
  EXPECT_EQ(logs.entries().size(), 1u);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "could not write the log file"));
  EXPECT_TRUE(logger.Posts().empty());
}

TEST_F(LoggerTest, MissingAppIdAndAppInfoAreLogged) {
  object = Engine::SceneObject::Create("Logger");
  object->AddComponent<Logger>();
  Step();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "invalid GameId. plaese set GameId for Logger"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, AppInfo::MissingMessage));
}

TEST_F(LoggerTest, PostDataRoundTripsInBothSavedForms) {
  auto post = LoggerPostData::CreateLoggerPostData();
  post->SetVersion(7);
  post->SetCondition("a <b> & ]]> c");
  post->SetStackTrace("at X\nat Y");
  post->SetLogType(LogType::Exception);
  LoggerPostDataCollection c;
  c.SetPosts({post, post});
  EXPECT_TRUE(c.IsDirty());
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "xml");
    LoggerPostDataCollection back;
    if (binary) {
      IO::SaveUtil::LoadFromBinaryContent(IO::SaveUtil::SaveToBinaryContent(c), back);
    } else {
      IO::SaveUtil::LoadFromXmlContent(back, IO::SaveUtil::SaveToXmlContent(c));
    }
    ASSERT_EQ(back.Posts().size(), 2u);
    EXPECT_EQ(back.Posts()[1]->Version(), 7);
    EXPECT_EQ(back.Posts()[1]->Condition(), "a <b> & ]]> c");
    EXPECT_EQ(back.Posts()[1]->StackTrace(), "at X\nat Y");
    EXPECT_EQ(back.Posts()[1]->LogType(), LogType::Exception);
    EXPECT_FALSE(back.IsDirty());
  }
  const std::string xml = IO::SaveUtil::SaveToXmlContent(c);
  EXPECT_NE(xml.find("<Version V=\"7\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Condition ><![CDATA["), std::string::npos) << xml;
}

}  // namespace
}  // namespace Tarvo::Framework
