#include "io/XmlLoadedText.h"

#include <algorithm>

namespace Tarvo::Framework::IO {

namespace {
// Most loads need a few blocks of this size for their attribute lists.
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kAlign = alignof(XmlLoadedText::Attribute);

std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }
}  // namespace

std::unique_ptr<XmlLoadedText> XmlLoadedText::Copy(std::string_view input) {
  auto text = std::make_unique<XmlLoadedText>();
  text->copy_ = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(input.size(), 1));
  if (!input.empty()) std::memcpy(text->copy_.get(), input.data(), input.size());
  text->inputBegin_ = reinterpret_cast<std::uintptr_t>(input.data());
  text->size_ = input.size();
  return text;
}

std::string_view XmlLoadedText::CopyIn(std::string_view view) {
  if (view.empty()) return {copy_.get(), 0};
  const std::size_t bytes = RoundUp(view.size());
  void* at = nullptr;
  if (bytes > static_cast<std::size_t>(end_ - next_)) {
    at = NewBlock(bytes);
  } else {
    at = next_;
    next_ += bytes;
  }
  std::memcpy(at, view.data(), view.size());
  return {static_cast<const char*>(at), view.size()};
}

void* XmlLoadedText::NewBlock(std::size_t bytes) {
  bytes = RoundUp(bytes);
  if (bytes > kBlockBytes / 4) {
    // A large piece gets a block of its own; the room of the current one stays.
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    return blocks_.back().get();
  }
  blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockBytes));
  next_ = blocks_.back().get() + bytes;
  end_ = blocks_.back().get() + kBlockBytes;
  return blocks_.back().get();
}

}  // namespace Tarvo::Framework::IO
