// Application: the running program as components see it: its data folder, the
// quit request, pause and focus notices (forwarded to every active component) and
// platform queries, which answer as a desktop player. The data folder is
// --data-dir when given, else $XDG_DATA_HOME/wordgame, else ~/.local/share/wordgame.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class SystemLanguage { English, Persian, Arabic, Unknown };

class Application {
 public:
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static std::string DefaultDataPath();
  // Reads --data-dir DIR (or --data-dir=DIR); other arguments are left alone.
  static void ParseCommandLine(int argc, const char* const* argv);

  // Asks the frame loop to stop after the current frame. Shutdown raises quitting()
  // after the quit hooks and before any object is destroyed.
  static void Quit();
  static bool isQuitRequested();
  static Event<>& quitting();

  // Sends OnApplicationPause / OnApplicationFocus to active components when the state changes.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  static bool isPaused();
  static bool isFocused();

  static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
  static bool isMobilePlatform() { return false; }
  static bool isEditor() { return false; }
  // True in the running game; false while a scene is previewed in the authoring
  // tools (their edit-mode branches; tests set it).
  static bool isPlaying();
  static void SetIsPlaying(bool playing);
  static SystemLanguage systemLanguage() { return SystemLanguage::English; }
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static const std::string& identifier();
  static const std::string& version();
  static const std::string& productName();
  static void SetIdentity(std::string identifier, std::string version, std::string productName);
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Engine
