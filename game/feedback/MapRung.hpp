#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class FrameAnimator;
class Image;
class SpriteRenderer;

// The backdrop: the chosen background picture on three world layers (the middle one and a
// mirrored copy on each side, for a shaken or wider view) and on the interface image IMBG, with a
// strip of the picture's top row stretched above each layer (the sky of a screen taller than 16:9,
// whose view grows upward), and its shakes, each a state of its own animator ("Idle",
// "RungS", "RungO", "RungManh", "RungNhe", "StoreMap_Three"). DoAni is the backdrop's slow idle
// drift, which ActiveRun stops.
class MapRung : public Component {
 public:
  static inline Instance<MapRung> Ins;
  // The rows of the picture its sky strip repeats (fractions of its height from the top): just
  // under the top edge, where filtering reads the picture and not its neighbour on the page (and
  // not one row, which the software renderer cannot map).
  static constexpr float kSkyRowTop = 0.005f, kSkyRowBottom = 0.008f;

  std::vector<std::string> bgSprite;
  Ref<SpriteRenderer> bg1, bg2, bg3;
  std::vector<Ref<SpriteRenderer>> bgSky;  // the sky strips above the layers
  Ref<Image> IMBG;
  Ref<FrameAnimator> animator, DoAni;

  void awake() override;

  // Shows picture `id` everywhere and stores it as the chosen background.
  void ActionBG(int id);
  void Idle() { play("Idle"); }
  void Rung_S() { play("RungS"); }
  void Rung_O() { play("RungO"); }
  void RungManhDongDat() { play("RungManh"); }
  void RungNheDongDat() { play("RungNhe"); }
  void RungStore_Map_Three() { play("StoreMap_Three"); }
  void ActiveRun();

  const std::string& state() const { return state_; }
  int background() const { return shown_; }
  const char* typeName() const override { return "MapRung"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void play(const char* state);
  void show(int id);
  std::string state_ = "Idle";
  int shown_ = -1;
};

}  // namespace bk
