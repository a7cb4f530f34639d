// The word database in the build folder, between the word lists and the word
// assets. The builder fills it from scratch; the word tool (DbManager) works
// on its Word5L table.
//
//   Words   Word TEXT PRIMARY KEY (ordinary spelling), Source TEXT,
//           Length INTEGER, Lists INTEGER (WordFilter::List bits),
//           Hidden INTEGER (0/1), Difficulty INTEGER
//   Word5L  Word TEXT: every five-letter valid guess, ordinary spelling
//
// Errors throw Sqlite::SqliteError.
#pragma once

#include <string>
#include <vector>

#include "tools/WordFilter.h"

namespace WordDatabase {

// Replaces the file at path by a new database holding the entries.
void Write(const std::string& path, const std::vector<WordFilter::Entry>& entries);
// Every entry, ordered by Word.
std::vector<WordFilter::Entry> Read(const std::string& path);

}  // namespace WordDatabase
