/*
 * Builds the Persian letter table and fills the paged lookup from code units to shared entries.
 * The constructor makes one object per table row, then registers each row's keys, with the Latin
 * keyboard keys last when asked for. CreateMap is the one place that writes the lookup: it keeps
 * the objects alive, refuses a key already taken and reports each added key to the change counter.
 * Switching digit families rewrites the ten digit objects in place and leaves the lookup alone.
 */
#include "text/PersianCharacterMap.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/Exceptions.h"
#include "text/Utf.h"

namespace Tarvo::Framework::Text {
namespace {

using E = PersianCharacterMap::Entry;

struct Row {
  E entry;
  char16_t initial, medial, final, isolated;
  bool joinsPrevious, joinsNext;
  // Yeh has the longest list, its four forms plus 0x0649, 0x064A and 0x06CC; it fills all seven
  // places and so has no ending 0. Shorter lists get their zeros from aggregate initialization.
  // U+0000 cannot be a key in this table.
  std::array<char16_t, 7> keys;  // in the order added; 0 ends the list
};

// The letter table, in table order. Forms: initial, medial, final, isolated.
// Keys: the forms first, then the base letter(s), then the other inputs.
constexpr Row kTable[] = {
    {E::Alef,                0xFE8D, 0xFE8D, 0xFE8E, 0xFE8D, true , false, {0xFE8E, 0xFE8D, 0x0627}},  // 1
    {E::Beh,                 0xFE91, 0xFE92, 0xFE90, 0xFE8F, true , true , {0xFE91, 0xFE92, 0xFE90, 0xFE8F, 0x0628}},  // 2
    {E::Peh,                 0xFB58, 0xFB59, 0xFB57, 0xFB56, true , true , {0xFB58, 0xFB59, 0xFB57, 0xFB56, 0x067E}},  // 3
    {E::Teh,                 0xFE97, 0xFE98, 0xFE96, 0xFE95, true , true , {0xFE97, 0xFE98, 0xFE96, 0xFE95, 0x062A}},  // 4
    {E::Theh,                0xFE9B, 0xFE9C, 0xFE9A, 0xFE99, true , true , {0xFE9B, 0xFE9C, 0xFE9A, 0xFE99, 0x062B}},  // 5
    {E::Jeem,                0xFE9F, 0xFEA0, 0xFE9E, 0xFE9D, true , true , {0xFE9F, 0xFEA0, 0xFE9E, 0xFE9D, 0x062C}},  // 6
    {E::Cheh,                0xFB7C, 0xFB7D, 0xFB7B, 0xFB7A, true , true , {0xFB7C, 0xFB7D, 0xFB7B, 0xFB7A, 0x0686}},  // 7
    {E::Hah,                 0xFEA3, 0xFEA4, 0xFEA2, 0xFEA1, true , true , {0xFEA3, 0xFEA4, 0xFEA2, 0xFEA1, 0x062D}},  // 8
    {E::Khah,                0xFEA7, 0xFEA8, 0xFEA6, 0xFEA5, true , true , {0xFEA7, 0xFEA8, 0xFEA6, 0xFEA5, 0x062E}},  // 9
    {E::Dal,                 0xFEA9, 0xFEA9, 0xFEAA, 0xFEA9, true , false, {0xFEAA, 0xFEA9, 0x062F}},  // 10
    {E::Thal,                0xFEAB, 0xFEAB, 0xFEAC, 0xFEAB, true , false, {0xFEAC, 0xFEAB, 0x0630}},  // 11
    {E::Reh,                 0xFEAD, 0xFEAD, 0xFEAE, 0xFEAD, true , false, {0xFEAE, 0xFEAD, 0x0631}},  // 12
    {E::Zain,                0xFEAF, 0xFEAF, 0xFEB0, 0xFEAF, true , false, {0xFEB0, 0xFEAF, 0x0632}},  // 13
    {E::Jeh,                 0xFB8A, 0xFB8A, 0xFB8B, 0xFB8A, true , false, {0xFB8B, 0xFB8A, 0x0698}},  // 14
    {E::Seen,                0xFEB3, 0xFEB4, 0xFEB2, 0xFEB1, true , true , {0xFEB3, 0xFEB4, 0xFEB2, 0xFEB1, 0x0633}},  // 15
    {E::Sheen,               0xFEB7, 0xFEB8, 0xFEB6, 0xFEB5, true , true , {0xFEB7, 0xFEB8, 0xFEB6, 0xFEB5, 0x0634}},  // 16
    {E::Sad,                 0xFEBB, 0xFEBC, 0xFEBA, 0xFEB9, true , true , {0xFEBB, 0xFEBC, 0xFEBA, 0xFEB9, 0x0635}},  // 17
    {E::Dad,                 0xFEBF, 0xFEC0, 0xFEBE, 0xFEBD, true , true , {0xFEBF, 0xFEC0, 0xFEBE, 0xFEBD, 0x0636}},  // 18
    {E::Tah,                 0xFEC3, 0xFEC4, 0xFEC2, 0xFEC1, true , true , {0xFEC3, 0xFEC4, 0xFEC2, 0xFEC1, 0x0637}},  // 19
    {E::Zah,                 0xFEC7, 0xFEC8, 0xFEC6, 0xFEC5, true , true , {0xFEC7, 0xFEC8, 0xFEC6, 0xFEC5, 0x0638}},  // 20
    {E::Ain,                 0xFECB, 0xFECC, 0xFECA, 0xFEC9, true , true , {0xFECB, 0xFECC, 0xFECA, 0xFEC9, 0x0639}},  // 21
    {E::Ghain,               0xFECF, 0xFED0, 0xFECE, 0xFECD, true , true , {0xFECF, 0xFED0, 0xFECE, 0xFECD, 0x063A}},  // 22
    {E::Feh,                 0xFED3, 0xFED4, 0xFED2, 0xFED1, true , true , {0xFED3, 0xFED4, 0xFED2, 0xFED1, 0x0641}},  // 23
    {E::Qaf,                 0xFED7, 0xFED8, 0xFED6, 0xFED5, true , true , {0xFED7, 0xFED8, 0xFED6, 0xFED5, 0x0642}},  // 24
    {E::Kaf,                 0xFEDB, 0xFEDC, 0xFEDA, 0xFED9, true , true , {0xFEDB, 0xFEDC, 0xFEDA, 0xFED9, 0x06A9, 0x0643}},  // 25
    {E::Gaf,                 0xFB94, 0xFB95, 0xFB93, 0xFB92, true , true , {0xFB94, 0xFB95, 0xFB93, 0xFB92, 0x06AF}},  // 26
    {E::Lam,                 0xFEDF, 0xFEE0, 0xFEDE, 0xFEDD, true , true , {0xFEDF, 0xFEE0, 0xFEDE, 0xFEDD, 0x0644}},  // 27
    {E::Meem,                0xFEE3, 0xFEE4, 0xFEE2, 0xFEE1, true , true , {0xFEE3, 0xFEE4, 0xFEE2, 0xFEE1, 0x0645}},  // 28
    {E::Noon,                0xFEE7, 0xFEE8, 0xFEE6, 0xFEE5, true , true , {0xFEE7, 0xFEE8, 0xFEE6, 0xFEE5, 0x0646}},  // 29
    {E::Waw,                 0xFEED, 0xFEED, 0xFEEE, 0xFEED, true , false, {0xFEEE, 0xFEED, 0x0648}},  // 30
    {E::Heh,                 0xFEEB, 0xFEEC, 0xFEEA, 0xFEE9, true , true , {0xFEEB, 0xFEEC, 0xFEEA, 0xFEE9, 0x0647}},  // 31
    {E::Yeh,                 0xFBFE, 0xFBFF, 0xFBFD, 0xFBFC, true , true , {0xFBFE, 0xFBFF, 0xFBFD, 0xFBFC, 0x0649, 0x064A, 0x06CC}},  // 32
    {E::Zero,                0x0660, 0x0660, 0x0660, 0x0660, false, false, {0x0030, 0x0660, 0x06F0}},  // 33
    {E::One,                 0x0661, 0x0661, 0x0661, 0x0661, false, false, {0x0031, 0x0661, 0x06F1}},  // 34
    {E::Two,                 0x0662, 0x0662, 0x0662, 0x0662, false, false, {0x0032, 0x0662, 0x06F2}},  // 35
    {E::Three,               0x0663, 0x0663, 0x0663, 0x0663, false, false, {0x0033, 0x0663, 0x06F3}},  // 36
    {E::Four,                0x0664, 0x0664, 0x0664, 0x0664, false, false, {0x0034, 0x0664, 0x06F4}},  // 37
    {E::Five,                0x0665, 0x0665, 0x0665, 0x0665, false, false, {0x0035, 0x0665, 0x06F5}},  // 38
    {E::Six,                 0x0666, 0x0666, 0x0666, 0x0666, false, false, {0x0036, 0x0666, 0x06F6}},  // 39
    {E::Seven,               0x0667, 0x0667, 0x0667, 0x0667, false, false, {0x0037, 0x0667, 0x06F7}},  // 40
    {E::Eight,               0x0668, 0x0668, 0x0668, 0x0668, false, false, {0x0038, 0x0668, 0x06F8}},  // 41
    {E::Nine,                0x0669, 0x0669, 0x0669, 0x0669, false, false, {0x0039, 0x0669, 0x06F9}},  // 42
    {E::Fathatan,            0x064B, 0x064B, 0x064B, 0x064B, false, false, {0x064B}},  // 43
    {E::Dammatan,            0x064C, 0x064C, 0x064C, 0x064C, false, false, {0x064C}},  // 44
    {E::Kasratan,            0x064D, 0x064D, 0x064D, 0x064D, false, false, {0x064D}},  // 45
    {E::Fatha,               0x064E, 0x064E, 0x064E, 0x064E, false, false, {0x064E}},  // 46
    {E::Damma,               0x064F, 0x064F, 0x064F, 0x064F, false, false, {0x064F}},  // 47
    {E::Kasra,               0x0650, 0x0650, 0x0650, 0x0650, false, false, {0x0650}},  // 48
    {E::Shadda,              0x0651, 0x0651, 0x0651, 0x0651, false, false, {0x0651}},  // 49
    {E::RialSign,            0xFDFC, 0xFDFC, 0xFDFC, 0xFDFC, false, false, {0xFDFC}},  // 50
    {E::Comma,               0x060C, 0x060C, 0x060C, 0x060C, false, false, {0x060C}},  // 51
    {E::Semicolon,           0x061B, 0x061B, 0x061B, 0x061B, false, false, {0x061B}},  // 52
    {E::AlefMadda,           0xFE81, 0xFE81, 0xFE82, 0xFE81, true , false, {0xFE82, 0xFE81, 0x0622}},  // 53
    {E::WawWithHamzaAbove,   0xFE85, 0xFE85, 0xFE86, 0xFE85, true , false, {0xFE86, 0xFE85, 0x0624}},  // 54
    {E::AlefWithHamzaAbove,  0xFE83, 0xFE83, 0xFE84, 0xFE83, true , false, {0xFE84, 0xFE83, 0x0623}},  // 55
    {E::AlefWithHamzaBelow,  0xFE87, 0xFE87, 0xFE88, 0xFE87, true , false, {0xFE88, 0xFE87, 0x0625}},  // 56
    {E::Hamza,               0xFE80, 0xFE80, 0xFE80, 0xFE80, false, false, {0xFE80}},  // 57
    {E::QuestionMark,        0x061F, 0x061F, 0x061F, 0x061F, false, false, {0x061F, 0x003F}},  // 58
    {E::Tatweel,             0x0640, 0x0640, 0x0640, 0x0640, true , true , {0x0640}},  // 59
    {E::LeftParenthesis,     0xFD3E, 0xFD3E, 0xFD3E, 0xFD3E, false, false, {0xFD3E, 0x0029}},  // 60
    {E::RightParenthesis,    0xFD3F, 0xFD3F, 0xFD3F, 0xFD3F, false, false, {0xFD3F, 0x0028}},  // 61
    {E::YehWithHamzaAbove,   0xFE8B, 0xFE8C, 0xFE8A, 0xFE89, true , true , {0xFE8B, 0xFE8C, 0xFE8A, 0xFE89, 0x0626}},  // 62
    {E::LigatureLam,         0xFEFB, 0xFEFB, 0xFEFC, 0xFEFB, true , false, {0xFEFC, 0xFEFB}},  // 63
    {E::LigatureAllah,       0xFDF2, 0xFDF2, 0xFDF2, 0xFDF2, false, false, {0xFDF2}},  // 64
    {E::ExclamationMark,     0x0021, 0x0021, 0x0021, 0x0021, false, false, {0x0021}},  // 65
    {E::Dot,                 0x00B7, 0x00B7, 0x00B7, 0x00B7, false, false, {0x00B7}},  // 66
    {E::DollarSign,          0x0024, 0x0024, 0x0024, 0x0024, false, false, {0x0024}},  // 67
    {E::PercentSign,         0x0025, 0x0025, 0x0025, 0x0025, false, false, {0x0025}},  // 68
    {E::Ampersand,           0x0026, 0x0026, 0x0026, 0x0026, false, false, {0x0026}},  // 69
    {E::Asterisk,            0x002A, 0x002A, 0x002A, 0x002A, false, false, {0x002A}},  // 70
    {E::PlusSign,            0x002B, 0x002B, 0x002B, 0x002B, false, false, {0x002B}},  // 71
    {E::HyphenMinus,         0x002D, 0x002D, 0x002D, 0x002D, false, false, {0x002D}},  // 72
    {E::FullStop,            0x002E, 0x002E, 0x002E, 0x002E, false, false, {0x002E}},  // 73
    {E::EqualSign,           0x003D, 0x003D, 0x003D, 0x003D, false, false, {0x003D}},  // 74
    {E::LessThanSign,        0x003C, 0x003C, 0x003C, 0x003C, false, false, {0x003C}},  // 75
    {E::GreaterThanSign,     0x003E, 0x003E, 0x003E, 0x003E, false, false, {0x003E}},  // 76
    {E::CommercialAt,        0x0040, 0x0040, 0x0040, 0x0040, false, false, {0x0040}},  // 77
    {E::CircumflexAccent,    0x005E, 0x005E, 0x005E, 0x005E, false, false, {0x005E}},  // 78
    {E::LowLine,             0x005F, 0x005F, 0x005F, 0x005F, false, false, {0x005F}},  // 79
    {E::NewLine,             0x000A, 0x000A, 0x000A, 0x000A, false, false, {0x000A}},  // 80
    {E::Tab,                 0x0009, 0x0009, 0x0009, 0x0009, false, false, {0x0009}},  // 81
};
// The array takes its size from its rows, so an entry added to TARVO_PERSIAN_ENTRIES without a row
// here, or a row too many, stops the build.
static_assert(std::size(kTable) == PersianCharacterMap::kEntryCount);

// Compares each row's position with its enum value, for example Beh at index 1. Together with the
// size check this proves that every entry has exactly one row, so CreatePersianCharacters leaves
// no slot of _Entries null.
constexpr bool RowsInEntryOrder() {
  for (int i = 0; i < PersianCharacterMap::kEntryCount; ++i) {
    if (static_cast<int>(kTable[i].entry) != i) return false;
  }
  return true;
}
static_assert(RowsInEntryOrder(), "table rows must follow the entry order");

struct LatinKey {
  E entry;
  char16_t key;
};

// A Latin keyboard typed as the Persian standard layout; added last, in this order.
constexpr LatinKey kLatinKeys[] = {
    {E::Alef, u'h'},       {E::Beh, u'f'},      {E::Peh, u'\\'},     {E::Teh, u'j'},
    {E::Theh, u'e'},       {E::Jeem, u'['},     {E::Cheh, u']'},     {E::Hah, u'p'},
    {E::Khah, u'o'},       {E::Dal, u'n'},      {E::Thal, u'b'},     {E::Reh, u'v'},
    {E::Zain, u'c'},       {E::Jeh, u'C'},      {E::Seen, u's'},     {E::Sheen, u'a'},
    {E::Sad, u'w'},        {E::Dad, u'q'},      {E::Tah, u'x'},      {E::Zah, u'z'},
    {E::Ain, u'u'},        {E::Ghain, u'y'},    {E::Feh, u't'},      {E::Qaf, u'r'},
    {E::Kaf, u';'},        {E::Gaf, u'\''},     {E::Lam, u'g'},      {E::Meem, u'l'},
    {E::Noon, u'k'},       {E::Waw, u'U'},      {E::Waw, u','},      {E::Heh, u'i'},
    {E::Yeh, u'd'},        {E::Fathatan, u'Q'}, {E::Dammatan, u'W'}, {E::Kasratan, u'E'},
    {E::Fatha, u'A'},      {E::Damma, u'S'},    {E::Kasra, u'D'},    {E::Shadda, u'F'},
    {E::RialSign, u'R'},   {E::Comma, u'T'},    {E::Semicolon, u'Y'}, {E::AlefMadda, u'H'},
    {E::WawWithHamzaAbove, u'V'}, {E::AlefWithHamzaAbove, u'N'}, {E::AlefWithHamzaBelow, u'B'},
    {E::Hamza, u'M'},      {E::YehWithHamzaAbove, u'm'},
};
// The 49 keys belong to 48 entries, as Waw has both U and the comma. None may repeat a key of
// kTable, or the constructor would throw when the flag is set.
static_assert(std::size(kLatinKeys) == 49);

// Relies on Zero to Nine standing next to each other in the entry list; an entry put between them
// would be taken for a digit.
bool IsDigitEntry(E e) { return e >= E::Zero && e <= E::Nine; }

}  // namespace

// The order matters: CreateMaps reads the objects that CreatePersianCharacters puts into _Entries.
// Member initializers run before this body, so _Pages already holds its empty page 0 when the
// first key is added.
PersianCharacterMap::PersianCharacterMap(bool convertEnglishCharacters)
    : _ConvertEnglishCharacters(convertEnglishCharacters) {
  CreatePersianCharacters();
  CreateMaps();
}

void PersianCharacterMap::CreatePersianCharacters() {
  for (const Row& row : kTable) {
    auto pc = std::make_shared<PersianCharacter>(row.initial, row.medial, row.final, row.isolated,
                                                 row.joinsPrevious, row.joinsNext);
    // The constructor takes no direction, so it is set afterwards; only the ten digits become
    // left-to-right.
    pc->SetLeftToRight(IsDigitEntry(row.entry));
    _Entries[static_cast<int>(row.entry)] = std::move(pc);
  }
}

void PersianCharacterMap::CreateMaps() {
  for (const Row& row : kTable) {
    const auto& pc = _Entries[static_cast<int>(row.entry)];
    for (char16_t key : row.keys) {
      if (key == 0) break;
      // One key per call, yet the object is stored only once per row, because CreateMap skips an
      // object equal to the last one it kept.
      CreateMap(pc, {key});
    }
  }
  // The only place where the flag affects the keys, so setting it after construction adds or
  // removes none.
  if (!_ConvertEnglishCharacters) return;
  for (const LatinKey& latin : kLatinKeys) {
    CreateMap(_Entries[static_cast<int>(latin.entry)], {latin.key});
  }
}

// The high byte of a key picks a page and the low byte a slot: 0x0628 goes to the page for 0x06,
// slot 0x28. There is no rollback, and pc stays in _MapValues even when a key throws.
void PersianCharacterMap::CreateMap(std::shared_ptr<PersianCharacter> pc,
                                    std::initializer_list<char16_t> keys) {
  // Keep the object alive for as long as a key points at it.
  if (_MapValues.empty() || _MapValues.back() != pc) _MapValues.push_back(pc);
  for (char16_t key : keys) {
    // A reference into the fixed array _PageOf, so it stays valid when _Pages grows below.
    std::uint16_t& page = _PageOf[key >> 8];
    // Index 0 means that this high byte has no page yet, since real pages start at 1. The first
    // key of the table, 0xFE8E, makes page 1 for 0xFE, and 0x0627 then makes page 2 for 0x06.
    if (page == 0) {
      // The new page is value-initialized, so its 256 slots start as null, meaning not found.
      // Growth may move the pages, which is why a Finder taken earlier must not be used any more.
      _Pages.emplace_back();
      page = static_cast<std::uint16_t>(_Pages.size() - 1);
    }
    // Taken only after the page exists, because emplace_back may move the pages and leave an
    // earlier reference dangling.
    const PersianCharacter*& slot = _Pages[page][key & 0xFF];
    // A taken slot is refused even when it already holds the same pc. The check comes before the
    // write, so the first owner keeps the key and _Count stays right.
    if (slot != nullptr) {
      const std::string text = Utf::ToUtf8(std::u16string_view(&key, 1));
      try {
        // Thrown and caught on the spot because std::throw_with_nested stores the exception being
        // handled at that moment; outside a handler it would have nothing to nest.
        throw std::invalid_argument("An item with the same key has already been added. Key: " + text);
      } catch (...) {
        // The dictionary's error rides along nested; the parameter at fault is "keys".
        std::throw_with_nested(
            Engine::ArgumentException("Key exist " + text + " (Parameter 'keys')"));
      }
    }
    // A raw pointer is enough, as the shared_ptr in _MapValues owns the object even after Set
    // replaces the entry.
    slot = pc.get();
    ++_Count;
    // Counted per key, so letter-table data copied before this key can be recognised as out of
    // date.
    PersianCharacter::NoteChange();
  }
}

// Changes the digit objects in place, so pointers handed out earlier stay good. With zero = 0x06F0
// the entry Seven gets 0x06F0 + 7 = 0x06F7 in all four forms. It works on the objects the
// properties hold now, which after Set may not be the ones the keys point at.
void PersianCharacterMap::UseNumerics(char16_t zero) {
  for (int d = 0; d < 10; ++d) {
    Get(static_cast<E>(static_cast<int>(E::Zero) + d))->SetData(static_cast<char16_t>(zero + d));
  }
}

// 0x0660 is the value of Zero in kTable, so this brings back the forms set at construction.
void PersianCharacterMap::UseFirstNumerics() { UseNumerics(0x0660); }
void PersianCharacterMap::UseSecondNumerics() { UseNumerics(0x06F0); }

std::uint64_t PersianCharacterMap::NextIdentity() {
  static std::atomic<std::uint64_t> last{0};
  // fetch_add returns the old value, so adding 1 makes the first identity 1 and keeps 0 free.
  // Relaxed order is enough because only uniqueness matters, and the atomic addition gives that
  // between threads as well.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace Tarvo::Framework::Text
