#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Slot.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/CharacterBehaviour.hpp"
#include "game/character/CharacterFinger.hpp"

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

// The character's brain and the player's hand. The component holds the controller's state under
// the names the rest of the game reads; the work is split into the finger (tap kick, grab, drag,
// throw: CharacterFinger) and the behaviour machine (activities, scared run, mood timer, roll:
// CharacterBehaviour). The knock-out sequence, the revive and standing or going limp live here.
// The ragdoll needs no keeper of its own: the field is closed by walls, floor and a lid, each limb
// hangs on a rope beside its spring, and Box2D bounds how far a body goes in a step.
class MousePos : public Component {
 public:
  static inline Instance<MousePos> Ins;
  // What plays between a knock-out and its panels (the replay) sets the flag while the panels
  // must wait.
  static inline Slot<bool&> HoldKnockOutPanels;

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
  // The field a held part's centre stays in: inside the walls, under the top of the view.
  float FieldHalfWidth = 21.f, FieldTop = 12.f;
  Ref<GameObject> ParentBody;  // the character root, turned by the roll
  // Air drag on the rest of the ragdoll while the finger holds a part, so its swing dies down in a
  // few seconds.
  float HangDrag = 1.5f;
  // The knock-out panels open this long (uniform) after the knock-out.
  float KnockOutPanelMin = 1.f, KnockOutPanelMax = 2.5f;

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

  MousePos() : finger_(*this), behaviour_(*this) {}

  // Finds the six parts under the character root by name (Body, Head, HandLeft, HandRight,
  // FootLeft, FootRight) and adds the torso's upright hold when the scene gave no standing joints.
  void bindCharacter(GameObject* root);

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void fixedUpdate() override;

  // Stop the current activity; idle if alive, else collapse.
  void StatusIdle();
  // The knock-out sequence (HpBodyCTL::Die).
  void Die();
  // Full health and a standing character; damage waits for the panel to accept it again.
  void LiveAgain();
  // The standing joints on (the character holds itself up) or off (limp; the behaviour machine
  // stops until the next hit wakes the ragdoll).
  void EnableRelativeJoint();
  void DisableRelativeJoint();
  // The standing joints off while the finger holds a part: the rest hangs from it. The behaviour
  // machine keeps running; the character stands again once it is let go.
  void hangLoose();
  // Ends a roll where it is (the finger took hold, or the character is put somewhere).
  void stopRoll();
  // Feet on the floor test (checkGroundL, checkGroundR).
  void ISGound();
  // Every part at its standing place around a torso at `torso`, at rest (the animated figure
  // hands over to a ragdoll standing where the figure stood).
  void standAtHome(Vec2 torso);

  // The six parts' bodies by name (null when the scene has none).
  Rigidbody2D* torso() const { return rigisBody.get(); }
  Rigidbody2D* head() const;
  Rigidbody2D* handLeft() const { return limb(0); }
  Rigidbody2D* handRight() const { return limb(1); }
  Rigidbody2D* footLeft() const { return limb(2); }
  Rigidbody2D* footRight() const { return limb(3); }
  std::array<Rigidbody2D*, 2> feet() const { return {footLeft(), footRight()}; }
  std::array<Rigidbody2D*, 5> limbsAndHead() const {
    return {handLeft(), handRight(), footLeft(), footRight(), head()};
  }

  // Shared by the finger and the behaviour machine.
  float currentHp() const;
  bool alive() const;
  void playPose(const char* name);
  void eyesKick(int ind);
  void headSpring(bool on);
  void releaseTorso();
  void releaseFeet();
  void floorHold(bool on);
  void freezeFeetRotation();
  const CharacterFinger& finger() const { return finger_; }
  // The head's own node, which trembles while the character is scared (null without one).
  static Transform* headNode();

  const char* typeName() const override { return "MousePos"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Rigidbody2D* limb(size_t i) const { return i < rigisFo.size() ? rigisFo[i].get() : nullptr; }
  Ref<GameObject> root_;  // the character's root (bindCharacter)
  Sequence DieRun();
  void standUp();
  // Analytics: a round starts when the character first stands and after every revive.
  void reportLevelStart();

  CharacterFinger finger_;
  CharacterBehaviour behaviour_;

  struct Home {
    Ref<Rigidbody2D> body;
    Vec2 offset;  // from the torso
  };
  static constexpr int kParts = 5;
  Home home_[kParts];
  int homeCount_ = 0;
  Vec2 homeTorso_;
};

}  // namespace bk
