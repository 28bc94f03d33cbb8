#pragma once

namespace bk {

class RenderQueue;
class RenderSystem;

// Anything that puts pictures on screen registers itself with the render system while it is
// enabled (sprite, line and text renderers, skeletons, the interface canvas) and is asked to
// submit its draw items once per rendered frame. A drawable that is destroyed while still
// registered takes itself off the list.
class Drawable {
 public:
  Drawable() = default;
  // A copy starts unregistered: registration belongs to the instance.
  Drawable(const Drawable&) {}
  Drawable& operator=(const Drawable&) { return *this; }
  virtual ~Drawable();
  virtual void submit(RenderQueue& queue) = 0;

  bool isRegisteredForRender() const { return renderSlot_ >= 0; }

 private:
  friend class RenderSystem;
  int renderSlot_ = -1;                  // index in its list, -1 = not registered
  RenderSystem* renderOwner_ = nullptr;  // null while waiting for a render system to exist
};

}  // namespace bk
