/*
 * Turns each back press into one step: close the top panel, leave a held one, or ask about
 * quitting. Ensure makes the single instance and later calls return it through Ins, which awake
 * sets. From then on update polls the input and passes each press to Back, which records the
 * outcome for snapshot.
 */
#include "game/ui/BackChain.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/QuitConfirm.hpp"

namespace bk {

BackChain& BackChain::Ensure(Runtime& runtime) {
  if (BackChain* b = Ins) return *b;
  Canvas& canvas = Canvas::create(runtime.activeScene(), "BackCanvas", kCanvasOrder);
  runtime.dontDestroyOnLoad(&canvas.gameObject());
  GameObject& g = canvas.gameObject();
  // Inactive while it is being assembled, and switched on only once confirm is set, so no press is
  // handled without the quit question.
  g.setActive(false);
  auto& chain = g.addComponent<BackChain>();
  chain.confirm = &QuitConfirm::Build(g.transform());
  g.setActive(true);
  return chain;
}

void BackChain::awake() { Ins = this; }

void BackChain::update() {
  if (Input::backPressed()) Back();
}

void BackChain::Back() {
  ++presses;
  switch (CloseOnBack::PressTop()) {
    case CloseOnBack::Result::Closed: last = "closed"; break;
    case CloseOnBack::Result::Held: last = "held"; break;
    case CloseOnBack::Result::NoPanel:
      last = "asked";
      if (QuitConfirm* q = confirm.get()) q->Show();
      break;
  }
}

bool BackChain::snapshot(nlohmann::json& out) const {
  out["presses"] = presses;
  out["last"] = last;
  return true;
}

}  // namespace bk
