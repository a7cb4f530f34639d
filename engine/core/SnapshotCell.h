// SnapshotCell<T>: one immutable value (or none) that any thread may read and
// replace without a lock. Load() hands out a Handle that keeps the value it saw
// alive until the handle goes, however often the cell is replaced meanwhile.
// Replace(change) builds the next value from the current one and swaps it in by
// compare-and-swap, retrying when another thread replaced it first, so no change
// is lost.
//
// How: the cell is one 64-bit word holding the node's address (48 bits) and a
// count of handles taken through the cell since that node went in (16 bits). A
// reader adds one to the count in the same atomic step that reads the address,
// so a node can never be freed between the two. A handle gives its count back
// to the word while its node is still in the cell; a replacing thread moves the
// count of the node it takes out into the node's own counter, and the last
// holder frees it. A node never goes back into the cell, so a handle always
// knows whether its node is still there; for that, emptying a cell that held a
// value puts in a node without one (only a cell that never held a value has no
// node). Loads never wait on another thread. At most 65535 handles of one cell
// may be alive at once (raises in progress, nesting included).
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {

template <class T>
class SnapshotCell {
  struct Node {
    explicit Node(std::optional<T> v) : value(std::move(v)) {}
    std::optional<T> value;
    std::atomic<std::int64_t> released{0};  // handles given back after the node left the cell
  };

  static_assert(sizeof(void*) == 8 && sizeof(std::uintptr_t) == 8, "the cell packs a 48-bit address and a count");
  static constexpr int kCountShift = 48;
  static constexpr std::uint64_t kOne = std::uint64_t{1} << kCountShift;
  static constexpr std::uint64_t kAddressMask = kOne - 1;

  static Node* NodeOf(std::uint64_t word) { return reinterpret_cast<Node*>(static_cast<std::uintptr_t>(word & kAddressMask)); }
  static std::uint64_t Count(std::uint64_t word) { return word >> kCountShift; }
  static std::uint64_t Pack(Node* node) {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    assert((address & ~kAddressMask) == 0 && "node address beyond 48 bits");
    return address;
  }

 public:
  // Keeps one snapshot alive; empty when the cell held no value.
  class Handle {
   public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)), node_(std::exchange(other.node_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
      if (this != &other) {
        Release();
        cell_ = std::exchange(other.cell_, nullptr);
        node_ = std::exchange(other.node_, nullptr);
      }
      return *this;
    }
    ~Handle() { Release(); }

    const T* get() const { return node_ != nullptr && node_->value ? &*node_->value : nullptr; }
    const T& operator*() const { return *node_->value; }
    const T* operator->() const { return &*node_->value; }
    explicit operator bool() const { return get() != nullptr; }

   private:
    friend class SnapshotCell;
    Handle(const SnapshotCell* cell, Node* node) : cell_(cell), node_(node) {}
    void Release() {
      if (cell_ == nullptr) return;
      cell_->GiveBack(node_);
      cell_ = nullptr;
      node_ = nullptr;
    }
    // A handle lives inside the call that loaded it, while the cell's owner lives.
    const SnapshotCell* cell_ = nullptr;  // the cell that lent node_; outlives the handle
    Node* node_ = nullptr;  // kept alive by the count this handle holds until Release
  };

  SnapshotCell() = default;
  SnapshotCell(const SnapshotCell&) = delete;
  SnapshotCell& operator=(const SnapshotCell&) = delete;
  // No handle may be alive when the cell goes.
  ~SnapshotCell() {
    const std::uint64_t word = word_.exchange(0, std::memory_order_acq_rel);
    assert(Count(word) == 0 && "a snapshot handle outlives its cell");
    Free(NodeOf(word));  // the node it still holds is the cell's own
  }

  Handle Load() const {
    const std::uint64_t word = word_.fetch_add(kOne, std::memory_order_acquire);
    assert(Count(word) + 1 < (std::uint64_t{1} << (64 - kCountShift)) && "too many snapshot handles at once");
    return Handle(this, NodeOf(word));
  }

  // `change(current)` (nullptr when empty) answers the next value: std::nullopt
  // keeps the cell as it is, an empty optional-of-optional empties it.
  template <class Change>
  void Replace(Change change) {
    for (;;) {
      Handle current = Load();
      std::optional<std::optional<T>> next = change(current.get());
      if (!next) return;
      if (!*next && current.get() == nullptr) return;  // empty stays empty
      auto fresh = std::make_unique<Node>(std::move(*next));
      std::uint64_t word = word_.load(std::memory_order_acquire);
      while (NodeOf(word) == current.node_) {
        if (word_.compare_exchange_weak(word, Pack(fresh.get()), std::memory_order_acq_rel, std::memory_order_acquire)) {
          static_cast<void>(fresh.release());  // now held by the cell
          Retire(NodeOf(word), Count(word));
          return;  // `current` gives its own count back through the node
        }
      }
    }
  }

 private:
  // The node left the cell with `count` handles taken through it: those not yet
  // given back are now counted on the node.
  static void Retire(Node* node, std::uint64_t count) {
    if (node == nullptr) return;
    const auto taken = static_cast<std::int64_t>(count);
    if (node->released.fetch_add(taken, std::memory_order_acq_rel) + taken == 0) Free(node);
  }

  static void Free(Node* node) { std::unique_ptr<Node> owned(node); }

  void GiveBack(Node* node) const {
    std::uint64_t word = word_.load(std::memory_order_relaxed);
    while (NodeOf(word) == node) {
      // Still in the cell (its count includes this handle): take the count back.
      if (word_.compare_exchange_weak(word, word - kOne, std::memory_order_release, std::memory_order_relaxed)) return;
    }
    // Replaced meanwhile: the replacing thread moved this handle's count to the node.
    if (node != nullptr && node->released.fetch_sub(1, std::memory_order_acq_rel) - 1 == 0) Free(node);
  }

  mutable std::atomic<std::uint64_t> word_{0};
};

}  // namespace Engine
