#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace bk {

// The services live for the whole run: the first copy publishes itself and is kept across scene
// changes; a later one (a loading scene entered again) switches its object off and destroys it.
// Returns false for such a later copy, which must then do nothing more.
template <class T>
bool KeepFirstForTheRun(T* self, Instance<T>& slot) {
  if (slot && slot != self) {
    self->gameObject().setActive(false);
    GameObject::destroy(&self->gameObject());
    return false;
  }
  slot = self;
  self->gameObject().scene().runtime().dontDestroyOnLoad(&self->gameObject());
  return true;
}

}  // namespace bk
