#include "engine/platform/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Engine {
namespace {

using Bytes = Compression::Bytes;

constexpr int kRaw = -15;
constexpr int kGzip = 31;

Bytes Deflate(const std::uint8_t* data, std::size_t size, int level, int windowBits) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Bytes out(deflateBound(&z, static_cast<uLong>(size)) + 64);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // deflateBound covers the whole output of one call with Z_FINISH.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

enum class Mode { Whole, Prefix };

std::optional<Bytes> Inflate(const Bytes& data, std::size_t limit, Mode mode, int windowBits, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Bytes> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (data.size() > UINT_MAX) return fail("input too large");
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) return fail("out of memory");
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  Bytes out;
  out.resize(std::min<std::size_t>(limit, std::max<std::size_t>(data.size() * 4, 4096)));
  std::size_t produced = 0;
  int rc = Z_OK;
  const char* why = nullptr;
  for (;;) {
    if (produced == out.size()) {
      if (out.size() == limit) {
        if (mode == Mode::Prefix) break;
        // Full: one more byte means the limit is exceeded, unless the stream ends here.
        std::uint8_t probe = 0;
        z.next_out = &probe;
        z.avail_out = 1;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END && z.avail_out == 1) break;
        if (z.avail_out == 0) why = "inflated data exceeds the size limit";
        else if (rc == Z_BUF_ERROR) why = "truncated compressed data";
        else why = z.msg != nullptr ? z.msg : "corrupt compressed data";
        break;
      }
      out.resize(std::min<std::size_t>(limit, out.size() * 2));
    }
    std::size_t room = std::min<std::size_t>(out.size() - produced, UINT_MAX);
    z.next_out = out.data() + produced;
    z.avail_out = static_cast<uInt>(room);
    rc = inflate(&z, Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && z.avail_out != 0) {
      why = "truncated compressed data";
      break;
    }
    if (rc == Z_BUF_ERROR) continue;  // no room: grow
    why = z.msg != nullptr ? z.msg : (rc == Z_MEM_ERROR ? "out of memory" : "corrupt compressed data");
    break;
  }
  inflateEnd(&z);
  if (why != nullptr) return fail(why);
  out.resize(produced);
  return out;
}

}  // namespace

Bytes Compression::DeflateRaw(const Bytes& data, int level) { return Deflate(data.data(), data.size(), level, kRaw); }
Bytes Compression::DeflateRaw(const std::uint8_t* data, std::size_t size, int level) {
  return Deflate(data, size, level, kRaw);
}
Bytes Compression::Gzip(const Bytes& data, int level) { return Deflate(data.data(), data.size(), level, kGzip); }

std::optional<Bytes> Compression::InflateRaw(const Bytes& data, std::size_t maxOutput, std::string* error) {
  return Inflate(data, maxOutput, Mode::Whole, kRaw, error);
}

std::optional<Bytes> Compression::InflateRawPrefix(const Bytes& data, std::size_t count, std::string* error) {
  return Inflate(data, count, Mode::Prefix, kRaw, error);
}

std::optional<Bytes> Compression::Gunzip(const Bytes& data, std::size_t maxOutput, std::string* error) {
  return Inflate(data, maxOutput, Mode::Whole, kGzip, error);
}

}  // namespace Engine
