// AudioStream: sound made while it plays (a movie's track), handed from the
// thread that decodes it to the device's mixer. It holds 16-bit
// samples, interleaved, at the mixer's rate and channel count, in a fixed ring: Write never waits
// and, when the ring is full, drops the oldest samples; Read takes what is there
// and fills the rest with silence. One writer and one reader, on any threads.
// Nothing is allocated after construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Engine {

class AudioStream {
 public:
  // Room for `seconds` of sound (0.1 to 60 s); rate 8000..192000, 1..8 channels.
  AudioStream(int rate, int channels, double seconds = 2.0);
  int rate() const { return _rate; }
  int channels() const { return _channels; }
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // `frames` frames (channels x frames samples).
  void Write(const std::int16_t* samples, std::size_t frames);
  // Fills `frames` frames; answers how many came from the stream.
  std::size_t Read(std::int16_t* out, std::size_t frames);
  // Frames waiting to be read.
  std::size_t Available() const;
  // Every frame read so far, and the largest magnitude among them (what tests listen for).
  std::uint64_t FramesRead() const;
  int PeakRead() const;
  void Clear();

 private:
  int _rate;
  int _channels;
  mutable std::mutex _lock;
  std::vector<std::int16_t> _ring;
  std::size_t _capacity;  // frames
  std::size_t _head = 0;  // next frame to read
  std::size_t _size = 0;  // frames held
  std::uint64_t _read = 0;
  int _peak = 0;
};

}  // namespace Engine
