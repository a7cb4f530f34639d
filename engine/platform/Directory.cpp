#include "engine/platform/Directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace Engine {
namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}
Directory::FailHook& Hook() {
  static Directory::FailHook hook;
  return hook;
}

std::optional<std::string> AskHook(const std::string& folder, std::size_t read) {
  std::lock_guard lock(HookMutex());
  if (!Hook()) return std::nullopt;
  return Hook()(folder, read);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob match over bytes: '*' any run, '?' one byte. Iterative with one backtrack
// point, so a long name with many stars stays linear-ish.
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

enum class Want { Directories, Files };

DirectoryListing List(const std::string& path, std::string_view pattern, Want want) {
  DirectoryListing out;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    out.Error = "Could not open the folder '" + path + "': " + std::strerror(errno);
    return out;
  }
  std::size_t read = 0;
  for (;;) {
    if (auto injected = AskHook(path, read)) {
      out.Error = *injected;
      break;
    }
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (e == nullptr) {
      if (errno != 0) out.Error = "Could not read the folder '" + path + "': " + std::strerror(errno);
      break;
    }
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    ++read;
    DirectoryEntry entry;
    entry.Name = name;
    entry.Path = Directory::Join(path, name);
    entry.Attributes.Hidden = name[0] == '.';
    struct stat st {};
    bool isLink = e->d_type == DT_LNK;
    bool isDir = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || isLink) {
      struct stat lst {};
      if (::lstat(entry.Path.c_str(), &lst) == 0) isLink = S_ISLNK(lst.st_mode);
      // A link counts as what it points at; a dangling one is a file nobody can read.
      isDir = ::stat(entry.Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entry.Attributes.Directory = isDir;
    entry.Attributes.SymbolicLink = isLink;
    if ((want == Want::Directories) != isDir) continue;
    if (!Directory::MatchesPattern(name, pattern)) continue;
    out.Entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  return out;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

}  // namespace

DirectoryListing Directory::GetDirectories(const std::string& path, std::string_view pattern) {
  return List(path, pattern, Want::Directories);
}

DirectoryListing Directory::GetFiles(const std::string& path, std::string_view pattern) {
  return List(path, pattern, Want::Files);
}

bool Directory::MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  return Glob(name, pattern);
}

std::optional<std::size_t> Directory::FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::size_t>(st.st_size);
}

std::optional<Bytes> Directory::ReadTail(const std::string& path, std::size_t count) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  const std::size_t take = count < size ? count : size;
  Bytes bytes(take);
  std::size_t got = 0;
  const off_t start = static_cast<off_t>(size - take);
  while (got < take) {
    const ssize_t r = ::pread(fd, bytes.data() + got, take - got, start + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  if (got != take) return std::nullopt;
  return bytes;
}

std::string Directory::MusicFolder() {
  const char* home = std::getenv("HOME");
  const std::string homeDir = home != nullptr ? home : "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string configDir = (config != nullptr && config[0] != '\0') ? config : homeDir + "/.config";
  std::ifstream in(configDir + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    const std::string key = "XDG_MUSIC_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = homeDir + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return homeDir + "/Music";
}

std::optional<std::string> Directory::Parent(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == Separator) p.pop_back();
  if (p.empty() || p == "/") return std::nullopt;
  const std::size_t slash = p.rfind(Separator);
  if (slash == std::string::npos) return std::nullopt;
  if (slash == 0) return std::string("/");
  return p.substr(0, slash);
}

std::string Directory::Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == Separator) return folder + name;
  return folder + Separator + name;
}

std::string Directory::FileName(const std::string& path) {
  const std::size_t slash = path.rfind(Separator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Directory::Extension(const std::string& path) {
  const std::string name = FileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string Directory::FileNameWithoutExtension(const std::string& path) {
  const std::string name = FileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void Directory::SetFailHookForTests(FailHook hook) {
  std::lock_guard lock(HookMutex());
  Hook() = std::move(hook);
}

}  // namespace Engine
