/*
 * Runs one current state from a clock whose local time decides the sprite frame, the curve values
 * and the events. play() starts the clock, resolves the curve targets and shows the first frame;
 * update() advances the clock, which calls back for events and the end of a pass, and then
 * refreshes the frame; lateUpdate() writes the curves. current_ indexes both states_ and
 * frameSprites_, which must stay parallel, and is negative when stopped. targets_ runs parallel to
 * the current state's curves and is rebuilt by each successful play().
 */
#include "engine/anim/FrameAnimator.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace bk {

namespace {
// currentState() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNone;

Vec3 readProperty(const Transform& t, TransformCurve::Property p) {
  switch (p) {
    case TransformCurve::Property::Position: return t.localPosition();
    case TransformCurve::Property::Rotation: return t.localEulerAngles();
    case TransformCurve::Property::Scale: return t.localScale();
  }
  return {};
}
}  // namespace

bool FrameAnimator::load(std::string_view path) {
  auto d = FrameAnimatorData::load(path);
  if (!d) return false;
  // States go in by name, so a second file replaces those it shares with the first and leaves the
  // others.
  for (const FrameState& s : d->states) addState(s);
  if (!d->defaultState.empty()) defaultState = d->defaultState;
  return true;
}

void FrameAnimator::addState(FrameState state) {
  state.finish();
  // The frames' sprites are looked up now, when the animator is built, so the first show of a
  // state mid-game costs no name lookup and no allocation (the pictures still rasterise lazily).
  std::vector<const Sprite*> sprites;
  sprites.reserve(state.frames.size());
  // An empty frame name still takes a slot, as a null sprite, so that indices match state.frames.
  for (const std::string& f : state.frames) sprites.push_back(f.empty() ? nullptr : &SpriteLibrary::get(f));
  // Copied because state is moved from before play(name) needs the name.
  std::string name = state.name;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) {
      states_[i] = std::move(state);
      frameSprites_[i] = std::move(sprites);
      // Replacing the state that is current restarts it, since the clock, targets and shown frame
      // were set up for the old one.
      if (current_ == static_cast<int>(i)) play(name);
      return;
    }
  states_.push_back(std::move(state));
  frameSprites_.push_back(std::move(sprites));
}

const FrameState* FrameAnimator::findState(std::string_view name) const {
  for (const FrameState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool FrameAnimator::play(std::string_view name) {
  int index = -1;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) index = static_cast<int>(i);
  // An unknown name leaves the current state running untouched.
  if (index < 0) {
    report("FrameAnimator on " + gameObject().name() + ": no state \"" + std::string(name) + "\"");
    return false;
  }
  current_ = index;
  const FrameState& s = states_[index];
  clock_.start(s.duration(), s.loop);
  targets_.resize(s.curves.size());
  for (size_t i = 0; i < s.curves.size(); ++i) {
    GameObject* g = resolveTarget(s.curves[i].target);
    targets_[i].object = g;
    // The base is whatever the transform holds at this moment, including values left by the
    // previous state. A target that was not found stays null and applyCurves() skips it.
    targets_[i].base = g ? readProperty(g->transform(), s.curves[i].property) : Vec3{};
  }
  // Without this reset, a new state whose first frame has the same index as the one last shown
  // would keep the old sprite.
  shownFrame_ = -1;
  showFrame();
  return true;
}

void FrameAnimator::stop() {
  current_ = -1;
  clock_.stop();
  targets_.clear();
}

const std::string& FrameAnimator::currentState() const { return current_ >= 0 ? states_[current_].name : kNone; }

bool FrameAnimator::isPlaying(std::string_view name) const {
  return current_ >= 0 && states_[current_].name == name && isPlaying();
}

bool FrameAnimator::isPlaying() const {
  // A state played once stays current after its end, holding its last values, but no longer counts
  // as playing.
  return current_ >= 0 && clock_.running() && (clock_.loop() || !clock_.complete());
}

void FrameAnimator::addEventHandler(std::string name, std::function<void()> fn) {
  // An empty function removes the handler. It must be tested before wrapping, because the lambda
  // built below is never empty itself.
  if (!fn) {
    handlers_.erase(name);
    return;
  }
  handlers_[std::move(name)] = [f = std::move(fn)](const EventData&) { f(); };
}

void FrameAnimator::addEventHandler(std::string name, Handler fn) {
  if (!fn) {
    handlers_.erase(name);
    return;
  }
  handlers_[std::move(name)] = std::move(fn);
}

void FrameAnimator::start() {
  // A state started by play() before this hook takes precedence over the default.
  if (current_ < 0 && !defaultState.empty()) play(defaultState);
}

void FrameAnimator::update() { advance(Time::deltaTime() * speed); }

void FrameAnimator::lateUpdate() { applyCurves(); }

void FrameAnimator::advance(float dt) {
  if (current_ < 0) return;
  const FrameState& s = states_[current_];
  clock_.advance(dt, s.eventTimes().data(), static_cast<int>(s.eventTimes().size()), this);
  // Comes after the clock's callbacks and reads current_ afresh, so a play() or stop() made by a
  // handler is respected.
  showFrame();
}

void FrameAnimator::showFrame() {
  if (current_ < 0) return;
  const FrameState& s = states_[current_];
  int f = s.frameAt(clock_.localTime());
  // The sprite is set only when the frame index changes, so a sprite written from elsewhere stays
  // until the next change.
  if (f < 0 || f == shownFrame_) return;
  shownFrame_ = f;
  if (spriteSetter_) {
    spriteSetter_(s.frames[f]);
    return;
  }
  SpriteRenderer* r = renderer_.get();
  if (!r) {
    r = gameObject().getComponent<SpriteRenderer>();
    renderer_ = r;
  }
  if (!r) {
    report("FrameAnimator on " + gameObject().name() + ": state \"" + s.name +
           "\" has frames but there is no SpriteRenderer");
    return;
  }
  r->sprite = frameSprites_[current_][f];
}

void FrameAnimator::applyCurves() {
  if (current_ < 0) return;
  const FrameState& s = states_[current_];
  float t = clock_.localTime();
  for (size_t i = 0; i < s.curves.size() && i < targets_.size(); ++i) {
    GameObject* g = targets_[i].object.get();
    if (!g) continue;
    const TransformCurve& c = s.curves[i];
    Transform& tr = g->transform();
    Vec3 v = c.sample(t);
    const Vec3& base = targets_[i].base;
    Vec3 cur = readProperty(tr, c.property);
    switch (c.property) {
      case TransformCurve::Property::Position: {
        Vec3 p = c.relative ? base + v : v;
        // With two components z is not animated: a relative curve restores the base z, an absolute
        // one keeps the current z. A base of (2, 3, 5) with a relative (1, 0) gives (3, 3, 5).
        tr.setLocalPosition({p.x, p.y, c.components >= 3 ? p.z : (c.relative ? base.z : cur.z)});
        break;
      }
      case TransformCurve::Property::Rotation:
        // Only the z angle is animated; x and y keep their current values.
        tr.setLocalEulerAngles({cur.x, cur.y, c.relative ? base.z + v.z : v.z});
        break;
      case TransformCurve::Property::Scale: {
        // Relative scale multiplies: a base of 2 with a curve value of 0.5 gives 1.
        Vec3 k = c.relative ? Vec3::scale(base, v) : v;
        tr.setLocalScale({k.x, k.y, c.components >= 3 ? k.z : (c.relative ? base.z : cur.z)});
        break;
      }
    }
  }
}

bool FrameAnimator::snapshot(nlohmann::json& out) const {
  out["state"] = currentState();
  out["time"] = stateTime();
  out["playing"] = isPlaying();
  return true;
}

void FrameAnimator::clockEvent(int index) {
  // The clock was given eventTimes(), so its index is used here as the position in events; the two
  // must keep the same order.
  const EventData& e = states_[current_].events[index];
  auto it = handlers_.find(e.name);
  if (it == handlers_.end()) {
    report("FrameAnimator on " + gameObject().name() + ": no handler for event \"" + e.name + "\" in state \"" +
           states_[current_].name + "\"");
    return;
  }
  it->second(e);
}

void FrameAnimator::clockPassEnd() {
  // A looped state passes its end again and again, so only a state played once reports it.
  if (clock_.loop()) return;
  if (onStateEnd_) onStateEnd_(states_[current_].name);
}

// Walks names separated by '/' through direct children: "Body/Arm" is the child Arm of the child
// Body. An empty path means the animator's own object, and the first of several children with the
// same name wins.
GameObject* FrameAnimator::resolveTarget(const std::string& path) {
  Transform* t = &transform();
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view part(path.data() + start, end - start);
    Transform* next = nullptr;
    for (Transform* ch : t->children())
      if (ch->gameObject().name() == part) {
        next = ch;
        break;
      }
    if (!next) {
      report("FrameAnimator on " + gameObject().name() + ": no child \"" + path + "\" to animate");
      return nullptr;
    }
    t = next;
    start = end + 1;
  }
  return &t->gameObject();
}

void FrameAnimator::report(const std::string& message) {
  // Each distinct message is printed once per animator, so a problem that recurs every loop does
  // not flood the output.
  if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
  reported_.push_back(message);
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace bk
