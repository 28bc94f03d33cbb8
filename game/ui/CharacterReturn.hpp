#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class LineRenderer;

// The character's way back after a round, shared by the knock-out reward and the trial: the
// fallen ragdoll's pictures shrink away in 0.3 s; out of sight the character is re-skinned for the
// selected character (which brings the animated figure back) and its torso put at home; the
// figure (CharacAni) shows when the move is over, and the pointer is the play field's again
// (MainUi.IsClick cleared) and damage is taken again (HpBodyCTL.OnAccept). Lives on an object that
// stays active, so the panel that started it may close meanwhile.
class CharacterReturn : public Component {
 public:
  static inline Instance<CharacterReturn> Ins;
  static constexpr float kShrinkSeconds = 0.3f;

  Ref<GameObject> Ragdoll;    // the ragdoll's root: its pictures shrink
  Ref<GameObject> CharacAni;  // the animated figure's root: hidden until the character is back

  void awake() override;
  void onDisable() override;

  // The knock-out reward waits 1.5 s before the 1 s move, the trial 0.3 s before a 0.3 s move.
  void Run(float moveDelay, float moveSeconds, std::function<void()> done = {});
  bool running() const { return running_; }
  // False while the character is out of sight.
  bool shown() const { return !hidden_; }

  const char* typeName() const override { return "CharacterReturn"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Picture {
    Ref<GameObject> node;
    Vec3 scale;
  };
  struct Line {
    Ref<LineRenderer> line;
    float start, end;
  };
  Sequence run(float moveDelay, float moveSeconds, std::function<void()> done);
  void collect();
  void setFactor(float f);
  void finish();

  std::vector<Picture> pictures_;
  std::vector<Line> lines_;
  SequenceHandle seq_;
  bool running_ = false;
  float factor_ = 1;
  bool hidden_ = false;
  int runs_ = 0;
};

}  // namespace bk
