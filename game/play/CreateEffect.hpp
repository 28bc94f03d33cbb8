#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace bk {

class GameObject;

// The effects spawner. For now it places the starry night background; the explosions, splats,
// wounds and their timers come with the effects work, as further operations of this class.
class CreateEffect : public Component {
 public:
  static inline CreateEffect* Ins = nullptr;
  std::string bgNgoiSao = "bgNgoiSao";

  void awake() override;
  void onDestroy() override;
  // The starry background at the spawner's pose; the caller keeps it (MainUi::BGNgoiSao).
  GameObject* CreatebgNgoiSao();
  const char* typeName() const override { return "CreateEffect"; }
};

}  // namespace bk
