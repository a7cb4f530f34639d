// VideoDecoder: one playing of a movie file, decoded by FFmpeg on a thread of its
// own. Pictures are turned into RGBA at the size Probe reported and wait in a small ring of frames; the thread waits
// while the ring is full, so memory stays bounded whatever the file. Sound is
// resampled to the given stream's rate and channels and written into it.
// Probe reads only the headers. A file that is missing, not a movie (only MP4,
// QuickTime, Matroska/WebM and Ogg containers are opened, and only as local
// files) or damaged gives one error text; decoding then ends. Nothing is allocated
// for a frame once playing. The main thread calls everything but the constructor's
// thread; destruction stops the thread at once, whatever it is reading.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class AudioStream;

struct VideoInfo {
  double length = 0;  // seconds; 0 when the container does not say
  int width = 0;
  int height = 0;
  double frameRate = 0;
  bool hasAudio = false;
  std::string error;  // empty: playable
};

class VideoDecoder {
 public:
  // Pictures larger than this on a side are refused.
  static constexpr int MaxSide = 4096;
  static VideoInfo Probe(const std::string& path);

  // Starts decoding `path`, whose probe gave `info` (a playable one). `audio`
  // may be null: the sound is then not decoded.
  VideoDecoder(const std::string& path, const VideoInfo& info, std::shared_ptr<AudioStream> audio, int ringFrames = 4);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  // Copies the newest frame due at `time` (seconds from the start) that was not
  // taken yet into `rgba` (width x height x 4 bytes, rows from the bottom),
  // dropping the older ones, and answers its time; below 0 when there is none.
  // While the frame due may still be coming, waits for it up to `wait` seconds.
  double Take(double time, double wait, std::uint8_t* rgba);
  // Decoding is over and every frame was taken.
  bool Ended() const;
  // The time just past the last frame decoded so far.
  double DecodedUntil() const;
  // Why decoding stopped early; empty when it did not.
  std::string Error() const;

 private:
  struct Slot {
    std::vector<std::uint8_t> rgba;  // rows from the top, _stride bytes apart
    double time = 0;
  };
  struct Codec;
  void Run(std::string path, double length);
  // Waits for a free slot; false when told to stop.
  bool PushFrame(const Codec& codec);

  int _width;
  int _height;
  double _frameTime;
  std::size_t _stride = 0;  // bytes a row takes in a slot, padded
  std::shared_ptr<AudioStream> _audio;
  std::vector<Slot> _slots;
  mutable std::mutex _lock;
  std::condition_variable _changed;
  std::uint64_t _written = 0;  // frames put into the ring
  std::uint64_t _read = 0;     // frames taken or dropped
  double _decodedUntil = 0;
  bool _finished = false;
  bool _stop = false;
  std::atomic<bool> _interrupt = false;  // ends a read in progress
  std::string _error;
  std::thread _thread;
};

}  // namespace Engine
