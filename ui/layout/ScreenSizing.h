// The screen measures that size parts of the screen UI from the screen's size in
// pixels (W x H), so one layout reads the same on small and large phones:
//   M(hf, wf) = (hf * H + wf * W) * 0.1        weighted measure
//   F(f)      = (W + H) * 0.1 * f              MathHelper::GetScreenFactor
// The components that use them, each in its own file:
//   component                  sets                                   recomputed
//   DynamicTextFontSize        font sizes by M and the language        (see its file)
//   DynamicLayoutGroupPadding  padding round-half-even(F * factor)     enable, factor change, UpdateAll
//   DynamicLayoutGroupSpace    spacing by group kind                  enable, factor change, UpdateAll
//   DynamicPreferredSize       preferred + min width / height         enable, factor change, UpdateAll
//   DynamicHandleSize          a slider handle's size delta           screen or factor change
//   DynamicItemHeight          Target's size-delta height             screen or factor change
//   FixedScreenHeight          its size-delta height = Factor * H     Factor change
//   WidescreenAspectRatio      scale (or offsets) for screens neither  enable
//                              16:9 nor 16:10, from the first values
//   AdOffset                   anchors shifted by Offset while the    enable, IsEnable change
//                              class-wide IsEnable is set
#pragma once

namespace Tarvo::Framework::UI {

// The screen measures above, on the current screen.
float WeightedScreenMeasure(float heightFactor, float widthFactor);
// The per-step test of the components: when a factor differs from the remembered
// one, all three are remembered and the answer is true.
bool FactorsChanged(float f, float wf, float hf, float& pf, float& pwf, float& phf);

}  // namespace Tarvo::Framework::UI
