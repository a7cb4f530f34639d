// InputField: editable text at a caret (UI::TextEditor, shared with the
// immediate-mode GUI's fields). A click (real or synthetic) selects it and starts
// editing, with the caret where the click fell; dragging and shift+clicks select.
// While editing: the arrows, Home and End move the caret (shift selects), Backspace
// and Delete take the selection or the letter before or after the caret, Ctrl+A
// selects all, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste through the platform's
// clipboard (UI::Clipboard), typed text (the platform's text input, so any keyboard
// layout) replaces the selection, all up to characterLimit code points (0: no
// limit). Return ends editing (onEndEdit), Escape cancels editing and keeps the
// text; Up, Down and Tab leave the field. The caret blinks (caretBlinkRate), on
// for the first half of each blink from its last move, with the selection drawn under it, both by a graphic the
// field adds under its textComponent. The text shows in textComponent (the
// placeholder while it is empty): a password's as one asteriskChar a letter, any
// other through the text shaper when one is set (SetTextShaper: the game shapes
// right-to-left text into presentation forms in visual order), so a right-to-left
// line gets its caret and selection where its glyphs stand and its arrows step the
// way the letters look. The caret and selection anchor are byte offsets into text().
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditing.h"

namespace Engine::UI {

class Text;
class InputField;

// The caret and selection of an input field, drawn in its text's rectangle.
class InputFieldCaret : public Graphic {
 public:
  void SetField(InputField* field);
  InputField* field() const { return _field.Get(); }
  // The rectangles as last drawn, in the text's local space (tests, the picture).
  const std::vector<Rect>& selectionRects() const { return _selection; }

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  Ref<InputField> _field;
  std::vector<Rect> _selection;
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IKeyInputHandler,
                   public ICancelHandler {
 public:
  enum class ContentType { Standard, Password };

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int n);
  ContentType contentType() const { return _contentType; }
  void SetContentType(ContentType type);
  char32_t asteriskChar() const { return _asteriskChar; }
  void SetAsteriskChar(char32_t c);
  Text* textComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* g);
  // Blinks a second (0 or less: the caret stays on).
  float caretBlinkRate() const { return _caretBlinkRate; }
  void SetCaretBlinkRate(float rate) { _caretBlinkRate = rate; }
  Color selectionColor() const { return _selectionColor; }
  void SetSelectionColor(const Color& c);
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();
  Event<const std::string&>& onValueChanged() { return _onValueChanged; }
  Event<const std::string&>& onEndEdit() { return _onEndEdit; }

  std::size_t caretPosition() const { return _editor.caret; }
  std::size_t selectionAnchorPosition() const { return _editor.anchor; }
  // Places the caret (shift: keeps the anchor); at code point boundaries.
  void MoveCaret(std::size_t position, bool extendSelection = false);
  // The text as shown: the mask for a password, else shaped.
  const std::string& shownText() const { return _shown; }
  // The caret's and the selection's rectangles in the text's local space, and
  // whether the caret shows now; empty while not editing.
  bool CaretRect(Rect& caret) const;
  bool CaretVisible() const;
  void SelectionRects(std::vector<Rect>& out) const;

  // How every field shows its text: the shaping of a piece of logical text for
  // display, and which lines read right to left. Empty: as written, left to right.
  using TextShaper = std::function<std::string(std::string_view)>;
  static void SetTextShaper(TextShaper shaper, std::function<bool(std::string_view)> rightToLeft);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool OnKey(Key key) override;
  void OnTextInput(std::string_view text) override;
  void OnCancel() override { DeactivateInputField(); }
  void OnDeselect() override;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class Geometry;
  void Set(std::string text, bool notify);
  void UpdateLabel();
  void Edited(bool edited);
  TextEditRules Rules() const;
  // The pointer in the text's geometry (x from its left, y down from its top).
  bool PointInText(const Vector2& screen, Vector2& out) const;
  void PlaceAt(const Vector2& screen, bool extend);
  InputFieldCaret* Caret();
  static void FitCaret(InputFieldCaret& caret, const Text& text);
  void CaretChanged();

  std::string _text;
  std::string _shown;
  int _characterLimit = 0;
  ContentType _contentType = ContentType::Standard;
  char32_t _asteriskChar = U'*';
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  Ref<InputFieldCaret> _caret;
  Color _selectionColor = Color(0.66f, 0.81f, 1.0f, 0.75f);
  float _caretBlinkRate = 1.0f;
  TextEditor _editor;
  bool _focused = false;
  bool _caretShown = false;
  Event<const std::string&> _onValueChanged;
  Event<const std::string&> _onEndEdit;
};

}  // namespace Engine::UI
