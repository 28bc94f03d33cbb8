#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/FrameAnimatorData.hpp"
#include "engine/anim/FrameState.hpp"
#include "engine/anim/PlaybackClock.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class SpriteRenderer;
struct Sprite;

// Plays one named state at a time: sprite frames shown on the object's SpriteRenderer (or handed
// to a sprite setter), transform curves
// written to the object or named children, and events that call handlers registered by name.
// Time advances in update() (events and the state-end callback fire there); the curves are
// written in lateUpdate(), so while the animator is enabled it wins over what scripts and tweens
// wrote to those properties in the frame. A state played once holds its last values. Disabled, it
// writes nothing and its time stands still.
class FrameAnimator : public Component, private PlaybackClock::Listener {
 public:
  using Handler = std::function<void(const EventData&)>;

  // Adds the file's states (and its default state); false when the file is broken.
  bool load(std::string_view path);
  // A state built in code (finish() is called here). A state of the same name is replaced.
  void addState(FrameState state);
  const FrameState* findState(std::string_view name) const;

  // Starts the state from its beginning; false for an unknown name.
  bool play(std::string_view state);
  void stop();
  // Empty when none.
  const std::string& currentState() const;
  // The state is current and still running (a looped state never ends).
  bool isPlaying(std::string_view state) const;
  bool isPlaying() const;
  // Seconds into the current pass.
  float stateTime() const { return clock_.localTime(); }

  float speed = 1;
  // Played on start when nothing else was asked for.
  std::string defaultState;

  // Events named `name` call fn (a later call with the same name replaces it).
  void addEventHandler(std::string name, std::function<void()> fn);
  void addEventHandler(std::string name, Handler fn);
  // Called when a state that is not looped reaches its end.
  void onStateEnd(std::function<void(const std::string& state)> f) { onStateEnd_ = std::move(f); }
  // Takes the frames instead of the object's SpriteRenderer.
  void setSpriteSetter(std::function<void(const std::string& sprite)> f) { spriteSetter_ = std::move(f); }

  // Advances by dt seconds (update() does this with the game's delta time times speed).
  void advance(float dt);
  // Writes the current curve values to their targets (lateUpdate() does this).
  void applyCurves();

  const char* typeName() const override { return "FrameAnimator"; }
  void start() override;
  void update() override;
  void lateUpdate() override;
  // state, time, playing.
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Target {
    Ref<GameObject> object;
    Vec3 base;  // value at the state's start, for relative curves
  };
  void clockEvent(int index) override;
  void clockPassEnd() override;
  void showFrame();
  GameObject* resolveTarget(const std::string& path);
  void report(const std::string& message);

  std::deque<FrameState> states_;                        // stable while a handler adds states
  std::deque<std::vector<const Sprite*>> frameSprites_;  // per state and frame, looked up when added
  Ref<SpriteRenderer> renderer_;
  int current_ = -1;
  int shownFrame_ = -1;
  PlaybackClock clock_;
  std::vector<Target> targets_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::function<void(const std::string&)> onStateEnd_;
  std::function<void(const std::string&)> spriteSetter_;
  std::vector<std::string> reported_;
};

}  // namespace bk
