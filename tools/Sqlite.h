// A thin RAII layer over SQLite for the word tools: a connection and prepared
// statements with bound parameters (values never enter the SQL text). Every
// failure throws SqliteError with SQLite's message; the statement and the
// connection are released by their destructors, also while an error unwinds.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Sqlite {

class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Connection {
 public:
  // create: make the file when missing; otherwise a missing file is an error.
  Connection(const std::string& path, bool create);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs SQL without parameters (schema, transactions).
  void Execute(const char* sql);
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Connection& connection, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1. The text is copied by SQLite.
  void Bind(int index, std::string_view text);
  void Bind(int index, std::int64_t value);
  // True while a row is there to read; false when done.
  bool Step();
  // Makes the statement ready to run again with new bindings.
  void Reset();
  std::string ColumnText(int column) const;
  std::int64_t ColumnInt(int column) const;

 private:
  void Check(int rc, const char* what) const;

  Connection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace Sqlite
