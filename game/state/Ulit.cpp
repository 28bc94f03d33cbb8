/*
 * Holds the one definition of each shared event list and of the single callback slot, static
 * storage whose entries outlast the runtime that added them, and empties them all in one call.
 */
#include "game/state/Ulit.hpp"

namespace bk {

// constinit: the lists are ready before any other file's static set-up could register into them.
constinit Ulit::EventList<> Ulit::ListChaRandom;
constinit Ulit::EventList<> Ulit::ListNoHit;
constinit Ulit::EventList<> Ulit::ListActiveAdsnum;
constinit Ulit::EventList<int, int> Ulit::ListUserWeapons;
constinit Ulit::EventList<> Ulit::ListActiveAdsbgnum;
constinit Ulit::EventList<int, int> Ulit::ListUserBGs;
constinit Ulit::EventList<> Ulit::ListActiveAdsCharnum;
constinit Ulit::EventList<int, int> Ulit::ListUserCharacter;
constinit Ulit::EventList<> Ulit::ListClaimDiemDanh;
constinit Ulit::EventList<> Ulit::listEffectDestroys;
constinit Ulit::EventList<> Ulit::listActionOnEnables;
constinit Ulit::EventList<> Ulit::ListChangeCharSpriteS;
constinit Ulit::EventList<> Ulit::listPanelWins;
Ulit::EventSlot Ulit::actionEnChacrac;

// The lists are named one by one, so a list defined above also needs a line here; without it,
// callbacks registered under an earlier runtime would still be in it when the next one starts.
void Ulit::resetForTests() {
  ListChaRandom.clear();
  ListNoHit.clear();
  ListActiveAdsnum.clear();
  ListUserWeapons.clear();
  ListActiveAdsbgnum.clear();
  ListUserBGs.clear();
  ListActiveAdsCharnum.clear();
  ListUserCharacter.clear();
  ListClaimDiemDanh.clear();
  listEffectDestroys.clear();
  listActionOnEnables.clear();
  ListChangeCharSpriteS.clear();
  listPanelWins.clear();
  actionEnChacrac.reset();
}

}  // namespace bk
