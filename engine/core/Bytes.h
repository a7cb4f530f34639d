// Raw bytes as every engine interface passes them: an owning, contiguous buffer.
// Empty means no bytes; "no data at all" is spelled std::optional<Bytes>.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

}  // namespace Engine
