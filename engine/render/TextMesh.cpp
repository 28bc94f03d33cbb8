/*
 * Queues its text at the object's world position on submit(), unless the text is empty or fully
 * transparent.
 */
#include "engine/render/TextMesh.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayers.hpp"

namespace bk {

void TextMesh::setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::id(name); }

void TextMesh::submit(RenderQueue& queue) {
  if (text.empty() || color.a <= 0) return;
  const Affine& m = transform().localToWorld();
  // Column 1 is the matrix's y axis, whose length is the vertical scale: height 0.5 at scale 2
  // draws at 1.
  float h = height * m.column(1).length();
  queue.text(text, m.t, h, color, align, sortingLayer, sortingOrder, bold);
}

void TextMesh::onEnable() { RenderSystem::add(this); }

void TextMesh::onDisable() { RenderSystem::remove(this); }

}  // namespace bk
