// PredefinedColors: the named colours (CSS level 3 names, each channel the CSS
// byte divided by 255 and rounded to the nearest tenth; alpha 1, Transparent 0)
// and the unpacking of packed colours (red in bits 0-7 ... alpha in bits 24-31).
// Also `All()`: every name with its colour, in the class's order, for lookups.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Color.h"

namespace Tarvo::Framework {

// The named accessors are thin reads of one shared table: each takes a fixed position in All(),
// and the table in PredefinedColors.cpp must hold that name at that position. Inserting, removing
// or moving an entry means renumbering the accessors here as well, because a wrong index below 141
// still compiles and quietly returns another colour. The packed helpers do not touch the table and
// keep the full precision of each byte.
class PredefinedColors {
 public:
  // One table row. All() exposes rows as const, so callers can read or copy them but not alter the
  // shared colours.
  struct Named {
    // A view, not an owned string; the table's rows point at string literals, which live as long
    // as the program.
    std::string_view name;
    Engine::Color color;
  };

  // Red needs no shift because it sits in the lowest byte: 0xFF0000FF gives 0xFF.
  static std::uint8_t GetR(std::uint32_t packedValue) { return static_cast<std::uint8_t>(packedValue & 0xFFu); }
  // The shift brings the wanted byte to the bottom and the mask removes those above it: 0x0000AB00
  // gives 0xAB.
  static std::uint8_t GetG(std::uint32_t packedValue) { return static_cast<std::uint8_t>((packedValue >> 8) & 0xFFu); }
  static std::uint8_t GetB(std::uint32_t packedValue) { return static_cast<std::uint8_t>((packedValue >> 16) & 0xFFu); }
  // The value is unsigned, so the shift brings in zeros even when the top bit is set: 0x80000000
  // gives 128, not a negative number.
  static std::uint8_t GetA(std::uint32_t packedValue) { return static_cast<std::uint8_t>((packedValue >> 24) & 0xFFu); }
  // Combines the four readers above and scales each byte to 0..1. Text in RRGGBB order does not
  // fit here: 0xFFA500 would be read as red 0, green 0xA5, blue 0xFF and alpha 0.
  static Engine::Color GetColor(std::uint32_t packedValue);

  // The first call, direct or through an accessor, builds the table; later calls return a view of
  // the same rows. The span's operator[] is not required to check its index, so positions must
  // stay below size().
  static std::span<const Named> All();

  // Has the same zero channels as Black and differs from it in alpha alone, so a comparison that
  // ignores alpha treats the two as equal.
  static Engine::Color Transparent() { return All()[0].color; }
  // F0F8FF rounds to (0.9, 1, 1), and so do Azure and LightCyan; the three names give equal
  // colours.
  static Engine::Color AliceBlue() { return All()[1].color; }
  static Engine::Color AntiqueWhite() { return All()[2].color; }
  // Same CSS value as Cyan at position 21; both names keep their own row.
  static Engine::Color Aqua() { return All()[3].color; }
  static Engine::Color Aquamarine() { return All()[4].color; }
  static Engine::Color Azure() { return All()[5].color; }
  static Engine::Color Beige() { return All()[6].color; }
  // Rounds to (1, 0.9, 0.8), the same as AntiqueWhite, BlanchedAlmond and PapayaWhip.
  static Engine::Color Bisque() { return All()[7].color; }
  static Engine::Color Black() { return All()[8].color; }
  static Engine::Color BlanchedAlmond() { return All()[9].color; }
  static Engine::Color Blue() { return All()[10].color; }
  static Engine::Color BlueViolet() { return All()[11].color; }
  static Engine::Color Brown() { return All()[12].color; }
  static Engine::Color BurlyWood() { return All()[13].color; }
  static Engine::Color CadetBlue() { return All()[14].color; }
  // Equal to LawnGreen after rounding: 7FFF00 and 7CFC00 both become (0.5, 1, 0).
  static Engine::Color Chartreuse() { return All()[15].color; }
  static Engine::Color Chocolate() { return All()[16].color; }
  static Engine::Color Coral() { return All()[17].color; }
  static Engine::Color CornflowerBlue() { return All()[18].color; }
  static Engine::Color Cornsilk() { return All()[19].color; }
  static Engine::Color Crimson() { return All()[20].color; }
  static Engine::Color Cyan() { return All()[21].color; }
  // Byte 139 becomes 0.5, as does the 128 of Navy, so these two are equal as well.
  static Engine::Color DarkBlue() { return All()[22].color; }
  static Engine::Color DarkCyan() { return All()[23].color; }
  static Engine::Color DarkGoldenrod() { return All()[24].color; }
  // 0.7 in each channel, lighter than Gray at 0.5; this follows the CSS values A9A9A9 and 808080.
  // DimGray, at 0.4, is the darker one.
  static Engine::Color DarkGray() { return All()[25].color; }
  static Engine::Color DarkGreen() { return All()[26].color; }
  static Engine::Color DarkKhaki() { return All()[27].color; }
  static Engine::Color DarkMagenta() { return All()[28].color; }
  static Engine::Color DarkOliveGreen() { return All()[29].color; }
  // Byte 140 falls just under the step to 0.6: (2800 + 255) / 510 is 5, so green is 0.5 against
  // 0.6 for Orange.
  static Engine::Color DarkOrange() { return All()[30].color; }
  static Engine::Color DarkOrchid() { return All()[31].color; }
  static Engine::Color DarkRed() { return All()[32].color; }
  static Engine::Color DarkSalmon() { return All()[33].color; }
  static Engine::Color DarkSeaGreen() { return All()[34].color; }
  static Engine::Color DarkSlateBlue() { return All()[35].color; }
  static Engine::Color DarkSlateGray() { return All()[36].color; }
  static Engine::Color DarkTurquoise() { return All()[37].color; }
  static Engine::Color DarkViolet() { return All()[38].color; }
  static Engine::Color DeepPink() { return All()[39].color; }
  static Engine::Color DeepSkyBlue() { return All()[40].color; }
  static Engine::Color DimGray() { return All()[41].color; }
  static Engine::Color DodgerBlue() { return All()[42].color; }
  static Engine::Color Firebrick() { return All()[43].color; }
  static Engine::Color FloralWhite() { return All()[44].color; }
  static Engine::Color ForestGreen() { return All()[45].color; }
  // Same CSS value as Magenta at position 80.
  static Engine::Color Fuchsia() { return All()[46].color; }
  static Engine::Color Gainsboro() { return All()[47].color; }
  // Each channel rounds up to 1, which makes this equal to White.
  static Engine::Color GhostWhite() { return All()[48].color; }
  static Engine::Color Gold() { return All()[49].color; }
  static Engine::Color Goldenrod() { return All()[50].color; }
  static Engine::Color Gray() { return All()[51].color; }
  // Half intensity, (0, 0.5, 0), as CSS defines the name; full green is Lime.
  static Engine::Color Green() { return All()[52].color; }
  static Engine::Color GreenYellow() { return All()[53].color; }
  static Engine::Color Honeydew() { return All()[54].color; }
  static Engine::Color HotPink() { return All()[55].color; }
  static Engine::Color IndianRed() { return All()[56].color; }
  static Engine::Color Indigo() { return All()[57].color; }
  static Engine::Color Ivory() { return All()[58].color; }
  static Engine::Color Khaki() { return All()[59].color; }
  static Engine::Color Lavender() { return All()[60].color; }
  static Engine::Color LavenderBlush() { return All()[61].color; }
  static Engine::Color LawnGreen() { return All()[62].color; }
  static Engine::Color LemonChiffon() { return All()[63].color; }
  static Engine::Color LightBlue() { return All()[64].color; }
  static Engine::Color LightCoral() { return All()[65].color; }
  static Engine::Color LightCyan() { return All()[66].color; }
  static Engine::Color LightGoldenrodYellow() { return All()[67].color; }
  // LightGreen comes before LightGray here and in the table, so the order is not strictly
  // alphabetical and sorting just one of the lists would break the pairing.
  static Engine::Color LightGreen() { return All()[68].color; }
  static Engine::Color LightGray() { return All()[69].color; }
  static Engine::Color LightPink() { return All()[70].color; }
  static Engine::Color LightSalmon() { return All()[71].color; }
  static Engine::Color LightSeaGreen() { return All()[72].color; }
  static Engine::Color LightSkyBlue() { return All()[73].color; }
  static Engine::Color LightSlateGray() { return All()[74].color; }
  static Engine::Color LightSteelBlue() { return All()[75].color; }
  static Engine::Color LightYellow() { return All()[76].color; }
  static Engine::Color Lime() { return All()[77].color; }
  static Engine::Color LimeGreen() { return All()[78].color; }
  static Engine::Color Linen() { return All()[79].color; }
  static Engine::Color Magenta() { return All()[80].color; }
  // 800000 and the 8B0000 of DarkRed both round to (0.5, 0, 0).
  static Engine::Color Maroon() { return All()[81].color; }
  static Engine::Color MediumAquamarine() { return All()[82].color; }
  static Engine::Color MediumBlue() { return All()[83].color; }
  static Engine::Color MediumOrchid() { return All()[84].color; }
  static Engine::Color MediumPurple() { return All()[85].color; }
  static Engine::Color MediumSeaGreen() { return All()[86].color; }
  static Engine::Color MediumSlateBlue() { return All()[87].color; }
  static Engine::Color MediumSpringGreen() { return All()[88].color; }
  static Engine::Color MediumTurquoise() { return All()[89].color; }
  static Engine::Color MediumVioletRed() { return All()[90].color; }
  static Engine::Color MidnightBlue() { return All()[91].color; }
  static Engine::Color MintCream() { return All()[92].color; }
  static Engine::Color MistyRose() { return All()[93].color; }
  // Rounds to (1, 0.9, 0.7), shared with NavajoWhite and Wheat.
  static Engine::Color Moccasin() { return All()[94].color; }
  static Engine::Color NavajoWhite() { return All()[95].color; }
  static Engine::Color Navy() { return All()[96].color; }
  static Engine::Color OldLace() { return All()[97].color; }
  static Engine::Color Olive() { return All()[98].color; }
  static Engine::Color OliveDrab() { return All()[99].color; }
  static Engine::Color Orange() { return All()[100].color; }
  static Engine::Color OrangeRed() { return All()[101].color; }
  static Engine::Color Orchid() { return All()[102].color; }
  static Engine::Color PaleGoldenrod() { return All()[103].color; }
  static Engine::Color PaleGreen() { return All()[104].color; }
  static Engine::Color PaleTurquoise() { return All()[105].color; }
  static Engine::Color PaleVioletRed() { return All()[106].color; }
  static Engine::Color PapayaWhip() { return All()[107].color; }
  static Engine::Color PeachPuff() { return All()[108].color; }
  static Engine::Color Peru() { return All()[109].color; }
  static Engine::Color Pink() { return All()[110].color; }
  static Engine::Color Plum() { return All()[111].color; }
  static Engine::Color PowderBlue() { return All()[112].color; }
  // Equal to DarkMagenta after rounding, at (0.5, 0, 0.5).
  static Engine::Color Purple() { return All()[113].color; }
  static Engine::Color Red() { return All()[114].color; }
  static Engine::Color RosyBrown() { return All()[115].color; }
  static Engine::Color RoyalBlue() { return All()[116].color; }
  static Engine::Color SaddleBrown() { return All()[117].color; }
  static Engine::Color Salmon() { return All()[118].color; }
  static Engine::Color SandyBrown() { return All()[119].color; }
  static Engine::Color SeaGreen() { return All()[120].color; }
  static Engine::Color SeaShell() { return All()[121].color; }
  static Engine::Color Sienna() { return All()[122].color; }
  // Byte 192 is the lowest that rounds to 0.8: (3840 + 255) / 510 is 8. LightGray, with 211, lands
  // on the same tenth.
  static Engine::Color Silver() { return All()[123].color; }
  static Engine::Color SkyBlue() { return All()[124].color; }
  static Engine::Color SlateBlue() { return All()[125].color; }
  static Engine::Color SlateGray() { return All()[126].color; }
  // Becomes pure white, since 250 rounds to 1; MintCream does the same.
  static Engine::Color Snow() { return All()[127].color; }
  static Engine::Color SpringGreen() { return All()[128].color; }
  static Engine::Color SteelBlue() { return All()[129].color; }
  static Engine::Color Tan() { return All()[130].color; }
  // 128 rounds to 0.5 just as the 139 of DarkCyan does, so both are (0, 0.5, 0.5).
  static Engine::Color Teal() { return All()[131].color; }
  static Engine::Color Thistle() { return All()[132].color; }
  static Engine::Color Tomato() { return All()[133].color; }
  static Engine::Color Turquoise() { return All()[134].color; }
  static Engine::Color Violet() { return All()[135].color; }
  static Engine::Color Wheat() { return All()[136].color; }
  static Engine::Color White() { return All()[137].color; }
  // F5 is 245, and (4900 + 255) / 510 is 10, so this cannot be told from White by colour, only by
  // name.
  static Engine::Color WhiteSmoke() { return All()[138].color; }
  static Engine::Color Yellow() { return All()[139].color; }
  // Last row, index 140 of 141. A colour appended after it leaves the existing indices unchanged,
  // but the array size in PredefinedColors.cpp has to grow with it.
  static Engine::Color YellowGreen() { return All()[140].color; }
};

}  // namespace Tarvo::Framework
