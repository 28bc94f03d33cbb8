#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class Button;
class Image;
class Transform;
struct Sprite;

// The settings' knock-out replay row: a label and a switch (BtnReplay). Like the panel's other
// toggles a press waits for an interstitial (at once when none shows); it then flips the stored
// switch the replay reads (KOReplay::Enabled), which lasts across launches.
class ReplaySwitch : public Component {
 public:
  Ref<Button> btnReplay;
  const Sprite* Pictures[2] = {};  // off, on

  // The row centred at `pos` on the settings card.
  static ReplaySwitch& Build(Transform& card, Vec2 pos);

  void awake() override;
  void onEnable() override;

  const char* typeName() const override { return "ReplaySwitch"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void show();
};

}  // namespace bk
