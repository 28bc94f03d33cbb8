/*
 * Builds the start-up screen in code and wires it to the services and the consent step.
 * Registration hands over one build function, which makes the services first, then the loader,
 * then the canvas pieces, whose objects are stored in the loader's fields. The consent object
 * comes last, and its callback starts the loader's InitLoadScene. Services, loader and consent
 * objects are created inactive and switched on after their wiring, so new fields must be filled
 * before the matching setActive(true). Click and consent callbacks hold Ref handles and do nothing
 * once their target is gone.
 */
#include "game/scene/LoadingScene.hpp"
#include "game/hud/Palette.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/AppsFlyerManager.hpp"
#include "game/services/FireBaseRemoteConfig.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/NotificationController.hpp"
#include "game/services/ReviewClient.hpp"
#include "game/services/UMPManager.hpp"
#include "game/startup/ChooseYear.hpp"
#include "game/startup/ConsentForm.hpp"
#include "game/startup/FpsMain.hpp"
#include "game/startup/loadBG.hpp"
#include "game/ui/BackChain.hpp"
#include "game/ui/ads/HouseAdNetwork.hpp"

namespace bk {

namespace {

// Look of the screen (canvas units on the 1920x1080 reference canvas).
constexpr Color kShade{0.09f, 0.05f, 0.2f, 0.72f};
constexpr Color kTitle = Color::rgb(0xFFD54A);
constexpr Color kTitleShadow = Color::rgb(0x5B2A86);
constexpr Color kBarFill = Color::rgb(0xFFB627);
constexpr int kYearStep = 1;  // the arrow buttons' step

RectTransform& element(const char* name, Transform& parent, Vec2 pos, Vec2 size, bool active = true) {
  return UiBuild::element(name, parent, pos, size, active);
}

Image& image(RectTransform& r, const char* sprite, Color c = Color::white(), bool blocks = false) {
  return UiBuild::image(r, sprite, c, blocks);
}

Text& label(RectTransform& r, std::string_view s, float size, Color c, bool bold = false) {
  return UiBuild::label(r, s, size, c, bold);
}

// Makes the element first, then puts the label on it. The result is the Text component, so callers
// that need the object go through gameObject().
Text& textAt(const char* name, Transform& parent, Vec2 pos, Vec2 size, std::string_view s, float fontSize, Color c,
             bool bold = false) {
  return label(element(name, parent, pos, size), s, fontSize, c, bold);
}

Button& button(const char* name, Transform& parent, Vec2 pos, Vec2 size, std::string_view caption, float fontSize,
               Color face, Color ink) {
  return UiBuild::button(name, parent, pos, size, caption, fontSize, face, ink);
}

// Pieces are made back to front: picture, shade, title shadow, title. The opaque picture has to
// stay first, and it alone blocks taps. The shadow lies 6 units right of the title and 8 below it
// (222 against 230).
void buildBackdrop(Transform& canvas) {
  RectTransform& bg = RectTransform::create("Background", canvas);
  bg.stretch();
  image(bg, "backgrounds/bg0", Color::white(), true).coverRect = true;  // the picture's own shape on any screen
  RectTransform& shade = RectTransform::create("Shade", canvas);
  shade.stretch();
  image(shade, nullptr, kShade);
  textAt("TitleShadow", canvas, {6, 222}, {1400, 220}, "Bonkadoo", 170, kTitleShadow, true).decoration = true;
  textAt("Title", canvas, {0, 230}, {1400, 220}, "Bonkadoo", 170, kTitle, true);
}

// Returns the bar's object rather than its Slider, since the loader's Progress field is filled
// from it. The fill hangs under an inset area, which in turn hangs under the track.
GameObject& buildProgress(Transform& canvas) {
  RectTransform& r = element("Progress", canvas, {0, -140}, {900, 44});
  image(r, "ui/slider_track");
  Slider& bar = r.gameObject().addComponent<Slider>();
  bar.interactable = false;  // it shows progress; nobody drags it
  bar.transition = Selectable::Transition::None;
  RectTransform& area = RectTransform::create("Fill Area", r.transform());
  // The insets keep the fill inside the track's border: 10 units on three sides and 8 on the
  // fourth.
  area.stretch(10, 10, 10, 8);
  RectTransform& fill = RectTransform::create("Fill", area.transform());
  fill.stretch();
  image(fill, nullptr, kBarFill);
  bar.setFillRect(&fill);
  // The bar starts empty, and setting it this way does not call change listeners.
  bar.setValueWithoutNotify(0);
  return r.gameObject();
}

// Variant 1: the word with dots that come and go.
GameObject& buildLoadingDots(Runtime& rt, Transform& parent) {
  // Left-aligned in a box as wide as the longest frame, so the word stays put while the dots change.
  Text& t = textAt("TxtLoading1", parent, {0, 0}, {240, 90}, "Loading", 48, Color::white(), true);
  t.alignment = TextAlign::Left;
  static constexpr const char* kFrames[4] = {"Loading", "Loading.", "Loading..", "Loading..."};
  // The value runs evenly from 0 to 4 in 1.6 s, so each of the four frames shows for 0.4 s. The
  // loop has no end of its own; the life token ties it to the text.
  rt.tweens()
      .value(
          0, 4, 1.6f,
          [text = Ref<Text>(&t), last = -1](float v) mutable {
            // A value of 2.7 gives index 2, "Loading..". At the end of a loop the value can reach
            // 4, one past the last frame, hence the clamp to 3. Starting last at -1 lets the first
            // call through, and after that the text is set only when the index changes.
            int n = std::clamp(static_cast<int>(v), 0, 3);
            if (n == last) return;
            last = n;
            if (Text* p = text.get()) p->setText(kFrames[n]);
          },
          t.lifeToken())
      .setEase(Ease::Linear)
      .setLoops(-1);
  return t.gameObject();
}

// Variant 2: three dots that swell one after the other.
GameObject& buildPulsingDots(Runtime& rt, Transform& parent) {
  RectTransform& row = element("TxtLoading2", parent, {0, 0}, {300, 90});
  for (int i = 0; i < 3; ++i) {
    // The three dots land at x = -90, 0 and 90, centred on the row.
    RectTransform& dot = element("Dot", row.transform(), {-90.f + 90.f * static_cast<float>(i), 0}, {46, 46});
    image(dot, "ui/slider_knob");
    // The small scale is set before the tween is made, because the tween starts from the scale it
    // finds: 0.6 up to 1 in 0.4 s, then back. The delays of 0, 0.2 and 0.4 s start neighbouring
    // dots half a swell apart.
    dot.transform().setLocalScale({0.6f, 0.6f, 1});
    rt.tweens()
        .scale(dot.transform(), 1.f, 0.4f)
        .setEase(Ease::InOutSine)
        .setDelay(0.2f * static_cast<float>(i))
        .setLoops(-1, LoopType::Yoyo);
  }
  return row.gameObject();
}

// Variant 3: a coin bouncing on the spot.
GameObject& buildBouncingCoin(Runtime& rt, Transform& parent) {
  RectTransform& box = element("TxtLoading3", parent, {0, 0}, {300, 140});
  RectTransform& coin = element("Coin", box.transform(), {0, -40}, {64, 64});
  image(coin, "ui/icons/icon_coin");
  // The tween's target is a position, not a distance, so it is worked out from where the layout
  // has put the coin: 80 units above its rest. OutQuad slows the rise towards the top and Yoyo
  // plays it backwards, so the coin gathers speed as it falls.
  rt.tweens()
      .moveLocalY(coin.transform(), coin.transform().localPosition().y + 80.f, 0.45f)
      .setEase(Ease::OutQuad)
      .setLoops(-1, LoopType::Yoyo);
  return box.gameObject();
}

// Builds the gate hidden and links it both ways: the gate gets the loader here, and build stores
// the panel in the loader. The year and heading labels are left empty; they are only handed over
// through the gate's fields.
ChooseYear& buildGate(Transform& canvas, loadBG& loading) {
  RectTransform& panel = RectTransform::create("PanelChooseYear", canvas, false);
  panel.stretch();
  image(panel, nullptr, Color(0, 0, 0, 0.55f), true);  // the dimmer keeps taps off the screen behind
  ChooseYear& gate = panel.gameObject().addComponent<ChooseYear>();
  gate.loading = &loading;

  // The card spans x = -760 to 100 and the ad slot below spans 200 to 800, which leaves a gap of
  // 100 units. Moving or widening either one must keep them apart, or the ad would cover the
  // buttons.
  RectTransform& card = element("Card", panel.transform(), {-330, 0}, {860, 620});
  image(card, "ui/panel", Color::white(), true);
  RectTransform& head = RectTransform::create("TxtHead", card.transform());
  // Anchored across the card's top edge, so the width is relative: 860 - 80 = 780 units, starting
  // 37 below the top.
  head.set({0, 1}, {1, 1}, {0.5f, 1}, {0, -37}, {-80, 84});
  gate.TxtHead = &label(head, "", 42, Color::white(), true);

  Transform& c = card.transform();
  gate.TxtYearLeft = &textAt("TxtYearLeft", c, {-200, 30}, {160, 80}, "", 46, Palette::Ink.withAlpha(0.45f), true);
  gate.TxtYearChoose = &textAt("TxtYearChoose", c, {0, 30}, {230, 120}, "", 86, Palette::Ink, true);
  gate.TxtYearRight = &textAt("TxtYearRight", c, {200, 30}, {160, 80}, "", 46, Palette::Ink.withAlpha(0.45f), true);
  // The four buttons share this handle by copy. A click after the gate is destroyed finds it empty
  // and is ignored.
  Ref<ChooseYear> ref(&gate);
  Button& down = button("BtnYearDown", c, {-350, 30}, {100, 100}, "<", 54, Color::white(), Palette::Ink);
  down.onClick.addListener([ref] {
    if (ChooseYear* g = ref.get()) g->AddYear(-kYearStep);
  });
  Button& up = button("BtnYearUp", c, {350, 30}, {100, 100}, ">", 54, Color::white(), Palette::Ink);
  up.onClick.addListener([ref] {
    if (ChooseYear* g = ref.get()) g->AddYear(kYearStep);
  });

  Button& noShare =
      button("BtnNoShare", c, {-190, -190}, {330, 112}, "Don't share", 38, Color(0.78f, 0.8f, 0.88f, 1), Palette::Ink);
  noShare.onClick.addListener([ref] {
    if (ChooseYear* g = ref.get()) g->NoShare();
  });
  Button& confirm =
      button("BtnConfirm", c, {190, -190}, {330, 112}, "Confirm", 42, Color::white(), Color::rgb(0x7A3A00));
  confirm.onClick.addListener([ref] {
    if (ChooseYear* g = ref.get()) g->Confirm();
  });
  gate.BtnNoShare = &noShare.gameObject();
  gate.BtnConfirm = &confirm.gameObject();

  // Where the medium-rectangle ad sits; the ad network draws over it.
  RectTransform& slot = element("MRecSlot", panel.transform(), {500, 0}, {600, 500});
  image(slot, nullptr, Color(1, 1, 1, 0.1f));
  RectTransform& tag = RectTransform::create("Caption", slot.transform());
  tag.set({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 40});
  label(tag, "Advertisement", 26, Color(1, 1, 1, 0.5f));
  return gate;
}

void buildServices(Scene& s) {
  // One set of services per run: a loading scene entered again keeps the first.
  if (API::Instance) return;
  // Inactive until the end of this function, so the components wake only after the API fields are
  // set and both managers are configured and have their networks.
  GameObject* g = s.createObject("API", nullptr, false);
  API& api = g->addComponent<API>();
  MaxManager& max = g->addComponent<MaxManager>();
  AdmobManager& admob = g->addComponent<AdmobManager>();
  api.Max = &max;
  api.AdmobManager = &admob;
  api.FireBaseRemoteConfig = &g->addComponent<FireBaseRemoteConfig>();
  g->addComponent<AppsFlyerManager>();
  g->addComponent<NotificationController>();
  g->addComponent<ReviewClient>();
  max.Configure();
  admob.Configure();
  // The desktop's network: house ads on a canvas over everything, one network per adapter.
  Canvas& ads = HouseAdNetwork::overlay(s.runtime());
  // Two components of the same type sit on one canvas object. Keep the references returned here,
  // as a lookup by type could not tell them apart; their source strings do.
  HouseAdNetwork& mediated = ads.gameObject().addComponent<HouseAdNetwork>();
  HouseAdNetwork& direct = ads.gameObject().addComponent<HouseAdNetwork>();
  mediated.source = "house_mediated";
  direct.source = "house_direct";
  max.useNetwork(&mediated, &mediated);
  admob.useNetwork(&direct, &direct);
  g->setActive(true);
}

void build(Scene& s) {
  Runtime& rt = s.runtime();
  GameObject* cam = s.createObject("Main Camera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();

  // Comes before the loader and the consent step, so the services are already switched on when
  // those two wake.
  buildServices(s);

  // Stays inactive while the canvas pieces below are built and assigned to its fields.
  GameObject* root = s.createObject("loadBG", nullptr, false);
  loadBG& loading = root->addComponent<loadBG>();

  Canvas& canvas = Canvas::create(s, "LoadingCanvas");
  Transform& ct = canvas.transform();
  buildBackdrop(ct);
  loading.Progress = &buildProgress(ct);
  loading.TxtInitData = &textAt("TxtInitData", ct, {0, -215}, {1600, 60}, "", 40, Color::white());
  RectTransform& anim = element("LoadingAnimation", ct, {0, -320}, {600, 140});
  loading.TxtLoading1 = &buildLoadingDots(rt, anim.transform());
  loading.TxtLoading2 = &buildPulsingDots(rt, anim.transform());
  loading.TxtLoading3 = &buildBouncingCoin(rt, anim.transform());
  // Nothing moves until the consent step has started the sequence.
  loading.TxtLoading2->setActive(false);
  // With the second and third variants hidden, the word with dots is the one on show at first. All
  // three share the same holder.
  loading.TxtLoading3->setActive(false);
  loading.PanelChooseYear = &buildGate(ct, loading).gameObject();
  // The gate waits for its answer: the back press stays with it.
  loading.PanelChooseYear->addComponent<CloseOnBack>();
  // The loader wakes here, with its progress bar, texts, animations and gate in place. Fields
  // added later belong above this line.
  root->setActive(true);
  BackChain::Ensure(rt);

#ifndef NDEBUG
  // Present only when NDEBUG is not defined. It has its own canvas with order 100, apart from the
  // loading canvas.
  Canvas& overlay = Canvas::create(s, "FpsCanvas", 100);
  FpsMain::create(overlay.gameObject());
#endif

  // The callback is set while the object is still inactive, so a consent step that finishes as
  // soon as it wakes still starts the loading. The loader is captured as a Ref because the consent
  // object may outlive this scene.
  GameObject* consent = s.createObject("UMPManager", nullptr, false);
  consent->addComponent<UMPManager>().LoadingScence.set(&loading, [l = Ref<loadBG>(&loading)] {
    if (loadBG* p = l.get()) p->InitLoadScene();
  });
  consent->setActive(true);
  ConsentForm::create(rt);
}

}  // namespace

// Nothing is built at this point; build runs when the scene is loaded under this name, the same
// one registerGameScenes returns.
void registerLoadingScene(Runtime& runtime) { runtime.scenes().registerScene(kLoadingScene, build); }

}  // namespace bk
