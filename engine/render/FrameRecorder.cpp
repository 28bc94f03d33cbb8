/*
 * Copies the world items of a render queue into five fixed pools and appends them to a queue again
 * on replay. A frame is one unbroken range in each pool, described by its start and count.
 * record() adds up what the queue needs, reserve() claims the ranges and drops the frames lying in
 * them, and only then is the data copied. Offsets are stored relative to the frame, and replay()
 * shifts them to the end of the target's arrays, so the target may already hold items.
 */
#include "engine/render/FrameRecorder.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Camera.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace bk {

namespace {

// Keeps frames_ from being empty, as its size is a divisor in frame() and slot().
uint32_t atLeastOne(int n) { return static_cast<uint32_t>(n > 0 ? n : 1); }

// Half-open ranges: 0 to 10 and 10 to 15 do not overlap, and an empty range overlaps nothing.
bool overlaps(uint32_t a, uint32_t an, uint32_t b, uint32_t bn) { return an > 0 && bn > 0 && a < b + bn && b < a + an; }

}  // namespace

FrameRecorder::FrameRecorder(Capacity c) {
  capacity_[kItems] = atLeastOne(c.items);
  capacity_[kVertices] = atLeastOne(c.vertices);
  capacity_[kIndices] = atLeastOne(c.indices);
  capacity_[kTexts] = atLeastOne(c.texts);
  capacity_[kChars] = atLeastOne(c.textBytes);
  items_.resize(capacity_[kItems]);
  vertices_.resize(capacity_[kVertices]);
  indices_.resize(capacity_[kIndices]);
  texts_.resize(capacity_[kTexts]);
  chars_.resize(capacity_[kChars]);
  frames_.resize(atLeastOne(c.frames));
}

void FrameRecorder::clear() {
  first_ = count_ = 0;
  std::fill(std::begin(head_), std::end(head_), 0u);
  // Lets the current frame be recorded again after a clear; the tooLarge_ count is left as it is.
  lastNumber_ = -1;
}

const FrameRecorder::Frame& FrameRecorder::frame(int i) const {
  return frames_[static_cast<size_t>((first_ + i) % static_cast<int>(frames_.size()))];
}

int FrameRecorder::frameAt(double time) const {
  // Frames are kept in time order: the last one not after `time`.
  int lo = 0, hi = count_;
  // Frames below lo are at or before the time, those from hi on are later. With times 1, 2, 3 and
  // a search for 2.5, lo ends at 2 and the answer is 1.
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (frame(mid).time <= time) lo = mid + 1;
    else hi = mid;
  }
  return lo - 1;
}

bool FrameRecorder::playable(int i) const {
  return i >= 0 && i < count_ && frame(i).atlasResets == SpriteLibrary::atlas().resets();
}

size_t FrameRecorder::bytes() const {
  return items_.size() * sizeof(RenderQueue::Item) + vertices_.size() * sizeof(RenderQueue::Vertex) +
         indices_.size() * sizeof(int) + texts_.size() * sizeof(RenderQueue::TextRun) + chars_.size() +
         frames_.size() * sizeof(Frame);
}

bool FrameRecorder::reserve(Frame& f, const uint32_t need[5]) {
  uint32_t start[5];
  for (int p = 0; p < 5; ++p) {
    // Checked for all pools before any member changes, so a frame that is too large costs no kept
    // frame.
    if (need[p] > capacity_[p]) return false;
    // A range does not wrap: with capacity 100, head 90 and need 20 it starts at 0, and the last
    // 10 places go unused this time round.
    start[p] = head_[p] + need[p] > capacity_[p] ? 0 : head_[p];
  }
  // The frames in the way are the oldest ones: drop up to the newest of them (in any pool, the
  // frames in the way are a run from the oldest, but one that holds nothing of a pool is no end).
  int last = -1;
  for (int i = 0; i < count_; ++i) {
    const Frame& old = frame(i);
    for (int p = 0; p < 5; ++p)
      if (overlaps(start[p], need[p], old.start[p], old.count[p])) last = i;
  }
  int drop = last + 1;
  // The ring needs a free slot as well: with 240 slots all taken and nothing in the way, drop
  // becomes 1.
  if (count_ - drop >= static_cast<int>(frames_.size())) drop = count_ - static_cast<int>(frames_.size()) + 1;
  // Dropping only moves the start of the ring; the pool data stays until it is overwritten.
  first_ = (first_ + drop) % static_cast<int>(frames_.size());
  count_ -= drop;
  for (int p = 0; p < 5; ++p) {
    f.start[p] = start[p];
    f.count[p] = need[p];
    head_[p] = start[p] + need[p];
  }
  return true;
}

bool FrameRecorder::record(const RenderQueue& q) {
  const int64_t number = Time::frameCount();
  if (number == lastNumber_) return false;
  uint32_t need[5] = {};
  for (const RenderQueue::Item& it : q.items_) {
    if (it.screen) continue;
    ++need[kItems];
    need[kVertices] += it.vertexCount;
    need[kIndices] += it.indexCount;
    // The copy loop below repeats this test and the one on screen. They must agree, or the copy
    // would run past the ranges reserved from these counts.
    if (it.textId >= 0 && it.textId < static_cast<int>(q.texts_.size())) {
      ++need[kTexts];
      need[kChars] += q.texts_[static_cast<size_t>(it.textId)].textLength;
    }
  }
  Frame f;
  if (!reserve(f, need)) {
    ++tooLarge_;
    return false;
  }
  // Set only once space was found, so a frame that was left out does not count as recorded.
  lastNumber_ = number;
  f.time = Time::unscaledTime();
  f.number = number;
  // Without a main camera, or with a size of 0 or less, the view falls back to 12, so a replay
  // does not get an empty view.
  if (const Camera* cam = Camera::main())
    f.view = {cam->viewCenter(), cam->orthographicSize > 0 ? cam->orthographicSize : 12.f};
  else f.view = {{0, 0}, 12.f};
  f.screenWidth = Screen::width();
  f.screenHeight = Screen::height();
  f.atlasResets = SpriteLibrary::atlas().resets();

  // Offsets inside the frame: vertices and indices relative to the frame's own start.
  uint32_t it = f.start[kItems], v = f.start[kVertices], ix = f.start[kIndices], tx = f.start[kTexts];
  uint32_t ch = f.start[kChars];
  for (const RenderQueue::Item& src : q.items_) {
    if (src.screen) continue;
    RenderQueue::Item& dst = items_[it++];
    dst = src;
    dst.firstVertex = v - f.start[kVertices];
    dst.firstIndex = ix - f.start[kIndices];
    if (src.vertexCount)
      std::memcpy(&vertices_[v], &q.vertices_[src.firstVertex], src.vertexCount * sizeof(RenderQueue::Vertex));
    if (src.indexCount) std::memcpy(&indices_[ix], &q.indices_[src.firstIndex], src.indexCount * sizeof(int));
    v += src.vertexCount;
    ix += src.indexCount;
    if (src.textId >= 0 && src.textId < static_cast<int>(q.texts_.size())) {
      const RenderQueue::TextRun& run = q.texts_[static_cast<size_t>(src.textId)];
      RenderQueue::TextRun& out = texts_[tx];
      out = run;
      // The characters are found by offset and length in the pool, so the copied text member is
      // emptied rather than left referring to the source.
      out.text = {};
      out.textOffset = ch - f.start[kChars];
      if (run.textLength) std::memcpy(&chars_[ch], &q.textChars_[run.textOffset], run.textLength);
      ch += run.textLength;
      dst.textId = static_cast<int>(tx - f.start[kTexts]);
      ++tx;
    } else {
      dst.textId = -1;
    }
  }
  // One past the newest frame, a slot reserve() has left free; the count goes up only when the
  // data is complete.
  slot(count_) = f;
  ++count_;
  return true;
}

bool FrameRecorder::replay(int i, RenderQueue& out) const {
  if (!playable(i)) return false;
  const Frame& f = frame(i);
  // The four bases must be read before the inserts below, which change these sizes.
  const uint32_t vBase = static_cast<uint32_t>(out.vertices_.size());
  const uint32_t iBase = static_cast<uint32_t>(out.indices_.size());
  const int tBase = static_cast<int>(out.texts_.size());
  const uint32_t cBase = static_cast<uint32_t>(out.textChars_.size());
  const auto* v0 = vertices_.data() + f.start[kVertices];
  out.vertices_.insert(out.vertices_.end(), v0, v0 + f.count[kVertices]);
  const int* i0 = indices_.data() + f.start[kIndices];
  out.indices_.insert(out.indices_.end(), i0, i0 + f.count[kIndices]);
  const char* c0 = chars_.data() + f.start[kChars];
  out.textChars_.insert(out.textChars_.end(), c0, c0 + f.count[kChars]);
  for (uint32_t k = 0; k < f.count[kTexts]; ++k) {
    RenderQueue::TextRun& run = out.texts_.emplace_back(texts_[f.start[kTexts] + k]);
    run.textOffset += cBase;
  }
  for (uint32_t k = 0; k < f.count[kItems]; ++k) {
    RenderQueue::Item& it = out.items_.emplace_back(items_[f.start[kItems] + k]);
    it.firstVertex += vBase;
    it.firstIndex += iBase;
    if (it.textId >= 0) it.textId += tBase;
    // Numbered afresh from the target's own counter, so recorded order is kept and follows the
    // items already there.
    it.seq = out.seq_++;
  }
  out.view_ = f.view;
  // The inserts may have moved the characters and have lengthened the item list, so text views and
  // sorted order are marked out of date.
  out.textViewsStale_ = true;
  out.sortedValid_ = false;
  return true;
}

}  // namespace bk
