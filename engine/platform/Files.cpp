#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct FilesState {
  std::mutex mutex;
  std::string appId = "wordgame";
  std::string dataFolder;  // set by SetDataFolder; empty: the default
  std::string madeFolder;  // the last data folder created (or found), not checked again
  std::set<std::string> sweptFolders;  // folders written into, already rid of dead runs' leftovers
  Files::BeforeRenameHook hook;
};

FilesState& State() {
  static FilesState state;
  return state;
}

std::string ErrnoText() { return std::strerror(errno); }

// Creates the first of name(0), name(1), ... name(attempts - 1) that names no file
// yet; -1 with errno set when none can be made.
template <class Name>
int CreateFirstFree(Name name, unsigned attempts, std::string& created) {
  for (unsigned n = 0; n < attempts; ++n) {
    std::string candidate = name(n);
    // Private until it takes its final mode at the commit.
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      created = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;  // errno is EEXIST
}

int CreateNumbered(const std::string& stem, std::string& created) {
  return CreateFirstFree([&](unsigned n) { return stem + std::to_string(n); }, 100000, created);
}

// The mode the process's umask gives a new file, read without changing the
// umask (which umask() cannot do, and which would race other threads).
mode_t NewFileMode() {
  static const mode_t mode = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
    }
    return static_cast<mode_t>(0600);
  }();
  return mode;
}

// The mode the file at path has, or a new file would have.
mode_t ModeFor(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return NewFileMode();
}

// A name ".tmp-<pid>-<n>" that CreateUnique gave: the pid, or 0.
pid_t TemporaryFileOwner(const std::string& name) {
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string::npos) return 0;
  const std::string rest = name.substr(at + 5);
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(std::string_view(rest).substr(0, dash)) || !digits(std::string_view(rest).substr(dash + 1)) || dash > 9) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// A temporary file that a run which is gone left behind.
bool IsDeadRunsLeftover(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  const pid_t owner = TemporaryFileOwner(entry.path().filename().string());
  if (owner <= 0 || owner == ::getpid()) return false;
  return ::kill(owner, 0) != 0 && errno == ESRCH;  // not running (and not merely not ours to ask about)
}

// Removes the temporary files of dead runs in folder (and, if recursive, below it).
void RemoveLeftovers(const std::string& folder, bool recursive) {
  std::error_code error;
  std::error_code ignored;
  const auto options = std::filesystem::directory_options::skip_permission_denied;
  if (!recursive) {
    for (auto it = std::filesystem::directory_iterator(folder, options, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
      if (IsDeadRunsLeftover(*it)) std::filesystem::remove(it->path(), ignored);
    }
    return;
  }
  for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (IsDeadRunsLeftover(*it)) std::filesystem::remove(it->path(), ignored);
  }
}

// The first write into a folder in a run also clears what crashed runs left there:
// a save kept outside the data folder gets the same cleaning as the data folder.
void SweepOnce(const std::string& path) {
  const std::string folder = Files::ParentFolder(path);
  {
    std::lock_guard lock(State().mutex);
    if (!State().sweptFolders.insert(folder).second) return;
  }
  RemoveLeftovers(folder, false);
}

// Makes folder (its parents as usual, itself 0700); empty when it is there.
std::string MakePrivateFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path path(folder);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return ErrnoText();
  if (Files::IsDirectory(folder)) return {};
  return Files::Exists(folder) ? "it is not a folder" : "cannot create it";
}

bool Replace(const std::string& path, const std::uint8_t* data, std::size_t size, const std::string& tempStem) {
  SweepOnce(path);
  std::string temp;
  int fd = tempStem.empty() ? Files::CreateUnique(path + ".tmp-", temp) : CreateNumbered(tempStem, temp);
  if (fd < 0) {
    Log::Error("Cannot create a temporary file beside " + path + ": " + ErrnoText());
    return false;
  }
  std::string error;
  if (Files::WriteAll(fd, data, size)) {
    if (Files::CommitTemporary(fd, temp, path, &error)) return true;
  } else {
    error = ErrnoText();
    ::close(fd);
    ::unlink(temp.c_str());
  }
  Log::Error("Cannot replace " + path + ": " + error);
  return false;
}

}  // namespace

namespace {

std::string ConfiguredDataFolder() {
  FilesState& s = State();
  if (!s.dataFolder.empty()) return s.dataFolder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (home != nullptr && home[0] != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  return base + "/" + s.appId;
}

}  // namespace

std::string Files::DataFolder() {
  std::string folder;
  {
    std::lock_guard lock(State().mutex);
    folder = ConfiguredDataFolder();
    if (State().madeFolder == folder) return folder;
  }
  PrepareDataFolder();
  return folder;
}

bool Files::PrepareDataFolder(std::string* error) {
  std::string folder;
  {
    std::lock_guard lock(State().mutex);
    folder = ConfiguredDataFolder();
    if (State().madeFolder == folder) return true;
  }
  const std::string why = MakePrivateFolder(folder);
  if (!why.empty()) {
    if (error != nullptr) *error = why;
    else Log::Error("Cannot create the folder " + folder + ": " + why);
    return false;
  }
  RemoveLeftovers(folder, true);
  std::lock_guard lock(State().mutex);
  State().madeFolder = folder;
  return true;
}

void Files::SetDataFolder(std::string path) {
  std::lock_guard lock(State().mutex);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  State().dataFolder = std::move(path);
}

void Files::SetAppId(std::string appId) {
  std::lock_guard lock(State().mutex);
  State().appId = std::move(appId);
}

std::optional<Bytes> Files::ReadAll(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Bytes bytes;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  auto bytes = ReadAll(path);
  if (!bytes) return std::nullopt;
  std::size_t skip = 0;
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

bool Files::ReplaceAtomically(const std::string& path, const Bytes& bytes, const std::string& tempStem) {
  return Replace(path, bytes.data(), bytes.size(), tempStem);
}

bool Files::ReplaceAtomically(const std::string& path, std::string_view text, const std::string& tempStem) {
  return Replace(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), tempStem);
}

bool Files::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool Files::IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Files::IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Files::Delete(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !Exists(path);
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (IsDirectory(path)) return true;
  Log::Error("Cannot create the folder " + path + ": " + error.message());
  return false;
}

bool Files::SyncDirectory(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string Files::ParentFolder(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

int Files::CreateUnique(const std::string& prefix, std::string& created) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = prefix + std::to_string(::getpid()) + "-";
  return CreateFirstFree([&](unsigned) { return stem + std::to_string(counter++); }, 1000, created);
}

bool Files::WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Files::CommitTemporary(int fd, const std::string& tempPath, const std::string& path, std::string* error) {
  const auto fail = [&](std::string why) {
    ::unlink(tempPath.c_str());
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  // The replaced file's mode, which the temporary file (0600 so far) takes over.
  if (::fchmod(fd, ModeFor(path)) != 0 || ::fsync(fd) != 0) {
    std::string why = ErrnoText();
    ::close(fd);
    return fail(std::move(why));
  }
  // A network file system may report a lost write only here.
  if (::close(fd) != 0) return fail(ErrnoText());
  BeforeRenameHook hook;
  {
    std::lock_guard lock(State().mutex);
    hook = State().hook;
  }
  if (hook && !hook(tempPath)) return fail("interrupted before rename");
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail(ErrnoText());
  // The rename is only durable once the folder's entry list is on disk.
  SyncDirectory(ParentFolder(path));
  return true;
}

void Files::SetBeforeRenameHookForTests(BeforeRenameHook hook) {
  std::lock_guard lock(State().mutex);
  State().hook = std::move(hook);
}

void Files::ResetForTests() {
  std::lock_guard lock(State().mutex);
  State().dataFolder.clear();
  State().appId = "wordgame";
  State().madeFolder.clear();
  State().hook = nullptr;
}

}  // namespace Engine
