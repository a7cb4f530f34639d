/*
 * Reads the frame rate meter each frame, puts the number through a checked format and shows it in
 * the text, tinted by rate. GetReferences finds both components on the same object, and Update
 * does nothing unless both are there. The check comes before StringFormat, so a malformed pattern
 * is not passed to it.
 */
#include "input/modules/ShowFPS.h"

#include "base/modules/FramePerSecond.h"
#include "core/localization/StringFormat.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::Modules {
namespace {

// Every item names argument 0 and every brace is closed or doubled.
bool Sound(const std::string& format) {
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        ++i;
        continue;
      }
      const size_t end = format.find('}', i);
      if (end == std::string::npos) return false;
      const std::string item = format.substr(i + 1, end - i - 1);
      // For "{0:F2}" the item is "0:F2", argument 0 and then a colon, so it passes. "{}", "{1}"
      // and "{01}" are refused.
      if (item.empty() || item[0] != '0' || (item.size() > 1 && item[1] != ':' && item[1] != ',')) return false;
      // Jumps to the closing brace, which would otherwise be met next as a stray one and refused.
      i = end;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        ++i;
        continue;
      }
      return false;
    }
  }
  return true;
}

}  // namespace

void ShowFPS::GetReferences() {
  DynamicBehaviour::GetReferences();
  if (auto* text = gameObject().GetComponent<Engine::UI::Text>()) _UIText = Engine::Ref<Engine::UI::Text>(*text);
  if (auto* fps = gameObject().GetComponent<FramePerSecond>()) _FPS = Engine::Ref<FramePerSecond>(*fps);
}

void ShowFPS::Update() {
  DynamicBehaviour::Update();
  Engine::UI::Text* text = _UIText.Get();
  FramePerSecond* meter = _FPS.Get();
  if (text == nullptr || meter == nullptr) return;
  const int fps = meter->FPS();
  if (Sound(Format)) {
    text->SetText(StringFormat(Format, {static_cast<float>(fps)}));
  } else {
    // The last reported format is kept and compared, so the same one warns once and a different
    // broken one warns again.
    if (_Warned != Format) {
      Engine::Log::Warning("The frame rate format '" + Format + "' is not valid; it is shown as written");
      _Warned = Format;
    }
    text->SetText(Format);
  }
  if (!MaterialColor) return;
  if (fps < 10) {
    text->SetColor(Engine::Color(1, 0, 0, 1));
  } else if (fps < 30) {
    text->SetColor(Engine::Color(1, 0.92156863f, 0.015686275f, 1));
  } else {
    text->SetColor(Engine::Color(0, 1, 0, 1));
  }
}

}  // namespace Tarvo::Framework::Modules
