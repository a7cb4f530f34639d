// The text entry leaf controls: a one-line field (optionally passed through a text
// converter, so the stored and shown text is always the converted form), a
// multi-line area and a password field. The engine edits the stored text in place;
// a change raises TextChanged (PasswordChanged). MaxLength counts UTF-16 units, as
// the engine does, and never cuts a character in two; 0 or less is unlimited.
// Setting the text to none (std::nullopt) stores "" and notifies only on a change.
// The converter is shared with whoever made it; none converts nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/Control.h"
#include "text/ITextConverter.h"

namespace Tarvo::Framework::GUI {

// What the three share: the stored text, its limit and the change notice.
class TextControlBase : public FocusableControl {
 public:
  int MaxLength() const { return _MaxLength; }
  void SetMaxLength(int maxLength) { _MaxLength = maxLength; }

 protected:
  const std::string& StoredText() const { return _Text; }
  void SetStoredText(std::optional<std::string> text);
  // The engine's limit: none (-1) unless MaxLength is 1 or more.
  int EngineMaxLength() const { return _MaxLength >= 1 ? _MaxLength : -1; }
  std::string& Buffer() { return _Text; }
  virtual void OnStoredTextChanged() = 0;

 private:
  std::string _Text;
  int _MaxLength = 0;
};

class TextField : public TextControlBase {
 public:
  ControlEventHandler TextChanged;
  std::shared_ptr<Text::ITextConverter> Converter;
  const std::string& Text() const { return StoredText(); }
  void SetText(std::optional<std::string> text) { SetStoredText(std::move(text)); }

 protected:
  void Render() override;
  virtual void OnTextChanged() { TextChanged.Raise(this, Engine::EventArgs::Empty); }
  void OnStoredTextChanged() override { OnTextChanged(); }
};

class TextArea : public TextControlBase {
 public:
  ControlEventHandler TextChanged;
  const std::string& Text() const { return StoredText(); }
  void SetText(std::optional<std::string> text) { SetStoredText(std::move(text)); }

 protected:
  void Render() override;
  virtual void OnTextChanged() { TextChanged.Raise(this, Engine::EventArgs::Empty); }
  void OnStoredTextChanged() override { OnTextChanged(); }
};

class PasswordField : public TextControlBase {
 public:
  ControlEventHandler PasswordChanged;
  char32_t MaskChar = U'\u2022';
  const std::string& Password() const { return StoredText(); }
  void SetPassword(std::optional<std::string> password) { SetStoredText(std::move(password)); }

 protected:
  void Render() override;
  virtual void OnPasswordChanged() { PasswordChanged.Raise(this, Engine::EventArgs::Empty); }
  void OnStoredTextChanged() override { OnPasswordChanged(); }
};

}  // namespace Tarvo::Framework::GUI
