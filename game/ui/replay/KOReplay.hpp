#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Drawable.hpp"

namespace bk {

class Button;
class FrameRecorder;
class ReplayLook;
class Text;
class Transform;

// The knock-out replay. While a round is live the frames drawn go into a fixed ring (the engine's
// FrameRecorder, made once). A knock-out holds the end-of-round panels back: the recording runs on
// for Tail seconds, then the last Lead + Tail seconds play again at Speed over the live game (which
// goes on unseen underneath), in the replay look, until the clip ends or a tap skips it; then the
// panels come as they always do. The clip stays until the character is back in play, so the
// knock-out panel's BtnReplaySave can write it into the pictures folder as an animated GIF.
//
// The stored switch "ReplayKO" (the settings' BtnReplay) turns all of it off: no recording, no
// replay, no save button. It is on by default in a window; headless runs get it when a script sets
// it, so that their timing stays as it was.
class KOReplay final : public Component, public Drawable {
 public:
  static inline Instance<KOReplay> Ins;
  // The default of the stored switch (the window's game turns it on).
  static inline bool OnByDefault = false;
  static bool Enabled();
  static void SetEnabled(bool on);

  // Scene values.
  float Lead = 2.5f;   // seconds before the knock-out shown again
  float Tail = 1.0f;   // and after it
  float Speed = 0.5f;  // the replay's speed
  Ref<ReplayLook> look;
  Ref<Button> btnSave;  // on the knock-out panel

  // Builds the replay's canvas and the save button on the knock-out card `koCard` (when given).
  static KOReplay& Install(GameObject& controllers, Transform* koCard);

  ~KOReplay() override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void submit(RenderQueue& queue) override;

  bool playing() const { return playing_; }
  bool pending() const { return pending_; }
  int recorded() const;
  // Skips the rest of the replay (a tap; BtnReplaySkip).
  void Skip();
  // Writes the last replay into the pictures folder; the button shows how it went.
  void Save();
  const std::string& savedPath() const { return savedPath_; }
  const std::string& saveResult() const { return saveResult_; }

  const char* typeName() const override { return "KOReplay"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void record(bool on);
  void start();
  void finish();
  void showSave();
  Text* saveLabel() const;
  double clock() const;

  std::unique_ptr<FrameRecorder> recorder_;
  bool recording_ = false, playing_ = false, pending_ = false, clip_ = false;
  int knockOutsSeen_ = 0;
  double knockOutAt_ = 0, clipFrom_ = 0, clipTo_ = 0, played_ = 0, shown_ = 0;
  int replays_ = 0, skips_ = 0;
  std::string savedPath_, saveResult_;
};

}  // namespace bk
