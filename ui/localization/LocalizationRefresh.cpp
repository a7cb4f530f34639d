#include "ui/localization/LocalizationRefresh.h"

#include <iterator>

#include "base/ui/LocalizationRefreshers.h"
#include "ui/animation/InOutTransform.h"
#include "ui/layout/DynamicLayoutGroupPadding.h"
#include "ui/layout/DynamicLayoutGroupSpace.h"
#include "ui/layout/DynamicPreferredSize.h"
#include "ui/layout/DynamicTextFontSize.h"
#include "ui/localization/LocalizedComponents.h"
#include "ui/localization/RtlComponents.h"

namespace Tarvo::Framework::UI {

void RegisterLocalizationRefreshers() {
  struct Row {
    Refresher slot;
    void (*updateAll)();
  };
  // In slot order, which is the order the refresh runs them.
  static constexpr Row kRows[] = {
      {Refresher::LocalizedChildAlignmentLayoutGroup, &LocalizedChildAlignmentLayoutGroup::UpdateAll},
      {Refresher::LocalizedImage, &LocalizedImage::UpdateAll},
      {Refresher::LocalizedText, &LocalizedText::UpdateAll},
      {Refresher::LocalizedText2, &LocalizedText2::UpdateAll},
      {Refresher::LocalizedTextAlignment, &LocalizedTextAlignment::UpdateAll},
      {Refresher::LocalizedTransform, &LocalizedTransform::UpdateAll},
      {Refresher::RtlTransform, &RtlTransform::UpdateAll},
      {Refresher::RtlRotationScale, &RtlRotationScale::UpdateAll},
      {Refresher::InOutTransform, &InOutTransform::UpdateAll},
      {Refresher::RtlImageFill, &RtlImageFill::UpdateAll},
      {Refresher::RtlImage, &RtlImage::UpdateAll},
      {Refresher::DynamicTextFontSize, &DynamicTextFontSize::UpdateAll},
      {Refresher::DynamicLayoutGroupSpace, &DynamicLayoutGroupSpace::UpdateAll},
      {Refresher::DynamicPreferredSize, &DynamicPreferredSize::UpdateAll},
      {Refresher::DynamicLayoutGroupPadding, &DynamicLayoutGroupPadding::UpdateAll},
      {Refresher::RtlSlider, &RtlSlider::UpdateAll},
      {Refresher::RtlArrange, &RtlArrange::UpdateAll},
      {Refresher::RtlReverseArrangement, &RtlReverseArrangement::UpdateAll},
      {Refresher::LocalizedFont, &LocalizedFont::UpdateAll},
      {Refresher::LocalizedFont2, &LocalizedFont2::UpdateAll},
  };
  static_assert(std::size(kRows) == LocalizationRefreshers::kCount, "one refresher per slot");
  for (const Row& row : kRows) LocalizationRefreshers::Register(row.slot, row.updateAll);
}

}  // namespace Tarvo::Framework::UI
