// Components that make one scene layout serve every language of the localization
// (the selected language: Localization::SelectedLanguage; the direction:
// Localization::IsRightToLeft). Each applies itself when enabled and in the
// localization refresh (UpdateAll: active and enabled instances):
//   LocalizedText           text by key, font entry by FontId / FontName, screen-scaled
//                           size, line spacing, Persian wrap, alignment by direction
//   LocalizedText2          the same from inline per-language entries
//   LocalizedFont(2)        the font only
//   LocalizedImage          sprite by language (Default when none matches; an absent
//                           Images list changes nothing)
//   LocalizedTextAlignment  alignment by language (default: the first one seen)
//   LocalizedChildAlignmentLayoutGroup   a layout group's child alignment, likewise
//   LocalizedTransform      layout by language on screens of a listed aspect ratio
// Entries: the first with the selected language; the *2 classes fall back to the
// first entry present. Screen-scaled size: floor(clamp(s * (W + H) * 0.1, 4, max)).
// The engine has one text component (rich text is a setting of it), so the
// rich-text paths of the original have nothing to act on: a text is a plain text.
// LocalizationResolutionCheck runs the refresh when the screen size changes; a
// second one disables itself. A missing target: the component does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/helpers/GameScreen.h"
#include "base/ui/RectTransformData.h"
#include "core/localization/Localization.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {
class Font;
class Image;
class LayoutGroup;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

// floor(clamp(s * (W + H) * 0.1, 4, max)) on the current screen.
int ScreenScaledFontSize(float s, int max);

class LocalizedText : public Engine::Component {
 public:
  enum class RtlMode : int { None = 0, Rtl = 1, InverseRtl = 2 };

  std::string Key;
  int DictionaryIndex = 0;
  bool WordWrap = false;
  int FontId = 0;
  std::string FontName;
  float Scale = 1;
  float LineSpacing = 1;
  RtlMode Mode = RtlMode::None;

  virtual std::string GetText();
  // `undo` is not used; callers pass false.
  void UpdateText(bool undo);
  static void UpdateAll();
  // The alignment `mode` gives in that direction: the row kept, the column left or
  // right (never centre); None keeps the anchor.
  static Engine::UI::TextAnchor AlignmentFor(Engine::UI::TextAnchor current, RtlMode mode, bool rightToLeft);

 protected:
  void OnEnable() override { UpdateText(false); }

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};

class LocalizedText2 : public Engine::Component {
 public:
  struct LocalizedData {
    Localization::Language Language = Localization::Language::English;
    std::string Text;
    std::shared_ptr<Engine::UI::Font> Font;
    std::string VexaFont;
    float Scale = 0.2f;
    int MaxFontSize = 160;
    float LineSpacing = 1;
  };

  bool WordWrap = false;
  LocalizedText::RtlMode Mode = LocalizedText::RtlMode::None;
  std::vector<std::shared_ptr<LocalizedData>> Locals;

  std::shared_ptr<LocalizedData> GetData() const;
  void UpdateText();
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateText(); }

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};

class LocalizedFont : public Engine::Component {
 public:
  std::string Key;  // nothing reads it
  int FontId = 0;
  std::string FontName;

  void UpdateFont(bool undo);
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateFont(false); }

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};

class LocalizedFont2 : public Engine::Component {
 public:
  struct LocalizedData {
    Localization::Language Language = Localization::Language::English;
    std::shared_ptr<Engine::UI::Font> Font;
    std::string VexaFont;
  };
  std::vector<std::shared_ptr<LocalizedData>> Locals;

  std::shared_ptr<LocalizedData> GetData() const;
  void UpdateFont();
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateFont(); }

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};

class LocalizedImage : public Engine::Component {
 public:
  struct ImageData {
    Localization::Language Language = Localization::Language::English;
    std::shared_ptr<Engine::UI::Sprite> Image;
  };
  std::shared_ptr<Engine::UI::Sprite> Default;
  std::optional<std::vector<ImageData>> Images;

  void UpdateImage();
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateImage(); }

 private:
  Engine::Ref<Engine::UI::Image> _Image;
};

class LocalizedTextAlignment : public Engine::Component {
 public:
  struct TextAlignmentData {
    Localization::Language Language = Localization::Language::English;
    Engine::UI::TextAnchor Anchor = Engine::UI::TextAnchor::UpperLeft;
  };
  std::vector<TextAlignmentData> Alignmens;

  void UpdateAlignment();
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateAlignment(); }

 private:
  Engine::Ref<Engine::UI::Text> _Text;
  Engine::UI::TextAnchor _DefaultAlignmen = Engine::UI::TextAnchor::UpperLeft;
};

class LocalizedChildAlignmentLayoutGroup : public Engine::Component {
 public:
  struct AlignmentData {
    std::string Name;
    Localization::Language Language = Localization::Language::English;
    Engine::UI::TextAnchor ChildAlignment = Engine::UI::TextAnchor::UpperLeft;
  };
  std::vector<AlignmentData> Alignmens;

  void UpdateAlignment();
  static void UpdateAll();
  // The editor's validation: each entry's Name shows its language.
  void OnValidate();

 protected:
  void OnEnable() override { UpdateAlignment(); }

 private:
  Engine::Ref<Engine::UI::LayoutGroup> _LayoutGroup;
  Engine::UI::TextAnchor _DefaultAlignmen = Engine::UI::TextAnchor::UpperLeft;
};

class LocalizedTransform : public Engine::Component {
 public:
  struct LocalizedTransformData {
    Localization::Language Language = Localization::Language::English;
    RectTransformData Transform;
  };
  std::vector<float> AspectRatios{1.77f, 1.6f};
  std::vector<LocalizedTransformData> Positions;

  bool IsCompatible() const;
  void UpdateTransform();
  static void UpdateAll();

 protected:
  void OnEnable() override { UpdateTransform(); }

 private:
  Engine::Ref<Engine::UI::RectTransform> _Transform;
  RectTransformData _DefaultData;
};

class LocalizationResolutionCheck : public Engine::Component {
 public:
  static LocalizationResolutionCheck* Instance() { return _Instance.Get(); }
  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override { _ScreenSizeChange.Reset(); }
  void Update() override;

 private:
  static inline Engine::Ref<LocalizationResolutionCheck> _Instance;
  ScreenSizeChange _ScreenSizeChange;
};

}  // namespace Tarvo::Framework::UI
