/*
 * Checks how the skeleton and frame-animation loaders treat files on disk, both good and broken.
 * The fixture makes a temporary asset folder, and the tests write their JSON under bad/ in it,
 * then load it by a path relative to the root. Two tables pair a broken document with part of the
 * message it must give, and one loop per table runs the rows. The loaders remember results,
 * failures included, in caches shared by the whole process, so the fixture clears them around each
 * test, while the loops rely on them to keep a second load quiet.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/FrameAnimatorData.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "engine/core/Resources.hpp"

using namespace bk;

namespace {

// Writes fixtures into a fresh asset folder and points the loaders at it.
struct AnimationLoadingTest : ::testing::Test {
  std::filesystem::path root;
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string, and it
    // holds the real folder name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "bk-anim-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "bad");
    Resources::setRoot(root.string());
    // The caches outlive a test, so a result stored under the same path from an earlier root could
    // be returned without reading the new file.
    SkeletonLoader::clearCache();
    FrameAnimatorData::clearCache();
  }
  void TearDown() override {
    // The root is global state; tests that run later in this process look up the real assets
    // through it.
    Resources::setRoot(BONKADOO_ASSET_DIR);
    SkeletonLoader::clearCache();
    FrameAnimatorData::clearCache();
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be loaded right after. The bad folder must already exist, since ofstream creates no
  // directories.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root / "bad" / (name + ".json")) << text;
  }
};

// One table row. The name is both the file name and the trace label, so it must be unique: a
// second row with the same path would already be known as bad and would print nothing.
struct Broken {
  const char* name;
  const char* json;
  const char* expected;  // part of the one message
};

// Bones a > b, slot s on b showing "pic".
#define BONES R"("bones": [{"name": "a"}, {"name": "b", "parent": "a"}])"
// The slot starts out showing "pic", so a document that uses this also needs a skin that supplies
// it. The setup_attachment row leaves SKINS out to break exactly that.
#define SLOTS R"("slots": [{"name": "s", "bone": "b", "attachment": "pic"}])"
#define SKINS R"("skins": {"default": {"s": {"pic": {"sprite": "x", "width": 1, "height": 1}}}})"
// The body is joined to its neighbours as adjacent string literals, so it must be a literal
// itself. It becomes the value of animation "Go", which is why the expected paths start with
// animations.Go, and the final braces close the animations and the document.
#define ANIM(body) "{" BONES ", " SLOTS ", " SKINS R"(, "animations": {"Go": )" body "}}"

const Broken kBrokenSkeletons[] = {
    {"not_json", R"({"bones": [)", "not valid JSON"},
    {"not_object", R"([1, 2])", "must be an object, not an array"},
    {"no_bones", R"({"slots": []})", "missing \"bones\""},
    {"missing_parent", R"({"bones": [{"name": "a"}, {"name": "arm", "parent": "torso2"}]})",
     "bones[1]: bone \"arm\": parent \"torso2\" is not a bone"},
    {"parent_after_child", R"({"bones": [{"name": "arm", "parent": "torso"}, {"name": "torso"}]})",
     "parent \"torso\" must be listed before its children"},
    {"twice", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone name \"a\" is used twice"},
    {"number_as_text", R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: must be a number, not a string"},
    {"typo", R"({"bones": [{"name": "a", "rotaton": 5}]})", "unknown field \"rotaton\""},
    {"slot_bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "hand"}]})",
     "slot \"s\": bone \"hand\" is not a bone"},
    {"skin_slot", "{" BONES R"(, "skins": {"default": {"ghost": {}}}})", "skins.default: unknown slot \"ghost\""},
    {"region_size", "{" BONES ", " SLOTS R"(, "skins": {"default": {"s": {"pic": {"sprite": "x", "width": 1}}}}})",
     "skins.default.s.pic: missing \"height\""},
    {"setup_attachment", "{" BONES ", " SLOTS "}",
     "slots[0].attachment: attachment \"pic\" is in no skin for slot \"s\""},
    {"bad_colour", "{" BONES R"(, "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
     "slots[0].color: colour \"red\" is not #RRGGBB or #RRGGBBAA"},
    {"anim_bone", ANIM(R"({"bones": {"leg": {"rotate": [{"time": 0}]}}})"),
     "animations.Go.bones: unknown bone \"leg\""},
    {"anim_slot", ANIM(R"({"slots": {"hat": {"color": [{"color": "#fff000"}]}}})"),
     "animations.Go.slots: unknown slot \"hat\""},
    {"key_order", ANIM(R"({"bones": {"b": {"rotate": [{"time": 0.5}, {"time": 0.2, "angle": 3}]}}})"),
     "animations.Go.bones.b.rotate[1]: key time 0.2 is before the previous key's time (0.5)"},
    {"key_repeat", ANIM(R"({"bones": {"b": {"scale": [{"time": 0.5}, {"time": 0.5}]}}})"), "key time 0.5 repeats"},
    {"negative_time", ANIM(R"({"bones": {"b": {"translate": [{"time": -1}]}}})"), "time -1 is negative"},
    {"bad_curve", ANIM(R"({"bones": {"b": {"rotate": [{"time": 0, "curve": "bouncy"}, {"time": 1}]}}})"),
     "unknown curve \"bouncy\""},
    {"bezier_x", ANIM(R"({"bones": {"b": {"rotate": [{"time": 0, "curve": [1.5, 0, 0.5, 1]}, {"time": 1}]}}})"),
     "bezier x values must lie in [0, 1]"},
    {"no_keys", ANIM(R"({"bones": {"b": {"rotate": []}}})"), "animations.Go.bones.b.rotate: has no keys"},
    {"unknown_attachment", ANIM(R"({"slots": {"s": {"attachment": [{"name": "hat"}]}}})"),
     "attachment \"hat\" is in no skin for slot \"s\""},
    {"event_name", ANIM(R"({"events": [{"time": 1}]})"), "animations.Go.events[0]: missing \"name\""},
    {"event_order", ANIM(R"({"events": [{"time": 1, "name": "A"}, {"time": 0.5, "name": "B"}]})"),
     "events[1]: key time 0.5 is before the previous key's time (1)"},
    {"short_duration", ANIM(R"({"duration": 0.5, "bones": {"b": {"rotate": [{"time": 1}]}}})"),
     "duration 0.5 is shorter than the last key (1)"},
};

// Both loads run inside one capture, so a single newline in total means that the first printed one
// line and the second printed none. The message must name the file with .json added, although load
// is given the path without it.
TEST_F(AnimationLoadingTest, BrokenSkeletonsGiveOneClearMessageAndNull) {
  for (const Broken& b : kBrokenSkeletons) {
    SCOPED_TRACE(b.name);
    write(b.name, b.json);
    std::string path = std::string("bad/") + b.name;
    testing::internal::CaptureStderr();
    auto d = SkeletonLoader::load(path);
    auto again = SkeletonLoader::load(path);  // known bad: quiet
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(b.expected), std::string::npos) << err;
  }
}

TEST_F(AnimationLoadingTest, AMissingFileNamesItself) {
  std::string err;
  // Nothing writes this file and the folder is fresh, so the lookup has to fail; the reason comes
  // back through err.
  EXPECT_EQ(SkeletonLoader::tryLoad("bad/absent", &err), nullptr);
  EXPECT_NE(err.find("bad/absent.json"), std::string::npos) << err;
  EXPECT_NE(err.find("not found"), std::string::npos) << err;
}

TEST_F(AnimationLoadingTest, AGoodSkeletonIsSharedFromTheCache) {
  // No "duration" is given, so the length of 2 checked below comes from the last key.
  write("good", ANIM(R"({"bones": {"b": {"rotate": [{"time": 0}, {"time": 2, "angle": 9}]}}})"));
  auto d = SkeletonLoader::load("bad/good");
  ASSERT_NE(d, nullptr);
  // Comparing the shared pointers compares addresses, so this holds only if the path with the
  // extension and the one without it lead to the same cache entry.
  EXPECT_EQ(SkeletonLoader::load("bad/good.json"), d);
  EXPECT_FLOAT_EQ(d->findAnimation("Go")->duration, 2);
}

// These rows reuse Broken for the other loader. Each keeps the rest of its document valid so that
// the intended fault is the one reported: fa_event, for example, has a length of 1 and an event
// inside it that lacks only a name.
const Broken kBrokenFrameAnimations[] = {
    {"fa_no_states", R"({"default": "Idle"})", "missing \"states\""},
    {"fa_default", R"({"default": "Run", "states": {"Idle": {"frames": ["a"]}}})", "default: \"Run\" is not a state"},
    {"fa_empty", R"({"states": {"Idle": {}}})", "states.Idle: a state needs frames, curves, events or a length"},
    {"fa_fps", R"({"states": {"Idle": {"frames": ["a"], "fps": 0}}})", "states.Idle.fps: must be above zero"},
    {"fa_frame", R"({"states": {"Idle": {"frames": ["a", 3]}}})", "states.Idle.frames[1]: must be a sprite name"},
    {"fa_property", R"({"states": {"S": {"curves": [{"property": "colour", "keys": [{"value": 1}]}]}}})",
     "unknown property \"colour\""},
    {"fa_value", R"({"states": {"S": {"curves": [{"property": "rotation", "keys": [{"value": [1, 2]}]}]}}})",
     "states.S.curves[0].keys[0].value: a rotation is one number"},
    {"fa_mixed",
     R"({"states": {"S": {"curves": [{"property": "position", "keys": [{"value": [1, 2]}, {"time": 1, "value": [1, 2, 3]}]}]}}})",
     "every key of a curve needs the same number of values"},
    {"fa_order",
     R"({"states": {"S": {"curves": [{"property": "scale", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 2}]}]}}})",
     "keys[1]: key time 0.5 is before the previous key's time (1)"},
    {"fa_event", R"({"states": {"S": {"length": 1, "events": [{"time": 0.5}]}}})",
     "states.S.events[0]: missing \"name\""},
};

TEST_F(AnimationLoadingTest, BrokenFrameAnimationsGiveOneClearMessageAndNull) {
  for (const Broken& b : kBrokenFrameAnimations) {
    SCOPED_TRACE(b.name);
    write(b.name, b.json);
    std::string path = std::string("bad/") + b.name;
    testing::internal::CaptureStderr();
    auto d = FrameAnimatorData::load(path);
    // The result is dropped because this load matters only for the newline count: a second report
    // would make it 2.
    FrameAnimatorData::load(path);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(b.expected), std::string::npos) << err;
  }
}

}  // namespace
