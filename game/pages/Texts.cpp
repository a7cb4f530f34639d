/*
 * Expands the key macro into a fixed array of names and looks up texts through Localization,
 * always in dictionary 0.
 */
#include "game/pages/Texts.h"

#include <array>

#include "core/localization/Localization.h"

namespace {

#define WG_TEXT_KEY_VIEW(key) std::string_view(#key),
constexpr std::array kKeys{WG_TEXT_KEYS(WG_TEXT_KEY_VIEW)};
#undef WG_TEXT_KEY_VIEW

}  // namespace

std::span<const std::string_view> Texts::Keys() { return kKeys; }

std::string Texts::Get(std::string_view key) { return Tarvo::Framework::Localization::GetText(key, 0); }
