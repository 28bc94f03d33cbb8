/*
 * Reads one JSON template entry into a TemplateDescription and stops at the first fault. Small
 * readers each check one value and throw a BadEntry carrying the key path; parse catches it and
 * returns false with the path and the problem. parseNode goes through a node's keys, then recurses
 * into its children, which start from the values they inherit. Physics and sorting layer names are
 * checked against the layer tables, so those must be filled before parsing.
 */
#include "game/data/TemplateDescription.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsLayers.hpp"
#include "game/data/LayerSetup.hpp"

namespace bk {

namespace {

using nlohmann::json;
using Shape = TemplateDescription::Shape;
using Body = TemplateDescription::Body;
using Node = TemplateDescription::Node;

// A malformed entry: the key path and what is wrong with it.
struct BadEntry {
  std::string key, problem;
};

// Never returns, so callers can use a value straight after its check without an else branch.
[[noreturn]] void bad(std::string key, std::string problem) { throw BadEntry{std::move(key), std::move(problem)}; }

// A key as a message shows it: an empty one would leave nothing to point at.
std::string join(const std::string& path, std::string_view key) {
  // For example, "children[0]" and "size" give "children[0].size", while an empty path gives just
  // "size".
  const std::string k = key.empty() ? std::string("\"\"") : std::string(key);
  return path.empty() ? k : path + "." + k;
}

float number(const json& v, const std::string& key) {
  if (!v.is_number()) bad(key, "expected a number");
  // Compared as a double, before narrowing to float, and by magnitude, so -2000000 is refused too.
  // The negated form also refuses NaN, for which every comparison is false.
  if (!(std::fabs(v.get<double>()) <= 1e6)) bad(key, "expected a number of at most a million");
  return v.get<float>();
}

float positive(const json& v, const std::string& key) {
  float f = number(v, key);
  // Tested after narrowing: a value such as 1e-60 is above 0 as a double but becomes 0 as a float,
  // and is refused.
  if (!(f > 0)) bad(key, "expected a number above 0");
  return f;
}

bool boolean(const json& v, const std::string& key) {
  if (!v.is_boolean()) bad(key, "expected true or false");
  return v.get<bool>();
}

const std::string& text(const json& v, const std::string& key) {
  // The type is tested first because get_ref throws the library's own exception on a mismatch,
  // which parse does not catch. The reference returned points into the document, so callers copy
  // what they keep.
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) bad(key, "expected a non-empty name");
  return v.get_ref<const std::string&>();
}

// [x, y] (or [x, y, z] when three are allowed; z defaults to `z`).
Vec3 vector(const json& v, const std::string& key, bool allowThree, float z = 0) {
  if (!v.is_array() || v.size() < 2 || v.size() > (allowThree ? 3u : 2u))
    bad(key, allowThree ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
  // With a default z of 1, [4, 5] gives {4, 5, 1} and [4, 5, 6] gives {4, 5, 6}.
  Vec3 out{number(v[0], key), number(v[1], key), z};
  if (v.size() == 3) out.z = number(v[2], key);
  return out;
}

Color colour(const json& v, const std::string& key) {
  // A value that is not a string and a string that does not parse both end as nullopt and share
  // one message.
  std::optional<Color> c = v.is_string() ? Color::parseHex(v.get_ref<const std::string&>()) : std::nullopt;
  if (!c) bad(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *c;
}

Vec2 positiveSize(const json& v, const std::string& key) {
  Vec3 s = vector(v, key, false);
  if (!(s.x > 0 && s.y > 0)) bad(key, "expected [w, h] above 0");
  return {s.x, s.y};
}

TemplateDescription::Collider parseCollider(const json& c, const std::string& key) {
  if (!c.is_object()) bad(key, "expected an object such as {\"box\": [w, h]}");
  TemplateDescription::Collider d;
  for (auto it = c.begin(); it != c.end(); ++it) {
    const std::string k = join(key, it.key());
    const json& v = it.value();
    // Stays None for keys that are not shapes, so the check at the end of the loop applies to
    // shape keys alone.
    Shape shape = Shape::None;
    if (it.key() == "box") {
      shape = Shape::Box;
      d.size = positiveSize(v, k);
    } else if (it.key() == "circle") {
      shape = Shape::Circle;
      d.radius = positive(v, k);
    } else if (it.key() == "capsule") {
      shape = Shape::Capsule;
      d.size = positiveSize(v, k);
    } else if (it.key() == "polygon") {
      shape = Shape::Polygon;
      if (!v.is_array() || v.size() < 3) bad(k, "expected at least three [x, y] points");
      for (const json& p : v) {
        Vec3 q = vector(p, k, false);
        d.points.push_back({q.x, q.y});
      }
    } else if (it.key() == "trigger") {
      d.trigger = boolean(v, k);
    } else if (it.key() == "offset") {
      Vec3 o = vector(v, k, false);
      d.offset = {o.x, o.y};
    } else if (it.key() == "friction") {
      d.friction = number(v, k);
    } else if (it.key() == "bounciness") {
      d.bounciness = number(v, k);
    } else {
      bad(k, "unknown key (box, circle, capsule, polygon, trigger, offset, friction, bounciness)");
    }
    if (shape != Shape::None) {
      // With both "box" and "circle" present, whichever is read second is the key reported.
      if (d.shape != Shape::None) bad(k, "a collider has one shape");
      d.shape = shape;
    }
  }
  // An empty object, or one with just "trigger", is refused; a node without a collider leaves the
  // whole key out.
  if (d.shape == Shape::None) bad(key, "no shape (box, circle, capsule or polygon)");
  return d;
}

// Reads one node: the root (with the body keys) or a child, which starts from its parent's tag,
// layer and sorting.
void parseNode(const json& j, const std::string& path, Node& d, const Node* parent, bool root,
               TemplateDescription* body, int depth) {
  if (!j.is_object()) bad(path.empty() ? "(entry)" : path, "expected an object");
  // The root is at depth 0, so 32 levels of children pass and the 33rd is refused. This bounds the
  // recursion here and in any code that walks the finished tree.
  if (depth > TemplateDescription::kMaxDepth)
    bad(path, "nested deeper than " + std::to_string(TemplateDescription::kMaxDepth) + " children");
  // Done before the keys are read, so that the node's own values override these. Flips, colour and
  // scale are not inherited.
  if (parent) {
    d.tag = parent->tag;
    d.layer = parent->layer;
    d.sortingLayer = parent->sortingLayer;
    d.order = parent->order;
  } else {
    d.tag = "Untagged";
    d.sortingLayer = "Default";
  }
  // Tells a missing "body" from an explicit "none", since both leave the body kind at None.
  bool hasBody = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string k = join(path, key);
    const json& v = it.value();
    if (key == "sprite") {
      d.sprite = text(v, k);
    } else if (key == "size") {
      d.size = positiveSize(v, k);
    } else if (key == "color") {
      d.color = colour(v, k);
    } else if (key == "tag") {
      d.tag = text(v, k);
    } else if (key == "layer") {
      // A negative id means the name is unknown; the check keeps it from being stored as a layer.
      int id = PhysicsLayers::id(text(v, k));
      if (id < 0) bad(k, "unknown physics layer \"" + v.get<std::string>() + "\" (scene/layers.json names them)");
      d.layer = id;
    } else if (key == "sortingLayer") {
      const std::string& name = text(v, k);
      if (!LayerSetup::hasSortingLayer(name))
        bad(k, "unknown sorting layer \"" + name + "\" (scene/layers.json lists them)");
      d.sortingLayer = name;
    } else if (key == "order") {
      // A value written 3.0 is not an integer to the library and is refused. The range is tested
      // as a double, so a huge whole number cannot wrap into range when converted to int.
      if (!v.is_number_integer() || v.get<double>() < -32768 || v.get<double>() > 32767)
        bad(k, "expected a whole number from -32768 to 32767");
      d.order = v.get<int>();
    } else if (key == "flipX") {
      d.flipX = boolean(v, k);
    } else if (key == "flipY") {
      d.flipY = boolean(v, k);
    } else if (key == "localPosition") {
      d.position = vector(v, k, true);
    } else if (key == "localEuler") {
      // A single number turns about z: 90 gives {0, 0, 90}.
      d.euler = v.is_number() ? Vec3{0, 0, number(v, k)} : vector(v, k, true);
    } else if (key == "scale") {
      // A single number scales x and y alike and leaves z at 1: 2 gives {2, 2, 1}, and [2, 3]
      // gives {2, 3, 1}.
      d.scale = v.is_number() ? Vec3{number(v, k), number(v, k), 1} : vector(v, k, true, 1);
    } else if (key == "collider") {
      d.collider = parseCollider(v, k);
    } else if (key == "children") {
      // Read after the other keys: children inherit this node's tag, layer and sorting.
      if (!v.is_array()) bad(k, "expected a list of child objects");
    } else if (!root && key == "name") {
      d.name = text(v, k);
    } else if (!root && key == "active") {
      d.active = boolean(v, k);
    } else if (root && key == "body") {
      // `body` is null for a child, so each body key tests `root` first. A child with "mass" ends
      // at the unknown key error, as does a root with "name".
      hasBody = true;
      const std::string& b = v.is_string() ? v.get_ref<const std::string&>() : std::string();
      if (b == "dynamic") body->body = Body::Dynamic;
      else if (b == "kinematic") body->body = Body::Kinematic;
      else if (b == "static") body->body = Body::Static;
      else if (b == "none") body->body = Body::None;
      else bad(k, "expected \"dynamic\", \"kinematic\", \"static\" or \"none\"");
    } else if (root && key == "gravityScale") {
      body->gravityScale = number(v, k);
    } else if (root && key == "mass") {
      body->mass = positive(v, k);
    } else if (root && key == "drag") {
      body->drag = number(v, k);
    } else if (root && key == "angularDrag") {
      body->angularDrag = number(v, k);
    } else if (root && key == "freezeRotation") {
      body->freezeRotation = boolean(v, k);
    } else if (root && key == "continuous") {
      body->continuous = boolean(v, k);
    } else {
      bad(k, "unknown key");
    }
  }
  // Checked after the loop because keys may come in any order.
  if (!root && d.name.empty()) bad(join(path, "name"), "missing (every child has a name)");
  if (auto c = j.find("children"); c != j.end()) {
    // Sized once, before recursing, so the references to the children stay valid while their own
    // subtrees are read. The loop above has already checked that this is a list.
    d.children.resize(c->size());
    for (size_t i = 0; i < c->size(); ++i)
      parseNode((*c)[i], join(path, "children") + "[" + std::to_string(i) + "]", d.children[i], &d, false, nullptr,
                depth + 1);
  }
  if (root) {
    // Runs after the children, so a fault inside a child is reported ahead of a missing body.
    if (!hasBody) bad("body", "missing (\"dynamic\", \"kinematic\", \"static\" or \"none\")");
    if (body->body == Body::None)
      for (const char* k : {"gravityScale", "mass", "drag", "angularDrag", "freezeRotation", "continuous"})
        if (j.contains(k)) bad(k, "needs a body (body is \"none\")");
  }
}

}  // namespace

// `out` is written over, not reset, so pass a fresh one: keys absent from the entry keep what it
// held. After a failure it may be partly filled and should be discarded. `key` and `problem` may
// be null.
bool TemplateDescription::parse(const nlohmann::json& entry, TemplateDescription& out, std::string* key,
                                std::string* problem) {
  try {
    parseNode(entry, "", out.root, nullptr, true, &out, 0);
  } catch (const BadEntry& e) {
    if (key) *key = e.key;
    if (problem) *problem = e.problem;
    return false;
  }
  return true;
}

}  // namespace bk
