#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

const char* const kUsage =
    "usage: wordgame [--headless] [--frames N] [--data-dir DIR] [--screenshot PATH] [--help]\n";

CommandLine::Display CommandLine::display() const {
  if (!screenshot.empty()) return Display::Offscreen;
  return headless ? Display::Headless : Display::Window;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  const auto refuse = [&](std::string why) {
    line.error = std::move(why);
    return line;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The value of an option that takes one: the next argument, or after "=".
    std::string_view value;
    bool hasValue = false;
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.starts_with("--") ? arg.substr(0, equals) : arg;
    const bool takesValue = name == "--frames" || name == "--data-dir" || name == "--screenshot";
    if (takesValue) {
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
        hasValue = true;
      } else if (i + 1 < argc) {
        value = argv[++i];
        hasValue = true;
      }
      // A missing value must not swallow the next option (nor a mistyped line
      // start a different game).
      if (!hasValue || value.empty() || value.starts_with("--")) {
        // Named as it was written, so "--data-dir=" reads as the argument refused.
        const std::string given = equals != std::string_view::npos ? std::string(arg) : std::string(name);
        return refuse(given + " needs a value" +
                      (hasValue && !value.empty() ? ", not " + std::string(value) : std::string()));
      }
    } else if (equals != std::string_view::npos && arg.starts_with("--")) {
      return refuse("unknown option " + std::string(arg));
    }
    if (name == "--headless") {
      line.headless = true;
    } else if (name == "--help" || name == "-h") {
      line.help = true;
    } else if (name == "--frames") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), line.frames);
      if (error != std::errc() || end != value.data() + value.size() || line.frames < 0) {
        return refuse("--frames needs a count of frames, not " + std::string(value));
      }
    } else if (name == "--screenshot") {
      line.screenshot = value;
    } else if (name == "--data-dir") {
      line.dataDir = value;
    } else {
      return refuse("unknown option " + std::string(arg));
    }
  }
  return line;
}
