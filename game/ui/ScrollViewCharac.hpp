#pragma once
#include <vector>

#include "game/ui/ScrollViewPaert.hpp"

namespace bk {

class CharSpine;

// The character picker: keeps its entries (ListChaSpine) and pops the profile panel's tiles back
// in on close.
class ScrollViewCharac : public ScrollViewPaert {
 public:
  std::vector<Ref<CharSpine>> ListChaSpine;
  const char* typeName() const override { return "ScrollViewCharac"; }

 protected:
  void collect() override;
  void ActiocClose() override;
};

}  // namespace bk
