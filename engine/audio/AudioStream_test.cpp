#include "engine/audio/AudioStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Mono frames numbered from `from`, so the order read back shows what was kept.
std::vector<std::int16_t> Ramp(int from, int count) {
  std::vector<std::int16_t> v(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) v[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(from + i);
  return v;
}

TEST(AudioStreamTest, ReadsInOrderAcrossTheRingsEndAndFillsWhatIsMissingWithSilence) {
  AudioStream stream(8000, 1, 0.1);  // room for 800 frames
  std::vector<std::int16_t> out(1000, -1);
  stream.Write(Ramp(1, 700).data(), 700);
  ASSERT_EQ(stream.Read(out.data(), 600), 600u);
  EXPECT_EQ(out[599], 600);
  stream.Write(Ramp(701, 500).data(), 500);  // wraps past the end
  EXPECT_EQ(stream.Available(), 600u);
  ASSERT_EQ(stream.Read(out.data(), 700), 600u);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 601 + i) << i;
  EXPECT_EQ(out[600], 0) << "silence where the stream ran dry";
  EXPECT_EQ(out[699], 0);
  EXPECT_EQ(out[700], -1) << "nothing past the frames asked for";
  EXPECT_EQ(stream.FramesRead(), 1200u);
  EXPECT_EQ(stream.PeakRead(), 1200);
}

TEST(AudioStreamTest, AFullRingDropsTheOldestSoundAndNeverWaits) {
  AudioStream stream(8000, 2, 0.1);
  std::vector<std::int16_t> out(2000, -1);
  stream.Write(Ramp(0, 1200).data(), 600);  // 600 stereo frames
  stream.Write(Ramp(1200, 800).data(), 400);  // 200 more than fit
  EXPECT_EQ(stream.Available(), 800u);
  ASSERT_EQ(stream.Read(out.data(), 800), 800u);
  EXPECT_EQ(out[0], 400) << "the first 200 frames went";
  EXPECT_EQ(out[1599], 1999);
  stream.Write(Ramp(0, 4000).data(), 2000);  // more than the whole ring at once
  ASSERT_EQ(stream.Read(out.data(), 800), 800u);
  EXPECT_EQ(out[0], 2400);
  EXPECT_EQ(out[1599], 3999);
}

TEST(AudioStreamTest, HostileSizesAreBounded) {
  AudioStream tiny(1, 0, -5);
  EXPECT_EQ(tiny.rate(), 8000);
  EXPECT_EQ(tiny.channels(), 1);
  AudioStream huge(10'000'000, 99, 0.1);
  EXPECT_EQ(huge.rate(), 192000);
  EXPECT_EQ(huge.channels(), 8);
  std::int16_t sample = 0;
  tiny.Write(nullptr, 10);
  EXPECT_EQ(tiny.Available(), 0u);
  EXPECT_EQ(tiny.Read(&sample, 1), 0u);
}

}  // namespace
}  // namespace Engine
