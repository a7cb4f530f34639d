#include "engine/platform/Platform.h"

#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"

namespace Engine {

void ResetPlatformForTests() {
  Http::SetFakeForTests(nullptr);
  Http::Shutdown();
  Files::ResetForTests();
  Prefs::OpenInMemory();
  Android::SetBridge(nullptr);
}

}  // namespace Engine
