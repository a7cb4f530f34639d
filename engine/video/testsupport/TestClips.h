// The test movies made at build time (link engine_video_clips): "counter" (96 x
// 64, 10 fps, 3 s), "wide" (160 x 60, 10 fps, 2 s, silent), "short" (32 x 32,
// 5 fps, 5 s), "long" (the same, 20 s) and "portrait" (540 x 960, 30 fps, 10 s);
// all but "wide" carry a 440 Hz tone.
#pragma once

#include <string>

#include "engine/core/Bytes.h"
#include "engine/platform/Files.h"

namespace Engine::Testing {

inline std::string TestClipPath(const std::string& name) { return std::string(WG_TEST_CLIPS) + "/" + name + ".mp4"; }

// The clip's bytes; empty when it was not made.
inline Bytes TestClip(const std::string& name) { return Files::ReadAll(TestClipPath(name)).value_or(Bytes{}); }

}  // namespace Engine::Testing
