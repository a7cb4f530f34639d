// Clipboard: the platform's text clipboard, used by every text field. Until a
// window backend installs the platform's (the SDL window does), one of the
// process's own stands in, so headless runs and tests copy and paste too.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine::UI {

class Clipboard {
 public:
  static std::string Text();
  static void SetText(std::string_view text);

  struct Platform {
    std::function<std::string()> text;
    std::function<void(std::string_view)> setText;
  };
  // A platform without both functions puts the process's own clipboard back.
  static void SetPlatform(Platform platform);
};

}  // namespace Engine::UI
