// TextEditing: the editing of a text field's content at a caret, shared by the
// screen UI's InputField and the immediate-mode GUI's text fields.
//
// The caret and the other end of the selection (the anchor) are byte offsets into
// the text, kept at code point boundaries. A field shows either the text or, for a
// password, one mask character per code point; the caret maths runs on the shown
// text and maps back. A field tells where its shown lines stand and how wide their
// text is drawn through TextFieldGeometry (x right, y down, in its own units), so a
// right-to-left line shaped for display gets its caret where its glyphs stand and
// its arrows step the way the letters look. A password is never copied out.
// Lengths count UTF-16 units or code points, as the field asks; text beyond the
// length is cut at a code point boundary. Pure: no clock, clipboard or drawing of
// its own; the caller passes the time and the clipboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {

namespace Utf8 {
// The code point at byte i (a stray byte reads as itself) and its length in bytes.
std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& c);
int Utf16Length(std::string_view s);
int CodePoints(std::string_view s);
// Cuts `s` to at most `max` UTF-16 units (or code points), at a code point boundary.
void TruncateUtf16(std::string& s, int max);
void TruncateCodePoints(std::string& s, int max);
std::size_t PrevBoundary(std::string_view s, std::size_t i);
std::size_t NextBoundary(std::string_view s, std::size_t i);
// i moved back to a code point boundary, at most the size.
std::size_t Boundary(std::string_view s, std::size_t i);
std::size_t LineStart(std::string_view s, std::size_t i);
std::size_t LineEnd(std::string_view s, std::size_t i);
}  // namespace Utf8

class TextFieldGeometry {
 public:
  virtual ~TextFieldGeometry() = default;
  // Where each shown line stands (0 the first) and the height of every line.
  virtual float LineTop(int line) const = 0;
  virtual float LineHeight() const = 0;
  virtual float LineLeft(int line, std::string_view lineText) const = 0;
  // From a shown line's left edge to the caret before byte `offset` of it, as drawn.
  virtual float CaretX(std::string_view lineText, std::size_t offset) const = 0;
  // Whether a line of the (unmasked) text reads right to left.
  virtual bool RightToLeft(std::string_view lineText) const { return false; }
};

// The caret x of a line shaped for display: a right-to-left line starts at its right
// edge. `width` measures a piece of logical text as it is drawn once shaped.
template <class Width>
float ShapedCaretX(std::string_view line, std::size_t offset, bool rightToLeft, const Width& width) {
  const std::string_view prefix = line.substr(0, offset < line.size() ? offset : line.size());
  if (!rightToLeft) return width(prefix);
  const float x = width(line) - width(prefix);
  return x > 0 ? x : 0;
}

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

enum class EditKey { Left, Right, Up, Down, Home, End, Backspace, Delete, SelectAll, Copy, Cut, Paste, NewLine };

struct TextEditRules {
  bool multiline = false;
  char32_t mask = 0;  // a password's: shown for every code point, never copied
  int maxLength = -1;  // none when negative
  bool lengthInUtf16 = true;  // else code points
};

class TextEditor {
 public:
  std::size_t caret = 0;
  std::size_t anchor = 0;
  double caretSince = 0;  // when the caret last moved: it blinks from then

  bool HasSelection() const { return caret != anchor; }
  std::size_t SelectionStart() const { return caret < anchor ? caret : anchor; }
  std::size_t SelectionEnd() const { return caret < anchor ? anchor : caret; }
  // Both ends inside the text, on code point boundaries.
  void Fit(std::string_view text);
  void MoveTo(std::size_t at, bool extend, double now);
  // Cuts the text to the rules' length; true when it was longer.
  static bool Limit(std::string& text, const TextEditRules& rules);

  // What the field shows (the text, or its mask) and offsets between the two.
  static void Shown(std::string_view text, char32_t mask, std::string& out);
  static std::size_t ToShown(std::string_view text, std::size_t i, char32_t mask);
  static std::size_t FromShown(std::string_view text, std::size_t shown, char32_t mask);

  // The caret at the shown offset nearest `p`; `extend` keeps the anchor (drags, shift clicks).
  void PlaceAt(std::string_view text, std::string_view shown, const TextFieldGeometry& geometry, Vector2 p,
               char32_t mask, bool extend, double now);
  // Replaces the selection by `insert`, as much of it as the length lets in; true when the text changed.
  bool Insert(std::string& text, std::string_view insert, const TextEditRules& rules, double now);
  // Typed text: control characters dropped, line breaks only in a multi-line field.
  bool Type(std::string& text, std::string_view typed, const TextEditRules& rules, double now);

  struct KeyResult {
    bool used = false;    // the key is one the editor acts on here
    bool edited = false;  // the text changed
  };
  KeyResult Key(EditKey key, bool shift, std::string& text, std::string_view shown, const TextFieldGeometry& geometry,
                const TextEditRules& rules, TextClipboard& clipboard, double now);

  // Drawing: the caret's rectangle (`thickness` wide), whether it shows at `now`
  // (the first half of every blink since it moved; `blinksPerSecond` 0 or less:
  // always), and one rectangle per selected line.
  Rect CaretRect(std::string_view text, std::string_view shown, const TextFieldGeometry& geometry, char32_t mask,
                 float thickness) const;
  bool CaretVisible(double now, double blinksPerSecond = 1.0) const;
  void SelectionRects(std::string_view text, std::string_view shown, const TextFieldGeometry& geometry, char32_t mask,
                      std::vector<Rect>& out) const;
};

}  // namespace Engine::UI
