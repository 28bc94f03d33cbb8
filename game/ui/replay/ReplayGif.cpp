/*
 * Draws a stretch of recorded frames again on an offscreen device and writes them as an animated
 * GIF. Save checks the range and the folder first, takes the picture size from the last frame,
 * then walks through the recording in even steps, drawing, reading back and adding one picture at
 * a time. A failure on the way returns early with its reason in the result.
 */
#include "game/ui/replay/ReplayGif.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/FrameRecorder.hpp"
#include "engine/render/GifWriter.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/store/DataDirectory.hpp"

namespace bk {

namespace {

// The tag in the corner of every frame, as the replay on screen shows it.
void tag(RenderQueue& q, int height) {
  // The tag is laid out for a picture 270 high and scales with the height: at 540 the factor is 2
  // and the box runs from 12 to 184 across.
  const float s = static_cast<float>(height) / 270.f;
  const Vec2 box[4] = {{6 * s, 30 * s}, {92 * s, 30 * s}, {92 * s, 6 * s}, {6 * s, 6 * s}};
  q.screenQuad(nullptr, box, nullptr, Color(0.02f, 0.02f, 0.04f, 0.8f));
  const Vec2 dot[4] = {{12 * s, 24 * s}, {22 * s, 24 * s}, {22 * s, 13 * s}, {12 * s, 13 * s}};
  q.screenQuad(nullptr, dot, nullptr, Color::rgb(0xFF3B3B));
  q.screenText("REPLAY", {27 * s, 8 * s}, 18 * s, Color::white(), TextAlign::Left, 0, true);
}

}  // namespace

// The stamp only goes down to seconds, so a second save within the same one gets "-2" before
// ".gif". A name whose ".part" file exists counts as taken too.
std::string ReplayGif::FreeName(const std::string& folder, DateTime t) {
  char stem[64];
  std::snprintf(stem, sizeof stem, "bonkadoo-replay-%04d-%02d-%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string name = std::string(stem) + (n > 1 ? "-" + std::to_string(n) : "") + ".gif";
    fs::path p = fs::path(folder) / name;
    if (!fs::exists(p, ec) && !fs::exists(p.string() + ".part", ec)) return p.string();
  }
}

ReplayGif::Result ReplayGif::Save(const FrameRecorder& rec, double from, double to, float speed,
                                  const std::string& folder, DateTime when) {
  Result r;
  // A start before the oldest frame is moved up to it, but an end before it is refused, as is a
  // range with fewer than two frames.
  const int first = rec.frameAt(from) < 0 ? 0 : rec.frameAt(from);
  const int last = rec.frameAt(to);
  if (last < 0 || last <= first || !rec.playable(first) || !rec.playable(last)) {
    r.error = "no replay to save";
    return r;
  }
  std::string why;
  if (!ensureDirectory(folder, &why)) {
    r.error = "cannot write a replay into " + folder + ": " + why;
    return r;
  }
  const auto& shape = rec.frame(last);
  const float aspect = shape.screenHeight > 0
                           ? static_cast<float>(shape.screenWidth) / static_cast<float>(shape.screenHeight)
                           : 16.f / 9.f;
  int width = static_cast<int>(std::lround(kHeight * aspect));
  // Adds the lowest bit to make the width even: 481 becomes 482, 480 stays.
  width += width & 1;
  const int height = kHeight;
  std::unique_ptr<RenderDevice> device = RenderDevice::createOffscreen(width, height, false);
  if (!device) {
    r.error = "cannot draw the replay: no renderer";
    return r;
  }
  r.path = FreeName(folder, when);
  GifWriter gif;
  if (!gif.open(r.path, width, height, &r.error)) return r;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  RenderQueue q;
  // One picture every kDelay hundredths, the recording going by at the replay's speed.
  const double step = kDelay / 100.0 * (speed > 0.05f ? speed : 0.05f);
  // The step is recording time per picture: a delay of 5 hundredths at speed 0.5 moves on by 0.025
  // seconds. The floor of 0.05 on the speed keeps the step above zero, so the loop ends.
  const double start = rec.frame(first).time, end = rec.frame(last).time;
  // The small margin keeps the last picture when the added steps land just past the end through
  // rounding.
  for (double t = start; t <= end + 1e-6; t += step) {
    const int i = rec.frameAt(t);
    // The queue is reused, so the last picture's drawing has to go first. A frame that cannot be
    // replayed is left out, which shortens the GIF by one picture and does not fail it.
    q.clear();
    if (!rec.replay(i, q)) continue;
    tag(q, height);
    device->beginFrame();
    device->draw(q);
    if (!device->readPixels(pixels.data(), width * 4)) {
      r.error = "cannot read the replay's pictures back";
      return r;  // the writer takes its unfinished file away
    }
    if (!gif.addFrame(pixels.data(), width * 4, kDelay, &r.error)) return r;
  }
  r.frames = gif.frames();
  // Success depends on closing the file as well, so a result can carry a frame count and still not
  // be ok.
  r.ok = gif.close(&r.error);
  return r;
}

}  // namespace bk
