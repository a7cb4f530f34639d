#include "tools/Sqlite.h"

#include <sqlite3.h>

namespace Sqlite {

Connection::Connection(const std::string& path, bool create) {
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) return;
  const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  sqlite3_close(db_);
  db_ = nullptr;
  throw SqliteError("unable to open database file '" + path + "': " + message);
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
  const std::string message = error ? error : sqlite3_errmsg(db_);
  sqlite3_free(error);
  throw SqliteError(message);
}

Statement::Statement(Connection& connection, const char* sql) : connection_(connection) {
  Check(sqlite3_prepare_v2(connection.Handle(), sql, -1, &statement_, nullptr), "prepare");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::Check(int rc, const char* what) const {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(connection_.Handle()));
}

void Statement::Bind(int index, std::string_view text) {
  Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
}

void Statement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value), "bind");
}

bool Statement::Step() {
  const int rc = sqlite3_step(statement_);
  Check(rc, "step");
  return rc == SQLITE_ROW;
}

void Statement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

}  // namespace Sqlite
