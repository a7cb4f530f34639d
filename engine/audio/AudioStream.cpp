#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

AudioStream::AudioStream(int rate, int channels, double seconds)
    : _rate(std::clamp(rate, 8000, 192000)),
      _channels(std::clamp(channels, 1, 8)),
      _capacity(static_cast<std::size_t>(std::clamp(std::isnan(seconds) ? 0.1 : seconds, 0.1, 60.0) * _rate)) {
  _ring.assign(_capacity * static_cast<std::size_t>(_channels), 0);
}

void AudioStream::Write(const std::int16_t* samples, std::size_t frames) {
  if (samples == nullptr || frames == 0) return;
  const auto ch = static_cast<std::size_t>(_channels);
  std::lock_guard lock(_lock);
  if (frames > _capacity) {  // only the newest part fits
    samples += (frames - _capacity) * ch;
    frames = _capacity;
  }
  const std::size_t overflow = _size + frames > _capacity ? _size + frames - _capacity : 0;
  _head = (_head + overflow) % _capacity;
  _size -= overflow;
  std::size_t at = (_head + _size) % _capacity;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t run = std::min(frames - done, _capacity - at);
    std::copy_n(samples + done * ch, run * ch, _ring.data() + at * ch);
    done += run;
    at = (at + run) % _capacity;
  }
  _size += frames;
}

std::size_t AudioStream::Read(std::int16_t* out, std::size_t frames) {
  if (out == nullptr) return 0;
  const auto ch = static_cast<std::size_t>(_channels);
  std::lock_guard lock(_lock);
  const std::size_t take = std::min(frames, _size);
  for (std::size_t done = 0; done < take;) {
    const std::size_t run = std::min(take - done, _capacity - _head);
    const std::int16_t* from = _ring.data() + _head * ch;
    std::copy_n(from, run * ch, out + done * ch);
    for (std::size_t i = 0; i < run * ch; ++i) _peak = std::max(_peak, std::abs(static_cast<int>(from[i])));
    done += run;
    _head = (_head + run) % _capacity;
  }
  _size -= take;
  _read += take;
  std::fill(out + take * ch, out + frames * ch, std::int16_t{0});
  return take;
}

std::size_t AudioStream::Available() const {
  std::lock_guard lock(_lock);
  return _size;
}

std::uint64_t AudioStream::FramesRead() const {
  std::lock_guard lock(_lock);
  return _read;
}

int AudioStream::PeakRead() const {
  std::lock_guard lock(_lock);
  return _peak;
}

void AudioStream::Clear() {
  std::lock_guard lock(_lock);
  _head = _size = 0;
}

}  // namespace Engine
