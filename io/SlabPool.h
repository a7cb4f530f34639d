// Fixed-size blocks for objects that are made and freed by the thousand (the
// XML model's elements): each thread carves blocks one after another from its
// current slab, and a slab is given up once its last block is freed (on any
// thread) and the carver has moved on. A loaded tree thus lies in a few slabs
// in document order and goes with them, at no heap call per object. Given-up
// slabs are kept for reuse up to kCachedBytes, then go back to the heap. No
// block is handed out twice, so the address sanitizer still sees a use after
// free (free blocks are poisoned). Allocate never returns null (std::bad_alloc).
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include "io/ReleaseRuns.h"

#if defined(__SANITIZE_ADDRESS__)
#define WG_SLAB_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WG_SLAB_POOL_POISON 1
#endif
#endif
#ifdef WG_SLAB_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace Tarvo::Framework::IO {

template <class T>
class SlabPool {
  struct Slab;

 public:
  static void* Allocate() { return Take(); }

  static void Free(void* object) noexcept {
    if (object == nullptr) return;
    Unref(Release(object), 1);
  }

  // Frees many blocks, counting runs from one slab at once: a tree's elements
  // lie in document order, so taking it apart costs one atomic step per slab,
  // not per element.
  class Batch;

 private:
  struct alignas(alignof(T)) Header {
    Slab* slab;  // not a Ref: the slab counts this block until it is freed
  };
  static_assert(alignof(T) <= alignof(std::max_align_t));
  static constexpr std::size_t kObjectBytes = (sizeof(T) + alignof(T) - 1) / alignof(T) * alignof(T);
  static constexpr std::size_t kBlockBytes = sizeof(Header) + kObjectBytes;
  static constexpr std::size_t kBlocks = 256;
  static constexpr std::size_t kCachedBytes = std::size_t{4} << 20;

  struct Slab {
    // Blocks not yet freed, counting those not yet carved, plus one while a carver holds the slab.
    std::atomic<std::size_t> live{kBlocks + 1};
    alignas(Header) unsigned char blocks[kBlocks * kBlockBytes];
  };
  static constexpr std::size_t kCachedSlabs = kCachedBytes / sizeof(Slab);

  struct Cache {
    std::mutex mutex;
    std::vector<Slab*> slabs;  // not a Ref: the cache owns the idle slabs
  };
  // Never destroyed: blocks may be freed during static destruction.
  static Cache& TheCache() {
    static Cache* cache = new Cache;
    return *cache;
  }

  static void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef WG_SLAB_POOL_POISON
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
  }
  static void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef WG_SLAB_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
  }

  // The block's slab; the block is poisoned from here on.
  static Slab* Release(void* object) noexcept {
    auto* block = static_cast<unsigned char*>(object) - sizeof(Header);
    Slab* slab = reinterpret_cast<Header*>(block)->slab;
    Poison(block, kBlockBytes);
    return slab;
  }

  static Slab* NewSlab() {
    {
      Cache& cache = TheCache();
      std::lock_guard<std::mutex> lock(cache.mutex);
      if (!cache.slabs.empty()) {
        Slab* slab = cache.slabs.back();
        cache.slabs.pop_back();
        slab->live.store(kBlocks + 1, std::memory_order_relaxed);
        return slab;
      }
    }
    auto* slab = new Slab;
    Poison(slab->blocks, sizeof(slab->blocks));
    return slab;
  }

  static void Unref(Slab* slab, std::size_t count) noexcept {
    if (slab->live.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    {
      Cache& cache = TheCache();
      std::lock_guard<std::mutex> lock(cache.mutex);
      if (cache.slabs.size() < kCachedSlabs) {
        if (cache.slabs.capacity() == 0) cache.slabs.reserve(kCachedSlabs);
        Poison(slab->blocks, sizeof(slab->blocks));
        cache.slabs.push_back(slab);
        return;
      }
    }
    Unpoison(slab->blocks, sizeof(slab->blocks));
    delete slab;
  }

  // The thread's current slab and its next block. Plain data, initialised as
  // a constant, so that reaching it costs no thread-local set-up call on each
  // allocation; the keeper below gives the slab up when the thread ends.
  struct Carver {
    Slab* slab = nullptr;  // not a Ref: the carver's counted hold, given up by the keeper
    std::size_t next = kBlocks;
  };
  struct Keeper {
    bool armed = false;
    Keeper() = default;
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;
    ~Keeper() { GiveUp(carver); }
  };

  static void* Take() {
    Carver& c = carver;
    if (c.next == kBlocks) NextSlab(c);
    unsigned char* block = c.slab->blocks + c.next++ * kBlockBytes;
    Unpoison(block, kBlockBytes);
    reinterpret_cast<Header*>(block)->slab = c.slab;
    return block + sizeof(Header);
  }

  static void NextSlab(Carver& c) {
    keeper.armed = true;  // its first use registers the thread's clean-up
    GiveUp(c);
    c.slab = NewSlab();
    c.next = 0;
  }

  static void GiveUp(Carver& c) noexcept {
    if (c.slab != nullptr) Unref(c.slab, kBlocks - c.next + 1);
    c.slab = nullptr;
    c.next = kBlocks;
  }

  static constinit thread_local Carver carver;
  static thread_local Keeper keeper;
};

template <class T>
class SlabPool<T>::Batch {
 public:
  Batch() = default;
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  void Free(void* object) noexcept { slabs_.Add(Release(object)); }

 private:
  ReleaseRuns<Slab, std::size_t, &SlabPool::Unref> slabs_;
};

template <class T>
constinit thread_local typename SlabPool<T>::Carver SlabPool<T>::carver{};
template <class T>
thread_local typename SlabPool<T>::Keeper SlabPool<T>::keeper;

}  // namespace Tarvo::Framework::IO
