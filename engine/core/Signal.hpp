#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace bk {

// A list of callbacks fired in the order they were added. An entry may name the object that owns
// it; once that owner is destroyed the entry is skipped and later dropped, so a handler never runs
// on a dead component and nobody has to remove another component's entries by hand.
template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds `fn` owned by `owner` (null: owned by nobody, always live).
  void add(const Object* owner, Callback fn) {
    if (!fn) return;
    if (firing_ == 0) dropDead();
    entries_.push_back(Entry{owner, owner ? owner->lifeToken() : std::weak_ptr<const bool>{}, std::move(fn)});
  }
  void add(Callback fn) { add(nullptr, std::move(fn)); }

  // Removes every entry owned by `owner`; safe while the list is firing and from the owner's own
  // destroy hook.
  void remove(const Object* owner) {
    if (!owner) return;
    for (Entry& e : entries_)
      if (e.owner == owner) {
        e.owner = nullptr;
        e.fn = nullptr;
        cleared_ = true;
      }
    if (firing_ == 0) dropDead();
  }

  // Calls every live entry, first to last. Entries added by a handler wait for the next firing;
  // the called function is a copy, so a handler may add to or remove from this list.
  void fire(Args... args) {
    const std::size_t n = entries_.size();
    ++firing_;
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
      if (!live(entries_[i])) continue;
      Callback fn = entries_[i].fn;
      fn(args...);
    }
    if (--firing_ == 0 && cleared_) dropDead();
  }

  // Entries that would fire now.
  std::size_t size() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += live(e) ? 1 : 0;
    return n;
  }

  // Forgets every entry. For tests and for a process that starts a second runtime.
  void clear() {
    entries_.clear();
    cleared_ = false;
  }

 private:
  struct Entry {
    const Object* owner;             // compared by address only, never dereferenced
    std::weak_ptr<const bool> life;  // empty for entries without owner
    Callback fn;
  };

  static bool live(const Entry& e) { return e.fn && (!e.owner || !e.life.expired()); }
  void dropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !live(e); });
    cleared_ = false;
  }

  std::vector<Entry> entries_;
  int firing_ = 0;
  bool cleared_ = false;
};

}  // namespace bk
