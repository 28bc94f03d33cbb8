/*
 * Exercises SceneValues, which reads typed values out of JSON entries and answers with the
 * caller's default when a value is missing or malformed. Each fault is written to stderr as one
 * line with the file and the key path, and raises a running count. The tests capture stderr around
 * the bad reads and compare both the returned values and the reported lines. Two tests write a
 * temporary resource root and must restore the old one at the end, while the others pass a parsed
 * document straight in.
 */
#include "game/data/SceneValues.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "game/data/LayerSetup.hpp"

namespace bk {
namespace {

// A family's scene values with one good entry and one of every kind of bad value: each bad one is
// reported on one line naming the file and the key, and its read gives the default.
TEST(SceneValuesTest, BadValuesAreReportedByFileAndKeyAndFallBackToTheirDefaults) {
  // The masks below are built from layer names, so the layers are set up before any name is looked
  // up.
  LayerSetup::apply();
  // The resource root is shared by the whole process; it is kept here so that later tests get it
  // back.
  const std::string root = Resources::root();
  const std::string dir = (std::filesystem::temp_directory_path() / "bk_scene_values").string();
  std::filesystem::create_directories(dir + "/scene");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // anything reads the file.
  std::ofstream(dir + "/scene/family.json") << R"({
    "Good": {"Speed": 2.5, "index_Level": 7, "on": true, "pull": [0, 2], "pulse": [1, 2], "layer": ["Ground", "Wall"],
             "name": "ObjX", "tint": "#FF000080"},
    "Bad": {"Speed": "fast", "index_Level": 1.5, "on": 1, "pull": [0], "pulse": "big", "layer": ["Ground", "Sky"],
            "name": "", "tint": "red"},
    "NotAnEntry": 3
  })";
  Resources::setRoot(dir);
  SceneValues file("scene/family.json");
  SceneValues good = file.entry("Good");
  // The report count keeps running across tests, so only its difference from this point means
  // anything.
  const int before = SceneValues::reported();
  EXPECT_FLOAT_EQ(good.number("Speed", 1), 2.5f);
  EXPECT_EQ(good.integer("index_Level", 0), 7);
  EXPECT_TRUE(good.flag("on", false));
  EXPECT_EQ(good.vec2("pull", {}), (Vec2{0, 2}));
  EXPECT_EQ(good.vec3("pulse", {0, 0, 5}), (Vec3{1, 2, 5})) << "z from the default when two are given";
  EXPECT_EQ(good.layerMask("layer", {}), PhysicsLayers::mask({"Ground", "Wall"}));
  EXPECT_EQ(good.text("name", "Obj"), "ObjX");
  // The digits are red, green, blue and alpha: the final 80 is hexadecimal for 128, hence an alpha
  // of 128/255.
  EXPECT_EQ(good.colour("tint", Color::white()), (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(SceneValues::reported(), before);

  testing::internal::CaptureStderr();
  SceneValues bad = file.entry("Bad");
  EXPECT_FLOAT_EQ(bad.number("Speed", 1), 1);
  // A number with a fraction is refused, not truncated: 1.5 gives the default 4, not 1.
  EXPECT_EQ(bad.integer("index_Level", 4), 4);
  // The stored 1 is a number, not a boolean. Reading it as true would fail here, because the
  // default is false.
  EXPECT_FALSE(bad.flag("on", false));
  EXPECT_EQ(bad.vec2("pull", {0, 1}), (Vec2{0, 1}));
  EXPECT_EQ(bad.vec3("pulse", {1, 1, 1}), (Vec3{1, 1, 1}));
  // Unlike the other reads, a partly bad layer list keeps its good names and does not fall back to
  // the default.
  EXPECT_EQ(bad.layerMask("layer", {}), PhysicsLayers::mask({"Ground"})) << "the unknown layer is left out";
  EXPECT_EQ(bad.text("name", "Obj"), "Obj") << "an empty name is no name";
  EXPECT_EQ(bad.colour("tint", Color::white()), Color::white());
  EXPECT_FLOAT_EQ(bad.number("missing", 9), 9);
  EXPECT_FLOAT_EQ(file.entry("NotAnEntry").number("Speed", 3), 3);
  EXPECT_FLOAT_EQ(file.entry("Absent").number("Speed", 3), 3) << "one line for the entry, none per key";
  std::string log = testing::internal::GetCapturedStderr();
  // Eight bad values, one missing key and two unusable entries make 11. Reading Speed from those
  // two entries adds nothing more.
  EXPECT_EQ(SceneValues::reported(), before + 11);
  for (const char* key : {"Bad.Speed", "Bad.index_Level", "Bad.on", "Bad.pull", "Bad.pulse", "Bad.layer", "Bad.name",
                          "Bad.tint", "Bad.missing", "NotAnEntry", "Absent"})
    EXPECT_NE(log.find(std::string("scene/family.json: ") + key), std::string::npos) << key << "\n" << log;

  // A file that cannot be read: one line, and every read defaults quietly.
  testing::internal::CaptureStderr();
  SceneValues none("scene/nothing.json");
  EXPECT_FLOAT_EQ(none.entry("Good").number("Speed", 4), 4);
  log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("nothing.json"), std::string::npos);
  // A single newline shows that the constructor reported the unreadable file and that neither the
  // entry nor the number read from it added a line.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);

  Resources::setRoot(root);
  Resources::clearCache();
  std::filesystem::remove_all(dir);
}

// Lists of names and curves: the animation names and turning rates of the machines' entries.
TEST(SceneValuesTest, NameListsAndCurvesReadOrFallBackWithOneReportEach) {
  const std::string root = Resources::root();
  const std::string dir = (std::filesystem::temp_directory_path() / "bk_scene_values_texts").string();
  std::filesystem::create_directories(dir + "/scene");
  std::ofstream(dir + "/scene/family.json") << R"({
    "Thing": {"Names": ["A", "B"], "Curve": [[0, 0], [1, 2, "stepped"], [2, 4]],
              "BadNames": ["A", 3], "BadCurve": [[1, 0], [0, 1]]}
  })";
  Resources::setRoot(dir);
  // The parent SceneValues is a temporary that ends with this statement, so an entry has to stay
  // usable without it.
  SceneValues v = SceneValues("scene/family.json").entry("Thing");
  const int before = SceneValues::reported();
  EXPECT_EQ(v.texts("Names", {"x"}), (std::vector<std::string>{"A", "B"}));
  KeyCurve c = v.curve("Curve", KeyCurve());
  // Halfway along the straight line from (0, 0) to (1, 2), which gives 1.
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1);
  // The key at time 1 is stepped, so its value 2 holds until the key at time 2; a straight line
  // would give 3 here.
  EXPECT_FLOAT_EQ(c.evaluate(1.5f), 2);  // held by the stepped key
  EXPECT_EQ(SceneValues::reported(), before);

  testing::internal::CaptureStderr();
  // One element of the wrong type rejects the whole list: "A" is not kept, and the caller's list
  // comes back.
  EXPECT_EQ(v.texts("BadNames", {"x"}), (std::vector<std::string>{"x"}));
  // The key times go 1, then 0. Times must rise, so the curve is replaced by the constant 9, and
  // the report below names the second key by its index, counted from zero.
  EXPECT_FLOAT_EQ(v.curve("BadCurve", KeyCurve::constant(9)).evaluate(0), 9);
  EXPECT_EQ(v.texts("Missing", {"y", "z"}).size(), 2u);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(SceneValues::reported(), before + 3);
  EXPECT_NE(log.find("Thing.BadCurve: key 1: time does not rise"), std::string::npos) << log;

  Resources::setRoot(root);
  Resources::clearCache();
  std::filesystem::remove_all(dir);
}
// Numbers a float or an int cannot hold, lists of entries of the wrong shape, and a value read at
// every spawn: each fault is named once, and the reads default.
TEST(SceneValuesTest, OutOfRangeNumbersAndListsOfTheWrongShapeFallBackAndAreSaidOnce) {
  // The document is parsed in memory, and the path given with it below serves as the name in the
  // reports.
  const nlohmann::json doc = nlohmann::json::parse(R"({
    "_about": "a comment, not an entry",
    "Huge": {"Speed": 1e300, "index_Level": 99999999999, "count": 3000000000, "low": -2147483648, "pull": [1e300, 0]},
    "weapons": [{"price": 5}, 7, {"price": "free"}],
    "notAList": {"price": 5}
  })");
  const SceneValues file("scene/doc.json", doc);
  // The names come back sorted, capitals before small letters, and "_about" is left out. Lists
  // count as keys just as objects do.
  EXPECT_EQ(file.keys(), (std::vector<std::string>{"Huge", "notAList", "weapons"}));
  testing::internal::CaptureStderr();
  const SceneValues huge = file.entry("Huge");
  // 1e300 is a valid double but far above the largest float, about 3.4e38, so it must not turn
  // into infinity.
  EXPECT_FLOAT_EQ(huge.number("Speed", 2), 2);
  EXPECT_EQ(huge.integer("index_Level", 4), 4);
  // 3000000000 would fit an unsigned 32-bit number but is above the int maximum of 2147483647, so
  // it must not wrap to a negative.
  EXPECT_EQ(huge.integer("count", 4), 4);
  // The lowest int is still in range, so the check has to include that end.
  EXPECT_EQ(huge.integer("low", 4), -2147483648);
  // One component out of range rejects the pair, so the good 0 is not mixed with a default.
  EXPECT_EQ(huge.vec2("pull", {1, 1}), (Vec2{1, 1}));
  // The bad element keeps its place as an invalid entry, so the indices still match the file and a
  // report can say weapons[1].
  const std::vector<SceneValues> list = file.list("weapons");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].integer("price", 0), 5);
  EXPECT_FALSE(list[1].valid());
  // The element was already reported as a whole, so reading a key from it gives the default
  // without another line.
  EXPECT_EQ(list[1].integer("price", 0), 0);
  // Reads the same bad price three times; the line count at the end allows one report for it.
  for (int spawn = 0; spawn < 3; ++spawn) EXPECT_EQ(list[2].integer("price", 0), 0);
  EXPECT_TRUE(file.list("notAList").empty());
  EXPECT_TRUE(file.list("absent").empty());
  const std::string log = testing::internal::GetCapturedStderr();
  for (const char* said :
       {"Huge.Speed: out of range; using 2", "Huge.index_Level: out of range; using 4", "Huge.count: out of range",
        "Huge.pull: expected [x, y]", "weapons[1]: expected an object",
        "weapons[2].price: expected a whole number; using 0", "notAList: expected a list", "absent: missing"})
    EXPECT_NE(log.find(std::string("scene/doc.json: ") + said), std::string::npos) << said << "\n" << log;
  // Four lines for Huge, two for the weapons, and one each for notAList and absent make eight.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 8) << "the price read at every spawn says so once\n" << log;
}

// Keys a file may leave out: missing ones read as their default without a word, wrong ones are
// still named, and the entries below an optional one are read as usual.
TEST(SceneValuesTest, AnOptionalReadIsSilentOnlyAboutWhatIsMissing) {
  const nlohmann::json doc = nlohmann::json::parse(R"({"lidY": "high", "start": {"category": "two"}})");
  // The silence covers the keys of this level only. Below, a missing "absent" goes unmentioned,
  // while a missing "value" inside "start" is reported.
  const SceneValues quiet = SceneValues("scene/doc.json", doc).optional();
  testing::internal::CaptureStderr();
  EXPECT_FLOAT_EQ(quiet.number("wallX", 23), 23);
  EXPECT_FALSE(quiet.entry("absent").valid());
  // The key is present but holds text, so being optional does not silence it: it gives the default
  // and a report.
  EXPECT_FLOAT_EQ(quiet.number("lidY", 3), 3);
  EXPECT_EQ(quiet.entry("start").integer("value", 4), 4);
  EXPECT_EQ(quiet.entry("start").integer("category", 1), 1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("wallX"), std::string::npos) << log;
  EXPECT_EQ(log.find("absent"), std::string::npos) << log;
  EXPECT_NE(log.find("scene/doc.json: lidY: expected a number"), std::string::npos) << log;
  EXPECT_NE(log.find("scene/doc.json: start.value: missing"), std::string::npos) << log;
  EXPECT_NE(log.find("scene/doc.json: start.category: expected a whole number"), std::string::npos) << log;
}

}  // namespace
}  // namespace bk
