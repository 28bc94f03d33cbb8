#pragma once
#include "engine/core/Ref.hpp"
#include "game/weapons/throw/BallMouseTest.hpp"

namespace bk {

class AudioSource;
class CaPiranha;
class ColliderPiraha;

// The piranha thrown with a drag: the drag is measured from where the fish swims after the finger,
// and the throw stops its swim, arms its bite and lets it snap.
class MaPiraha : public BallMouseTest {
 public:
  Ref<bk::ColliderPiraha> ColliderPiraha;
  Ref<CaPiranha> folow;
  Ref<AudioSource> AudioSou;

  void ActionUp() override;
  void ActionMouse() override;
  void onDisable() override;
  void AudioSound();
  const char* typeName() const override { return "MaPiraha"; }
};

}  // namespace bk
