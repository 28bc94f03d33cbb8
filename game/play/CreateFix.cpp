/*
 * Creates the game scene's weapons, props, bullets, character pieces and coins from template names
 * that awake() reads into string fields. Most calls follow one path: a Create method picks a name,
 * from a single field or by index through entry(), and one of the place helpers asks the pool to
 * spawn it at a pose. The methods differ mainly in where that pose comes from: the caller's
 * coordinates, another transform, this spawner's own transform, fixed numbers or the template
 * itself. A few objects then fall into place by a tween. The name fields are shared by all these
 * methods, so awake() has to run before the first request.
 */
#include "game/play/CreateFix.hpp"
#include "game/data/TemplateFields.hpp"

#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TweenManager.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {

// Relative to the assets folder, so the data sits in assets/scene.
constexpr std::string_view kFieldsPath = "scene/CreateFix.json";
// Start height shared by everything that goes through dropIn: the robot, the ObjSungNhieuNong
// machine and the ObjDamMaySet cloud.
constexpr float kDropHeight = 31.f;
// Zero Euler angles, that is no rotation. Methods that pass this ignore how the spawner is turned,
// while those that pass spawnerEuler() follow it.
constexpr Vec3 kIdentity{0, 0, 0};

using NameField = TemplateFields<CreateFix>::Name;
using ListField = TemplateFields<CreateFix>::List;

// The text and the member pointer come from the same token, so they cannot drift apart. Renaming a
// field therefore also changes the key handed to the loader, and the data has to be renamed with
// it.
#define BK_NAME(f) \
  NameField { #f, &CreateFix::f }
#define BK_LIST(f) \
  ListField { #f, &CreateFix::f }
// The single-name fields handed to the loader. A new string field in the class needs a row here
// too, otherwise loadFields() never passes it on and it stays empty.
const NameField kNames[] = {
    BK_NAME(objSkeleton),
    BK_NAME(objCoin),
    BK_NAME(objAniXucXich),
    BK_NAME(objBulletGatting),
    BK_NAME(objBulletAK),
    BK_NAME(objBulletLuc),
    BK_NAME(objBulletFollow),
    BK_NAME(objBulletSocGun),
    BK_NAME(objDirecGun),
    BK_NAME(ObjCauNangLuong),
    BK_NAME(ObjLocXoay),
    BK_NAME(ObjLoDen),
    BK_NAME(ObjThienThach),
    BK_NAME(objWeapon_L),
    BK_NAME(objWeapon_AK47),
    BK_NAME(objWeapon_Gatting),
    BK_NAME(objWeapon_SocGun),
    BK_NAME(objWeapon_ToiLet),
    BK_NAME(objPhiTieu),
    BK_NAME(ObjSawder),
    BK_NAME(ObjHarpoon),
    BK_NAME(Excalibur),
    BK_NAME(ObjSpringBlade),
    BK_NAME(objLongBow),
    BK_NAME(ObjArrowBow),
    BK_NAME(ThanDenAmanDa),
    BK_NAME(ObjGrenade),
    BK_NAME(ObjRocket),
    BK_NAME(ObjTNT),
    BK_NAME(ObjClickTNT),
    BK_NAME(ObjClusterBomb),
    BK_NAME(ObjChildLuuDanDo),
    BK_NAME(ObjBomHatNhan),
    BK_NAME(ObjElectron),
    BK_NAME(KimTiem),
    BK_NAME(ObjGunDuaHau),
    BK_NAME(ObjBulletDuaHau),
    BK_NAME(ObjCaChua),
    BK_NAME(ObjXucXich),
    BK_NAME(ObjIceCream),
    BK_NAME(ObjChildCream_One),
    BK_NAME(ObjChildCream_Two),
    BK_NAME(ObjChildCream_Three),
    BK_NAME(ObjGitBox),
    BK_NAME(BongNgo),
    BK_NAME(HatNgo),
    BK_NAME(ObjBo),
    BK_NAME(ObjCaMap),
    BK_NAME(ObjPrianha),
    BK_NAME(ObjChimCanhCut),
    BK_NAME(ObjRobot),
    BK_NAME(ObjRobot_Loa),
    BK_NAME(ObjSungNhieuNong),
    BK_NAME(CauSam),
    BK_NAME(Shootingstar),
    BK_NAME(ObjManhStar_1),
    BK_NAME(ObjManhStar_2),
    BK_NAME(ObjManhStar_3),
    BK_NAME(ObjFireBlade),
    BK_NAME(ObjFireNho),
    BK_NAME(ObjDamMaySet),
    BK_NAME(ObjMayCuaBay),
    BK_NAME(ObjRope),
    BK_NAME(ObjTayDai),
    BK_NAME(ObjTayQuay),
    BK_NAME(ObjVoLang),
};
// The same for fields that hold several templates. Callers pick from these by position, so the
// order of the names in the data carries meaning: moving an entry changes what an index spawns.
const ListField kLists[] = {
    BK_LIST(objAnimatonBody),
    BK_LIST(objHandLeft_Charaters),
    BK_LIST(objHandRight_Charaters),
    BK_LIST(objFootLeft_Charaters),
    BK_LIST(objFootRight_Charaters),
    BK_LIST(objHead_Charaters),
    BK_LIST(objGun),
    BK_LIST(impactHead),
    BK_LIST(impactBody),
    BK_LIST(impact_HandLeft),
    BK_LIST(impact_HandRight),
    BK_LIST(impact_FootLeft),
    BK_LIST(impact_FootRight),
    BK_LIST(listBall_items),
    BK_LIST(ObjStore),
    BK_LIST(ObjCaChuaManh),
};
#undef BK_NAME
#undef BK_LIST

// Serves both entry() and the loader, which receives it as its callback, so load problems and bad
// indices come out under the same prefix. It only prints; the caller carries on.
void report(const std::string& what) { std::fprintf(stderr, "CreateFix: %s\n", what.c_str()); }

}  // namespace

// Ins is set before the names are loaded, so being reachable through Ins does not by itself mean
// the fields are filled. They are once this method returns.
void CreateFix::awake() {
  Ins = this;
  loadFields();
}

void CreateFix::loadFields() {
  TemplateFields<CreateFix>::load(*this, kFieldsPath, kNames, kLists, report, "no templates");
}

// Looked up through the scene's runtime on each call instead of being kept in a field, so there is
// no stored reference to go stale.
ObjectPool& CreateFix::pool() const { return gameObject().scene().runtime().pool(); }

// Read at the moment of the call, so turning the spawner affects later spawns but not objects
// already placed.
Vec3 CreateFix::spawnerEuler() const { return transform().eulerAngles(); }

// The pose goes in with the spawn request instead of being set on the result afterwards. Objects
// that read their position when they are enabled, such as the meteor of CreateThienThach, depend
// on this.
GameObject* CreateFix::place(const std::string& templ, Vec3 p, Vec3 euler) {
  return pool().spawn(templ, p, euler, nullptr);
}

// Takes a snapshot of the position and rotation of t. The new object gets no parent, so it does
// not follow t afterwards, and the scale of t is not passed on.
GameObject* CreateFix::placeAt(const std::string& templ, Transform& t) {
  return pool().spawn(templ, t.position(), t.eulerAngles(), nullptr);
}

// For objects whose pose is settled after the spawn, by the caller or by the next lines of the
// method, as in dropIn and CreateRoBot_Loa. Both of those check the result for null before
// touching its transform.
GameObject* CreateFix::placeDefault(const std::string& templ) { return pool().spawn(templ); }

// Spawns the object, puts it at `from` and starts a tween to `to`. It returns at once, so the
// caller receives an object that is still at its start point and will keep moving for `seconds`. A
// caller that sets the position during that time competes with the tween.
GameObject* CreateFix::dropIn(const std::string& templ, Vec3 from, Vec3 to, float seconds, Ease ease) {
  GameObject* g = placeDefault(templ);
  if (!g) return nullptr;
  Transform& t = g->transform();
  // A reused instance may still carry the drop of its last hand-out.
  TweenManager& tweens = gameObject().scene().runtime().tweens();
  // Tweens are found by the transform's address, so this has to come before the new move is
  // started; placed after it, the call would end the new drop as well.
  tweens.kill(&t);
  // The move below is given an end point but no start, so the object must already stand at `from`;
  // otherwise the fall would begin at the template's own position.
  t.setPosition(from);
  tweens.move(t, to, seconds).setEase(ease);
  return g;
}

// Returns a pointer into the list itself, not a copy, so it holds only as long as the list is
// unchanged; callers use it at once. With three entries, 0 to 2 are valid, and index 3 for objGun
// prints "no entry 3 in objGun (3 entries)" and gives null. An empty list refuses every index.
const std::string* CreateFix::entry(const std::vector<std::string>& list, int i, const char* listName) const {
  // Negative indices are turned away first, and the size is cast so that both sides of the second
  // comparison are signed.
  if (i < 0 || i >= static_cast<int>(list.size())) {
    report(std::string("no entry ") + std::to_string(i) + " in " + listName + " (" + std::to_string(list.size()) +
           " entries)");
    return nullptr;
  }
  return &list[i];
}

// ---- Guns and the toilet.

GameObject* CreateFix::CreateGunWeaponLuc(float x, float y, float z) {
  return place(objWeapon_L, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateGunWeaponAk47(float x, float y, float z) {
  return place(objWeapon_AK47, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateGunWeaponGatting(float x, float y, float z) {
  return place(objWeapon_Gatting, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateSocGun(float x, float y, float z) { return place(objWeapon_SocGun, {x, y, z}, kIdentity); }
// Takes no position: it starts at height 20 over the centre, wherever the spawner stands.
GameObject* CreateFix::CreateToiLet() { return place(objWeapon_ToiLet, {0, 20, 0}, kIdentity); }

// ---- Blades, bows, the genie.

GameObject* CreateFix::CreateThanDenAmanda(float x, float y, float z) {
  return place(ThanDenAmanDa, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreatePhiTieu(float x, float y, float z) { return place(objPhiTieu, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateSawder(float x, float y, float z) { return place(ObjSawder, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateHarpoon(float x, float y, float z) { return place(ObjHarpoon, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateLongBow(float x, float y, float z) { return place(objLongBow, {x, y, z}, kIdentity); }
// Comes out at the template's own pose, so the caller has to put it where it belongs.
GameObject* CreateFix::CreateArrowBow() { return placeDefault(ObjArrowBow); }
// Mixed pose: the position is fixed at height 25 over the centre, but the rotation is the
// spawner's.
GameObject* CreateFix::CreateExCaliber() { return place(Excalibur, {0, 25, 0}, spawnerEuler()); }
GameObject* CreateFix::CreateSpringBlade(float x, float y, float z) {
  return place(ObjSpringBlade, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateKimTiem(float x, float y, float z) { return place(KimTiem, {x, y, z}, spawnerEuler()); }
GameObject* CreateFix::CreateElectron(float x, float y, float z) {
  return place(ObjElectron, {x, y, z}, spawnerEuler());
}
// `value` is the position in listBall_items. Outside the list nothing is spawned and the caller
// gets null, so the result needs a check.
GameObject* CreateFix::CreateBallColor(float x, float y, float z, int value) {
  const std::string* t = entry(listBall_items, value, "listBall_items");
  return t ? place(*t, {x, y, z}, spawnerEuler()) : nullptr;
}

// ---- Explosives.

GameObject* CreateFix::CreateGrenade(float x, float y, float z) { return place(ObjGrenade, {x, y, z}, spawnerEuler()); }
GameObject* CreateFix::CreateRocker(float x, float y, float z) { return place(ObjRocket, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateTNT(float x, float y, float z) { return place(ObjTNT, {x, y, z}, spawnerEuler()); }
// Placed exactly on the spawner, position and rotation alike, which is why it takes no
// coordinates.
GameObject* CreateFix::CreateClickTNT() { return place(ObjClickTNT, transform().position(), spawnerEuler()); }
GameObject* CreateFix::CreateClusterBomb(float x, float y, float z) {
  return place(ObjClusterBomb, {x, y, z}, spawnerEuler());
}
GameObject* CreateFix::CreateLuuDanDo(float x, float y, float z) {
  return place(ObjChildLuuDanDo, {x, y, z}, spawnerEuler());
}
GameObject* CreateFix::CreateBoomHatNhan(float x, float y, float z) {
  return place(ObjBomHatNhan, {x, y, z}, kIdentity);
}

GameObject* CreateFix::CreateSkeleton() {
  // Made new and destroyed by the nuclear bomb: the one thing that skips the pool.
  GameObject* g = TemplateCatalog::build(objSkeleton, gameObject().scene());
  if (!g) return nullptr;
  // Built outside the pool, the skeleton gets its pose by hand here. Both calls come before
  // setActive, so code that runs on enabling finds it at the spawner's pose.
  g->transform().setPosition(transform().position());
  g->transform().setEulerAngles(spawnerEuler());
  g->setActive(true);
  return g;
}

// ---- Food and soft props.

GameObject* CreateFix::CreateGunWeaponBazokaDuaHau(float x, float y, float z) {
  return place(ObjGunDuaHau, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateBulletDuaHau(Transform& t) { return placeAt(ObjBulletDuaHau, t); }
GameObject* CreateFix::CreateWeaponTomato(float x, float y, float z) { return place(ObjCaChua, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateCaChuaManh(float x, float y, float z, int i) {
  const std::string* t = entry(ObjCaChuaManh, i, "ObjCaChuaManh");
  return t ? place(*t, {x, y, z}, kIdentity) : nullptr;
}
GameObject* CreateFix::CreateWeaponXucXich(float x, float y, float z) {
  return place(ObjXucXich, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateIceCream(float x, float y, float z) { return place(ObjIceCream, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateChildCream_One(float x, float y, float z) {
  return place(ObjChildCream_One, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateChildCream_Two(float x, float y, float z) {
  return place(ObjChildCream_Two, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateChildCream_Three(float x, float y, float z) {
  return place(ObjChildCream_Three, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateGitBox(float x, float y, float z) { return place(ObjGitBox, {x, y, z}, spawnerEuler()); }
GameObject* CreateFix::CreateBongNgo(float x, float y, float z) { return place(BongNgo, {x, y, z}, spawnerEuler()); }
GameObject* CreateFix::CreateHatNgo(float x, float y, float z) { return place(HatNgo, {x, y, z}, spawnerEuler()); }

// ---- Gadgets.

GameObject* CreateFix::CreateMayCuaBay(float x, float y, float z) { return place(ObjMayCuaBay, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateRope(float x, float y, float z) { return place(ObjRope, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateTayDai(float x, float y, float z) { return place(ObjTayDai, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateTayQuay(float x, float y, float z) { return place(ObjTayQuay, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateVoLang(float x, float y, float z) { return place(ObjVoLang, {x, y, z}, kIdentity); }

// ---- Creatures and machines.

GameObject* CreateFix::CreateShark(float x, float y, float z) { return place(ObjCaMap, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreatePrianha(float x, float y, float z) { return place(ObjPrianha, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateChimCanhCut(float x, float y, float z) {
  return place(ObjChimCanhCut, {x, y, z}, kIdentity);
}
// z is ignored and the robot stays in the plane z = 0. For x = 3, y = -5 it starts at (3, 31, 0)
// and lands at (3, -5, 0) two seconds later, a steady 18 units per second.
GameObject* CreateFix::CreateRoBotAttack(float x, float y, float /*z*/) {
  return dropIn(ObjRobot, {x, kDropHeight, 0}, {x, y, 0}, 2.f, Ease::Linear);
}
// Only x is taken from the caller; the height is fixed at -8.2 and z at 0. The rotation stays the
// template's own, and there is no drop.
GameObject* CreateFix::CreateRoBot_Loa(float x, float /*y*/, float /*z*/) {
  GameObject* g = placeDefault(ObjRobot_Loa);
  if (g) g->transform().setPosition({x, -8.2f, 0});
  return g;
}
// Falls from the same height as the robot in half the time. InOutBack overshoots at both ends, so
// it first rises a little above 31 and then dips past y before settling there. Code that watches
// its height must allow for that.
GameObject* CreateFix::CreateSungNhieuNong(float x, float y, float /*z*/) {
  return dropIn(ObjSungNhieuNong, {x, kDropHeight, 0}, {x, y, 0}, 1.f, Ease::InOutBack);
}
// The resting height is always 6, whatever y the caller passes: a fall of 25 units in one second.
GameObject* CreateFix::CreateDamMaySet(float x, float /*y*/, float /*z*/) {
  return dropIn(ObjDamMaySet, {x, kDropHeight, 0}, {x, 6, 0}, 1.f, Ease::Linear);
}
GameObject* CreateFix::CreateCauSam(float x, float y, float z) { return place(CauSam, {x, y, z}, kIdentity); }
// `rans` is the position in ObjStore; a value outside the list gives null and no object.
GameObject* CreateFix::CreateStore(float x, float y, float z, int rans) {
  const std::string* t = entry(ObjStore, rans, "ObjStore");
  return t ? place(*t, {x, y, z}, kIdentity) : nullptr;
}
GameObject* CreateFix::CreateShootingstar(float x, float y, float z) {
  return place(Shootingstar, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateManhVo_One(float x, float y, float z) {
  return place(ObjManhStar_1, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateManhVo_Two(float x, float y, float z) {
  return place(ObjManhStar_2, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateManhVo_Three(float x, float y, float z) {
  return place(ObjManhStar_3, {x, y, z}, kIdentity);
}
GameObject* CreateFix::CreateFireNho(float x, float y, float z) { return place(ObjFireNho, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateLoDen(float x, float y, float z) { return place(ObjLoDen, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateLocXoay(float x, float y, float z) { return place(ObjLocXoay, {x, y, z}, kIdentity); }
// Placed before it is switched on: the meteor aims from where it starts when it is enabled.
GameObject* CreateFix::CreateThienThach(float x, float y, float z) {
  return place(ObjThienThach, {x, y, z}, kIdentity);
}

// ---- Bullets, aiming dots and muzzle effects.

GameObject* CreateFix::CreateBulletlUC(Transform& t) { return placeAt(objBulletLuc, t); }
GameObject* CreateFix::CreateBulletWeapon(Transform& t) { return placeAt(objBulletAK, t); }
GameObject* CreateFix::CreateBulletGatiing(Transform& t) { return placeAt(objBulletGatting, t); }
// Position and rotation come from two different transforms, so the bullet can start at one object
// while pointing the way another is turned. Passing the same transform twice gives what placeAt
// does.
GameObject* CreateFix::CreateBulletWeaponSoc(Transform& t, Transform& r) {
  return place(objBulletSocGun, t.position(), r.eulerAngles());
}
GameObject* CreateFix::CreateBulletFollowWeapon(Transform& t) { return placeAt(objBulletFollow, t); }
GameObject* CreateFix::CreateDirectorGun(Transform& t) { return placeAt(objDirecGun, t); }

// The return to the pool is already booked when the caller receives the object, with timesDestroy
// as the delay. The caller may attach and pose it but should not give it back itself, nor keep the
// pointer past that time, since the pool may hand the same instance out again. The unparent option
// takes it off whatever it was attached to, so that it does not go back still hanging from a gun.
GameObject* CreateFix::CreateGunList(int index, float timesDestroy) {
  const std::string* t = entry(objGun, index, "objGun");
  GameObject* g = t ? placeDefault(*t) : nullptr;
  // activeSelf decides, not in hierarchy: a flash left on a gun that was put away still goes back.
  if (g) pool().despawn(g, timesDestroy, {.unparent = true});
  return g;
}

// ---- Coins and character pieces.

void CreateFix::CreateCoin(float x, float y, float z) { place(objCoin, {x, y, z}, kIdentity); }
GameObject* CreateFix::CreateGiaXucXich(float x, float y, float z) {
  return place(objAniXucXich, {x, y, z}, kIdentity);
}
// The saved character number is the index: 0 takes the first body, 2 the third. A saved number
// with no body in the list gives a message and null, so callers must be ready for no body at all.
GameObject* CreateFix::CreateBody() {
  const std::string* t = entry(objAnimatonBody, SaveData::GetNumbCharacter(), "objAnimatonBody");
  return t ? place(*t, transform().position(), spawnerEuler()) : nullptr;
}
// Unlike CreateBody, the index comes from the caller and not from the save, so keeping limbs and
// body of the same character is up to the caller. The piece copies the pose of t without being
// attached to it. The other limbs and the head work the same way, each with its own list.
GameObject* CreateFix::CreateHandLeft_Character(Transform& t, int id) {
  const std::string* n = entry(objHandLeft_Charaters, id, "objHandLeft_Charaters");
  return n ? placeAt(*n, t) : nullptr;
}
GameObject* CreateFix::CreateHandRight_Character(Transform& t, int id) {
  const std::string* n = entry(objHandRight_Charaters, id, "objHandRight_Charaters");
  return n ? placeAt(*n, t) : nullptr;
}
GameObject* CreateFix::CreateFootLeft_Character(Transform& t, int id) {
  const std::string* n = entry(objFootLeft_Charaters, id, "objFootLeft_Charaters");
  return n ? placeAt(*n, t) : nullptr;
}
GameObject* CreateFix::CreateFootRight_Character(Transform& t, int id) {
  const std::string* n = entry(objFootRight_Charaters, id, "objFootRight_Charaters");
  return n ? placeAt(*n, t) : nullptr;
}
GameObject* CreateFix::CreateHead_Character(Transform& t, int id) {
  const std::string* n = entry(objHead_Charaters, id, "objHead_Charaters");
  return n ? placeAt(*n, t) : nullptr;
}

// The impact pieces come out at the template's own pose, so the caller sets where they go. Each
// body part has its own list, and the lists may differ in length: an index valid for the head can
// still give null for a foot.
GameObject* CreateFix::CreateImpactHead(int i) {
  const std::string* t = entry(impactHead, i, "impactHead");
  return t ? placeDefault(*t) : nullptr;
}
GameObject* CreateFix::CreateImpactBody(int i) {
  const std::string* t = entry(impactBody, i, "impactBody");
  return t ? placeDefault(*t) : nullptr;
}
GameObject* CreateFix::CreateImpactHandLeft(int i) {
  const std::string* t = entry(impact_HandLeft, i, "impact_HandLeft");
  return t ? placeDefault(*t) : nullptr;
}
GameObject* CreateFix::CreateImpactHandRight(int i) {
  const std::string* t = entry(impact_HandRight, i, "impact_HandRight");
  return t ? placeDefault(*t) : nullptr;
}
GameObject* CreateFix::CreateImpactFootLeft(int i) {
  const std::string* t = entry(impact_FootLeft, i, "impact_FootLeft");
  return t ? placeDefault(*t) : nullptr;
}
GameObject* CreateFix::CreateImpactFootRight(int i) {
  const std::string* t = entry(impact_FootRight, i, "impact_FootRight");
  return t ? placeDefault(*t) : nullptr;
}

// Gives null for any arguments, so a caller must not use the result.
GameObject* CreateFix::CreateHitMouse(float, float, float) { return nullptr; }

}  // namespace bk
