// wg_word_assets: turns the installed Persian word lists into the word tool's
// database and the game's word assets. Run by the build:
//
//   wg_word_assets --out <build folder> [--myspell <fa_IR.dic>] [--aspell <folder of fa-*.cwl.gz>]
//
// Writes <out>/Assets/Resources/dictionery.db, then the assets under
// <out>/assets, and prints the word counts. Exit status 1 with a message when
// a list is missing or unreadable, or a word does not fit its asset.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tools/DbManager.h"
#include "tools/WordAssetBuilder.h"
#include "tools/WordDatabase.h"
#include "tools/WordFilter.h"
#include "tools/WordLists.h"

namespace {

constexpr const char* kSourceNote =
    "myspell-fa fa_IR.dic, aspell-fa fa-common fa-generic fa-scientific; word filter 1 (tools/README.md)";

bool Read(std::optional<std::vector<std::string>> list, const std::string& path, std::vector<std::string>& into) {
  if (!list) {
    std::fprintf(stderr, "wg_word_assets: cannot read the word list %s (run scripts/deps.sh)\n", path.c_str());
    return false;
  }
  into = std::move(*list);
  return true;
}

void PrintCounts(const WordFilter::WordCounts& counts) {
  std::printf("length  valid  general  inflected  uninflected  hidden\n");
  for (int n = WordFilter::kMinLength; n <= WordFilter::kMaxLength; ++n) {
    const auto i = static_cast<std::size_t>(n);
    std::printf("%6d %6d %8d %10d %12d %7d\n", n, counts.Valid[i], counts.Candidates[i], counts.Inflected[i],
                counts.Uninflected[i], counts.Hidden[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = ".";
  std::string myspell = "/usr/share/hunspell/fa_IR.dic";
  std::string aspell = "/usr/share/aspell";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--out") out = argv[i + 1];
    else if (option == "--myspell") myspell = argv[i + 1];
    else if (option == "--aspell") aspell = argv[i + 1];
    else {
      std::fprintf(stderr, "wg_word_assets: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  try {
    WordFilter::Sources sources;
    if (!Read(WordLists::ReadHunspellDic(myspell), myspell, sources.Myspell)) return 1;
    const std::pair<const char*, std::vector<std::string>*> aspellLists[] = {
        {"fa-common", &sources.Common}, {"fa-generic", &sources.Generic}, {"fa-scientific", &sources.Scientific}};
    for (const auto& [name, into] : aspellLists) {
      const std::string path = aspell + "/" + name + ".cwl.gz";
      if (!Read(WordLists::ReadAspellCwl(path), path, *into)) return 1;
    }

    const WordFilter::Result filtered = WordFilter::Build(sources);
    DbManager::SetProjectFolder(out);
    const std::string database = DbManager::DatabasePath();
    WordDatabase::Write(database, filtered.Entries);

    const std::vector<WordFilter::Entry> entries = WordDatabase::Read(database);
    for (const WordAssetBuilder::Asset& asset : WordAssetBuilder::Build(entries, kSourceNote)) {
      const std::string path = out + "/assets/" + asset.Path;
      Engine::Files::CreateDirectories(Engine::Files::ParentFolder(path));
      if (!Engine::Files::ReplaceAtomically(path, asset.File.Encode())) {
        std::fprintf(stderr, "wg_word_assets: cannot write %s\n", path.c_str());
        return 1;
      }
    }
    PrintCounts(filtered.Counts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wg_word_assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
