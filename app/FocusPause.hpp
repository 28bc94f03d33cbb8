#pragma once

namespace bk {

class Runtime;

// What the window's focus does to the game: losing it pauses the game (the frame loop stops
// stepping it and every component hears onApplicationPause) and mutes it; getting it back
// resumes both. The master volume the player had comes back as it was.
class FocusPause {
 public:
  void setFocused(bool focused, Runtime& runtime);
  bool paused() const { return paused_; }

 private:
  bool paused_ = false;
  float volume_ = 1;
};

}  // namespace bk
