#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class Image;
class Scrollbar;

// A paged picker: its own children are the pages, one shown at a time. The arrows step through
// them (the left arrow hides on the first page, the right one on the last), the dots under
// ParentDotOff mark the page, and the close button hides ObjPanelClose. The variants collect
// their entries under ObjPanelClose and pop the profile panel's tiles back in on close.
class ScrollViewPaert : public Component {
 public:
  std::vector<float> pos;  // page i at i / (pages - 1)
  float distance = 1;
  float scollPos = 0;
  int iSS = 0;
  std::vector<Ref<Image>> imDotOff;
  std::string dotOn = "ui/dot_on", dotOff = "ui/dot_off";
  Ref<Scrollbar> Scoll;
  Ref<Button> nextLeft, nextRight, btn_Clone;
  Ref<GameObject> ObjPanelClose, ParentDotOff;

  void awake() override;
  void onEnable() override;

  void btnRight();
  void btnLeft();
  int pageCount() const;

  const char* typeName() const override { return "ScrollViewPaert"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  virtual void ActionNext() {}
  virtual void ActiocClose() {}
  // Collects the entries under ObjPanelClose (after the pages are set up).
  virtual void collect() {}

 private:
  void markDots();
  void showPage();
  void close();
};

}  // namespace bk
