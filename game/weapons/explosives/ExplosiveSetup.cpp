#include "game/weapons/explosives/ExplosiveSetup.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Tilt.hpp"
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

using nlohmann::json;

// One weapon's scene values: a read that finds a value of the wrong kind says so on one line,
// naming the file and the key, and keeps the default.
class Values {
 public:
  Values(const json& all, std::string source, const char* weapon) : source_(std::move(source)), weapon_(weapon) {
    static const json none = json::object();
    auto it = all.find(weapon);
    if (it == all.end()) {
      v_ = &none;
    } else if (!it->is_object()) {
      bad("", "expected an object of values; defaults used");
      v_ = &none;
    } else {
      v_ = &*it;
    }
  }
  float num(const char* key, float def, float min = -1e9f) const {
    const json* j = find(key);
    if (!j) return def;
    if (!j->is_number() || j->get<float>() < min) {
      bad(key, min > -1e9f ? "expected a number of at least " + fmt(min) : std::string("expected a number"), fmt(def));
      return def;
    }
    return j->get<float>();
  }
  int integer(const char* key, int def, int min = 0) const {
    const json* j = find(key);
    if (!j) return def;
    if (!j->is_number_integer() || j->get<int>() < min) {
      bad(key, "expected a whole number of at least " + std::to_string(min), std::to_string(def));
      return def;
    }
    return j->get<int>();
  }
  bool flag(const char* key, bool def) const {
    const json* j = find(key);
    if (!j) return def;
    if (!j->is_boolean()) {
      bad(key, "expected true or false", def ? "true" : "false");
      return def;
    }
    return j->get<bool>();
  }
  std::string text(const char* key, const char* def) const {
    const json* j = find(key);
    if (!j) return def;
    if (!j->is_string() || j->get_ref<const std::string&>().empty()) {
      bad(key, "expected a name", std::string("\"") + def + "\"");
      return def;
    }
    return j->get<std::string>();
  }
  Color colour(const char* key, Color def) const {
    const json* j = find(key);
    if (!j) return def;
    std::optional<Color> c = j->is_string() ? Color::parseHex(j->get_ref<const std::string&>()) : std::nullopt;
    if (!c) {
      bad(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"", "the default tint");
      return def;
    }
    return *c;
  }

 private:
  const json* find(const char* key) const {
    auto it = v_->find(key);
    return it == v_->end() ? nullptr : &*it;
  }
  static std::string fmt(float f) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", f);
    return b;
  }
  void bad(const std::string& key, const std::string& why, const std::string& def = {}) const {
    std::string where = key.empty() ? std::string(weapon_) : std::string(weapon_) + "." + key;
    std::fprintf(stderr, "%s: %s: %s%s\n", source_.c_str(), where.c_str(), why.c_str(),
                 def.empty() ? "" : ("; using " + def).c_str());
  }
  std::string source_;
  const char* weapon_;
  const json* v_;
};

const AudioClip* clip(const std::string& name) {
  ClipLibrary* lib = SoundManager::library();
  return lib && lib->has(name) ? lib->get(name) : nullptr;
}

AudioSource& source(GameObject& g, const std::string& clipName, bool loop) {
  auto& a = g.addComponent<AudioSource>();
  a.setClip(clip(clipName));
  a.setLoop(loop);
  if (loop) a.setVolume(0);  // a loop is heard once its owner turns it up
  return a;
}

void animate(GameObject* g, const std::string& file) {
  if (!g) return;
  auto& a = g->addComponent<FrameAnimator>();
  a.load(file);
}

// Replaces the behaviour of one template.
void put(const std::string& templ, std::function<void(GameObject&)> fn) {
  TemplateCatalog::removeBehaviours(templ);
  TemplateCatalog::addBehaviour(templ, std::move(fn));
}

struct Blast {
  float radio, Force;
  int index_Level;
};

Blast blastValues(const Values& v, Blast def) {
  return {v.num("radio", def.radio, 0), v.num("Force", def.Force, 0), v.integer("index_Level", def.index_Level)};
}

// The blast values onto an explosive's controller.
template <class T>
T& withBlast(T& t, const Blast& b) {
  t.radio = b.radio;
  t.Force = b.Force;
  t.index_Level = b.index_Level;
  return t;
}

void grenade(const Values& v) {
  Blast b = blastValues(v, {5.5f, 500, 5});
  float muntices = v.num("Muntices", 2, 0);
  int dots = v.integer("dotsNumber", 14, 1);
  float spacing = v.num("dotSpacing", 0.07f, 0.001f);
  float force = v.num("ForceAdd", 21, 0);
  float follow = v.num("followSpeed", 0.3f, 0);
  float lowest = v.num("MaxCurrentY", -7.5f);
  float tiltSpeed = v.num("tiltSpeed", 10, 0);
  std::string bounce = v.text("bounceClip", "GrenadeClink");
  std::string fuse = v.text("fuseAnimation", "anim/fuse_spark.json");
  put(v.text("template", "ObjGrenade"), [=](GameObject& g) {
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

void rocket(const Values& v) {
  Blast b = blastValues(v, {5, 450, 6});
  float speed = v.num("Speed", 1.2f, 0);
  std::string flame = v.text("flameAnimation", "anim/rocket_flame.json");
  put(v.text("template", "ObjRocket"), [=](GameObject& g) {
    auto& r = withBlast(g.addComponent<RockerCtl>(), b);
    r.Speed = speed;
    animate(GunSetup::FindChild(g, "Flame"), flame);
  });
}

void tnt(const Values& v) {
  Blast b = blastValues(v, {6, 600, 7});
  std::string anim = v.text("animation", "anim/tnt.json");
  put(v.text("template", "ObjTNT"), [=](GameObject& g) {
    auto& a = g.addComponent<FrameAnimator>();
    a.load(anim);
    a.setEnabled(false);  // the detonator lights it
    auto& t = withBlast(g.addComponent<TNT>(), b);
    t.animator = &a;
    t.setEnabled(false);
  });
}

void detonator(const Values& v) {
  Color tint = v.colour("pressTint", ClickTNT::kPressTint);
  put(v.text("template", "ObjClickTNT"), [=](GameObject& g) { g.addComponent<ClickTNT>().Color = tint; });
}

void clusterBomb(const Values& v) {
  int n = v.integer("NumberBoom", 5);
  std::string skeleton = v.text("skeleton", "anim/cluster_bomb.json");
  std::string bounce = v.text("bounceClip", "BombThud");
  put(v.text("template", "ObjClusterBomb"), [=](GameObject& g) {
    auto& s = g.addComponent<SkeletonAnimation>();
    s.setSkeleton(skeleton);
    s.setSortingLayerName("Weapons");
    auto& e = g.addComponent<EventBoom>();
    e.skeletonGit = &s;
    e.NumberBoom = n;
    e.boxAudio = &source(g, bounce, false);
  });
}

void clusterChild(const Values& v) {
  Blast b = blastValues(v, {3, 150, 8});
  bool random = v.flag("isCheckType", true);
  float fuse = v.num("muntiner", 3, 0);
  std::string blink = v.text("blinkAnimation", "anim/bomblet_blink.json");
  put(v.text("template", "ObjChildLuuDanDo"), [=](GameObject& g) {
    auto& c = withBlast(g.addComponent<ClusterStatus>(), b);
    c.isCheckType = random;
    c.muntiner = fuse;
    animate(GunSetup::FindChild(g, "Light"), blink);
  });
}

void nuke(const Values& v) {
  float radio = v.num("radio", 40, 0), force = v.num("Force", 150, 0), speed = v.num("Speed", 25, 0);
  put(v.text("template", "ObjBomHatNhan"), [=](GameObject& g) {
    auto& n = g.addComponent<BoomHatNhan>();
    n.radio = radio;
    n.Force = force;
    n.Speed = speed;
  });
  std::string flicker = v.text("skeletonAnimation", "anim/skeleton_xray.json");
  put(v.text("skeletonTemplate", "objSkeleton"), [=](GameObject& g) { animate(&g, flicker); });
}

void penguin(const Values& v) {
  Blast b = blastValues(v, {4.5f, 400, 10});
  float speed = v.num("Speed", 3.5f, 0);
  std::string skeleton = v.text("skeleton", "anim/penguin.json");
  std::string walk = v.text("walkClip", "PenguinSteps"), slow = v.text("slowTickClip", "FuseTickSlow"),
              fast = v.text("fastTickClip", "FuseTickFast");
  put(v.text("template", "ObjChimCanhCut"), [=](GameObject& g) {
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

void ExplosiveSetup::Install(GameObject& controllers, std::string_view path) {
  std::string error;
  const json* v = Resources::tryJson(path, &error);
  static const json none = json::object();
  if (!v) std::fprintf(stderr, "%s (explosives keep their built-in values)\n", error.c_str());
  InstallJson(controllers, v ? *v : none, path);
}

void ExplosiveSetup::InstallJson(GameObject&, const json& values, std::string_view source) {
  std::string src(source);
  static const json none = json::object();
  if (!values.is_object()) std::fprintf(stderr, "%s: expected an object of weapons; defaults used\n", src.c_str());
  const json& all = values.is_object() ? values : none;
  grenade(Values(all, src, "grenade"));
  rocket(Values(all, src, "rocket"));
  tnt(Values(all, src, "tnt"));
  detonator(Values(all, src, "detonator"));
  clusterBomb(Values(all, src, "clusterBomb"));
  clusterChild(Values(all, src, "clusterChild"));
  nuke(Values(all, src, "nuke"));
  penguin(Values(all, src, "penguin"));
}

}  // namespace bk
