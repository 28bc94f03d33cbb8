/*
 * Turns the scene values of the explosives into behaviours that TemplateCatalog keeps under a
 * template name. Each explosive has a function that reads its entry into locals, with a default
 * for each value, and registers a lambda that adds the components to an object, fills their fields
 * and links them to one another. The reading is done once per install, while the lambda works from
 * its captured copies whenever it is applied. InstallValues hands the entries out to these
 * functions.
 */
#include "game/weapons/explosives/ExplosiveSetup.hpp"

#include <string>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Tilt.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/weapons/explosives/BirdBomb.hpp"
#include "game/weapons/explosives/BombFollow.hpp"
#include "game/weapons/explosives/BombGrena.hpp"
#include "game/weapons/explosives/BombStatus.hpp"
#include "game/weapons/explosives/BoomHatNhan.hpp"
#include "game/weapons/explosives/ClickTNT.hpp"
#include "game/weapons/explosives/ClusterStatus.hpp"
#include "game/weapons/explosives/EventBoom.hpp"
#include "game/weapons/explosives/RockerCtl.hpp"
#include "game/weapons/explosives/TNT.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

namespace {

// Asks has() before get(), so an unknown name or an absent library gives null and the source is
// built without a sound instead of failing.
const AudioClip* clip(const std::string& name) {
  ClipLibrary* lib = SoundManager::library();
  return lib && lib->has(name) ? lib->get(name) : nullptr;
}

// Adds a new source on each call, so one object can carry several: the penguin gets three, and
// their volumes can be set independently.
AudioSource& source(GameObject& g, const std::string& clipName, bool loop) {
  auto& a = g.addComponent<AudioSource>();
  a.setClip(clip(clipName));
  a.setLoop(loop);
  if (loop) a.setVolume(0);  // a loop is heard once its owner turns it up
  return a;
}

// Accepts null because callers pass the result of FindChild straight in: a template without the
// named child just goes without that animation.
void animate(GameObject* g, const std::string& file) {
  if (!g) return;
  auto& a = g->addComponent<FrameAnimator>();
  a.load(file);
}

struct Blast {
  float radio, Force;
  int index_Level;
};

// Each key falls back by itself. A grenade entry that holds just a radio of 6 gives {6, 500, 5}:
// its own radius with the default force and level.
Blast blastValues(const SceneValues& v, Blast def) {
  return {v.number("radio", def.radio), v.number("Force", def.Force), v.integer("index_Level", def.index_Level)};
}

// The blast values onto an explosive's controller.
template <class T>
T& withBlast(T& t, const Blast& b) {
  // Works for a controller type that has these three fields, and returns it so the call can wrap
  // addComponent. RockerCtl and TNT load their damage from index_Level in awake, so the level has
  // to be in place before that runs.
  t.radio = b.radio;
  t.Force = b.Force;
  t.index_Level = b.index_Level;
  return t;
}

void grenade(const SceneValues& v) {
  Blast b = blastValues(v, {5.5f, 500, 5});
  float muntices = v.number("Muntices", 2);
  int dots = v.integer("dotsNumber", 14);
  float spacing = v.number("dotSpacing", 0.07f);
  float force = v.number("ForceAdd", 21);
  float follow = v.number("followSpeed", 0.3f);
  float lowest = v.number("MaxCurrentY", -7.5f);
  float tiltSpeed = v.number("tiltSpeed", 10);
  std::string bounce = v.text("bounceClip", "GrenadeClink");
  std::string fuse = v.text("fuseAnimation", "anim/fuse_spark.json");
  // The template name is a value too, so an entry can move the behaviour to another template
  // without a code change.
  TemplateCatalog::setBehaviour(v.text("template", "ObjGrenade"), [=](GameObject& g) {
    // The follower moves first in a frame, so the dots placed after it start where the grenade is.
    auto& f = g.addComponent<BombFollow>();
    f.Speed = follow;
    f.MaxCurrentY = lowest;
    f.TypeMove = true;
    auto& t = g.addComponent<BombGrena>();
    t.dotPerfab = "ThrowDot";
    t.dotsNumber = dots;
    t.dotSpacing = spacing;
    t.ForceAdd = force;
    t.dotsParent = GunSetup::FindChild(g, "Dots");
    // The fuse child does double duty: the throw controller keeps it as spriteBall and the spark
    // animation is loaded onto it. If it is missing, spriteBall stays null and no animation is
    // added.
    t.spriteBall = GunSetup::FindChild(g, "Fuse");
    animate(t.spriteBall.get(), fuse);
    t.follow = &f;
    auto& s = withBlast(g.addComponent<BombStatus>(), b);
    s.Muntices = muntices;
    s.boxAudio = &source(g, bounce, false);
    s.setEnabled(false);  // lit by the throw
    t.bombStatus = &s;
    auto& tilt = g.addComponent<Tilt>();
    tilt.moveSpeed = tiltSpeed;
    t.tilt = &tilt;
  });
}

void rocket(const SceneValues& v) {
  // These defaults win over the initialisers in the controller's header, because withBlast assigns
  // all three fields: a rocket entry without a radio gets 5, not the 4 declared in RockerCtl. The
  // same goes for the TNT charge, with 6 instead of 5.
  Blast b = blastValues(v, {5, 450, 6});
  float speed = v.number("Speed", 1.2f);
  std::string flame = v.text("flameAnimation", "anim/rocket_flame.json");
  TemplateCatalog::setBehaviour(v.text("template", "ObjRocket"), [=](GameObject& g) {
    auto& r = withBlast(g.addComponent<RockerCtl>(), b);
    r.Speed = speed;
    animate(GunSetup::FindChild(g, "Flame"), flame);
  });
}

void tnt(const SceneValues& v) {
  Blast b = blastValues(v, {6, 600, 7});
  std::string anim = v.text("animation", "anim/tnt.json");
  TemplateCatalog::setBehaviour(v.text("template", "ObjTNT"), [=](GameObject& g) {
    auto& a = g.addComponent<FrameAnimator>();
    a.load(anim);
    a.setEnabled(false);  // the detonator lights it
    auto& t = withBlast(g.addComponent<TNT>(), b);
    t.animator = &a;
    // TNT starts its fuse from onEnable, so enabling this component is what lights the charge;
    // left on here, it would burn as soon as it was placed.
    t.setEnabled(false);
  });
}

void detonator(const SceneValues& v) {
  Color tint = v.colour("pressTint", ClickTNT::kPressTint);
  TemplateCatalog::setBehaviour(v.text("template", "ObjClickTNT"),
                                [=](GameObject& g) { g.addComponent<ClickTNT>().Color = tint; });
}

void clusterBomb(const SceneValues& v) {
  // With zero or less the bomb still swells and leaves, but the loop in EventBoom::ActionBoom
  // creates no children.
  int n = v.integer("NumberBoom", 5);
  std::string skeleton = v.text("skeleton", "anim/cluster_bomb.json");
  std::string bounce = v.text("bounceClip", "BombThud");
  TemplateCatalog::setBehaviour(v.text("template", "ObjClusterBomb"), [=](GameObject& g) {
    auto& s = g.addComponent<SkeletonAnimation>();
    s.setSkeleton(skeleton);
    s.setSortingLayerName("Weapons");
    auto& e = g.addComponent<EventBoom>();
    // EventBoom looks for its skeleton and audio source in awake just when these are unset, so the
    // links made here take precedence over that search.
    e.skeletonGit = &s;
    e.NumberBoom = n;
    e.boxAudio = &source(g, bounce, false);
  });
}

void clusterChild(const SceneValues& v) {
  Blast b = blastValues(v, {3, 150, 8});
  bool random = v.flag("isCheckType", true);
  float fuse = v.number("muntiner", 3);
  std::string blink = v.text("blinkAnimation", "anim/bomblet_blink.json");
  TemplateCatalog::setBehaviour(v.text("template", "ObjChildLuuDanDo"), [=](GameObject& g) {
    auto& c = withBlast(g.addComponent<ClusterStatus>(), b);
    c.isCheckType = random;
    c.muntiner = fuse;
    animate(GunSetup::FindChild(g, "Light"), blink);
  });
}

void nuke(const SceneValues& v) {
  // No index_Level is read and blastValues is not used: this controller is given a radius, a force
  // and a speed, but no damage level.
  float radio = v.number("radio", 40), force = v.number("Force", 150), speed = v.number("Speed", 25);
  TemplateCatalog::setBehaviour(v.text("template", "ObjBomHatNhan"), [=](GameObject& g) {
    auto& n = g.addComponent<BoomHatNhan>();
    n.radio = radio;
    n.Force = force;
    n.Speed = speed;
  });
  // The same entry also serves a second template, the skeleton figure. Its animation goes on the
  // object itself, not on a child as with the rocket's flame.
  std::string flicker = v.text("skeletonAnimation", "anim/skeleton_xray.json");
  TemplateCatalog::setBehaviour(v.text("skeletonTemplate", "objSkeleton"),
                                [=](GameObject& g) { animate(&g, flicker); });
}

void penguin(const SceneValues& v) {
  Blast b = blastValues(v, {4.5f, 400, 10});
  float speed = v.number("Speed", 3.5f);
  std::string skeleton = v.text("skeleton", "anim/penguin.json");
  std::string walk = v.text("walkClip", "PenguinSteps"), slow = v.text("slowTickClip", "FuseTickSlow"),
              fast = v.text("fastTickClip", "FuseTickFast");
  TemplateCatalog::setBehaviour(v.text("template", "ObjChimCanhCut"), [=](GameObject& g) {
    auto& s = g.addComponent<SkeletonAnimation>();
    s.setSkeleton(skeleton);
    s.setSortingLayerName("Weapons");
    auto& p = withBlast(g.addComponent<BirdBomb>(), b);
    p.Speed = speed;
    p.skeletonGit = &s;
    p.Move = &source(g, walk, true);
    p.TiepCham = &source(g, slow, true);
    p.TiepNhanh = &source(g, fast, true);
  });
}

}  // namespace

// The temporary SceneValues lasts until InstallValues returns. That is long enough because the
// registered lambdas capture by value; one that captured the values by reference would read a dead
// object when applied later.
void ExplosiveSetup::Install(GameObject& controllers, std::string_view path) {
  InstallValues(controllers, SceneValues(path));
}

void ExplosiveSetup::InstallValues(GameObject&, const SceneValues& values) {
  // The default template names differ, so the order of these calls does not matter with them. If
  // two entries name the same template, the later call here replaces the behaviour of the earlier
  // one.
  grenade(values.entry("grenade"));
  rocket(values.entry("rocket"));
  tnt(values.entry("tnt"));
  detonator(values.entry("detonator"));
  clusterBomb(values.entry("clusterBomb"));
  clusterChild(values.entry("clusterChild"));
  nuke(values.entry("nuke"));
  penguin(values.entry("penguin"));
}

}  // namespace bk
