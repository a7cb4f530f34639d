// Components that turn a screen laid out for one reading direction into its
// mirror when the selected language reads right to left
// (Localization::IsRightToLeft). Each switches one property:
//   component              left to right        right to left          refreshed (UpdateAll)
//   RtlTransform           _LtrData layout      _RtlData layout        active and enabled, not ignoring
//   RtlRotationScale       _LtrData rot/scale   _RtlData rot/scale     active and enabled, not ignoring
//   RtlSlider              left to right        right to left          active and enabled, not ignoring
//   RtlImage               sprite Ltr           sprite Rtl             every instance on an active object
//   RtlImageFill           horizontal, left     horizontal, right      every instance on an active object
//   RtlReverseArrangement  ReverseArrangement   its negation           every instance on an active object
//   RtlArrange             LtrChilds order      RtlChilds order        every instance on an active object
// They apply themselves when started and enabled (the first three unless
// IgnoreLocalization, which exempts them from the refresh too, never from an
// explicit SetIsRightToLeft / UpdateTransformFromLocalization). A component whose
// target is missing does nothing; an absent list for the direction changes nothing.
// The _Rtl / _Ltr records are the editor's values, set by the scene.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/ui/RectTransformData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/layout/LayoutRecords.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class HorizontalOrVerticalLayoutGroup;
class Image;
class RectTransform;
class Slider;
class Sprite;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

// The shared part of RtlTransform and RtlRotationScale: one record per direction,
// applied to the element's rectangle when the direction is set.
template <class Derived, class Data>
class RtlRecordSwitch : public Engine::Component {
 public:
  bool IgnoreLocalization = false;
  Data _RtlData;
  Data _LtrData;
  bool _EditorSavedDefault = false;

  bool IsRightToLeft() const { return _IsRightToLeft; }
  void SetIsRightToLeft(bool value);
  void UpdateTransformFromLocalization();
  static void UpdateAll();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::RectTransform> _Transform;
  bool _IsRightToLeft = false;
};

class RtlTransform : public RtlRecordSwitch<RtlTransform, RectTransformData> {
 public:
  // The layout mirrored about the parent's vertical centre line (an involution).
  static RectTransformData CalcOtherSide(const RectTransformData& rtf);
  // The main camera's aspect ratio (the screen's) within 0.01 of an entry.
  static bool IsCompatibleWithScreen(const std::vector<float>* aspectRatios);
};

class RtlRotationScale : public RtlRecordSwitch<RtlRotationScale, RotationScaleData> {
 public:
  static bool IsCompatibleWithScreen(const std::vector<float>* aspectRatios) {
    return RtlTransform::IsCompatibleWithScreen(aspectRatios);
  }
};

class RtlSlider : public Engine::Component {
 public:
  bool IgnoreLocalization = false;

  bool IsRightToLeft() const { return _IsRightToLeft; }
  void SetIsRightToLeft(bool value);
  void UpdateFromLocalization();
  static void UpdateAll();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::Slider> _Slider;
  bool _IsRightToLeft = false;
};

class RtlImage : public Engine::Component {
 public:
  std::shared_ptr<Engine::UI::Sprite> Ltr;
  std::shared_ptr<Engine::UI::Sprite> Rtl;

  void UpdateLocalization();
  static void UpdateAll();

 protected:
  void Awake() override;
  void Start() override { UpdateLocalization(); }
  void OnEnable() override { UpdateLocalization(); }

 private:
  Engine::Ref<Engine::UI::Image> _Image;
};

class RtlImageFill : public Engine::Component {
 public:
  void UpdateLocalization();
  static void UpdateAll();

 protected:
  void Awake() override;
  void Start() override { UpdateLocalization(); }
  void OnEnable() override { UpdateLocalization(); }

 private:
  Engine::Ref<Engine::UI::Image> _Image;
};

class RtlReverseArrangement : public Engine::Component {
 public:
  // The arrangement wanted in left-to-right languages.
  bool ReverseArrangement = false;

  void UpdateLocalization();
  static void UpdateAll();

 protected:
  void Start() override { UpdateLocalization(); }
  void OnEnable() override { UpdateLocalization(); }

 private:
  Engine::Ref<Engine::UI::HorizontalOrVerticalLayoutGroup> _LayoutGroup;
};

class RtlArrange : public Engine::Component {
 public:
  // nullopt: no list for that direction (nothing changes).
  std::optional<std::vector<Engine::Ref<Engine::Transform>>> RtlChilds;
  std::optional<std::vector<Engine::Ref<Engine::Transform>>> LtrChilds;

  void UpdateTransformFromLocalization();
  // Each listed transform takes the sibling index of its place in the list.
  static void Arrange(const std::vector<Engine::Ref<Engine::Transform>>& childs);
  std::vector<Engine::Ref<Engine::Transform>> GetChilds() const;
  // The editor's validation: a list that is absent or whose length is not the
  // number of children is refilled with the children in their current order.
  void OnValidate();
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateTransformFromLocalization(); }
};

}  // namespace Tarvo::Framework::UI
