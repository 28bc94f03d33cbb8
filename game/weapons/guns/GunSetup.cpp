#include "game/weapons/guns/GunSetup.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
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

float num(const nlohmann::json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}
bool flag(const nlohmann::json& j, const char* key, bool def) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
Color colour(const nlohmann::json& j, Color def) {
  auto it = j.find("myColor");
  if (it == j.end() || !it->is_array() || it->size() != 3) return def;
  for (const auto& c : *it)
    if (!c.is_number()) return def;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1};
}

void setCommon(WeaponCTL& w, const nlohmann::json& v, GameObject& g) {
  w.ObjGun = GunSetup::FindChild(g, "ObjGun");
  w.Speed = num(v, "Speed", w.Speed);
  w.TypeMove = flag(v, "TypeMove", w.TypeMove);
  w.timeBulletOut = num(v, "timeBulletOut", w.timeBulletOut);
  w.MaxCurrentY = num(v, "MaxCurrentY", w.MaxCurrentY);
  w.idTypeEffe = static_cast<int>(num(v, "idTypeEffe", 0));
  w.myColor = colour(v, w.myColor);
}

template <class G>
void setDots(G& w, const nlohmann::json& v, GameObject& g) {
  w.ObjGunEff = GunSetup::FindChild(g, "ObjGunEff");
  w.numberDirec = num(v, "numberDirec", 0);
  w.AddDisGunDirec = num(v, "AddDisGunDirec", w.AddDisGunDirec);
  w.distanceDireGun = num(v, "distanceDireGun", 0);
}

std::string text(const nlohmann::json& j, const char* key, const char* def) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

void bad(const std::string& what) { std::fprintf(stderr, "guns: %s (skipped)\n", what.c_str()); }

std::function<void(GameObject&)> gunBehaviour(const std::string& name, const nlohmann::json& v) {
  std::string controller = text(v, "controller", "");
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
      w.ObjDirecGun_One = GunSetup::FindChild(g, "ObjDirecGun_One");
      w.ObjDirecGun_Two = GunSetup::FindChild(g, "ObjDirecGun_Two");
      w.ObjDirecGun_Three = GunSetup::FindChild(g, "ObjDirecGun_Three");
    };
  if (controller == "GunParent") {
    std::string mode = text(v, "mode", "");
    if (mode != "isMachine" && mode != "isShotGun" && mode != "isAK" && mode != "isLuc") {
      bad(name + ": mode \"" + mode + "\" is not isMachine, isShotGun, isAK or isLuc");
      return {};
    }
    return [v, mode](GameObject& g) {
      auto& w = g.addComponent<GunParent>();
      w.ObjGun = GunSetup::FindChild(g, "ObjGun");
      w.ObjGunEff = GunSetup::FindChild(g, "ObjGunEff");
      w.ObjGunShot = {GunSetup::FindChild(g, "ObjDirecGun_One"), GunSetup::FindChild(g, "ObjDirecGun_Two"),
                      GunSetup::FindChild(g, "ObjDirecGun_Three")};
      w.timeBulletOut = num(v, "timeBulletOut", w.timeBulletOut);
      w.PoxYMax = num(v, "PoxYMax", w.PoxYMax);
      w.CheckRung = flag(v, "CheckRung", false);
      w.idTypeEffe = static_cast<int>(num(v, "idTypeEffe", 0));
      w.numberDirec = num(v, "numberDirec", 0);
      w.AddDisGunDirec = num(v, "AddDisGunDirec", w.AddDisGunDirec);
      w.distanceDireGun = num(v, "distanceDireGun", 0);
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

GameObject* GunSetup::FindChild(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (GameObject* g = FindChild(t.child(i)->gameObject(), name)) return g;
  return nullptr;
}

void GunSetup::Install(GameObject& controllers, std::string_view path) {
  std::string error;
  const nlohmann::json* v = Resources::tryJson(path, &error);
  static const nlohmann::json none = nlohmann::json::object();
  if (!v) std::fprintf(stderr, "%s (guns keep their built-in values)\n", error.c_str());
  InstallJson(controllers, v ? *v : none);
}

void GunSetup::InstallJson(GameObject& controllers, const nlohmann::json& values) {
  const nlohmann::json& all = values.is_object() ? values : nlohmann::json::object();
  if (auto guns = all.find("guns"); guns != all.end() && guns->is_object()) {
    for (auto it = guns->begin(); it != guns->end(); ++it) {
      if (!it->is_object()) {
        bad(it.key() + ": not an object");
        continue;
      }
      auto fn = gunBehaviour(it.key(), *it);
      TemplateCatalog::removeBehaviours(it.key());
      if (fn) TemplateCatalog::addBehaviour(it.key(), std::move(fn));
    }
  }
  if (auto bullets = all.find("bullets"); bullets != all.end() && bullets->is_object()) {
    for (auto it = bullets->begin(); it != bullets->end(); ++it) {
      if (!it->is_object()) {
        bad(it.key() + ": not an object");
        continue;
      }
      float speed = num(*it, "Speed", 30);
      int level = static_cast<int>(num(*it, "index_Level", 0));
      TemplateCatalog::removeBehaviours(it.key());
      TemplateCatalog::addBehaviour(it.key(), [speed, level](GameObject& g) {
        auto& b = g.addComponent<Bullet>();
        b.Speed = speed;
        b.index_Level = level;
      });
    }
  }
  nlohmann::json meteor =
      all.contains("meteor") && all["meteor"].is_object() ? all["meteor"] : nlohmann::json::object();
  std::string templ = text(meteor, "template", "ObjThienThach");
  float speed = num(meteor, "Speed", 1);
  int level = static_cast<int>(num(meteor, "index_Level", 20));
  TemplateCatalog::removeBehaviours(templ);
  TemplateCatalog::addBehaviour(templ, [speed, level](GameObject& g) {
    auto& m = g.addComponent<StartAuto>();
    m.Speed = speed;
    m.index_Level = level;
  });
  auto* shower = controllers.getComponent<WeaponAuto>();
  if (!shower) shower = &controllers.addComponent<WeaponAuto>();
  shower->isTypeVuKhi = flag(meteor, "isTypeVuKhi", true);
}

}  // namespace bk
