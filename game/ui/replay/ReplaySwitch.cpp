/*
 * Builds the settings row for the replay toggle and keeps its picture in step with
 * KOReplay::Enabled. The row holds no on/off state of its own: a press flips the stored setting,
 * then show reads it back to choose the picture.
 */
#include "game/ui/replay/ReplaySwitch.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/replay/KOReplay.hpp"

namespace bk {

ReplaySwitch& ReplaySwitch::Build(Transform& card, Vec2 pos) {
  RectTransform& row = PanelKit::node("ReplayRow", card, pos, {620, 80});
  auto& s = row.gameObject().addComponent<ReplaySwitch>();
  Text& label = PanelKit::text("Label", row.transform(), "Knock-out replay", 40, 0x2B2137, {-80, 0}, {420, 60});
  label.alignment = TextAlign::Left;
  Image& face = PanelKit::image("BtnReplay", row.transform(), "ui/replay/switch_on", {220, 0}, {150, 76}, true);
  auto& b = face.gameObject().addComponent<Button>();
  b.transition = Selectable::Transition::Scale;
  s.btnReplay = &b;
  s.Pictures[0] = &SpriteLibrary::get("ui/replay/switch_off");
  s.Pictures[1] = &SpriteLibrary::get("ui/replay/switch_on");
  return s;
}

void ReplaySwitch::awake() {
  if (Button* b = btnReplay.get())
    b->onClick.addListener([this] {
      // The setting is read inside the callback, so it is flipped from its value when the wait
      // ends, not from its value at the press.
      AdGate::AfterInterstitial(*this, [this] {
        KOReplay::SetEnabled(!KOReplay::Enabled());
        show();
      });
    });
}

// Redrawing on enable picks up a change made elsewhere while the row was hidden.
void ReplaySwitch::onEnable() { show(); }

void ReplaySwitch::show() {
  Button* b = btnReplay.get();
  Image* im = b ? b->gameObject().getComponent<Image>() : nullptr;
  if (const Sprite* p = Pictures[KOReplay::Enabled() ? 1 : 0]; im && p) im->sprite = p;
}

bool ReplaySwitch::snapshot(nlohmann::json& out) const {
  out = {{"on", KOReplay::Enabled()}};
  return true;
}

}  // namespace bk
