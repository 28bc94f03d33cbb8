/*
 * Reads each weapon's tuning numbers from the scene values and registers, under its template name,
 * a behaviour that adds the controller component and fills it in. The numbers are read at install
 * time, each with a fallback, and the lambdas capture plain copies, so a behaviour does not go
 * back to the scene values. Two CollisionParen hooks are set first, which let body-part code mark
 * an arrow as shaken off and ask whether a star has settled.
 */
#include "game/weapons/blades/BladeSetup.hpp"

#include <array>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/character/ParentMouseMove.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/blades/ArrowBow.hpp"
#include "game/weapons/blades/FleshRipper.hpp"
#include "game/weapons/blades/GroundExcali.hpp"
#include "game/weapons/blades/LongBow.hpp"
#include "game/weapons/blades/NeedleCTL.hpp"
#include "game/weapons/blades/SawderCTL.hpp"
#include "game/weapons/blades/TestWeponCTL.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

namespace {

// Adds a line of even width and a single colour on the Weapons layer. The world flag picks the
// space of its points: the bow's string halves use local space and turn with the bow, the
// harpoon's line uses world space.
LineRenderer& strand(GameObject& g, Color colour, float width, int order, bool world) {
  auto& l = g.addComponent<LineRenderer>();
  l.useWorldSpace = world;
  l.setWidth(width, width);
  l.setColors(colour, colour);
  l.setSortingLayerName("Weapons");
  l.sortingOrder = order;
  return l;
}

// The three springs of a blade the finger swings (One and Two hang it from the finger, Three only
// lets go), at these points of the blade and these lengths.
void hangOnSprings(GameObject& g, ParentMouseMove& blade, const std::array<Vec2, 3>& anchors,
                   const std::array<float, 3>& lengths, float hz) {
  // Index order is the contract with callers: entry 0 of anchors and lengths belongs to spring
  // One, 1 to Two and 2 to Three.
  Ref<SpringJoint2D>* slots[3] = {&blade.springJoint_One, &blade.springJoint_Two, &blade.springJoint_Three};
  for (int i = 0; i < 3; ++i) {
    auto& s = g.addComponent<SpringJoint2D>();
    s.setAnchor(anchors[i]);
    s.setAutoConfigureConnectedAnchor(false);
    s.setDistance(lengths[i]);
    s.setFrequency(hz);
    s.setDampingRatio(0.7f);
    *slots[i] = &s;
  }
}

}  // namespace

// The temporary SceneValues lives until InstallValues returns, which is long enough because the
// behaviours hold copies of the numbers.
void BladeSetup::Install(GameObject& controllers, std::string_view path) {
  InstallValues(controllers, SceneValues(path));
}

void BladeSetup::InstallValues(GameObject& controllers, const SceneValues& values) {
  // A null object, or one without an ArrowBow, is ignored. Setting isRoiRa is what makes
  // ArrowBow::update start the fade.
  CollisionParen::arrowShakenOff.set(&controllers, [](GameObject* g) {
    if (ArrowBow* a = g ? g->getComponent<ArrowBow>() : nullptr) a->isRoiRa = true;
  });
  // The caller's value of settled stays as it was when the object is not a star, so the caller has
  // to initialise it.
  CollisionParen::starSettled.set(&controllers, [](GameObject* g, bool& settled) {
    if (FleshRipper* s = g ? g->getComponent<FleshRipper>() : nullptr) settled = s->checkGround;
  });

  SceneValues dart = values.entry("KimTiem");
  // A factor, not a speed: NeedleCTL multiplies the vector from dart to torso by it, so at 1.5 a
  // torso 4 units away gives a launch speed of 6.
  float dartSpeed = dart.number("Speed", 1.5f);
  int dartLevel = dart.integer("index_Level", 12);
  TemplateCatalog::setBehaviour("KimTiem", [=](GameObject& g) {
    auto& n = g.addComponent<NeedleCTL>();
    n.Speed = dartSpeed;
    n.index_Level = dartLevel;
  });

  SceneValues arrow = values.entry("ObjArrowBow");
  // ArrowBow::awake loads its damage data by this index.
  int arrowLevel = arrow.integer("index_Level", 13);
  TemplateCatalog::setBehaviour("ObjArrowBow",
                                [=](GameObject& g) { g.addComponent<ArrowBow>().index_Level = arrowLevel; });

  SceneValues star = values.entry("objPhiTieu");
  // For the star, Speed is the spin of its picture per frame; the throw is scaled by AddForce.
  float starForce = star.number("AddForce", 2.f), starSpin = star.number("Speed", 14.f);
  int starLevel = star.integer("index_Level", 11);
  TemplateCatalog::setBehaviour("objPhiTieu", [=](GameObject& g) {
    auto& s = g.addComponent<FleshRipper>();
    s.AddForce = starForce;
    s.Speed = starSpin;
    s.index_Level = starLevel;
  });

  SceneValues bow = values.entry("objLongBow");
  // Here Speed is the launch speed itself, since LongBow applies it along the unit right axis of
  // the arrow holder, negated.
  float bowSpeed = bow.number("Speed", 38.f);
  TemplateCatalog::setBehaviour("objLongBow", [=](GameObject& g) {
    const Color gut = Color::rgb(0xF1EAD8);
    LineRenderer* halves[2] = {nullptr, nullptr};
    const char* names[2] = {"Line_One", "Line_Two"};
    // A missing string child leaves its entry null, and LongBow checks each line before it draws.
    for (int i = 0; i < 2; ++i)
      if (GameObject* c = GunSetup::FindChild(g, names[i])) halves[i] = &strand(*c, gut, 0.08f, 1, false);
    auto& b = g.addComponent<LongBow>();
    b.ObjGun = GunSetup::FindChild(g, "ObjGun");
    b.Speed = bowSpeed;
    b.Line_One = halves[0];
    b.Line_Two = halves[1];
  });

  SceneValues saw = values.entry("ObjSawder");
  float sawMax = saw.number("Max", -12.f), sawLow = saw.number("MaxCurrentY", -7.5f);
  int sawLevel = saw.integer("index_Level", 15);
  TemplateCatalog::setBehaviour("ObjSawder", [=](GameObject& g) {
    auto& s = g.addComponent<SawderCTL>();
    s.Max = sawMax;
    s.MaxCurrentY = sawLow;
    s.index_Level = sawLevel;
  });

  SceneValues harpoon = values.entry("ObjHarpoon");
  int harpoonLevel = harpoon.integer("index_Level", 14);
  // layerMask gives the layers to ignore, so it is inverted: the probe mask keeps the bits of all
  // the others.
  int probeMask = ~harpoon.layerMask("ignoredLayers", {"Weapon", "Bullet"});
  TemplateCatalog::setBehaviour("ObjHarpoon", [=](GameObject& g) {
    if (GameObject* head = GunSetup::FindChild(g, "Head")) {
      // Being kinematic, the head is not moved by forces or contacts.
      auto& rb = head->addComponent<Rigidbody2D>();
      rb.setBodyType(BodyType::Kinematic);
      rb.setGravityScale(0);
    }
    // Order -1 puts this line behind weapon sprites of order 0 and above, while the bow's strings
    // use 1. Its points are in world space and do not follow the object's transform.
    strand(g, Color::rgb(0x6B4A2B), 0.09f, -1, true);
    auto& h = g.addComponent<TestWeponCTL>();
    h.PosA = GunSetup::FindChild(g, "PosA");
    h.PosB = GunSetup::FindChild(g, "PosB");
    h.probeMask = probeMask;
    h.index_Level = harpoonLevel;
  });

  SceneValues sword = values.entry("Excalibur");
  // GroundExcali::free multiplies this direction by 500 to get the force that pulls the sword out.
  Vec2 pull = sword.vec2("MouseUp", {0, 1});
  float landing = sword.number("landingY", -2.7f);
  int bladeLevel = sword.integer("index_Level", 16);
  float bladeLow = sword.number("MaxCurrentY", -7.f);
  TemplateCatalog::setBehaviour("Excalibur", [=](GameObject& g) {
    GameObject* holder = GunSetup::FindChild(g, "ParentWord");
    // Without this child GroundExcali is still added, with a null ParentWord, and it skips the
    // steps for the sword.
    if (holder) {
      // GroundExcali::awake picks this body up as rigiChild, and free() turns it dynamic; the mass
      // and drag matter from then on.
      auto& rb = holder->addComponent<Rigidbody2D>();
      rb.setBodyType(BodyType::Kinematic);
      rb.setMass(0.8f);
      rb.setAngularDrag(0.5f);
      // Freed, the sword is a blade that hangs from the finger on two springs at its grip.
      auto& blade = holder->addComponent<ParentMouseMove>();
      blade.index_Level = bladeLevel;
      blade.MaxCurrentY = bladeLow;
      // The two anchors lie 0.4 + 0.6 = 1 unit apart, equal to the length of spring Two, so with
      // the finger at the upper point the lower one hangs straight below it.
      hangOnSprings(*holder, blade, {Vec2{0, 0.4f}, Vec2{0, -0.6f}, Vec2{0, -0.6f}}, {0.05f, 1.f, 0.05f}, 3.f);
    }
    auto& e = g.addComponent<GroundExcali>();
    e.ParentWord = holder;
    e.Da = GunSetup::FindChild(g, "Da");
    e.ObjDien = GunSetup::FindChild(g, "ObjDien");
    e.MouseUp = pull;
    e.landingY = landing;
  });

  SceneValues spring = values.entry("ObjSpringBlade");
  int springLevel = spring.integer("index_Level", 37);
  float springLow = spring.number("MaxCurrentY", -7.f), springMin = spring.number("Min", -30.f),
        springMax = spring.number("Max", 30.f), springHz = spring.number("frequency", 3.f),
        springDrag = spring.number("HeldDrag", 1.5f), springLoop = spring.number("loop", 1.67f);
  bool springStore = spring.flag("boolStore", true);
  TemplateCatalog::setBehaviour("ObjSpringBlade", [=](GameObject& g) {
    // Held at the loop on top of its coil: spring One holds the loop under the finger, Two the
    // guard a coil's length lower, so the blade hangs straight and swings after the finger.
    auto& blade = g.addComponent<ParentMouseMove>();
    blade.index_Level = springLevel;
    blade.MaxCurrentY = springLow;
    blade.Min = springMin;
    blade.Max = springMax;
    blade.boolStore = springStore;
    blade.HeldDrag = springDrag;
    // springLoop is both the height of the loop and the length of spring Two, so changing the
    // scene value keeps the two matched: at 1.67 the guard hangs 1.67 below the finger.
    hangOnSprings(g, blade, {Vec2{0, springLoop}, Vec2{0, 0}, Vec2{0, springLoop}}, {0.05f, springLoop, 0.05f},
                  springHz);
  });
}

}  // namespace bk
