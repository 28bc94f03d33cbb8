#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Slot.hpp"

namespace bk {

// The character's mouth. Until its looks exist it counts the scared-mouth requests that
// actionSoHai (bound when it wakes) delivers.
class AniMouth : public Component {
 public:
  static inline Slot<> actionSoHai;
  // The normal and idle mouths the character controller asks for (bound when it wakes).
  static inline Slot<> actionNormal, actionIdle;
  static inline Instance<AniMouth> Ins;

  int soHaiCalls = 0;
  int miengAnCalls = 0;  // eating mouth requests

  void awake() override;
  void onDestroy() override;
  void SoHai() { ++soHaiCalls; }
  void MiengAn() { ++miengAnCalls; }
  int idleDieCalls = 0, miengNguCalls = 0, normalCalls = 0, idleCalls = 0;
  void IdleDie() { ++idleDieCalls; }
  void MiengNgu() { ++miengNguCalls; }

  const char* typeName() const override { return "AniMouth"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  static inline AniMouth* bound_ = nullptr;
};

}  // namespace bk
