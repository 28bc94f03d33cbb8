/*
 * Turns scene values into the set-up steps for the robot, the flying gun, its homing bullet, the
 * toilet and the rocket. For each one a function reads the tuning once, with fallbacks, and
 * registers a behaviour under the template's name; that behaviour adds the components to the
 * object it is given and wires them to its named children. The reading and the wiring are split,
 * so the behaviours work from copied values and do not go back to the scene data.
 */
#include "game/weapons/robots/RobotSetup.hpp"

#include "engine/anim/BoneFollower.hpp"
#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/SetupKit.hpp"
#include "game/weapons/guns/GunSetup.hpp"
#include "game/weapons/robots/BulletFollow.hpp"
#include "game/weapons/robots/DiaBayCTL.hpp"
#include "game/weapons/robots/RobotCTL.hpp"
#include "game/weapons/robots/RocketRobot.hpp"
#include "game/weapons/robots/SwaderRobot.hpp"
#include "game/weapons/robots/ToiletCTl.hpp"

namespace bk {

namespace {

// A child that rides on a bone; a collider on it gets a kinematic body of its own, so that moving
// it every frame moves a body instead of rebuilding its parent's shapes.
BoneFollower* onBone(GameObject& root, const char* child, SkeletonAnimation& s, const std::string& bone,
                     bool ownBody = false, bool rotate = false, Vec2 offset = {}) {
  GameObject* g = GunSetup::FindChild(root, child);
  // A child that is absent is skipped, and the rest of the object is still wired.
  if (!g) return nullptr;
  if (ownBody) {
    auto& rb = g->addComponent<Rigidbody2D>();
    rb.setBodyType(BodyType::Kinematic);
    rb.setGravityScale(0);
  }
  auto& f = g->addComponent<BoneFollower>();
  f.skeleton = &s;
  f.boneName = bone;
  f.followRotation = rotate;
  f.offset = offset;
  return &f;
}

LineRenderer* beam(GameObject& root, float width, Color core, Color end) {
  GameObject* g = GunSetup::FindChild(root, "Beam");
  if (!g) return nullptr;
  auto& l = g->addComponent<LineRenderer>();
  // LaserBeam sets the points relative to the beam object, so the line has to be drawn in local
  // space.
  l.useWorldSpace = false;
  // The beam narrows toward its far end: a width of 0.3 ends at 0.21.
  l.setWidth(width, width * 0.7f);
  l.setColors(core, end);
  l.setSortingLayerName("Weapons");
  l.sortingOrder = 7;
  l.setPositionCount(2);
  return &l;
}

Color colour(const SceneValues& v, std::string_view key, Color def) {
  // The scene supplies red, green and blue; the alpha stays that of the fallback.
  Vec3 c = v.vec3(key, {def.r, def.g, def.b});
  return {c.x, c.y, c.z, def.a};
}

void robot(const SceneValues& v) {
  std::string anim = v.text("skeleton", "anim/robot");
  // The order is a contract with RobotCTL, which plays by index: 0 to 3 are the idle, saw, laser
  // and walk loops, 4 to 6 the starts of saw, laser and walk. A list from the scene has to keep
  // it.
  std::vector<std::string> names =
      v.texts("animations", {"Idle", "Saw", "Laser", "Walk", "SawStart", "LaserStart", "WalkStart"});
  int body = v.layerMask("Body", {"RobotBody"}), left = v.layerMask("HandLeft", {"RobotSaw"}),
      right = v.layerMask("HandRight", {"RobotLaser"});
  // What is in this mask stops the beam, so with the fallback it ends on the ground as well as on
  // the character's parts.
  int laserMask =
      v.layerMask("layerMask", {"Default", "Ground", "Player", "HandLeft", "HandRight", "FootLeft", "FootRight"});
  std::string chich = v.text("_boneNameChich", "chich_target"), mayCua = v.text("_boneNameMayCua", "cua_target");
  // These fallbacks override the initialisers in RobotCTL: without a scene value desiredLength
  // becomes 3.2, not 6.
  float reach = v.number("desiredLength", 3.2f), moveSpeed = v.number("MoveSpeed", 1), maxSpin = v.number("Max", -180);
  float maxY = v.number("MaxCurrentY", -5.7f), damage = v.number("LaserDamage", 0.2f);
  float force = v.number("LaserForce", 100000), walk = v.number("WalkSeconds", 3);
  int sawLevel = v.integer("sawIndex_Level", 23);
  float width = v.number("beamWidth", 0.3f);
  Color core = colour(v, "beamColor", Color::rgb(0xFF3B5C));
  // Captured by value, since the locals and v may be gone by the time an object is set up.
  TemplateCatalog::setBehaviour("ObjRobot", [=](GameObject& g) {
    SkeletonAnimation& s = SetupKit::Skeleton(g, anim);
    auto& r = g.addComponent<RobotCTL>();
    r._skeletonAnimation = &s;
    r.animations = names;
    r.Body = body, r.HandLeft = left, r.HandRight = right, r.layerMask = laserMask;
    r._boneNameChich = chich, r._boneNameMayCua = mayCua;
    r.desiredLength = reach, r.MoveSpeed = moveSpeed, r.Max = maxSpin, r.MaxCurrentY = maxY;
    r.LaserDamage = damage, r.LaserForce = force, r.WalkSeconds = walk;
    // The touch areas of both arms and the saw's box ride on the tip bones, so they go where the
    // arms reach. The bone names come from the component's own defaults, which the scene values do
    // not change here.
    onBone(g, "SawArm", s, r.tipSaw, true);
    onBone(g, "LaserArm", s, r.tipLaser, true);
    onBone(g, "BoxCuaMay", s, r.tipSaw, true);
    if (GameObject* saw = GunSetup::FindChild(g, "BoxCuaMay")) saw->addComponent<SwaderRobot>().index_Level = sawLevel;
    // The beam has to turn with the tip because the laser fires along its x axis; the glow at the
    // same spot just follows the position.
    onBone(g, "Beam", s, r.tipLaser, false, true, {0.55f, 0});
    onBone(g, "FXLasers", s, r.tipLaser, false, false, {0.55f, 0});
    r.line = beam(g, width, core, {core.r, core.g, core.b, 0.6f});
    r.ObjEndPoint = GunSetup::FindChild(g, "ObjEndPoint");
    r.FXLasers = GunSetup::FindChild(g, "FXLasers");
    r.BoxCuaMay = GunSetup::FindChild(g, "BoxCuaMay");
    r.Fx_Normal_Robot = GunSetup::FindChild(g, "Fx_Normal_Robot");
    r.Fx_ATK_Robot = GunSetup::FindChild(g, "Fx_ATK_Robot");
    for (auto [child, foot] : {std::pair{"FlameLeft", "foot_L"}, std::pair{"FlameRight", "foot_R"}}) {
      // Each flame hangs 0.3 below its foot bone and keeps its own rotation.
      onBone(g, child, s, foot, false, false, {0, -0.3f});
      if (GameObject* f = GunSetup::FindChild(g, child)) f->addComponent<FrameAnimator>().load("anim/robot_flames");
    }
    // RobotCTL switches this collider on while walking and off otherwise, so the fire touches
    // things just during a walk.
    if (GameObject* fire = GunSetup::FindChild(g, "ColiderLua")) r.ColiderLua = fire->getComponent<Collider2D>();
  });
}

void flyingGun(const SceneValues& v) {
  std::string anim = v.text("skeleton", "anim/saucer");
  // DiaBayCTL plays these by index too: the arrival, the idle loop, the attack loop.
  std::vector<std::string> names = v.texts("animations", {"Appear", "Idle", "Attack"});
  float out = v.number("TimeBulletOut", 0.25f), maxY = v.number("MaxCurrentY", -6.5f);
  float follow = v.number("FollowSeconds", 3);
  TemplateCatalog::setBehaviour("ObjSungNhieuNong", [=](GameObject& g) {
    SkeletonAnimation& s = SetupKit::Skeleton(g, anim);
    auto& d = g.addComponent<DiaBayCTL>();
    d._skeletonAnimation = &s;
    d.animations = names;
    d.TimeBulletOut = out, d.MaxCurrentY = maxY, d.FollowSeconds = follow;
    d.ParentGuns = GunSetup::FindChild(g, "ParentGuns");
    // Following the hull's rotation as well keeps the barrels, its children, turned with the
    // saucer.
    onBone(g, "ParentGuns", s, "hull", false, true);
  });
}

void homingBullet(const SceneValues& v) {
  // A default-built bullet supplies the fallbacks, so the numbers live in the class alone and
  // cannot drift apart from a second copy here.
  BulletFollow def;
  float speed = v.number("Speed", def.Speed), force = v.number("Force", def.Force);
  // Each pair holds the smallest angle in x and the largest in y.
  Vec2 one = v.vec2("ballisticAngle_One", {def.minBallisticAngle_One, def.maxBallisticAngle_One});
  Vec2 two = v.vec2("ballisticAngle_Two", {def.minBallisticAngle_Two, def.maxBallisticAngle_Two});
  KeyCurve c1 = v.curve("current_One", def.current_One), c2 = v.curve("current_Two", def.current_Two);
  float time = v.number("TimeCurrent", def.TimeCurrent), life = v.number("LifeTime", def.LifeTime);
  int level = v.integer("index_Level", def.index_Level);
  TemplateCatalog::setBehaviour("objBulletFollow", [=](GameObject& g) {
    auto& b = g.addComponent<BulletFollow>();
    b.Speed = speed, b.Force = force;
    b.minBallisticAngle_One = one.x, b.maxBallisticAngle_One = one.y;
    b.minBallisticAngle_Two = two.x, b.maxBallisticAngle_Two = two.y;
    b.current_One = c1, b.current_Two = c2;
    b.TimeCurrent = time, b.LifeTime = life, b.index_Level = level;
  });
}

void toilet(const SceneValues& v) {
  std::string anim = v.text("skeleton", "anim/toilet");
  // Unlike the robot's fallback mask, this one leaves out Ground, so a layer of that name does not
  // stop the toilet's beam.
  int mask = v.layerMask("layerMask", {"Default", "Player", "HandLeft", "HandRight", "FootLeft", "FootRight"});
  float maxY = v.number("MaxCurrentY", -6.5f), damage = v.number("LaserDamage", 1);
  float first = v.number("FirstPush", 1000000), later = v.number("LaterPush", 100000);
  float width = v.number("beamWidth", 0.35f);
  Color core = colour(v, "beamColor", Color::rgb(0xFF2D55));
  TemplateCatalog::setBehaviour("objWeapon_ToiLet", [=](GameObject& g) {
    SkeletonAnimation& s = SetupKit::Skeleton(g, anim);
    auto& t = g.addComponent<ToiletCTl>();
    t.skeletonGit = &s;
    // The body is looked up on the object, not added as onBone does for its children.
    t.rigi = g.getComponent<Rigidbody2D>();
    t.layerMask = mask, t.MaxCurrentY = maxY, t.LaserDamage = damage, t.FirstPush = first, t.LaterPush = later;
    t.line = beam(g, width, core, {core.r, core.g, core.b, 0.6f});
    t.ObjEff = GunSetup::FindChild(g, "ObjEff");
    t.ObjEndPoint = GunSetup::FindChild(g, "ObjEndPoint");
  });
}

void rocket(const SceneValues& v) {
  // The fallbacks come from a default-built rocket, as they do for the bullet.
  RocketRobot def;
  float speed = v.number("MoveSpeed", def.MoveSpeed), yOffet = v.number("yOffet", def.yOffet);
  KeyCurve pos = v.curve("PositionCurve", def.PositionCurve), noise = v.curve("NoiseCurve", def.NoiseCurve);
  Vec2 lo = v.vec2("MinNoise", def.MinNoise), hi = v.vec2("MaxNoise", def.MaxNoise);
  TemplateCatalog::setBehaviour("ObjRocketRobot", [=](GameObject& g) {
    auto& r = g.addComponent<RocketRobot>();
    r.MoveSpeed = speed, r.yOffet = yOffet, r.PositionCurve = pos, r.NoiseCurve = noise;
    r.MinNoise = lo, r.MaxNoise = hi;
  });
}

}  // namespace

// The temporary SceneValues lasts until InstallValues returns, which is long enough because each
// behaviour keeps copies.
void RobotSetup::Install(GameObject& /*controllers*/, std::string_view path) { InstallValues(SceneValues(path)); }

void RobotSetup::InstallValues(const SceneValues& values) {
  // Each name picks the block of values for one template and matches the name its behaviour is
  // registered under, so the two have to change together.
  robot(values.entry("ObjRobot"));
  flyingGun(values.entry("ObjSungNhieuNong"));
  homingBullet(values.entry("objBulletFollow"));
  toilet(values.entry("objWeapon_ToiLet"));
  rocket(values.entry("ObjRocketRobot"));
}

}  // namespace bk
