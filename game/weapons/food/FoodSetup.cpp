/*
 * Turns scene values into behaviours for the food templates. Each helper reads its settings once,
 * with defaults for those not given, and registers a function that adds and fills the components
 * on the object it receives. Those functions hold copies of the settings, so the SceneValues
 * object need not outlive InstallValues. Objects that work together are wired here as well, such
 * as the ice cream with its springs, outline and scoops.
 */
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

void bazooka(const SceneValues& v) {
  float every = v.number("timeBulletOut", 0.55f), speed = v.number("Speed", 0.25f);
  float maxY = v.number("MaxCurrentY", -7.5f);
  // Read as a flag and passed on as TypeMove; the capture by value below keeps it with the other
  // settings.
  bool lerp = v.flag("TypeMove", true);
  TemplateCatalog::setBehaviour(v.text("template", "ObjGunDuaHau"), [=](GameObject& g) {
    auto& w = g.addComponent<watermelon>();
    w.ObjGun = GunSetup::FindChild(g, "ObjGun");
    w.timeBulletOut = every;
    w.Speed = speed;
    w.MaxCurrentY = maxY;
    w.TypeMove = lerp;
  });
}

void shell(const SceneValues& v) {
  // These defaults win over the ones in BulletDuaHau: without scene values a shell flies at 24 and
  // bursts with force 45, not 22 and 40.
  float speed = v.number("Speed", 24), radio = v.number("radio", 3), force = v.number("Force", 45);
  int level = v.integer("index_Level", 24);
  TemplateCatalog::setBehaviour(v.text("template", "ObjBulletDuaHau"), [=](GameObject& g) {
    auto& b = g.addComponent<BulletDuaHau>();
    b.Speed = speed;
    b.radio = radio;
    b.Force = force;
    b.index_Level = level;
  });
}

// Serves both the tomato and the sausage, which share ColliderActive and differ in TypeC. A
// sausage throws no tomato pieces, so its count is fixed at 0 and a NumberManh in its entry is not
// read.
void splatter(const SceneValues& v, const char* templ, bool sausage, int level) {
  int lvl = v.integer("index_Level", level), pieces = sausage ? 0 : v.integer("NumberManh", 3);
  TemplateCatalog::setBehaviour(v.text("template", templ), [=](GameObject& g) {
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
  Vec2 a1 = v.vec2("springAnchorOne", {-0.3f, 0.85f}), a2 = v.vec2("springAnchorTwo", {0.3f, 0.85f});
  float dist = v.number("springDistance", 0.4f), hz = v.number("springFrequency", 4),
        damp = v.number("springDamping", 0.2f);
  TemplateCatalog::setBehaviour(v.text("template", "ObjIceCream"), [=](GameObject& g) {
    auto* rb = g.getComponent<Rigidbody2D>();
    // RenderCollider looks for a polygon collider on the same object and does nothing without one.
    g.addComponent<PolygonCollider2D>();
    auto& outline = g.addComponent<AutoRenderEdgeCollider2d>();
    auto spring = [&](Vec2 anchor) {
      auto& s = g.addComponent<SpringJoint2D>();
      s.setAnchor(anchor);
      // The connected anchor is not to be worked out automatically from where the bodies happen to
      // be.
      s.setAutoConfigureConnectedAnchor(false);
      s.setDistance(dist);
      s.setFrequency(hz);
      s.setDampingRatio(damp);
      // Both springs start switched off, so the cone hangs from nothing until they are enabled.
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
    // Runs from the last child, the top scoop, down to child 0. With three scoops, number 2 may go
    // first, 1 waits for 2, and 0 waits for 1.
    for (int i = t.childCount() - 1; i >= 0; --i) {
      auto& s = t.child(i)->gameObject().addComponent<CreamChild>();
      s.rigiParent = rb;
      // The child's index also picks its falling scoop, and CreamChild knows only 0, 1 and 2. A
      // fourth child would come off with sound and damage but drop nothing.
      s.IDMax = i;
      s.isAccecpt = above == nullptr;
      s.CreamCsshild = above;
      above = &s;
      // Overwritten on each turn, so it ends up as the lowest scoop, the last one that can come
      // off.
      ic.creamChildEnd = &s;
    }
  });
}

// A template's place in the list becomes its id, so changing the order of the names changes the
// ids too.
void fallingScoops(const SceneValues& v) {
  std::vector<std::string> names =
      v.texts("templates", {"ObjChildCream_One", "ObjChildCream_Two", "ObjChildCream_Three"});
  for (size_t i = 0; i < names.size(); ++i)
    TemplateCatalog::setBehaviour(names[i],
                                  [id = static_cast<int>(i)](GameObject& g) { g.addComponent<IceEs>().id = id; });
}

void popcornBox(const SceneValues& v) {
  std::string skeleton = v.text("skeleton", "anim/popcorn_box");
  float radius = v.number("radius", 3.5f), force = v.number("force", 30);
  int kernels = v.integer("NumberHatNgo", 12), pieces = v.integer("NumberBongNgo", 8);
  TemplateCatalog::setBehaviour(v.text("template", "ObjGitBox"), [=](GameObject& g) {
    // The first child carries the box's look. If there is none, skeletonGit is set to null and the
    // rest of the box is still set up.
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

// Sets up both the kernel and the popped piece, which share HatNgo but have their own default
// Force and Speed.
void corn(const SceneValues& v, const char* templ, bool kernel) {
  float f = v.number("Force", kernel ? 0.22f : 0.45f), s = v.number("Speed", kernel ? 0.08f : 0.2f);
  // Only a kernel pops: the popped piece has no later jump and no popped looks.
  float n = kernel ? v.number("Force_New", 0.05f) : 0.f;
  std::string seed = kernel ? v.text("HatNgos", "weapons/popcorn_kernel") : std::string();
  std::vector<std::string> popped =
      kernel ? v.texts("BongNgo", {"weapons/popcorn_0", "weapons/popcorn_1", "weapons/popcorn_2"})
             : std::vector<std::string>();
  // The function below reads exactly three entries, so the list is brought to that length. Two
  // looks a and b become a, b, a; a fourth look is cut off; an empty list gives three empty names.
  popped.resize(3, popped.empty() ? std::string() : popped.front());
  TemplateCatalog::setBehaviour(v.text("template", templ), [=](GameObject& g) {
    auto& c = g.addComponent<HatNgo>();
    c.Force = f;
    c.Speed = s;
    c.Force_New = n;
    // A popped piece keeps the component's own values for the kernel and popped looks.
    if (!kernel) return;
    c.HatNgos = seed;
    c.BongNgo_One = popped[0];
    c.BongNgo_Two = popped[1];
    c.BongNgo_Three = popped[2];
  });
}

}  // namespace

// Loads the values from the path and passes them on; InstallValues can also be called directly
// with values already at hand.
void FoodSetup::Install(std::string_view path) { InstallValues(SceneValues(path)); }

void FoodSetup::InstallValues(const SceneValues& values) {
  bazooka(values.entry("bazooka"));
  shell(values.entry("shell"));
  // The last number is the damage level used when the entry gives none: 25 for the tomato, 26 for
  // the sausage.
  splatter(values.entry("tomato"), "ObjCaChua", false, 25);
  splatter(values.entry("sausage"), "ObjXucXich", true, 26);
  // The pieces take no settings, so one plain function does for each template in the list.
  for (const std::string& n :
       values.entry("tomatoPieces").texts("templates", {"ObjCaChuaManh_0", "ObjCaChuaManh_1", "ObjCaChuaManh_2"}))
    TemplateCatalog::setBehaviour(n, [](GameObject& g) { g.addComponent<Tomato>(); });
  iceCream(values.entry("iceCream"));
  fallingScoops(values.entry("fallingScoops"));
  popcornBox(values.entry("popcornBox"));
  // The flag separates the corn that can pop from the piece that already has; swapping the two
  // would leave the kernel without its later jump and its looks.
  corn(values.entry("kernel"), "HatNgo", true);
  corn(values.entry("poppedPiece"), "BongNgo", false);
}

}  // namespace bk
