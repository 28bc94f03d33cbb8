#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;
class Text;

// One closed gift box of the gacha. Tapped while the visit allows it, it swells, glows, bursts
// and shows the coins it held (100, 300 or 500), which are paid at once.
class btnGaCha : public Component {
 public:
  static constexpr int kPrizes = 3;

  Ref<Button> btn_Click;
  Ref<RectTransform> gitBox;
  Ref<GameObject> effect_One, effect_Two;  // the glow before opening, the burst after
  Ref<GameObject> ParentCoin;              // one coin picture per prize, children 0, 1, 2
  Ref<Text> textCoint;
  int ValueCoin = 0;
  bool isClick = false;  // still closed and may be opened
  // The prizes, by draw of 0..9: 0-3 the first, 4-6 the second, 7-9 the third.
  std::array<int, kPrizes> Prizes = {100, 300, 500};

  // The prize a draw of 0..9 gives, and the coin picture that shows it.
  static int PrizeIndex(int draw);

  void awake() override;
  void onEnable() override;

  bool opening() const { return opening_; }
  const char* typeName() const override { return "btnGaCha"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressed();
  void Open(std::function<void()> then);
  Sequence opening(std::function<void()> then);

  bool opening_ = false;
};

}  // namespace bk
