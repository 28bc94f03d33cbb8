#include "game/ui/RecyclevBin.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/RotationBody.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/MainGame.hpp"
#include "game/services/API.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/TryUser.hpp"

namespace bk {

namespace {

// As small as it gets on the way in: at zero its colliders would have no shape left to rebuild.
constexpr float kShrunk = 0.01f;

void wind(float volume) {
  if (SoundManager::Ins) SoundManager::Ins->ActionTiengGioThungGiac(volume);
}

void headSpring(bool on) {
  RotationBody* h = RotationBody::Ins;
  if (SpringJoint2D* s = h ? h->spingRotate.get() : nullptr) s->setEnabled(on);
}

void returnAll(std::vector<Ref<GameObject>>& list) {
  for (auto& r : list) MainGame::returnIfActive(r.get());
  list.clear();
}

void returnSlot(Ref<GameObject>& slot) {
  MainGame::returnIfActive(slot.get());
  slot.reset();
}

GameObject* childNamed(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (Transform* t : root.transform().children())
    if (GameObject* g = childNamed(t->gameObject(), name)) return g;
  return nullptr;
}

}  // namespace

RecyclevBin* RecyclevBin::Build(Scene& scene, GameObject* character, Vec3 at) {
  GameObject* root = TemplateCatalog::build("RecyclevBin", scene);
  if (!root) return nullptr;
  root->transform().setPosition(at);
  auto& bin = root->addComponent<RecyclevBin>();
  bin.objThungRac = childNamed(*root, "ThungRac");
  bin.Fx_Gio = childNamed(*root, "Fx_Gio");
  if (GameObject* b = bin.objThungRac.get()) {
    auto& lid = b->addComponent<FrameAnimator>();
    lid.load("anim/recycle_bin");
    bin.ani = &lid;
  }
  if (GameObject* gust = childNamed(*root, "Gust")) gust->addComponent<FrameAnimator>().load("anim/wind_gust");
  bin.bindCharacter(character);
  return &bin;
}

void RecyclevBin::bindCharacter(GameObject* root) {
  if (!root) return;
  CharacterHome::Record(*root);
  auto find = [root](const char* name) -> GameObject* {
    for (Transform* t : root->transform().children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  };
  auto body = [&](const char* n) -> Rigidbody2D* {
    GameObject* g = find(n);
    return g ? g->getComponent<Rigidbody2D>() : nullptr;
  };
  rigiBody2D = body("Body");
  rigiHandLeft2D = body("HandLeft");
  rigiHandRight2D = body("HandRight");
  rigiFootLeft2D = body("FootLeft");
  rigiFootRight2D = body("FootRight");
}

void RecyclevBin::awake() {
  Ins = this;
  if (GameObject* b = objThungRac.get(); b && !ani) ani = b->getComponent<FrameAnimator>();
  CheckClick = true;
  if (!whatIsGround) whatIsGround = PhysicsLayers::mask({"Bin"});
  // Where the parts stand when the bin wakes is where a fresh character comes back.
  if (GameObject* root = ParentPL.get()) CharacterHome::Record(*root);
  Ulit::actionEnChacrac.set(this, [this] { onEnChacrac(); });
}

void RecyclevBin::update() {
  Vec3 w = Input::pointerWorld();
  Mouse = {w.x, w.y, 0};
  PhysicsWorld* world = PhysicsWorld::current();
  checkGroundL = world && world->overlapCircle(Mouse.xy(), groundRadius, whatIsGround);
  if (!Input::pointerDown()) return;
  if (!CheckClick && !checkGroundL) {
    shut();
    return;
  }
  if (!world || !world->overlapPoint(Mouse.xy(), whatIsGround)) return;
  if (CheckClick) open();
  else emptyBin();
}

void RecyclevBin::lean(float degrees, bool windAfter) {
  GameObject* b = objThungRac.get();
  Runtime* rt = Runtime::current();
  if (!b || !rt) return;
  Ref<GameObject> gust = Fx_Gio;
  rt->tweens()
      .rotate(b->transform(), {0, 0, degrees}, kTurnSeconds)
      .setEase(Ease::Linear)
      .onComplete([gust, windAfter] {
        if (GameObject* g = gust.get()) g->setActive(windAfter);
        if (!windAfter) wind(0);
      });
}

void RecyclevBin::open() {
  MainUi* ui = MainUi::Ins;
  if (SpamClick || (ui && (ui->IsClick || ui->IsBoomHatNhan || ui->IsSaoRoi))) return;
  SpamClick = true;
  CheckClick = false;
  ActiveOpen();
  lean(kOpenAngle, true);
  wind(1);
}

void RecyclevBin::shut() {
  SpamClick = false;
  CheckClick = true;
  ActiveClose();
  lean(0, false);
}

void RecyclevBin::emptyBin() {
  auto go = [life = lifeToken(), this] {
    if (life.expired()) return;
    TryUser::ChangeChar();  // a running character trial ends before the character is renewed
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->OnAccept = false;  // nothing hurts the character on its way in
    CheckClick = true;
    ActionPlayer(0.1f);
    ActionWeapons();
  };
  if (API::Instance) API::Instance->ShowFull(go);
  else go();
}

void RecyclevBin::onEnChacrac() { startSequence(afterBurst()); }

Sequence RecyclevBin::afterBurst() {
  co_await Seconds(3);
  // A burst that knocked the character out leaves it to the knock-out panels.
  if (HpBodyCTL::Ins && HpBodyCTL::Ins->HPCurrent > HpBodyCTL::KnockOutHp) ActionPlayer(0.1f);
}

void RecyclevBin::ActiveOpen() {
  if (FrameAnimator* a = ani.get()) a->play("OpenThungRac");
}
void RecyclevBin::ActiveClose() {
  if (FrameAnimator* a = ani.get()) a->play("CloseThungRac");
}
void RecyclevBin::ActiveIdle() {
  if (FrameAnimator* a = ani.get()) a->play("IdleThungRac");
}

void RecyclevBin::ActionPlayer(float time) {
  // One renewal at a time: a second request while the character is on its way back is the same one.
  if (renewing_) return;
  renewing_ = true;
  startSequence(renew(time));
}

void RecyclevBin::simulateParts(bool on) {
  for (auto& p : ChildPL)
    if (GameObject* g = p.get())
      if (auto* rb = g->getComponent<Rigidbody2D>()) {
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
        rb->setSimulated(on);
      }
}

void RecyclevBin::dropAttachments(GameObject& part) {
  // What stuck to a part (wound pieces on its skin, weapons in it) came from the pool; the part's
  // own nodes did not.
  static std::vector<GameObject*> found;
  found.clear();
  auto collect = [](Transform& t) {
    for (Transform* c : t.children())
      if (!c->gameObject().templateName().empty()) found.push_back(&c->gameObject());
  };
  collect(part.transform());
  if (Transform* skin = part.transform().child(0)) collect(*skin);
  Runtime* rt = Runtime::current();
  for (GameObject* g : found)
    if (rt) rt->pool().despawn(g, 0, {.unparent = true});
  found.clear();
}

Sequence RecyclevBin::renew(float time) {
  struct Done {
    bool* flag;
    ~Done() { *flag = false; }
  } done{&renewing_};
  Runtime* rt = Runtime::current();
  if (!rt) co_return;
  TweenManager& tw = rt->tweens();
  GameObject* binObj = objThungRac.get();
  GameObject* mouthObj = binObj ? childNamed(*binObj, "Mouth") : nullptr;
  Vec3 mouth = (mouthObj ? mouthObj : binObj ? binObj : &gameObject())->transform().position();
  mouth.z = 0;
  // The character shrinks into the bin. Each part shrinks and flies on its own: the physics parent
  // itself must keep its scale, or its children's poses would divide by zero.
  simulateParts(false);
  for (auto& p : ChildPL)
    if (GameObject* g = p.get()) {
      tw.scale(g->transform(), {kShrunk, kShrunk, 1}, 0.3f).setEase(Ease::Linear);
      tw.move(g->transform(), mouth, 0.2f).setEase(Ease::Linear);
    }
  if (GameObject* ca = CharacAni.get()) {
    tw.move(ca->transform(), mouth, 0.3f).setEase(Ease::Linear);
    tw.scale(ca->transform(), {kShrunk, kShrunk, 1}, 0.3f).setEase(Ease::Linear);
  }
  headSpring(false);
  co_await Seconds(0.2f);
  // In: the bin straightens, the character and what stuck to it are gone.
  lean(0, false);
  if (GameObject* root = ParentPL.get()) root->setActive(false);
  for (auto& p : ChildPL)
    if (GameObject* g = p.get()) dropAttachments(*g);
  co_await Seconds(0.1f);
  Ulit::listEffectDestroys.fire();
  wind(0);
  for (auto& p : ChildPL)
    if (GameObject* g = p.get()) {
      tw.kill(&g->transform());
      g->transform().setLocalScale({1, 1, 1});
    }
  if (GameObject* ca = CharacAni.get()) {
    ca->setActive(false);
    tw.scale(ca->transform(), {1, 1, 1}, 1).setEase(Ease::Linear);
    Ref<GameObject> figure = ca;
    tw.move(ca->transform(), {0, 0, -1}, 1).setEase(Ease::Linear).onComplete([figure] {
      if (GameObject* f = figure.get()) f->setActive(true);
    });
  }
  ActiveClose();
  Ulit::listActionOnEnables.fire();
  Ulit::ListChangeCharSpriteS.fire();
  co_await Seconds(time);
  headSpring(true);
  co_await Seconds(0.2f);
  // Every part back where it stood, at rest; the torso held there until the character moves.
  CharacterHome::PutBack();
  simulateParts(true);
  if (GameObject* root = ParentPL.get()) {
    // Shown and hidden once: every part runs its enable step (a fresh torso, a clean head).
    root->setActive(true);
    root->setActive(false);
  }
  if (Rigidbody2D* torso = rigiBody2D.get()) torso->setConstraints(RigidbodyConstraints::FreezeAll);
  co_await Seconds(1);
  // The puff the fresh character appears in, where it stands (the middle of the field in the
  // original layout, the torso's home in this one).
  Vec3 home = vector3Pos.empty() ? Vec3{} : vector3Pos.front();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFXucXich(home.x, home.y, 0);
  if (GameObject* root = ParentPL.get()) root->setActive(true);
  if (MousePos::Ins) MousePos::Ins->StatusIdle();
  SpamClick = false;
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->OnAccept = true;
  ++renewals;
}

void RecyclevBin::ActionWeapons() {
  MainGame* mg = MainGame::Ins;
  if (mg) {
    returnSlot(mg->ObjClicKTNT);
    returnSlot(mg->objGameOne);
    returnAll(mg->SpwamType_Two);
    for (Ref<GameObject>* slot : {&mg->objWeaponTwo, &mg->objWeaponThree, &mg->objWeaponFour, &mg->objWeaponFive,
                                  &mg->objWeaponSix, &mg->objWeaponSeven, &mg->objWeaponEight})
      returnSlot(*slot);
    returnAll(mg->ListNgo);
    // The cluster bombs, the penguin and the popcorn box are weapons in the scene as well.
    returnAll(mg->ListClumberBoom);
    returnSlot(mg->ObjChimCanhCut);
    returnSlot(mg->ObjGitBox);
  }
  if (MainUi* ui = MainUi::Ins) returnSlot(ui->BGNgoiSao);
}

bool RecyclevBin::snapshot(nlohmann::json& out) const {
  out["CheckClick"] = CheckClick;
  out["SpamClick"] = SpamClick;
  out["checkGroundL"] = checkGroundL;
  out["renewing"] = renewing_;
  out["renewals"] = renewals;
  const GameObject* b = objThungRac.get();
  out["shown"] = b && b->activeInHierarchy();
  out["angle"] = b ? b->transform().eulerAngles().z : 0.f;
  const GameObject* gust = Fx_Gio.get();
  out["wind"] = gust && gust->activeInHierarchy();
  const FrameAnimator* a = ani.get();
  out["lid"] = a ? a->currentState() : "";
  return true;
}

}  // namespace bk
