/*
 * Drives coroutines from their first run to the freeing of their frames. add() runs a sequence to
 * its first wait, whose awaiter records the wait in the promise; the three resume passes compare
 * that record with their phase and continue the sequences that match. An ended entry is flagged
 * and stays in the list until compact() runs with no resume in progress, which keeps indices
 * steady while sequences start or stop others. Frame memory is recycled through the free lists
 * here.
 */
#include "engine/core/SequenceScheduler.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Time.hpp"

namespace bk {

namespace detail {
double sequenceGameTime() { return Time::time(); }
double sequenceRealTime() { return Time::unscaledTime(); }
int64_t sequenceFrame() { return Time::frameCount(); }
}  // namespace detail

namespace {
// Free lists of coroutine frames by 64-byte size class, up to 4 KiB.
constexpr std::size_t kClass = 64, kClasses = 64;
struct FreeNode {
  FreeNode* next;
};
// Slot c holds freed blocks of c * 64 bytes. There is no lock, so frames must be created and
// destroyed on one thread.
FreeNode* g_free[kClasses] = {};
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  // Rounds up to whole classes: 200 bytes give (200 + 63) / 64 = 4, a 256-byte block. The largest
  // pooled class is 63, or 4032 bytes.
  std::size_t c = (size + kClass - 1) / kClass;
  if (c < kClasses && g_free[c]) {
    FreeNode* n = g_free[c];
    g_free[c] = n->next;
    return n;
  }
  if (c < kClasses) return std::malloc(c * kClass);
  return std::malloc(size);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) {
  // The same rounding as in operator new, so a block returns to the list whose size it was
  // allocated with; its first bytes then hold the link.
  std::size_t c = (size + kClass - 1) / kClass;
  if (c < kClasses) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[c];
    g_free[c] = n;
    return;
  }
  std::free(p);
}

void Sequence::promise_type::unhandled_exception() {
  try {
    // Rethrows the current exception just to learn its type. Both handlers swallow it, so the
    // coroutine goes on to its final suspend and resume() sees it as done.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sequence ended by an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "sequence ended by an exception\n");
  }
}

SequenceScheduler::~SequenceScheduler() { clear(); }

SequenceHandle SequenceScheduler::add(Component* owner, Sequence&& s) {
  Sequence::Handle h = s.release();
  if (!h) return {};
  uint32_t id = nextId_++;
  // Id 0 means an empty handle, so the counter skips it on wrapping.
  if (nextId_ == 0) nextId_ = 1;
  entries_.push_back({h, owner, id, false});
  size_t index = entries_.size() - 1;
  resume(index);  // run up to the first wait
  if (!entries_[index].handle || entries_[index].handle.done()) return {};
  return {id};
}

void SequenceScheduler::end(Entry& e) {
  e.stopped = true;
  dirty_ = true;
  // Free the frame now, while the objects its locals may refer to still exist; a sequence that is
  // executing right now (it stopped itself) is freed at its next wait instead.
  bool executing = false;
  for (int i = 0; i < running_; ++i) executing |= (resuming_[i] == e.handle);
  if (!executing && e.handle) {
    e.handle.destroy();
    e.handle = nullptr;
  }
}

void SequenceScheduler::stop(SequenceHandle h) {
  if (!h) return;
  for (auto& e : entries_)
    if (e.id == h.id && !e.stopped) end(e);
}

void SequenceScheduler::stopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner && !e.stopped) end(e);
}

bool SequenceScheduler::running(SequenceHandle h) const {
  for (auto& e : entries_)
    if (e.id == h.id) return !e.stopped;
  return false;
}

int SequenceScheduler::count() const {
  int n = 0;
  for (auto& e : entries_) n += !e.stopped;
  return n;
}

int SequenceScheduler::countOwnedBy(const Component* owner) const {
  int n = 0;
  for (auto& e : entries_) n += (!e.stopped && e.owner == owner);
  return n;
}

void SequenceScheduler::resume(size_t i) {
  Sequence::Handle h = entries_[i].handle;
  if (running_ < kMaxDepth) resuming_[running_] = h;
  ++running_;
  // Cleared so that a pass cannot match the old wait; the next awaiter sets a new kind.
  h.promise().kind = WaitKind::None;
  h.resume();
  --running_;
  // entries_ may have grown during the resume; index i is still the same entry.
  if (h.done() && entries_[i].handle) {
    entries_[i].stopped = true;
    dirty_ = true;
  }
}

void SequenceScheduler::resumeFrame(double gameTime, double realTime, int64_t frame) {
  size_t n = entries_.size();  // sequences started during this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].stopped) continue;
    auto& p = entries_[i].handle.promise();
    bool ready = false;
    switch (p.kind) {
      case WaitKind::GameTime: ready = p.frame < frame && gameTime >= p.until; break;
      case WaitKind::RealTime: ready = p.frame < frame && realTime >= p.until; break;
      case WaitKind::NextFrame: ready = p.frame < frame; break;
      case WaitKind::Until: ready = p.frame < frame && p.poll(p.pollTarget); break;
      default: break;
    }
    // The poll itself may have stopped this sequence, and its frame would then be gone.
    if (ready && !entries_[i].stopped) resume(i);
  }
  compact();
}

void SequenceScheduler::resumeFixedStep() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i)
    if (!entries_[i].stopped && entries_[i].handle.promise().kind == WaitKind::FixedStep) resume(i);
  compact();
}

void SequenceScheduler::resumeEndOfFrame() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i)
    if (!entries_[i].stopped && entries_[i].handle.promise().kind == WaitKind::EndOfFrame) resume(i);
  compact();
}

void SequenceScheduler::compact() {
  // Removing entries shifts indices that outer resumes still hold, so a nested call leaves dirty_
  // set for a later pass.
  if (!dirty_ || running_ > 0) return;
  dirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    if (entries_[r].stopped) {
      // A sequence that stopped itself while executing still has its frame here.
      if (entries_[r].handle) entries_[r].handle.destroy();
      continue;
    }
    entries_[w++] = entries_[r];
  }
  entries_.resize(w);
}

void SequenceScheduler::clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

}  // namespace bk
