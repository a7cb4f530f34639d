/*
 * Turns a user id into its display code with a table kept in one function-local static. Encode
 * parses the id, gets the table from Instance, which tries a registered object before the text
 * that Parse reads, and then adds, writes hexadecimal, substitutes and upper-cases. ParseInt32
 * decides what a number is both for ids and for the Offset line.
 */
#include "services/servercontrol/UserId.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace Tarvo::ServerControl {
namespace {

// The table is kept once loaded. The two flags outlive failed lookups, so each message is logged
// at most once until ResetForTests, although Instance tries again at every use.
struct Loaded {
  std::shared_ptr<UserIdResources> resources;
  bool missingLogged = false;
  bool badFileLogged = false;
};

Loaded& State() {
  static Loaded state;
  return state;
}

// The whole text must be one number: blanks may surround it, but not stand between sign and
// digits, and anything left over refuses it.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  long long value = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i++] - '0');
    // Lets 2147483648 through because \"-2147483648\" is a valid number; without the minus the
    // range check at the end refuses it. Stopping here also keeps value far from overflowing on
    // long digit strings.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  // No digit was read, as in an empty text or a lone sign.
  if (i == digits) return std::nullopt;
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i != n) return std::nullopt;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::shared_ptr<UserIdResources> UserIdResources::Parse(std::string_view text, std::string* error) {
  const auto fail = [error](std::string why) -> std::shared_ptr<UserIdResources> {
    if (error != nullptr) *error = std::move(why);
    return nullptr;
  };
  auto resources = std::make_shared<UserIdResources>();
  bool hasOffset = false;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line end. npos + 1 would wrap to 0 and hand back the same text for
    // ever, so that case empties it instead.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before comments and blank lines are skipped, so the numbers in error texts match the
    // file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return fail("line " + std::to_string(lineNumber) + " has no tab");
    const std::string_view key = line.substr(0, tab);
    const std::string_view value = line.substr(tab + 1);
    if (key == "Offset") {
      const std::optional<std::int32_t> offset = ParseInt32(std::string(value));
      if (!offset) return fail("line " + std::to_string(lineNumber) + ": the offset is no 32-bit number");
      resources->Offset = *offset;
      hasOffset = true;
    } else if (key == "Nums") {
      // The value is taken untrimmed, so a blank in it is an entry too; a repeated key replaces
      // the earlier list.
      resources->Nums.assign(value.begin(), value.end());
    } else if (key == "Letters") {
      resources->Letters.assign(value.begin(), value.end());
    } else {
      return fail("line " + std::to_string(lineNumber) + ": unknown key \"" + std::string(key) + "\"");
    }
  }
  if (!hasOffset) return fail("no Offset");
  return resources;
}

std::shared_ptr<UserIdResources> UserIdResources::Instance() {
  Loaded& state = State();
  if (state.resources) return state.resources;
  state.resources = Engine::Assets::Load<UserIdResources>(AssetName);
  if (state.resources) return state.resources;
  const std::optional<std::string> text = Engine::Assets::LoadText(AssetName);
  if (!text) return nullptr;
  std::string error;
  state.resources = Parse(*text, &error);
  if (!state.resources && !state.badFileLogged) {
    Engine::Log::Error(std::string("The data asset \"") + AssetName + "\" does not read: " + error);
    state.badFileLogged = true;
  }
  return state.resources;
}

void UserIdResources::ResetForTests() { State() = Loaded(); }

std::string UserId::Encode(const std::string& id) {
  const std::optional<std::int32_t> number = ParseInt32(id);
  // Decided before the table is fetched, so an id that is no number neither loads the asset nor
  // logs its absence.
  if (!number) return Upper(id);
  const std::shared_ptr<UserIdResources> resources = UserIdResources::Instance();
  if (!resources) {
    Loaded& state = State();
    if (!state.missingLogged) Engine::Log::Error(std::string("The data asset \"") + UserIdResources::AssetName + "\" is missing: user ids are shown as they are");
    state.missingLogged = true;
    return Upper(id);
  }
  // Added as unsigned because signed overflow is undefined in C++; 2147483647 + 1 becomes 80000000
  // in hexadecimal.
  const std::uint32_t sum = static_cast<std::uint32_t>(*number) + static_cast<std::uint32_t>(resources->Offset);
  static const char* digits = "0123456789abcdef";
  std::string code;
  // Takes the lowest four bits first and inserts at the front: 255 gives f, then ff. The end test
  // follows the insert, so a sum of 0 still yields the digit 0.
  for (std::uint32_t rest = sum;; rest >>= 4) {
    code.insert(code.begin(), digits[rest & 15]);
    if (rest < 16) break;
  }
  const std::size_t pairs = std::min(resources->Letters.size(), resources->Nums.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    for (char& c : code) {
      // Compares with lower-case digits, as upper-casing comes last: an 'a' in Nums matches the
      // digit, an 'A' does not.
      if (c == resources->Nums[i]) c = resources->Letters[i];
    }
  }
  return Upper(code);
}

}  // namespace Tarvo::ServerControl
