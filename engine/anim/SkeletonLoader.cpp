/*
 * Builds a SkeletonData from JSON and caches it by file name. Parser fills the data in one pass
 * over bones, slots, skins and animations, turning the names that link them into indices as it
 * goes, so each part can refer to those read before it. Timeline and event lists all pass through
 * forKeys, which checks the times and tracks the last one for the animation's duration. The first
 * error leaves the parser as an exception, which parse turns into a message and a null result.
 */
#include "engine/anim/SkeletonLoader.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/anim/DataReader.hpp"
#include "engine/anim/ParsedAssetCache.hpp"
#include "engine/core/Resources.hpp"

namespace bk {

namespace {

std::string inQuotes(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 2);
  r.append(1, '"').append(s).append(1, '"');
  return r;
}

// Times must rise from key to key; a key may not go below zero.
float keyTime(const DataReader& key, float previous, bool first, bool strictly) {
  // A key without a time counts as 0. That suits a first key; a second one in a strict list would
  // be refused as a repeat.
  float t = key.number("time", 0);
  if (t < 0) key.fail("time " + DataReader::formatNumber(t) + " is negative");
  // With strictly set, equal times fail as well: 0.5 followed by 0.5 is an error in a timeline but
  // passes for events.
  if (!first && (t < previous || (strictly && t == previous)))
    key.fail("key time " + DataReader::formatNumber(t) + (t == previous ? " repeats" : " is before") +
             " the previous key's time (" + DataReader::formatNumber(previous) + ")");
  return t;
}

// Fills the SkeletonData it is given by reference and keeps working state between the steps of
// run(), so one Parser serves one file.
class Parser {
 public:
  explicit Parser(SkeletonData& d) : d_(d) {}

  void run(const nlohmann::json& j) {
    DataReader top = DataReader::objectAt(j, "");
    top.allowOnly({"version", "bones", "slots", "skins", "animations"});
    if (top.has("version") && top.integer("version", 1) != 1)
      top.fail("version " + std::to_string(top.integer("version", 1)) + " is not supported (expected 1)");
    // The order matters. Slots look up bones, skins look up slots and collect the attachment
    // names, setup attachments need those names, and animations look up bones, slots and
    // attachments.
    readBones(top);
    readSlots(top);
    readSkins(top);
    resolveSetupAttachments();
    readAnimations(top);
  }

 private:
  void readBones(const DataReader& top) {
    const nlohmann::json* arr = top.array("bones", true);
    if (arr->empty()) DataReader::failAt("bones", "a skeleton needs at least one bone");
    // Collected beforehand for the error message alone: it tells a parent that is listed too late
    // from one that does not exist.
    std::vector<std::string> allNames;
    for (const auto& b : *arr)
      if (b.is_object() && b.contains("name") && b["name"].is_string()) allNames.push_back(b["name"]);
    for (size_t i = 0; i < arr->size(); ++i) {
      DataReader r = DataReader::objectAt((*arr)[i], top.at("bones") + "[" + std::to_string(i) + "]");
      r.allowOnly({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
      BoneData b;
      b.name = r.requiredString("name");
      if (d_.findBone(b.name) >= 0) r.fail("bone name " + inQuotes(b.name) + " is used twice");
      if (r.has("parent")) {
        std::string p = r.requiredString("parent");
        // Searches just the bones stored so far, so a parent's index is lower than its child's and
        // no cycle can form. A bone that names itself gets the "must be listed before" message.
        // Without a parent the index stays -1, and several bones may do so.
        b.parent = d_.findBone(p);
        if (b.parent < 0) {
          bool later = std::find(allNames.begin(), allNames.end(), p) != allNames.end();
          r.fail("bone " + inQuotes(b.name) + ": parent " + inQuotes(p) +
                 (later ? " must be listed before its children" : " is not a bone"));
        }
      }
      b.x = r.number("x", 0);
      b.y = r.number("y", 0);
      b.rotation = r.number("rotation", 0);
      b.scaleX = r.number("scaleX", 1);
      b.scaleY = r.number("scaleY", 1);
      b.length = r.number("length", 0);
      d_.bones.push_back(std::move(b));
    }
  }

  void readSlots(const DataReader& top) {
    const nlohmann::json* arr = top.array("slots");
    if (!arr) return;
    for (size_t i = 0; i < arr->size(); ++i) {
      DataReader r = DataReader::objectAt((*arr)[i], top.at("slots") + "[" + std::to_string(i) + "]");
      r.allowOnly({"name", "bone", "attachment", "color"});
      SlotData s;
      s.name = r.requiredString("name");
      if (d_.findSlot(s.name) >= 0) r.fail("slot name " + inQuotes(s.name) + " is used twice");
      std::string bone = r.requiredString("bone");
      s.bone = d_.findBone(bone);
      if (s.bone < 0) r.fail("slot " + inQuotes(s.name) + ": bone " + inQuotes(bone) + " is not a bone");
      s.color = r.color("color", Color::white());
      // The name is put aside because the slot's attachment names are not known until the skins
      // are read. Missing and null both become an empty string, which leaves the attachment at -1.
      // Both lists get one entry per slot, so they share the slot's index.
      setupNames_.push_back(r.has("attachment") && !r.json()["attachment"].is_null() ? r.string("attachment")
                                                                                     : std::string());
      setupWhere_.push_back(r.at("attachment"));
      d_.slots.push_back(std::move(s));
    }
  }

  void readSkins(const DataReader& top) {
    // Skin 0 exists even when the file has no skins, so code that falls back to it needs no check.
    d_.skins.push_back(Skin{"default", {}});
    const nlohmann::json* skins = top.object("skins");
    if (skins) {
      // The default skin first, so its attachments get the low indices.
      if (skins->contains("default")) readSkin(d_.skins[0], (*skins)["default"], top.at("skins") + ".default");
      for (auto it = skins->begin(); it != skins->end(); ++it) {
        if (it.key() == "default" || (!it.key().empty() && it.key()[0] == '_')) continue;
        // The reference to the new skin is taken after the push_back, which may move the others;
        // readSkin adds no skins, so it stays valid during the call.
        d_.skins.push_back(Skin{it.key(), {}});
        readSkin(d_.skins.back(), it.value(), top.at("skins") + "." + it.key());
      }
    }
    // A skin that readSkin did not fill, such as a default skin the file leaves out, still gets
    // one empty list per slot.
    for (Skin& s : d_.skins) s.slots.resize(d_.slots.size());
  }

  void readSkin(Skin& skin, const nlohmann::json& j, const std::string& where) {
    DataReader r = DataReader::objectAt(j, where);
    // Sized before the loop because regions are stored by slot index below.
    skin.slots.resize(d_.slots.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      int slot = d_.findSlot(it.key());
      if (slot < 0) r.fail("unknown slot " + inQuotes(it.key()));
      DataReader sr = DataReader::objectAt(it.value(), r.at(it.key()));
      for (auto a = it.value().begin(); a != it.value().end(); ++a) {
        if (!a.key().empty() && a.key()[0] == '_') continue;
        DataReader ar = DataReader::objectAt(a.value(), sr.at(a.key()));
        ar.allowOnly({"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"});
        RegionAttachment reg;
        reg.sprite = ar.requiredString("sprite");
        reg.x = ar.number("x", 0);
        reg.y = ar.number("y", 0);
        reg.rotation = ar.number("rotation", 0);
        reg.scaleX = ar.number("scaleX", 1);
        reg.scaleY = ar.number("scaleY", 1);
        reg.width = ar.requiredNumber("width");
        reg.height = ar.requiredNumber("height");
        if (reg.width <= 0 || reg.height <= 0) ar.fail("width and height must be above zero");
        // Has to follow the reading of position, rotation, scale and size, since the corners are
        // computed from all of them.
        reg.computeCorners();
        // The counter runs on across skins: if the default skin has three regions they get 0 to 2,
        // and the next skin starts at 3.
        reg.index = d_.regionCount++;
        // Two skins that use the same attachment name for a slot get the same index for it, so a
        // slot's current attachment keeps its meaning when the skin changes.
        skin.slots[slot].emplace_back(internAttachment(slot, a.key()), std::move(reg));
      }
    }
  }

  // Returns the name's position in the slot's list, adding it at the end if it is new. Names are
  // not removed or reordered, so indices handed out earlier stay right.
  int internAttachment(int slot, const std::string& name) {
    int i = d_.findAttachment(slot, name);
    if (i >= 0) return i;
    d_.slots[slot].attachmentNames.push_back(name);
    return static_cast<int>(d_.slots[slot].attachmentNames.size()) - 1;
  }

  // Accepts a name that at least one skin defines for this slot; it does not say which skin, so a
  // given skin may still lack the region.
  int attachmentIn(int slot, const std::string& name, const std::string& where) {
    int a = d_.findAttachment(slot, name);
    if (a < 0)
      DataReader::failAt(where,
                         "attachment " + inQuotes(name) + " is in no skin for slot " + inQuotes(d_.slots[slot].name));
    return a;
  }

  // Runs after the skins so that each name can be found; the stored location lets the message
  // point at the slot's own "attachment" entry.
  void resolveSetupAttachments() {
    for (size_t i = 0; i < d_.slots.size(); ++i)
      if (!setupNames_[i].empty())
        d_.slots[i].attachment = attachmentIn(static_cast<int>(i), setupNames_[i], setupWhere_[i]);
  }

  void readAnimations(const DataReader& top) {
    const nlohmann::json* anims = top.object("animations");
    if (!anims) return;
    for (auto it = anims->begin(); it != anims->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      DataReader r = DataReader::objectAt(it.value(), top.at("animations") + "." + it.key());
      r.allowOnly({"duration", "bones", "slots", "events"});
      Animation a;
      a.name = it.key();
      // Reset for each animation, as forKeys only ever raises it and a longer animation before
      // this one would otherwise stretch its duration.
      lastTime_ = 0;
      readBoneTimelines(r, a);
      readSlotTimelines(r, a);
      readEvents(r, a);
      // The last key or event sets the duration unless the file gives one. With the last key at
      // 1.2, a given 2 leaves a tail in which the last values hold, while 1 is refused. An
      // animation without keys or a duration gets 0.
      a.duration = lastTime_;
      if (r.has("duration")) {
        float given = r.number("duration", 0);
        if (given < lastTime_)
          DataReader::failAt(r.at("duration"), "duration " + DataReader::formatNumber(given) +
                                                   " is shorter than the last key (" +
                                                   DataReader::formatNumber(lastTime_) + ")");
        a.duration = given;
      }
      d_.animations.push_back(std::move(a));
    }
  }

  void readBoneTimelines(const DataReader& anim, Animation& a) {
    const nlohmann::json* bones = anim.object("bones");
    if (!bones) return;
    for (auto it = bones->begin(); it != bones->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      DataReader br = DataReader::objectAt(it.value(), anim.at("bones") + "." + it.key());
      int bone = d_.findBone(it.key());
      if (bone < 0) DataReader::failAt(anim.at("bones"), "unknown bone " + inQuotes(it.key()));
      br.allowOnly({"rotate", "translate", "scale"});
      static constexpr std::pair<const char*, BoneTimeline::Property> kinds[] = {
          {"rotate", BoneTimeline::Property::Rotate},
          {"translate", BoneTimeline::Property::Translate},
          {"scale", BoneTimeline::Property::Scale}};
      for (const auto& kind : kinds) {
        const char* key = kind.first;
        const BoneTimeline::Property prop = kind.second;  // a plain name: lambdas below take it
        const nlohmann::json* keys = br.array(key);
        // Each property is optional, and one that is not listed gets no timeline at all.
        if (!keys) continue;
        BoneTimeline tl;
        tl.bone = bone;
        tl.property = prop;
        // An axis left out of a key takes the value that changes nothing: a scale key with just x
        // = 2 becomes (2, 1), a translate key (2, 0).
        float fallback = prop == BoneTimeline::Property::Scale ? 1.f : 0.f;
        // forKeys calls the lambda before it returns, so the locals captured by reference are
        // still alive. They are moved into the animation afterwards.
        forKeys(br, key, *keys, true, [&](const DataReader& k, float t) {
          BoneTimeline::Key key;
          key.time = t;
          if (prop == BoneTimeline::Property::Rotate) {
            k.allowOnly({"time", "angle", "curve"});
            // A rotation uses x alone for its angle.
            key.x = k.number("angle", 0);
          } else {
            k.allowOnly({"time", "x", "y", "curve"});
            key.x = k.number("x", fallback);
            key.y = k.number("y", fallback);
          }
          key.curve = k.curve("curve");
          tl.keys.push_back(key);
        });
        a.bones.push_back(std::move(tl));
      }
    }
  }

  void readSlotTimelines(const DataReader& anim, Animation& a) {
    const nlohmann::json* slots = anim.object("slots");
    if (!slots) return;
    for (auto it = slots->begin(); it != slots->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      DataReader sr = DataReader::objectAt(it.value(), anim.at("slots") + "." + it.key());
      int slot = d_.findSlot(it.key());
      if (slot < 0) DataReader::failAt(anim.at("slots"), "unknown slot " + inQuotes(it.key()));
      sr.allowOnly({"attachment", "color"});
      if (const nlohmann::json* keys = sr.array("attachment")) {
        AttachmentTimeline tl;
        tl.slot = slot;
        forKeys(sr, "attachment", *keys, true, [&](const DataReader& k, float t) {
          k.allowOnly({"time", "name"});
          // The name has to be written out even to hide the slot, so a forgotten one is not taken
          // for null.
          if (!k.has("name")) k.fail("missing \"name\" (an attachment, or null to hide the slot)");
          // -1 stands for no attachment, as it does for a slot without one in the setup pose.
          int att = -1;
          if (!k.json()["name"].is_null()) att = attachmentIn(slot, k.string("name"), k.at("name"));
          tl.keys.push_back({t, att});
        });
        a.attachments.push_back(std::move(tl));
      }
      if (const nlohmann::json* keys = sr.array("color")) {
        ColorTimeline tl;
        tl.slot = slot;
        forKeys(sr, "color", *keys, true, [&](const DataReader& k, float t) {
          k.allowOnly({"time", "color", "curve"});
          if (!k.has("color")) k.fail("missing \"color\"");
          tl.keys.push_back({t, k.color("color", Color::white()), k.curve("curve")});
        });
        a.colors.push_back(std::move(tl));
      }
    }
  }

  void readEvents(const DataReader& anim, Animation& a) {
    const nlohmann::json* events = anim.array("events");
    if (!events) return;
    // Not strict, so several events may fall on the same time; they keep their order in the file.
    forKeys(anim, "events", *events, false, [&](const DataReader& k, float t) {
      k.allowOnly({"time", "name", "int", "float", "string"});
      EventData e;
      e.name = k.requiredString("name");
      e.time = t;
      e.intValue = k.integer("int", 0);
      e.floatValue = k.number("float", 0);
      e.stringValue = k.string("string");
      a.events.push_back(std::move(e));
      // Kept in step with events: the same index gives an event and its time.
      a.eventTimes.push_back(t);
    });
  }

  // Walks a list of timed keys, checks each time against the one before and passes the key's
  // reader and time to f. An empty list is an error, so a timeline that gets stored has at least
  // one key.
  template <class F>
  void forKeys(const DataReader& owner, const char* name, const nlohmann::json& keys, bool strictly, F&& f) {
    std::string where = owner.at(name);
    if (keys.empty()) DataReader::failAt(where, "has no keys");
    float previous = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      DataReader k = DataReader::objectAt(keys[i], where + "[" + std::to_string(i) + "]");
      // The first key is exempt from the comparison, so the starting 0 in previous does not make a
      // key at time 0 a repeat.
      float t = keyTime(k, previous, i == 0, strictly);
      f(k, t);
      previous = t;
      // Events count here too, so an event after the last timeline key lengthens the animation.
      lastTime_ = std::max(lastTime_, t);
    }
  }

  // Held by reference, so the data must outlive the parser; parse owns it and uses the parser as a
  // temporary.
  SkeletonData& d_;
  std::vector<std::string> setupNames_, setupWhere_;
  float lastTime_ = 0;
};

// Built on first use and shared by tryLoad, load and clearCache.
ParsedAssetCache<SkeletonData, &SkeletonLoader::parse>& cache() {
  static ParsedAssetCache<SkeletonData, &SkeletonLoader::parse> c;
  return c;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLoader::parse(const nlohmann::json& j, std::string_view source,
                                                          std::string* error) {
  auto d = std::make_shared<SkeletonData>();
  d->source = std::string(source);
  try {
    Parser(*d).run(j);
  } catch (const std::exception& e) {
    // Prefixes the reason with the source, so the message names the file as well as the place
    // inside it. The half-built skeleton is dropped.
    if (error) *error = "skeleton " + std::string(source) + ": " + e.what();
    return nullptr;
  }
  return d;
}

// Gives the reason on each failed call, including those answered from the cache, and prints
// nothing itself.
std::shared_ptr<const SkeletonData> SkeletonLoader::tryLoad(std::string_view path, std::string* error) {
  return cache().tryLoad(path, error);
}

// Prints the reason to stderr when a file first fails; later calls return null quietly until the
// cache is cleared.
std::shared_ptr<const SkeletonData> SkeletonLoader::load(std::string_view path) { return cache().load(path); }

// Drops loaded skeletons and remembered failures; skeletons still in use live on through their
// shared_ptr.
void SkeletonLoader::clearCache() { cache().clear(); }

}  // namespace bk
