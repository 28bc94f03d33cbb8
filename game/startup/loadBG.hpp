#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Slider;
class Text;
struct SceneLoad;

// Drives the loading scene: loads "MainGame" in the background with its activation held back,
// counts the launch and ticks through the status lines. A first run stops at the birth-year gate,
// which resumes through ContinueLoadGame; the game scene is let in once the opening ad step is over.
class loadBG : public Component {
 public:
  static constexpr const char* kGameScene = "MainGame";
  static constexpr const char* kThanksLine = "Thanks for watching video ...!";

  std::shared_ptr<SceneLoad> async;
  Ref<GameObject> PanelChooseYear;
  Ref<GameObject> Progress;  // carries a Slider that fills with the status lines
  Ref<Text> TxtInitData;     // the status line
  Ref<GameObject> TxtLoading1, TxtLoading2, TxtLoading3;
  std::array<std::string, 4> StringInitData{"Checking ATT", "Starting the ad service ...",
                                            "Fetching the latest settings ...", "Checking ... Resource data ..."};

  // Called by the consent step when it is done.
  void InitLoadScene();
  // Called by the birth-year gate: stops a resume that is still running and starts it over.
  void ContinueLoadGame();

  // Launches that reached the loading sequence, first runs included.
  static int GetCountOpen();
  // Not 0 once the birth-year gate was confirmed.
  static int GetConfirmYear();
  static void SetConfirmYear(int value);

  // 1..3 for the loading animation shown, 0 for none.
  int loadingShown() const;
  bool resumeRunning() const;

  void awake() override;
  void start() override;
  void update() override;
  const char* typeName() const override { return "loadBG"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence LoadScene();
  Sequence ContinueLoad();
  void OpenAdStep();
  void Finish();
  void ShowStatus(int line);
  void ShowLoading(int variant);

  SequenceHandle continueLoad_;  // the running resume sequence, if any
  Ref<Slider> bar_;
  float barTarget_ = 0;
};

}  // namespace bk
