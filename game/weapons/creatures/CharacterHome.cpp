/*
 * Takes a snapshot of the character's parts and can restore it later. Record() fills ChildPL and
 * vector3Pos side by side, so an index means the same part in both, and caches five rigid bodies.
 * PutBack() uses those lists and bodies, while Show() switches the root found by Record(). Before
 * a successful Record() the lists are empty and both do nothing.
 */
#include "game/weapons/creatures/CharacterHome.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyPosition.hpp"
#include "game/play/MainGame.hpp"

namespace bk {

namespace {
Rigidbody2D* bodyOf(const Ref<GameObject>& r) {
  GameObject* g = r.get();
  return g ? g->getComponent<Rigidbody2D>() : nullptr;
}
}  // namespace

void CharacterHome::Record() {
  MainGame* mg = MainGame::Ins;
  if (!mg) return;
  ChildPL = {mg->BodyTarget, mg->Head_Target, mg->HandL_Targert, mg->HandR_Targert, mg->FootL_Target, mg->FootR_Target};
  vector3Pos.clear();
  // A missing part still gets a zero position, so the entries after it keep their index.
  for (const Ref<GameObject>& p : ChildPL) vector3Pos.push_back(p ? p->transform().position() : Vec3{});
  GameObject* torso = mg->BodyTarget.get();
  Body* body = torso ? torso->getComponent<Body>() : nullptr;
  // The root named by the torso's Body comes first, then the torso's direct parent; with neither,
  // ParentPL is empty and Show() has no effect.
  ParentPL = body && body->ParentPL                 ? body->ParentPL.get()
             : torso && torso->transform().parent() ? &torso->transform().parent()->gameObject()
                                                    : nullptr;
  rigiBody2D = bodyOf(mg->BodyTarget);
  rigiHandLeft2D = bodyOf(mg->HandL_Targert);
  rigiHandRight2D = bodyOf(mg->HandR_Targert);
  rigiFootLeft2D = bodyOf(mg->FootL_Target);
  rigiFootRight2D = bodyOf(mg->FootR_Target);
  // A body model's pieces start on the live parts, in the same order.
  BodyPosition::ChildPL = ChildPL;
}

void CharacterHome::PutBack() {
  for (size_t i = 0; i < ChildPL.size() && i < vector3Pos.size(); ++i) {
    // A part that has gone since is skipped, and the others still return to their own places.
    if (GameObject* p = ChildPL[i].get()) {
      p->transform().setPosition(vector3Pos[i]);
      p->transform().setEulerAngles({0, 0, 0});
    }
  }
  for (const Ref<Rigidbody2D>* r : {&rigiBody2D, &rigiHandLeft2D, &rigiHandRight2D, &rigiFootLeft2D, &rigiFootRight2D})
    if (Rigidbody2D* rb = r->get()) {
      // Without this the parts would leave the restored pose with the speed they had before.
      rb->setVelocity({});
      rb->setAngularVelocity(0);
    }
}

void CharacterHome::Show(bool shown) {
  if (GameObject* root = ParentPL.get()) root->setActive(shown);
}

bool CharacterHome::snapshot(nlohmann::json& out) const {
  GameObject* root = ParentPL.get();
  out["shown"] = root && root->activeSelf();
  nlohmann::json parts = nlohmann::json::array();
  for (size_t i = 0; i < ChildPL.size() && i < vector3Pos.size(); ++i) {
    GameObject* p = ChildPL[i].get();
    parts.push_back({{"name", p ? p->name() : ""}, {"x", vector3Pos[i].x}, {"y", vector3Pos[i].y}});
  }
  out["vector3Pos"] = std::move(parts);
  return true;
}

}  // namespace bk
