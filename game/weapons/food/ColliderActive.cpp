#include "game/weapons/food/ColliderActive.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
void hurt(float d) {
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(d);
}
}  // namespace

void ColliderActive::awake() { DamageData = DataDamage::Load(index_Level); }

void ColliderActive::onCollisionEnter(const Contact& c) {
  // One splat per throw: a second contact reported in the same step finds the prop gone.
  if (splats > 0) return;
  ++splats;
  GameObject* o = c.other;
  if (o && o->compareTag(Ulit::BodyA)) {
    if (!TypeC) {
      tomatoSplat();
      hurt(DamageData.damage);
    } else if (!(MousePos::Ins && MousePos::Ins->CheckThungRac)) {
      hurt(DamageData.damage);
    }
    if (SoundManager::Ins) SoundManager::Ins->ActionBulletCaChua(1);
  } else {
    if (SoundManager::Ins) SoundManager::Ins->ActionBulletCaChua(1);
    CreateEf();
    if (o && o->compareTag(Ulit::BodyN)) hurt(DamageData.damage);
  }
  // Back to the pool after this step's contacts: the part it hit still hears this one (the head
  // eats a hot dog from it).
  if (Runtime* rt = Runtime::current()) rt->pool().despawn(&gameObject(), kAfterContacts);
}

void ColliderActive::CreateEf() {
  if (!TypeC) {
    tomatoSplat();
    hurt(DamageData.damage);
    return;
  }
  CreateEffect* fx = CreateEffect::Ins;
  if (!fx) return;
  Transform& t = transform();
  Vec3 p = t.position();
  Vec2 right = t.right().xy();
  auto fling = [](GameObject* half, Vec2 v) {
    if (auto* rb = half ? half->getComponent<Rigidbody2D>() : nullptr) rb->setVelocity(v);
  };
  fling(fx->CFFXucxich_E1(p.x, p.y, p.z, t), right * 5.f);
  fling(fx->CFFXucxich_E2(p.x, p.y, p.z, t), right * -5.f);
}

void ColliderActive::tomatoSplat() {
  Vec3 p = transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFTomato(p.x, p.y, p.z);
  CreateFix* f = CreateFix::Ins;
  Runtime* rt = Runtime::current();
  if (!f || !rt) return;
  // The pieces fly up and out; one that lands on the character bruises it, the rest go with the splat.
  for (int i = 0; i < NumberManh; ++i) {
    int look = Random::range(0, static_cast<int>(f->ObjCaChuaManh.size()));
    GameObject* piece = f->CreateCaChuaManh(p.x, p.y + 0.2f, p.z, look);
    if (!piece) continue;
    piece->transform().setEulerAngles({0, 0, Random::range(0.f, 360.f)});
    if (auto* rb = piece->getComponent<Rigidbody2D>())
      rb->setVelocity({Random::range(-7.f, 7.f), Random::range(5.f, 10.f)});
    rt->pool().despawn(piece, 3);
  }
}

bool ColliderActive::snapshot(nlohmann::json& out) const {
  out["TypeC"] = TypeC;
  out["damage"] = DamageData.damage;
  out["splats"] = splats;
  return true;
}

}  // namespace bk
