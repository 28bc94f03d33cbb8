/*
 * Reads the tuning of the electric weapons from the scene values and registers, for each template
 * name, a function that adds the controller and fills in its fields. Child objects are looked up
 * by name inside that function, because they belong to the particular object it is given.
 */
#include "game/weapons/electric/ElectricSetup.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/electric/CauSam.hpp"
#include "game/weapons/electric/ElectronBarton.hpp"
#include "game/weapons/electric/FireStar.hpp"
#include "game/weapons/electric/MayDenSet.hpp"
#include "game/weapons/electric/ShootingStat.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

void ElectricSetup::Install(GameObject& controllers, std::string_view path) {
  InstallValues(controllers, SceneValues(path));
}

void ElectricSetup::InstallValues(GameObject& /*controllers*/, const SceneValues& values) {
  SceneValues ball = values.entry("CauSam");
  // The second arguments repeat the defaults in CauSam.hpp, so a change to one should be made in
  // both places.
  Vec3 pulse = ball.vec3("posScale", {0.35f, 0.35f, 0});
  float period = ball.number("TimeScale", 0.4f), wander = ball.number("speed", 3.f);
  float pause = ball.number("startTime", 0.3f);
  int obstacles = ball.layerMask("layer", {"Ground", "Wall"});
  // The level selects the damage record CauSam loads in awake(); the baton uses its own in the
  // same way.
  int ballLevel = ball.integer("index_Level", 17);
  // Everything is captured by value, so the function does not depend on the locals here once this
  // method has returned.
  TemplateCatalog::setBehaviour("CauSam", [=](GameObject& g) {
    auto& c = g.addComponent<CauSam>();
    c.ChildBall = GunSetup::FindChild(g, "ChildBall");
    c.ChildDien = GunSetup::FindChild(g, "ChildDien");
    c.posScale = pulse;
    c.TimeScale = period;
    c.speed = wander;
    c.startTime = pause;
    c.layer = obstacles;
    c.index_Level = ballLevel;
  });

  TemplateCatalog::setBehaviour("ObjDamMaySet", [](GameObject& g) {
    auto& m = g.addComponent<MayDenSet>();
    // The collider is taken from the child, so both fields are set together or both keep their
    // defaults.
    if (GameObject* b = GunSetup::FindChild(g, "SetDamMay")) {
      m.SetDamMay = b;
      m.colli = b->getComponent<Collider2D>();
    }
  });

  SceneValues baton = values.entry("ObjElectron");
  // Speed is the share of the gap to the finger covered per frame, not units per second;
  // MaxCurrentY is the lowest height the baton is moved to.
  float follow = baton.number("Speed", 0.3f), low = baton.number("MaxCurrentY", -7.5f);
  int batonLevel = baton.integer("index_Level", 18);
  TemplateCatalog::setBehaviour("ObjElectron", [=](GameObject& g) {
    auto& e = g.addComponent<ElectronBarton>();
    // Without a Tip child the baton probes from its own position and holds the part there.
    e.PosChild = GunSetup::FindChild(g, "Tip");
    e.imSprite = GunSetup::FindChild(g, "Glow");
    e.Speed = follow;
    e.MaxCurrentY = low;
    e.index_Level = batonLevel;
  });

  SceneValues star = values.entry("Shootingstar");
  float starSpeed = star.number("Speed", 1.f);
  int starLevel = star.integer("index_Level", 19);
  TemplateCatalog::setBehaviour("Shootingstar", [=](GameObject& g) {
    auto& s = g.addComponent<ShootingStat>();
    s.Speed = starSpeed;
    s.index_Level = starLevel;
  });

  SceneValues fire = values.entry("ObjFireNho");
  float burst = fire.number("AddForce", 0.8f);
  // Scales the random launch velocity: at 0.8 an upward speed drawn from 2 to 10 becomes 1.6 to 8.
  TemplateCatalog::setBehaviour("ObjFireNho", [=](GameObject& g) { g.addComponent<FireStar>().AddForce = burst; });
}

}  // namespace bk
