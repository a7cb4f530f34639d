/*
 * Turns keys, typed text and pointer events into edits of _text, and draws the caret and
 * selection. Input goes to _editor, which works out the new text and caret; UpdateLabel then
 * derives _shown, hands it to the Text component and switches the placeholder. CaretChanged marks
 * the caret graphic for redrawing, and that graphic asks the field for its rectangles when its
 * mesh is built. Places on screen come from a Geometry made afresh for each query, so it reflects
 * the Text's current layout. The shaping functions are shared by all fields.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

namespace {

// Both functions may be empty, so each is tested before it is called. Without a shaper text is
// drawn as it is; without rightToLeft every line runs left to right.
struct Shaping {
  InputField::TextShaper shaper;
  std::function<bool(std::string_view)> rightToLeft;
};
// A local static is built on first use, so it is ready even if SetTextShaper is called while other
// statics are being initialised.
Shaping& Shapes() {
  static Shaping shaping;
  return shaping;
}

// One clock for edits, caret moves and the blink test, so the times given to _editor can be
// compared with each other.
double Now() { return Time::realtimeSinceStartup(); }

// Lets _editor reach the clipboard through an interface. It has no state, so OnKey simply makes
// one on the stack.
class PlatformClipboard final : public TextClipboard {
 public:
  std::string Text() const override { return Clipboard::Text(); }
  void SetText(std::string_view text) override { Clipboard::SetText(text); }
};

}  // namespace

// The field's shown text as its Text lays it out: x from the text rectangle's left,
// y down from its top. Widths are of the text as drawn (shaped).
class InputField::Geometry final : public TextFieldGeometry {
 public:
  Geometry(const Text& text, bool masked) : _text(text), _masked(masked) {
    _layout = text.GenerateLayout();
    _rect = text.rectTransform().rect();
    _lineHeight = _layout.lineHeight > 0 ? _layout.lineHeight : TextGenerator::LineHeight(text.fontSize(), text.lineSpacing());
    // The alignment value counts row by row, three to a row: 5 gives column 2 (right) and row 1
    // (middle). A column or row times 0.5 is then the share of free space before the text.
    const int anchor = static_cast<int>(text.alignment());
    _column = anchor % 3;
    _row = anchor / 3;
  }
  float LineTop(int line) const override {
    if (line >= 0 && static_cast<std::size_t>(line) < _layout.lines.size()) return _layout.lines[static_cast<std::size_t>(line)].y;
    const float first = _layout.lines.empty() ? (_rect.height - _lineHeight) * 0.5f * static_cast<float>(_row)
                                              : _layout.lines.front().y;
    return first + _lineHeight * static_cast<float>(line);
  }
  float LineHeight() const override { return _lineHeight; }
  // An empty line is placed by alignment alone: centred in a width of 200, the caret stands at
  // 100.
  float LineLeft(int line, std::string_view lineText) const override {
    if (line >= 0 && static_cast<std::size_t>(line) < _layout.lines.size() && !lineText.empty())
      return _layout.lines[static_cast<std::size_t>(line)].x;
    return (_rect.width - Width(lineText)) * 0.5f * static_cast<float>(_column);
  }
  // Takes the line unshaped, with offset counted in it; Width shapes each piece before measuring,
  // so the caret follows the letters as drawn.
  float CaretX(std::string_view line, std::size_t offset) const override {
    return ShapedCaretX(line, offset, RightToLeft(line), [this](std::string_view piece) { return Width(piece); });
  }
  // Masked text is neither shaped nor reversed: its direction would say something about mask
  // characters, not about the hidden text.
  bool RightToLeft(std::string_view line) const override {
    const Shaping& s = Shapes();
    return !_masked && s.rightToLeft && s.rightToLeft(line);
  }
  const Rect& rect() const { return _rect; }

 private:
  float Width(std::string_view piece) const {
    if (piece.empty()) return 0;
    const Shaping& s = Shapes();
    return _text.MeasureLineWidth(!_masked && s.shaper ? s.shaper(piece) : std::string(piece));
  }
  const Text& _text;  // not a Ref: the geometry lives inside one call of its field
  bool _masked;
  TextLayout _layout;
  Rect _rect;
  float _lineHeight = 0;
  int _column = 0, _row = 0;
};

// ---- the caret graphic ----

void InputFieldCaret::SetField(InputField* field) {
  _field = Ref<InputField>(field);
  SetVerticesDirty();
}

// Adds nothing without a focused field. The selection goes in before the caret, so the caret is
// drawn over it. The coordinates fit because FitCaret keeps this rectangle equal to the text's.
void InputFieldCaret::OnPopulateMesh(Mesh& mesh) {
  _selection.clear();
  const InputField* field = _field.Get();
  if (field == nullptr || !field->isFocused()) return;
  const Rect r = rectTransform().rect();
  // Geometry runs y down from the top; the mesh is y up from the pivot.
  auto add = [&](const Rect& g, const Color& c) {
    // With r = (-100, -50, 200, 100), a caret at (10, 20) of size 2 x 16 becomes the quad from
    // (-90, 14) to (-88, 30).
    mesh.AddQuad({r.x + g.x, r.y + r.height - g.y - g.height}, {r.x + g.x + g.width, r.y + r.height - g.y}, {0, 0},
                 {1, 1}, Color32(c));
  };
  field->SelectionRects(_selection);
  for (const Rect& s : _selection) add(s, field->selectionColor());
  Rect caret;
  const Text* text = field->textComponent();
  if (field->CaretVisible() && field->CaretRect(caret)) add(caret, text != nullptr ? text->color() : Color(0, 0, 0, 1));
}

// ---- the field ----

void InputField::SetTextShaper(TextShaper shaper, std::function<bool(std::string_view)> rightToLeft) {
  // Replaces both functions for all fields. Labels already shown are not refreshed here; a field
  // picks up the new shaper at its next UpdateLabel.
  Shapes() = {std::move(shaper), std::move(rightToLeft)};
}

// Built anew for each use, so a changed setting counts at once. A mask of 0 means none, and a
// limit of 0 becomes -1, no limit. Length is not counted in UTF-16 units, where a character beyond
// U+FFFF would take two.
TextEditRules InputField::Rules() const {
  TextEditRules rules;
  rules.mask = _contentType == ContentType::Password ? _asteriskChar : 0;
  rules.maxLength = _characterLimit > 0 ? _characterLimit : -1;
  rules.lengthInUtf16 = false;
  return rules;
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

// The limit is applied before the comparison, so a text that is cut back to the current one
// changes nothing and raises nothing. The event comes last: a listener then finds text, caret and
// label in agreement, and may set the text again.
void InputField::Set(std::string text, bool notify) {
  TextEditor::Limit(text, Rules());
  if (text == _text) return;
  _text = std::move(text);
  _editor.Fit(_text);
  UpdateLabel();
  if (notify) _onValueChanged.Raise(_text);
}

void InputField::SetCharacterLimit(int n) {
  // A negative limit counts as none. Setting the same text again applies the new limit, and
  // listeners hear of it just when that shortens the text.
  _characterLimit = n < 0 ? 0 : n;
  Set(_text, true);
}

void InputField::SetContentType(ContentType type) {
  if (type == _contentType) return;
  _contentType = type;
  UpdateLabel();
}

// Refusing 0 matters most: Rules uses it for "no mask", so a password field would show its text.
void InputField::SetAsteriskChar(char32_t c) {
  // A mask must be a printable code point the text may hold.
  if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == _asteriskChar) return;
  _asteriskChar = c;
  UpdateLabel();
}

void InputField::SetTextComponent(Text* t) {
  _textComponent = Ref<Text>(t);
  // The caret is a sibling of the old text, so it can't be kept. Caret() makes another beside the
  // new text when it is next needed.
  if (InputFieldCaret* caret = _caret.Get()) Destroy(caret->gameObject());
  _caret.Reset();
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  _placeholder = Ref<Graphic>(g);
  UpdateLabel();
}

void InputField::SetSelectionColor(const Color& c) {
  _selectionColor = c;
  CaretChanged();
}

// Must follow each change of _text, mask or text component. When unmasked, _shown may hold shaped
// text whose offsets differ from those of _text, so it serves for display and not for placing the
// caret. The placeholder depends on the text alone, not on focus.
void InputField::UpdateLabel() {
  const TextEditRules rules = Rules();
  if (rules.mask != 0) {
    TextEditor::Shown(_text, rules.mask, _shown);
  } else if (Shapes().shaper) {
    _shown = Shapes().shaper(_text);
  } else {
    _shown = _text;
  }
  if (Text* t = _textComponent.Get()) t->SetText(_shown);
  if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
  CaretChanged();
}

void InputField::MoveCaret(std::size_t position, bool extendSelection) {
  // Positions are byte offsets into _text: 9 in a text of 5 bytes becomes 5, the end.
  _editor.MoveTo(std::min(position, _text.size()), extendSelection, Now());
  _editor.Fit(_text);
  CaretChanged();
}

// Over the text's rectangle wherever the text moves.
void InputField::FitCaret(InputFieldCaret& caret, const Text& text) {
  // Equal anchors, pivot, size and position give an equal rectangle because both have the same
  // parent. Update calls this every frame while focused, so each value is compared first and
  // unchanged ones are not set again.
  RectTransform& rt = caret.rectTransform();
  const RectTransform& textRt = text.rectTransform();
  if (rt.anchorMin() != textRt.anchorMin()) rt.SetAnchorMin(textRt.anchorMin());
  if (rt.anchorMax() != textRt.anchorMax()) rt.SetAnchorMax(textRt.anchorMax());
  if (rt.pivot() != textRt.pivot()) rt.SetPivot(textRt.pivot());
  if (rt.sizeDelta() != textRt.sizeDelta()) rt.SetSizeDelta(textRt.sizeDelta());
  if (rt.anchoredPosition() != textRt.anchoredPosition()) rt.SetAnchoredPosition(textRt.anchoredPosition());
}

// Creates the caret on first need. Returns null while there is no text, or if the text has no
// parent to hold a sibling.
InputFieldCaret* InputField::Caret() {
  if (InputFieldCaret* caret = _caret.Get()) return caret;
  Text* text = _textComponent.Get();
  if (text == nullptr || text->gameObject().Parent() == nullptr) return nullptr;
  // A sibling just before the text, over the same rectangle: the selection under the letters.
  SceneObject& textObject = text->gameObject();
  auto object = SceneObject::Create("Caret", textObject.Parent());
  object->AddComponent<RectTransform>();
  object->AddComponent<LayoutElement>().SetIgnoreLayout(true);  // no part of a layout the text is in
  // Taking the text's own index moves the text up by one: with the text at 2, the caret gets 2 and
  // the text 3.
  object->SetSiblingIndex(textObject.SiblingIndex());
  auto& caret = object->AddComponent<InputFieldCaret>();
  // The caret graphic spans the whole text, so as a raycast target it could take presses meant for
  // the field.
  caret.SetRaycastTarget(false);
  caret.SetField(this);
  _caret = Ref<InputFieldCaret>(caret);
  FitCaret(caret, *text);
  return &caret;
}

void InputField::CaretChanged() {
  // Remembers what is about to be drawn; Update compares against it to notice the next blink.
  _caretShown = CaretVisible();
  if (InputFieldCaret* caret = _caret.Get()) caret->SetVerticesDirty();
}

void InputField::Update() {
  Selectable::Update();
  if (!_focused) return;
  // Asked for each frame, so a caret dropped by SetTextComponent comes back while the field stays
  // focused.
  InputFieldCaret* caret = Caret();
  const Text* text = _textComponent.Get();
  if (caret == nullptr || text == nullptr) return;
  FitCaret(*caret, *text);
  // The blink redraws only when the caret appears or goes.
  if (CaretVisible() != _caretShown) CaretChanged();
}

// Focus ends here without raising _onEndEdit, unlike in OnDeselect.
void InputField::OnDisable() {
  Selectable::OnDisable();
  _focused = false;
  CaretChanged();
}

// The caret object lives under the text's parent, not necessarily under the field, so it has to be
// destroyed explicitly.
void InputField::OnDestroy() {
  if (InputFieldCaret* caret = _caret.Get()) Destroy(caret->gameObject());
}

// Returns false and leaves the argument untouched without focus or a text. The rectangle is in
// Geometry's coordinates, y down from the top.
bool InputField::CaretRect(Rect& caret) const {
  const Text* text = _textComponent.Get();
  if (!_focused || text == nullptr) return false;
  const TextEditRules rules = Rules();
  const Geometry geometry(*text, rules.mask != 0);
  // Unmasked, the raw _text is passed and not _shown, because Geometry shapes what it measures;
  // shaped text would be shaped twice.
  const std::string_view shown = rules.mask != 0 ? std::string_view(_shown) : std::string_view(_text);
  // The caret is a sixteenth of the line height wide, but at least 1: a line of 40 gives 2.5, one
  // of 12 gives 1.
  caret = _editor.CaretRect(_text, shown, geometry, rules.mask, std::max(1.0f, geometry.LineHeight() / 16.0f));
  return true;
}

bool InputField::CaretVisible() const { return _focused && _editor.CaretVisible(Now(), _caretBlinkRate); }

void InputField::SelectionRects(std::vector<Rect>& out) const {
  // Cleared before the early return, so a caller reusing its vector gets no rectangles from the
  // previous call.
  out.clear();
  const Text* text = _textComponent.Get();
  if (!_focused || text == nullptr) return;
  const TextEditRules rules = Rules();
  const std::string_view shown = rules.mask != 0 ? std::string_view(_shown) : std::string_view(_text);
  _editor.SelectionRects(_text, shown, Geometry(*text, rules.mask != 0), rules.mask, out);
}

// May be called repeatedly: a press and the click after it both come here, and the _focused test
// keeps the second call from moving the caret away from where the press put it.
void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (EventSystem::currentSelectedGameObject() != &gameObject()) EventSystem::SetSelectedGameObject(&gameObject());
  if (!_focused) {
    // Focus from the keyboard or code starts with the caret at the end.
    _focused = true;
    _editor.MoveTo(_text.size(), false, Now());
  }
  Caret();
  CaretChanged();
}

// Raises no event and leaves the object selected, so Return can open the field again through
// OnKey.
void InputField::DeactivateInputField() {
  _focused = false;
  CaretChanged();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  // After Return has ended the edit, _focused is already false, so _onEndEdit isn't raised a
  // second time.
  if (_focused) {
    DeactivateInputField();
    _onEndEdit.Raise(_text);
  }
}

bool InputField::PointInText(const Vector2& screen, Vector2& out) const {
  const Text* text = _textComponent.Get();
  Vector2 local;
  if (text == nullptr || !text->rectTransform().WorldToLocal(screen, local)) return false;
  const Rect r = text->rectTransform().rect();
  // Turns y-up local coordinates into Geometry's: in a rectangle (-100, -50, 200, 100), the point
  // (-90, 30) becomes (10, 20). Points outside are converted too, so a drag past the edge still
  // counts.
  out = {local.x - r.x, r.y + r.height - local.y};
  return true;
}

void InputField::PlaceAt(const Vector2& screen, bool extend) {
  const Text* text = _textComponent.Get();
  Vector2 p;
  if (text == nullptr || !PointInText(screen, p)) return;
  const TextEditRules rules = Rules();
  const std::string_view shown = rules.mask != 0 ? std::string_view(_shown) : std::string_view(_text);
  _editor.PlaceAt(_text, shown, Geometry(*text, rules.mask != 0), p, rules.mask, extend, Now());
  CaretChanged();
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  // Read before ActivateInputField sets _focused. Shift extends the selection just in a field that
  // was already focused; otherwise a first shift-click would select from the end of the text,
  // where focus puts the caret.
  const bool wasFocused = _focused;
  ActivateInputField();
  // A synthetic press elsewhere (a click on the object itself) leaves the caret where focus put it.
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (own != nullptr && own->ContainsWorldPoint(e.position)) PlaceAt(e.position, wasFocused && EventSystem::shiftHeld());
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnBeginDrag(PointerEventData& e) {
  if (_focused && e.button == PointerButton::Left) PlaceAt(e.position, true);
}

void InputField::OnDrag(PointerEventData& e) {
  if (_focused && e.button == PointerButton::Left) PlaceAt(e.position, true);
}

// The label is refreshed before listeners are told. A key that changed no text may still have
// moved the caret or selection, so that case redraws too.
void InputField::Edited(bool edited) {
  if (edited) {
    UpdateLabel();
    _onValueChanged.Raise(_text);
  } else {
    CaretChanged();
  }
}

// Returns true when the field has used the key. While focused it also claims keys it does nothing
// with, apart from Up, Down and Tab; unfocused, it takes Return alone, to start editing.
bool InputField::OnKey(Key key) {
  if (!_focused) {
    if (key != Key::Return) return false;
    ActivateInputField();
    return true;
  }
  const bool command = EventSystem::commandHeld();
  EditKey edit;
  switch (key) {
    case Key::LeftArrow: edit = EditKey::Left; break;
    case Key::RightArrow: edit = EditKey::Right; break;
    case Key::Home: edit = EditKey::Home; break;
    case Key::End: edit = EditKey::End; break;
    case Key::Backspace: edit = EditKey::Backspace; break;
    case Key::Delete: edit = EditKey::Delete; break;
    case Key::A:
    case Key::C:
    case Key::X:
    case Key::V:
      if (!command) return true;  // typed letters arrive as text
      edit = key == Key::A ? EditKey::SelectAll : key == Key::C ? EditKey::Copy : key == Key::X ? EditKey::Cut : EditKey::Paste;
      break;
    case Key::Return:
      // Focus is dropped first, so a listener to _onEndEdit already finds the field inactive.
      DeactivateInputField();
      _onEndEdit.Raise(_text);
      return true;
    case Key::UpArrow:
    case Key::DownArrow:
    case Key::Tab:
      return false;  // they leave the field
    default:
      return true;
  }
  const Text* text = _textComponent.Get();
  const TextEditRules rules = Rules();
  const std::string_view shown = rules.mask != 0 ? std::string_view(_shown) : std::string_view(_text);
  PlatformClipboard clipboard;
  // Without a text to measure, the caret still moves and edits; only its place on screen is unknown.
  class Unmeasured final : public TextFieldGeometry {
   public:
    float LineTop(int) const override { return 0; }
    float LineHeight() const override { return 0; }
    float LineLeft(int, std::string_view) const override { return 0; }
    float CaretX(std::string_view, std::size_t) const override { return 0; }
  };
  // The shown text may view the text itself: the edit works on a copy.
  std::string edited = _text;
  const bool shift = EventSystem::shiftHeld();
  const TextEditor::KeyResult result =
      text != nullptr ? _editor.Key(edit, shift, edited, shown, Geometry(*text, rules.mask != 0), rules, clipboard, Now())
                      : _editor.Key(edit, shift, edited, shown, Unmeasured(), rules, clipboard, Now());
  // Safe for the view in shown, which may point into _text, since the edit has finished and shown
  // isn't used again. Without an edit the copy is discarded.
  if (result.edited) _text = std::move(edited);
  Edited(result.edited);
  return true;
}

void InputField::OnTextInput(std::string_view text) {
  if (!_focused || text.empty()) return;
  // Type changes _text directly: no view of it is passed along, so no copy is needed as in OnKey.
  Edited(_editor.Type(_text, text, Rules(), Now()));
}

}  // namespace Engine::UI
