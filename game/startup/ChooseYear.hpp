#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Text;
class loadBG;

// The birth-year gate of a first run: a year picker beside a medium-rectangle ad. Its buttons come
// up after an intro; it resumes loading when the player confirms, or closes itself after a
// countdown and is shown again at the next launch. Lives on the panel object it hides.
class ChooseYear : public Component {
 public:
  static constexpr int kYearMax = 2014;
  static constexpr int kYearStart = 2005;

  Ref<Text> TxtYearLeft, TxtYearChoose, TxtYearRight;
  Ref<Text> TxtHead;
  Ref<GameObject> BtnConfirm, BtnNoShare;
  Ref<loadBG> loading;
  int yearDefault = kYearStart;
  std::array<std::string, 8> StringInitData{"Thanks for choosing our game!",  "Choosing your birth year!",
                                            "Auto close and show later in 5", "Auto close and show later in 4",
                                            "Auto close and show later in 3", "Auto close and show later in 2",
                                            "Auto close and show later in 1", "Auto close and show later in 0"};

  // Bound to the arrow buttons; sl is the button's step.
  void AddYear(int sl);
  // Bound to BtnConfirm.
  void Confirm();
  // Bound to BtnNoShare: the player keeps the year to themselves for now, so the gate closes
  // without being confirmed and comes back at the next launch.
  void NoShare();

  // The number the countdown headline shows now (5..0), -1 outside the countdown.
  int countdown() const { return countdown_; }

  void onEnable() override;
  void onDisable() override;
  void start() override;
  const char* typeName() const override { return "ChooseYear"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence Intro();
  Sequence AutoClose();
  void RestartCountdown();
  void ShowYears();
  void ShowButtons(bool on);
  void Head(int index);
  void CloseAndResume();

  SequenceHandle autoClose;  // the running countdown
  int countdown_ = -1;
};

}  // namespace bk
