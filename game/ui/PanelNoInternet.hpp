#pragma once
#include "engine/core/Component.hpp"

namespace bk {

class Transform;

// The offline panel: a card telling the player the device has no network. It pops in each time it
// is switched on, so the connection check's replay every 1.3 s reads as a nudge.
class PanelNoInternet : public Component {
 public:
  // Builds the panel (hidden) under the canvas root.
  static PanelNoInternet& create(Transform& canvas);

  void onEnable() override;
  const char* typeName() const override { return "PanelNoInternet"; }

 private:
  Transform* card_ = nullptr;
};

}  // namespace bk
