// Writes the seven word assets from the word database's entries:
//   WordDictionary4/5/6  valid guesses of that length, isolated letter forms
//   AllWords             valid guesses of 4 to 6 letters
//   WordSet4/5/6         hidden words of that length: Text in ordinary
//                        letters, Source as listed, Difficulty
// Each asset's _Source block is a line naming the lists and the filter. The
// assets the game finds by name go to <assets>/<name>.bytes, the editor ones
// to <assets>/Assets/Editor/<name>.asset, where the lookup by path finds them.
// A word field over 255 bytes refuses the build (InvalidOperationException).
#pragma once

#include <string>
#include <vector>

#include "game/words/WordAssetFile.h"
#include "tools/WordFilter.h"

namespace WordAssetBuilder {

struct Asset {
  std::string Name;
  std::string Path;  // relative to the asset folder
  WordAssetFile File;
};

std::vector<Asset> Build(const std::vector<WordFilter::Entry>& entries, const std::string& source);

}  // namespace WordAssetBuilder
