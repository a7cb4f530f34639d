// The game's command line, read by this one parser (the data folder included,
// which main hands to Application and Files):
//   --headless        no window; with --frames N, N frames as fast as they go, then
//                     exit; without, paced at 60 frames a second until Escape or Ctrl-C
//   --frames N        stop after N frames
//   --data-dir DIR    keep the saved state in DIR (also --data-dir=DIR)
//   --screenshot PATH with --frames N (1 when absent): render N frames without any
//                     display and write the last one to PATH as PNG
//   --help            the usage on standard output
// An unknown option, a missing or malformed value, or a value that is itself an
// option ("--screenshot --data-dir=DIR") is refused: error names the argument.
#pragma once

#include <cstdint>
#include <string>

struct CommandLine {
  bool headless = false;
  bool help = false;
  std::int64_t frames = -1;  // -1: until asked to quit
  std::string screenshot;
  std::string dataDir;  // empty: the default folder
  std::string error;    // empty when the line was read

  // How the game shows itself.
  enum class Display { Window, Headless, Offscreen };
  Display display() const;
  // A run without a window and without a frame count lasts until it is ended:
  // it runs at the frame rate, not as fast as the processor goes.
  bool paced() const { return frames < 0; }
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

extern const char* const kUsage;  // one line, with its newline
