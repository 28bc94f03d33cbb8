/*
 * Reads one section of settings per gadget and registers, for each template name, a function that
 * adds and fills the components on an object. The lambdas capture plain values by copy, so they do
 * not need the settings object after installation. Small helpers shared by the gadgets add the
 * line, the hit component and the moving body.
 */
#include "game/weapons/toys/ToySetup.hpp"

#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/guns/GunSetup.hpp"
#include "game/weapons/toys/BallColliderS.hpp"
#include "game/weapons/toys/Follow.hpp"
#include "game/weapons/toys/HandleFature.hpp"
#include "game/weapons/toys/LineRender.hpp"
#include "game/weapons/toys/MarbleCtl.hpp"
#include "game/weapons/toys/ResetPose.hpp"
#include "game/weapons/toys/Rope.hpp"
#include "game/weapons/toys/SteerBody.hpp"
#include "game/weapons/toys/SteeringWheelLv3.hpp"
#include "game/weapons/toys/TestMayCua.hpp"
#include "game/weapons/toys/ToyHit.hpp"

namespace bk {

namespace {

// The hit settings, read once at installation and small enough to be copied into each behaviour.
struct HitValues {
  int level;
  float minSpeed, rest;
};

HitValues hitValues(const SceneValues& v, int level, float minSpeed) {
  return {v.integer("index_Level", level), v.number("MinSpeed", minSpeed), v.number("Rest", 0.3f)};
}

void addHit(GameObject& g, const HitValues& h) {
  auto& hit = g.addComponent<ToyHit>();
  hit.index_Level = h.level;
  hit.MinSpeed = h.minSpeed;
  hit.Rest = h.rest;
}

// An unreadable colour in the settings falls back to def. def itself must parse, since the result
// is dereferenced without another test.
Color colour(const SceneValues& v, const char* key, const char* def) {
  std::optional<Color> c = Color::parseHex(v.text(key, def));
  if (!c) c = Color::parseHex(def);
  return *c;
}

// Returns the component itself and not a copy, since callers store its address.
LineRenderer& line(GameObject& g, float width, Color c) {
  auto& l = g.addComponent<LineRenderer>();
  l.setWidth(width, width);
  l.setColors(c, c);
  l.sortingLayer = SortingLayers::id("Weapons");
  l.sortingOrder = 0;
  return l;
}

// A moving part that is a child of its gadget: its own body first, then its collider, so the
// collider joins this body and not the gadget's.
Rigidbody2D& movingPart(GameObject& part, float mass, float gravity) {
  auto& rb = part.addComponent<Rigidbody2D>();
  rb.setMass(mass);
  rb.setGravityScale(gravity);
  part.addComponent<ResetPose>();
  return rb;
}

void marbles(const SceneValues& v) {
  std::vector<std::string> names =
      v.texts("templates", {"ObjBall_0", "ObjBall_1", "ObjBall_2", "ObjBall_3", "ObjBall_4", "ObjBall_5"});
  int dots = v.integer("dotsNumber", 10), level = v.integer("index_Level", 28);
  float spacing = v.number("dotSpacing", 0.06f), force = v.number("ForceAdd", 6), disMax = v.number("DisMax", 0.3f),
        follow = v.number("Speed", 0.2f);
  std::string dot = v.text("dotPerfab", "ThrowDot");
  // The same settings go to every template in the list.
  for (const std::string& n : names)
    TemplateCatalog::setBehaviour(n, [=](GameObject& g) {
      auto& marble = g.addComponent<MarbleCtl>();
      marble.dotsNumber = dots;
      marble.dotSpacing = spacing;
      marble.dotPerfab = dot;
      marble.ForceAdd = force;
      GameObject* row = g.scene().createObject("Dots", &g.transform(), false);
      marble.dotsParent = row;
      auto& f = g.addComponent<Follow>();
      f.DisMax = disMax;
      f.Speed = follow;
      f.TypeMove = true;
      marble.folow = &f;
      // The damage level goes to this component, so marbles get no ToyHit.
      g.addComponent<BallColliderS>().index_Level = level;
    });
}

void sawBlade(const SceneValues& v) {
  float spin = v.number("Spin", -900), reach = v.number("FieldReach", 40);
  // A minimum speed of 0 lets any touch on a body part count, so only Rest limits how often the
  // blade hurts, unless the settings raise it.
  HitValues hit = hitValues(v, 30, 0);
  TemplateCatalog::setBehaviour(v.text("template", "ObjMayCuaBay"), [=](GameObject& g) {
    auto& saw = g.addComponent<TestMayCua>();
    saw.Spin = spin;
    saw.FieldReach = reach;
    addHit(g, hit);
  });
}

void rope(const SceneValues& v) {
  float length = v.number("length", 5), mass = v.number("weightMass", 3), radius = v.number("weightRadius", 0.48f);
  float width = v.number("ropeWidth", 0.12f);
  Color c = colour(v, "ropeColor", "#8A5A2E");
  HitValues hit = hitValues(v, 31, 5);
  // It wraps round the character and the field, never round itself or other weapons.
  int wraps = v.layerMask("collMask",
                          {"Default", "Ground", "Wall", "Player", "HandLeft", "HandRight", "FootLeft", "FootRight"});
  TemplateCatalog::setBehaviour(v.text("template", "ObjRope"), [=](GameObject& g) {
    // Without a Weight child the rope is still added but has no moving end, so it holds its anchor
    // alone.
    GameObject* weight = GunSetup::FindChild(g, "Weight");
    auto& r = g.addComponent<Rope>();
    r.rope = &line(g, width, c);
    r.collMask = wraps;
    if (!weight) return;
    r.player = weight;
    auto& rb = movingPart(*weight, mass, 1);
    rb.setAngularDrag(0.5f);
    weight->addComponent<CircleCollider2D>().setRadius(radius);
    auto& tie = weight->addComponent<DistanceJoint2D>();
    // The tie runs from the weight to the gadget's own body at its origin, which is also where the
    // rope's line starts.
    tie.setConnectedBody(g.getComponent<Rigidbody2D>());
    tie.setAutoConfigureConnectedAnchor(false);
    tie.setConnectedAnchor({0, 0});
    tie.setDistance(length);
    // The length is an upper limit: with the default the weight may swing nearer than 5 but not
    // beyond. It is the straight distance to the anchor, so wraps in the drawn line do not change
    // it.
    tie.setMaxDistanceOnly(true);
    addHit(*weight, hit);
  });
}

void stretchyHand(const SceneValues& v) {
  float speed = v.number("speed", 10), radius = v.number("handRadius", 0.42f), width = v.number("armWidth", 0.28f);
  Vec2 offset = v.vec2("handOffset", {0.36f, 0});
  Color c = colour(v, "armColor", "#FFD9A8");
  HitValues hit = hitValues(v, 32, 6);
  TemplateCatalog::setBehaviour(v.text("template", "ObjTayDai"), [=](GameObject& g) {
    GameObject* hand = GunSetup::FindChild(g, "Hand");
    auto& lr = g.addComponent<LineRender>();
    lr.lineRenderer = &line(g, width, c);
    lr.speed = speed;
    // The line is tested against everything but weapons, the hand among them.
    lr.castMask = PhysicsLayers::AllLayers & ~PhysicsLayers::mask({"Weapon"});
    if (!hand) return;
    lr.PlayerHandAntor = hand;
    // Zero gravity, so the hand does not fall while nothing drags it.
    auto& rb = movingPart(*hand, 1, 0);
    rb.setContinuous(true);
    auto& col = hand->addComponent<CircleCollider2D>();
    col.setRadius(radius);
    col.setOffset(offset);
    col.setTrigger(true);
    addHit(*hand, hit);
  });
}

void crank(const SceneValues& v) {
  Vec2 size = v.vec2("armSize", {3.1f, 0.5f}), offset = v.vec2("armOffset", {1.43f, 0});
  HitValues hit = hitValues(v, 33, 4);
  TemplateCatalog::setBehaviour(v.text("template", "ObjTayQuay"), [=](GameObject& g) {
    GameObject* handle = GunSetup::FindChild(g, "Handle");
    // A crank without a handle gets no components at all.
    if (!handle) return;
    auto& rb = handle->addComponent<Rigidbody2D>();
    // Kinematic, so contacts and gravity do not move the handle. That is why its body is set up
    // here and not through movingPart, which deals in mass and gravity.
    rb.setBodyType(BodyType::Kinematic);
    handle->addComponent<ResetPose>();
    auto& box = handle->addComponent<BoxCollider2D>();
    box.setSize(size);
    box.setOffset(offset);
    auto& h = handle->addComponent<HandleFature>();
    h.layerMask = PhysicsLayers::mask({"Weapon"});
    h.OBj_One = GunSetup::FindChild(*handle, "OBj_One");
    h.OBj_Two = GunSetup::FindChild(g, "OBj_Two");
    addHit(*handle, hit);
  });
}

void steeringWheel(const SceneValues& v) {
  // The default range of -270 to 270 replaces the component's own, so the wheel turns both ways
  // from straight.
  Vec2 range = v.vec2("wheelRotationRange", {-270, 270}), speed = v.vec2("leverRotationSpeed", {1, 1});
  float maxSpeed = v.number("MaxSpeed", 9), grip = v.number("Grip", 0.2f);
  TemplateCatalog::setBehaviour(v.text("template", "ObjVoLang"), [=](GameObject& g) {
    auto& w = g.addComponent<SteeringWheelLv3>();
    w.wheelIcon = GunSetup::FindChild(g, "Wheel");
    w.wheelRotationRange = range;
    w.leverRotationSpeed = speed;
    auto& steer = g.addComponent<SteerBody>();
    steer.wheel = &w;
    steer.MaxSpeed = maxSpeed;
    steer.Grip = grip;
  });
}

}  // namespace

void ToySetup::Install(std::string_view path) { InstallValues(SceneValues(path)); }

// Each gadget reads only its own section, so equal keys such as index_Level or template can differ
// between them.
void ToySetup::InstallValues(const SceneValues& values) {
  marbles(values.entry("marbles"));
  sawBlade(values.entry("sawBlade"));
  rope(values.entry("rope"));
  stretchyHand(values.entry("stretchyHand"));
  crank(values.entry("crank"));
  steeringWheel(values.entry("steeringWheel"));
}

}  // namespace bk
