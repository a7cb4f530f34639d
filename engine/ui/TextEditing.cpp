#include "engine/ui/TextEditing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8Append.h"

namespace Engine::UI {

namespace Utf8 {

namespace {
int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

template <class Units>
void Truncate(std::string& s, int max, const Units& units) {
  int used = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t c;
    const std::size_t n = DecodeAt(s, i, c);
    if (used + units(c) > max) {
      s.resize(i);
      return;
    }
    used += units(c);
    i += n;
  }
}
}  // namespace

std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (i + static_cast<std::size_t>(n) > s.size()) n = 1;
  c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  return static_cast<std::size_t>(n);
}

int Utf16Length(std::string_view s) {
  int units = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t c;
    i += DecodeAt(s, i, c);
    units += Utf16Units(c);
  }
  return units;
}

int CodePoints(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); i = NextBoundary(s, i)) ++n;
  return n;
}

void TruncateUtf16(std::string& s, int max) { Truncate(s, max, Utf16Units); }
void TruncateCodePoints(std::string& s, int max) {
  Truncate(s, max, [](char32_t) { return 1; });
}

std::size_t PrevBoundary(std::string_view s, std::size_t i) {
  if (i == 0) return 0;
  i = std::min(i, s.size()) - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

std::size_t NextBoundary(std::string_view s, std::size_t i) {
  if (i >= s.size()) return s.size();
  char32_t c;
  return std::min(s.size(), i + DecodeAt(s, i, c));
}

std::size_t Boundary(std::string_view s, std::size_t i) {
  i = std::min(i, s.size());
  while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

std::size_t LineStart(std::string_view s, std::size_t i) {
  i = std::min(i, s.size());
  const std::size_t nl = i == 0 ? std::string_view::npos : s.rfind('\n', i - 1);
  return nl == std::string_view::npos ? 0 : nl + 1;
}

std::size_t LineEnd(std::string_view s, std::size_t i) {
  const std::size_t nl = s.find('\n', i);
  return nl == std::string_view::npos ? s.size() : nl;
}

}  // namespace Utf8

namespace {

using namespace Utf8;

int Lines(std::string_view shown) { return 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n')); }

// The x of shown offset i and its line number.
Vector2 CaretAt(const TextFieldGeometry& g, std::string_view shown, std::size_t i) {
  i = std::min(i, shown.size());
  const std::size_t start = LineStart(shown, i);
  const std::string_view line = shown.substr(start, LineEnd(shown, start) - start);
  const int number = static_cast<int>(std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
  return {g.LineLeft(number, line) + g.CaretX(line, i - start), static_cast<float>(number)};
}

// The shown offset nearest a point.
std::size_t OffsetAt(const TextFieldGeometry& g, std::string_view shown, Vector2 p) {
  const float height = g.LineHeight();
  int line = height > 0 ? static_cast<int>(std::floor((p.y - g.LineTop(0)) / height)) : 0;
  line = std::clamp(line, 0, Lines(shown) - 1);
  std::size_t start = 0;
  for (int k = 0; k < line; ++k) start = LineEnd(shown, start) + 1;
  const std::size_t end = LineEnd(shown, start);
  const std::string_view text = shown.substr(start, end - start);
  const float left = g.LineLeft(line, text);
  std::size_t best = start;
  float bestDistance = std::abs(p.x - (left + g.CaretX(text, 0)));
  for (std::size_t i = NextBoundary(shown, start); i <= end && i > start; i = NextBoundary(shown, i)) {
    const float d = std::abs(p.x - (left + g.CaretX(text, i - start)));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
    if (i == end) break;
  }
  return best;
}

}  // namespace

void TextEditor::Fit(std::string_view text) {
  caret = Boundary(text, caret);
  anchor = Boundary(text, anchor);
}

void TextEditor::MoveTo(std::size_t at, bool extend, double now) {
  caret = at;
  if (!extend) anchor = at;
  caretSince = now;
}

bool TextEditor::Limit(std::string& text, const TextEditRules& rules) {
  if (rules.maxLength < 0) return false;
  const std::size_t before = text.size();
  if (rules.lengthInUtf16) {
    TruncateUtf16(text, rules.maxLength);
  } else {
    TruncateCodePoints(text, rules.maxLength);
  }
  return text.size() != before;
}

void TextEditor::Shown(std::string_view text, char32_t mask, std::string& out) {
  out.clear();
  if (mask == 0) {
    out.assign(text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); i = NextBoundary(text, i)) AppendUtf8(out, mask);
}

namespace {
std::size_t MaskBytes(char32_t mask) {
  if (mask == 0) return 0;
  std::string one;
  AppendUtf8(one, mask);
  return one.size();
}
}  // namespace

std::size_t TextEditor::ToShown(std::string_view text, std::size_t i, char32_t mask) {
  const std::size_t maskBytes = MaskBytes(mask);
  if (maskBytes == 0) return i;
  std::size_t points = 0;
  for (std::size_t k = 0; k < i && k < text.size(); k = NextBoundary(text, k)) ++points;
  return points * maskBytes;
}

std::size_t TextEditor::FromShown(std::string_view text, std::size_t shown, char32_t mask) {
  const std::size_t maskBytes = MaskBytes(mask);
  if (maskBytes == 0) return shown;
  std::size_t i = 0;
  for (std::size_t points = shown / maskBytes; points > 0 && i < text.size(); --points) i = NextBoundary(text, i);
  return i;
}

void TextEditor::PlaceAt(std::string_view text, std::string_view shown, const TextFieldGeometry& geometry, Vector2 p,
                         char32_t mask, bool extend, double now) {
  MoveTo(Boundary(text, FromShown(text, OffsetAt(geometry, shown, p), mask)), extend, now);
}

bool TextEditor::Insert(std::string& text, std::string_view insert, const TextEditRules& rules, double now) {
  Fit(text);
  const std::size_t from = SelectionStart(), to = SelectionEnd();
  std::string piece(insert);
  if (rules.maxLength >= 0) {
    const std::string_view taken = std::string_view(text).substr(from, to - from);
    const int length = rules.lengthInUtf16 ? Utf16Length(text) - Utf16Length(taken) : CodePoints(text) - CodePoints(taken);
    const int room = std::max(0, rules.maxLength - length);
    if (rules.lengthInUtf16) {
      TruncateUtf16(piece, room);
    } else {
      TruncateCodePoints(piece, room);
    }
  }
  if (piece.empty() && from == to) return false;
  text.replace(from, to - from, piece);
  MoveTo(from + piece.size(), false, now);
  return true;
}

bool TextEditor::Type(std::string& text, std::string_view typed, const TextEditRules& rules, double now) {
  std::string kept;
  for (std::size_t i = 0; i < typed.size();) {
    char32_t c;
    const std::size_t n = DecodeAt(typed, i, c);
    const bool lineBreak = c == U'\n' || c == U'\r';
    if (lineBreak ? rules.multiline : c >= 0x20 && c != 0x7F) kept.append(typed.substr(i, n));
    i += n;
  }
  if (rules.multiline) std::erase(kept, '\r');
  return !kept.empty() && Insert(text, kept, rules, now);
}

TextEditor::KeyResult TextEditor::Key(EditKey key, bool shift, std::string& text, std::string_view shown,
                                      const TextFieldGeometry& geometry, const TextEditRules& rules,
                                      TextClipboard& clipboard, double now) {
  Fit(text);
  KeyResult result{true, false};
  const bool selection = HasSelection();
  const std::size_t from = SelectionStart(), to = SelectionEnd();
  auto move = [&](std::size_t at) { MoveTo(at, shift, now); };
  auto back = [&] { move(!shift && selection ? from : PrevBoundary(text, caret)); };
  auto forth = [&] { move(!shift && selection ? to : NextBoundary(text, caret)); };
  // In a right-to-left line the arrows step the other way through the text.
  auto rightToLeft = [&] {
    const std::size_t start = LineStart(text, caret);
    return rules.mask == 0 && geometry.RightToLeft(std::string_view(text).substr(start, LineEnd(text, start) - start));
  };
  switch (key) {
    case EditKey::Left:
      rightToLeft() ? forth() : back();
      break;
    case EditKey::Right:
      rightToLeft() ? back() : forth();
      break;
    case EditKey::Home:
      move(rules.multiline ? LineStart(text, caret) : 0);
      break;
    case EditKey::End:
      move(rules.multiline ? LineEnd(text, caret) : text.size());
      break;
    case EditKey::Up:
    case EditKey::Down: {
      if (!rules.multiline) return {false, false};
      const Vector2 at = CaretAt(geometry, shown, ToShown(text, caret, rules.mask));
      const float line = at.y + (key == EditKey::Up ? -1.0f : 1.0f);
      if (line < 0 || line >= static_cast<float>(Lines(shown))) return {false, false};
      const Vector2 target(at.x, geometry.LineTop(static_cast<int>(line)) + geometry.LineHeight() * 0.5f);
      move(Boundary(text, FromShown(text, OffsetAt(geometry, shown, target), rules.mask)));
      break;
    }
    case EditKey::Backspace:
      if (!selection) anchor = PrevBoundary(text, caret);
      result.edited = Insert(text, "", rules, now);
      break;
    case EditKey::Delete:
      if (!selection) anchor = NextBoundary(text, caret);
      result.edited = Insert(text, "", rules, now);
      break;
    case EditKey::SelectAll:
      anchor = 0;
      caret = text.size();
      caretSince = now;
      break;
    case EditKey::Copy:
    case EditKey::Cut:
      if (rules.mask != 0 || !selection) break;  // a password is never copied out
      clipboard.SetText(std::string_view(text).substr(from, to - from));
      if (key == EditKey::Cut) result.edited = Insert(text, "", rules, now);
      break;
    case EditKey::Paste: {
      std::string pasted = clipboard.Text();
      std::erase(pasted, '\r');
      if (!rules.multiline) std::erase(pasted, '\n');
      result.edited = Insert(text, pasted, rules, now);
      break;
    }
    case EditKey::NewLine:
      if (!rules.multiline) return {false, false};
      result.edited = Insert(text, "\n", rules, now);
      break;
  }
  return result;
}

Rect TextEditor::CaretRect(std::string_view text, std::string_view shown, const TextFieldGeometry& geometry,
                           char32_t mask, float thickness) const {
  const Vector2 at = CaretAt(geometry, shown, ToShown(text, Boundary(text, caret), mask));
  return {at.x, geometry.LineTop(static_cast<int>(at.y)), thickness, geometry.LineHeight()};
}

bool TextEditor::CaretVisible(double now, double blinksPerSecond) const {
  if (!(blinksPerSecond > 0)) return true;
  return std::fmod(std::max(0.0, now - caretSince) * std::min(blinksPerSecond, 1000.0), 1.0) < 0.5;
}

void TextEditor::SelectionRects(std::string_view text, std::string_view shown, const TextFieldGeometry& geometry,
                                char32_t mask, std::vector<Rect>& out) const {
  out.clear();
  const std::size_t a = ToShown(text, Boundary(text, caret), mask), b = ToShown(text, Boundary(text, anchor), mask);
  for (std::size_t from = std::min(a, b), to = std::max(a, b); from < to;) {
    const std::size_t end = std::min(LineEnd(shown, from), to);
    const Vector2 p = CaretAt(geometry, shown, from), q = CaretAt(geometry, shown, end);
    out.emplace_back(std::min(p.x, q.x), geometry.LineTop(static_cast<int>(p.y)), std::abs(q.x - p.x),
                     geometry.LineHeight());
    from = end + 1;
  }
}

}  // namespace Engine::UI
