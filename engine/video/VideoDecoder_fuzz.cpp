// libFuzzer entry for movie files as they come from a server: the bytes are
// written to a file, probed, and when they probe as playable, decoded to the end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/wg-video-fuzz-" + std::to_string(getpid()) + ".mp4";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const Engine::VideoInfo info = Engine::VideoDecoder::Probe(path);
  if (!info.error.empty()) return 0;
  if (info.width < 1 || info.height < 1 || info.width > Engine::VideoDecoder::MaxSide) std::abort();
  Engine::VideoDecoder decoder(path, info, nullptr);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(info.width) * info.height * 4);
  for (int i = 0; i < 100000 && !decoder.Ended(); ++i) decoder.Take(1e9, 0.05, frame.data());
  return 0;
}
