#include "tools/DbManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "tools/Sqlite.h"

namespace {

class DbManagerTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    folder = std::filesystem::temp_directory_path() / ("wg_dbmanager_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Assets" / "Resources");
    DbManager::SetProjectFolder(folder.string());
    Sqlite::Connection db(DbManager::DatabasePath(), true);
    db.Execute("CREATE TABLE Word5L (Word TEXT)");
    manager = &Engine::SceneObject::Create("Tool")->AddComponent<DbManager>();
  }
  void TearDown() override {
    DbManager::SetProjectFolder("");
    std::filesystem::remove_all(folder);
    EngineFixture::TearDown();
  }
  std::int64_t Rows() {
    Sqlite::Connection db(DbManager::DatabasePath(), false);
    Sqlite::Statement count(db, "SELECT COUNT(*) FROM Word5L");
    count.Step();
    return count.ColumnInt(0);
  }

  std::filesystem::path folder;
  DbManager* manager = nullptr;
};

TEST_F(DbManagerTest, TheFileIsTheOneTheConnectionStringNames) {
  EXPECT_EQ(DbManager::DatabasePath(), folder.string() + "/Assets/Resources/dictionery.db");
}

TEST_F(DbManagerTest, AddingTwiceLeavesOneRow) {
  const std::string word = "\u0645\u0647\u0646\u062F\u0633";
  manager->Add(word);
  manager->Add(word);
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(manager->Exist(word));
  EXPECT_FALSE(manager->Exist(word + " "));  // a trailing space is another word
  EXPECT_FALSE(manager->Exist(word.substr(0, word.size() - 2)));
}

TEST_F(DbManagerTest, QuotesAreDataNotSql) {
  const std::string hostile[] = {"it's", "x'); DROP TABLE Word5L; --", "' OR '1'='1"};
  for (const std::string& word : hostile) manager->Add(word);
  EXPECT_EQ(Rows(), 3);
  for (const std::string& word : hostile) EXPECT_TRUE(manager->Exist(word)) << word;
  EXPECT_FALSE(manager->Exist("it"));
  manager->AddSample();
  EXPECT_TRUE(manager->Exist(DbManager::SampleWord));
}

TEST_F(DbManagerTest, SqliteErrorsReachTheCaller) {
  {
    Sqlite::Connection db(DbManager::DatabasePath(), false);
    db.Execute("DROP TABLE Word5L");
  }
  EXPECT_THROW(manager->Add("a"), Sqlite::SqliteError);
  DbManager::SetProjectFolder((folder / "missing").string());
  EXPECT_THROW(manager->Exist("a"), Sqlite::SqliteError);
}

}  // namespace
