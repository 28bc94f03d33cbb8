/*
 * Turns a drag of the piranha into a bite: the drag's origin is kept at the fish's current
 * position, and release throws it, then ends the follow, arms the bite and raises the sound.
 */
#include "game/weapons/creatures/MaPiraha.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/weapons/creatures/CaPiranha.hpp"
#include "game/weapons/creatures/ColliderPiraha.hpp"

namespace bk {

void MaPiraha::ActionMouse() { PosTrans = transform().position(); }

void MaPiraha::ActionUp() {
  BallMouseTest::ActionUp();
  if (CaPiranha* f = folow.get()) f->checkBullet = false;
  if (bk::ColliderPiraha* c = ColliderPiraha.get()) c->isEatPl = true;
  AudioSound();
}

void MaPiraha::AudioSound() {
  if (SoundManager::Ins) SoundManager::Ins->SourceVolume(AudioSou.get(), 1);
}

void MaPiraha::onDisable() {
  // Volume goes back to 0 here, since nothing else in this class lowers it after a throw.
  if (SoundManager::Ins) SoundManager::Ins->SourceVolume(AudioSou.get(), 0);
}

}  // namespace bk
