#include "game/weapons/food/FoodSetup.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/food/AutoRenderEdgeCollider2d.hpp"
#include "game/weapons/food/BulletDuaHau.hpp"
#include "game/weapons/food/ColliderActive.hpp"
#include "game/weapons/food/CreamChild.hpp"
#include "game/weapons/food/GitBoxEvent.hpp"
#include "game/weapons/food/HatNgo.hpp"
#include "game/weapons/food/IceCream.hpp"
#include "game/weapons/food/IceEs.hpp"
#include "game/weapons/food/Tomato.hpp"
#include "game/weapons/food/watermelon.hpp"
#include "game/weapons/guns/GunSetup.hpp"

namespace bk {

namespace {

void put(const std::string& templ, std::function<void(GameObject&)> fn) {
  TemplateCatalog::removeBehaviours(templ);
  TemplateCatalog::addBehaviour(templ, std::move(fn));
}

void bazooka(const SceneValues& v) {
  float every = v.number("timeBulletOut", 0.55f), speed = v.number("Speed", 0.25f);
  float maxY = v.number("MaxCurrentY", -7.5f);
  bool lerp = v.flag("TypeMove", true);
  put(v.text("template", "ObjGunDuaHau"), [=](GameObject& g) {
    auto& w = g.addComponent<watermelon>();
    w.ObjGun = GunSetup::FindChild(g, "ObjGun");
    w.timeBulletOut = every;
    w.Speed = speed;
    w.MaxCurrentY = maxY;
    w.TypeMove = lerp;
  });
}

void shell(const SceneValues& v) {
  float speed = v.number("Speed", 24), radio = v.number("radio", 3), force = v.number("Force", 45);
  int level = v.integer("index_Level", 24);
  put(v.text("template", "ObjBulletDuaHau"), [=](GameObject& g) {
    auto& b = g.addComponent<BulletDuaHau>();
    b.Speed = speed;
    b.radio = radio;
    b.Force = force;
    b.index_Level = level;
  });
}

void splatter(const SceneValues& v, const char* templ, bool sausage, int level) {
  int lvl = v.integer("index_Level", level), pieces = v.integer("NumberManh", 3);
  put(v.text("template", templ), [=](GameObject& g) {
    auto& c = g.addComponent<ColliderActive>();
    c.TypeC = sausage;
    c.index_Level = lvl;
    c.NumberManh = pieces;
  });
}

void iceCream(const SceneValues& v) {
  std::vector<std::string> looks =
      v.texts("Creams", {"weapons/icecream_0", "weapons/icecream_1", "weapons/icecream_2", "weapons/icecream_3"});
  int level = v.integer("index_Level", 27);
  float maxY = v.number("MaxCurrentY", -7);
  Vec2 a1 = v.pair("springAnchorOne", {-0.3f, 0.85f}), a2 = v.pair("springAnchorTwo", {0.3f, 0.85f});
  float dist = v.number("springDistance", 0.4f), hz = v.number("springFrequency", 4),
        damp = v.number("springDamping", 0.2f);
  put(v.text("template", "ObjIceCream"), [=](GameObject& g) {
    auto* rb = g.getComponent<Rigidbody2D>();
    g.addComponent<PolygonCollider2D>();
    auto& outline = g.addComponent<AutoRenderEdgeCollider2d>();
    auto spring = [&](Vec2 anchor) {
      auto& s = g.addComponent<SpringJoint2D>();
      s.setAnchor(anchor);
      s.setAutoConfigureConnectedAnchor(false);
      s.setDistance(dist);
      s.setFrequency(hz);
      s.setDampingRatio(damp);
      s.setEnabled(false);
      return &s;
    };
    auto& ic = g.addComponent<IceCream>();
    ic.springJoint_One = spring(a1);
    ic.springJoint_Two = spring(a2);
    ic.Creams = looks;
    ic.index_Level = level;
    ic.MaxCurrentY = maxY;
    ic.autoRenderEdgeCollider2D = &outline;
    // Scoops from the bottom up; the top one may go first, each lower one waits for the one above.
    CreamChild* above = nullptr;
    Transform& t = g.transform();
    for (int i = t.childCount() - 1; i >= 0; --i) {
      auto& s = t.child(i)->gameObject().addComponent<CreamChild>();
      s.rigiParent = rb;
      s.IDMax = i;
      s.isAccecpt = above == nullptr;
      s.CreamCsshild = above;
      above = &s;
      ic.creamChildEnd = &s;
    }
  });
}

void fallingScoops(const SceneValues& v) {
  std::vector<std::string> names =
      v.texts("templates", {"ObjChildCream_One", "ObjChildCream_Two", "ObjChildCream_Three"});
  for (size_t i = 0; i < names.size(); ++i)
    put(names[i], [id = static_cast<int>(i)](GameObject& g) { g.addComponent<IceEs>().id = id; });
}

void popcornBox(const SceneValues& v) {
  std::string skeleton = v.text("skeleton", "anim/popcorn_box");
  float radius = v.number("radius", 3.5f), force = v.number("force", 30);
  int kernels = v.integer("NumberHatNgo", 12), pieces = v.integer("NumberBongNgo", 8);
  put(v.text("template", "ObjGitBox"), [=](GameObject& g) {
    Transform* first = g.transform().child(0);
    SkeletonAnimation* look = nullptr;
    if (first) {
      // The template's still box stands in until its skeleton is there.
      if (auto* still = first->gameObject().getComponent<SpriteRenderer>()) still->setEnabled(false);
      look = &first->gameObject().addComponent<SkeletonAnimation>();
      look->setSkeleton(skeleton);
      look->setSortingLayerName("Weapons");
    }
    auto& box = g.addComponent<GitBoxEvent>();
    box.skeletonGit = look;
    box.radius = radius;
    box.force = force;
    box.NumberHatNgo = kernels;
    box.NumberBongNgo = pieces;
  });
}

void corn(const SceneValues& v, const char* templ, bool kernel) {
  float f = v.number("Force", kernel ? 0.12f : 0.2f), s = v.number("Speed", kernel ? 0.05f : 0.08f),
        n = v.number("Force_New", 0.03f);
  std::string seed = v.text("HatNgos", "weapons/popcorn_kernel");
  std::vector<std::string> popped = v.texts("BongNgo", {"weapons/popcorn_0", "weapons/popcorn_1", "weapons/popcorn_2"});
  popped.resize(3, popped.front());
  put(v.text("template", templ), [=](GameObject& g) {
    auto& c = g.addComponent<HatNgo>();
    c.Force = f;
    c.Speed = s;
    c.Force_New = n;
    if (!kernel) return;  // a popped piece has no popped looks
    c.HatNgos = seed;
    c.BongNgo_One = popped[0];
    c.BongNgo_Two = popped[1];
    c.BongNgo_Three = popped[2];
  });
}

}  // namespace

void FoodSetup::Install(std::string_view path) { InstallValues(SceneValues::Load(path)); }

void FoodSetup::InstallValues(const SceneValues& values) {
  bazooka(values.section("bazooka"));
  shell(values.section("shell"));
  splatter(values.section("tomato"), "ObjCaChua", false, 25);
  splatter(values.section("sausage"), "ObjXucXich", true, 26);
  for (const std::string& n :
       values.section("tomatoPieces").texts("templates", {"ObjCaChuaManh_0", "ObjCaChuaManh_1", "ObjCaChuaManh_2"}))
    put(n, [](GameObject& g) { g.addComponent<Tomato>(); });
  iceCream(values.section("iceCream"));
  fallingScoops(values.section("fallingScoops"));
  popcornBox(values.section("popcornBox"));
  corn(values.section("kernel"), "HatNgo", true);
  corn(values.section("poppedPiece"), "BongNgo", false);
}

}  // namespace bk
