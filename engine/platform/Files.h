// Files and the data folder. Paths are UTF-8 strings. Reads return empty
// (nullopt) when the file is missing or unreadable; writes return false and log
// an error. ReplaceAtomically never leaves a half-written file under the final
// name: it writes a temporary file beside it, syncs it, renames it over the old
// one and syncs the folder, so after a crash either the old or the new content is there.
// Temporary files are made 0600 and take the mode of the file they replace (a new
// file's is what the umask gives). The data folder is made 0700.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

namespace Engine {

class Files {
 public:
  // $XDG_DATA_HOME/<app id> (or ~/.local/share/<app id>) unless set; prepared
  // (PrepareDataFolder) on first use.
  static std::string DataFolder();
  // Makes the data folder when it is missing and removes the temporary files
  // (".tmp-<pid>-<n>") that runs killed before their rename left in it, once
  // their process is gone. False when it is not a folder and cannot be made one;
  // error (when given) then says why, else the reason is logged.
  static bool PrepareDataFolder(std::string* error = nullptr);
  static void SetDataFolder(std::string path);  // --data-dir and tests; empty restores the default
  static void SetAppId(std::string appId);      // default "wordgame"

  static std::optional<Bytes> ReadAll(const std::string& path);
  // The file's bytes as text, a leading UTF-8 byte-order mark dropped.
  static std::optional<std::string> ReadText(const std::string& path);

  // tempStem names the temporary file: tempStem + n for the first n = 0, 1, 2, ...
  // that names no file yet. Empty: a name of the engine's own beside path.
  static bool ReplaceAtomically(const std::string& path, const Bytes& bytes, const std::string& tempStem = {});
  static bool ReplaceAtomically(const std::string& path, std::string_view text, const std::string& tempStem = {});

  static bool Exists(const std::string& path);  // a file or a folder
  static bool IsFile(const std::string& path);
  static bool IsDirectory(const std::string& path);
  static bool Delete(const std::string& path);             // true when it is gone afterwards
  static bool CreateDirectories(const std::string& path);  // true when it exists afterwards
  // Syncs a folder's entry list (after a rename into it).
  static bool SyncDirectory(const std::string& path);
  // The folder that holds path; "." for a bare file name.
  static std::string ParentFolder(const std::string& path);
  // Creates a new file for writing, named prefix + a suffix no file has yet (one
  // left behind by a killed run is stepped over). Returns the descriptor and sets
  // created, or returns -1 with errno set.
  static int CreateUnique(const std::string& prefix, std::string& created);
  // Writes all the bytes to the descriptor, through short and interrupted
  // writes; false with errno set when the system refuses one.
  static bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);
  // Makes a written temporary file the file at path, as ReplaceAtomically does:
  // syncs and closes fd, renames the temporary over path and syncs the folder.
  // fd is closed either way; on failure the temporary file is removed, path is
  // as it was and error (when given) says why. Logs nothing.
  static bool CommitTemporary(int fd, const std::string& tempPath, const std::string& path,
                              std::string* error = nullptr);

  // Test hook, called after a temporary file is written and synced and before
  // the rename (replaced files and downloads alike); returning false makes the
  // replace fail there. Empty removes it.
  using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
  static void SetBeforeRenameHookForTests(BeforeRenameHook hook);

  static void ResetForTests();  // default data folder and app id, no hook
};

}  // namespace Engine
