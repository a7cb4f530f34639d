// VideoClip: a movie file as an asset - its path and what its container says
// (length in seconds, picture size, frame rate, whether it has sound), read once
// when the clip is made. A clip whose file is missing, is not a movie or is
// damaged is still a clip: its numbers are 0 and error() says why, and a player
// given it ends at once with that error.
#pragma once

#include <memory>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace Engine {

class VideoClip {
 public:
  explicit VideoClip(std::string path);
  static std::shared_ptr<VideoClip> Load(std::string path) { return std::make_shared<VideoClip>(std::move(path)); }

  const std::string& originalPath() const { return _path; }
  const std::string& name() const { return _name; }
  double length() const { return _info.length; }
  int width() const { return _info.width; }
  int height() const { return _info.height; }
  double frameRate() const { return _info.frameRate; }
  bool hasAudio() const { return _info.hasAudio; }
  const std::string& error() const { return _info.error; }
  bool IsPlayable() const { return _info.error.empty(); }
  const VideoInfo& info() const { return _info; }

 private:
  std::string _path;
  std::string _name;  // the file's name without its folder and extension
  VideoInfo _info;
};

}  // namespace Engine
