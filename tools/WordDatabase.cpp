#include "tools/WordDatabase.h"

#include <filesystem>

#include "tools/Sqlite.h"

namespace WordDatabase {

void Write(const std::string& path, const std::vector<WordFilter::Entry>& entries) {
  std::error_code error;
  std::filesystem::remove(path, error);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  Sqlite::Connection db(path, true);
  db.Execute(
      "CREATE TABLE Words (Word TEXT PRIMARY KEY, Source TEXT, Length INTEGER, Lists INTEGER, Hidden INTEGER, "
      "Difficulty INTEGER);"
      "CREATE TABLE Word5L (Word TEXT);");
  db.Execute("BEGIN");
  Sqlite::Statement word(db, "INSERT INTO Words VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  Sqlite::Statement five(db, "INSERT INTO Word5L (Word) VALUES (?1)");
  for (const WordFilter::Entry& entry : entries) {
    word.Bind(1, entry.Word);
    word.Bind(2, entry.Source);
    word.Bind(3, std::int64_t{entry.Length});
    word.Bind(4, std::int64_t{entry.Lists});
    word.Bind(5, std::int64_t{entry.Hidden});
    word.Bind(6, std::int64_t{entry.Difficulty});
    word.Step();
    word.Reset();
    if (entry.Length != 5) continue;
    five.Bind(1, entry.Word);
    five.Step();
    five.Reset();
  }
  db.Execute("COMMIT");
}

std::vector<WordFilter::Entry> Read(const std::string& path) {
  Sqlite::Connection db(path, false);
  Sqlite::Statement query(db, "SELECT Word, Source, Length, Lists, Hidden, Difficulty FROM Words ORDER BY Word");
  std::vector<WordFilter::Entry> entries;
  while (query.Step()) {
    WordFilter::Entry entry;
    entry.Word = query.ColumnText(0);
    entry.Source = query.ColumnText(1);
    entry.Length = static_cast<int>(query.ColumnInt(2));
    entry.Lists = static_cast<unsigned>(query.ColumnInt(3));
    entry.Hidden = query.ColumnInt(4) != 0;
    entry.Difficulty = static_cast<std::uint8_t>(query.ColumnInt(5));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace WordDatabase
