/*
 * Registers the HUD for global access and writes the saved coin balance to its counter, once at
 * start and again whenever a caller asks.
 */
#include "game/ui/MainUi.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

void MainUi::awake() { Ins = this; }

void MainUi::start() { TextGoldTime(); }

// Clears Ins only while it still points here, so a HUD that woke later stays registered.
void MainUi::onDestroy() {
  if (Ins == this) Ins = nullptr;
}

void MainUi::TextGoldTime() {
  if (Text* t = textGold.get()) t->setText(std::to_string(SaveData::GetCoindGold()));
}

bool MainUi::snapshot(nlohmann::json& out) const {
  out["IsClick"] = IsClick;
  out["IsBoomHatNhan"] = IsBoomHatNhan;
  out["IsSaoRoi"] = IsSaoRoi;
  GameObject* bg = BGNgoiSao.get();
  out["BGNgoiSao"] = bg && bg->activeInHierarchy();
  return true;
}

}  // namespace bk
