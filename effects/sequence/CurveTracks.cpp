#include "effects/sequence/CurveTracks.h"

namespace Tarvo::Framework::Sequence {

const CurveEditorAttribute& ValueCurveEditor() {
  static const CurveEditorAttribute value(0, 1, 1, "Value");
  return value;
}

const CurveEditorAttribute& AxisCurveEditor(int index, int count) {
  static const CurveEditorAttribute axes[] = {
      {1, 0, 0, "X"},
      {0, 1, 0, "Y"},
      {0, 0, 1, "Z"},
      {0, 1, 1, "W"},
  };
  count = count < 1 ? 1 : count > 4 ? 4 : count;
  return axes[index >= 0 && index < count ? index : count - 1];
}

}  // namespace Tarvo::Framework::Sequence
