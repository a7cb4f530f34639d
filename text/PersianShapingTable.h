// The letter table laid flat for the shaping loop: one small slot per code
// unit of every page (high byte) that holds a key, and of the ASCII page,
// with its four output units, whether it joins either side and how the
// reordering treats it. Pages without a key share one slot page: no entry,
// joins nothing, left to right. A slot is found with two loads and no branch,
// and needs no step through the entry object.
// Built from a PersianCharacterMap on request; it reflects the map and its
// entries as they were then, and tells whether anything has changed since
// (a key added, any entry's forms or flags set: PersianCharacter::Changes).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Tarvo::Framework::Text {

class PersianCharacterMap;

class PersianShapingTable {
 public:
  // How the reordering treats a position of the shaped text.
  enum ItemClass : std::uint8_t {
    kRightToLeft = 0,  // a Persian item: ends an open left-to-right run
    kLeftToRight = 1,  // no entry, or a digit: opens a run or extends it
    // Extends an open run; those just before the Persian item that ends it stay outside.
    kSpace = 2,
    // ".", "/" or "\" with a Persian entry: neither opens nor ends a run ("1.5").
    kInsideRun = 3,
  };
  static constexpr std::uint8_t kJoinsPrevious = 1;
  static constexpr std::uint8_t kJoinsNext = 2;

  struct Slot {
    // Each form's output unit XOR the code unit itself, by PersianCharacterForm:
    // all zero without an entry, so that the shared page gives back any unit.
    std::array<char16_t, 4> formXor;
    std::uint8_t joins;      // kJoinsPrevious | kJoinsNext
    std::uint8_t itemClass;  // an ItemClass
  };

  PersianShapingTable();

  // Lays out `map` and its entries as they are now.
  void Build(const PersianCharacterMap& map);
  // Whether the table was built from `map` and nothing has changed since.
  bool Reflects(const PersianCharacterMap& map) const;
  // Forgets the map it was built from.
  void Clear();

  using Page = std::array<Slot, 256>;

  // The lookup as a small value for the shaping loop, whose byte stores could
  // otherwise alias the table's members and make them be read again. Valid
  // until the next Build or Clear.
  class View {
   public:
    const Slot& operator[](char16_t c) const { return _Pages[_PageOf[c >> 8]][c & 0xFF]; }

   private:
    friend class PersianShapingTable;
    View(std::span<const Page> pages, std::span<const std::uint16_t, 256> pageOf) : _Pages(pages), _PageOf(pageOf) {}
    std::span<const Page> _Pages;
    std::span<const std::uint16_t, 256> _PageOf;
  };
  View Lookup() const { return View(_Pages, _PageOf); }

 private:

  std::vector<Page> _Pages;                  // [0]: the shared page of no entry
  std::array<std::uint16_t, 256> _PageOf{};  // high byte -> index into _Pages
  std::uint64_t _BuiltFrom = 0;  // the map's Identity(); 0: none
  std::uint64_t _Changes = 0;
};

}  // namespace Tarvo::Framework::Text
