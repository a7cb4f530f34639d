// PersianText and PersianVexaText: a source text holds Persian in logical order;
// its shaped form (presentation forms in visual order) is written into a second
// text that is shown, and the source turns transparent but keeps its place in the
// layout. Converted when started, when enabled and in the first step after the
// source's text changes (only then: an unchanged source costs one comparison).
// PersianText wraps lines to the width of its optional WordWrap text, measured
// with that text's font, size and style; PersianVexaText never wraps. Text that is
// not Persian is copied unchanged. Without Source or Converted nothing happens.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::UI {

class PersianText : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Source;
  Engine::Ref<Engine::UI::Text> Converted;
  Engine::Ref<Engine::UI::Text> WordWrap;

  void UpdateText();
  void UpdateColor();

 protected:
  void OnEnable() override { UpdateText(); }
  void Start() override { UpdateText(); }
  void Update() override;
  virtual std::string Convert(const std::string& source) const;

 private:
  std::string _SourceText;
};

class PersianVexaText : public PersianText {
 protected:
  std::string Convert(const std::string& source) const override;
};

}  // namespace Tarvo::Framework::UI
