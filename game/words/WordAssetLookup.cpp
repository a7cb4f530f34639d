/*
 * Runs the resets that the asset lookups register for their slots, and reads asset files; nullopt
 * sends the lookup on to its next step.
 */
#include "game/words/WordAssetLookup.h"

#include <vector>

#include "engine/core/Log.h"

namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void ResetWordAssets() {
  for (auto reset : Resets()) reset();
}

namespace detail {

void OnResetWordAssets(void (*reset)()) { Resets().push_back(reset); }

std::optional<WordAssetFile> ReadWordAssetFile(const std::string& name) {
  std::optional<Engine::Bytes> bytes = Engine::Assets::LoadBytes(name);
  if (!bytes) return std::nullopt;
  std::optional<WordAssetFile> file = WordAssetFile::Decode(*bytes);
  if (!file) Engine::Log::Warning("The word asset '" + name + "' is damaged; it is read as empty.");
  // A damaged file still counts as found, so the lookup stops here with empty blocks.
  return file ? file : WordAssetFile{};
}

}  // namespace detail
