#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderQueue.hpp"

namespace bk {

// The last seconds of what was drawn, to be shown again: a fixed ring of frames, each one the
// world items of a render queue (texture page and coordinates, colours, sort keys, vertices, text)
// with the camera and the time it was drawn at. Storage is sized once when the recorder is made,
// so recording a frame allocates nothing; a frame that does not fit pushes the oldest ones out,
// and one larger than the whole store is left out (and counted). Interface (screen) items are not
// kept: a replay shows the scene, not the buttons that were over it.
//
// Played back, a frame is appended to a queue exactly as it was submitted, with the camera it was
// recorded with; nothing is simulated again. Texture coordinates point into the sprite atlas, so a
// frame recorded before the atlas was packed again (a change of window density) is not played.
class FrameRecorder {
 public:
  // The game scene draws a few dozen world items (about 200 vertices) a frame; these hold about
  // four seconds of a busy one (some 8 MB) and fewer seconds of a busier one.
  struct Capacity {
    int frames = 240;  // 4 s at 60 frames a second
    int items = 24 * 1024;
    int vertices = 192 * 1024;
    int indices = 288 * 1024;
    int texts = 2 * 1024;
    int textBytes = 32 * 1024;
  };
  struct Frame {
    double time = 0;  // unscaled seconds
    int64_t number = -1;
    RenderQueue::View view;
    int screenWidth = 0, screenHeight = 0;
    uint32_t atlasResets = 0;
    int items() const { return static_cast<int>(count[kItems]); }

   private:
    friend class FrameRecorder;
    uint32_t start[5] = {}, count[5] = {};
  };

  explicit FrameRecorder(Capacity c);
  FrameRecorder() : FrameRecorder(Capacity{}) {}
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Keeps the world items of the queue as the frame now (Time's frame and unscaled time, the main
  // camera, the screen size). A second call in the same frame (a screenshot) keeps nothing.
  // False when the frame was left out.
  bool record(const RenderQueue& q);
  // Forgets every frame (the storage stays).
  void clear();

  int frameCount() const { return count_; }
  // 0 is the oldest frame kept.
  const Frame& frame(int i) const;
  // The newest frame drawn at or before `time`; -1 when every frame is later (or none is kept).
  int frameAt(double time) const;
  // Whether the frame's pictures are still where it was recorded.
  bool playable(int i) const;
  // Appends frame i's items to `out` and gives `out` the frame's camera (world items need nothing
  // else: a screen of another size sees the same height). False, with nothing appended, when the
  // frame is not playable.
  bool replay(int i, RenderQueue& out) const;

  // Frames left out because one alone is larger than the store.
  int tooLarge() const { return tooLarge_; }
  // The memory held, in bytes.
  size_t bytes() const;

 private:
  enum Pool { kItems, kVertices, kIndices, kTexts, kChars };
  bool reserve(Frame& f, const uint32_t need[5]);
  Frame& slot(int i) { return frames_[static_cast<size_t>((first_ + i) % static_cast<int>(frames_.size()))]; }

  std::vector<RenderQueue::Item> items_;
  std::vector<RenderQueue::Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<RenderQueue::TextRun> texts_;
  std::vector<char> chars_;
  uint32_t capacity_[5] = {};
  uint32_t head_[5] = {};
  std::vector<Frame> frames_;
  int first_ = 0, count_ = 0;
  int64_t lastNumber_ = -1;
  int tooLarge_ = 0;
};

}  // namespace bk
