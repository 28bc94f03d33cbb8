#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/core/Slot.hpp"

namespace bk {

// Names shared by the whole game scene: store key texts, the tags, layers and animation states that
// components recognise each other by, and the event lists through which components that hold no
// references to each other announce events. Everything is static and lives for the process.
class Ulit {
 public:
  // The event lists and the single callback are the engine's owner-safe Signal and Slot: an entry
  // whose owner was destroyed is skipped, so the lists are never cleared in a game.
  template <class... Args>
  using EventList = Signal<Args...>;
  using EventSlot = Slot<>;

  // ---- Progress key texts. Stored files depend on every character. ----
  static constexpr std::string_view TypeWeapon = "TypeWeapon";
  static constexpr std::string_view TypeBG = "TypeBG";
  static constexpr std::string_view CharLook_ = "CharLook_";
  static constexpr std::string_view NumberAdsWeapon = "NumberAdsWeapon";
  static constexpr std::string_view NumberAdsBG = "NumberAdsBG";
  static constexpr std::string_view NumberAdsCharac = "NumberAdsCharac";
  static constexpr std::string_view CoinGold = "CoinGold";
  static constexpr std::string_view NumberChar_ = "NumberChar_";
  static constexpr std::string_view BGFont_ = "BGFont_";
  static constexpr std::string_view TimeCountClaim = "TimeCountClaim";
  static constexpr std::string_view TimeCountSpin = "TimeCountSpin";
  static constexpr std::string_view onTimeNowLostGame = "onTimeNowLostGame";
  static constexpr std::string_view Energy = "Energy";
  static constexpr std::string_view DDMMYY = "DDMMYYS";
  static constexpr std::string_view CountDD = "CountDD";
  static constexpr std::string_view btnToday = "btnToDay";
  static constexpr std::string_view TypeGitBox = "GitKO";
  static constexpr std::string_view UserKills = "UserKills";
  static constexpr std::string_view TryUser = "TryUser";
  static constexpr std::string_view TryUserBack = "TryUserBack";
  static constexpr std::string_view TutorialStart_2 = "TutorialStart_2";
  static constexpr std::string_view TutorialStart_3 = "TutorialStart_3";
  static constexpr std::string_view Achievment_One = "Achievment_One";
  static constexpr std::string_view Achievment_Two = "Achievment_Two";
  static constexpr std::string_view Achievment_Three = "Achievment_Three";
  static constexpr std::string_view Achievment_Four = "Achievment_Four";
  static constexpr std::string_view Achievment_Fire = "Achievment_Fire";
  static constexpr std::string_view Achievment_Six = "Achievment_Six";
  static constexpr std::string_view Achievment_Seven = "Achievment_Seven";
  static constexpr std::string_view Achievment_Eghit = "Achievment_Eghit";

  // ---- Tags. Body parts carry BodyN or BodyA; every hit test accepts either. ----
  static constexpr std::string_view Ground = "ground";
  static constexpr std::string_view DiffenGround = "DiffenGround";
  static constexpr std::string_view BodyN = "Body";
  static constexpr std::string_view BodyA = "!Body";
  static constexpr std::string_view CharacAni = "CharacAni";
  static constexpr std::string_view HotDog = "HotDog";
  static constexpr std::string_view Robot_Attack = "Robot_Attack";
  static constexpr std::string_view Robot_Loa = "Robot_Loa";
  static constexpr std::string_view DiaBaySung = "DiaBaySung";

  // ---- Physics layer names. ----
  static constexpr std::string_view HandLeft = "HandLeft";
  static constexpr std::string_view HandRight = "HandRight";
  static constexpr std::string_view FootLeft = "FootLeft";
  static constexpr std::string_view FootRight = "FootRight";
  static constexpr std::string_view Body = "Player";  // the torso's layer, not a tag

  // Damage records load from "DataWeaponDamage/" + DataDamage + index_Level.
  static constexpr std::string_view DataDamage = "DamageWeapon_";

  // ---- Animation names and states. ----
  static constexpr std::string_view Walk_L = "Walk_L";
  static constexpr std::string_view Walk_R = "Walk_R";
  static constexpr std::string_view Walk_fast = "Walk_fast";
  static constexpr std::string_view Idle = "Idle";
  static constexpr std::string_view Sleep = "Sleep";
  static constexpr std::string_view IdleDie = "IdleDie";
  static constexpr std::string_view IdleMouth = "IdleMouth";
  static constexpr std::string_view MiengAn = "MiengAn";
  static constexpr std::string_view MiengCuoi = "MiengCuoi";
  static constexpr std::string_view MiengNgu = "MiengNgu";
  static constexpr std::string_view MiengNhecKMep = "MiengNhecKMep";
  static constexpr std::string_view MiengSoHai = "MiengSoHai";
  static constexpr std::string_view MiengTreu = "MiengTreu";
  static constexpr std::string_view Tutorial_1 = "TuStart_1";
  static constexpr std::string_view Tutorial_2 = "TuStart_2";
  static constexpr std::string_view Tutorial_3 = "TuStart_3";
  static constexpr std::string_view Tutorial_4 = "TuStart_4";
  static constexpr std::string_view Tutorial_5 = "TuStart_5";

  // ---- Callback types. The three "use" types take (idChild, idParent). ----
  using ActionCollider = EventList<>::Callback;
  using ActionNoCollider = EventList<>::Callback;
  using ListActiveAds = EventList<>::Callback;
  using ListUserWeapon = EventList<int, int>::Callback;
  using ListActiveAdsBG = EventList<>::Callback;
  using ListUserWeaponBG = EventList<int, int>::Callback;
  using ListActiveAdsCharacter = EventList<>::Callback;
  using ListUserWeaponCharacter = EventList<int, int>::Callback;
  using ListDiemDanh = EventList<>::Callback;
  using ListEffectDestroys = EventList<>::Callback;
  using ListActionOnEnable = EventList<>::Callback;
  using ListChangeSprite = EventList<>::Callback;
  using ListPanelWin = EventList<>::Callback;
  using ActionEnChacrac = EventSlot::Callback;

  // ---- Event lists, filled as components wake and never cleared in a game. ----
  static EventList<> ListChaRandom;              // start the electrified look
  static EventList<> ListNoHit;                  // end the electrified look
  static EventList<> ListActiveAdsnum;           // weapon buttons re-check their ad count
  static EventList<int, int> ListUserWeapons;    // the weapon (idChild, idParent) selects itself
  static EventList<> ListActiveAdsbgnum;         // background buttons re-check their ad count
  static EventList<int, int> ListUserBGs;        // the background (idChild, idParent) selects itself
  static EventList<> ListActiveAdsCharnum;       // character buttons re-check their ad count
  static EventList<int, int> ListUserCharacter;  // the character (idChild, idParent) selects itself
  static EventList<> ListClaimDiemDanh;          // every button re-reads its ownership
  static EventList<> listEffectDestroys;         // return the marked effects to the pool
  static EventList<> listActionOnEnables;        // restore the hands' look
  static EventList<> ListChangeCharSpriteS;      // re-skin for the selected character
  static EventList<> listPanelWins;              // close every open pop-up at the end of a round
  static EventSlot actionEnChacrac;              // set by the recycle bin, fired by the torso

  // Empties every list and the single callback. Only for tests and for the app when it starts a
  // second runtime in the same process; a running game must never call it.
  static void resetForTests();
};

}  // namespace bk
