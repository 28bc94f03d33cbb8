#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/CharacterHome.hpp"

namespace bk {

class FrameAnimator;
class Rigidbody2D;
class Scene;

// The recycle bin that stands in the corner of the field. A tap opens it (it tilts and blows); a
// second tap, after an interstitial, sucks the character and every weapon in and brings back a
// fresh character at its starting place; a tap anywhere else shuts it. The same fresh character
// comes back three seconds after the torso bursts from eating, when the burst did not knock it out.
//
// The component sits on an object that is always active, so the burst's return works while the
// bin itself (objThungRac, the HUD's ThungRac) is hidden; a hidden bin takes no taps.
class RecyclevBin : public Component {
 public:
  static inline Instance<RecyclevBin> Ins;
  static constexpr float kOpenAngle = 50;  // degrees the open bin leans toward the field
  static constexpr float kTurnSeconds = 0.2f;

  bool CheckClick = true;       // the bin is shut
  bool SpamClick = false;       // a bin cycle runs: no new opening until the fresh character is back
  Ref<FrameAnimator> ani;       // the lid: "OpenThungRac", "CloseThungRac", "IdleThungRac"
  Ref<GameObject> objThungRac;  // the bin that leans and takes taps
  Ref<GameObject> Fx_Gio;       // the gust of the open bin
  // The character's root, its parts (torso first) and where each stood: the one record of the
  // character's home (CharacterHome), which the weapons below this layer read too.
  Ref<GameObject>& ParentPL = CharacterHome::ParentPL;
  std::vector<Ref<GameObject>>& ChildPL = CharacterHome::ChildPL;
  std::vector<Vec3>& vector3Pos = CharacterHome::vector3Pos;
  Ref<GameObject> CharacAni;  // the character's animated figure, when there is one
  Ref<Rigidbody2D> rigiBody2D, rigiHandLeft2D, rigiHandRight2D, rigiFootLeft2D, rigiFootRight2D;
  int whatIsGround = 0;  // layer mask of the bin
  float groundRadius = 0.8f;
  bool checkGroundL = false;  // the pointer is over the bin's area
  Vec3 Mouse;
  int renewals = 0;  // fresh characters brought back

  // Builds the bin from its template ("RecyclevBin": the bin ThungRac with its lid ThungRacNap and
  // gust Fx_Gio) standing at `at`, for the character under `character`. Inactive, like the scene.
  static RecyclevBin* Build(Scene& scene, GameObject* character, Vec3 at);
  // The character's root and its six parts (Body, Head, HandLeft, HandRight, FootLeft, FootRight).
  void bindCharacter(GameObject* root);

  void awake() override;
  void update() override;

  // The torso's burst is over: 3 s later a character that is still standing is renewed.
  void onEnChacrac();
  void ActiveOpen();
  void ActiveClose();
  void ActiveIdle();
  // The fresh-character sequence, pausing `time` seconds before the reset.
  void ActionPlayer(float time);
  // Every weapon of every slot and list of the dispatcher back to the pool.
  void ActionWeapons();
  bool renewing() const { return renewing_; }

  const char* typeName() const override { return "RecyclevBin"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void open();
  void shut();
  void emptyBin();
  void lean(float degrees, bool windAfter);
  Sequence afterBurst();
  Sequence renew(float time);
  void dropAttachments(GameObject& part);
  void simulateParts(bool on);
  bool renewing_ = false;
};

}  // namespace bk
