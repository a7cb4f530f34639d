#include "ui/localization/LocalizedComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localization/RtlComponents.h"
#include "ui/localization/UiTextMetrics.h"

namespace Tarvo::Framework::UI {

using Engine::UI::TextAnchor;
using Language = Localization::Language;

namespace {

template <class T>
void ForEachActiveAndEnabled(void (*apply)(T&)) {
  for (T* c : Engine::FindObjectsOfType<T>(Engine::FindMode::ActiveAndEnabled)) apply(*c);
}

std::optional<Localization::FontData> FindFont(int fontId, const std::string& fontName) {
  if (auto entry = Localization::GetFont(fontId)) return entry;
  return Localization::GetFont(fontName);
}

void SetFont(Engine::UI::Text& text, const std::shared_ptr<Engine::UI::Font>& font) {
  if (font) text.SetFontName(font->name());
}

// Font, line spacing, best-fit range and (best fit off) the screen-scaled size.
void ApplyFontEntry(Engine::UI::Text& text, const std::shared_ptr<Engine::UI::Font>& font, float lineSpacing,
                    int maxFontSize, float sizeScale) {
  SetFont(text, font);
  text.SetLineSpacing(lineSpacing);
  text.SetResizeTextMaxSize(maxFontSize);
  text.SetResizeTextMinSize(4);
  if (!text.resizeTextForBestFit()) text.SetFontSize(ScreenScaledFontSize(sizeScale, maxFontSize));
}

template <class Entry>
std::shared_ptr<Entry> ChooseLocal(const std::vector<std::shared_ptr<Entry>>& locals) {
  const Language selected = Localization::SelectedLanguage();
  for (const auto& entry : locals) {
    if (entry && entry->Language == selected) return entry;
  }
  for (const auto& entry : locals) {
    if (entry) return entry;
  }
  return nullptr;
}

template <class Entry>
const Entry* ChooseByLanguage(const std::vector<Entry>& entries) {
  const Language selected = Localization::SelectedLanguage();
  for (const Entry& entry : entries) {
    if (entry.Language == selected) return &entry;
  }
  return nullptr;
}

Engine::UI::Text* FindText(Engine::Ref<Engine::UI::Text>& ref, const Engine::Component& owner) {
  if (ref.Get() == nullptr) ref = owner.gameObject().GetComponent<Engine::UI::Text>();
  return ref.Get();
}

}  // namespace

int ScreenScaledFontSize(float s, int max) {
  const float size = s * static_cast<float>(GameScreen::Width() + GameScreen::Height()) * 0.1f;
  return Engine::Mathf::FloorToInt(std::clamp(size, 4.0f, std::max(4.0f, static_cast<float>(max))));
}

// ---- LocalizedText ----

std::string LocalizedText::GetText() { return Localization::GetText(Key, DictionaryIndex); }

TextAnchor LocalizedText::AlignmentFor(TextAnchor current, RtlMode mode, bool rightToLeft) {
  if (mode == RtlMode::None) return current;
  const int row = Engine::UI::AnchorIndex(current) / 3 * 3;
  const bool right = (mode == RtlMode::Rtl) == rightToLeft;
  return static_cast<TextAnchor>(row + (right ? 2 : 0));
}

void LocalizedText::UpdateText(bool) {
  Engine::UI::Text* text = FindText(_Text, *this);
  if (text == nullptr) return;
  if (FontId >= 0) {
    if (auto entry = FindFont(FontId, FontName)) {
      ApplyFontEntry(*text, entry->Font, entry->LineSpacing * LineSpacing, entry->MaxFontSize, Scale * entry->Scale);
    }
  }
  const bool rtl = Localization::IsRightToLeft();
  if (!Key.empty()) {
    std::string value = GetText();
    if (WordWrap && rtl) value = WordWrapPersian(value, text);
    text->SetText(std::move(value));
  }
  text->SetAlignment(AlignmentFor(text->alignment(), Mode, rtl));
}

void LocalizedText::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedText>([](LocalizedText& c) { c.UpdateText(false); });
}

// ---- LocalizedText2 ----

std::shared_ptr<LocalizedText2::LocalizedData> LocalizedText2::GetData() const { return ChooseLocal(Locals); }

void LocalizedText2::UpdateText() {
  Engine::UI::Text* text = FindText(_Text, *this);
  if (text == nullptr) return;
  const bool rtl = Localization::IsRightToLeft();
  if (const auto entry = GetData()) {
    ApplyFontEntry(*text, entry->Font, entry->LineSpacing, entry->MaxFontSize, entry->Scale);
    text->SetText(WordWrap && rtl ? WordWrapPersian(entry->Text, text) : entry->Text);
  }
  text->SetAlignment(LocalizedText::AlignmentFor(text->alignment(), Mode, rtl));
}

void LocalizedText2::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedText2>([](LocalizedText2& c) { c.UpdateText(); });
}

// ---- LocalizedFont, LocalizedFont2 ----

void LocalizedFont::UpdateFont(bool) {
  Engine::UI::Text* text = FindText(_Text, *this);
  if (text == nullptr || FontId < 0) return;
  if (auto entry = FindFont(FontId, FontName)) SetFont(*text, entry->Font);
}

void LocalizedFont::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedFont>([](LocalizedFont& c) { c.UpdateFont(false); });
}

std::shared_ptr<LocalizedFont2::LocalizedData> LocalizedFont2::GetData() const { return ChooseLocal(Locals); }

void LocalizedFont2::UpdateFont() {
  Engine::UI::Text* text = FindText(_Text, *this);
  if (text == nullptr) return;
  if (const auto entry = GetData()) SetFont(*text, entry->Font);
}

void LocalizedFont2::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedFont2>([](LocalizedFont2& c) { c.UpdateFont(); });
}

// ---- LocalizedImage ----

void LocalizedImage::UpdateImage() {
  if (_Image.Get() == nullptr) _Image = gameObject().GetComponent<Engine::UI::Image>();
  Engine::UI::Image* image = _Image.Get();
  if (image == nullptr || !Images) return;
  const ImageData* entry = ChooseByLanguage(*Images);
  image->SetSprite(entry != nullptr ? entry->Image : Default);
}

void LocalizedImage::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedImage>([](LocalizedImage& c) { c.UpdateImage(); });
}

// ---- alignments ----

void LocalizedTextAlignment::UpdateAlignment() {
  if (_Text.Get() == nullptr) {
    _Text = gameObject().GetComponent<Engine::UI::Text>();
    if (const Engine::UI::Text* text = _Text.Get()) _DefaultAlignmen = text->alignment();
  }
  Engine::UI::Text* text = _Text.Get();
  if (text == nullptr) return;
  const TextAlignmentData* entry = ChooseByLanguage(Alignmens);
  text->SetAlignment(entry != nullptr ? entry->Anchor : _DefaultAlignmen);
}

void LocalizedTextAlignment::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedTextAlignment>([](LocalizedTextAlignment& c) { c.UpdateAlignment(); });
}

void LocalizedChildAlignmentLayoutGroup::UpdateAlignment() {
  if (_LayoutGroup.Get() == nullptr) {
    _LayoutGroup = gameObject().GetComponent<Engine::UI::LayoutGroup>();
    if (const Engine::UI::LayoutGroup* group = _LayoutGroup.Get()) _DefaultAlignmen = group->childAlignment();
  }
  Engine::UI::LayoutGroup* group = _LayoutGroup.Get();
  if (group == nullptr) return;
  const AlignmentData* entry = ChooseByLanguage(Alignmens);
  group->SetChildAlignment(entry != nullptr ? entry->ChildAlignment : _DefaultAlignmen);
}

void LocalizedChildAlignmentLayoutGroup::OnValidate() {
  for (AlignmentData& entry : Alignmens) entry.Name = ToString(entry.Language);
}

void LocalizedChildAlignmentLayoutGroup::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedChildAlignmentLayoutGroup>(
      [](LocalizedChildAlignmentLayoutGroup& c) { c.UpdateAlignment(); });
}

// ---- LocalizedTransform ----

bool LocalizedTransform::IsCompatible() const { return RtlTransform::IsCompatibleWithScreen(&AspectRatios); }

void LocalizedTransform::UpdateTransform() {
  if (_Transform.Get() == nullptr) {
    _Transform = Engine::UI::RectTransform::Of(gameObject());
    if (_Transform.Get() != nullptr) {
      _DefaultData = RectTransformData{};
      _DefaultData.CopyFrom(_Transform);
    }
  }
  Engine::UI::RectTransform* rt = _Transform.Get();
  if (rt == nullptr || !IsCompatible()) return;
  const LocalizedTransformData* entry = ChooseByLanguage(Positions);
  RectTransformData data = entry != nullptr ? entry->Transform : _DefaultData;
  data.ApplyTo(*rt);
}

void LocalizedTransform::UpdateAll() {
  ForEachActiveAndEnabled<LocalizedTransform>([](LocalizedTransform& c) { c.UpdateTransform(); });
}

// ---- LocalizationResolutionCheck ----

void LocalizationResolutionCheck::Awake() {
  if (_Instance == nullptr) {
    _Instance = this;
    return;
  }
  SetEnabled(false);
}

void LocalizationResolutionCheck::OnDestroy() {
  if (_Instance == this) _Instance = nullptr;
}

void LocalizationResolutionCheck::Update() {
  if (_ScreenSizeChange.IsChanged()) Localization::UpdateScene();
}

}  // namespace Tarvo::Framework::UI
