/*
 * Every vibration call runs Initialize() first, which looks up the activity and its vibrator once,
 * and then sends a Java method call to the kept vibrator. The flag and the two Java objects are
 * static, so all callers share one set.
 */
#include "core/plugins/OrvelPlayer.h"

#include <string>

namespace Tarvo::Plugins {

bool OrvelPlayer::_Initialized = false;
Engine::JavaObject OrvelPlayer::_CurrentActivity;
Engine::JavaObject OrvelPlayer::_Vibrator;

void OrvelPlayer::Initialize() {
  if (_Initialized) return;
  Engine::JavaBridge& bridge = Engine::Android::Bridge();
  _CurrentActivity = bridge.GetStaticObject(Engine::JavaBridge::PlayerClass, Engine::JavaBridge::CurrentActivityField);
  _Vibrator = bridge.CallObject(_CurrentActivity, "getSystemService", {std::string("vibrator")});
  // Set last, so that an exception from either bridge call above leaves the flag false and the
  // next use repeats the whole lookup.
  _Initialized = true;
}

void OrvelPlayer::Vibrate() {
  Initialize();
  // A plain vibrate() is not in every Android vibrator; ask for a fixed length.
  Engine::Android::Bridge().CallVoid(_Vibrator, "vibrate", {DefaultVibration});
}

void OrvelPlayer::Vibrate(std::int64_t milliseconds) {
  Initialize();
  Engine::Android::Bridge().CallVoid(_Vibrator, "vibrate", {milliseconds});
}

void OrvelPlayer::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
  Initialize();
  Engine::Android::Bridge().CallVoid(_Vibrator, "vibrate", {pattern, repeat});
}

void OrvelPlayer::CancelVibrate() {
  Initialize();
  Engine::Android::Bridge().CallVoid(_Vibrator, "cancel");
}

void OrvelPlayer::ResetForTests() {
  _Initialized = false;
  _CurrentActivity = {};
  _Vibrator = {};
}

}  // namespace Tarvo::Plugins
