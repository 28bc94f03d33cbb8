/*
 * Steps through child pages by switching their active state, with iSS as the current index. Waking
 * computes the page positions, paints the dots, wires the buttons and lastly lets the subclass
 * collect its entries. Each arrow press changes iSS, redraws through showPage, corrects the arrows
 * and then calls the ActionNext hook. Closing hides the panel before the ActiocClose hook runs.
 */
#include "game/ui/ScrollViewPaert.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"

namespace bk {

namespace {}  // namespace

int ScrollViewPaert::pageCount() const { return transform().childCount(); }

void ScrollViewPaert::awake() {
  int n = pageCount();
  // Five pages give a spacing of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1. With one page or
  // none the spacing is 1, which avoids dividing by zero.
  distance = n > 1 ? 1.f / static_cast<float>(n - 1) : 1.f;
  pos.clear();
  for (int i = 0; i < n; ++i) pos.push_back(static_cast<float>(i) * distance);
  imDotOff.clear();
  if (GameObject* dots = ParentDotOff.get())
    for (int i = 0; i < dots->transform().childCount(); ++i)
      imDotOff.emplace_back(dots->transform().child(i)->gameObject().getComponent<Image>());
  markDots();
  if (Button* b = btn_Clone.get()) b->onClick.addListener([this] { close(); });
  if (Button* b = nextLeft.get()) b->onClick.addListener([this] { btnLeft(); });
  if (Button* b = nextRight.get()) b->onClick.addListener([this] { btnRight(); });
  SetActive(nextLeft.get(), iSS > 0);
  SetActive(nextRight.get(), iSS < n - 1);
  collect();
}

void ScrollViewPaert::onEnable() {
  // Keeps x but zeroes y and z at every showing.
  Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x, 0, 0});
}

void ScrollViewPaert::markDots() {
  for (size_t i = 0; i < pos.size(); ++i) {
    // A page counts as current within half a spacing of scollPos: with five pages and scollPos 0,
    // only page 0 lies under 0.125. This reads scollPos, while showPage goes by iSS.
    bool here = std::fabs(scollPos - pos[i]) < distance / 2;
    if (here)
      if (Scrollbar* s = Scoll.get()) s->setValue(pos[i]);
    if (i < imDotOff.size())
      if (Image* d = imDotOff[i].get()) d->setSprite(here ? dotOn : dotOff);
  }
}

void ScrollViewPaert::showPage() {
  // Page states are first set here, on a step; waking leaves them as they were.
  for (int i = 0; i < pageCount(); ++i) transform().child(i)->gameObject().setActive(i == iSS);
  for (size_t i = 0; i < imDotOff.size(); ++i)
    if (Image* d = imDotOff[i].get()) d->setSprite(static_cast<int>(i) == iSS ? dotOn : dotOff);
  // The bar follows the page, so it reads the same as the dots.
  if (Scrollbar* s = Scoll.get(); s && iSS < static_cast<int>(pos.size())) s->setValue(pos[iSS]);
}

void ScrollViewPaert::btnRight() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (iSS < pageCount() - 1) {
    ++iSS;
    showPage();
    SetActive(nextLeft.get(), true);
  }
  // Checked even when no step was taken, so a press on the last page still corrects the arrows.
  // With a single page both end up hidden.
  if (iSS == pageCount() - 1) {
    SetActive(nextRight.get(), false);
    SetActive(nextLeft.get(), pageCount() > 1);
  }
  ActionNext();
}

void ScrollViewPaert::btnLeft() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (iSS > 0) {
    --iSS;
    showPage();
    SetActive(nextRight.get(), true);
  }
  if (iSS == 0) {
    SetActive(nextRight.get(), pageCount() > 1);
    SetActive(nextLeft.get(), false);
  }
  ActionNext();
}

void ScrollViewPaert::close() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
  if (GameObject* g = ObjPanelClose.get()) g->setActive(false);
  ActiocClose();
}

bool ScrollViewPaert::snapshot(nlohmann::json& out) const {
  out["page"] = iSS;
  out["pages"] = pageCount();
  Button* l = nextLeft.get();
  Button* r = nextRight.get();
  out["leftArrow"] = l && l->gameObject().activeSelf();
  out["rightArrow"] = r && r->gameObject().activeSelf();
  return true;
}

}  // namespace bk
