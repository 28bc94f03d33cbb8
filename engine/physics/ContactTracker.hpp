#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.hpp"

class b2Contact;

namespace bk {

class Collider2D;
class GameObject;

// Counts the touching Box2D contacts of every pair of colliders that someone may hear (a collider
// may have several fixtures) and turns the counts into enter, stay and exit events once per step.
// Pairs nobody hears are left to Box2D: a resting heap of props costs nothing here. Events come
// from comparing the state at the end of a step with what was last reported, so a pair that
// stops and starts touching between two reports (a body type switch, a rebuilt shape) only
// stays. Box2D callbacks only update counts here; nothing reaches game code from inside Box2D.
class ContactTracker {
 public:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Collider2D* a;
    Collider2D* b;
    GameObject* routeA;  // rigidbody objects that also hear a's and b's contacts, or null
    GameObject* routeB;
    Kind kind;
    bool trigger;
    Vec2 point;     // world
    Vec2 normal;    // from a towards b
    Vec2 relative;  // b's velocity minus a's: before the step for an enter, now otherwise
    int pair;
    uint32_t serial;
  };

  ContactTracker();

  // From the Box2D contact listener.
  void begin(b2Contact& contact);
  void end(b2Contact& contact);

  // Appends this step's events (only for pairs where someone may listen; stays only where a
  // listener overrides a stay hook) and forgets the pairs that no longer touch. Reads only the
  // pairs: their flags follow the colliders' through refresh.
  void collect(std::vector<Event>& out);
  // A collider leaves the world: its reported pairs get their exit now and all its pairs go.
  void removeCollider(Collider2D& c, std::vector<Event>& out);
  // A collider's trigger or listener flag changed: update its pairs, drop those nobody hears and
  // take over the touching ones someone hears now.
  void refresh(Collider2D& c);
  // An enter that could not be delivered: report it again while the pair still touches.
  void unreport(int pair, uint32_t serial);

  // From Box2D's contacts, heard or not.
  static bool touching(const Collider2D& a, const Collider2D& b);
  static bool touchingLayers(const Collider2D& c, int mask);
  int pairCount() const { return static_cast<int>(active_.size()); }
  void clear();

 private:
  struct Pair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    b2Contact* contact = nullptr;  // one touching Box2D contact of the pair, if known
    Vec2 point, normal, relative;
    int slot = -1;  // index in active_
    uint32_t serial = 0;
  };
  // What the per-step loop reads for every pair, kept small and apart from the rest.
  struct State {
    int32_t count = 0;  // touching Box2D contacts
    bool reported = false, reportedTrigger = false;
    bool trigger = false, listened = false, stayHeard = false;  // from the two colliders
    bool adopting = false;                                      // counted in by refresh()
  };
  int find(const Collider2D& a, const Collider2D& b) const;
  Event event(int id, Kind kind, bool trigger);
  int create(Collider2D& a, Collider2D& b);
  void release(int id);
  void capture(Pair& p, b2Contact& c);

  std::vector<Pair> pairs_;
  std::vector<State> state_;  // by pair id, like pairs_
  std::vector<int> free_;
  std::vector<int> active_;
  uint32_t serial_ = 0;
};

}  // namespace bk
