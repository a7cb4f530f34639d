/*
 * Names the clip after its file and probes it once: "a/b.tar.mp4" becomes "b.tar", while ".mp4"
 * keeps its whole name.
 */
#include "engine/video/VideoClip.h"

namespace Engine {

VideoClip::VideoClip(std::string path) : _path(std::move(path)) {
  const std::size_t slash = _path.find_last_of('/');
  _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
  if (const std::size_t dot = _name.find_last_of('.'); dot != std::string::npos && dot > 0) _name.resize(dot);
  _info = _path.empty() ? VideoInfo{0, 0, 0, 0, false, "no file is named"} : VideoDecoder::Probe(_path);
}

}  // namespace Engine
