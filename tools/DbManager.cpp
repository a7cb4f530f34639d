#include "tools/DbManager.h"

#include "tools/Sqlite.h"

namespace {

std::string& ProjectFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

void DbManager::SetProjectFolder(std::string folder) { ProjectFolder() = std::move(folder); }

std::string DbManager::DatabasePath() {
  std::string_view path(ConnectionString);
  constexpr std::string_view kScheme = "URI=file:";
  path.remove_prefix(kScheme.size());
  if (ProjectFolder().empty()) return std::string(path);
  return ProjectFolder() + "/" + std::string(path);
}

void DbManager::Add(std::string_view word) {
  Sqlite::Connection connection(DatabasePath(), false);
  Sqlite::Statement command(connection,
                            "INSERT INTO Word5L (Word) SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM Word5L WHERE Word = ?1)");
  command.Bind(1, word);
  command.Step();
}

bool DbManager::Exist(std::string_view word) {
  Sqlite::Connection connection(DatabasePath(), false);
  Sqlite::Statement command(connection, "SELECT Word FROM Word5L WHERE Word = ?1");
  command.Bind(1, word);
  while (command.Step()) {
    if (command.ColumnText(0) == word) return true;
  }
  return false;
}

void DbManager::AddSample() { Add(SampleWord); }
