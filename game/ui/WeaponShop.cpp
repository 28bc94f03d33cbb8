/*
 * Builds the weapon shop from a list of entries: a clipped, scrolling grid with one cell per
 * entry, and eight family tabs beside it. An entry's index fixes its place in the grid and its
 * store key, and is checked against the shopId in WeaponTable, so the loop passes over none. Each
 * cell's ClickWeapon receives references to the nodes made for it and joins the list of its
 * family, which the matching tab then copies. The buttons are kept in buttons_, from which
 * snapshot reports their state.
 */
#include "game/ui/WeaponShop.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/SceneValues.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "game/weapons/WeaponTable.hpp"

namespace bk {

namespace {
constexpr const char* kFile = "scene/weapon_shop.json";
constexpr int kColumns = 8;
constexpr float kCellW = 150, kCellH = 180, kGap = 14;
// Indexed by category minus one, so the order must match categories 1 to 8 of the data.
const char* kFamilyNames[WeaponShop::kFamilies] = {"Guns", "Blades", "Bombs",  "Darts",
                                                   "Food", "Other",  "Beasts", "Sky"};

struct Info {
  std::string icon, name;
};

Image& image(const std::string& name, Transform& parent, const std::string& sprite) {
  RectTransform& rt = RectTransform::create(name, parent);
  auto& img = rt.gameObject().addComponent<Image>();
  // An empty name leaves a plain coloured rectangle, which the Black cover below relies on.
  if (!sprite.empty()) img.setSprite(sprite);
  img.preserveAspect = true;
  // These pictures lie over a cell's button and must not take the pointer from it.
  img.raycastTarget = false;
  return img;
}

Text& text(const std::string& name, Transform& parent, float size, uint32_t rgb) {
  RectTransform& rt = RectTransform::create(name, parent);
  auto& t = rt.gameObject().addComponent<Text>();
  t.fontSize = size;
  t.bold = true;
  t.color = Color::rgb(rgb);
  return t;
}

// Gives v to the one matching family and 0 to the rest: for category 3 and value 5, Type_Three
// becomes 5 and the other seven fields 0.
template <class E>
E value(int category, int family, int v) {
  return static_cast<E>(category == family ? v : 0);
}
}  // namespace

void WeaponShop::build(RectTransform& shopPanel) {
  const SceneValues shop(kFile);
  const std::vector<SceneValues> list = shop.list("weapons");
  // Returns before any node is made, so buttons_ stays empty and snapshot reports a count of 0.
  if (list.empty()) {
    std::fprintf(stderr, "weapon shop: %s has no weapons; the shop stays empty\n", kFile);
    return;
  }

  // The scrolling view and its grid; the grid's category node numbers every button under it.
  RectTransform& view = RectTransform::create("ShopAll", shopPanel.transform());
  // Clear of the shop's close button in the top right corner: the view takes the pointer, and a
  // button under it could not be pressed.
  view.stretch(250, 140, 210, 40);
  // Besides darkening the background, the image gives the view a surface that takes the pointer,
  // so a drag can also start between the cells.
  view.gameObject().addComponent<Image>().color = Color::rgb(0x000000, 0.25f);
  // Clips the cells that scroll past the view's edges.
  view.gameObject().addComponent<RectMask>();
  auto& scroll = view.gameObject().addComponent<ScrollRect>();
  scroll.horizontal = false;
  int n = static_cast<int>(list.size());
  // Rounds up: 17 entries in 8 columns make 3 rows, the last with a single cell.
  int rows = (n + kColumns - 1) / kColumns;
  RectTransform& content = RectTransform::create("ShopGrid", view.transform());
  // Has a gap around the cells as well as between them: the width is 8 * 164 + 14 = 1326.
  content.set({0, 1}, {0, 1}, {0, 1}, {kGap, 0}, {kColumns * (kCellW + kGap) + kGap, rows * (kCellH + kGap) + kGap});
  scroll.setContent(&content);
  auto& grid = view.gameObject().addComponent<TypeWeapon>();
  // WeaponCollection looks ownership up under category 0, so the two have to stay the same.
  grid.idTypeWeapon = 0;
  grid.NAMES = "ShopAll";
  // Setting this makes the grid a TypeWeapon with a sub-panel, whose awake gathers and numbers the
  // buttons under content.
  grid.ObjChildWeapon = &content.gameObject();
  grid_ = &grid;

  std::vector<Ref<ClickWeapon>> families[kFamilies];
  for (int id = 0; id < n; ++id) {
    const SceneValues& w = list[id];
    // An entry that names no weapon keeps its place as a locked cell: the entry's index is the id
    // the player's purchases are stored under, so skipping it would hand every later weapon the
    // next one's purchases.
    const int reportedBefore = SceneValues::reported();
    int c = w.integer("category", 0), v = w.integer("value", 0);
    // Printed only when reading the two numbers reported nothing new, so one bad field does not
    // give two messages.
    if (w.valid() && (c < 1 || c > kFamilies) && SceneValues::reported() == reportedBefore) {
      std::fprintf(stderr, "%s: weapons[%d] has category %d (1..8); its cell stays locked\n", kFile, id, c);
    }
    // A missing category reads as 0, which is outside 1..8 and so also ends up here.
    const bool placeholder = !w.valid() || c < 1 || c > kFamilies;
    if (placeholder) c = v = 0;
    const WeaponRow* tableRow = placeholder ? nullptr : WeaponTable::Find(c, v);
    // A mismatch is only reported: the index stays the id, while icon and name come from the table
    // row. A weapon absent from the table gives no message here and gets the question mark and a
    // numbered name.
    if (tableRow && tableRow->shopId != id)
      std::fprintf(stderr, "weapon shop: entry %d is weapon %d/%d, whose button is %d in the weapon table\n", id, c, v,
                   tableRow->shopId);
    Info in{tableRow && tableRow->icon ? tableRow->icon : "", tableRow && tableRow->name ? tableRow->name : ""};
    // Equal to id, since each pass adds exactly one button.
    int slot = static_cast<int>(buttons_.size());
    int row = slot / kColumns, col = slot % kColumns;
    RectTransform& cell = RectTransform::create("BtnWeapon_" + std::to_string(slot), content.transform());
    // The pivot is the cell's centre, so the pop in ActiveScale grows from the middle; hence the
    // added half sizes. Slot 9 is row 1, column 1, centred at (14 + 164 + 75, -(14 + 194 + 90)) =
    // (253, -298).
    cell.set({0, 1}, {0, 1}, {0.5f, 0.5f},
             {kGap + col * (kCellW + kGap) + kCellW / 2, -(kGap + row * (kCellH + kGap) + kCellH / 2)},
             {kCellW, kCellH});
    auto& frame = cell.gameObject().addComponent<Image>();
    frame.setSprite("ui/button");
    frame.color = Color::rgb(0x1D3557, 0.9f);
    cell.gameObject().addComponent<Button>();

    Image& pic =
        image("Icon", cell.transform(), in.icon.empty() ? "ui/icons/icon_question" : "ui/icons/icon_" + in.icon);
    pic.rectTransform()->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {110, 100});
    Image& black = image("Black", cell.transform(), "");
    black.preserveAspect = false;
    black.color = Color::rgb(0x000000, 0.8f);
    black.rectTransform()->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {110, 100});
    Image& hide = image("Hide", black.transform(), "ui/icons/icon_question");
    hide.rectTransform()->stretch(20, 15, 20, 15);
    Image& lock = image("Lock", black.transform(), "ui/icons/icon_lock");
    lock.rectTransform()->stretch(20, 15, 20, 15);
    // Only the cover is switched off; Hide and Lock keep their own active flags and disappear
    // along with it.
    black.gameObject().setActive(false);
    Text& label = text("Name", cell.transform(), 19, 0xFFFFFF);
    label.wrap = false;
    label.shrinkToFit = true;
    label.rectTransform()->set({0, 0}, {1, 0}, {0.5f, 0}, {0, 38}, {-6, 30});
    RectTransform& price = RectTransform::create("Price", cell.transform());
    price.set({0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 32});
    Image& coin = image("Coin", price.transform(), "ui/icons/icon_coin");
    coin.rectTransform()->set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {30, 30});
    Text& cost = text("PriceText", price.transform(), 26, 0xFFD166);
    cost.rectTransform()->stretch(44, 0, 4, 0);

    auto& b = cell.gameObject().addComponent<ClickWeapon>();
    // Both numberings agree only while every cell is active when the grid wakes: AddListChild
    // leaves inactive buttons out, which would shift all later ids.
    b.idTypeWeapon = slot;  // the grid renumbers the same way when it wakes
    b.typeWeaponParent = &grid;
    b.ObjChildWeapon = &content.gameObject();
    b.Type_One = value<SwichTypeWeapon_One>(c, 1, v);
    b.Type_Two = value<SwichTypeWeapon_Two>(c, 2, v);
    b.Type_Three = value<SwichTypeWeapon_Three>(c, 3, v);
    b.Type_Four = value<SwichTypeWeapon_Four>(c, 4, v);
    b.Type_Five = value<SwichTypeWeapon_Five>(c, 5, v);
    b.Type_Six = value<SwichTypeWeapon_Six>(c, 6, v);
    b.Type_Seven = value<SwichTypeWeapon_Seven>(c, 7, v);
    b.Type_Eight = value<SwichTypeWeapon_Eight>(c, 8, v);
    // Without an "audio" field the type follows the category: 1 to 6 give 0 to 5, 7 and 8 give 5
    // too, and a placeholder's -1 is raised to 0.
    const int audio = w.has("audio") ? w.integer("audio", 0) : std::clamp(c - 1, 0, 5);
    // The second remainder brings negative numbers into 0..5 as well: -1 becomes 5, and 13 becomes
    // 1.
    b.typeAudio = static_cast<TypeAudio>((audio % 6 + 6) % 6);
    b.WP_White = &pic;
    b.WP_Black = &black;
    b.Child_WP_Black = &hide;
    b.ObjHide = &hide.gameObject();
    b.ObjLock = &lock.gameObject();
    b.PriceList = &price.gameObject();
    b.ObjIcon = &coin.gameObject();
    b.textPrice = &cost;
    b.textName = &label;
    b.MoneyValue = w.integer("price", 0);
    b.numberAdsMax = w.integer("ads", 0);
    // A placeholder is forced to both black and look, whatever flags its entry carries.
    b.isBlack = placeholder || w.optional().flag("black", false);
    b.isLook = placeholder || w.optional().flag("look", false);
    b.LuckySpinPrize = w.optional().flag("spin", true);
    b.wpName = in.name.empty() ? "Weapon " + std::to_string(slot) : in.name;
    b.NamesWP = b.wpName;
    label.setText(b.isBlack ? (b.isLook ? "???" : "UNKNOWN") : b.wpName);
    buttons_.emplace_back(&b);
    // A placeholder cannot be pressed and joins no family, so the tabs neither count it nor scroll
    // to it.
    if (placeholder) cell.gameObject().getComponent<Button>()->interactable = false;
    else families[c - 1].emplace_back(&b);
  }

  // Family tabs down the left edge.
  for (int f = 0; f < kFamilies; ++f) {
    RectTransform& rt = RectTransform::create("BtnCategory_" + std::to_string(f + 1), shopPanel.transform());
    // Tabs are 82 high and 92 apart, which leaves 10 between them; the eighth starts at y = -40 -
    // 644 = -684.
    rt.set({0, 1}, {0, 1}, {0, 1}, {30, -40 - f * 92.f}, {200, 82});
    auto& img = rt.gameObject().addComponent<Image>();
    img.setSprite("ui/button");
    // An empty family gets a grey tab, and TypeWeapon::pressed ignores a press on it because its
    // list is empty.
    img.color = Color::rgb(families[f].empty() ? 0x495057 : 0x264653, 0.95f);
    // Needed on the same object, where the tab's GetComponentWeapon looks for it.
    rt.gameObject().addComponent<Button>();
    Text& name = text("Name", rt.transform(), 24, 0xFFFFFF);
    name.wrap = false;
    name.rectTransform()->stretch(8, 0, 60, 0);
    name.setText(kFamilyNames[f]);
    Text& count = text("Count", rt.transform(), 26, 0xFFD166);
    count.rectTransform()->set({1, 0}, {1, 1}, {1, 0.5f}, {-6, 0}, {54, 0});
    auto& tab = rt.gameObject().addComponent<TypeWeapon>();
    tab.idTypeWeapon = f + 1;
    tab.NAMES = std::string("Category_") + kFamilyNames[f];
    tab.ScrollGrid = &scroll;
    // With no ObjChildWeapon set, the tab's awake does not rebuild this list. It must be filled
    // before then, because awake writes the count from it.
    tab.ListIdType = families[f];
    tab.textNumberChildWeapon = &count;
  }
}

bool WeaponShop::snapshot(nlohmann::json& out) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : buttons_) {
    const ClickWeapon* b = r.get();
    // Buttons that no longer exist are left out, so count can be lower than the number built.
    if (!b) continue;
    int v[8] = {int(b->Type_One),  int(b->Type_Two), int(b->Type_Three), int(b->Type_Four),
                int(b->Type_Five), int(b->Type_Six), int(b->Type_Seven), int(b->Type_Eight)};
    int fam = b->family();
    list.push_back({{"category", b->categoryId()},
                    {"family", fam},
                    {"value", fam ? v[fam - 1] : 0},
                    {"index", b->idTypeWeapon},
                    {"button", b->gameObject().name()},
                    {"price", b->MoneyValue},
                    {"owned", SaveData::GetTypeWeapon(b->idTypeWeapon, b->categoryId()) != 0},
                    {"ads", SaveData::GetNumberAdsWeapon(b->idTypeWeapon, b->categoryId())},
                    {"adsMax", b->numberAdsMax},
                    {"state", b->state()}});
  }
  // Has to be read before the move on the next line gives the list away.
  out["count"] = list.size();
  out["weapons"] = std::move(list);
  return true;
}

}  // namespace bk
