#include "engine/platform/Platform.h"

#include "engine/platform/AdPlugins.h"
#include "engine/platform/Directory.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TapsellPlus.h"
#include "engine/platform/UrlOpener.h"

namespace Engine {

void ResetPlatformForTests() {
  Http::SetFakeForTests(nullptr);
  Http::Shutdown();
  Files::ResetForTests();
  Directory::SetFailHookForTests(nullptr);
  Prefs::OpenInMemory();
  Android::SetBridge(nullptr);
  TapsellPlus::ResetForTests();
  Storage::ResetForTests();
  AdPlugins::ResetForTests();
  UrlOpener::RefuseForTests();
}

}  // namespace Engine
