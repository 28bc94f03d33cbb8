#pragma once
#include <array>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class SpriteRenderer;
struct Sprite;

// Every large flash of the game (the hit flash, the nuclear flash, the blasts) is handed here
// when it appears. With the player's reduced-flash setting off it passes untouched. With it on,
// what a flash shows is reworked at the end of every frame, after the effect and its animation
// have written their own look:
// - its brightness is capped and follows the effect's own only through a held, slow envelope
//   (a rise of kRiseSeconds, a hold of kHoldSeconds, a fall of kFallSeconds, in real time, since
//   the nuclear bomb slows game time), so a strobe reads as one soft glow;
// - at most kFlashesPerSecond flashes in any second get the full (capped) glow, later ones a
//   faint one, so a chain of blasts stays under three flashes a second;
// - a saturated red tint turns amber and a picture with a "<name>_calm_<n>" twin (the blast
//   frames) shows the twin, so no large flash is saturated red.
// The setting is stored ("ReducedFlash"), so it holds across launches.
class FlashGovernor : public Component {
 public:
  static inline Instance<FlashGovernor> Ins;
  static constexpr int kFlashesPerSecond = 2;  // one under the three a second the guidelines allow
  static constexpr float kPeak = 0.5f, kFaint = 0.18f;
  static constexpr float kRiseSeconds = 0.25f, kHoldSeconds = 0.3f, kFallSeconds = 0.45f;
  static constexpr int kSlots = 24;

  bool reducedFlash = false;
  int letThrough = 0;  // flashes given their (capped) glow
  int softened = 0;    // flashes held to the faint glow

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  // Stores the setting; flashes already showing keep the treatment they started with.
  void SetReducedFlash(bool on);
  // A flash appears on `sprite`: from now on until it is switched off or goes back to the pool.
  void Govern(SpriteRenderer& sprite);
  // The tint a flash shows instead of `c` when it is saturated red (linear red share of 0.8 or
  // more); any other colour comes back as it is.
  static Color NotRed(Color c);
  int governed() const;

  const char* typeName() const override { return "FlashGovernor"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Slot {
    Ref<SpriteRenderer> sprite;
    Color wanted, written;
    float shown = 0, cap = 0, held = 0, heldFor = 0;
  };
  Sequence filter();
  void apply(Slot& s, float dt);
  const Sprite* calmTwin(const Sprite* s);
  bool admit(double now);

  std::array<Slot, kSlots> slots_{};
  std::array<double, kFlashesPerSecond> admitted_{};  // real times of the last full glows
  int nextAdmitted_ = 0;
};

}  // namespace bk
