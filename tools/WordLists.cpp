#include "tools/WordLists.h"

#include <fstream>

#include "engine/platform/Compression.h"
#include "engine/platform/Files.h"

namespace WordLists {


std::optional<std::vector<std::string>> ReadHunspellDic(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::vector<std::string> words;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) continue;  // the count
    }
    line = line.substr(0, line.find('/'));
    if (!line.empty()) words.push_back(line);
  }
  if (in.bad()) return std::nullopt;
  return words;
}

std::optional<std::vector<std::string>> DecodePrezip(const std::vector<std::uint8_t>& data) {
  if (data.empty() || data[0] != 0x02) return std::nullopt;
  std::vector<std::string> words;
  std::string word;
  bool started = false;
  std::size_t i = 1;
  while (i < data.size()) {
    const std::uint8_t c = data[i];
    if (c <= 0x1E) {
      // A new line: the previous word ends here.
      if (started) words.push_back(word);
      std::size_t keep = c;
      ++i;
      if (c == 0x1E) {
        while (i < data.size() && data[i] == 0xFF) {
          keep += 255;
          ++i;
        }
        if (i >= data.size()) return std::nullopt;
        keep += data[i++];
      }
      if (keep > word.size()) return std::nullopt;
      word.resize(keep);
      started = true;
      continue;
    }
    if (c == 0x1F) {
      if (i + 1 >= data.size()) return std::nullopt;
      if (data[i + 1] == 0xFF) break;  // the end mark
      word += static_cast<char>(data[i + 1]);
      i += 2;
      continue;
    }
    word += static_cast<char>(c);
    ++i;
  }
  if (started) words.push_back(word);
  return words;
}

std::optional<std::vector<std::string>> ReadAspellCwl(const std::string& path) {
  std::optional<Engine::Bytes> compressed = Engine::Files::ReadAll(path);
  if (!compressed) return std::nullopt;
  std::optional<Engine::Bytes> data = Engine::Compression::Gunzip(*compressed);
  if (!data) return std::nullopt;
  return DecodePrezip(*data);
}

}  // namespace WordLists
