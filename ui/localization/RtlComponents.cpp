/*
 * Reads the reading direction from Localization and writes it into something on the same scene
 * object: the rectangle, slider, image, layout group or child order. Two routes end in the same
 * apply step: the component's own lifecycle calls, and the static UpdateAll, which walks the
 * instances found in the scene. Except for RtlArrange, which works on its own children, the target
 * is looked up when needed and kept in a Ref, so one that was missing is looked for again at the
 * next apply. Nothing here listens for a language change; UpdateAll has to be called after one.
 */
#include "ui/localization/RtlComponents.h"

#include <cmath>

#include "base/helpers/GameScreen.h"
#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Tarvo::Framework::UI {

namespace {

bool RightToLeft() { return Localization::IsRightToLeft(); }

// The flag is tested here because SetIsRightToLeft does not look at it. Disabled components are
// passed over and catch up in OnEnable.
template <class T>
void RefreshNotIgnoring() {
  for (T* c : Engine::FindObjectsOfType<T>(Engine::FindMode::ActiveAndEnabled)) {
    if (!c->IgnoreLocalization) c->SetIsRightToLeft(RightToLeft());
  }
}

// ActiveObjects also finds disabled components on active objects. Those on inactive objects are
// left out and catch up in OnEnable.
template <class T>
void RefreshEveryInstance() {
  for (T* c : Engine::FindObjectsOfType<T>(Engine::FindMode::ActiveObjects)) c->UpdateLocalization();
}

}  // namespace

// ---- RtlTransform, RtlRotationScale ----

template <class Derived, class Data>
void RtlRecordSwitch<Derived, Data>::SetIsRightToLeft(bool value) {
  // Stored before the rectangle is looked up, so IsRightToLeft gives the direction last asked for
  // even when there was nothing to apply it to.
  _IsRightToLeft = value;
  if (_Transform.Get() == nullptr) _Transform = Engine::UI::RectTransform::Of(gameObject());
  Engine::UI::RectTransform* rt = _Transform.Get();
  if (rt == nullptr) return;
  (value ? _RtlData : _LtrData).ApplyTo(*rt);
}

template <class Derived, class Data>
void RtlRecordSwitch<Derived, Data>::UpdateTransformFromLocalization() {
  SetIsRightToLeft(RightToLeft());
}

template <class Derived, class Data>
void RtlRecordSwitch<Derived, Data>::Start() {
  // Repeats the work of OnEnable; with the direction unchanged the same record is simply applied
  // again.
  if (!IgnoreLocalization) UpdateTransformFromLocalization();
}

template <class Derived, class Data>
void RtlRecordSwitch<Derived, Data>::OnEnable() {
  if (!IgnoreLocalization) UpdateTransformFromLocalization();
}

template <class Derived, class Data>
void RtlRecordSwitch<Derived, Data>::UpdateAll() {
  // Derived limits the search to one concrete type, so RtlTransform::UpdateAll does not refresh
  // any RtlRotationScale.
  RefreshNotIgnoring<Derived>();
}

// The member templates are defined in this source file, so a new pair of Derived and Data needs
// its own instantiation here or its users will not link.
template class RtlRecordSwitch<RtlTransform, RectTransformData>;
template class RtlRecordSwitch<RtlRotationScale, RotationScaleData>;

// Only x values change; y values, scale and the rest are copied. Anchors 0 to 0.3 with offsets 10
// and -20 become anchors 0.7 to 1 with offsets 20 and -10.
RectTransformData RtlTransform::CalcOtherSide(const RectTransformData& rtf) {
  RectTransformData d = rtf;
  d.Pivot.x = 1 - rtf.Pivot.x;
  // Minimum and maximum trade places, since the mirrored right edge is the new left one; without
  // the trade the minimum would exceed the maximum. The values are read from rtf because d is
  // partly overwritten by the time AnchorMax is set.
  d.AnchorMin.x = 1 - rtf.AnchorMax.x;
  d.AnchorMax.x = 1 - rtf.AnchorMin.x;
  // Offsets are distances from the anchors, not fractions of the parent, so they change sign
  // instead of being taken from 1.
  d.OffsetMin.x = -rtf.OffsetMax.x;
  d.OffsetMax.x = -rtf.OffsetMin.x;
  return d;
}

bool RtlTransform::IsCompatibleWithScreen(const std::vector<float>* aspectRatios) {
  // No list means no match, not a match with every screen.
  if (aspectRatios == nullptr || aspectRatios->empty()) return false;
  // The main camera covers the whole screen, so its aspect is the screen's.
  const float aspect = Engine::Camera::Aspect(
      Engine::Vector2(static_cast<float>(GameScreen::Width()), static_cast<float>(GameScreen::Height())));
  for (const float ratio : *aspectRatios) {
    // 1920x1080 gives 1.778, which is 0.008 from an entry of 1.77 and matches; 1500x1000 gives
    // 1.5, which is 0.1 from 1.6 and does not.
    if (std::fabs(aspect - ratio) <= 0.01f) return true;
  }
  return false;
}

// ---- RtlSlider ----

void RtlSlider::SetIsRightToLeft(bool value) {
  _IsRightToLeft = value;
  // The first call does the lookup, since neither Start nor OnEnable fetches the slider
  // separately.
  if (_Slider.Get() == nullptr) _Slider = gameObject().GetComponent<Engine::UI::Slider>();
  Engine::UI::Slider* slider = _Slider.Get();
  if (slider == nullptr) return;
  slider->SetDirection(value ? Engine::UI::Slider::Direction::RightToLeft : Engine::UI::Slider::Direction::LeftToRight);
}

void RtlSlider::UpdateFromLocalization() { SetIsRightToLeft(RightToLeft()); }

void RtlSlider::Start() {
  if (!IgnoreLocalization) UpdateFromLocalization();
}

void RtlSlider::OnEnable() {
  if (!IgnoreLocalization) UpdateFromLocalization();
}

void RtlSlider::UpdateAll() { RefreshNotIgnoring<RtlSlider>(); }

// ---- RtlImage, RtlImageFill ----

void RtlImage::Awake() { _Image = gameObject().GetComponent<Engine::UI::Image>(); }

void RtlImage::UpdateLocalization() {
  // Awake has usually filled this already; the lookup is repeated for an image that was added
  // later.
  if (_Image.Get() == nullptr) _Image = gameObject().GetComponent<Engine::UI::Image>();
  Engine::UI::Image* image = _Image.Get();
  if (image == nullptr) return;
  // There is no fallback between the sides: an unset Ltr or Rtl is handed on as a null sprite.
  image->SetSprite(RightToLeft() ? Rtl : Ltr);
}

void RtlImage::UpdateAll() { RefreshEveryInstance<RtlImage>(); }

void RtlImageFill::Awake() { _Image = gameObject().GetComponent<Engine::UI::Image>(); }

void RtlImageFill::UpdateLocalization() {
  if (_Image.Get() == nullptr) _Image = gameObject().GetComponent<Engine::UI::Image>();
  Engine::UI::Image* image = _Image.Get();
  if (image == nullptr) return;
  using Origin = Engine::UI::Image::OriginHorizontal;
  // The origin below is a plain int taken from the horizontal enum, so it has its meaning only
  // with the horizontal method set.
  image->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
  image->SetFillOrigin(static_cast<int>(RightToLeft() ? Origin::Right : Origin::Left));
}

void RtlImageFill::UpdateAll() { RefreshEveryInstance<RtlImageFill>(); }

// ---- RtlReverseArrangement ----

void RtlReverseArrangement::UpdateLocalization() {
  if (_LayoutGroup.Get() == nullptr) {
    _LayoutGroup = gameObject().GetComponent<Engine::UI::HorizontalOrVerticalLayoutGroup>();
  }
  Engine::UI::HorizontalOrVerticalLayoutGroup* group = _LayoutGroup.Get();
  if (group == nullptr) return;
  // The inequality negates the wish in right-to-left languages: true stays true for left to right
  // (true != false) and becomes false for right to left (true != true).
  group->SetReverseArrangement(ReverseArrangement != RightToLeft());
}

void RtlReverseArrangement::UpdateAll() { RefreshEveryInstance<RtlReverseArrangement>(); }

// ---- RtlArrange ----

void RtlArrange::UpdateTransformFromLocalization() {
  const auto& childs = RightToLeft() ? RtlChilds : LtrChilds;
  // With no list the order left by the other direction stays; it is not undone.
  if (childs) Arrange(*childs);
}

void RtlArrange::Arrange(const std::vector<Engine::Ref<Engine::Transform>>& childs) {
  for (std::size_t i = 0; i < childs.size(); ++i) {
    // Ascending order matters, because each move shifts the children behind it. From a, b, c with
    // the list c, b, a: c to 0 gives c, a, b, then b to 1 gives c, b, a. An empty Ref is skipped
    // but still uses up its index.
    if (Engine::Transform* t = childs[i].Get()) t->gameObject().SetSiblingIndex(static_cast<int>(i));
  }
}

std::vector<Engine::Ref<Engine::Transform>> RtlArrange::GetChilds() const {
  std::vector<Engine::Ref<Engine::Transform>> out;
  const Engine::SceneObject& o = gameObject();
  for (int i = 0; i < o.ChildCount(); ++i) out.emplace_back(&o.GetChild(i)->transform());
  return out;
}

// Only the length is compared, so an order arranged by hand is kept as long as it has one entry
// per child.
void RtlArrange::OnValidate() {
  const auto count = static_cast<std::size_t>(gameObject().ChildCount());
  if (!RtlChilds || RtlChilds->size() != count) RtlChilds = GetChilds();
  if (!LtrChilds || LtrChilds->size() != count) LtrChilds = GetChilds();
}

void RtlArrange::UpdateAll() {
  // Written out because the method to call has another name than the one RefreshEveryInstance
  // uses.
  for (RtlArrange* c : Engine::FindObjectsOfType<RtlArrange>(Engine::FindMode::ActiveObjects)) {
    c->UpdateTransformFromLocalization();
  }
}

}  // namespace Tarvo::Framework::UI
