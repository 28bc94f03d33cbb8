#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Collider2D;
class FrameAnimator;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;

// The character's activity (int values are stored in snapshots).
enum class aniNV : int {
  Die = 0,
  None = 1,
  Jump = 2,
  Right = 3,
  Left = 4,
  Rota = 5,
  Idle = 6,
  LestLeft = 7,
  LestRight = 8,
  Sit = 9
};
// The scared run: not yet running, standing, running left, running right.
enum class AniSoHai : int { None = 0, Idle = 1, SoL = 2, SoR = 3 };

// The character's brain and the player's hand: the behaviour machine of the live ragdoll (idle,
// walk, jump, roll, scared run, sleep, collapse), the finger's tap kick, grab, drag and throw, the
// knock-out sequence and the revive. Also keeps every part's speed and distance sane, so no
// finger motion can tear the ragdoll apart or fling it out of the field.
class MousePos : public Component {
 public:
  static inline Instance<MousePos> Ins;

  // Tuning.
  static constexpr float TapMin = 0.01f, TapMax = 0.1f;  // a press this long still counts as a tap
  static constexpr float DragAfter = 0.15f;              // held this long: the part is grabbed
  static constexpr float FloorLimit = -8.4f;             // a dragged part is never pulled lower
  static constexpr float AliveHp = 4.3f;

  // Scene values.
  std::vector<Ref<Rigidbody2D>> rigisFo;                   // HandLeft, HandRight, FootLeft, FootRight
  Ref<Rigidbody2D> rigisBody;                              // the torso
  Ref<GameObject> objHead;                                 // the head (tap kick numbers)
  std::vector<Ref<Joint2D>> relativeJoint, springJoint2d;  // the standing joints
  Ref<FrameAnimator> anitorS;
  int whatIsGround = 0, DeffenGround = 0;  // layer masks
  float JumpAdd = 9, runAdd = 3, RunSoAdd = 7;
  float SpeedTime = 0.06f;
  float WalkHeight = -4.7f;  // the torso's height while walking
  int index_Level = 0;
  // The field a dragged part stays in, and the torso distance it may be pulled to.
  float FieldHalfWidth = 20.f, FieldTop = 11.f, ReachFromTorso = 5.f;
  float MaxPartSpeed = 60.f;
  float MaxStretch = 6.f;  // the farthest a part may hang from the torso

  // State.
  bk::aniNV aniNV = bk::aniNV::None;
  bk::AniSoHai AniSoHai = bk::AniSoHai::None;
  bool CheckStatus = true;  // standing joints off (limp)
  bool onCheckClcick = false;
  Ref<GameObject> objHit;
  Vec3 InputMouse, moouseCurrent;
  Ref<GameObject> hit;  // what the pointer went down on
  int randomSt = 0;
  float groundRadius = 10;
  float timeRanDom = 0, timerest = 0, TimeClick = 0;
  bool checkGroundL = false, checkGroundR = false;
  bool ClickMouse = true;
  Vec3 posVec;
  float hpStart = 70;
  float timeChuyenDoi = 0, TimeLoadSoHai = 0;
  bool DragPlayer = false;
  bool IsVideo = false;
  float DamageData = 0;
  bool CheckThungRac = false;  // the ragdoll is live and the behaviour machine runs
  std::string pose;            // the body pose last asked of the animator
  int statusIdleCalls = 0;
  int knockOuts = 0;
  int eyes = 0;  // the eye expression last asked for (0 open, 1 closed, 2 knocked out)

  // Finds the six parts under the character root by name (Body, Head, HandLeft, HandRight,
  // FootLeft, FootRight) and adds the torso's upright hold when the scene gave no standing joints.
  void bindCharacter(GameObject* root);

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  // Stop the current activity; idle if alive, else collapse.
  void StatusIdle();
  // The knock-out sequence (HpBodyCTL::Die).
  void Die();
  // Full health and a standing character; damage waits for the panel to accept it again.
  void LiveAgain();
  // Standing joints on / limp.
  void DisableRelativeJoint();
  void EnableRelativeJoint();
  // Feet on the floor test (checkGroundL, checkGroundR).
  void ISGound();

  const char* typeName() const override { return "MousePos"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pointer();
  void dragPart(GameObject& part);
  void tap(GameObject& part);
  void release();
  void RigiDrag();
  void ImpactMouse(GameObject& part);
  void normalStep();
  void scaredStep();
  void scaredTiming();
  void demoStep();
  void CaculaterNormal();
  void MoveJump(float add);
  void MoveRight();
  void MoveLeft();
  void MoveRota(float add);
  void RunMove(float speed);
  void AniHand(float speed, const char* anim);
  void playPose(const char* name);
  void eyesKick(int ind);
  void headSpring(bool on);
  void releaseTorso();
  void releaseFeet();
  void floorHold(bool on);
  static Transform* headNode();
  void freezeFeetRotation();
  void walkTorso(float speed, const char* anim);
  bool alive() const;
  bool wallAt(float dir) const;
  void keepSane();
  Sequence DieRun();
  Sequence RotaRun();
  Sequence HeadSpringBack();
  static bool isBodyPart(const GameObject* g);

  void standUp();

  struct Home {
    Ref<Rigidbody2D> body;
    Vec2 offset;  // from the torso
  };
  static constexpr int kParts = 5;
  Home home_[kParts];
  int homeCount_ = 0;
  Vec2 homeTorso_;
  bool rolling_ = false;
};

}  // namespace bk
