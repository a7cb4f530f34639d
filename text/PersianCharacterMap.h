// The Persian letter table: 81 shared entries (letters, digits, marks, signs)
// and the keys (UTF-16 code units) that stand for each. It is also the word
// game's alphabet: Alef() .. Yeh() are its 32 letters in the game's order, and
// GetMappedCharacter returns the very same entry object for every key of it.
// Not found: nullptr. Complete when the constructor returns; a duplicate key
// given to CreateMap throws Engine::ArgumentException ("Key exist <key> (Parameter 'keys')").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "text/IPersianCharacterMap.h"
#include "text/PersianCharacter.h"

namespace Tarvo::Framework::Text {

// The entries in table order (the order of creation and of adding keys).
#define TARVO_PERSIAN_ENTRIES(X)                                                                  \
  X(Alef) X(Beh) X(Peh) X(Teh) X(Theh) X(Jeem) X(Cheh) X(Hah) X(Khah) X(Dal) X(Thal) X(Reh)       \
  X(Zain) X(Jeh) X(Seen) X(Sheen) X(Sad) X(Dad) X(Tah) X(Zah) X(Ain) X(Ghain) X(Feh) X(Qaf)       \
  X(Kaf) X(Gaf) X(Lam) X(Meem) X(Noon) X(Waw) X(Heh) X(Yeh)                                      \
  X(Zero) X(One) X(Two) X(Three) X(Four) X(Five) X(Six) X(Seven) X(Eight) X(Nine)                 \
  X(Fathatan) X(Dammatan) X(Kasratan) X(Fatha) X(Damma) X(Kasra) X(Shadda)                       \
  X(RialSign) X(Comma) X(Semicolon) X(AlefMadda) X(WawWithHamzaAbove) X(AlefWithHamzaAbove)       \
  X(AlefWithHamzaBelow) X(Hamza) X(QuestionMark) X(Tatweel) X(LeftParenthesis)                   \
  X(RightParenthesis) X(YehWithHamzaAbove) X(LigatureLam) X(LigatureAllah) X(ExclamationMark)    \
  X(Dot) X(DollarSign) X(PercentSign) X(Ampersand) X(Asterisk) X(PlusSign) X(HyphenMinus)         \
  X(FullStop) X(EqualSign) X(LessThanSign) X(GreaterThanSign) X(CommercialAt)                    \
  X(CircumflexAccent) X(LowLine) X(NewLine) X(Tab)

class PersianCharacterMap final : public IPersianCharacterMap {
 public:
  enum class Entry : int {
#define TARVO_ENTRY_ENUM(Name) Name,
    TARVO_PERSIAN_ENTRIES(TARVO_ENTRY_ENUM)
#undef TARVO_ENTRY_ENUM
    Count
  };
  static constexpr int kEntryCount = static_cast<int>(Entry::Count);

  // Builds the whole table; with convertEnglishCharacters the keys of a Latin
  // keyboard layout are added after all others.
  explicit PersianCharacterMap(bool convertEnglishCharacters);
  PersianCharacterMap(const PersianCharacterMap&) = delete;
  PersianCharacterMap& operator=(const PersianCharacterMap&) = delete;

  const PersianCharacter* GetMappedCharacter(char16_t c) const override { return Lookup()(c); }

  // GetMappedCharacter through the map's tables held in a small value, for
  // tight loops that store bytes (which could alias the map's members and
  // force them to be read again). Valid until the next CreateMap.
  class Finder {
   public:
    const PersianCharacter* operator()(char16_t c) const { return _Pages[_PageOf[c >> 8]][c & 0xFF]; }

   private:
    friend class PersianCharacterMap;
    using Page = std::array<const PersianCharacter*, 256>;
    Finder(std::span<const Page> pages, std::span<const std::uint16_t, 256> pageOf)
        : _Pages(pages), _PageOf(pageOf) {}
    std::span<const Page> _Pages;
    std::span<const std::uint16_t, 256> _PageOf;
  };
  Finder Lookup() const { return Finder(_Pages, _PageOf); }
  // Unique among the maps of this process, never 0 and never reused, so a table
  // built from a map can tell it from a later map at the same address.
  std::uint64_t Identity() const { return _Identity; }
  // Whether any key has this high byte.
  bool HasKeysIn(std::uint8_t highByte) const { return _PageOf[highByte] != 0; }

  // Digits as U+0660.. (the state after construction) or as U+06F0.. .
  // Keys and the LeftToRight flag stay; every converter over this map sees it.
  void UseFirstNumerics();
  void UseSecondNumerics();

  bool ConvertEnglishCharacters() const { return _ConvertEnglishCharacters; }
  // Changes no key: the keys were added by the constructor.
  void SetConvertEnglishCharacters(bool value) { _ConvertEnglishCharacters = value; }

  // Number of keys (234 without the Latin keyboard keys, 283 with them).
  std::size_t Count() const { return _Count; }

  // Adds each key in order with pc as its value. A key already present throws
  // Engine::ArgumentException "Key exist <key> (Parameter 'keys')" over the
  // dictionary's own error; the keys added before it stay.
  void CreateMap(std::shared_ptr<PersianCharacter> pc, std::initializer_list<char16_t> keys);

  PersianCharacter* Get(Entry entry) const { return _Entries[static_cast<int>(entry)].get(); }
  // Replaces the entry held by the property; the keys keep the old object.
  void Set(Entry entry, std::shared_ptr<PersianCharacter> pc) {
    _Entries[static_cast<int>(entry)] = std::move(pc);
  }

#define TARVO_ENTRY_PROPERTY(Name)                                                       \
  PersianCharacter* Name() const { return Get(Entry::Name); }                           \
  void Set##Name(std::shared_ptr<PersianCharacter> pc) { Set(Entry::Name, std::move(pc)); }
  TARVO_PERSIAN_ENTRIES(TARVO_ENTRY_PROPERTY)
#undef TARVO_ENTRY_PROPERTY

 private:
  using Page = std::array<const PersianCharacter*, 256>;

  void CreatePersianCharacters();
  void CreateMaps();
  void UseNumerics(char16_t zero);

  bool _ConvertEnglishCharacters;
  std::array<std::shared_ptr<PersianCharacter>, kEntryCount> _Entries;
  // The dictionary: code unit -> entry, as pages of 256 slots made when a key
  // first needs one. Page 0 stays empty and stands for every high byte without
  // a key, so that a lookup takes no branch.
  std::vector<Page> _Pages = std::vector<Page>(1, Page{});
  std::array<std::uint16_t, 256> _PageOf{};  // high byte -> index into _Pages
  std::vector<std::shared_ptr<PersianCharacter>> _MapValues;  // keeps key targets alive
  std::size_t _Count = 0;
  const std::uint64_t _Identity = NextIdentity();

  static std::uint64_t NextIdentity();
};

}  // namespace Tarvo::Framework::Text
