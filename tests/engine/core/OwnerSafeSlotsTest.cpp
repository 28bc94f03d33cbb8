#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Slot.hpp"

using namespace bk;

namespace {

// A scene controller in the shape the game writes them: it publishes itself and its hook when it
// wakes, and clears nothing when it goes.
struct Controller : Component {
  static inline Instance<Controller> Ins;
  static inline Slot<int> hit;
  int taken = 0;
  void awake() override {
    Ins = this;
    hit.set(this, [this](int d) { taken += d; });
  }
};

struct OwnerSafeSlotsTest : ::testing::Test {
  Runtime rt;
  GameObject* make(const char* name) {
    GameObject* g = rt.activeScene().createObject(name);
    g->addComponent<Controller>();
    return g;
  }
};

TEST_F(OwnerSafeSlotsTest, InstanceAndSlotForgetTheirTargetWhenItIsDestroyed) {
  GameObject* first = make("first");
  rt.frame(1 / 60.f);
  Controller* c = first->getComponent<Controller>();
  ASSERT_EQ(Controller::Ins, c);
  Controller::hit(3);
  EXPECT_EQ(c->taken, 3);

  GameObject::destroy(first);
  rt.frame(1 / 60.f);
  EXPECT_EQ(Controller::Ins.get(), nullptr);
  EXPECT_FALSE(Controller::hit);
  Controller::hit(5);  // nobody listens: nothing happens, nothing crashes
}

TEST_F(OwnerSafeSlotsTest, ALaterInstanceTakesOverAndTheOldOneCannotTakeItBack) {
  GameObject* a = make("a");
  rt.frame(1 / 60.f);
  GameObject* b = make("b");
  rt.frame(1 / 60.f);
  Controller* cb = b->getComponent<Controller>();
  EXPECT_EQ(Controller::Ins, cb);
  Controller::Ins.release(a->getComponent<Controller>());  // not the holder: no effect
  Controller::hit.release(a->getComponent<Controller>());
  EXPECT_EQ(Controller::Ins, cb);
  EXPECT_TRUE(Controller::hit);

  GameObject::destroy(a);  // the old one going does not empty the new one's slots
  rt.frame(1 / 60.f);
  EXPECT_EQ(Controller::Ins, cb);
  Controller::hit(2);
  EXPECT_EQ(cb->taken, 2);
  GameObject::destroy(b);
  rt.frame(1 / 60.f);
}

TEST_F(OwnerSafeSlotsTest, SignalSkipsEntriesOfDestroyedOwnersAndFiresTheRestInOrder) {
  Signal<int> signal;
  std::vector<int> seen;
  GameObject* owner = rt.activeScene().createObject("owner");
  signal.add([&](int v) { seen.push_back(v); });
  signal.add(owner, [&](int v) { seen.push_back(v * 10); });
  signal.add([&](int v) { seen.push_back(v * 100); });
  signal.fire(1);
  GameObject::destroy(owner);
  rt.frame(1 / 60.f);
  signal.fire(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 100, 2, 200}));
  EXPECT_EQ(signal.size(), 2u);
}

}  // namespace
