/*
 * Holds the weapon table and the small functions its rows point to. A caller picks a row by
 * category and value or by shop id and works from its fields: `allow` can refuse a spot, `spawn`
 * makes the object through CreateFix, `placed` finishes it, and `pressed`, `released` and
 * `dropped` serve weapons with work at those moments. The functions keep no state here; what lasts
 * lives in MainGame, such as the detonator and the SpwamType_Two list, or in SaveData. Hooks that
 * work on the placed object accept null and then do nothing.
 */
#include "game/weapons/WeaponTable.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/character/ParentMouseMove.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/SaveData.hpp"
#include "game/weapons/toys/Rope.hpp"
#include "game/weapons/toys/SteeringWheelLv3.hpp"
#include "game/weapons/toys/TestMayCua.hpp"

namespace bk {

namespace {

using S = WeaponSlot;
using R = WeaponRelease;

// ---- What a press places (the spawner's operations at the pointer).

GameObject* pistol(CreateFix& f, Vec3 p) { return f.CreateGunWeaponLuc(p.x, p.y, p.z); }
// The pointer is not passed on for the toilet or the sword; the parameter stays, unnamed, so that
// both fit the same `spawn` field as the rest.
GameObject* toilet(CreateFix& f, Vec3) { return f.CreateToiLet(); }
GameObject* rifle(CreateFix& f, Vec3 p) { return f.CreateGunWeaponAk47(p.x, p.y, p.z); }
GameObject* gatling(CreateFix& f, Vec3 p) { return f.CreateGunWeaponGatting(p.x, p.y, p.z); }
GameObject* shotgun(CreateFix& f, Vec3 p) { return f.CreateSocGun(p.x, p.y, p.z); }
GameObject* genie(CreateFix& f, Vec3 p) { return f.CreateThanDenAmanda(p.x, p.y, p.z); }
GameObject* saw(CreateFix& f, Vec3 p) { return f.CreateSawder(p.x, p.y, p.z); }
GameObject* harpoon(CreateFix& f, Vec3 p) { return f.CreateHarpoon(p.x, p.y, p.z); }
GameObject* sword(CreateFix& f, Vec3) { return f.CreateExCaliber(); }
GameObject* bow(CreateFix& f, Vec3 p) { return f.CreateLongBow(p.x, p.y, p.z); }
GameObject* grenade(CreateFix& f, Vec3 p) { return f.CreateGrenade(p.x, p.y, p.z); }
GameObject* rocket(CreateFix& f, Vec3 p) { return f.CreateRocker(p.x, p.y, p.z); }
GameObject* tnt(CreateFix& f, Vec3 p) { return f.CreateTNT(p.x, p.y, p.z); }
GameObject* cluster(CreateFix& f, Vec3 p) { return f.CreateClusterBomb(p.x, p.y, p.z); }
// Only x follows the finger: a press at (3, -2) drops it from (3, 40).
GameObject* nuke(CreateFix& f, Vec3 p) { return f.CreateBoomHatNhan(p.x, 40, 0); }  // dropped from high up
// The kind of marble is drawn anew at each press, as a random index into the spawner's own list.
// The range comes from the list's length, so adding an item there needs no change here.
GameObject* marble(CreateFix& f, Vec3 p) {
  return f.CreateBallColor(p.x, p.y, p.z, Random::range(0, static_cast<int>(f.listBall_items.size())));
}
GameObject* syringe(CreateFix& f, Vec3 p) { return f.CreateKimTiem(p.x, p.y, p.z); }
GameObject* baton(CreateFix& f, Vec3 p) { return f.CreateElectron(p.x, p.y, p.z); }
GameObject* bazooka(CreateFix& f, Vec3 p) { return f.CreateGunWeaponBazokaDuaHau(p.x, p.y, p.z); }
GameObject* tomato(CreateFix& f, Vec3 p) { return f.CreateWeaponTomato(p.x, p.y, p.z); }
GameObject* sausage(CreateFix& f, Vec3 p) { return f.CreateWeaponXucXich(p.x, p.y, p.z); }
GameObject* iceCream(CreateFix& f, Vec3 p) { return f.CreateIceCream(p.x, p.y, p.z); }
GameObject* popcorn(CreateFix& f, Vec3 p) { return f.CreateGitBox(p.x, p.y, p.z); }
GameObject* shark(CreateFix& f, Vec3 p) { return f.CreateShark(p.x, p.y, p.z); }
GameObject* piranha(CreateFix& f, Vec3 p) { return f.CreatePrianha(p.x, p.y, p.z); }
GameObject* penguin(CreateFix& f, Vec3 p) { return f.CreateChimCanhCut(p.x, p.y, p.z); }
GameObject* robot(CreateFix& f, Vec3 p) { return f.CreateRoBotAttack(p.x, p.y, p.z); }
GameObject* speakerRobot(CreateFix& f, Vec3 p) { return f.CreateRoBot_Loa(p.x, p.y, p.z); }
GameObject* flyingGun(CreateFix& f, Vec3 p) { return f.CreateSungNhieuNong(p.x, p.y, p.z); }
GameObject* ballLightning(CreateFix& f, Vec3 p) { return f.CreateCauSam(p.x, p.y, p.z); }
GameObject* thundercloud(CreateFix& f, Vec3 p) { return f.CreateDamMaySet(p.x, p.y, p.z); }
GameObject* bouncingSaw(CreateFix& f, Vec3 p) { return f.CreateMayCuaBay(p.x, p.y, p.z); }
GameObject* wreckingBall(CreateFix& f, Vec3 p) { return f.CreateRope(p.x, p.y, p.z); }
GameObject* stretchyHand(CreateFix& f, Vec3 p) { return f.CreateTayDai(p.x, p.y, p.z); }
GameObject* crank(CreateFix& f, Vec3 p) { return f.CreateTayQuay(p.x, p.y, p.z); }
GameObject* steeringWheel(CreateFix& f, Vec3 p) { return f.CreateVoLang(p.x, p.y, p.z); }
GameObject* springBlade(CreateFix& f, Vec3 p) { return f.CreateSpringBlade(p.x, p.y, p.z); }

// ---- Press and release work of single weapons.

// The four guns each tick one sub-goal of the second achievement the first time they are placed.
template <int Goal>
void gunGoal(MainGame&, GameObject*) {
  // The goal is a template argument so that gunGoal<0> to gunGoal<3> are separate functions that
  // fit `placed`, which passes no goal number. The flag is written only while it is 0, so later
  // placements leave the save as it is.
  if (SaveData::GetTypeAchievment_Two(Goal) == 0) SaveData::SetTypeAchievment_Two(Goal, 1);
}

// Each charge comes with one detonator: a ready one stays, a used one is replaced.
void detonator(MainGame& mg, GameObject*) {
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  GameObject* det = mg.ObjClicKTNT.get();
  if (!det) {
    mg.ObjClicKTNT = f->CreateClickTNT();
    return;
  }
  // The plunger has to be the detonator's first child: its enabled sprite is what marks the
  // detonator as unused. If the child or its SpriteRenderer is missing, the detonator counts as
  // used and is replaced.
  Transform* plunger = det->transform().child(0);
  auto* sr = plunger ? plunger->gameObject().getComponent<SpriteRenderer>() : nullptr;
  if (sr && sr->enabled()) return;  // the detonator is ready: leave it
  // The used detonator is handed back before ObjClicKTNT is overwritten, since that reference is
  // the one this function finds it by.
  MainGame::returnIfActive(det);
  mg.ObjClicKTNT = f->CreateClickTNT();
}

// The shark counts toward the seventh achievement; the tenth shows the badge.
void sharkCount(MainGame&, GameObject*) {
  // The count stops at 10. With 9 stored, this call writes 10 and shows the badge; with 10 stored
  // it returns at once, so the badge is switched on here only by the placement that reaches ten.
  // The count is saved even when MainUi or its badge is absent.
  int n = SaveData::GetTypeAchievment_Seven();
  if (n > 9) return;
  SaveData::SetTypeAchievment_Seven(n + 1);
  if (n + 1 == 10 && MainUi::Ins && MainUi::Ins->ObjTich) MainUi::Ins->ObjTich->setActive(true);
}

// Shared by the speaker robot and the thundercloud, whose rows both bring in the starry
// background.
void starrySky(MainGame& mg, GameObject*) { mg.placeStarryBackground(); }

// Ball lightning is never placed within 5 units of the head or either foot.
bool awayFromHeadAndFeet(const MainGame& mg, Vec3 p) {
  // A target that does not exist counts as far, so a missing foot does not block the weapon. The
  // comparison is strict and ignores z: with the head at (0, 8) and a press at (3, 4) the distance
  // is exactly 5, and the spot is refused.
  auto farFrom = [&](const Ref<GameObject>& t) {
    GameObject* g = t.get();
    return !g || Vec2::distance(g->transform().position().xy(), p.xy()) > 5.f;
  };
  return farFrom(mg.Head_Target) && farFrom(mg.FootL_Target) && farFrom(mg.FootR_Target);
}

// The bouncing saw leaves toward the character: its launch diagonal is turned onto the torso.
void aimAtTorso(MainGame& mg, GameObject* obj) {
  GameObject* body = mg.BodyTarget.get();
  auto* saw = obj ? obj->getComponent<TestMayCua>() : nullptr;
  if (!body || !saw) return;
  Vec2 d = body->transform().position().xy() - obj->transform().position().xy();
  // The saw's launch diagonal lies at 45 degrees in its own axes, hence the subtraction. With the
  // saw at (0, 0) and the torso at (-3, 3) the direction is 135 degrees, so the saw is turned to
  // 90 and its diagonal points at 135. The rotation has to be set before Launch for the saw to
  // leave that way.
  obj->transform().setEulerAngles({0, 0, Mathf::atan2Deg(d.y, d.x) - 45});
  saw->Launch();
}

// The wrecking ball starts level with its ring on the side away from the character, so its first
// swing comes down through it.
void ballAwayFromTorso(MainGame& mg, GameObject* obj) {
  GameObject* body = mg.BodyTarget.get();
  auto* rope = obj ? obj->getComponent<Rope>() : nullptr;
  GameObject* ball = rope ? rope->player.get() : nullptr;
  if (!body || !ball) return;
  Vec3 p = ball->transform().localPosition();
  bool torsoLeft = body->transform().position().x < obj->transform().position().x;
  // Taking the absolute value first makes the side independent of the sign the ball's x had
  // before: with a local x of -2 and the torso to the left, the ball goes to +2. A torso at the
  // same x as the ring counts as not left, so the ball goes to the negative side. The length of
  // the offset is kept.
  ball->transform().setLocalPosition({torsoLeft ? std::fabs(p.x) : -std::fabs(p.x), p.y, p.z});
}

// One steering wheel at a time.
bool noWheelYet(const MainGame& mg, Vec3) {
  // Only wheels active in the hierarchy block a new one, so a wheel that has been put away but is
  // still referenced in the list does not count. Empty references are skipped.
  for (const Ref<GameObject>& r : mg.SpwamType_Two)
    if (GameObject* g = r.get(); g && g->activeInHierarchy() && g->getComponent<SteeringWheelLv3>()) return false;
  return true;
}

// The spring blade comes into the finger that placed it; the one placed before goes, so a press
// elsewhere on the field moves the blade there rather than leaving a pile.
void holdSpringBlade(MainGame& mg, GameObject* obj) {
  auto* blade = obj ? obj->getComponent<ParentMouseMove>() : nullptr;
  if (!blade) return;
  // Blades are recognised by their ParentMouseMove component, so another prop in this list that
  // carried one would be handed back too. The new blade may already be in the list, which is why
  // it is compared with obj and left alone.
  for (const Ref<GameObject>& r : mg.SpwamType_Two)
    if (GameObject* g = r.get(); g && g != obj && g->getComponent<ParentMouseMove>()) MainGame::returnIfActive(g);
  blade->Hold();
}

// Rock Rain and Star Shower have no `spawn` in their rows: the press starts a sequence on MainGame
// instead, and there is no placed object to keep or release.
void rockRain(MainGame& mg) { mg.startSequence(mg.ActionStore()); }
void starShower(MainGame& mg) { mg.startSequence(mg.ActionStat()); }

// The throwing star leaves the hand when the finger lifts.
void throwStar(MainGame&, Vec3 p) {
  // The row has no `spawn`, so the press itself places nothing; the star is made here, at the
  // point passed on release.
  if (CreateFix::Ins) CreateFix::Ins->CreatePhiTieu(p.x, p.y, p.z);
}

// Putting the baton down ends the torso's shock and its buzz.
void batonOff(MainGame&) {
  // The Shock Baton's row reaches this through both `released` and `dropped`, so the shock ends
  // whichever of them is called. Torso and sounds are checked apart, so one being absent does not
  // keep the other from being stopped.
  if (Body::Ins) Body::Ins->ActionNoHitDienGiat();
  if (SoundManager::Ins) {
    SoundManager::Ins->ElectricBaton(0);
    SoundManager::Ins->Electricutes(0);
  }
}
// `released` also passes a position, which the baton has no use for; this adapter lets both hooks
// share batonOff.
void batonReleased(MainGame& mg, Vec3) { batonOff(mg); }

// clang-format off
const WeaponRow kRows[] = {
  // Guns.
  {.category = 1, .value = 1, .shopId = 0, .name = "Pistol", .icon = "pistol", .spawn = pistol, .slot = S::Held,
   .placed = gunGoal<0>, .release = R::ReleaseHeld},
  {.category = 1, .value = 2, .shopId = 2, .name = "Laser Toilet", .icon = "toilet", .spawn = toilet,
   .slot = S::Single, .single = &MainGame::objWeaponThree},
  {.category = 1, .value = 3, .shopId = 3, .name = "Assault Rifle", .icon = "rifle", .spawn = rifle, .slot = S::Held,
   .placed = gunGoal<1>, .release = R::ReleaseHeld},
  {.category = 1, .value = 4, .shopId = 4, .name = "Gatling Gun", .icon = "gatling", .spawn = gatling,
   .slot = S::Held, .placed = gunGoal<2>, .release = R::ReleaseHeld, .releaseDelay = 0.1f},
  {.category = 1, .value = 5, .shopId = 1, .name = "Triple Shot", .icon = "shotgun", .spawn = shotgun,
   .slot = S::Held, .placed = gunGoal<3>, .release = R::ReleaseHeld, .releaseDelay = 0.1f},
  // Blades.
  {.category = 2, .value = 1, .shopId = 10, .name = "Lamp Genie", .icon = "lamp", .spawn = genie, .slot = S::Single,
   .single = &MainGame::objWeaponSeven},
  {.category = 2, .value = 2, .shopId = 5, .name = "Throwing Star", .icon = "throwing_star", .released = throwStar},
  {.category = 2, .value = 3, .shopId = 7, .name = "Buzz Saw", .icon = "buzzsaw", .spawn = saw, .slot = S::Held,
   .release = R::ReleaseHeld, .releaseDelay = 0.1f},
  {.category = 2, .value = 4, .shopId = 8, .name = "Harpoon", .icon = "harpoon", .spawn = harpoon, .slot = S::Held,
   .release = R::ReleaseHeld, .releaseDelay = 0.1f},
  {.category = 2, .value = 5, .shopId = 9, .name = "Sword in the Stone", .icon = "sword_stone", .spawn = sword,
   .slot = S::Single, .single = &MainGame::objWeaponFour},
  {.category = 2, .value = 6, .shopId = 6, .name = "Bow", .icon = "bow", .spawn = bow, .slot = S::Held,
   .release = R::ReleaseHeld, .releaseDelay = 0.1f},
  // Bombs.
  {.category = 3, .value = 1, .shopId = 11, .name = "Grenade", .icon = "grenade", .spawn = grenade},
  {.category = 3, .value = 2, .shopId = 12, .name = "Rocket", .icon = "rocket", .spawn = rocket},
  {.category = 3, .value = 3, .shopId = 13, .name = "TNT", .icon = "tnt", .spawn = tnt, .slot = S::PropList,
   .placed = detonator, .release = R::CapProps},
  {.category = 3, .value = 4, .shopId = 14, .name = "Cluster Bomb", .icon = "cluster_bomb", .spawn = cluster,
   .slot = S::ClusterList, .clearsProps = true, .release = R::TrimClusters},
  {.category = 3, .value = 5, .shopId = 15, .name = "Nuke", .icon = "nuke", .spawn = nuke},
  // Darts.
  {.category = 4, .value = 1, .shopId = 17, .name = "Marbles", .icon = "marble", .spawn = marble,
   .slot = S::PropList, .release = R::CapProps},
  {.category = 4, .value = 2, .shopId = 16, .name = "Syringe Dart", .icon = "syringe", .spawn = syringe},
  {.category = 4, .value = 3, .shopId = 18, .name = "Shock Baton", .icon = "baton", .spawn = baton, .slot = S::Held,
   .release = R::ReleaseHeld, .releaseDelay = 2.f, .released = batonReleased, .dropped = batonOff},
  {.category = 4, .value = 4},
  // Food.
  {.category = 5, .value = 1, .shopId = 23, .name = "Melon Bazooka", .icon = "bazooka", .spawn = bazooka,
   .slot = S::Held, .release = R::ReleaseHeld, .releaseDelay = 0.1f},
  {.category = 5, .value = 2, .shopId = 19, .name = "Tomato", .icon = "tomato", .spawn = tomato, .slot = S::PropList,
   .release = R::CapProps},
  {.category = 5, .value = 3, .shopId = 21, .name = "Hot Dog", .icon = "sausage", .spawn = sausage,
   .slot = S::PropList, .release = R::CapProps},
  {.category = 5, .value = 4, .shopId = 20, .name = "Ice Cream", .icon = "icecream", .spawn = iceCream,
   .slot = S::Single, .single = &MainGame::objWeaponFive},
  {.category = 5, .value = 5, .shopId = 22, .name = "Popcorn Box", .icon = "popcorn_box", .spawn = popcorn,
   .slot = S::PopcornBox, .clearsProps = true},
  // Other: the gadgets, with buttons after the 34 older ids, and the spring blade (none of them is
  // a lucky-spin prize: their shop entries say "spin": false).
  {.category = 6, .value = 1, .shopId = 34, .name = "Bouncing Saw", .icon = "saw_blade", .spawn = bouncingSaw,
   .slot = S::PropList, .placed = aimAtTorso, .release = R::CapProps},
  {.category = 6, .value = 2, .shopId = 35, .name = "Wrecking Ball", .icon = "rope", .spawn = wreckingBall,
   .slot = S::PropList, .placed = ballAwayFromTorso, .release = R::CapProps},
  {.category = 6, .value = 3, .shopId = 36, .name = "Stretchy Hand", .icon = "stretch_hand", .spawn = stretchyHand,
   .slot = S::PropList, .release = R::CapProps},
  {.category = 6, .value = 4, .shopId = 37, .name = "Crank", .icon = "crank", .spawn = crank, .slot = S::PropList,
   .release = R::CapProps},
  {.category = 6, .value = 5, .shopId = 38, .name = "Steering Wheel", .icon = "steering_wheel", .spawn = steeringWheel,
   .slot = S::PropList, .allow = noWheelYet, .release = R::CapProps},
  {.category = 6, .value = 6, .shopId = 39, .name = "Spring Blade", .icon = "spring_blade", .spawn = springBlade,
   .slot = S::PropList, .placed = holdSpringBlade, .release = R::CapProps},
  // Beasts.
  {.category = 7, .value = 1, .shopId = 24, .name = "Shark", .icon = "shark", .spawn = shark, .slot = S::Single,
   .single = &MainGame::objWeaponSix, .placed = sharkCount},
  {.category = 7, .value = 2, .shopId = 25, .name = "Piranha", .icon = "piranha", .spawn = piranha,
   .slot = S::PropList, .release = R::CapPropsDetach},
  {.category = 7, .value = 3, .shopId = 26, .name = "Penguin Bomb", .icon = "penguin", .spawn = penguin,
   .slot = S::Penguin},
  {.category = 7, .value = 4, .shopId = 27, .name = "Attack Robot", .icon = "robot", .spawn = robot,
   .slot = S::RobotOrGun, .robotCode = 704},
  {.category = 7, .value = 5, .shopId = 28, .name = "Speaker Robot", .icon = "robot_speaker", .spawn = speakerRobot,
   .slot = S::RobotOrGun, .robotCode = 705, .placed = starrySky},
  {.category = 7, .value = 6, .shopId = 29, .name = "Flying Gun", .icon = "saucer", .spawn = flyingGun,
   .slot = S::RobotOrGun, .robotCode = 706},
  // Sky.
  {.category = 8, .value = 1, .shopId = 30, .name = "Ball Lightning", .icon = "ball_lightning", .spawn = ballLightning,
   .slot = S::PropList, .allow = awayFromHeadAndFeet, .release = R::CapProps},
  {.category = 8, .value = 2},
  {.category = 8, .value = 3, .shopId = 31, .name = "Rock Rain", .icon = "rock_rain", .pressed = rockRain},
  {.category = 8, .value = 4, .shopId = 33, .name = "Star Shower", .icon = "star_shower", .pressed = starShower},
  {.category = 8, .value = 5, .shopId = 32, .name = "Thundercloud", .icon = "thundercloud", .spawn = thundercloud,
   .slot = S::Single, .single = &MainGame::objWeaponEight, .placed = starrySky},
};
// clang-format on

}  // namespace

// The span views the static array itself, so it and the row pointers returned by the lookups below
// stay valid for the life of the program.
std::span<const WeaponRow> WeaponTable::All() { return kRows; }

// A linear search; each (category, value) pair occurs once, so the first match is the only one. A
// non-null result does not mean the weapon can be placed: rows (4, 4) and (8, 2) set nothing but
// their category and value, so a caller has to check `spawn` and the hooks before using them.
const WeaponRow* WeaponTable::Find(int category, int value) {
  for (const WeaponRow& r : kRows)
    if (r.category == category && r.value == value) return &r;
  return nullptr;
}

const WeaponRow* WeaponTable::ByShopId(int shopId) {
  // A negative id is turned away before the search, so it cannot match a row whose own shopId is
  // negative. Shop ids do not follow the table's order, so the id cannot serve as an index: id 10
  // is the Lamp Genie, category 2 value 1, while id 5 is the row after it.
  if (shopId < 0) return nullptr;
  for (const WeaponRow& r : kRows)
    if (r.shopId == shopId) return &r;
  return nullptr;
}

}  // namespace bk
