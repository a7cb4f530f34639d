// AudioClip: a sound asset - its name, its encoded bytes (WAV or OGG Vorbis, decoded
// by the audio device when first played) and its length in seconds, read from the
// bytes' header (0 when the header says nothing usable). Shared through
// std::shared_ptr; a null pointer is "no clip". Bad bytes are no error here: the
// clip keeps them, its length is 0 and the device plays nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

namespace Engine {

class AudioClip {
 public:
  AudioClip(std::string name, Bytes data);
  // Without data: a silent clip of the given length (placeholders, tests).
  AudioClip(std::string name, float length);

  const std::string& name() const { return _name; }
  float length() const { return _length; }
  const Bytes& data() const { return _data; }
  // Unique for the life of the process, never 0; devices key decoded sounds by it.
  std::int64_t id() const { return _id; }

  // The clip registered under that name in Assets, else the asset file "<name>.wav"
  // or "<name>.ogg" (then registered, so later loads share it); nullptr when none.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  // Length in seconds from a WAV or OGG Vorbis header; 0 when neither is readable.
  static float LengthOf(const Bytes& data);

 private:
  std::string _name;
  Bytes _data;
  float _length = 0.0f;
  std::int64_t _id;
};

}  // namespace Engine
