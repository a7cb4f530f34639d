#include "engine/platform/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

using Bytes = Compression::Bytes;

constexpr int kRaw = -15;
constexpr int kGzip = 31;

// zlib counts in uInt (32 bits): larger inputs and outputs go in pieces.
std::size_t chunkSize = UINT_MAX;

uInt Piece(std::size_t size) { return static_cast<uInt>(std::min(size, chunkSize)); }

// Points the stream at the next piece of input once it has used the last one.
void Feed(z_stream& z, const std::uint8_t* data, std::size_t size, std::size_t& fed) {
  if (z.avail_in != 0 || fed == size) return;
  z.next_in = const_cast<Bytef*>(data + fed);
  z.avail_in = Piece(size - fed);
  fed += z.avail_in;
}

Bytes Deflate(const std::uint8_t* data, std::size_t size, int level, int windowBits) {
  if (level < -1 || level > 9) throw ArgumentOutOfRangeException("level must be -1 to 9");
  z_stream z{};
  const int init = deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  if (init == Z_MEM_ERROR) throw std::bad_alloc();
  if (init != Z_OK) throw InvalidOperationException("compression could not start");
  // deflateBound covers the whole output (more room is made if it does not).
  Bytes out(deflateBound(&z, static_cast<uLong>(size)) + 64);
  std::size_t fed = 0;
  std::size_t produced = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    Feed(z, data, size, fed);
    if (produced == out.size()) out.resize(out.size() * 2);
    z.next_out = out.data() + produced;
    z.avail_out = Piece(out.size() - produced);
    const uInt room = z.avail_out;
    rc = deflate(&z, fed == size ? Z_FINISH : Z_NO_FLUSH);
    produced += room - z.avail_out;
    // Z_BUF_ERROR only says that no progress was possible in this call (no room).
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&z);
      throw InvalidOperationException("compression failed");
    }
  }
  out.resize(produced);
  if (deflateEnd(&z) != Z_OK) throw InvalidOperationException("compression failed");
  return out;
}

enum class Mode { Whole, Prefix };

std::optional<Bytes> Inflate(const Bytes& data, std::size_t limit, Mode mode, int windowBits, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Bytes> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) return fail("out of memory");
  std::size_t fed = 0;
  Bytes out;
  out.resize(std::min<std::size_t>(limit, std::max<std::size_t>(data.size() * 4, 4096)));
  std::size_t produced = 0;
  int rc = Z_OK;
  const char* why = nullptr;
  for (;;) {
    Feed(z, data.data(), data.size(), fed);
    if (produced == out.size()) {
      if (out.size() == limit) {
        if (mode == Mode::Prefix) break;
        // Full: one more byte means the limit is exceeded, unless the stream ends here.
        std::uint8_t probe = 0;
        z.next_out = &probe;
        z.avail_out = 1;
        // The end may lie in input not fed yet.
        do {
          Feed(z, data.data(), data.size(), fed);
          rc = inflate(&z, Z_NO_FLUSH);
        } while (rc == Z_OK && z.avail_out == 1);
        if (rc == Z_STREAM_END && z.avail_out == 1) break;
        if (z.avail_out == 0) why = "inflated data exceeds the size limit";
        else if (rc == Z_BUF_ERROR || rc == Z_OK) why = "truncated compressed data";
        else why = z.msg != nullptr ? z.msg : "corrupt compressed data";
        break;
      }
      out.resize(std::min<std::size_t>(limit, out.size() * 2));
    }
    z.next_out = out.data() + produced;
    z.avail_out = Piece(out.size() - produced);
    const uInt room = z.avail_out;
    rc = inflate(&z, Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed == data.size() && z.avail_out != 0) {
      why = "truncated compressed data";
      break;
    }
    if (rc == Z_BUF_ERROR) continue;  // no room, or the next piece of input is due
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

void Compression::SetChunkSizeForTests(std::size_t bytes) { chunkSize = std::clamp<std::size_t>(bytes, 1, UINT_MAX); }

}  // namespace Engine
