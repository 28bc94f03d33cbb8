/*
 * Tracks enabled drawables in slot arrays and gathers their items into one queue per frame. Each
 * drawable carries its owner and slot index, so a removal nulls its slot without searching or
 * shifting, and compact() closes the holes before the next collect. Drawables without an owner sit
 * in a shared waiting list under the same scheme until a constructor adopts them. Drawn and merely
 * recorded frames both go through collect().
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/render/Drawable.hpp"
#include "engine/render/FrameRecorder.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace bk {

namespace {

RenderSystem* g_current = nullptr;

// Drawables enabled while no render system exists. Never destroyed: drawables that outlive
// static destruction still unregister safely.
struct Waiting {
  std::vector<Drawable*> list;
  size_t holes = 0;
};
Waiting& waiting() {
  static Waiting* w = new Waiting();
  return *w;
}

}  // namespace

RenderSystem::RenderSystem() {
  previous_ = g_current;
  g_current = this;
  drawables_.reserve(1024);
  queue_.reserve(2048, 8192, 16384);
  // Take the drawables that waited for a system.
  Waiting& w = waiting();
  // Null entries were removed while waiting; the others keep their relative order, which later
  // breaks sorting ties.
  for (Drawable* d : w.list)
    if (d) {
      d->renderOwner_ = this;
      d->renderSlot_ = static_cast<int>(drawables_.size());
      drawables_.push_back(d);
    }
  w.list.clear();
  w.holes = 0;
}

RenderSystem::~RenderSystem() {
  // Must come before the add() calls below, which would otherwise append to the vector being
  // walked.
  if (g_current == this) g_current = previous_;
  // Hand the registered drawables on so they are still drawn by whoever renders next.
  for (Drawable* d : drawables_) {
    if (!d) continue;
    // add() ignores a drawable whose slot is not negative, so the slot is reset first.
    d->renderSlot_ = -1;
    d->renderOwner_ = nullptr;
    add(d);
  }
}

RenderSystem* RenderSystem::current() { return g_current; }

void RenderSystem::add(Drawable* d) {
  if (!d || d->renderSlot_ >= 0) return;
  if (RenderSystem* s = g_current) {
    d->renderOwner_ = s;
    d->renderSlot_ = static_cast<int>(s->drawables_.size());
    s->drawables_.push_back(d);
  } else {
    Waiting& w = waiting();
    // Compacts only when more than 64 holes fill over half the list: 70 holes in 130 entries
    // qualify, 70 in 150 do not.
    if (w.holes > 64 && w.holes * 2 > w.list.size()) {
      size_t out = 0;
      for (Drawable* x : w.list)
        if (x) {
          x->renderSlot_ = static_cast<int>(out);
          w.list[out++] = x;
        }
      w.list.resize(out);
      w.holes = 0;
    }
    d->renderOwner_ = nullptr;
    d->renderSlot_ = static_cast<int>(w.list.size());
    w.list.push_back(d);
  }
}

void RenderSystem::remove(Drawable* d) {
  // Runs before the slot check, so a cover that was never registered is cleared too.
  if (g_current && g_current->cover_ == d) g_current->cover_ = nullptr;
  if (!d || d->renderSlot_ < 0) return;
  size_t slot = static_cast<size_t>(d->renderSlot_);
  if (RenderSystem* s = d->renderOwner_) {
    if (slot < s->drawables_.size() && s->drawables_[slot] == d) {
      // Nulling rather than erasing keeps every other slot index valid, even when a submit
      // disables a drawable during collect().
      s->drawables_[slot] = nullptr;
      ++s->holes_;
    }
  } else {
    Waiting& w = waiting();
    if (slot < w.list.size() && w.list[slot] == d) {
      w.list[slot] = nullptr;
      ++w.holes;
    }
  }
  d->renderSlot_ = -1;
  d->renderOwner_ = nullptr;
}

void RenderSystem::compact() {
  if (holes_ == 0) return;
  size_t out = 0;
  for (Drawable* d : drawables_) {
    if (!d) continue;
    d->renderSlot_ = static_cast<int>(out);
    // Safe in place, since out never passes the position being read.
    drawables_[out++] = d;
  }
  drawables_.resize(out);
  holes_ = 0;
}

int RenderSystem::drawableCount() const { return static_cast<int>(drawables_.size() - holes_); }

RenderQueue& RenderSystem::collect() {
  queue_.clear();
  compact();
  if (cover_) {
    cover_->submit(queue_);
    return queue_;
  }
  // By index: a submit may enable another drawable, which then appends.
  for (size_t i = 0; i < drawables_.size(); ++i)
    if (Drawable* d = drawables_[i]) d->submit(queue_);
  return queue_;
}

void RenderSystem::render(RenderDevice& device) {
  // A window spreads new pictures over frames; a screenshot shows every one.
  const bool window = device.window() != nullptr && screenshotPath_.empty();
  // A budget of 0 lifts the time limit, so no picture is put off to a later frame.
  SpriteLibrary::startFrame(window ? kRasterMsPerFrame : 0);
  device.beginFrame();
  collect();
  if (recorder_ && !cover_) recorder_->record(queue_);
  device.draw(queue_);
  if (!screenshotPath_.empty()) {
    screenshotSaved_ = device.screenshot(screenshotPath_);
    // An empty path means no request, so each request saves one frame.
    screenshotPath_.clear();
  }
  device.present();
  if (window) SpriteLibrary::prepareWaiting();
}

void RenderSystem::recordUndrawn() {
  if (!recorder_ || cover_) return;
  SpriteLibrary::startFrame(0);
  collect();
  recorder_->record(queue_);
}

}  // namespace bk
