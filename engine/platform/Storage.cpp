#include "engine/platform/Storage.h"

#include <utility>

#include "engine/platform/JavaBridge.h"

namespace Engine {

namespace {
std::vector<std::string> DefaultRoots() { return {"/storage/sdcard0", "/mnt/sdcard"}; }
std::vector<std::string>& Roots() {
  static std::vector<std::string> roots = DefaultRoots();
  return roots;
}
}  // namespace

const std::vector<std::string>& Storage::ExternalRoots() { return Roots(); }
void Storage::SetExternalRootsForTests(std::vector<std::string> roots) { Roots() = std::move(roots); }
void Storage::ResetForTests() { Roots() = DefaultRoots(); }

std::string Device::UniqueIdentifier() { return DesktopJavaBridge::AndroidId(); }
std::string Device::Model() { return Android::DeviceModel(); }

}  // namespace Engine
