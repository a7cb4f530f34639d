// The text that a loaded tree's attributes are views of: a copy of the loaded
// input, blocks for the values that decoding changed, and the attribute lists
// themselves. The elements of one load share it: each holds it once, and the
// last hold given up frees it, on whichever thread. A load holds it many times
// over while it runs (Loading) and gives back what its elements did not take,
// so that making an element costs no atomic step; taking a tree apart counts
// runs of elements at once (Holds).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "io/ReleaseRuns.h"

namespace Tarvo::Framework::IO {

class XmlLoadedText {
 public:
  // A loaded attribute: views into this text.
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  static constexpr std::int64_t Loading = std::int64_t{1} << 62;

  // A copy of input, held Loading times.
  static std::unique_ptr<XmlLoadedText> Copy(std::string_view input);
  XmlLoadedText(const XmlLoadedText&) = delete;
  XmlLoadedText& operator=(const XmlLoadedText&) = delete;

  // The same bytes as view, in this text: a view of the input maps into the
  // copy, any other (decoded) view is copied in.
  std::string_view Keep(std::string_view view) {
    const auto at = reinterpret_cast<std::uintptr_t>(view.data());
    if (at >= inputBegin_ && at - inputBegin_ <= size_ && view.size() <= size_ - (at - inputBegin_)) {
      return {copy_.get() + (at - inputBegin_), view.size()};
    }
    return CopyIn(view);
  }

  // Room for count attributes, left for the caller to fill.
  Attribute* AllocateAttributes(std::size_t count) {
    const std::size_t bytes = count * sizeof(Attribute);
    if (bytes > static_cast<std::size_t>(end_ - next_)) return static_cast<Attribute*>(NewBlock(bytes));
    void* at = next_;
    next_ += bytes;
    return static_cast<Attribute*>(at);
  }

  // Gives up count holds; the last frees the text.
  static void Release(XmlLoadedText* text, std::int64_t count) noexcept {
    if (text->holds_.fetch_sub(count, std::memory_order_acq_rel) == count) std::unique_ptr<XmlLoadedText> gone(text);
  }

  // Holds given up in runs: consecutive elements mostly hold the same text.
  using Holds = ReleaseRuns<XmlLoadedText, std::int64_t, &XmlLoadedText::Release>;

  XmlLoadedText() = default;
  ~XmlLoadedText() = default;

 private:
  std::string_view CopyIn(std::string_view view);
  void* NewBlock(std::size_t bytes);

  std::atomic<std::int64_t> holds_{Loading};
  std::unique_ptr<char[]> copy_;
  std::uintptr_t inputBegin_ = 0;  // where the input lay, to map its views
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;  // not a Ref: the free room of blocks_.back()
  std::byte* end_ = nullptr;   // not a Ref: the end of that room
};

}  // namespace Tarvo::Framework::IO
