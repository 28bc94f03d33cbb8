#include "game/ui/CharacterPreview.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

namespace {

// The standing pose in the character's own units (the scene's home pose, pictures at 1.5x).
constexpr Vec2 kHead{0, 2.75f}, kShoulder{0.95f, 0.9f}, kHand{2.0f, -0.4f}, kHip{0.55f, -1.2f}, kFoot{0.7f, -3.55f};
constexpr float kFigureHeight = 7.9f;
constexpr uint32_t kLimb = 0x2B2D42;

}  // namespace

const char* const CharacterPreview::animations[kMoves] = {"stand", "wave", "hop", "spin", "laugh", "breathe"};

CharacterPreview& CharacterPreview::Build(Transform& parent, const std::string& name, Vec2 pos, float height) {
  const float u = height / kFigureHeight;
  RectTransform& holder = PanelKit::node(name, parent, pos, {5 * u, height});
  RectTransform& whole = PanelKit::node("Figure", holder.transform(), {0, 0}, {2.4f * u, 3 * u});
  auto& p = holder.gameObject().addComponent<CharacterPreview>();
  p.unit_ = u;
  p.nodes_[Whole] = &whole;

  // Legs and arms first, so the torso covers where they join it.
  auto limb = [&](Node n, Vec2 from, Vec2 to, Part end, Vec2 endSize, const char* nodeName) {
    RectTransform& joint = PanelKit::node(nodeName, whole.transform(), {from.x * u, from.y * u}, {1, 1});
    Vec2 d{(to.x - from.x) * u, (to.y - from.y) * u};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    Image& bone = PanelKit::image("Limb", joint.transform(), "", {d.x / 2, d.y / 2}, {0.4f * u, len});
    bone.color = Color::rgb(kLimb);
    bone.transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f + 90.f});
    p.parts_[end] = &PanelKit::image("Part", joint.transform(), "", d, {endSize.x * u, endSize.y * u});
    p.nodes_[n] = &joint;
  };
  limb(LegL, {-kHip.x, kHip.y}, {-kFoot.x, kFoot.y}, FootL, {1.2f, 0.68f}, "LegLeft");
  limb(LegR, kHip, kFoot, FootR, {1.2f, 0.68f}, "LegRight");
  limb(ArmL, {-kShoulder.x, kShoulder.y}, {-kHand.x, kHand.y}, HandL, {0.83f, 0.83f}, "ArmLeft");
  limb(ArmR, kShoulder, kHand, HandR, {0.83f, 0.83f}, "ArmRight");
  p.parts_[FootL]->transform().setLocalScale({-1, 1, 1});  // toes point outwards
  // The neck tucks under the torso's top edge and the chin.
  p.parts_[Neck] = &PanelKit::image("Neck", whole.transform(), "", {0, 1.7f * u}, {0.45f * u, 0.75f * u});
  p.parts_[Torso] = &PanelKit::image("Torso", whole.transform(), "", {0, 0}, {2.4f * u, 3 * u});
  RectTransform& head = PanelKit::node("HeadNode", whole.transform(), {kHead.x * u, kHead.y * u}, {1, 1});
  p.nodes_[HeadNode] = &head;
  p.parts_[Head] = &PanelKit::image("Head", head.transform(), "", {0, 0}, {2.25f * u, 2.4f * u});
  p.parts_[Eyes] = &PanelKit::image("Eyes", head.transform(), "", {0, 0.075f * u}, {1.35f * u, 0.6f * u});
  p.parts_[Mouth] = &PanelKit::image("Mouth", head.transform(), "", {0, -0.525f * u}, {0.75f * u, 0.45f * u});
  p.SetCharacter(p.character);
  return p;
}

void CharacterPreview::SetCharacter(int who) {
  if (who < 0 || who >= SaveData::kCharacters) return;
  character = who;
  // By Part; the mouth is shared by every character.
  const char* names[kParts] = {"torso", "head", "hand", "hand", "foot", "foot", "eyes_open", nullptr, "neck"};
  for (int i = 0; i < kParts; ++i)
    if (Image* img = parts_[i].get(); img && names[i]) img->setSprite(CollisionParen::skinSprite(who, names[i]));
  if (Image* m = parts_[Mouth].get()) {
    const char* mouths[kFaces] = {"character/mouth_idle", "character/mouth_smile", "character/mouth_open"};
    for (int f = 0; f < kFaces; ++f) {
      m->setSprite(mouths[f]);
      faces_[f] = m->sprite;
    }
    m->sprite = faces_[Calm];
  }
}

void CharacterPreview::face(Face f) {
  if (Image* m = parts_[Mouth].get()) m->sprite = faces_[f];
}

void CharacterPreview::onEnable() {
  rest();
  startSequence(loop());
}

void CharacterPreview::onDisable() { rest(); }

Sequence CharacterPreview::loop() {
  co_await Seconds(startDelay);
  if (show.empty()) co_return;
  while (true)
    for (const Step& s : show) {
      play(s.first);
      co_await Seconds(s.second);
    }
}

void CharacterPreview::rest() {
  move_ = 0;
  if (!Runtime::current()) return;
  TweenManager& tm = gameObject().scene().runtime().tweens();
  for (auto& n : nodes_)
    if (RectTransform* rt = n.get()) {
      tm.kill(&rt->transform());
      rt->transform().setLocalEulerAngles({0, 0, 0});
      rt->transform().setLocalScale({1, 1, 1});
    }
  if (RectTransform* w = nodes_[Whole].get()) w->setAnchoredPosition({0, 0});
  face(Calm);
}

void CharacterPreview::play(int move) {
  rest();
  move_ = move;
  TweenManager& tm = gameObject().scene().runtime().tweens();
  RectTransform* whole = nodes_[Whole].get();
  if (!whole) return;
  switch (move) {
    case 1:  // wave the right arm over the head
      if (RectTransform* arm = nodes_[ArmR].get()) {
        arm->transform().setLocalEulerAngles({0, 0, 100});
        tm.rotateLocal(arm->transform(), {0, 0, 140}, 0.25f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
      }
      face(Grin);
      break;
    case 2:  // hop on the spot
      tm.moveLocalY(whole->transform(), whole->transform().localPosition().y + 1.1f * unit_, 0.32f)
          .setEase(Ease::OutQuad)
          .setLoops(-1, LoopType::Yoyo);
      break;
    case 3:  // roll over, half a turn at a time
      tm.rotateLocal(whole->transform(), {0, 0, -180}, 0.5f).setRelative().setLoops(-1, LoopType::Incremental);
      break;
    case 4:  // laugh: the head shakes, mouth wide open
      if (RectTransform* h = nodes_[HeadNode].get()) {
        h->transform().setLocalEulerAngles({0, 0, -7});
        tm.rotateLocal(h->transform(), {0, 0, 7}, 0.12f).setLoops(-1, LoopType::Yoyo);
      }
      face(Laugh);
      break;
    case 5:  // breathe
      tm.scale(whole->transform(), {1.04f, 0.97f, 1}, 0.8f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
      break;
    default: break;
  }
}

bool CharacterPreview::snapshot(nlohmann::json& out) const {
  out["character"] = character;
  out["move"] = move_ >= 0 && move_ < kMoves ? animations[move_] : "";
  return true;
}

}  // namespace bk
