/*
 * Reads the pointer each frame and turns presses and releases into work on the rows of the weapon
 * table. update leads to ActionDow and ActionUp, which look up a row for each category from the
 * eight selected values and hand it to press or release. What a press spawns is kept in slots and
 * lists, and their state decides whether a later press may place again and what goes back to the
 * pool. The timed sequences raise MainUi's IsSaoRoi, which keeps update from handling the pointer
 * until they end.
 */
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
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

// A ref whose object is gone and one whose object is inactive both count as not active.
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

// A dead ref is written as null rather than skipped, so the names keep their list positions and
// their number matches count.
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

// The command's callback captures this, so it must not outlast the enabled component.
void MainGame::onDisable() { ScriptCommands::remove("select"); }

// Starting from zeros makes the selection exclusive: (2, 3) gives 0, 3, 0, 0, 0, 0, 0, 0. A
// category outside 1..8 sets nothing and so clears the whole selection.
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
  // This skips releases as well as presses, while CameraMouse and HIT above stay current.
  if (ui && (ui->IsBoomHatNhan || ui->IsSaoRoi)) return;
  // A collider under the pointer blocks a new press, but a release still gets through, so a held
  // weapon can be let go over an object.
  if (!HIT) InputMouseDow();
  InputMouseUp();
}

void MainGame::InputMouseDow() {
  GameObject* body = BodyTarget.get();
  if (body) Distance = planarDistance(body->transform().position(), CameraMouse);
  bool panelOpen = MainUi::Ins && MainUi::Ins->IsClick;
  // The press must be more than 5 units from the body, measured in x and y: with the body at (0,
  // 0), a press at (3, 4) is exactly 5 away and is refused.
  if (Input::pointerDown() && Distance > 5.f && !Input::pointerOverUi() && !panelOpen) ActionDow();
}

void MainGame::InputMouseUp() {
  if (Input::pointerUp() && !Input::pointerOverUi()) ActionUp();
  // This does not wait for a pointer-up: an open panel takes the held weapon away on the next
  // update that gets here. The slot is emptied before the dropped callbacks run, so they find no
  // held weapon.
  if (MainUi::Ins && MainUi::Ins->IsClick && activeObj(objGameOne)) {
    returnIfActive(objGameOne.get());
    if (MapRung::Ins) MapRung::Ins->Idle();
    objGameOne.reset();
    int v[8];
    typeValues(v);
    for (int c = 0; c < 8; ++c)
      if (const WeaponRow* r = row(c + 1, v[c]); r && r->dropped) r->dropped(*this);
  }
}

// The pool can hand out an object that is still listed from earlier use. It then keeps its old
// place in the list instead of appearing twice.
void MainGame::addOnce(std::vector<Ref<GameObject>>& list, GameObject* obj) {
  if (!obj) return;
  for (auto& r : list)
    if (r.get() == obj) return;
  list.emplace_back(obj);
}

// The active test keeps an object that has already gone back from being despawned again.
void MainGame::returnIfActive(GameObject* obj, float delay) {
  Runtime* rt = Runtime::current();
  if (obj && obj->activeInHierarchy() && rt) rt->pool().despawn(obj, delay);
}

void MainGame::placeStarryBackground() {
  MainUi* ui = MainUi::Ins;
  if (!ui || ui->BGNgoiSao || !CreateEffect::Ins) return;
  ui->BGNgoiSao = CreateEffect::Ins->CreatebgNgoiSao();
}

void MainGame::clearAllButNewest() {
  // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty list from wrapping
  // round. With 4 entries, indexes 0 to 2 go back and index 3 stays.
  for (size_t i = 0; i + 1 < SpwamType_Two.size(); ++i) returnIfActive(SpwamType_Two[i].get());
  returnIfActive(objGameOne.get());
}

// The first matching row wins. Null means that the value has no row, and the callers then skip
// that category.
const WeaponRow* MainGame::row(int category, int value) const {
  for (const WeaponRow& r : weaponRows)
    if (r.category == category && r.value == value) return &r;
  return nullptr;
}

void MainGame::ActionDow() {
  GameObject* body = BodyTarget.get();
  if (!body || !body->activeInHierarchy()) return;
  // A pointer-up over the UI does not reach ActionUp, so a weapon from the previous press can
  // still be held here.
  if (objGameOne) {
    returnIfActive(objGameOne.get());
    objGameOne.reset();
  }
  int v[8];
  typeValues(v);
  // A false result also skips the later categories and StopTutorial.
  for (int c = 0; c < 8; ++c)
    if (const WeaponRow* r = row(c + 1, v[c]); r && !press(*r, CameraMouse)) return;
  StopTutorial();
}

// A refusal by allow still returns true, so the other categories get their turn. The pressed
// callback and the prop clearing come before the slot rule, so they happen even when the slot
// turns out to be taken.
bool MainGame::press(const WeaponRow& r, Vec3 p) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return true;
  if (r.allow && !r.allow(*this, p)) return true;
  if (r.pressed) r.pressed(*this);
  if (r.clearsProps) clearAllButNewest();
  auto spawn = [&]() -> GameObject* { return r.spawn ? r.spawn(*f, p) : nullptr; };
  GameObject* obj = nullptr;
  bool placed = true;
  switch (r.slot) {
    case WeaponSlot::None:
      if (r.spawn) obj = spawn();
      else placed = false;
      break;
    case WeaponSlot::Held:
      objGameOne = spawn();
      obj = objGameOne.get();
      break;
    case WeaponSlot::Single: {
      // A Single row must name its member, since the pointer is used without a test.
      Ref<GameObject>& slot = this->*r.single;
      if (slot) placed = false;  // taken until the recycle bin empties it
      else slot = obj = spawn();
      break;
    }
    case WeaponSlot::Penguin:
      if (activeObj(ObjChimCanhCut)) placed = false;
      else ObjChimCanhCut = obj = spawn();
      break;
    case WeaponSlot::PopcornBox: {
      GameObject* box = ObjGitBox.get();
      Transform* first = box ? box->transform().child(0) : nullptr;
      // The box counts as standing while its first child is active; otherwise the old box goes
      // back and a new one takes the slot.
      if (box && first && first->gameObject().activeInHierarchy()) {
        placed = false;  // the box still stands
        break;
      }
      returnIfActive(box);
      ObjGitBox = obj = spawn();
      break;
    }
    case WeaponSlot::RobotOrGun:
      // NumberDestroy records the weapon just asked for, WeaponGame the one last placed. With 704
      // in place, pressing 704 ends the action, while pressing 705 returns the old object and sets
      // WeaponGame to 705.
      NumberDestroy = r.robotCode;
      if (objWeaponTwo && WeaponGame == NumberDestroy) return false;  // the same weapon is already there
      if (objWeaponTwo) {
        returnIfActive(objWeaponTwo.get());
        objWeaponTwo.reset();
      }
      WeaponGame = NumberDestroy;
      objWeaponTwo = obj = spawn();
      break;
    case WeaponSlot::PropList:
      obj = spawn();
      addOnce(SpwamType_Two, obj);
      break;
    case WeaponSlot::ClusterList:
      // With 3 listed a fourth still goes in; with 4 the press is refused.
      if (ListClumberBoom.size() > 3) {
        placed = false;
        break;
      }
      obj = spawn();
      addOnce(ListClumberBoom, obj);
      break;
  }
  // Here obj can be null, because placed stays true in most slots even when spawn gave nothing.
  if (placed && r.placed) r.placed(*this, obj);
  return true;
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
  // One entry leaves per call, whether or not its object still exists: 13 become 12.
  SpwamType_Two.erase(SpwamType_Two.begin());
}

void MainGame::ActionUp() {
  GameObject* body = BodyTarget.get();
  if (!body || !body->activeInHierarchy()) return;
  int v[8];
  typeValues(v);
  for (int c = 0; c < 8; ++c)
    if (const WeaponRow* r = row(c + 1, v[c])) release(*r);
  StopTutorial();
  StartTutorial();
}

void MainGame::release(const WeaponRow& r) {
  // This runs before the release rule, while the held weapon is still in its slot.
  if (r.released) r.released(*this, CameraMouse);
  switch (r.release) {
    case WeaponRelease::Mark: break;
    case WeaponRelease::ReleaseHeld: releaseHeld(r.releaseDelay); break;
    case WeaponRelease::CapProps: capPropList(); break;
    case WeaponRelease::CapPropsDetach: capPropList(true); break;
    case WeaponRelease::TrimClusters:
      // The bomb only leaves the list here; its object is not returned to the pool.
      if (ListClumberBoom.size() >= 5) ListClumberBoom.erase(ListClumberBoom.begin());
      break;
  }
  ClickChon = true;
}

Sequence MainGame::ActionStore() {
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = true;
  if (MapRung::Ins) MapRung::Ins->RungManhDongDat();
  for (int i = 0; i < 12; ++i) {
    // The instance is looked up again on each pass, since it may have changed during the wait.
    if (CreateFix* f = CreateFix::Ins) {
      float x = Random::range(-21.f, 21.f);
      int k = Random::range(0, static_cast<int>(f->ObjStore.size()));
      GameObject* rock = f->CreateStore(x, 20, 0, k);
      if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
      if (SoundManager::Ins) SoundManager::Ins->ActionDaRoi(1);
      addOnce(SpwamType_Two, rock);
      // Twelve new rocks fit under the cap, so older props are pushed out first. With 5 props
      // listed at the start, rocks 8 to 12 each remove one.
      capPropList();
    }
    co_await Seconds(0.2f);
  }
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = false;
}

Sequence MainGame::ActionStat() {
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = true;
  for (auto& r : SpwamType_Two) returnIfActive(r.get());
  // Clearing the list, newest prop included, leaves room for all twelve stars, so the cap removes
  // none unless other props are added meanwhile.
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
      // Even passes start at the left edge, turned by 180 degrees, and odd ones at the right.
      // These objects enter no slot or list here, so ObjChimCanhCut does not change.
      bool left = i % 2 == 0;
      GameObject* p = f->CreateChimCanhCut(left ? -21.f : 21.f, -4.2f, 0);
      if (p) p->transform().setEulerAngles(left ? Vec3{0, 180, 0} : Vec3{0, 0, 0});
    }
    co_await Seconds(1.f);
  }
  if (MainUi::Ins) MainUi::Ins->IsSaoRoi = false;
}

void MainGame::ActionCliearGitBox() {
  // A single entry is left alone; from two on, the whole list goes back together.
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
  // This key is left out when the body is gone, whereas an empty slot above is still written with
  // a null template.
  if (GameObject* b = BodyTarget.get()) {
    Vec3 p = b->transform().position();
    out["BodyTarget"] = {{"x", p.x}, {"y", p.y}, {"active", b->activeInHierarchy()}};
  }
  return true;
}

}  // namespace bk
