// GameEarlyInitializer: the start-up hook that makes sure the game's three
// long-lived objects exist before the first scene's components are created:
// the root settings (template "GlobalSettings"), the entity database
// ("Database") and the full-screen fader ("FadeScreen"), each only when
// missing: neither registered nor placed in the loaded scene. In the scene "SplashScreen", or once the app is closing, it creates
// nothing: the later scenes bring their own.
#pragma once

class GameEarlyInitializer {
 public:
  static constexpr const char* SplashSceneName = "SplashScreen";

  // Registers the hook with the engine and notes the application's quit.
  static void Register();
  static void InitializeGameOnStartup();
  static bool AppIsClosing() { return _AppIsClosing; }

  static void ResetForTests() { _AppIsClosing = false; }

 private:
  inline static bool _AppIsClosing = false;
};
