#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderQueue.hpp"

namespace bk {

class Drawable;
class FrameRecorder;
class RenderDevice;

// Owns the frame's render queue and the list of enabled drawables. render() clears the queue,
// asks every drawable to submit (in registration order, which breaks ties of layer and order),
// sorts, draws and presents. Drawables that register while no render system exists wait and are
// taken by the next one constructed; the newest live system is current().
class RenderSystem {
 public:
  RenderSystem();
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem* current();
  // Drawables call these when they are enabled and disabled; repeated calls do nothing.
  static void add(Drawable* d);
  static void remove(Drawable* d);

  // A window's frame rasterises new pictures for at most kRasterMsPerFrame on its draws (what is
  // left waits a frame); pictures asked for but not drawn yet are made ahead on another thread.
  static constexpr double kRasterMsPerFrame = 8;
  void render(RenderDevice& device);
  // Clears the queue and collects every drawable's items without drawing.
  RenderQueue& collect();
  // Saves the next rendered frame to a PNG before it is presented.
  void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  bool lastScreenshotSaved() const { return screenshotSaved_; }

  // While a cover is set, a frame shows only what the cover submits (a replay over the live scene,
  // which goes on underneath unseen). A cover that is disabled or destroyed stops covering.
  void setCover(Drawable* d) { cover_ = d; }
  Drawable* cover() const { return cover_; }
  // Every frame collected while a recorder is attached is copied into it, except covered ones.
  // The recorder must outlive its attachment (detach with null).
  void attachRecorder(FrameRecorder* r) { recorder_ = r; }
  FrameRecorder* recorder() const { return recorder_; }
  // For the frames that are not drawn (headless runs draw only screenshots): collects and records
  // the frame when a recorder is attached; nothing otherwise.
  void recordUndrawn();

  RenderQueue& queue() { return queue_; }
  int drawableCount() const;

 private:
  void compact();
  RenderQueue queue_;
  std::vector<Drawable*> drawables_;
  size_t holes_ = 0;
  RenderSystem* previous_ = nullptr;
  Drawable* cover_ = nullptr;
  FrameRecorder* recorder_ = nullptr;
  std::string screenshotPath_;
  bool screenshotSaved_ = false;
};

}  // namespace bk
