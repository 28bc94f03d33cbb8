#include "game/play/CreateEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace bk {

void CreateEffect::awake() { Ins = this; }

void CreateEffect::onDestroy() {
  if (Ins == this) Ins = nullptr;
}

GameObject* CreateEffect::CreatebgNgoiSao() {
  Runtime* rt = Runtime::current();
  if (!rt) return nullptr;
  return rt->pool().spawn(bgNgoiSao, transform().position(), transform().eulerAngles());
}

}  // namespace bk
