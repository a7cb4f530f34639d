#include "engine/platform/MoviePlayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

struct PlayerState {
  MoviePresenter* presenter = nullptr;
  std::optional<double> scriptedLength;
  std::vector<std::string> calls;
  std::shared_ptr<MoviePlayback> current;
};
PlayerState& State() {
  static PlayerState state;
  return state;
}

// Reads n bytes at offset into out; false past the end.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t n, std::uint8_t* out)>;

std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint64_t Be64(const std::uint8_t* p) { return (std::uint64_t{Be32(p)} << 32) | Be32(p + 4); }

struct Box {
  std::uint64_t start = 0;   // of the header
  std::uint64_t body = 0;    // of the contents
  std::uint64_t end = 0;
  char type[5] = {};
};

// The box at offset inside [offset, limit); false when its header does not fit.
bool ReadBox(const ReadAt& read, std::uint64_t offset, std::uint64_t limit, Box& box) {
  std::uint8_t h[16];
  if (limit < offset + 8 || !read(offset, 8, h)) return false;
  std::uint64_t size = Be32(h);
  std::uint64_t header = 8;
  if (size == 1) {
    if (limit < offset + 16 || !read(offset + 8, 8, h + 8)) return false;
    size = Be64(h + 8);
    header = 16;
  } else if (size == 0) {
    size = limit - offset;  // to the end of its parent
  }
  if (size < header || size > limit - offset) return false;
  box.start = offset;
  box.body = offset + header;
  box.end = offset + size;
  for (int i = 0; i < 4; ++i) box.type[i] = static_cast<char>(h[4 + i]);
  return true;
}

bool Find(const ReadAt& read, std::uint64_t from, std::uint64_t limit, const char* type, Box& found) {
  Box box;
  for (std::uint64_t at = from; ReadBox(read, at, limit, box); at = box.end) {
    if (std::string_view(box.type, 4) == type) {
      found = box;
      return true;
    }
  }
  return false;
}

std::optional<double> ReadLength(const ReadAt& read, std::uint64_t size) {
  Box box;
  if (!ReadBox(read, 0, size, box) || std::string_view(box.type, 4) != "ftyp") return std::nullopt;
  Box moov, mvhd;
  if (!Find(read, 0, size, "moov", moov) || !Find(read, moov.body, moov.end, "mvhd", mvhd)) return std::nullopt;
  std::uint8_t v[32];
  if (mvhd.end - mvhd.body < 4 || !read(mvhd.body, 4, v)) return std::nullopt;
  const bool wide = v[0] == 1;
  const std::size_t need = wide ? 32 : 20;  // version, flags, times, scale, duration
  if (mvhd.end - mvhd.body < need || !read(mvhd.body, need, v)) return std::nullopt;
  const std::uint32_t scale = wide ? Be32(v + 20) : Be32(v + 12);
  const std::uint64_t duration = wide ? Be64(v + 24) : Be32(v + 16);
  if (scale == 0) return std::nullopt;
  return static_cast<double>(duration) / scale;
}

}  // namespace

std::optional<double> ReadMp4Length(std::span<const std::uint8_t> bytes) {
  const ReadAt read = [&](std::uint64_t offset, std::size_t n, std::uint8_t* out) {
    if (offset > bytes.size() || n > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), n, out);
    return true;
  };
  return ReadLength(read, bytes.size());
}

std::optional<double> ReadMp4LengthFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::optional<double> length;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    const ReadAt read = [&](std::uint64_t offset, std::size_t n, std::uint8_t* out) {
      if (offset > static_cast<std::uint64_t>(size) || n > static_cast<std::uint64_t>(size) - offset) return false;
      return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
    };
    if (size > 0) length = ReadLength(read, static_cast<std::uint64_t>(size));
  }
  std::fclose(file);
  return length;
}

bool MoviePlayback::IsDone() const { return !_Played || Time::realtimeSinceStartup() >= _EndsAt; }

double MoviePlayback::TimeLeft() const {
  if (!_Played) return 0;
  const double left = _EndsAt - Time::realtimeSinceStartup();
  return left > 0 ? left : 0;
}

std::shared_ptr<MoviePlayback> Handheld::PlayFullScreenMovie(const std::string& path, const Color&,
                                                             FullScreenMovieControlMode controlMode,
                                                             FullScreenMovieScalingMode) {
  PlayerState& state = State();
  state.calls.push_back("PlayFullScreenMovie(" + path + ")");
  auto playback = std::make_shared<MoviePlayback>();
  playback->_Path = path;
  playback->_ControlMode = controlMode;
  const std::optional<double> length = ReadMp4LengthFile(path);
  if (!length) {
    Log::Warning("The movie \"" + path + "\" is not an MP4 file");
    return playback;
  }
  playback->_Played = true;
  playback->_Length = state.scriptedLength.value_or(*length);
  playback->_EndsAt = Time::realtimeSinceStartup() + playback->_Length;
  state.current = playback;
  if (state.presenter != nullptr) state.presenter->OpenMovie(*playback);
  return playback;
}

std::shared_ptr<const MoviePlayback> Handheld::Current() {
  PlayerState& state = State();
  if (state.current && state.current->IsDone()) state.current = nullptr;
  return state.current;
}

void Handheld::SetPresenter(MoviePresenter* presenter) { State().presenter = presenter; }
void Handheld::ScriptLength(std::optional<double> seconds) { State().scriptedLength = seconds; }
const std::vector<std::string>& Handheld::CallLog() { return State().calls; }
void Handheld::ResetForTests() { State() = PlayerState{}; }

}  // namespace Engine
