/*
 * Builds the profile screen in code and refreshes its two tiles each time it is enabled. build()
 * reads the picker values, lays out the backdrop and tiles, then has picker() make a hidden panel
 * of pages, dots, arrows and a bar for each kind and fills the pages through card(). Each card
 * carries a CharSpine or BackGroundBtn component that holds its price, its ad target and refs to
 * the card's parts. A press on a tile switches on the matching picker panel.
 */
#include "game/ui/ProfilePanel.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/SkeletonGraphic.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/SceneValues.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/BackGroundBtn.hpp"
#include "game/ui/CharSpine.hpp"
#include "game/ui/ScrollViewCharac.hpp"
#include "game/ui/ScrollViewDecor.hpp"

namespace bk {

namespace {

// kCardGap runs from centre to centre, so cards 300 wide stand 80 apart, and a page of three gaps
// is 1140 wide.
constexpr float kCardW = 300, kCardH = 360, kCardGap = 380;
// Titles drawn on the cards, indexed by entry number. The loops in build() run to 5 and 6, so
// raising a count there needs a name added here, or the index runs past the array. The components'
// own Names come from the values file instead.
const char* kCharacterNames[] = {"Rosy", "Jade", "Patch", "Violet", "Burly"};
const char* kBackgroundNames[] = {"Park", "City", "Dojo", "Beach", "Snow", "Lab"};

// Anchors and pivot are all at the centre, so pos is the offset of the element's middle from its
// parent's middle.
RectTransform& node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, bool active = true) {
  RectTransform& rt = RectTransform::create(name, parent, active);
  rt.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return rt;
}

// An empty sprite name skips setSprite and leaves a plain coloured area, which the panels use as
// their background. Presses are off by default so that decoration does not take them from a
// button; callers that want them turn raycastTarget back on.
Image& picture(RectTransform& rt, const std::string& sprite, Color c = Color::white(), bool aspect = true) {
  auto& img = rt.gameObject().addComponent<Image>();
  if (!sprite.empty()) img.setSprite(sprite);
  img.color = c;
  img.preserveAspect = aspect;
  img.raycastTarget = false;
  return img;
}

// With wrap off and shrinkToFit on, a long text stays on one line inside size, so px is the
// largest font size rather than a fixed one.
Text& words(Transform& parent, const std::string& name, const std::string& s, Vec2 pos, Vec2 size, float px,
            uint32_t rgb = 0xFFFFFF) {
  RectTransform& rt = node(name, parent, pos, size);
  auto& t = rt.gameObject().addComponent<Text>();
  t.fontSize = px;
  t.bold = true;
  t.wrap = false;
  t.shrinkToFit = true;
  t.color = Color::rgb(rgb);
  t.setText(s);
  return t;
}

// A pressable element: its image takes the press, the Button reacts by name in scripts.
Button& pressable(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& sprite,
                  Color c = Color::white()) {
  RectTransform& rt = node(name, parent, pos, size);
  Image& img = picture(rt, sprite, c, false);
  // picture() has just switched this off, and the button needs its image to take the press.
  img.raycastTarget = true;
  return rt.gameObject().addComponent<Button>();
}

Button& textButton(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& s,
                   uint32_t rgb) {
  Button& b = pressable(name, parent, pos, size, "ui/button", Color::rgb(rgb));
  // Label box and font follow the button: a 100 by 100 button gets an 80 by 80 box and 42 px text.
  words(b.transform(), "Label", s, {0, 0}, size * 0.8f, size.y * 0.42f);
  return b;
}

// The preview is already placed in screen pixels, so the conversion only drops z.
Vec2 canvasPixel(Vec3 p) { return p.xy(); }

// Raw pointers into a card just built. build() copies them into the entry's component at once and
// does not keep the struct.
struct Entry {
  RectTransform* card;
  GameObject* price;
  Text* priceText;
  GameObject* chosen;
};

// A picker card: the preview area on top, the name and the price tag (coin and amount) below.
Entry card(Transform& page, const std::string& name, float x, const std::string& title) {
  Button& b = pressable(name, page, {x, 0}, {kCardW, kCardH}, "ui/card");
  Transform& t = b.transform();
  // Sizes that leave a clear line between the name and the price.
  words(t, "Name", title, {0, -111}, {260, 46}, 36);
  RectTransform& tag = node("PriceList", t, {0, -155}, {220, 44});
  picture(node("Coin", tag.transform(), {-80, 0}, {42, 42}), "ui/icons/icon_coin");
  Text& amount = words(tag.transform(), "TextPrice", "", {20, 0}, {150, 42}, 34, 0xFFD166);
  // Created inactive. The entry's component receives it as ObjChosen, just as it receives the
  // empty amount text as textPrice.
  RectTransform& tick = node("Chosen", t, {112, 150}, {72, 72}, false);
  picture(tick, "ui/tick");
  return {b.gameObject().getComponent<RectTransform>(), &tag.gameObject(), &amount, &tick.gameObject()};
}

// A picker panel: title, pages of entries, arrows, dots, a bar and a close button. Returns the
// pages holder, where the entries go page by page (fill calls add(page, slot, index)).
template <class Picker>
Picker& picker(Transform& parent, const std::string& key, const std::string& title, int count, int perPage,
               Ref<GameObject>& panelOut) {
  RectTransform& panel = node("Panel" + key, parent, {0, -20}, {1500, 820}, false);
  picture(panel, "", Color::rgb(0x14213D), false).raycastTarget = true;
  panelOut = &panel.gameObject();
  words(panel.transform(), "Title", title, {0, 340}, {800, 90}, 66, 0xFFD166);
  RectTransform& pages = node(key + "Pages", panel.transform(), {0, 10}, {kCardGap * 3, kCardH + 20});
  // Rounds up: 5 or 6 entries at 3 per page give 2 pages, 7 would give 3. perPage must be at least
  // 1, which build() makes sure of. Only page 0 starts active.
  int pageCount = (count + perPage - 1) / perPage;
  for (int p = 0; p < pageCount; ++p)
    node("Page" + std::to_string(p), pages.transform(), {0, 0}, {kCardGap * 3, kCardH}, p == 0);
  // The component sits on the pages holder itself, so build() can reach the pages as children of
  // the picker's own transform, in the order they were made here. Another child put in front of
  // them would shift every entry.
  auto& pk = pages.gameObject().addComponent<Picker>();
  pk.ObjPanelClose = &panel.gameObject();
  // The dots stand 60 apart and centred: two pages put them at -30 and 30, three at -60, 0 and 60.
  RectTransform& dots = node(key + "Dots", panel.transform(), {0, -255}, {60.f * pageCount, 44});
  for (int p = 0; p < pageCount; ++p)
    picture(node("Dot" + std::to_string(p), dots.transform(), {60.f * p - 30.f * (pageCount - 1), 0}, {40, 40}),
            "ui/dot_off");
  pk.ParentDotOff = &dots.gameObject();
  RectTransform& bar = node(key + "Scroll", panel.transform(), {0, -300}, {600, 14});
  picture(bar, "ui/slider_track", Color::rgb(0x2B3A5A), false);
  // The handle is one page's share of the 600 wide bar, 300 for two pages, and setSize gets the
  // same share as a fraction, 0.5. The bar is not interactable, so it shows the position but
  // cannot be dragged.
  RectTransform& handle = node("Handle", bar.transform(), {0, 0}, {600.f / pageCount, 14});
  picture(handle, "ui/slider_track", Color::rgb(0xFFD23F), false);
  auto& sb = bar.gameObject().addComponent<Scrollbar>();
  sb.setHandleRect(&handle);
  sb.setSize(1.f / pageCount);
  sb.interactable = false;
  pk.Scoll = &sb;
  pk.nextLeft = &pressable("Btn" + key + "Prev", panel.transform(), {-660, 10}, {110, 110}, "ui/arrow_left");
  pk.nextRight = &pressable("Btn" + key + "Next", panel.transform(), {660, 10}, {110, 110}, "ui/arrow_right");
  pk.btn_Clone = &textButton("BtnClose" + key, panel.transform(), {690, 350}, {100, 100}, "X", 0xE63946);
  return pk;
}

}  // namespace

ProfilePanel& ProfilePanel::build(RectTransform& root) {
  // Without its values every entry of the pickers is free; each bad value is named on one line.
  const SceneValues v("scene/pickers.json");
  // A value below 1 would make picker() and the page lookups below divide by zero or get a
  // negative page size, so it falls back to 3.
  int perPage = v.integer("perPage", 3);
  if (perPage < 1) perPage = 3;
  const std::vector<SceneValues> characters = v.list("characters"), backgrounds = v.list("backgrounds");
  // Static because entry() returns a reference to it for each index past the end of a list; its
  // reads then give the defaults, such as price 0.
  static const SceneValues none;
  auto entry = [](const std::vector<SceneValues>& list, int i) -> const SceneValues& {
    return i < static_cast<int>(list.size()) ? list[i] : none;
  };
  auto shortList = [&v](const char* name, const std::vector<SceneValues>& list, int n) {
    // Warns only about a list that is present but too short: a file with 4 characters gets one
    // line saying that the fifth is free. An empty list or an invalid file adds nothing here.
    if (v.valid() && !list.empty() && static_cast<int>(list.size()) < n)
      std::fprintf(stderr, "scene/pickers.json: %s has %zu entries, not %d; the others are free\n", name, list.size(),
                   n);
  };

  // Created inactive because onEnable reads tileHead and tileBG, which are set further down.
  RectTransform& rt = RectTransform::create("ObjProfile", root.transform(), false);
  rt.stretch(0, 0, 0, 0);
  picture(rt, "", Color::rgb(0x0B132B, 0.95f), false).raycastTarget = true;
  auto& pp = rt.gameObject().addComponent<ProfilePanel>();
  RectTransform& back = RectTransform::create("IMBG", rt.transform());
  back.stretch(0, 0, 0, 0);
  pp.IMBG = &picture(back, "", Color::rgb(0xFFFFFF, 0.35f), false);
  pp.IMBG->coverRect = true;  // the chosen background at its own shape on any screen
  words(rt.transform(), "Title", "PROFILE", {0, 440}, {900, 110}, 72, 0xFFD166);
  Button& closeAll = textButton("BtnCloseProfile", rt.transform(), {840, 440}, {120, 120}, "X", 0xE63946);
  GameObject* self = &rt.gameObject();
  // The raw pointer names the panel that holds this very button, so the listener sits inside the
  // object it switches off.
  closeAll.onClick.addListener([self] {
    if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
    self->setActive(false);
  });

  // The two tiles; the HUD pops them in when the panel opens and when a picker closes.
  RectTransform& tiles = node("ParentProfile", rt.transform(), {0, -20}, {1300, 560});
  pp.ParentProfile = &tiles.gameObject();
  Button& tChars = pressable("BtnProfileChars", tiles.transform(), {-320, 0}, {520, 520}, "ui/card");
  // No sprite yet: onEnable picks the head from the saved character number.
  pp.tileHead = &picture(node("Head", tChars.transform(), {0, 50}, {300, 300}), "");
  words(tChars.transform(), "Label", "CHARACTERS", {0, -190}, {460, 70}, 54);
  Button& tBgs = pressable("BtnProfileBGs", tiles.transform(), {320, 0}, {520, 520}, "ui/card");
  RectTransform& thumb = node("Picture", tBgs.transform(), {0, 50}, {440, 248});
  pp.tileBG = &picture(thumb, "", Color::white(), false);
  words(tBgs.transform(), "Label", "BACKGROUNDS", {0, -190}, {460, 70}, 54);

  // Character picker.
  Ref<GameObject> panelChars, panelBgs;
  const int nChars = 5;
  shortList("characters", characters, nChars);
  auto& chars = picker<ScrollViewCharac>(rt.transform(), "Characters", "CHARACTERS", nChars, perPage, panelChars);
  for (int i = 0; i < nChars; ++i) {
    // Entry 4 at 3 per page lands on page 1, slot 1, at x = (4 % 3 - 1) * 380 = 0; slots 0, 1 and
    // 2 stand at -380, 0 and 380.
    Transform& page = *chars.transform().child(i / perPage);
    Entry e = card(page, "BtnChar" + std::to_string(i), (i % perPage - 1) * kCardGap, kCharacterNames[i]);
    auto& cs = e.card->gameObject().addComponent<CharSpine>();
    // The index ties everything together: entry i of the file, title i and skeleton
    // "anim/figure_c" + i describe the same character, so the file's order matters.
    const SceneValues& c = entry(characters, i);
    cs.IdTypeBG = i;
    cs.MoneyValue = c.integer("price", 0);
    cs.numberAdsMax = c.integer("ads", 0);
    cs.isLock = c.optional().flag("lock", false);
    cs.Names = c.text("name", "Character" + std::to_string(i));
    cs.PriceList = e.price;
    cs.textPrice = e.priceText;
    cs.ObjChosen = e.chosen;
    // This is the whole profile panel, not just the picker that holds the card.
    cs.ObjPanel = &rt.gameObject();
    cs.animations = {"Appear", "Wave", "Jump", "Dizzy", "Idle", "Dance"};
    GameObject* pv = rt.gameObject().scene().createObject("Preview", &e.card->transform());
    // Plain children of a card are laid out in screen pixels, y down: the figure's middle (4.5 units
    // above its floor) lands on the preview area.
    pv->transform().setLocalPosition({0, -150, 0});
    auto& g = pv->addComponent<SkeletonGraphic>();
    g.setSkeleton("anim/figure_c" + std::to_string(i));
    g.unitsPerSkeletonUnit = 26;
    g.canvasToScreen = canvasPixel;
    cs.preview = &g;
  }
  // Background picker.
  const int nBgs = 6;
  shortList("backgrounds", backgrounds, nBgs);
  auto& bgs = picker<ScrollViewDecor>(rt.transform(), "Backgrounds", "BACKGROUNDS", nBgs, perPage, panelBgs);
  for (int i = 0; i < nBgs; ++i) {
    // Same placing as for the characters; six entries at 3 per page fill two pages exactly.
    Transform& page = *bgs.transform().child(i / perPage);
    Entry e = card(page, "BtnBG" + std::to_string(i), (i % perPage - 1) * kCardGap, kBackgroundNames[i]);
    // The picture is chosen by index too, so entry i of the file must belong to "backgrounds/bg" +
    // i.
    picture(node("Picture", e.card->transform(), {0, 40}, {260, 146}), "backgrounds/bg" + std::to_string(i),
            Color::white(), false);
    auto& bb = e.card->gameObject().addComponent<BackGroundBtn>();
    const SceneValues& c = entry(backgrounds, i);
    bb.MoneyValue = c.integer("price", 0);
    bb.numberAdsMax = c.integer("ads", 0);
    bb.Names = c.text("name", "Background" + std::to_string(i));
    bb.PriceList = e.price;
    bb.textPrice = e.priceText;
    bb.ObjChosen = e.chosen;
  }
  pp.PanelCharacters = panelChars;
  pp.PanelBackgrounds = panelBgs;
  // Each listener holds its own copy of the Ref and looks the panel up at the press, so a panel
  // that is gone is skipped. The copies are made here, which is why the openers are attached only
  // after picker() has filled both refs.
  auto opener = [](Ref<GameObject> panel) {
    return [panel] {
      if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
      if (GameObject* g = panel.get()) g->setActive(true);
    };
  };
  tChars.onClick.addListener(opener(panelChars));
  tBgs.onClick.addListener(opener(panelBgs));
  return pp;
}

// Runs on every opening so that the tiles follow choices made since the last one: saved character
// 2 gives "character/c2_head". Without a map, or with a negative background index, the background
// tile keeps the picture it had.
void ProfilePanel::onEnable() {
  if (Image* h = tileHead.get()) h->setSprite("character/c" + std::to_string(SaveData::GetNumbCharacter()) + "_head");
  MapRung* map = MapRung::Ins;
  if (Image* b = tileBG.get(); b && map && map->background() >= 0) b->setSprite(map->bgSprite[map->background()]);
}

bool ProfilePanel::snapshot(nlohmann::json& out) const {
  GameObject* c = PanelCharacters.get();
  GameObject* b = PanelBackgrounds.get();
  // activeSelf looks at the picker's own switch, so a picker left on is still reported while the
  // profile panel around it is hidden.
  out["characters"] = c && c->activeSelf();
  out["backgrounds"] = b && b->activeSelf();
  return true;
}

}  // namespace bk
