// The static refreshers of the screen UI components that a change of language
// runs, in this fixed order (after the localized materials). The UI classes
// register their UpdateAll here, so the localization below them can run them
// without knowing them. A slot nobody registered is skipped.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace Tarvo::Framework::UI {

enum class Refresher : int {
  LocalizedChildAlignmentLayoutGroup,
  LocalizedImage,
  LocalizedText,
  LocalizedText2,
  LocalizedTextAlignment,
  LocalizedTransform,
  RtlTransform,
  RtlRotationScale,
  InOutTransform,
  RtlImageFill,
  RtlImage,
  DynamicTextFontSize,
  DynamicLayoutGroupSpace,
  DynamicPreferredSize,
  DynamicLayoutGroupPadding,
  RtlSlider,
  RtlArrange,
  RtlReverseArrangement,
  LocalizedFont,
  LocalizedFont2,
};

class LocalizationRefreshers {
 public:
  static constexpr int kCount = 20;

  // The class name of each slot, in running order.
  static std::string_view Name(Refresher which);
  // Replaces the slot's function (empty clears it).
  static void Register(Refresher which, std::function<void()> updateAll);
  static bool IsRegistered(Refresher which);
  // Runs every registered refresher in slot order; registrations made meanwhile
  // take effect from the next run.
  static void UpdateAll();
  static void Reset();
};

}  // namespace Tarvo::Framework::UI
