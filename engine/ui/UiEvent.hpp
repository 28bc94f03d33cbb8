#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace bk {

// A list of listeners (a button's onClick, a slider's onValueChanged). Listeners may add or remove
// listeners while the event runs: additions wait for the next invoke, a clear stops the rest.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener f) {
    if (!f) return;
    if (depth_ > 0) pending_.push_back(std::move(f));
    else listeners_.push_back(std::move(f));
  }
  void removeAllListeners() {
    pending_.clear();
    if (depth_ > 0) clearPending_ = true;  // the running listener must not be destroyed under itself
    else listeners_.clear();
  }
  int listenerCount() const { return static_cast<int>((clearPending_ ? 0 : listeners_.size()) + pending_.size()); }

  void invoke(Args... args) {
    ++depth_;
    for (size_t i = 0; i < listeners_.size() && !clearPending_; ++i) listeners_[i](args...);
    if (--depth_ > 0) return;
    if (clearPending_) {
      listeners_.clear();
      clearPending_ = false;
    }
    for (auto& f : pending_) listeners_.push_back(std::move(f));
    pending_.clear();
  }

 private:
  std::vector<Listener> listeners_, pending_;
  int depth_ = 0;
  bool clearPending_ = false;
};

}  // namespace bk
