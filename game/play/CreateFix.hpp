#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ease.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class ObjectPool;
class Transform;

// The one place where weapons, props, bullets, character pieces and coins enter the game scene.
// Every operation takes an instance of its template from the object pool, places it and returns
// it; the caller decides when to call and gives the object back. Template fields hold the names
// the templates are registered under in the pool (assets/scene/CreateFix.json).
class CreateFix : public Component {
 public:
  static inline Instance<CreateFix> Ins;

  std::string objSkeleton;
  std::vector<std::string> objAnimatonBody;
  std::vector<std::string> objHandLeft_Charaters, objHandRight_Charaters, objFootLeft_Charaters, objFootRight_Charaters,
      objHead_Charaters;
  std::string objCoin, objAniXucXich;
  std::vector<std::string> objGun;
  std::string objBulletGatting, objBulletAK, objBulletLuc, objBulletFollow, objBulletSocGun, objDirecGun;
  std::vector<std::string> impactHead, impactBody, impact_HandLeft, impact_HandRight, impact_FootLeft, impact_FootRight;
  std::string ObjCauNangLuong, ObjLocXoay, ObjLoDen, ObjThienThach;
  std::string objWeapon_L, objWeapon_AK47, objWeapon_Gatting, objWeapon_SocGun, objWeapon_ToiLet;
  std::string objPhiTieu, ObjSawder, ObjHarpoon, Excalibur, objLongBow, ObjArrowBow, ThanDenAmanDa;
  std::string ObjSpringBlade;  // the blade that hangs from the finger on two springs
  std::string ObjGrenade, ObjRocket, ObjTNT, ObjClickTNT, ObjClusterBomb, ObjChildLuuDanDo, ObjBomHatNhan;
  std::vector<std::string> listBall_items;
  std::string ObjElectron, KimTiem;
  std::string ObjGunDuaHau, ObjBulletDuaHau, ObjCaChua, ObjXucXich, ObjIceCream, ObjChildCream_One, ObjChildCream_Two,
      ObjChildCream_Three;
  std::vector<std::string> ObjCaChuaManh;
  std::string ObjGitBox, BongNgo, HatNgo, ObjBo;
  std::string ObjCaMap, ObjPrianha, ObjChimCanhCut;
  std::string ObjRobot, ObjRobot_Loa, ObjSungNhieuNong;
  std::string CauSam;
  std::vector<std::string> ObjStore;
  std::string Shootingstar, ObjManhStar_1, ObjManhStar_2, ObjManhStar_3;
  std::string ObjFireBlade, ObjFireNho, ObjDamMaySet;
  // The gadgets of the "Other" category.
  std::string ObjMayCuaBay, ObjRope, ObjTayDai, ObjTayQuay, ObjVoLang;

  void awake() override;
  const char* typeName() const override { return "CreateFix"; }

  // Guns and the toilet.
  GameObject* CreateGunWeaponLuc(float x, float y, float z);
  GameObject* CreateGunWeaponAk47(float x, float y, float z);
  GameObject* CreateGunWeaponGatting(float x, float y, float z);
  GameObject* CreateSocGun(float x, float y, float z);
  GameObject* CreateToiLet();
  // Blades, bows, the genie.
  GameObject* CreateThanDenAmanda(float x, float y, float z);
  GameObject* CreatePhiTieu(float x, float y, float z);
  GameObject* CreateSawder(float x, float y, float z);
  GameObject* CreateHarpoon(float x, float y, float z);
  GameObject* CreateLongBow(float x, float y, float z);
  GameObject* CreateArrowBow();
  GameObject* CreateExCaliber();
  GameObject* CreateSpringBlade(float x, float y, float z);
  GameObject* CreateKimTiem(float x, float y, float z);
  GameObject* CreateElectron(float x, float y, float z);
  GameObject* CreateBallColor(float x, float y, float z, int value);
  // Explosives.
  GameObject* CreateGrenade(float x, float y, float z);
  GameObject* CreateRocker(float x, float y, float z);
  GameObject* CreateTNT(float x, float y, float z);
  GameObject* CreateClickTNT();
  GameObject* CreateClusterBomb(float x, float y, float z);
  GameObject* CreateLuuDanDo(float x, float y, float z);
  GameObject* CreateBoomHatNhan(float x, float y, float z);
  // A new instance, not pooled: the caller destroys it.
  GameObject* CreateSkeleton();
  // Food and soft props.
  GameObject* CreateGunWeaponBazokaDuaHau(float x, float y, float z);
  GameObject* CreateBulletDuaHau(Transform& t);
  GameObject* CreateWeaponTomato(float x, float y, float z);
  // Piece `i` of a burst tomato (entry i of ObjCaChuaManh).
  GameObject* CreateCaChuaManh(float x, float y, float z, int i);
  GameObject* CreateWeaponXucXich(float x, float y, float z);
  GameObject* CreateIceCream(float x, float y, float z);
  GameObject* CreateChildCream_One(float x, float y, float z);
  GameObject* CreateChildCream_Two(float x, float y, float z);
  GameObject* CreateChildCream_Three(float x, float y, float z);
  GameObject* CreateGitBox(float x, float y, float z);
  GameObject* CreateBongNgo(float x, float y, float z);
  GameObject* CreateHatNgo(float x, float y, float z);
  // Creatures and machines.
  GameObject* CreateShark(float x, float y, float z);
  GameObject* CreatePrianha(float x, float y, float z);
  GameObject* CreateChimCanhCut(float x, float y, float z);
  GameObject* CreateRoBotAttack(float x, float y, float z);
  GameObject* CreateRoBot_Loa(float x, float y, float z);
  GameObject* CreateSungNhieuNong(float x, float y, float z);
  GameObject* CreateDamMaySet(float x, float y, float z);
  GameObject* CreateCauSam(float x, float y, float z);
  GameObject* CreateStore(float x, float y, float z, int rans);
  GameObject* CreateShootingstar(float x, float y, float z);
  GameObject* CreateManhVo_One(float x, float y, float z);
  GameObject* CreateManhVo_Two(float x, float y, float z);
  GameObject* CreateManhVo_Three(float x, float y, float z);
  GameObject* CreateFireNho(float x, float y, float z);
  GameObject* CreateLoDen(float x, float y, float z);
  // The whirlwind; no touch of the dispatcher places it.
  GameObject* CreateLocXoay(float x, float y, float z);
  GameObject* CreateThienThach(float x, float y, float z);
  // Gadgets: the bouncing saw blade, the rope, the stretchy hand, the crank handle, the wheel.
  GameObject* CreateMayCuaBay(float x, float y, float z);
  GameObject* CreateRope(float x, float y, float z);
  GameObject* CreateTayDai(float x, float y, float z);
  GameObject* CreateTayQuay(float x, float y, float z);
  GameObject* CreateVoLang(float x, float y, float z);
  // Bullets, aiming dots and muzzle effects.
  GameObject* CreateBulletlUC(Transform& t);
  GameObject* CreateBulletWeapon(Transform& t);
  GameObject* CreateBulletGatiing(Transform& t);
  GameObject* CreateBulletWeaponSoc(Transform& t, Transform& r);
  GameObject* CreateBulletFollowWeapon(Transform& t);
  GameObject* CreateDirectorGun(Transform& t);
  GameObject* CreateGunList(int index, float timesDestroy);
  // Coins and character pieces.
  void CreateCoin(float x, float y, float z);
  GameObject* CreateGiaXucXich(float x, float y, float z);
  GameObject* CreateBody();
  GameObject* CreateHandLeft_Character(Transform& t, int id);
  GameObject* CreateHandRight_Character(Transform& t, int id);
  GameObject* CreateFootLeft_Character(Transform& t, int id);
  GameObject* CreateFootRight_Character(Transform& t, int id);
  GameObject* CreateHead_Character(Transform& t, int id);
  GameObject* CreateImpactHead(int i);
  GameObject* CreateImpactBody(int i);
  GameObject* CreateImpactHandLeft(int i);
  GameObject* CreateImpactHandRight(int i);
  GameObject* CreateImpactFootLeft(int i);
  GameObject* CreateImpactFootRight(int i);
  // Does nothing (the bazooka calls it).
  GameObject* CreateHitMouse(float x, float y, float z);

 private:
  // Loads the template names from assets/scene/CreateFix.json.
  void loadFields();
  ObjectPool& pool() const;
  // From the pool at a world pose, no parent.
  GameObject* place(const std::string& templ, Vec3 p, Vec3 euler);
  GameObject* placeAt(const std::string& templ, Transform& t);
  // From the pool at the template's own pose.
  GameObject* placeDefault(const std::string& templ);
  GameObject* dropIn(const std::string& templ, Vec3 from, Vec3 to, float seconds, Ease ease);
  // Entry i of a template list; null, with one message naming the list, when there is none.
  const std::string* entry(const std::vector<std::string>& list, int i, const char* listName) const;
  Vec3 spawnerEuler() const;
};

}  // namespace bk
