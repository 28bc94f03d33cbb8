/*
 * Keeps one process-wide table of layer names and a symmetric collision matrix with one 32-bit row
 * per layer. Worlds compare the version counter with the one they last saw to learn that the
 * matrix changed, so code that edits rows must bump it.
 */
#include "engine/physics/PhysicsLayers.hpp"

#include <array>
#include <cstdio>

namespace bk {

namespace {

struct LayerTable {
  std::array<std::string, PhysicsLayers::Count> names;
  std::array<uint32_t, PhysicsLayers::Count> rows;
  uint32_t version = 1;
  LayerTable() { setDefaults(); }
  void setDefaults() {
    for (auto& n : names) n.clear();
    names[0] = "Default";
    rows.fill(0xffffffffu);
    ++version;
  }
};

LayerTable& table() {
  static LayerTable t;
  return t;
}

bool valid(int layer) { return layer >= 0 && layer < PhysicsLayers::Count; }

}  // namespace

const std::string& PhysicsLayers::name(int layer) {
  static const std::string none;
  return valid(layer) ? table().names[layer] : none;
}

int PhysicsLayers::id(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& t = table();
  for (int i = 0; i < Count; ++i)
    if (t.names[i] == name) return i;
  return -1;
}

void PhysicsLayers::setName(int layer, std::string name) {
  if (!valid(layer)) {
    std::fprintf(stderr, "physics: layer %d is out of range 0..31; name '%s' ignored\n", layer, name.c_str());
    return;
  }
  table().names[layer] = std::move(name);
}

int PhysicsLayers::mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (std::string_view n : names) {
    int i = id(n);
    if (i >= 0) m |= 1u << i;
  }
  return static_cast<int>(m);
}

void PhysicsLayers::setCollision(int a, int b, bool collide) {
  if (!valid(a) || !valid(b)) {
    std::fprintf(stderr, "physics: collision between layers %d and %d ignored (out of range 0..31)\n", a, b);
    return;
  }
  auto& t = table();
  uint32_t before = t.rows[a];
  // Both directions are written to keep the matrix symmetric: switching off 3 and 5 clears bit 5
  // of row 3 and bit 3 of row 5.
  if (collide) {
    t.rows[a] |= 1u << b;
    t.rows[b] |= 1u << a;
  } else {
    t.rows[a] &= ~(1u << b);
    t.rows[b] &= ~(1u << a);
  }
  // Symmetry makes one row enough to detect a change. Setting a pair to the state it already has
  // leaves the version alone and spares worlds a refilter.
  if (t.rows[a] != before) ++t.version;
}

bool PhysicsLayers::collides(int a, int b) { return (table().rows[clamp(a)] >> clamp(b)) & 1u; }

uint32_t PhysicsLayers::version() { return table().version; }

void PhysicsLayers::reset() { table().setDefaults(); }

}  // namespace bk
