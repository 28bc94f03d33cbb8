#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Sequence.hpp"

namespace bk {

class Component;

// Keeps every suspended sequence and resumes each when its wait is over, in the order they were
// started. A sequence stopped while it runs ends at its next wait.
class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  SequenceHandle add(Component* owner, Sequence&& s);
  void stop(SequenceHandle h);
  void stopAll(const Component* owner);
  bool running(SequenceHandle h) const;
  int count() const;
  int countOwnedBy(const Component* owner) const;

  // Resumes the sequences whose wait matches the phase.
  void resumeFrame(double gameTime, double realTime, int64_t frame);
  void resumeFixedStep();
  void resumeEndOfFrame();
  void clear();

 private:
  struct Entry {
    Sequence::Handle handle;
    Component* owner;
    uint32_t id;
    bool stopped;
  };
  void resume(size_t i);
  void end(Entry& e);
  void compact();

  static constexpr int kMaxDepth = 32;
  Sequence::Handle resuming_[kMaxDepth] = {};  // the sequences executing now, outermost first

  std::vector<Entry> entries_;
  uint32_t nextId_ = 1;
  int running_ = 0;  // depth of resumes in progress (a sequence may start another)
  bool dirty_ = false;
};

}  // namespace bk
