#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace bk {

// What a suspended sequence waits for.
enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, Until, FixedStep, EndOfFrame };

// Identifies one running sequence; empty (id 0) when the sequence ended before its first wait.
struct SequenceHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

// A timed sequence: a C++20 coroutine. Started by the scheduler, it runs at once up to its first
// wait and is then resumed by the runtime. Start it with Component::startSequence so that it ends with its owner.
//
//   Sequence Blink() { while (true) { co_await Seconds(0.5f); toggle(); } }
class Sequence {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;   // game or real time to resume at
    int64_t frame = 0;  // frame in which the wait began
    bool (*poll)(void*) = nullptr;
    void* pollTarget = nullptr;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Coroutine frames come from size-class free lists, so a warm game starts sequences without
    // touching the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, nullptr); }
  bool done() const { return !h_ || h_.done(); }

 private:
  Handle h_;
};

namespace detail {
double sequenceGameTime();
double sequenceRealTime();
int64_t sequenceFrame();
}  // namespace detail

// Wait this many seconds of game time (stretched by the time scale); at least one frame.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = WaitKind::GameTime;
    p.until = detail::sequenceGameTime() + seconds;
    p.frame = detail::sequenceFrame();
  }
  void await_resume() const noexcept {}
};

// Wait this many seconds of unscaled time; at least one frame.
struct Realtime {
  float seconds;
  explicit Realtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = WaitKind::RealTime;
    p.until = detail::sequenceRealTime() + seconds;
    p.frame = detail::sequenceFrame();
  }
  void await_resume() const noexcept {}
};

// Resume in the next frame's sequence phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().kind = WaitKind::NextFrame;
    h.promise().frame = detail::sequenceFrame();
  }
  void await_resume() const noexcept {}
};

// Resume after the next physics step.
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().kind = WaitKind::FixedStep; }
  void await_resume() const noexcept {}
};

// Resume at the end of this frame, after the late hooks.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().kind = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Resume in the first later frame in which the condition holds (polled once per frame).
template <class F>
struct Until {
  F condition;
  explicit Until(F f) : condition(std::move(f)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept {
    auto& p = h.promise();
    p.kind = WaitKind::Until;
    p.frame = detail::sequenceFrame();
    p.poll = [](void* self) { return static_cast<bool>(static_cast<Until*>(self)->condition()); };
    p.pollTarget = this;
  }
  void await_resume() const noexcept {}
};

}  // namespace bk
