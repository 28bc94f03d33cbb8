/*
 * Keeps one static record of the character's root, parts and starting positions, which Record()
 * must fill before PutBack() or Show() has any effect.
 */
#include "game/character/CharacterHome.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/CollisionParen.hpp"

namespace bk {

void CharacterHome::Record(GameObject& root) {
  ParentPL = &root;
  // Both lists are emptied and then filled in pairs, so a second recording starts afresh and index
  // i means the same part in each.
  ChildPL.clear();
  vector3Pos.clear();
  Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& part = t.child(i)->gameObject();
    if (!part.getComponent<CollisionParen>()) continue;
    ChildPL.emplace_back(&part);
    vector3Pos.push_back(part.transform().position());
  }
}

void CharacterHome::PutBack() {
  for (size_t i = 0; i < ChildPL.size() && i < vector3Pos.size(); ++i) {
    GameObject* part = ChildPL[i].get();
    if (!part) continue;
    part->transform().setPosition(vector3Pos[i]);
    part->transform().setEulerAngles({0, 0, 0});
    if (auto* rb = part->getComponent<Rigidbody2D>()) {
      // Without this a falling part would leave its starting place again with its old speed.
      rb->setVelocity({});
      rb->setAngularVelocity(0);
    }
  }
}

void CharacterHome::Show(bool on) {
  if (GameObject* root = ParentPL.get(); root && root->activeSelf() != on) root->setActive(on);
}

bool CharacterHome::Shown() {
  GameObject* root = ParentPL.get();
  return root && root->activeSelf();
}

}  // namespace bk
