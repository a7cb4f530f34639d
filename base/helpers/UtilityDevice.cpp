#include <string>

#include "base/helpers/Utility.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/JavaBridge.h"

namespace Tarvo::Framework {

std::string Utility::GetDeviceID() {
  Engine::JavaBridge& bridge = Engine::Android::Bridge();
  const Engine::JavaObject activity =
      bridge.GetStaticObject(Engine::JavaBridge::PlayerClass, Engine::JavaBridge::CurrentActivityField);
  Engine::JavaObject resolver;
  std::string androidId;
  try {
    resolver = bridge.CallObject(activity, "getContentResolver");
    androidId = bridge.CallStaticString("android.provider.Settings$Secure", "getString",
                                        {resolver, std::string("android_id")});
  } catch (...) {
    bridge.Release(resolver);
    bridge.Release(activity);
    throw;
  }
  bridge.Release(resolver);
  bridge.Release(activity);
  return Engine::Crypto::Md5Hex(androidId);
}

int Utility::GetAndroidAPILevel() {
  return Engine::Android::Bridge().GetStaticInt("android.os.Build$VERSION", "SDK_INT");
}

}  // namespace Tarvo::Framework
