#pragma once
#include <vector>

#include "game/ui/ScrollViewPaert.hpp"

namespace bk {

class BackGroundBtn;

// The background picker: numbers its entries by their order under ObjPanelClose (the entry's
// background index) and pops the profile panel's tiles back in on close.
class ScrollViewDecor : public ScrollViewPaert {
 public:
  std::vector<Ref<BackGroundBtn>> backGroundBtns;
  const char* typeName() const override { return "ScrollViewDecor"; }

 protected:
  void collect() override;
  void ActiocClose() override;
};

}  // namespace bk
