#include "game/play/MainGame.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

bool activeObj(const Ref<GameObject>& r) {
  GameObject* g = r.get();
  return g && g->activeInHierarchy();
}

float planarDistance(Vec3 a, Vec3 b) { return Vec2::distance(a.xy(), b.xy()); }

nlohmann::json slotJson(const Ref<GameObject>& r) {
  GameObject* g = r.get();
  if (!g) return {{"template", nullptr}, {"active", false}};
  return {{"template", g->templateName().empty() ? g->name() : g->templateName()}, {"active", g->activeInHierarchy()}};
}

nlohmann::json listJson(const std::vector<Ref<GameObject>>& list) {
  nlohmann::json names = nlohmann::json::array();
  for (auto& r : list) {
    GameObject* g = r.get();
    names.push_back(g ? nlohmann::json(g->templateName().empty() ? g->name() : g->templateName())
                      : nlohmann::json(nullptr));
  }
  return {{"count", list.size()}, {"templates", std::move(names)}};
}

}  // namespace

void MainGame::awake() { Ins = this; }

void MainGame::onEnable() {
  ScriptCommands::set("select", [this](const std::vector<std::string>& args, std::string* error) {
    if (args.size() != 2) {
      if (error) *error = "expected a category and a value";
      return false;
    }
    SelectWeapon(std::stoi(args[0]), std::stoi(args[1]));
    return true;
  });
}

void MainGame::onDisable() { ScriptCommands::remove("select"); }

void MainGame::SelectWeapon(int category, int value) {
  int v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (category >= 1 && category <= 8) v[category - 1] = value;
  TypeWeapon_One = static_cast<SwichTypeWeapon_One>(v[0]);
  TypeWeapon_Two = static_cast<SwichTypeWeapon_Two>(v[1]);
  TypeWeapon_Three = static_cast<SwichTypeWeapon_Three>(v[2]);
  TypeWeapon_Four = static_cast<SwichTypeWeapon_Four>(v[3]);
  TypeWeapon_Five = static_cast<SwichTypeWeapon_Five>(v[4]);
  TypeWeapon_Six = static_cast<SwichTypeWeapon_Six>(v[5]);
  TypeWeapon_Seven = static_cast<SwichTypeWeapon_Seven>(v[6]);
  TypeWeapon_Eight = static_cast<SwichTypeWeapon_Eight>(v[7]);
}

void MainGame::typeValues(int out[8]) const {
  out[0] = static_cast<int>(TypeWeapon_One);
  out[1] = static_cast<int>(TypeWeapon_Two);
  out[2] = static_cast<int>(TypeWeapon_Three);
  out[3] = static_cast<int>(TypeWeapon_Four);
  out[4] = static_cast<int>(TypeWeapon_Five);
  out[5] = static_cast<int>(TypeWeapon_Six);
  out[6] = static_cast<int>(TypeWeapon_Seven);
  out[7] = static_cast<int>(TypeWeapon_Eight);
}

void MainGame::update() {
  Vec3 w = Input::pointerWorld();
  CameraMouse = {w.x, w.y, 0};
  PhysicsWorld* world = PhysicsWorld::current();
  HIT = world ? world->overlapPoint(CameraMouse.xy()) : nullptr;
  MainUi* ui = MainUi::Ins;
  if (ui && (ui->IsBoomHatNhan || ui->IsSaoRoi)) return;
  if (!HIT) InputMouseDow();
  InputMouseUp();
}

void MainGame::InputMouseDow() {
  GameObject* body = BodyTarget.get();
  if (body) Distance = planarDistance(body->transform().position(), CameraMouse);
  bool panelOpen = MainUi::Ins && MainUi::Ins->IsClick;
  if (Input::pointerDown() && Distance > 5.f && !Input::pointerOverUi() && !panelOpen) ActionDow();
}

void MainGame::InputMouseUp() {
  if (Input::pointerUp() && !Input::pointerOverUi()) ActionUp();
  if (MainUi::Ins && MainUi::Ins->IsClick && activeObj(objGameOne)) {
    returnIfActive(objGameOne.get());
    if (MapRung::Ins) MapRung::Ins->Idle();
    objGameOne.reset();
    if (TypeWeapon_Four == SwichTypeWeapon_Four::Weapon3) {
      if (Body::Ins) Body::Ins->ActionNoHitDienGiat();
      if (SoundManager::Ins) {
        SoundManager::Ins->ElectricBaton(0);
        SoundManager::Ins->Electricutes(0);
      }
    }
  }
}

void MainGame::addOnce(std::vector<Ref<GameObject>>& list, GameObject* obj) {
  if (!obj) return;
  for (auto& r : list)
    if (r.get() == obj) return;
  list.emplace_back(obj);
}

void MainGame::returnIfActive(GameObject* obj, float delay) {
  Runtime* rt = Runtime::current();
  if (obj && obj->activeInHierarchy() && rt) rt->pool().despawn(obj, delay);
}

void MainGame::achievementTwoGoal(int goal) {
  if (SaveData::GetTypeAchievment_Two(goal) == 0) SaveData::SetTypeAchievment_Two(goal, 1);
}

void MainGame::placeStarryBackground() {
  MainUi* ui = MainUi::Ins;
  if (!ui || ui->BGNgoiSao || !CreateEffect::Ins) return;
  ui->BGNgoiSao = CreateEffect::Ins->CreatebgNgoiSao();
}

void MainGame::clearAllButNewest() {
  for (size_t i = 0; i + 1 < SpwamType_Two.size(); ++i) returnIfActive(SpwamType_Two[i].get());
  returnIfActive(objGameOne.get());
}

void MainGame::ActionDow() {
  GameObject* body = BodyTarget.get();
  if (!body || !body->activeInHierarchy()) return;
  if (objGameOne) {
    returnIfActive(objGameOne.get());
    objGameOne.reset();
  }
  Vec3 p = CameraMouse;
  downOne(static_cast<int>(TypeWeapon_One), p);
  downTwo(static_cast<int>(TypeWeapon_Two), p);
  downThree(static_cast<int>(TypeWeapon_Three), p);
  downFour(static_cast<int>(TypeWeapon_Four), p);
  downFive(static_cast<int>(TypeWeapon_Five), p);
  // Category Six has no pointer-down action.
  if (!downSeven(static_cast<int>(TypeWeapon_Seven), p)) return;
  downEight(static_cast<int>(TypeWeapon_Eight), p);
  StopTutorial();
}

void MainGame::downOne(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  switch (v) {
    case 1:
      objGameOne = f->CreateGunWeaponLuc(p.x, p.y, p.z);
      achievementTwoGoal(0);
      break;
    case 2:
      if (!objWeaponThree) objWeaponThree = f->CreateToiLet();
      break;
    case 3:
      objGameOne = f->CreateGunWeaponAk47(p.x, p.y, p.z);
      achievementTwoGoal(1);
      break;
    case 4:
      objGameOne = f->CreateGunWeaponGatting(p.x, p.y, p.z);
      achievementTwoGoal(2);
      break;
    case 5:
      objGameOne = f->CreateSocGun(p.x, p.y, p.z);
      achievementTwoGoal(3);
      break;
    default: break;
  }
}

void MainGame::downTwo(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  switch (v) {
    case 1:
      if (!objWeaponSeven) objWeaponSeven = f->CreateThanDenAmanda(p.x, p.y, p.z);
      break;
    case 3: objGameOne = f->CreateSawder(p.x, p.y, p.z); break;
    case 4: objGameOne = f->CreateHarpoon(p.x, p.y, p.z); break;
    case 5:
      if (!objWeaponFour) objWeaponFour = f->CreateExCaliber();
      break;
    case 6: objGameOne = f->CreateLongBow(p.x, p.y, p.z); break;
    default: break;  // 2: the star is placed on pointer-up
  }
}

void MainGame::downThree(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  switch (v) {
    case 1: f->CreateGrenade(p.x, p.y, p.z); break;
    case 2: f->CreateRocker(p.x, p.y, p.z); break;
    case 3: {
      addOnce(SpwamType_Two, f->CreateTNT(p.x, p.y, p.z));
      GameObject* det = ObjClicKTNT.get();
      if (!det) {
        ObjClicKTNT = f->CreateClickTNT();
        break;
      }
      Transform* plunger = det->transform().child(0);
      auto* sr = plunger ? plunger->gameObject().getComponent<SpriteRenderer>() : nullptr;
      if (sr && sr->enabled()) break;  // the detonator is ready: leave it
      returnIfActive(det);
      ObjClicKTNT = f->CreateClickTNT();
      break;
    }
    case 4:
      clearAllButNewest();
      if (ListClumberBoom.size() <= 3) addOnce(ListClumberBoom, f->CreateClusterBomb(p.x, p.y, p.z));
      break;
    case 5: f->CreateBoomHatNhan(p.x, 40, 0); break;
    default: break;
  }
}

void MainGame::downFour(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  switch (v) {
    case 1: {
      int r = Random::range(0, static_cast<int>(f->listBall_items.size()));
      addOnce(SpwamType_Two, f->CreateBallColor(p.x, p.y, p.z, r));
      break;
    }
    case 2: f->CreateKimTiem(p.x, p.y, p.z); break;
    case 3: objGameOne = f->CreateElectron(p.x, p.y, p.z); break;
    default: break;
  }
}

void MainGame::downFive(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  switch (v) {
    case 1: objGameOne = f->CreateGunWeaponBazokaDuaHau(p.x, p.y, p.z); break;
    case 2: addOnce(SpwamType_Two, f->CreateWeaponTomato(p.x, p.y, p.z)); break;
    case 3: addOnce(SpwamType_Two, f->CreateWeaponXucXich(p.x, p.y, p.z)); break;
    case 4:
      if (!objWeaponFive) objWeaponFive = f->CreateIceCream(p.x, p.y, p.z);
      break;
    case 5: {
      clearAllButNewest();
      GameObject* box = ObjGitBox.get();
      Transform* first = box ? box->transform().child(0) : nullptr;
      if (box && first && first->gameObject().activeInHierarchy()) break;
      returnIfActive(box);
      ObjGitBox = f->CreateGitBox(p.x, p.y, p.z);
      break;
    }
    default: break;
  }
}

bool MainGame::robotOrGun(int code, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  NumberDestroy = code;
  if (objWeaponTwo && WeaponGame == NumberDestroy) return false;  // the same weapon is already there
  if (objWeaponTwo) {
    returnIfActive(objWeaponTwo.get());
    objWeaponTwo.reset();
  }
  WeaponGame = NumberDestroy;
  if (!f) return true;
  if (code == 704) objWeaponTwo = f->CreateRoBotAttack(p.x, p.y, p.z);
  else if (code == 705) objWeaponTwo = f->CreateRoBot_Loa(p.x, p.y, p.z);
  else objWeaponTwo = f->CreateSungNhieuNong(p.x, p.y, p.z);
  return true;
}

bool MainGame::downSeven(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return true;
  switch (v) {
    case 1:
      if (!objWeaponSix) {
        objWeaponSix = f->CreateShark(p.x, p.y, p.z);
        int n = SaveData::GetTypeAchievment_Seven();
        if (n <= 9) {
          SaveData::SetTypeAchievment_Seven(n + 1);
          if (n + 1 == 10 && MainUi::Ins && MainUi::Ins->ObjTich) MainUi::Ins->ObjTich->setActive(true);
        }
      }
      break;
    case 2: addOnce(SpwamType_Two, f->CreatePrianha(p.x, p.y, p.z)); break;
    case 3:
      if (!activeObj(ObjChimCanhCut)) ObjChimCanhCut = f->CreateChimCanhCut(p.x, p.y, p.z);
      break;
    case 4: return robotOrGun(704, p);
    case 5:
      if (!robotOrGun(705, p)) return false;
      placeStarryBackground();
      break;
    case 6: return robotOrGun(706, p);
    default: break;
  }
  return true;
}

void MainGame::downEight(int v, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  switch (v) {
    case 1: {
      auto farFrom = [&](const Ref<GameObject>& t) {
        GameObject* g = t.get();
        return !g || planarDistance(g->transform().position(), p) > 5.f;
      };
      if (farFrom(Head_Target) && farFrom(FootL_Target) && farFrom(FootR_Target))
        addOnce(SpwamType_Two, f->CreateCauSam(p.x, p.y, p.z));
      break;
    }
    case 3: startSequence(ActionStore()); break;
    case 4: startSequence(ActionStat()); break;
    case 5:
      if (!objWeaponEight) {
        objWeaponEight = f->CreateDamMaySet(p.x, p.y, p.z);
        placeStarryBackground();
      }
      break;
    default: break;
  }
}

void MainGame::releaseHeld(float delay) {
  if (activeObj(objGameOne)) returnIfActive(objGameOne.get(), delay);
  objGameOne.reset();
}

void MainGame::capPropList(bool detachOldest) {
  if (SpwamType_Two.size() < 13) return;
  GameObject* oldest = SpwamType_Two.front().get();
  if (oldest && detachOldest && oldest->transform().parent()) oldest->transform().setParent(nullptr, true);
  returnIfActive(oldest);
  SpwamType_Two.erase(SpwamType_Two.begin());
}

void MainGame::ActionUp() {
  GameObject* body = BodyTarget.get();
  if (!body || !body->activeInHierarchy()) return;
  int v[8];
  typeValues(v);
  for (int c = 0; c < 8; ++c) upCategory(c + 1, v[c]);
  StopTutorial();
  StartTutorial();
}

void MainGame::upCategory(int category, int v) {
  auto mark = [this] { ClickChon = true; };
  switch (category) {
    case 1:
      if (v == 1 || v == 3) releaseHeld(0), mark();
      else if (v == 2) mark();
      else if (v == 4 || v == 5) releaseHeld(0.1f), mark();
      break;
    case 2:
      if (v == 1 || v == 5) mark();
      else if (v == 2) {
        if (CreateFix::Ins) CreateFix::Ins->CreatePhiTieu(CameraMouse.x, CameraMouse.y, CameraMouse.z);
        mark();
      } else if (v == 3 || v == 4 || v == 6) releaseHeld(0.1f), mark();
      break;
    case 3:
      if (v == 1 || v == 2) mark();
      else if (v == 3) capPropList(), mark();
      else if (v == 4) {
        if (ListClumberBoom.size() >= 5) ListClumberBoom.erase(ListClumberBoom.begin());
        mark();
      }
      break;
    case 4:
      if (v == 1) capPropList(), mark();
      else if (v == 2 || v == 4) mark();
      else if (v == 3) {
        if (Body::Ins) Body::Ins->ActionNoHitDienGiat();
        if (SoundManager::Ins) {
          SoundManager::Ins->ElectricBaton(0);
          SoundManager::Ins->Electricutes(0);
        }
        releaseHeld(2.f);
        mark();
      }
      break;
    case 5:
      if (v == 1) releaseHeld(0.1f), mark();
      else if (v == 2 || v == 3) capPropList(), mark();
      else if (v == 4) mark();
      break;
    case 6:
      if (v >= 1 && v <= 4) mark();
      break;
    case 7:
      if (v == 1 || v == 3 || v == 4 || v == 5 || v == 6) mark();
      else if (v == 2) capPropList(true), mark();
      break;
    case 8:
      if (v == 1) capPropList(), mark();
      else if (v >= 2 && v <= 5) mark();
      break;
    default: break;
  }
}

Sequence MainGame::ActionStore() {
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = true;
  if (MapRung::Ins) MapRung::Ins->RungManhDongDat();
  for (int i = 0; i < 12; ++i) {
    if (CreateFix* f = CreateFix::Ins) {
      float x = Random::range(-21.f, 21.f);
      int k = Random::range(0, static_cast<int>(f->ObjStore.size()));
      GameObject* rock = f->CreateStore(x, 20, 0, k);
      if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
      if (SoundManager::Ins) SoundManager::Ins->ActionDaRoi(1);
      addOnce(SpwamType_Two, rock);
      capPropList();
    }
    co_await Seconds(0.2f);
  }
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = false;
}

Sequence MainGame::ActionStat() {
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = true;
  for (auto& r : SpwamType_Two) returnIfActive(r.get());
  SpwamType_Two.clear();
  placeStarryBackground();
  for (int i = 0; i < 12; ++i) {
    if (CreateFix* f = CreateFix::Ins) {
      float x = Random::range(-15.f, 15.f);
      GameObject* star = f->CreateShootingstar(x, 13, 0);
      if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
      if (SoundManager::Ins) SoundManager::Ins->ActionNgoiSao(1);
      addOnce(SpwamType_Two, star);
      capPropList();
    }
    co_await Seconds(0.5f);
  }
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = false;
}

Sequence MainGame::ActionChimCanhCut() {
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = true;
  for (int i = 0; i < 6; ++i) {
    if (CreateFix* f = CreateFix::Ins) {
      bool left = i % 2 == 0;
      GameObject* p = f->CreateChimCanhCut(left ? -21.f : 21.f, -4.2f, 0);
      if (p) p->transform().setEulerAngles(left ? Vec3{0, 180, 0} : Vec3{0, 0, 0});
    }
    co_await Seconds(1.f);
  }
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = false;
}

void MainGame::ActionCliearGitBox() {
  if (ListNgo.size() < 2) return;
  for (auto& r : ListNgo) returnIfActive(r.get());
  ListNgo.clear();
}

void MainGame::AddNODienDat() { Ulit::ListNoHit.fire(); }

void MainGame::StartTutorial() {
  Tutorial* t = Tutorial::Ins;
  if (!t) return;
  t->countStart();
  t->StartTutorial_One();
  t->StartTutorial_Two();
  t->StartTutorial_Three();
  t->StartTutorial_Four();
  t->StartTutorial_Fire();
}

void MainGame::StopTutorial() {
  Tutorial* t = Tutorial::Ins;
  if (!t) return;
  t->StopTutorial_One();
  t->StopTutorial_Two();
  t->StopTutorial_Three();
  t->StopTutorial_Fire();
  t->StopTutorial_Four();
}

bool MainGame::snapshot(nlohmann::json& out) const {
  int v[8];
  typeValues(v);
  static const char* names[8] = {"TypeWeapon_One",  "TypeWeapon_Two", "TypeWeapon_Three", "TypeWeapon_Four",
                                 "TypeWeapon_Five", "TypeWeapon_Six", "TypeWeapon_Seven", "TypeWeapon_Eight"};
  for (int i = 0; i < 8; ++i) out[names[i]] = v[i];
  out["ObjClicKTNT"] = slotJson(ObjClicKTNT);
  out["ObjChimCanhCut"] = slotJson(ObjChimCanhCut);
  out["ObjGitBox"] = slotJson(ObjGitBox);
  out["objGameOne"] = slotJson(objGameOne);
  out["objWeaponTwo"] = slotJson(objWeaponTwo);
  out["objWeaponThree"] = slotJson(objWeaponThree);
  out["objWeaponFour"] = slotJson(objWeaponFour);
  out["objWeaponFive"] = slotJson(objWeaponFive);
  out["objWeaponSix"] = slotJson(objWeaponSix);
  out["objWeaponSeven"] = slotJson(objWeaponSeven);
  out["objWeaponEight"] = slotJson(objWeaponEight);
  out["SpwamType_Two"] = listJson(SpwamType_Two);
  out["ListClumberBoom"] = listJson(ListClumberBoom);
  out["ListNgo"] = listJson(ListNgo);
  out["Distance"] = Distance;
  out["ClickChon"] = ClickChon;
  out["NumberDestroy"] = NumberDestroy;
  out["WeaponGame"] = WeaponGame;
  if (GameObject* b = BodyTarget.get()) {
    Vec3 p = b->transform().position();
    out["BodyTarget"] = {{"x", p.x}, {"y", p.y}, {"active", b->activeInHierarchy()}};
  }
  return true;
}

}  // namespace bk
