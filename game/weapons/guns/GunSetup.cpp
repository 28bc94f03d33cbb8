/*
 * Turns scene values into behaviours registered under template names. An entry is read once, at
 * install time, into plain values; a lambda keeps a copy of them and later adds a controller to
 * the object it is handed and fills its fields. Gun entries choose their controller class by text,
 * while bullets and the meteor have a fixed one. InstallValues drives it all, and both other
 * install calls end there. The meteor shower is no template behaviour: it sits on the controllers
 * object itself.
 */
#include "game/weapons/guns/GunSetup.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/data/SceneValues.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/weapons/guns/Bullet.hpp"
#include "game/weapons/guns/GatingGun.hpp"
#include "game/weapons/guns/GunParent.hpp"
#include "game/weapons/guns/SocGun.hpp"
#include "game/weapons/guns/StartAuto.hpp"
#include "game/weapons/guns/WeaponAuto.hpp"
#include "game/weapons/guns/WeaponGun.hpp"

namespace bk {

namespace {

// A value an entry may leave out: the controller's own default then, and a bad one is named.
float num(const SceneValues& v, const char* key, float def) { return v.has(key) ? v.number(key, def) : def; }
int whole(const SceneValues& v, const char* key, int def) { return v.has(key) ? v.integer(key, def) : def; }
bool flag(const SceneValues& v, const char* key, bool def) { return v.has(key) ? v.flag(key, def) : def; }
// When the key is present the alpha becomes 1 whatever the default had; when it is absent the
// default comes back whole, its own alpha included.
Color colour(const SceneValues& v, Color def) {
  if (!v.has("myColor")) return def;
  const Vec3 c = v.vec3("myColor", {def.r, def.g, def.b});
  return {c.x, c.y, c.z, 1};
}

// What a gun's entry sets on its controller, read once when the guns are installed.
struct GunValues {
  float Speed, timeBulletOut, MaxCurrentY, PoxYMax, numberDirec, AddDisGunDirec, distanceDireGun;
  bool TypeMove, CheckRung;
  int idTypeEffe;
  Color myColor;
};

GunValues read(const SceneValues& v) {
  // Built only to read their initial values, so a default changed in a controller's header is
  // followed here without a second edit. An entry with no Speed gets 0.2, and one with no PoxYMax
  // gets -7.5.
  const WeaponCTL held;  // its defaults, and the dotted guns' and the machine gun's
  const GunParent machine;
  GunValues g;
  g.Speed = num(v, "Speed", held.Speed);
  g.TypeMove = flag(v, "TypeMove", held.TypeMove);
  g.timeBulletOut = num(v, "timeBulletOut", held.timeBulletOut);
  g.MaxCurrentY = num(v, "MaxCurrentY", held.MaxCurrentY);
  g.PoxYMax = num(v, "PoxYMax", machine.PoxYMax);
  g.CheckRung = flag(v, "CheckRung", false);
  g.idTypeEffe = whole(v, "idTypeEffe", 0);
  g.myColor = colour(v, held.myColor);
  g.numberDirec = num(v, "numberDirec", 0);
  g.AddDisGunDirec = num(v, "AddDisGunDirec", machine.AddDisGunDirec);
  g.distanceDireGun = num(v, "distanceDireGun", 0);
  return g;
}

void setCommon(WeaponCTL& w, const GunValues& v, GameObject& g) {
  w.ObjGun = GunSetup::FindChild(g, "ObjGun");
  w.Speed = v.Speed;
  w.TypeMove = v.TypeMove;
  w.timeBulletOut = v.timeBulletOut;
  w.MaxCurrentY = v.MaxCurrentY;
  w.idTypeEffe = v.idTypeEffe;
  w.myColor = v.myColor;
}

// WeaponCTL has no ObjGunEff or dot fields, so the concrete gun type is needed here.
// WeaponGun::awake builds its dots from these values and from ObjGun, which means they count only
// if set before awake runs.
template <class G>
void setDots(G& w, const GunValues& v, GameObject& g) {
  w.ObjGunEff = GunSetup::FindChild(g, "ObjGunEff");
  w.numberDirec = v.numberDirec;
  w.AddDisGunDirec = v.AddDisGunDirec;
  w.distanceDireGun = v.distanceDireGun;
}

void bad(const std::string& what) { std::fprintf(stderr, "guns: %s (skipped)\n", what.c_str()); }

// Returns an empty function when the controller or mode is not recognised, and InstallValues tests
// for that before registering. The values are captured by copy because the function outlives the
// entry it was made from.
std::function<void(GameObject&)> gunBehaviour(const std::string& name, const SceneValues& entry) {
  const std::string controller = entry.text("controller", "");
  const GunValues v = read(entry);
  if (controller == "WeaponGun")
    return [v](GameObject& g) {
      auto& w = g.addComponent<WeaponGun>();
      setCommon(w, v, g);
      setDots(w, v, g);
    };
  if (controller == "GatingGun")
    return [v](GameObject& g) {
      auto& w = g.addComponent<GatingGun>();
      setCommon(w, v, g);
      setDots(w, v, g);
    };
  if (controller == "SocGun")
    return [v](GameObject& g) {
      auto& w = g.addComponent<SocGun>();
      setCommon(w, v, g);
      // The pellets fly along these three nodes. The dot values in the entry are read but not used
      // for this controller, which has no dots.
      w.ObjDirecGun_One = GunSetup::FindChild(g, "ObjDirecGun_One");
      w.ObjDirecGun_Two = GunSetup::FindChild(g, "ObjDirecGun_Two");
      w.ObjDirecGun_Three = GunSetup::FindChild(g, "ObjDirecGun_Three");
    };
  if (controller == "GunParent") {
    std::string mode = entry.text("mode", "");
    // Checked before the lambda is made, so a wrong mode is reported once at install and not each
    // time a gun is built.
    if (mode != "isMachine" && mode != "isShotGun" && mode != "isAK" && mode != "isLuc") {
      bad(name + ": mode \"" + mode + "\" is not isMachine, isShotGun, isAK or isLuc");
      return {};
    }
    return [v, mode](GameObject& g) {
      auto& w = g.addComponent<GunParent>();
      w.ObjGun = GunSetup::FindChild(g, "ObjGun");
      w.ObjGunEff = GunSetup::FindChild(g, "ObjGunEff");
      // The same node names as for SocGun, kept in the order One, Two, Three. A node that is not
      // found leaves a null slot.
      w.ObjGunShot = {GunSetup::FindChild(g, "ObjDirecGun_One"), GunSetup::FindChild(g, "ObjDirecGun_Two"),
                      GunSetup::FindChild(g, "ObjDirecGun_Three")};
      w.timeBulletOut = v.timeBulletOut;
      w.PoxYMax = v.PoxYMax;
      w.CheckRung = v.CheckRung;
      w.idTypeEffe = v.idTypeEffe;
      w.numberDirec = v.numberDirec;
      w.AddDisGunDirec = v.AddDisGunDirec;
      w.distanceDireGun = v.distanceDireGun;
      // The check above lets just four names through, so exactly one flag ends up true: "isAK"
      // gives false, false, true, false.
      w.isMachine = mode == "isMachine";
      w.isShotGun = mode == "isShotGun";
      w.isAK = mode == "isAK";
      w.isLuc = mode == "isLuc";
    };
  }
  bad(name + ": controller \"" + controller + "\" is unknown");
  return {};
}

}  // namespace

// Searches depth first, with a parent tested before its children and a child's whole subtree
// before the next sibling. With duplicate names the first in that order wins, and the match is
// exact, including case.
GameObject* GunSetup::FindChild(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (GameObject* g = FindChild(t.child(i)->gameObject(), name)) return g;
  return nullptr;
}

void GunSetup::Install(GameObject& controllers, std::string_view path) {
  InstallValues(controllers, SceneValues(path));
}

void GunSetup::InstallJson(GameObject& controllers, const nlohmann::json& values) {
  InstallValues(controllers, SceneValues("guns", values));
}

void GunSetup::InstallValues(GameObject& controllers, const SceneValues& all) {
  const SceneValues guns = all.optional().entry("guns");
  for (const std::string& name : guns.keys()) {
    const SceneValues entry = guns.entry(name);
    // Removal comes before the validity test, so an invalid entry leaves its template with no
    // behaviour from here instead of keeping the one from an earlier install.
    TemplateCatalog::removeBehaviours(name);
    if (!entry.valid()) continue;
    if (auto fn = gunBehaviour(name, entry)) TemplateCatalog::addBehaviour(name, std::move(fn));
  }
  const SceneValues bullets = all.optional().entry("bullets");
  for (const std::string& name : bullets.keys()) {
    const SceneValues entry = bullets.entry(name);
    TemplateCatalog::removeBehaviours(name);
    if (!entry.valid()) continue;
    const float speed = num(entry, "Speed", Bullet().Speed);
    const int level = whole(entry, "index_Level", 0);
    TemplateCatalog::addBehaviour(name, [speed, level](GameObject& g) {
      auto& b = g.addComponent<Bullet>();
      b.Speed = speed;
      b.index_Level = level;
    });
  }
  // There is no validity test as for guns and bullets: a fallback stands behind each value, so the
  // meteor behaviour is registered in any case, by default with Speed 1 and level 20.
  const SceneValues meteor = all.optional().entry("meteor");
  const std::string templ = meteor.optional().text("template", "ObjThienThach");
  const float speed = num(meteor, "Speed", 1);
  const int level = whole(meteor, "index_Level", 20);
  TemplateCatalog::removeBehaviours(templ);
  TemplateCatalog::addBehaviour(templ, [speed, level](GameObject& g) {
    auto& m = g.addComponent<StartAuto>();
    m.Speed = speed;
    m.index_Level = level;
  });
  // An existing shower is reused, since a second one would run its own sequence beside the first.
  // A repeated install therefore changes only the flag, which the running sequence reads once per
  // round.
  auto* shower = controllers.getComponent<WeaponAuto>();
  if (!shower) shower = &controllers.addComponent<WeaponAuto>();
  shower->isTypeVuKhi = flag(meteor, "isTypeVuKhi", true);
}

}  // namespace bk
