// Directory: one level of a folder, in the order the file system gives it, with
// the attributes the pickers filter on. Hidden is a leading dot; Linux has no
// system or encrypted files, so those flags stay false. A listing that fails part
// way keeps what it read and says why in `error` (empty: it read to the end).
// Patterns: '*' any run, '?' one character, letters compared without case, and
// "*.*" also matching names without a dot (photo.PNG is listed under "*.png",
// README under "*.*"). Paths are UTF-8 strings as the system holds them, never
// re-encoded, so a name that is not valid UTF-8 still names its file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bytes.h"

namespace Engine {

struct FileAttributes {
  bool Directory = false;
  bool Hidden = false;
  bool System = false;
  bool Encrypted = false;
  bool SymbolicLink = false;  // the entry itself is a link (its target decides Directory)
};

struct DirectoryEntry {
  std::string Path;  // folder joined with Name
  std::string Name;
  FileAttributes Attributes;
};

struct DirectoryListing {
  std::vector<DirectoryEntry> Entries;
  std::string Error;  // why the listing stopped early; empty when it read to the end
  bool Ok() const { return Error.empty(); }
};

class Directory {
 public:
  static constexpr char Separator = '/';

  // The subfolders of path (links to folders included) whose names match pattern.
  static DirectoryListing GetDirectories(const std::string& path, std::string_view pattern = "*");
  // The files (not folders) of path whose names match pattern.
  static DirectoryListing GetFiles(const std::string& path, std::string_view pattern);
  static bool MatchesPattern(std::string_view name, std::string_view pattern);

  // The last `count` bytes of the file (all of it when shorter); nullopt when it
  // cannot be opened or read.
  static std::optional<Bytes> ReadTail(const std::string& path, std::size_t count);
  static std::optional<std::size_t> FileSize(const std::string& path);

  // The user's music folder: XDG_MUSIC_DIR of user-dirs.dirs, else ~/Music.
  static std::string MusicFolder();
  // The folder above path, without a trailing separator; nullopt at the root or for "".
  static std::optional<std::string> Parent(const std::string& path);
  static std::string Join(const std::string& folder, const std::string& name);
  // The last part of path, and that without its extension (after the last dot).
  static std::string FileName(const std::string& path);
  static std::string FileNameWithoutExtension(const std::string& path);
  static std::string Extension(const std::string& path);  // with its dot; empty when none

  // Test hook: asked before each entry of a listing (folder, entries read so
  // far); a returned text fails the listing there with that error. Empty removes it.
  using FailHook = std::function<std::optional<std::string>(const std::string& folder, std::size_t read)>;
  static void SetFailHookForTests(FailHook hook);
};

}  // namespace Engine
