#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// Swaps the animated idle figure for the live ragdoll. Until the animated figure exists this only
// counts the two requests the health code makes, so their order and number can be checked.
class ChangeAni : public Component {
 public:
  static inline Instance<ChangeAni> Ins;

  bool isActiveAni = false;  // the animated idle figure shows instead of the ragdoll
  int ativeCalls = 0;        // ActionAtive: leave the idle figure for the ragdoll
  int ativeCharCalls = 0;    // ActionAtiveChar: hide the current character's figure

  void awake() override { Ins = this; }
  void ActionAtive();  // the ragdoll goes live (MousePos::CheckThungRac)
  void ActionAtiveChar() { ++ativeCharCalls; }

  const char* typeName() const override { return "ChangeAni"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
