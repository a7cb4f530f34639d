/*
 * Holds one callable per refresher in a shared static array and runs the filled ones in index
 * order. The enum value is the index for names and callables alike, so registering, looking up and
 * running agree on the order.
 */
#include "base/ui/LocalizationRefreshers.h"

#include <cassert>
#include <utility>

namespace Tarvo::Framework::UI {

namespace {

// Entries must stay in the order of the enum, whose value is the index here. A missing entry would
// still compile and leave an empty name at the end.
constexpr std::array<std::string_view, LocalizationRefreshers::kCount> kNames = {
    "LocalizedChildAlignmentLayoutGroup",
    "LocalizedImage",
    "LocalizedText",
    "LocalizedText2",
    "LocalizedTextAlignment",
    "LocalizedTransform",
    "RtlTransform",
    "RtlRotationScale",
    "InOutTransform",
    "RtlImageFill",
    "RtlImage",
    "DynamicTextFontSize",
    "DynamicLayoutGroupSpace",
    "DynamicPreferredSize",
    "DynamicLayoutGroupPadding",
    "RtlSlider",
    "RtlArrange",
    "RtlReverseArrangement",
    "LocalizedFont",
    "LocalizedFont2",
};

// Built on first use, so a registration made during static initialisation elsewhere already finds
// the array constructed.
std::array<std::function<void()>, LocalizationRefreshers::kCount>& Slots() {
  static std::array<std::function<void()>, LocalizationRefreshers::kCount> slots;
  return slots;
}

std::size_t Index(Refresher which) {
  // A negative value turns into a huge unsigned one, so a single upper bound covers both ends.
  const auto i = static_cast<std::size_t>(which);
  assert(i < kNames.size() && "unknown refresher slot");
  return i;
}

}  // namespace

std::string_view LocalizationRefreshers::Name(Refresher which) { return kNames[Index(which)]; }

void LocalizationRefreshers::Register(Refresher which, std::function<void()> updateAll) {
  Slots()[Index(which)] = std::move(updateAll);
}

bool LocalizationRefreshers::IsRegistered(Refresher which) { return static_cast<bool>(Slots()[Index(which)]); }

// Runs a copy of the slots, so a refresher that registers or resets while the
// refresh runs never replaces the function being called; changes count next time.
void LocalizationRefreshers::UpdateAll() {
  const auto slots = Slots();
  for (const auto& fn : slots) {
    if (fn) fn();
  }
}

void LocalizationRefreshers::Reset() {
  for (auto& fn : Slots()) fn = nullptr;
}

}  // namespace Tarvo::Framework::UI
