/*
 * Turns the JSON description of a frame animator into checked FrameState objects and shares the
 * result through a cache keyed by file name. parse walks the top object and hands each state to
 * readState, which builds its curves with readCurve and their key values with readValue. The
 * readers report a bad entry by exception from wherever they are, and parse turns that into one
 * message and a null result. tryLoad and load go through the cache, which calls parse for a file
 * it holds no entry for.
 */
#include "engine/anim/FrameAnimatorData.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/anim/DataReader.hpp"
#include "engine/anim/ParsedAssetCache.hpp"
#include "engine/core/Resources.hpp"

namespace bk {

namespace {

// A key's value: a number or an array of 2 or 3 numbers, as the property allows.
int readValue(const DataReader& k, TransformCurve::Property prop, Vec3& out) {
  if (!k.has("value")) k.fail("missing \"value\"");
  const nlohmann::json& v = k.json()["value"];
  std::string where = k.at("value");
  if (v.is_number()) {
    if (prop == TransformCurve::Property::Position) DataReader::failAt(where, "a position needs [x, y] or [x, y, z]");
    float f = k.number("value", 0);
    // A single number scales x and y alike and leaves z at 1, so 2 becomes {2, 2, 1} and counts as
    // two components; a rotation of 90 becomes {0, 0, 90} and counts as one.
    out = prop == TransformCurve::Property::Scale ? Vec3{f, f, 1} : Vec3{0, 0, f};
    return prop == TransformCurve::Property::Scale ? 2 : 1;
  }
  if (prop == TransformCurve::Property::Rotation)
    DataReader::failAt(where, "a rotation is one number (degrees about z)");
  if (!v.is_array() || v.size() < 2 || v.size() > 3) DataReader::failAt(where, "must be [x, y] or [x, y, z]");
  float c[3] = {0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) DataReader::failAt(where, "must hold numbers only");
    // The test runs on the double, before narrowing: 1e39 is a valid double but too large for a
    // float. Written as a negated <=, it refuses NaN as well.
    if (!(std::fabs(v[i].get<double>()) <= FLT_MAX)) DataReader::failAt(where, "must hold numbers a float can hold");
    c[i] = v[i].get<float>();
  }
  // With two numbers z is a filler 0, even for a scale: [2, 3] gives {2, 3, 0}. The returned count
  // of 2 is what tells a user of the curve that z was not given.
  out = {c[0], c[1], c[2]};
  return static_cast<int>(v.size());
}

TransformCurve readCurve(const DataReader& r) {
  r.allowOnly({"target", "property", "relative", "keys"});
  TransformCurve c;
  c.target = r.string("target");
  std::string prop = r.requiredString("property");
  if (prop == "position") c.property = TransformCurve::Property::Position;
  else if (prop == "rotation") c.property = TransformCurve::Property::Rotation;
  else if (prop == "scale") c.property = TransformCurve::Property::Scale;
  else DataReader::failAt(r.at("property"), "unknown property \"" + prop + "\" (position, rotation or scale)");
  c.relative = r.boolean("relative", false);
  // The second argument marks the list as required, which is why the pointer is used below without
  // a null test.
  const nlohmann::json* keys = r.array("keys", true);
  if (keys->empty()) DataReader::failAt(r.at("keys"), "has no keys");
  for (size_t i = 0; i < keys->size(); ++i) {
    DataReader k = DataReader::objectAt((*keys)[i], r.at("keys") + "[" + std::to_string(i) + "]");
    k.allowOnly({"time", "value", "curve"});
    TransformCurve::Key key;
    key.time = k.number("time", 0);
    if (key.time < 0) k.fail("time " + DataReader::formatNumber(key.time) + " is negative");
    // Times must strictly rise because TransformCurve::sample searches the keys by time and
    // divides by the gap between neighbours. Keys at 0, 0.5 and 0.5 fail at the third one with
    // "repeats".
    if (i > 0 && key.time <= c.keys.back().time)
      k.fail("key time " + DataReader::formatNumber(key.time) +
             (key.time == c.keys.back().time ? " repeats" : " is before") + " the previous key's time (" +
             DataReader::formatNumber(c.keys.back().time) + ")");
    int n = readValue(k, c.property, key.value);
    // The first key fixes the component count for the whole curve, so [1, 2] followed by [1, 2, 3]
    // is refused.
    if (i == 0) c.components = n;
    else if (n != c.components) k.fail("every key of a curve needs the same number of values");
    key.curve = k.curve("curve");
    c.keys.push_back(key);
  }
  return c;
}

FrameState readState(const DataReader& r, const std::string& name) {
  r.allowOnly({"frames", "fps", "loop", "length", "curves", "events"});
  FrameState s;
  s.name = name;
  if (const nlohmann::json* frames = r.array("frames")) {
    for (size_t i = 0; i < frames->size(); ++i) {
      const nlohmann::json& f = (*frames)[i];
      if (!f.is_string() || f.get_ref<const std::string&>().empty())
        DataReader::failAt(r.at("frames") + "[" + std::to_string(i) + "]", "must be a sprite name");
      s.frames.push_back(f.get<std::string>());
    }
  }
  s.frameRate = r.number("fps", 12);
  if (s.frameRate <= 0) DataReader::failAt(r.at("fps"), "must be above zero");
  s.loop = r.boolean("loop", true);
  s.length = r.number("length", 0);
  if (s.length < 0) DataReader::failAt(r.at("length"), "must not be negative");
  if (const nlohmann::json* curves = r.array("curves"))
    for (size_t i = 0; i < curves->size(); ++i)
      s.curves.push_back(readCurve(DataReader::objectAt((*curves)[i], r.at("curves") + "[" + std::to_string(i) + "]")));
  if (const nlohmann::json* events = r.array("events")) {
    // Events may share a time, unlike curve keys; a step backwards is an error here, although
    // finish() would sort the list anyway.
    float previous = 0;
    for (size_t i = 0; i < events->size(); ++i) {
      DataReader e = DataReader::objectAt((*events)[i], r.at("events") + "[" + std::to_string(i) + "]");
      e.allowOnly({"time", "name", "int", "float", "string"});
      EventData ev;
      ev.time = e.number("time", 0);
      if (ev.time < 0) e.fail("time " + DataReader::formatNumber(ev.time) + " is negative");
      if (i > 0 && ev.time < previous)
        e.fail("event time " + DataReader::formatNumber(ev.time) + " is before the previous event's time (" +
               DataReader::formatNumber(previous) + ")");
      previous = ev.time;
      ev.name = e.requiredString("name");
      ev.intValue = e.integer("int", 0);
      ev.floatValue = e.number("float", 0);
      ev.stringValue = e.string("string");
      s.events.push_back(std::move(ev));
    }
  }
  // Any one of the four is enough. A length alone is accepted and gives a state that shows nothing
  // new but still lasts that long.
  if (s.frames.empty() && s.curves.empty() && s.events.empty() && s.length == 0)
    r.fail("a state needs frames, curves, events or a length");
  // Must come after the frames, rate, length, curves and events are filled in, since the duration
  // and the event times are derived from them.
  s.finish();
  return s;
}

// The static is built on the first call, so the cache does not depend on the initialisation order
// of globals in other source files.
ParsedAssetCache<FrameAnimatorData, &FrameAnimatorData::parse>& cache() {
  static ParsedAssetCache<FrameAnimatorData, &FrameAnimatorData::parse> c;
  return c;
}

}  // namespace

// Walks the states in order and returns a pointer into the vector, so it holds as long as this
// object lives and states is not changed.
const FrameState* FrameAnimatorData::find(std::string_view name) const {
  for (const FrameState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<const FrameAnimatorData> FrameAnimatorData::parse(const nlohmann::json& j, std::string_view source,
                                                                  std::string* error) {
  auto d = std::make_shared<FrameAnimatorData>();
  d->source = std::string(source);
  try {
    DataReader top = DataReader::objectAt(j, "");
    top.allowOnly({"version", "default", "states"});
    // A file without a version is read as version 1.
    if (top.has("version") && top.integer("version", 1) != 1) top.fail("version is not supported (expected 1)");
    const nlohmann::json* states = top.object("states", true);
    for (auto it = states->begin(); it != states->end(); ++it) {
      // Entries whose name starts with an underscore are skipped unread, so they can hold notes of
      // any shape, and "default" cannot name one.
      if (!it.key().empty() && it.key()[0] == '_') continue;
      d->states.push_back(readState(DataReader::objectAt(it.value(), "states." + it.key()), it.key()));
    }
    // Checked after the loop because find() needs the finished list. A missing or empty default is
    // accepted and stays empty.
    d->defaultState = top.string("default");
    if (!d->defaultState.empty() && !d->find(d->defaultState))
      DataReader::failAt("default", "\"" + d->defaultState + "\" is not a state");
  } catch (const std::exception& e) {
    // The partly filled object is dropped here, so a caller gets either a complete animator or
    // null.
    if (error) *error = "frame animation " + std::string(source) + ": " + e.what();
    return nullptr;
  }
  return d;
}

std::shared_ptr<const FrameAnimatorData> FrameAnimatorData::tryLoad(std::string_view path, std::string* error) {
  return cache().tryLoad(path, error);
}

std::shared_ptr<const FrameAnimatorData> FrameAnimatorData::load(std::string_view path) { return cache().load(path); }

// Forgets failures as well as loaded data, so a file that was broken gets another try. Data still
// held through a shared_ptr stays alive.
void FrameAnimatorData::clearCache() { cache().clear(); }

}  // namespace bk
