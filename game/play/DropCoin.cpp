/*
 * Launches a coin, lets it land and pays it out a single time, on touch or when a timer ends.
 * Enabling clears the flags and starts two timed sequences; contacts and the longer sequence both
 * lead to Collect, where collected_ lets just the first caller through. Disabling puts velocity,
 * body type and trigger flag back, so a pooled coin begins its next launch from the same state.
 */
#include "game/play/DropCoin.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void DropCoin::Install(std::string_view coinTemplate) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  TemplateCatalog::addBehaviour(std::string(coinTemplate), [](GameObject& g) {
    // A template that already carries the component must not get a second one, or each coin would
    // pay twice.
    if (!g.getComponent<DropCoin>()) g.addComponent<DropCoin>();
  });
}

void DropCoin::awake() {
  rigi = gameObject().getComponent<Rigidbody2D>();
  collider2d = gameObject().getComponent<Collider2D>();
  if (Collider2D* c = collider2d.get()) c->setTrigger(true);
}

void DropCoin::onEnable() {
  collected_ = false;
  resting_ = false;
  startSequence(SolidAfter());
  const float a = static_cast<float>(Random::range(-1, 1));
  const float r = Random::range(0.5f, 2.f);
  // With a = -1 and r = 1.5 an unrotated coin leaves at (-10, 15).
  Vec3 v = (transform().right() * a + transform().up() * r) * LaunchSpeed;
  if (Rigidbody2D* b = rigi.get()) b->setVelocity({v.x, v.y});
  startSequence(CollectAfter());
}

void DropCoin::onDisable() {
  if (Rigidbody2D* b = rigi.get()) {
    b->setVelocity({0, 0});
    // Landing made the body kinematic; without this a reused coin would not fall.
    b->setBodyType(BodyType::Dynamic);
  }
  if (Collider2D* c = collider2d.get()) c->setTrigger(true);
}

Sequence DropCoin::SolidAfter() {
  co_await Seconds(SolidAfterSeconds);
  if (Collider2D* c = collider2d.get()) c->setTrigger(false);
}

Sequence DropCoin::CollectAfter() {
  co_await Seconds(CollectAfterSeconds);
  Collect();
}

void DropCoin::onCollisionEnter(const Contact& c) {
  if (!c.other || collected_) return;
  if (c.other->compareTag(Ulit::BodyA) || c.other->compareTag(Ulit::BodyN)) {
    Collect();
  } else if (c.other->compareTag(Ulit::Ground)) {
    if (Rigidbody2D* b = rigi.get()) b->setBodyType(BodyType::Kinematic);
    transform().setParent(&c.other->transform(), true);
    resting_ = true;
  }
}

void DropCoin::Collect() {
  // Two contacts in one step, or a touch and the timer in one frame, still pay once.
  if (collected_) return;
  collected_ = true;
  const Vec3 p = transform().position();
  if (CreateEffect::Ins) {
    CreateEffect::Ins->CFFCoin(p.x, p.y, p.z);
    CreateEffect::Ins->CFFTextCoin(p.x, p.y, p.z);
  }
  SaveData::AddCoindGold(1);
  if (MainUi::Ins) MainUi::Ins->TextGoldTime();
  // Detached before the active test, so the result no longer depends on the ground piece it rested
  // on.
  if (transform().parent()) transform().setParent(nullptr, true);
  if (gameObject().activeInHierarchy()) {
    if (Runtime* rt = Runtime::current()) rt->pool().despawn(&gameObject());
  }
}

bool DropCoin::snapshot(nlohmann::json& out) const {
  const Collider2D* c = collider2d.get();
  out["trigger"] = c ? c->isTrigger() : true;
  out["resting"] = resting_;
  return true;
}

}  // namespace bk
