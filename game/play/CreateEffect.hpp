#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class ObjectPool;
class Transform;

// The wound arrays: body part x kind (Explosion = burns and blast wounds, Chem = cuts).
#define BK_WOUND_KINDS(X)                                                                                    \
  X(Head, Explosion)                                                                                         \
  X(Head, Chem)                                                                                              \
  X(Body, Explosion)                                                                                         \
  X(Body, Chem)                                                                                              \
  X(HandLeft, Explosion) X(HandLeft, Chem) X(HandRight, Explosion) X(HandRight, Chem) X(FootLeft, Explosion) \
      X(FootLeft, Chem) X(FootRight, Explosion) X(FootRight, Chem)

// The one place short-lived visual effects enter the game scene: puffs, explosions, hit sparks,
// splats, blood pools, scorch marks, bullet holes, coin sparkles and texts, and the wound pieces
// that stick to body parts. Each operation takes its template from the pool and places it; most
// also arrange the effect's end, a timer or a fade, run as sequences on this component. Template
// fields hold pool template names (assets/scene/CreateEffect.json).
class CreateEffect : public Component {
 public:
  static inline Instance<CreateEffect> Ins;
  // The coin text's colour, also its fade colour.
  static constexpr Color CoinTextColor{1.f, 0.92156863f, 0.015686275f, 1.f};

  std::string ObjKimTiem, ObjLaze, ObjBoom, ObjBoomHatNhan, ObjKhoiExcaliber, ObjSawder, ObjHitMouse, ObjNoHitMouse,
      ObjRocket, ObjBirdBomb, ObjTNT, ObjSword, ObjXucXich, ObjKhoiDoc, ObjDuaHau;
  std::vector<std::string> ObjHit_One;
  std::string ObjDaVo, ObjCauLua, ObjFireCircle, bgNgoiSao = "bgNgoiSao", ObjCaChua, ObjXucXich_e1, ObjXucXich_e2,
                                                 ObjIce;
  std::vector<std::string> iceChild;
  std::string ObjCoin, ObjTextCoin, ObjChotLuuDan;
  std::vector<std::string> ObjKinhVo, ObjBloodS, ObjBlack;
  std::string ObjBulletLo, ObjBulletLoGround_0;
  std::vector<std::string> ObjBulletLoGround;
  std::string ObjBulletLoGround_2;
  // Set 1 serves character 0, Char2 character 1, Char3 character 2.
#define BK_WOUND_FIELDS(P, K) std::vector<std::string> Obj_##P##K, Obj_##P##K##Char2, Obj_##P##K##Char3;
  BK_WOUND_KINDS(BK_WOUND_FIELDS)
#undef BK_WOUND_FIELDS

  void awake() override;
  bool snapshot(nlohmann::json& out) const override;
  const char* typeName() const override { return "CreateEffect"; }

  // The starry background at the spawner's pose; the caller keeps it (MainUi::BGNgoiSao).
  GameObject* CreatebgNgoiSao();

  void CFFexcaliber(float x, float y, float z);
  void CFFKimTiem(float x, float y);
  void CFFLaZe(float x, float y);
  void CFFboom(Transform& t);
  void CFFChotLuuDan(Transform& t);
  void CFFBoomHatNhan(Transform& t);
  void CFFSawder(Transform& t);
  void CFFHitMouse(float x, float y, float z);
  void CFFNoHitMouse(float x, float y, float z);
  void CFFRocket(Transform& t);
  void CFFTNT(Transform& t);
  void CFFBirdBomb(Transform& t);
  void CFFSword(Transform& t);
  void CFFXucXich(float x, float y, float z);
  // No end: the caller returns it.
  GameObject* CFFKhoiDoc(float x, float y, float z);
  void CFFHit(Transform& t);
  void CFFDuaHau(Transform& t);
  void CFFDaVo(float x, float y, float z);
  void CFFCauLua(float x, float y, float z);
  // Around the torso (Body::Ins); null without one.
  GameObject* CFFFire_Circle();
  void CFFTomato(float x, float y, float z);
  GameObject* CFFXucxich_E1(float x, float y, float z, Transform& r);
  GameObject* CFFXucxich_E2(float x, float y, float z, Transform& r);
  void CFFKem(float x, float y, float z);
  void CFFCucKem(float x, float y, float z, int id);
  void CFFCoin(float x, float y, float z);
  void CFFTextCoin(float x, float y, float z);
  void CFFKinhVo(float x, float y, float z);
  // On the floor under x: blood pool or scorch mark.
  GameObject* CFFBlood(float x, float y, float z);
  GameObject* CFFBlack(float x, float y, float z);
  // No end: the caller places and returns it.
  GameObject* CFFBulletLo();
  // The stored background picks the hole's look; background 1 uses entry i of ObjBulletLoGround.
  GameObject* CFFBulletGround(float x, float y, float z, int i);
  // Wound pieces, entry i of the array; no end: the caller parents, places and returns them.
#define BK_WOUND_OPS(P, K)           \
  GameObject* CFF_##P##K##_1(int i); \
  GameObject* CFF_##P##K##_2(int i); \
  GameObject* CFF_##P##K##_3(int i);
  BK_WOUND_KINDS(BK_WOUND_OPS)
#undef BK_WOUND_OPS

  // Timed returns and fades still running.
  int pendingEnds() const;
  // Every template name the fields hold, once each (for tests and the snapshot).
  std::vector<std::string> templateNames() const;

 private:
  void loadFields();
  ObjectPool& pool() const;
  GameObject* place(const std::string& templ, Vec3 p, Vec3 euler);
  GameObject* placeDefault(const std::string& templ);
  const std::string* entry(const std::vector<std::string>& list, int i, const char* listName) const;
  const std::string* anyOf(const std::vector<std::string>& list, const char* listName) const;
  GameObject* onFloor(const std::vector<std::string>& list, const char* listName, float x, float z);
  void timer(GameObject* g, float seconds);
  void fade(GameObject* g, float seconds, Color colour);
  Sequence fadeRun(Ref<GameObject> obj, uint32_t generation, float seconds, Color colour);
  void attachBehaviours();

  int fadesRunning_ = 0;
};

}  // namespace bk
