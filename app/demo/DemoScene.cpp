/*
 * Builds a scene that puts world objects, tweens, a skeleton animation and a canvas interface side
 * by side. Small helpers create the sprites, labels and images; build places them and wires up the
 * callbacks, and registration hands build to the runtime under the scene's name. The callbacks
 * outlive build, so they reach the objects they change through Ref handles, tested on each call.
 * The star links both halves: a tween turns it while the slider sets its scale.
 */
#include "app/demo/DemoScene.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace bk {

namespace {

GameObject* sprite(Scene& s, const char* name, const char* spriteName, Vec3 pos, float scale, int order) {
  GameObject* g = s.createObject(name);
  g->transform().setPosition(pos);
  g->transform().setLocalScale({scale, scale, 1});
  auto& sr = g->addComponent<SpriteRenderer>();
  sr.setSprite(spriteName);
  sr.sortingOrder = order;
  return g;
}

// The text sits on a child of its own, stretched over the parent, so it follows the parent's size
// and leaves the parent's object to its Image.
Text& label(RectTransform& parent, const char* name, const std::string& text, float size, Color c) {
  RectTransform& r = RectTransform::create(name, parent.transform());
  r.stretch();
  auto& t = r.gameObject().addComponent<Text>();
  t.setText(text);
  t.fontSize = size;
  t.color = c;
  t.bold = true;
  return t;
}

Image& image(RectTransform& r, const char* spriteName, Color c = Color::white()) {
  auto& img = r.gameObject().addComponent<Image>();
  img.setSprite(spriteName);
  img.color = c;
  return img;
}

void build(Scene& s) {
  Runtime& rt = s.runtime();
  GameObject* cam = s.createObject("Main Camera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();

  // World: a floor line, props, a spinning star, a waving robot and a caption.
  GameObject* floor = s.createObject("Floor");
  auto& line = floor->addComponent<LineRenderer>();
  line.setPositionCount(2);
  line.setPosition(0, {-22, -8.5f, 0});
  line.setPosition(1, {22, -8.5f, 0});
  line.setWidth(0.35f, 0.35f);
  line.setColors(Color::rgb(0x3E8E41), Color::rgb(0x7BC043));

  GameObject* path = s.createObject("Path");
  auto& wave = path->addComponent<LineRenderer>();
  const int n = 24;
  wave.setPositionCount(n);
  // The points run from x = -18 to 16.5 in steps of 1.5, and y swings at most 1.2 either side of
  // 6.
  for (int i = 0; i < n; ++i) {
    float x = -18.f + i * 1.5f;
    wave.setPosition(i, {x, 6.f + 1.2f * std::sin(i * 0.6f), 0});
  }
  wave.setWidth(0.12f, 0.3f);
  wave.setColors(Color::rgb(0xFFD166), Color::rgb(0xEF476F));

  sprite(s, "Crate", "demo/crate", {6, -7.3f, 0}, 1.2f, 1);
  sprite(s, "Crate2", "demo/crate", {8.4f, -7.3f, 0}, 1.2f, 1);
  sprite(s, "Crate3", "demo/crate", {7.2f, -5.0f, 0}, 1.2f, 2);
  GameObject* ball = sprite(s, "Ball", "demo/ball", {-3, -7.6f, 0}, 1.f, 1);
  rt.tweens().moveY(ball->transform(), -3.f, 0.6f).setEase(Ease::OutQuad).setLoops(-1, LoopType::Yoyo);
  GameObject* star = sprite(s, "Star", "demo/star", {2, 1, 0}, 1.6f, 3);
  // Linear easing keeps the speed even, and Incremental carries on from the angle reached, so the
  // half turns join into one steady spin.
  rt.tweens()
      .rotateLocal(star->transform(), {0, 0, -180}, 1.f)
      .setEase(Ease::Linear)
      .setLoops(-1, LoopType::Incremental);
  GameObject* mirrored = sprite(s, "StarMirrored", "demo/star", {5.5f, 1, 0}, 1.0f, 3);
  // Half a turn about y flips the sprite left to right, which shows its back to the camera.
  mirrored->transform().setLocalEulerAngles({0, 180, 0});

  GameObject* caption = s.createObject("Caption");
  caption->transform().setPosition({0, 9.5f, 0});
  auto& tm = caption->addComponent<TextMesh>();
  tm.text = "Bonkadoo engine demo";
  tm.height = 1.4f;
  tm.bold = true;
  tm.color = Color::rgb(0xFFFFFF);

  GameObject* bot = s.createObject("DemoBot");
  bot->transform().setPosition({-9, -8.5f, 0});
  bot->transform().setLocalScale({2.2f, 2.2f, 1});
  auto& skel = bot->addComponent<SkeletonAnimation>();
  skel.setSkeleton("anim/demo_bot.json");
  skel.setAnimation(0, "Wave", true);
  GameObject* ping = s.createObject("PingText");
  ping->transform().setPosition({-9, 2.5f, 0});
  auto& pingText = ping->addComponent<TextMesh>();
  pingText.text = "Ping!";
  pingText.height = 1.f;
  // Alpha 0 keeps the text invisible until the first Ping event.
  pingText.color = Color::rgb(0xFFC93C, 0);
  Ref<TextMesh> pingRef(&pingText);
  // Each Ping shows the text at full alpha and fades it out over 0.8 s. The tween gets the text's
  // life token and also checks the Ref itself, since the text may go before the fade ends.
  skel.onEvent([pingRef, &rt](const std::string& name, const EventData&) {
    TextMesh* t = pingRef.get();
    if (!t || name != "Ping") return;
    t->color.a = 1;
    rt.tweens().value(
        1, 0, 0.8f,
        [pingRef](float a) {
          if (TextMesh* p = pingRef.get()) p->color.a = a;
        },
        t->lifeToken());
  });

  // Interface: a counting button, a slider that scales the star, a paged scroll view.
  Canvas& canvas = Canvas::create(s, "Canvas");
  RectTransform& root = *canvas.gameObject().getComponent<RectTransform>();

  RectTransform& btn = RectTransform::create("ButtonTapMe", root.transform());
  btn.set({0, 1}, {0, 1}, {0, 1}, {60, -60}, {420, 150});
  image(btn, "ui/button");
  auto& button = btn.gameObject().addComponent<Button>();
  Text& count = label(btn, "ButtonLabel", "Tap me", 54, Color::white());
  Ref<Text> countRef(&count);
  // The count is on the heap because it must outlive build, and a plain captured int could not be
  // changed in a lambda that is not mutable. Copies of the listener share the one count.
  auto taps = std::make_shared<int>(0);
  button.onClick.addListener([countRef, taps] {
    ++*taps;
    if (Text* t = countRef.get()) t->setText("Tapped " + std::to_string(*taps));
  });

  RectTransform& sliderRt = RectTransform::create("SliderScale", root.transform());
  sliderRt.set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 70}, {700, 60});
  image(sliderRt, "ui/slider_track");
  RectTransform& fillArea = RectTransform::create("Fill", sliderRt.transform());
  fillArea.stretch(8, 14, 8, 14);
  image(fillArea, "ui/button", Color::rgb(0xFFD166));
  RectTransform& knob = RectTransform::create("Knob", sliderRt.transform());
  knob.set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
  image(knob, "ui/slider_knob").preserveAspect = true;
  auto& slider = sliderRt.gameObject().addComponent<Slider>();
  slider.setFillRect(&fillArea);
  slider.setHandleRect(&knob);
  // This matches the star's starting scale: 0.8 + 2 * 0.4 = 1.6, the value given to sprite above.
  // Change one and the star jumps at the first move of the slider.
  slider.setValue(0.4f);
  Ref<GameObject> starRef(star);
  slider.onValueChanged.addListener([starRef](float v) {
    if (GameObject* g = starRef.get()) {
      float sc = 0.8f + 2.f * v;
      g->transform().setLocalScale({sc, sc, 1});
    }
  });

  RectTransform& view = RectTransform::create("ScrollView", root.transform());
  view.set({1, 1}, {1, 1}, {1, 1}, {-50, -200}, {520, 320});
  view.gameObject().addComponent<RectMask>();
  image(view, "ui/panel", Color(1, 1, 1, 0.85f));
  RectTransform& content = RectTransform::create("Content", view.transform());
  // Four pages of 520, the view's width, make the content 2080 wide; its height comes from the
  // view through the anchors. The RectMask on the view hides the pages outside it.
  content.set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {520 * 4, 0});
  const uint32_t colours[4] = {0xEF476F, 0xFFD166, 0x06D6A0, 0x118AB2};
  for (int i = 0; i < 4; ++i) {
    RectTransform& page = RectTransform::create("Page" + std::to_string(i), content.transform());
    // Each page is 460 wide in a slot of 520, leaving 30 free on either side: page 2 covers 1070
    // to 1530 of the slot from 1040 to 1560. The -60 takes the same margins off the height.
    page.set({0, 0}, {0, 1}, {0, 0.5f}, {520.f * i + 30, 0}, {460, -60});
    image(page, "ui/panel", Color::rgb(colours[i]));
    label(page, "PageLabel", "Page " + std::to_string(i + 1), 60, Color::white());
  }
  auto& scroll = view.gameObject().addComponent<ScrollRect>();
  // The content is exactly as tall as the view, so there is nothing to scroll vertically.
  scroll.vertical = false;
  scroll.paging = true;
  scroll.setContent(&content);
}

}  // namespace

// Only passes build on as a function; no object is created by this line itself.
void DemoScene::registerWith(Runtime& rt) { rt.scenes().registerScene(kName, build); }

}  // namespace bk
