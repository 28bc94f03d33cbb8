/*
 * Registers the behaviours of three fighters, the speaker robot, the whirlwind and the genie. Each
 * function reads its entry into locals and gives TemplateCatalog a lambda that captures them by
 * value, adds the controller and links it to the components and children it needs. The template
 * names are fixed here, and InstallValues uses the same names as the keys of the entries.
 */
#include "game/weapons/fighters/FighterSetup.hpp"

#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/SetupKit.hpp"
#include "game/weapons/fighters/HurricaneCTL.hpp"
#include "game/weapons/fighters/LampGodCTL.hpp"
#include "game/weapons/fighters/RobotLoa.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

namespace {

void speakerRobot(const SceneValues& v) {
  std::string anim = v.text("skeleton", "anim/speaker"), rings = v.text("blast", "anim/sound_rings");
  std::vector<std::string> names = v.texts("animations", {"Appear", "Blast", "Idle"});
  float force = v.number("Force", 0.4f);
  int level = v.integer("index_Level", 34);
  TemplateCatalog::setBehaviour("ObjRobot_Loa", [=](GameObject& g) {
    auto& r = g.addComponent<RobotLoa>();
    r.skeletonAnimation = &SetupKit::Skeleton(g, anim);
    r.animations = names;
    r.Force = force;
    r.index_Level = level;
    // The rings and the collider sit on named children. If the effect child is missing, ObjEffect
    // stays unset and no rings are loaded, while the robot itself is still set up.
    if (GameObject* e = GunSetup::FindChild(g, "ObjEffect")) {
      e->addComponent<FrameAnimator>().load(rings);
      r.ObjEffect = e;
    }
    if (GameObject* c = GunSetup::FindChild(g, "Collider")) r.Collider = c->getComponent<Collider2D>();
  });
}

void whirlwind(const SceneValues& v) {
  std::string spin = v.text("spin", "anim/whirlwind");
  // Negative, because HurricaneCTL multiplies the offset from whirlwind to body part by it: a part
  // 2 units to the right is drawn 0.7 back to the left, before the random share is counted.
  float force = v.number("Force", -0.35f);
  int level = v.integer("index_Level", 35);
  TemplateCatalog::setBehaviour("ObjLocXoay", [=](GameObject& g) {
    g.addComponent<FrameAnimator>().load(spin);
    auto& h = g.addComponent<HurricaneCTL>();
    h.Force = force;
    h.index_Level = level;
  });
}

void genie(const SceneValues& v) {
  std::string anim = v.text("skeleton", "anim/genie");
  std::vector<std::string> names = v.texts("animations", {"Lamp", "Attack", "Idle", "Appear"});
  float force = v.number("Force", 30), maxY = v.number("MaxCurrentY", -7.9f);
  Vec2 reach = v.vec2("reachSize", {2.4f, 4.2f}), at = v.vec2("reachOffset", {-0.9f, 1.8f});
  int level = v.integer("index_Level", 36);
  TemplateCatalog::setBehaviour("ThanDenAmanDa", [=](GameObject& g) {
    auto& l = g.addComponent<LampGodCTL>();
    GameObject* lamp = GunSetup::FindChild(g, "Lamp");
    // The skeleton goes on the lamp child and not on the root. Without that child the genie has no
    // skeleton linked and ObjChildDen is null.
    if (lamp) l.skeletonAnimation = &SetupKit::Skeleton(*lamp, anim);
    l.ObjChildDen = lamp;
    l.animations = names;
    l.Force = force, l.MaxCurrentY = maxY, l.index_Level = level;
    auto& fists = g.addComponent<BoxCollider2D>();
    fists.setSize(reach);
    fists.setOffset(at);
    // A trigger reports what the fists overlap without pushing it aside as a solid box would. The
    // default offset places the box up and to the left of the object's origin.
    fists.setTrigger(true);
    l.Colliders = &fists;
    // Looked up and not added, so the rigid body has to come with the template.
    l.rigi = g.getComponent<Rigidbody2D>();
  });
}

}  // namespace

// The values are a temporary that ends with this statement; the registered lambdas hold copies and
// do not need it afterwards.
void FighterSetup::Install(GameObject& /*controllers*/, std::string_view path) { InstallValues(SceneValues(path)); }

void FighterSetup::InstallValues(const SceneValues& values) {
  speakerRobot(values.entry("ObjRobot_Loa"));
  whirlwind(values.entry("ObjLocXoay"));
  genie(values.entry("ThanDenAmanDa"));
}

}  // namespace bk
