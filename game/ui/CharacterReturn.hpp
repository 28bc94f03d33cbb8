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

// The character's way back after a round, shared by the knock-out reward and the trial: its
// pictures shrink away in 0.3 s, it is re-skinned for the selected character and stood at home
// while out of sight, and it shows again when the move is over; then the pointer is the play
// field's again (MainUi.IsClick cleared) and it takes damage again (HpBodyCTL.OnAccept). Lives on
// an object that stays active, so the panel that started it may close meanwhile.
class CharacterReturn : public Component {
 public:
  static inline Instance<CharacterReturn> Ins;
  static constexpr float kShrinkSeconds = 0.3f;

  Ref<GameObject> CharacAni;  // the root of the character's pictures

  void awake() override;
  void onDisable() override;

  // The knock-out reward waits 1.5 s before the 1 s move, the trial 0.3 s before a 0.3 s move.
  void Run(float moveDelay, float moveSeconds, std::function<void()> done = {});
  bool running() const { return running_; }
  // 1 at full size, 0 while out of sight.
  float shown() const { return factor_; }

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
  int runs_ = 0;
};

}  // namespace bk
