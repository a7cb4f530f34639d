/*
 * Copies a letter map into pages of 256 slots, so that shaping can index by code unit instead of
 * asking the map. Build starts from Clear, fills a page for each high byte in use, then stamps the
 * table with the map's identity and the entry change count. Reflects compares both stamps.
 */
#include "text/PersianShapingTable.h"

#include "text/PersianCharacterMap.h"

namespace Tarvo::Framework::Text {
namespace {

using Slot = PersianShapingTable::Slot;

Slot NoEntry(char16_t c) {
  Slot slot{};
  slot.itemClass = c == u' ' ? PersianShapingTable::kSpace : PersianShapingTable::kLeftToRight;
  return slot;
}

Slot FromEntry(char16_t c, const PersianCharacter& entry) {
  Slot slot{};
  for (int form = 0; form < 4; ++form) {
    // XOR with the unit undoes this: form 0xFE91 of 0x0628 is stored as 0xF8B9, and 0xF8B9 ^
    // 0x0628 gives 0xFE91.
    slot.formXor[static_cast<std::size_t>(form)] =
        static_cast<char16_t>(entry[static_cast<PersianCharacterForm>(form)] ^ c);
  }
  slot.joins = static_cast<std::uint8_t>((entry.CanStickToPrevious() ? PersianShapingTable::kJoinsPrevious : 0) |
                                         (entry.CanStickToNext() ? PersianShapingTable::kJoinsNext : 0));
  // Tested before the entry's direction, so a space stays kSpace even if its entry is left to
  // right.
  if (c == u' ') {
    slot.itemClass = PersianShapingTable::kSpace;
  } else if (entry.LeftToRight()) {
    slot.itemClass = PersianShapingTable::kLeftToRight;
  } else {
    const bool insideRun = c == u'.' || c == u'/' || c == u'\\';
    slot.itemClass = insideRun ? PersianShapingTable::kInsideRun : PersianShapingTable::kRightToLeft;
  }
  return slot;
}

}  // namespace

PersianShapingTable::PersianShapingTable() { Clear(); }

void PersianShapingTable::Clear() {
  _Pages.clear();
  _Pages.reserve(8);  // the letter table's pages: a rebuild allocates nothing
  _Pages.emplace_back();
  _Pages[0].fill(NoEntry(0));
  _PageOf.fill(0);
  _BuiltFrom = 0;
}

void PersianShapingTable::Build(const PersianCharacterMap& map) {
  Clear();
  const PersianCharacterMap::Finder find = map.Lookup();
  // The ASCII page always: the space is an item of its own with or without a key.
  for (unsigned high = 0; high < 256; ++high) {
    if (high != 0 && !map.HasKeysIn(static_cast<std::uint8_t>(high))) continue;
    // Taken before the page is added, so the size is the new page's index; the first is 1, after
    // the shared page.
    _PageOf[high] = static_cast<std::uint16_t>(_Pages.size());
    Page& page = _Pages.emplace_back();
    for (unsigned low = 0; low < 256; ++low) {
      const auto c = static_cast<char16_t>(high << 8 | low);
      const PersianCharacter* entry = find(c);
      page[low] = entry != nullptr ? FromEntry(c, *entry) : NoEntry(c);
    }
  }
  // Stamped last: if adding a page throws, the 0 from Clear remains.
  _BuiltFrom = map.Identity();
  _Changes = PersianCharacter::Changes();
}

bool PersianShapingTable::Reflects(const PersianCharacterMap& map) const {
  // The count is not per map, so a change to another map's entry also makes this false.
  return _BuiltFrom == map.Identity() && _Changes == PersianCharacter::Changes();
}

}  // namespace Tarvo::Framework::Text
