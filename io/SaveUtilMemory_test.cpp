// The memory a compressed XML bomb may take while it is refused. This binary
// replaces the global allocator to follow the bytes in use and their peak, so it
// is a program of its own.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Exceptions.h"
#include "io/IStreamable.h"
#include "io/SaveUtil.h"

namespace {

std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};

void* Allocate(std::size_t size) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) return nullptr;
  const std::int64_t now = gLive.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
                           static_cast<std::int64_t>(malloc_usable_size(p));
  std::int64_t peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  gLive.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using Tarvo::Framework::IO::IStreamable;
using Tarvo::Framework::IO::SaveUtil;

// Reads nothing: what a bomb costs is the inflating and the tree.
class AnyRecord final : public IStreamable {
 public:
  void Save(Tarvo::Framework::IO::IXmlElement&, Tarvo::Framework::IO::XmlSaveStream&) const override {}
  void Save(Tarvo::Framework::IO::BinarySaveStream&) const override {}
  void Load(Tarvo::Framework::IO::IXmlElement&, Tarvo::Framework::IO::XmlLoadStream&) override {}
  void Load(Tarvo::Framework::IO::BinaryLoadStream&) override {}
};

std::string Repeat(const std::string& head, const std::string& unit, std::size_t count, const std::string& tail) {
  std::string text = head;
  text.reserve(head.size() + unit.size() * count + tail.size());
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text + tail;
}

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

TEST(SaveUtilMemoryTest, ABombIsRefusedWithinABoundedPeak) {
  const struct {
    const char* what;
    std::string packed;
  } bombs[] = {
      // 24 MB of empty elements: past the inflation limit.
      {"a flood of elements", SaveUtil::Compress(Repeat("<Root>", "<a/>", 6'000'000, "</Root>"))},
      // Just under the inflation limit, but a tree far past its budget.
      {"elements under the inflation limit", SaveUtil::Compress(Repeat("<Root>", "<a/>", 3'900'000, "</Root>"))},
      {"attributes", SaveUtil::Compress(Repeat("<Root><a ", "b=\"\" ", 3'000'000, "/></Root>"))},
      {"one long text", SaveUtil::Compress(Repeat("<Root>", "x", 40'000'000, "</Root>"))},
  };
  for (const auto& bomb : bombs) {
    AnyRecord record;
    const std::int64_t baseline = gLive.load();
    gPeak.store(baseline);
    EXPECT_THROW(SaveUtil::DecompressXml(record, bomb.packed), Engine::FormatException) << bomb.what;
    std::printf("%s: peak %.1f MiB above the baseline\n", bomb.what,
                static_cast<double>(gPeak.load() - baseline) / static_cast<double>(kMiB));
    EXPECT_LE(gPeak.load() - baseline, 64 * kMiB) << bomb.what << ": peak " << (gPeak.load() - baseline) / kMiB
                                                  << " MiB above the baseline";
  }
}

TEST(SaveUtilMemoryTest, TheCallerSetsTheLimits) {
  const std::string packed = SaveUtil::Compress(Repeat("<Root>", "<a/>", 100'000, "</Root>"));  // 400 kB
  AnyRecord record;
  EXPECT_NO_THROW(SaveUtil::DecompressXml(record, packed));
  EXPECT_THROW(SaveUtil::DecompressXml(record, packed, {.maxInflatedBytes = 100'000}), Engine::FormatException);
  EXPECT_THROW(SaveUtil::DecompressXml(record, packed, {.maxTreeBytes = 1'000'000}), Engine::FormatException);
  EXPECT_NO_THROW(SaveUtil::DecompressXml(record, packed, {.maxInflatedBytes = 1'000'000, .maxTreeBytes = 64 * kMiB}));
}

}  // namespace
