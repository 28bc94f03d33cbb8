/*
 * Pins down how SaveData turns its static getters and setters into typed entries of a
 * KeyValueStore: the key text, the entry type, the default and the accepted range. SaveData finds
 * its store through KeyValueStore::current(), so the fixture swaps that pointer and the tests look
 * at the store directly to see what a setter really wrote. A table of rows drives the
 * argument-free getters and a smaller one the getters that take ids. The remaining tests cover key
 * spelling, a save and reload through a file, running with no store, and the limits applied on
 * both writing and reading.
 */
#include "game/state/SaveData.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bk {
namespace {

using Type = KeyValueStore::Type;
using nlohmann::json;

// Each test runs against its own in-memory store, installed as the process-wide one.
class SaveDataTest : public ::testing::Test {
 protected:
  // Remembers the pointer that was installed before, because current() is process-wide and other
  // tests in the same binary may depend on it.
  void SetUp() override {
    previous = KeyValueStore::current();
    store = std::make_unique<KeyValueStore>();
    KeyValueStore::current() = store.get();
  }
  // Runs before the fixture's members are destroyed, so current() stops pointing at the test's
  // store before that store is freed. It also repairs the pointer after a test that installed a
  // store of its own or null.
  void TearDown() override { KeyValueStore::current() = previous; }

  // Finds an entry by its exact key and returns a copy, which stays usable after the store
  // changes. Going through entries() exposes the stored type, which a typed read with a fallback
  // would hide. An absent key gives nullopt.
  std::optional<KeyValueStore::Entry> entry(const std::string& key) const {
    for (auto& e : store->entries())
      if (e.key == key) return e;
    return std::nullopt;
  }

  // Borrowed, not owned: it is only put back, never deleted here.
  KeyValueStore* previous = nullptr;
  std::unique_ptr<KeyValueStore> store;
};

// Every argument-free getter: its key text, entry type, default, and a valid sample value.
struct Scalar {
  // Also the name under which snapshot() lists the value, so it must match the getter's spelling
  // exactly.
  const char* getter;
  const char* key;
  Type type;
  json def;
  // Must differ from `def`, or a read that ignores the stored entry would still pass. It must also
  // lie inside the range SaveData accepts, since it has to come back unchanged: CountDD uses 5,
  // while 12 would come back as 7.
  json sample;
  // Wrapping the result in json lets int, float and string getters share one row type and one
  // comparison.
  std::function<json()> get;
  std::function<void(const json&)> set;
};

// Stringizing Get ties the row's name to the function it calls, so the two cannot drift apart. The
// lambdas capture nothing and reach SaveData only through its static functions.
#define INT_ROW(Get, Set, key, def, sample)                                                      \
  Scalar {                                                                                       \
#Get, key, Type::Int, def, sample,                                                           \
        [] { return json(SaveData::Get()); }, [](const json& v) { SaveData::Set(v.get<int>()); } \
  }
#define FLOAT_ROW(Get, Set, key, def, sample)                                                      \
  Scalar {                                                                                         \
#Get, key, Type::Float, def, sample,                                                           \
        [] { return json(SaveData::Get()); }, [](const json& v) { SaveData::Set(v.get<float>()); } \
  }
// Takes no default argument, because the string rows all share the same one.
#define STRING_ROW(Get, Set, key, sample)                                                                \
  Scalar {                                                                                               \
#Get, key, Type::String, "", sample,                                                                 \
        [] { return json(SaveData::Get()); }, [](const json& v) { SaveData::Set(v.get<std::string>()); } \
  }

// Built on the first call and then shared by reference for the rest of the run. A new
// argument-free getter that appears in the snapshot needs a row here, because the first test
// compares the two sizes. The key texts are what saved files contain, so a changed spelling would
// leave stored progress unread.
const std::vector<Scalar>& scalars() {
  static const std::vector<Scalar> rows = {
      INT_ROW(GetCoindGold, SetCoindGold, "CoinGold", 100, 37),
      INT_ROW(GetNumbCharacter, SetNumbCharacter, "NumberChar_", 2, 4),
      INT_ROW(GetBGFont, SetBGFont, "BGFont_", 0, 3),
      FLOAT_ROW(GetTimeCoutDown, SetTimeCountDown, "TimeCountClaim", 10.0, 123.5),
      FLOAT_ROW(GetTimeLucky, SetTimeLucky, "TimeCountSpin", 0.0, 299.25),
      STRING_ROW(GetTimeNowLostGame, SetTimeNowLostGame, "onTimeNowLostGame", "3/4/2025 10:11:12 PM"),
      FLOAT_ROW(GetEnergy, SetEnergy, "Energy", 0.0, 0.5),
      STRING_ROW(GetDDMMYY, SetDDMMYY, "DDMMYYS", "04-03-2025"),
      INT_ROW(GetCountDD, SetCountDD, "CountDD", 0, 5),
      INT_ROW(GetTypeGitBox_A_KO, SetTypeGitBox_A_KO, "GitKO", 0, 1),
      INT_ROW(GetUserKill, SetUserKill, "UserKills", 0, 41),
      INT_ROW(GetTryUser, SetTryUser, "TryUser", 0, 3),
      INT_ROW(GetTryUserBack, SetTryUserBack, "TryUserBack", -1, 1),
      INT_ROW(GetRate, SetRate, "Rate", 0, 7),
      INT_ROW(GetReducedFlash, SetReducedFlash, "ReducedFlash", 0, 1),
      INT_ROW(GetTutorialStart2_, SetTutorialStart2_, "TutorialStart_2", 0, 1),
      INT_ROW(GetTutorialStart3_, SetTutorialStart3_, "TutorialStart_3", 0, 2),
      INT_ROW(GetTypeAchievment_One, SetTypeAchievment_One, "Achievment_One", 0, 1),
      INT_ROW(GetTypeAchievment_Three, SetTypeAchievment_Three, "Achievment_Three", 0, 50),
      INT_ROW(GetTypeAchievment_Four, SetTypeAchievment_Four, "Achievment_Four", 0, 99),
      INT_ROW(GetTypeAchievment_Fire, SetTypeAchievment_Fire, "Achievment_Fire", 0, 110),
      INT_ROW(GetTypeAchievment_Six, SetTypeAchievment_Six, "Achievment_Six", 0, 12),
      INT_ROW(GetTypeAchievment_Seven, SetTypeAchievment_Seven, "Achievment_Seven", 0, 20),
      INT_ROW(GetTypeAchievment_Eghit, SetTypeAchievment_Eghit, "Achievment_Eghit", 0, 510),
  };
  return rows;
}

// Writes `v` under `key` with `type`, bypassing SaveData.
void put(KeyValueStore& s, const std::string& key, Type type, const json& v) {
  switch (type) {
    case Type::Int: s.setInt(key, v.get<int>()); break;
    case Type::Float: s.setFloat(key, v.get<float>()); break;
    case Type::String: s.setString(key, v.get<std::string>()); break;
  }
}
// A value of a type the reader does not ask for.
void putOtherType(KeyValueStore& s, const std::string& key, Type type) {
  // The text "7" looks like a number on purpose: a reader that parsed strings would return 7,
  // which is no row's default, and the test would catch it.
  if (type == Type::String) s.setInt(key, 1);
  else s.setString(key, "7");
}

// Takes each row through four states: no entry, an entry of the wrong type, a correct entry
// written behind SaveData's back, and an entry written by the setter. Checking reads and writes
// apart matters, because a getter and setter that shared the same wrong key would still agree with
// each other.
TEST_F(SaveDataTest, ScalarKeysTypesAndDefaults) {
  for (const Scalar& r : scalars()) {
    SCOPED_TRACE(r.getter);
    EXPECT_EQ(r.get(), r.def) << "absent entry";
    EXPECT_EQ(SaveData::snapshot().at(r.getter), r.def);

    putOtherType(*store, r.key, r.type);
    EXPECT_EQ(r.get(), r.def) << "entry of another type";
    if (r.type == Type::Int) {
      // 4 is not the default of any int row, so a silent conversion from float to int would show
      // up.
      store->setFloat(r.key, 4);
      EXPECT_EQ(r.get(), r.def) << "float in an int entry";
    }

    put(*store, r.key, r.type, r.sample);
    EXPECT_EQ(r.get(), r.sample) << "written under the key text directly";

    // Clears the directly written entry, so that the one found next can only have come from the
    // setter.
    store->remove(r.key);
    r.set(r.sample);
    const auto e = entry(r.key);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(e) << "setter writes the key text";
    EXPECT_EQ(e->type, r.type);
    EXPECT_EQ(r.get(), r.sample);
    EXPECT_EQ(SaveData::snapshot().at(r.getter), r.sample);
  }
  // The loop has already found each row's name in the snapshot, and the names are distinct, so
  // equal sizes leave no room for an extra one.
  EXPECT_EQ(SaveData::snapshot().size(), scalars().size()) << "the snapshot holds exactly the argument-free getters";
}

// Per-item getters and setters, called with idChild 3 and idParent 7 (single-id ones with id 3).
struct Item {
  const char* key;  // expected key text
  Type type;
  // A double holds every int and float value exactly, so one pointer type serves both kinds of
  // getter without losing precision.
  double (*get)();
  // Takes an int even where the entry is a float; the conversion happens in the call to the
  // SaveData setter.
  void (*set)(int value);
};

// The two ids differ so that their order shows. The calls pass child 3 and then parent 7, yet the
// key ends in 73: the parent is spelled first.
TEST_F(SaveDataTest, ItemKeysTypesAndDefaults) {
  const Item items[] = {
      {"TypeWeapon73", Type::Float, [] { return double(SaveData::GetTypeWeapon(3, 7)); },
       [](int v) { SaveData::SetTypeWeapon(3, 7, v); }},
      {"TypeBG73", Type::Float, [] { return double(SaveData::GetTypeBG(3, 7)); },
       [](int v) { SaveData::SetTypeBG(3, 7, v); }},
      {"CharLook_73", Type::Int, [] { return double(SaveData::GetTypeChar(3, 7)); },
       [](int v) { SaveData::SetTypeChar(3, 7, v); }},
      {"NumberAdsWeapon73", Type::Int, [] { return double(SaveData::GetNumberAdsWeapon(3, 7)); },
       [](int v) { SaveData::SetNumberAdsWeapon(3, 7, v); }},
      {"NumberAdsBG73", Type::Int, [] { return double(SaveData::GetNumberAdsBG(3, 7)); },
       [](int v) { SaveData::SetNumberAdsBG(3, 7, v); }},
      {"NumberAdsCharac73", Type::Int, [] { return double(SaveData::GetNumberAdsCharac(3, 7)); },
       [](int v) { SaveData::SetNumberAdsCharac(3, 7, v); }},
      {"btnToDay3", Type::Int, [] { return double(SaveData::GetClickToday(3)); },
       [](int v) { SaveData::SetClickToday(3, v); }},
      {"Achievment_Two3", Type::Int, [] { return double(SaveData::GetTypeAchievment_Two(3)); },
       [](int v) { SaveData::SetTypeAchievment_Two(3, v); }},
  };
  for (const Item& it : items) {
    SCOPED_TRACE(it.key);
    // Starts each row from an empty store, which the check for exactly one entry further down
    // depends on.
    store->clear();
    EXPECT_EQ(it.get(), 0.0) << "default";
    it.set(1);
    const auto e = entry(it.key);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, it.type) << "flags written as int 1 are float entries for weapons and backgrounds";
    EXPECT_EQ(it.get(), 1.0);
    EXPECT_EQ(store->entries().size(), 1u) << "nothing else written";
    // Read with the other type, the entry gives the default.
    if (it.type == Type::Int) {
      // The fallback -1 is neither the stored 1 nor the getter's default 0, so the result can only
      // mean that the store declined to convert the type.
      EXPECT_EQ(store->getFloat(it.key, -1), -1);
      store->setFloat(it.key, 1);
    } else {
      EXPECT_EQ(store->getInt(it.key, -1), -1);
      store->setInt(it.key, 1);
    }
    EXPECT_EQ(it.get(), 0.0) << "an entry of the other type reads as the default";
  }
}

TEST_F(SaveDataTest, CompositeKeyFormat) {
  // Both numbers are appended in decimal with no separator or padding, and a minus sign is kept,
  // so -1 followed by 2147483647 reads "-12147483647".
  EXPECT_EQ(SaveData::Key("prefix", 3, 12), "prefix312");
  EXPECT_EQ(SaveData::Key("ChildWPs", 0, 0), "ChildWPs00");
  EXPECT_EQ(SaveData::Key("ParentWPs", -1, 2147483647), "ParentWPs-12147483647");

  // Parent 1 child 12 and parent 11 child 2 spell the same key, and stored files rely on it.
  SaveData::SetTypeWeapon(12, 0, 1);
  EXPECT_TRUE(store->has("TypeWeapon012"));
  store->clear();

  // Child 12 of parent 1 gives "1" + "12", and child 2 of parent 11 gives "11" + "2". Both end in
  // 112, so the second read finds the first one's value and the store holds a single entry. Adding
  // a separator would break this and the keys already saved.
  SaveData::SetTypeWeapon(12, 1, 1);
  EXPECT_EQ(SaveData::GetTypeWeapon(2, 11), 1.0f);
  EXPECT_EQ(store->getFloat("TypeWeapon112", 0), 1.0f);
  EXPECT_EQ(store->entries().size(), 1u);
}

// Writes through one store and reads through a second one opened on the same path. The second
// starts with nothing in memory, so the values it returns must have come from the file.
TEST_F(SaveDataTest, RoundTripThroughAFile) {
  // mkdtemp needs the six trailing X characters and overwrites them in place, which is why the
  // path is a mutable string. The result is a fresh directory for each run.
  std::string dir = (std::filesystem::temp_directory_path() / "bk-savedata-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/progress.db";
  {
    KeyValueStore file;
    ASSERT_TRUE(file.open(path));
    KeyValueStore::current() = &file;
    SaveData::SetCoindGold(250);
    SaveData::SetTypeWeapon(4, 2, 1);
    SaveData::SetTypeChar(1, 0, 1);
    SaveData::SetTimeLucky(12.5f);
    SaveData::SetDDMMYY("09-10-2025");
    SaveData::SetClickToday(6, 1);
    // Called while the store is still alive and before the second one opens the path, so the file
    // is complete when it is read.
    file.save();
  }
  {
    KeyValueStore file;
    ASSERT_TRUE(file.open(path));
    KeyValueStore::current() = &file;
    EXPECT_EQ(SaveData::GetCoindGold(), 250);
    EXPECT_EQ(SaveData::GetTypeWeapon(4, 2), 1.0f);
    EXPECT_EQ(SaveData::GetTypeChar(1, 0), 1);
    EXPECT_EQ(SaveData::GetTimeLucky(), 12.5f);
    EXPECT_EQ(SaveData::GetDDMMYY(), "09-10-2025");
    EXPECT_EQ(SaveData::GetClickToday(6), 1);
    EXPECT_EQ(SaveData::GetNumbCharacter(), 2) << "untouched keys keep their defaults";
    // Parent 2 and child 4 give "24", which confirms the key text in the file as well as the
    // getter's view of it.
    EXPECT_EQ(file.getFloat("TypeWeapon24", -1), 1.0f);
  }
  // The store opened in the block above is gone by now and current() still points at it, so the
  // fixture's store has to be installed again before SaveData is used.
  KeyValueStore::current() = store.get();
  std::filesystem::remove_all(dir);
}

TEST_F(SaveDataTest, WithoutAStoreReadsDefaultAndWritesAreDropped) {
  // With null installed, the setters in the loop must return without effect and the getters must
  // still give their own defaults, such as 100 coins, not a plain zero.
  KeyValueStore::current() = nullptr;
  for (const Scalar& r : scalars()) {
    r.set(r.sample);
    EXPECT_EQ(r.get(), r.def) << r.getter;
  }
  SaveData::SetTypeWeapon(1, 1, 1);
  EXPECT_EQ(SaveData::GetTypeWeapon(1, 1), 0.0f);
  // With a store this call would raise the count from 0 to 1 and reach its target, so reading 0
  // afterwards shows the count was dropped.
  SaveData::CountAchievment("Achievment_One", 1);
  EXPECT_EQ(SaveData::GetTypeAchievment_One(), 0);
  EXPECT_EQ(SaveData::snapshot().at("GetCoindGold"), 100);
  // Puts the fixture's store back to show that none of the dropped writes had landed in it.
  KeyValueStore::current() = store.get();
  EXPECT_TRUE(store->entries().empty());
}

// The sum has to be limited without overflowing an int on the way, since signed overflow is
// undefined in C++. For example, kMax - 10 plus 1000 must give kMax, and 30 plus -50 must give 0,
// not -20.
TEST_F(SaveDataTest, CoinAdditionsStopAtTheIntMaximumAndAtZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int start, add, want;
  };
  const Case cases[] = {
      {100, 25, 125},          {kMax - 1, 1, kMax}, {kMax, 1, kMax},  // a coin collected at the maximum used to wrap
                                                                      // and read back as 0
      {kMax - 10, 1000, kMax}, {kMax, kMax, kMax},  {30, -50, 0},    {0, std::numeric_limits<int>::min(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.add);
    SaveData::SetCoindGold(c.start);
    // AddCoindGold returns the balance after limiting. The next line reads the entry itself, to
    // show that the limited value is what was stored.
    EXPECT_EQ(SaveData::AddCoindGold(c.add), c.want);
    EXPECT_EQ(store->getInt("CoinGold", -1), c.want);
  }
}

TEST_F(SaveDataTest, CoinsNeverGoNegative) {
  // Passes -20, and both the getter and the raw entry must then hold 0, so the limit is applied on
  // writing.
  SaveData::SetCoindGold(30 - 50);  // a price taken from a stale balance
  EXPECT_EQ(SaveData::GetCoindGold(), 0);
  EXPECT_EQ(store->getInt("CoinGold", -1), 0);
  // Goes around the setter, so only the limit applied on reading can turn -40 into 0.
  store->setInt("CoinGold", -40);  // a file written before the guard
  EXPECT_EQ(SaveData::GetCoindGold(), 0);
  // The default balance is 100, so a getter that treated 0 as missing would hand a player with no
  // coins 100 of them.
  SaveData::SetCoindGold(0);
  EXPECT_EQ(SaveData::GetCoindGold(), 0) << "0 is a balance, not an absent entry";
}

// The two timers are held to 0 to 300 and energy to 0 to 1, with values beyond an end moved to
// that end. Infinity therefore becomes 300, while NaN, which has no nearest end, becomes 0.
TEST_F(SaveDataTest, FloatValuesStayInTheirRange) {
  // Every ordered comparison with NaN is false, so a limit built only from < and > can let it
  // through. That is why it is tested on writing and on reading.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    void (*set)(float);
    float (*get)();
    float in, out;
  };
  const Case cases[] = {
      {"claim overshoot", SaveData::SetTimeCountDown, SaveData::GetTimeCoutDown, -0.016f, 0},
      {"claim clock went back", SaveData::SetTimeCountDown, SaveData::GetTimeCoutDown, 86400, 300},
      {"claim NaN", SaveData::SetTimeCountDown, SaveData::GetTimeCoutDown, nan, 0},
      {"claim full", SaveData::SetTimeCountDown, SaveData::GetTimeCoutDown, 300, 300},
      {"spin away for days", SaveData::SetTimeLucky, SaveData::GetTimeLucky, -1e9f, 0},
      {"spin clock went back", SaveData::SetTimeLucky, SaveData::GetTimeLucky, 5000, 300},
      {"spin infinite", SaveData::SetTimeLucky, SaveData::GetTimeLucky, inf, 300},
      {"energy overfilled", SaveData::SetEnergy, SaveData::GetEnergy, 1.2f, 1},
      {"energy negative", SaveData::SetEnergy, SaveData::GetEnergy, -0.2f, 0},
      {"energy NaN", SaveData::SetEnergy, SaveData::GetEnergy, nan, 0},
  };
  for (const Case& c : cases) {
    c.set(c.in);
    EXPECT_EQ(c.get(), c.out) << c.what;
  }
  // Stored out-of-range values (older files) read inside the range too.
  store->setFloat("TimeCountSpin", -3);
  EXPECT_EQ(SaveData::GetTimeLucky(), 0);
  store->setFloat("TimeCountClaim", nan);
  EXPECT_EQ(SaveData::GetTimeCoutDown(), 0);
  store->setFloat("Energy", 7);
  EXPECT_EQ(SaveData::GetEnergy(), 1);

  // Five additions of 0.2 fill the bar exactly.
  SaveData::SetEnergy(0);
  // Each step reads back the stored value, so rounding builds up over five writes. The comparison
  // below is exact: a result just under 1 would leave the bar short of full.
  for (int i = 0; i < 5; ++i) SaveData::SetEnergy(SaveData::GetEnergy() + 0.2f);
  EXPECT_EQ(SaveData::GetEnergy(), 1.0f);
}

// Shows two ways of handling a bad value. The character and background selections ignore a bad
// write and keep the old one, while CountDD moves it to the nearest end of 0 to 7. Getters and
// setters that take an id do nothing, or give 0, for an id outside their range.
TEST_F(SaveDataTest, IndicesOutsideTheirArraysAreRefused) {
  SaveData::SetNumbCharacter(3);
  // 5 is the first value refused at the upper end, as 4 is accepted in the table of rows.
  for (int bad : {-1, 5, 1000}) {
    SaveData::SetNumbCharacter(bad);
    EXPECT_EQ(SaveData::GetNumbCharacter(), 3) << bad;
  }
  // A bad entry already in the store reads as the default 2, not as the 3 that was last set: the
  // getter has only the entry to go by.
  store->setInt("NumberChar_", 9);
  EXPECT_EQ(SaveData::GetNumbCharacter(), 2) << "a bad stored selection falls back to the default character";

  SaveData::SetBGFont(4);
  SaveData::SetBGFont(-1);
  EXPECT_EQ(SaveData::GetBGFont(), 4);
  store->setInt("BGFont_", -2);
  EXPECT_EQ(SaveData::GetBGFont(), 0);

  SaveData::SetCountDD(12);
  EXPECT_EQ(SaveData::GetCountDD(), 7);
  SaveData::SetCountDD(-1);
  EXPECT_EQ(SaveData::GetCountDD(), 0);
  store->setInt("CountDD", 40);
  EXPECT_EQ(SaveData::GetCountDD(), 7);

  // Needed for the entry count below, which would otherwise include the selections written above.
  store->clear();
  // 7 is one past the last valid day, so the accepted ids run from 0 to 6.
  for (int bad : {-1, 7}) {
    SaveData::SetClickToday(bad, 1);
    EXPECT_EQ(SaveData::GetClickToday(bad), 0);
  }
  for (int bad : {-1, 4}) {
    SaveData::SetTypeAchievment_Two(bad, 1);
    EXPECT_EQ(SaveData::GetTypeAchievment_Two(bad), 0);
  }
  store->setInt("btnToDay7", 1);  // a key no valid day reads
  EXPECT_EQ(SaveData::GetClickToday(7), 0);
  // The single entry is btnToDay7, which the test wrote itself.
  EXPECT_EQ(store->entries().size(), 1u) << "no entries were written for bad ids";
  SaveData::SetClickToday(0, 1);
  SaveData::SetTypeAchievment_Two(3, 1);
  EXPECT_EQ(SaveData::GetClickToday(0), 1);
  EXPECT_EQ(SaveData::GetTypeAchievment_Two(3), 1);
}

// CountAchievment adds one only while the stored count is below the target, and returns true only
// on the call that reaches it. With a target of 50, 48 becomes 49 and gives false, 49 becomes 50
// and gives true, and 50 stays put and gives false. A count already above the target, like 60, is
// left alone.
TEST_F(SaveDataTest, AchievementCountsStopAtTheTarget) {
  struct Case {
    int stored;
    int target;
    bool reached;
    int after;
  };
  const Case cases[] = {
      {0, 50, false, 1},   {48, 50, false, 49},
      {49, 50, true, 50},  {50, 50, false, 50},  // reached: not counted again, marker not shown again
      {60, 50, false, 60},                       // claimed
      {0, 1, true, 1},     {2, 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + "/" + std::to_string(c.target));
    store->clear();
    // The zero cases leave the entry out, so they also cover counting up from a key that does not
    // exist yet.
    if (c.stored) store->setInt("Achievment_Three", c.stored);
    EXPECT_EQ(SaveData::CountAchievment("Achievment_Three", c.target), c.reached);
    EXPECT_EQ(SaveData::GetTypeAchievment_Three(), c.after);
  }
}

}  // namespace
}  // namespace bk
