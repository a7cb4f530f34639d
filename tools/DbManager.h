// The authors' word tool: adds five-letter words to the word database (table
// Word5L, text column Word) and tells whether a word is there. Each operation
// opens its own connection and releases it and its statement when it ends,
// also on failure. Words reach SQLite only as bound parameters. Any SQLite
// error (missing file or table, locked database) is thrown to the caller as
// Sqlite::SqliteError; nothing is caught or logged here. The game never calls it.
#pragma once

#include <string>
#include <string_view>

#include "base/components/StaticBehaviour.h"

class DbManager : public Tarvo::Framework::DynamicBehaviour {
 public:
  static constexpr const char* ConnectionString = "URI=file:Assets/Resources/dictionery.db";
  static constexpr const char* SampleWord = "\u06A9\u062A\u0627\u0628";  // کتاب

  // The folder the connection string's relative path starts from; the
  // current directory when empty (the project folder, where the tool runs).
  static void SetProjectFolder(std::string folder);
  // The database file the connection string names, inside the project folder.
  static std::string DatabasePath();

  // Adds the word unless a row already holds it.
  void Add(std::string_view word);
  // True when a row's Word is exactly the word.
  bool Exist(std::string_view word);
  void AddSample();
};
