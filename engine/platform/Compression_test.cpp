#include "engine/platform/Compression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

using Bytes = Compression::Bytes;

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(CompressionTest, InflatesKnownStreams) {
  struct Case {
    const char* name;
    Bytes stream;
  } cases[] = {
      {"fixed Huffman block", {0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00}},
      {"stored block", {0x01, 0x05, 0x00, 0xfa, 0xff, 'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Compression::InflateRaw(c.stream), FromText("hello")) << c.name;
  // RFC 1952 member: header, the same fixed block, CRC-32 and size of "hello".
  Bytes gzip = {0x1f, 0x8b, 0x08, 0, 0, 0, 0, 0, 0, 0x03, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00,
                0x86, 0xa6, 0x10, 0x36, 0x05, 0, 0, 0};
  EXPECT_EQ(Compression::Gunzip(gzip), FromText("hello"));
  gzip[17] ^= 1;  // CRC mismatch
  std::string error;
  EXPECT_FALSE(Compression::Gunzip(gzip, 100, &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(CompressionTest, RoundTripsAndFormats) {
  std::mt19937 random(1);
  Bytes data(100000);
  for (auto& b : data) b = static_cast<std::uint8_t>(random() % 7);
  Bytes raw = Compression::DeflateRaw(data);
  EXPECT_LT(raw.size(), data.size());
  EXPECT_EQ(Compression::InflateRaw(raw), data);
  Bytes gz = Compression::Gzip(data);
  ASSERT_GE(gz.size(), 3u);
  EXPECT_EQ(gz[0], 0x1f);
  EXPECT_EQ(gz[1], 0x8b);
  EXPECT_EQ(Compression::Gunzip(gz), data);
  EXPECT_FALSE(Compression::InflateRaw(gz).has_value());  // a gzip header is not raw DEFLATE
  EXPECT_EQ(Compression::InflateRaw(Compression::DeflateRaw(Bytes{})), Bytes{});
}

TEST(CompressionTest, BytesAfterTheStreamAreLeftAlone) {
  Bytes stream = Compression::DeflateRaw(FromText("payload"));
  stream.insert(stream.end(), {7, 0, 0, 0});  // a length trailer
  EXPECT_EQ(Compression::InflateRaw(stream), FromText("payload"));
  EXPECT_EQ(Compression::InflateRawPrefix(stream, 3), FromText("pay"));
  EXPECT_EQ(Compression::InflateRawPrefix(stream, 100), FromText("payload"));
}

TEST(CompressionTest, BadStreamsFailWithReason) {
  Bytes stream = Compression::DeflateRaw(Bytes(5000, 'x'));
  struct Case {
    const char* name;
    Bytes input;
  } cases[] = {
      {"empty", {}},
      {"truncated", Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2))},
      {"invalid block type", {0x07, 0x00}},
      {"stored length mismatch", {0x01, 0x05, 0x00, 0x00, 0x00, 'h'}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Compression::InflateRaw(c.input, 1 << 20, &error).has_value()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(CompressionTest, DeflateBombStopsAtTheLimit) {
  Bytes bomb = Compression::DeflateRaw(Bytes(64u << 20, 0), 9);  // 64 MiB of zeros
  EXPECT_LT(bomb.size(), 100000u);
  std::string error;
  EXPECT_FALSE(Compression::InflateRaw(bomb, 1u << 20, &error).has_value());
  EXPECT_EQ(error, "inflated data exceeds the size limit");
  Bytes gzBomb = Compression::Gzip(Bytes(8u << 20, 0), 9);
  EXPECT_FALSE(Compression::Gunzip(gzBomb, 1u << 20, &error).has_value());
  // Exactly at the limit is fine.
  Bytes exact = Compression::DeflateRaw(Bytes(4096, 1));
  EXPECT_EQ(Compression::InflateRaw(exact, 4096), Bytes(4096, 1));
  EXPECT_FALSE(Compression::InflateRaw(exact, 4095).has_value());
}

// zlib takes at most 4 GiB - 1 bytes a call; larger data goes in pieces. Small
// pieces here stand for that: every byte is used, and the ends of streams,
// truncation and the output limit are found as with one piece.
TEST(CompressionTest, DataInPiecesCompressesAndInflatesWhole) {
  std::mt19937 random(3);
  Bytes data(50000);
  for (auto& b : data) b = static_cast<std::uint8_t>(random() % 5);
  const Bytes whole = Compression::DeflateRaw(data);
  for (std::size_t piece : {1u, 7u, 4096u}) {
    SCOPED_TRACE(piece);
    Compression::SetChunkSizeForTests(piece);
    const Bytes raw = Compression::DeflateRaw(data);
    EXPECT_EQ(Compression::InflateRaw(raw), data);
    EXPECT_EQ(Compression::InflateRaw(whole), data);
    EXPECT_EQ(Compression::Gunzip(Compression::Gzip(data)), data);
    EXPECT_EQ(Compression::InflateRawPrefix(whole, 1234), Bytes(data.begin(), data.begin() + 1234));
    EXPECT_EQ(Compression::InflateRaw(whole, data.size()), data);  // exactly at the limit
    std::string error;
    EXPECT_FALSE(Compression::InflateRaw(whole, data.size() - 1, &error).has_value());
    EXPECT_EQ(error, "inflated data exceeds the size limit");
    const Bytes cut(whole.begin(), whole.end() - 3);
    EXPECT_FALSE(Compression::InflateRaw(cut, 1 << 20, &error).has_value());
    EXPECT_EQ(error, "truncated compressed data");
  }
  Compression::SetChunkSizeForTests(SIZE_MAX);
}

TEST(CompressionTest, LevelOutsideTheRangeIsRefused) {
  EXPECT_THROW(Compression::DeflateRaw(FromText("x"), 10), ArgumentOutOfRangeException);
  EXPECT_THROW(Compression::Gzip(FromText("x"), -2), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Engine
