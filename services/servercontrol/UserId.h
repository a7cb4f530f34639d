// Display codes of user ids. A numeric id (a signed 32-bit number, blanks
// around allowed) gets the offset of the "UserIdData" asset added with 32-bit
// wrap-around, is written in lower-case hexadecimal (a negative sum as eight
// digits), has each Nums[i] replaced by Letters[i] in list order (a later pair
// also acts on what an earlier one produced; pairs past the shorter list are
// ignored) and is upper-cased. Any other id is only upper-cased, and so is
// every id while the asset is missing (one error is logged for that).
//
// The asset is a registered instance, else the text file "UserIdData" under an
// asset folder (the game ships assets/UserIdData.txt), one "key<TAB>value" line
// each: Offset (a signed 32-bit number), Nums and Letters (their characters in
// order); '#' lines and blank lines are skipped. A file that does not read (no
// Offset, a bad number, an unknown key) is logged and counts as missing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::ServerControl {

// The data asset of the display codes, found by resource name.
struct UserIdResources {
  static constexpr const char* AssetName = "UserIdData";
  std::vector<char> Letters;
  std::vector<char> Nums;
  std::int32_t Offset = 0;

  // Loaded on first use and kept; while it cannot be loaded, each use tries again.
  static std::shared_ptr<UserIdResources> Instance();
  // The asset of the text form above; nullptr, with the reason, when it does not read.
  static std::shared_ptr<UserIdResources> Parse(std::string_view text, std::string* error = nullptr);
  static void ResetForTests();
};

class UserId {
 public:
  static std::string Encode(const std::string& id);
};

}  // namespace Tarvo::ServerControl
