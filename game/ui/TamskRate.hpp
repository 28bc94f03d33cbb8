#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class RateManager;
class GameObject;

// Opens the second rating pop-up: makes it under canvasTrans the first time, then shows it.
class TamskRate : public Component {
 public:
  Ref<GameObject> canvasTrans;  // the node the pop-up is made under

  void CallRatePopup();
  const char* typeName() const override { return "TamskRate"; }

 private:
  Ref<RateManager> popup_;
};

}  // namespace bk
