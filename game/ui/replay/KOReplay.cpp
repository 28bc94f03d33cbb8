/*
 * Plays the moments around a knock-out again over the running game. update() moves through the
 * states: recording, pending while the tail is still recorded, playing, then holding the clip
 * until recording starts again. The clip is no copy but a span of times inside the recorder's
 * ring, so recording has to stay off for as long as the clip is played or can be saved. submit()
 * draws the current frame while the replay covers the game, and the same flags hold back the
 * panels and show the save button.
 */
#include "game/ui/replay/KOReplay.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/PicturesFolder.hpp"
#include "engine/render/FrameRecorder.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/data/SceneValues.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/replay/ReplayGif.hpp"
#include "game/ui/replay/ReplayLook.hpp"

namespace bk {

namespace {

constexpr const char* kSaveLabel = "SAVE GIF";
// A clip shorter than this is not worth a replay (a knock-out right after the round began).
constexpr double kShortestClip = 0.25;

}  // namespace

bool KOReplay::Enabled() { return SaveData::GetReplayKO(OnByDefault ? 1 : 0) != 0; }

void KOReplay::SetEnabled(bool on) { SaveData::SetReplayKO(on ? 1 : 0); }

// awake() hooks up the buttons through look and btnSave, so it has to run after both are set here.
// Without a card there is no save button, and the code that uses it checks for that.
KOReplay& KOReplay::Install(GameObject& controllers, Transform* koCard) {
  auto& r = controllers.addComponent<KOReplay>();
  const SceneValues v("scene/replay.json");
  r.Lead = std::max(0.f, v.number("Lead", r.Lead));
  r.Tail = std::max(0.f, v.number("Tail", r.Tail));
  // The lower limit keeps the replay moving: at a speed of 0 it would never reach the end of its
  // clip. At 0.5, a clip of 3.5 seconds takes 7 to play.
  r.Speed = std::clamp(v.number("Speed", r.Speed), 0.1f, 2.f);
  r.look = &ReplayLook::Build(controllers.scene());
  if (koCard) {
    Button& save = PanelKit::button("BtnReplaySave", *koCard, PanelKit::kBlue, kSaveLabel, {352, -255}, {196, 112});
    save.gameObject().setActive(false);
    r.btnSave = &save;
  }
  return r;
}

// The render system holds a plain pointer to the recorder, so it is detached before the recorder
// is freed, but only if the one attached is still this one.
KOReplay::~KOReplay() {
  if (RenderSystem* rs = RenderSystem::current(); rs && recorder_ && rs->recorder() == recorder_.get())
    rs->attachRecorder(nullptr);
}

void KOReplay::awake() {
  Ins = this;
  // The old value is kept with "or", so a hold asked for by someone else is not cancelled here.
  MousePos::HoldKnockOutPanels.set(this, [this](bool& hold) { hold = hold || pending_ || playing_; });
  if (ReplayLook* l = look.get())
    if (Button* b = l->btnSkip.get()) b->onClick.addListener([this] { Skip(); });
  if (Button* b = btnSave.get())
    b->onClick.addListener([this] {
      SoundManager::ButtonClick();
      Save();
    });
  if (ReplayLook* l = look.get()) l->setSpeed(Speed);
}

// Takes over the present count, so knock-outs from before this was enabled do not start a replay.
void KOReplay::onEnable() {
  if (MousePos* m = MousePos::Ins) knockOutsSeen_ = m->knockOuts;
}

void KOReplay::onDisable() {
  if (playing_) finish();
  pending_ = false;
  record(false);
}

double KOReplay::clock() const { return Time::unscaledTime(); }

int KOReplay::recorded() const { return recorder_ ? recorder_->frameCount() : 0; }

// The recorder is made on first use and then kept. Switching off only detaches it, which leaves
// its frames readable for the replay and the GIF. Without a render system recording_ stays false,
// and a knock-out then starts nothing.
void KOReplay::record(bool on) {
  if (on && !recorder_) recorder_ = std::make_unique<FrameRecorder>();
  RenderSystem* rs = RenderSystem::current();
  if (rs && on) rs->attachRecorder(recorder_.get());
  if (rs && !on && recorder_ && rs->recorder() == recorder_.get()) rs->attachRecorder(nullptr);
  recording_ = on && rs;
}

void KOReplay::update() {
  MousePos* mouse = MousePos::Ins;
  const int knockOuts = mouse ? mouse->knockOuts : 0;
  // While switched off the knock-out count is still followed, so switching on later does not
  // replay an old knock-out.
  if (!Enabled()) {
    if (playing_) finish();
    pending_ = clip_ = false;
    knockOutsSeen_ = knockOuts;
    record(false);
    showSave();
    return;
  }
  if (knockOuts != knockOutsSeen_) {
    knockOutsSeen_ = knockOuts;
    // The count above is taken over in any case, so a knock-out during the tail or a replay is
    // passed over and not queued for later.
    if (recording_ && !pending_ && !playing_) {
      pending_ = true;
      knockOutAt_ = clock();
    }
  }
  if (pending_ && clock() >= knockOutAt_ + Tail) start();
  if (playing_) {
    // Two clocks run here: played_ is time within the recording and goes at Speed, shown_ is real
    // time. At 0.5, one real second moves them by 0.5 and 1.
    played_ += Time::unscaledDeltaTime() * Speed;
    shown_ += Time::unscaledDeltaTime();
    const int i = recorder_->frameAt(clipFrom_ + played_);
    // A negative index means a time before the first frame and counts as frame 0. A frame that
    // cannot be played ends the replay early, as the end of the clip does.
    if (clipFrom_ + played_ >= clipTo_ || !recorder_->playable(i < 0 ? 0 : i)) {
      finish();
    } else if (ReplayLook* l = look.get()) {
      l->show(static_cast<float>(shown_), static_cast<float>(played_ / (clipTo_ - clipFrom_)));
    }
  }
  // The clip is kept (and can be saved) until the character can be hurt again.
  if (!pending_ && !playing_ && (!clip_ || (HpBodyCTL::Ins && HpBodyCTL::Ins->OnAccept))) {
    // The clip is given up before recording resumes, because new frames go into the ring that
    // holds it.
    clip_ = false;
    record(true);
  }
  showSave();
}

void KOReplay::start() {
  pending_ = false;
  // Recording stops before any index is taken, so the frames cannot shift under the clip.
  record(false);
  const int n = recorded();
  if (n < 2) return;
  // A knock-out at 10.0 with a Lead of 2.5 starts the clip at the frame for 7.5. If the recording
  // does not reach back that far, the oldest frame is used.
  const int first = std::max(0, recorder_->frameAt(knockOutAt_ - Lead));
  clipFrom_ = recorder_->frame(first).time;
  clipTo_ = recorder_->frame(n - 1).time;
  // Set before the length check below, so a clip too short to play can still be saved. The button
  // is made ready again because a successful save of the last clip disabled it.
  clip_ = true;
  savedPath_.clear();
  saveResult_.clear();
  if (Button* b = btnSave.get()) b->interactable = true;
  if (Text* t = saveLabel()) t->setText(kSaveLabel);
  if (clipTo_ - clipFrom_ < kShortestClip || !recorder_->playable(first)) return;
  playing_ = true;
  played_ = shown_ = 0;
  ++replays_;
  if (ReplayLook* l = look.get()) {
    l->gameObject().setActive(true);
    l->show(0, 0);
  }
  if (RenderSystem* rs = RenderSystem::current()) rs->setCover(this);
}

void KOReplay::finish() {
  playing_ = false;
  // The cover is cleared only if it is still this one, so another drawable that took over stays in
  // place.
  if (RenderSystem* rs = RenderSystem::current(); rs && rs->cover() == this) rs->setCover(nullptr);
  if (ReplayLook* l = look.get()) l->gameObject().setActive(false);
}

void KOReplay::Skip() {
  if (!playing_) return;
  ++skips_;
  finish();
}

// The look's canvas is submitted after the recorded frame, as the game's own drawing is covered
// during the replay.
void KOReplay::submit(RenderQueue& queue) {
  if (!playing_ || !recorder_) return;
  recorder_->replay(std::max(0, recorder_->frameAt(clipFrom_ + played_)), queue);
  if (ReplayLook* l = look.get())
    if (Canvas* c = l->canvas.get()) c->submitAlone(queue);
}

Text* KOReplay::saveLabel() const {
  Button* b = btnSave.get();
  return b ? PanelKit::label(*b) : nullptr;
}

void KOReplay::showSave() {
  Button* b = btnSave.get();
  if (!b) return;
  const bool want = clip_ && !playing_ && Enabled();
  // Runs on each update, so the object is touched only when its state has to change.
  if (b->gameObject().activeSelf() != want) b->gameObject().setActive(want);
}

// Works straight from the ring between the clip's two times. After a success the button is
// disabled, so a press cannot write the same clip twice; after a failure it stays usable for
// another try.
void KOReplay::Save() {
  if (!clip_ || !recorder_) {
    saveResult_ = "no replay to save";
    return;
  }
  ReplayGif::Result r = ReplayGif::Save(*recorder_, clipFrom_, clipTo_, Speed, PicturesFolder::find(), Clock::now());
  Text* label = saveLabel();
  if (r.ok) {
    savedPath_ = r.path;
    saveResult_ = "saved";
    std::printf("replay saved: %s\n", r.path.c_str());
    if (label) label->setText("SAVED!");
    if (Button* b = btnSave.get()) b->interactable = false;
  } else {
    savedPath_.clear();
    saveResult_ = r.error;
    std::fprintf(stderr, "replay: %s\n", r.error.c_str());
    if (label) label->setText("FAILED");
  }
}

bool KOReplay::snapshot(nlohmann::json& out) const {
  out = {{"enabled", Enabled()},
         {"recording", recording_},
         {"frames", recorded()},
         {"playing", playing_},
         {"pending", pending_},
         {"speed", Speed},
         {"clip", clip_},
         {"clipSeconds", clip_ ? clipTo_ - clipFrom_ : 0.0},
         {"played", played_},
         {"replays", replays_},
         {"skips", skips_},
         {"savedPath", savedPath_},
         {"saveResult", saveResult_},
         {"tooLarge", recorder_ ? recorder_->tooLarge() : 0}};
  return true;
}

}  // namespace bk
