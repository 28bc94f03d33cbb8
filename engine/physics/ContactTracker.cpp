/*
 * Turns Box2D's contact callbacks, which come per fixture pair, into enter, stay and exit events
 * per collider pair. begin and end only adjust a count of touching fixtures; collect later
 * compares that count with what was last reported and emits the events. pairs_ and state_ share
 * one id, active_ lists the ids in use, free_ those to reuse, and each collider holds the ids of
 * its own pairs. Pairs without a listener are not stored; refresh takes them up when someone
 * starts to listen.
 */
#include "engine/physics/ContactTracker.hpp"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

namespace {

// Fills the gap with the last value, so the order of the list is not kept.
void eraseValue(std::vector<int>& v, int value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

}  // namespace

ContactTracker::ContactTracker() {
  pairs_.reserve(512);
  state_.reserve(512);
  free_.reserve(512);
  active_.reserve(512);
}

int ContactTracker::find(const Collider2D& a, const Collider2D& b) const {
  // Search the side with fewer partners.
  const Collider2D& s = a.pairs_.size() <= b.pairs_.size() ? a : b;
  const Collider2D& o = &s == &a ? b : a;
  for (int id : s.pairs_) {
    const Pair& p = pairs_[id];
    if ((p.a == &o && p.b == &s) || (p.a == &s && p.b == &o)) return id;
  }
  return -1;
}

// May grow pairs_ and state_, so a Pair or State reference taken before this call must not be used
// after it.
int ContactTracker::create(Collider2D& a, Collider2D& b) {
  int id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
    state_.emplace_back();
  }
  Pair& p = pairs_[id];
  p = Pair{};
  p.a = &a;
  p.b = &b;
  // A new serial for each use of a slot lets unreport tell this pair from an earlier one with the
  // same id.
  p.serial = ++serial_;
  p.slot = static_cast<int>(active_.size());
  State& st = state_[id];
  st = State{};
  st.trigger = a.trigger_ || b.trigger_;
  st.listened = a.listens_ || b.listens_;
  st.stayHeard = a.hearsStay_ || b.hearsStay_;
  active_.push_back(id);
  a.pairs_.push_back(id);  // reserved when the collider joined the world
  b.pairs_.push_back(id);
  return id;
}

// Removes the id from active_ by moving the last one into its place. With active_ {4, 7, 9},
// releasing 4 leaves {9, 7} and pair 9 gets slot 0. The slot is reset to -1 only afterwards,
// because the last id may be the released one.
void ContactTracker::release(int id) {
  Pair& p = pairs_[id];
  eraseValue(p.a->pairs_, id);
  eraseValue(p.b->pairs_, id);
  int last = active_.back();
  active_[p.slot] = last;
  pairs_[last].slot = p.slot;
  active_.pop_back();
  p.a = p.b = nullptr;
  p.contact = nullptr;
  p.slot = -1;
  state_[id] = State{};
  free_.push_back(id);
}

void ContactTracker::capture(Pair& p, b2Contact& c) {
  b2Fixture* fa = c.GetFixtureA();
  b2Fixture* fb = c.GetFixtureB();
  // Box2D's normal points from fixture A to fixture B, and A may belong to p.b; flipping keeps the
  // normal pointing from p.a to p.b.
  bool flip = Collider2D::fromFixture(fa) != p.a;
  if (!fa->IsSensor() && !fb->IsSensor() && c.GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    c.GetWorldManifold(&wm);
    p.point = {wm.points[0].x, wm.points[0].y};
    p.normal = {wm.normal.x, wm.normal.y};
    if (flip) p.normal = -p.normal;
    return;
  }
  // Triggers have no manifold: take the middle of where the two boxes overlap.
  const b2AABB& ba = fa->GetAABB(c.GetChildIndexA());
  const b2AABB& bb = fb->GetAABB(c.GetChildIndexB());
  // For x ranges 0 to 4 and 3 to 7 the overlap is 3 to 4, so the point gets x = 3.5.
  b2Vec2 lo = b2Max(ba.lowerBound, bb.lowerBound), hi = b2Min(ba.upperBound, bb.upperBound);
  p.point = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  b2Vec2 d = bb.GetCenter() - ba.GetCenter();
  if (flip) d = -d;
  p.normal = Vec2{d.x, d.y}.normalized();
}

namespace {
// Linear velocity of the body only, without the part from its spin; a collider without a rigidbody
// counts as still.
Vec2 velocityOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  if (!rb || !rb->body()) return {};
  b2Vec2 v = rb->body()->GetLinearVelocity();
  return {v.x, v.y};
}
}  // namespace

ContactTracker::Event ContactTracker::event(int id, Kind kind, bool trigger) {
  // An exit repeats the point and normal captured last, since its contact may be gone.
  Pair& p = pairs_[id];
  // Points are only worked out for pairs someone hears, when they are heard.
  if (kind != Kind::Exit && p.contact) capture(p, *p.contact);
  // An enter carries the speed the pair met with; Box2D reports the start of a contact before
  // it solves the step.
  Vec2 rel = kind == Kind::Enter ? p.relative : velocityOf(*p.b) - velocityOf(*p.a);
  return Event{p.a, p.b, p.a->bodyObject(), p.b->bodyObject(), kind, trigger, p.point, p.normal, rel, id, p.serial};
}

void ContactTracker::begin(b2Contact& c) {
  Collider2D* ca = Collider2D::fromFixture(c.GetFixtureA());
  Collider2D* cb = Collider2D::fromFixture(c.GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  int id = find(*ca, *cb);
  if (id < 0) {
    if (!ca->listens_ && !cb->listens_) return;  // nobody hears this pair: Box2D alone keeps it
    id = create(*ca, *cb);
  }
  Pair& p = pairs_[id];
  State& st = state_[id];
  // Only the first touching fixture measures the speed. A capsule of three fixtures can raise the
  // count to 3, yet the pair still enters once.
  if (st.count++ == 0 && st.listened) p.relative = velocityOf(*p.b) - velocityOf(*p.a);
  if (!p.contact) p.contact = &c;
}

void ContactTracker::end(b2Contact& c) {
  Collider2D* ca = Collider2D::fromFixture(c.GetFixtureA());
  Collider2D* cb = Collider2D::fromFixture(c.GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  int id = find(*ca, *cb);
  if (id < 0) return;
  State& st = state_[id];
  if (st.count > 0) --st.count;
  // Box2D may destroy the contact after this callback, so the pointer must go. Until another
  // contact begins, events reuse the last point.
  if (pairs_[id].contact == &c) pairs_[id].contact = nullptr;
}

// A pair that parted and met again since the last call still has a count above 0 and stays in
// touch, with no exit. One that began and ended in between is released without an event.
void ContactTracker::collect(std::vector<Event>& out) {
  for (size_t i = 0; i < active_.size();) {
    int id = active_[i];
    State& st = state_[id];
    if (st.count > 0) {
      ++i;
      if (st.reported && st.reportedTrigger == st.trigger) {  // touching as before
        if (st.stayHeard) out.push_back(event(id, Kind::Stay, st.trigger));
      } else if (!st.reported) {
        st.reported = true;
        st.reportedTrigger = st.trigger;
        if (st.listened) out.push_back(event(id, Kind::Enter, st.trigger));
      } else {  // isTrigger flipped while touching
        if (st.listened) {
          // The exit carries the old trigger kind and the enter the new one, so each kind of
          // listener sees a matching start and end.
          out.push_back(event(id, Kind::Exit, st.reportedTrigger));
          out.push_back(event(id, Kind::Enter, st.trigger));
        }
        st.reportedTrigger = st.trigger;
      }
    } else {
      if (st.reported && st.listened) out.push_back(event(id, Kind::Exit, st.reportedTrigger));
      release(id);  // moves another pair into slot i
    }
  }
}

// Sends the exits at once instead of waiting for collect. The event is made before release, which
// clears the collider pointers it reads; release also shortens c.pairs_, so the loop ends.
void ContactTracker::removeCollider(Collider2D& c, std::vector<Event>& out) {
  while (!c.pairs_.empty()) {
    int id = c.pairs_.back();
    const State& st = state_[id];
    if (st.reported) out.push_back(event(id, Kind::Exit, st.reportedTrigger));
    release(id);
  }
}

void ContactTracker::refresh(Collider2D& c) {
  // Backwards: a release swaps the last pair into the freed place.
  for (size_t k = c.pairs_.size(); k-- > 0;) {
    int id = c.pairs_[k];
    const Pair& p = pairs_[id];
    State& st = state_[id];
    st.trigger = p.a->trigger_ || p.b->trigger_;
    st.listened = p.a->listens_ || p.b->listens_;
    st.stayHeard = p.a->hearsStay_ || p.b->hearsStay_;
    if (!st.listened) release(id);  // nobody hears it any more; it is not reported to anyone
  }
  if (!c.listens_) return;
  // Someone listens now: take over the pairs already touching, as seen before (no enter for a
  // contact that began before anyone listened, as when the pair was known all along).
  for (b2Fixture* f : c.fixtures_) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact& contact = *e->contact;
      // The list covers the whole body, so contacts of its other fixtures are skipped and each
      // contact is counted for one fixture only.
      if (!contact.IsTouching() || (contact.GetFixtureA() != f && contact.GetFixtureB() != f)) continue;
      Collider2D* other =
          Collider2D::fromFixture(contact.GetFixtureA() == f ? contact.GetFixtureB() : contact.GetFixtureA());
      if (!other || other == &c) continue;
      int id = find(c, *other);
      if (id < 0) {
        id = create(*Collider2D::fromFixture(contact.GetFixtureA()), *Collider2D::fromFixture(contact.GetFixtureB()));
        State& st = state_[id];
        st.reported = true;
        st.reportedTrigger = st.trigger;
        st.adopting = true;
        pairs_[id].contact = &contact;
      }
      // Only pairs made in this call are counted here; known pairs already have their count from
      // begin. A new pair with three touching contacts reaches 3, so three calls of end bring it
      // back to 0.
      if (state_[id].adopting) ++state_[id].count;
    }
  }
  for (int id : c.pairs_) state_[id].adopting = false;
}

// Reads Box2D's contacts directly, so it also answers for pairs nobody listens to.
bool ContactTracker::touching(const Collider2D& a, const Collider2D& b) {
  for (b2Fixture* f : a.fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact& contact = *e->contact;
      if (!contact.IsTouching()) continue;
      b2Fixture* fa = contact.GetFixtureA();
      b2Fixture* fb = contact.GetFixtureB();
      if ((fa == f && Collider2D::fromFixture(fb) == &b) || (fb == f && Collider2D::fromFixture(fa) == &b)) return true;
    }
  return false;
}

bool ContactTracker::touchingLayers(const Collider2D& c, int mask) {
  for (b2Fixture* f : c.fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact& contact = *e->contact;
      if (!contact.IsTouching() || (contact.GetFixtureA() != f && contact.GetFixtureB() != f)) continue;
      const Collider2D* o =
          Collider2D::fromFixture(contact.GetFixtureA() == f ? contact.GetFixtureB() : contact.GetFixtureA());
      // The layer tested is that of the other collider's own object, not of its rigidbody's
      // object.
      if (o && o != &c && PhysicsLayers::inMask(o->gameObject().layer(), mask)) return true;
    }
  return false;
}

// Makes collect send the enter again if the pair still touches. An old serial or a released slot
// is ignored, so a stale event cannot alter a newer pair.
void ContactTracker::unreport(int pair, uint32_t serial) {
  if (pair < 0 || pair >= static_cast<int>(pairs_.size())) return;
  if (pairs_[pair].serial == serial && pairs_[pair].a) state_[pair].reported = false;
}

void ContactTracker::clear() {
  // Colliders outlive the pairs, so their id lists are emptied while the pair pointers can still
  // be read. No exits are sent, and serial_ keeps counting so that old events match no new pair.
  for (int id : active_) {
    Pair& p = pairs_[id];
    p.a->pairs_.clear();
    p.b->pairs_.clear();
  }
  pairs_.clear();
  state_.clear();
  free_.clear();
  active_.clear();
}

}  // namespace bk
