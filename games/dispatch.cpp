// Generated once from the table of entry points; edit by hand from now on.
#include "games/dispatch.h"
#include "games/entries.h"

namespace {

GameEntry MakeTable(int n) {
  GameEntry e;
  switch (n) {
    case 1:
      e.IdleV = &PyramidIdle; e.IdleVariant = 0;
      e.MouseDown = &PyramidMouseDown;
      e.HintButton = &PyramidHintButton;
      e.MenuHint = &PyramidHint;
      break;
    case 2:
      e.IdleV = &PyramidIdle; e.IdleVariant = 1;
      e.MouseDown = &PyramidMouseDown;
      e.HintButton = &PyramidHintButton;
      e.MenuHint = &PyramidHint;
      break;
    case 3:
      e.Idle = &MonteCarloIdle;
      e.MouseDown = &MonteCarloMouseDown;
      e.HintButton = &MonteCarloHintButton;
      e.MenuHint = &MonteCarloHint;
      break;
    case 4:
      e.Idle = &RoyalMarriageIdle;
      e.MouseDown = &RoyalMarriageMouseDown;
      e.HintButton = &RoyalMarriageHintButton;
      e.MenuHint = &RoyalMarriageHint;
      break;
    case 5:
      e.Idle = &TenIdle;
      e.MouseDown = &TenMouseDown;
      e.HintButton = &TenHintButton;
      e.MenuHint = &TenHint;
      break;
    case 6:
      e.Idle = &FourLeafCloverIdle;
      e.MouseDown = &FourLeafCloverMouseDown;
      e.HintButton = &FourLeafCloverHintButton;
      e.MenuHint = &FourLeafCloverHint;
      break;
    case 7:
      e.Idle = &CarpetIdle;
      e.MouseDown = &CarpetMouseDown;
      e.MouseMove = &CarpetMouseMove;
      e.MouseUp0 = &CarpetMouseUp;
      e.HintButton = &CarpetHintButton;
      e.MenuHint = &CarpetHint;
      break;
    case 8:
      e.Idle = &GapsIdle;
      e.MouseDown = &GapsMouseDown;
      e.MouseMove = &GapsMouseMove;
      e.MouseUp = &GapsMouseUp;
      e.HintButton = &GapsHintButton;
      e.MenuHint = &GapsHint;
      break;
    case 9:
      e.Idle = &FlowerIdle;
      e.MouseDown = &FlowerMouseDown;
      e.HintButton = &FlowerHintButton;
      e.MenuHint = &FlowerHint;
      break;
    case 10:
      e.Idle = &CouplesIdle;
      e.MouseDown = &CouplesMouseDown;
      e.HintButton = &CouplesHintButton;
      e.MenuHint = &CouplesHint;
      break;
    case 11:
      e.Idle = &GolfIdle;
      e.MouseDown = &GolfMouseDown;
      e.MouseMove = &GolfMouseMove;
      e.MouseUp0 = &GolfMouseUp;
      e.HintButton = &GolfHintButton;
      e.MenuHint = &GolfHint;
      break;
    case 12:
      e.Idle = &AccordionIdle;
      e.MouseDown = &AccordionMouseDown;
      e.MouseMove = &AccordionMouseMove;
      e.MouseUp = &AccordionMouseUp;
      e.HintButton = &AccordionHintButton;
      e.MenuHint = &AccordionHint;
      break;
    case 13:
      e.Idle = &ClockIdle;
      e.MouseDown = &ClockMouseDown;
      e.MouseMove = &ClockMouseMove;
      e.MouseUp0 = &ClockMouseUp;
      break;
    case 14:
      e.Idle = &EsuAppuIdle;
      e.MouseDown = &EsuAppuMouseDown;
      e.MouseMove = &EsuAppuMouseMove;
      e.MouseUp = &EsuAppuMouseUp;
      e.HintButton = &EsuAppuHintButton;
      e.MenuHint = &EsuAppuHint;
      break;
    case 15:
      e.Idle = &KlondikeIdle;
      e.MouseDown = &KlondikeMouseDown;
      e.MouseMove = &KlondikeMouseMove;
      e.MouseUp = &KlondikeMouseUp;
      e.HintButton = &KlondikeHintButton;
      e.MenuHint = &KlondikeHint;
      break;
    case 16:
      e.Idle = &YukonIdle;
      e.MouseDown = &YukonMouseDown;
      e.MouseMove = &YukonMouseMove;
      e.MouseUp = &YukonMouseUp;
      e.HintButton = &YukonHintButton;
      e.MenuHint = &YukonHint;
      break;
    case 17:
      e.Idle = &BeleagueredCastleIdle;
      e.MouseDown = &BeleagueredCastleMouseDown;
      e.MouseMove = &BeleagueredCastleMouseMove;
      e.MouseUp = &BeleagueredCastleMouseUp;
      e.HintButton = &BeleagueredCastleHintButton;
      e.MenuHint = &BeleagueredCastleHint;
      break;
    case 18:
      e.Idle = &CalculationIdle;
      e.MouseDown = &CalculationMouseDown;
      e.MouseMove = &CalculationMouseMove;
      e.MouseUp = &CalculationMouseUp;
      e.HintButton = &CalculationHintButton;
      e.MenuHint = &CalculationHint;
      break;
    case 19:
      e.Idle = &DemonIdle;
      e.MouseDown = &DemonMouseDown;
      e.MouseMove = &DemonMouseMove;
      e.MouseUp = &DemonMouseUp;
      e.HintButton = &DemonHintButton;
      e.MenuHint = &DemonHint;
      break;
    case 20:
      e.Idle = &CanfieldIdle;
      e.MouseDown = &DemonMouseDown;
      e.MouseMove = &DemonMouseMove;
      e.MouseUp = &CanfieldMouseUp;
      e.HintButton = &CanfieldHintButton;
      e.MenuHint = &CanfieldHint;
      break;
    case 21:
      e.Idle = &PiratesGoldIdle;
      e.MouseDown = &PiratesGoldMouseDown;
      e.HintButton = &PiratesGoldHintButton;
      e.MenuHint = &PiratesGoldHint;
      break;
    case 22:
      e.Idle = &PussInTheCornerIdle;
      e.MouseDown = &PussInTheCornerMouseDown;
      e.MouseMove = &PussInTheCornerMouseMove;
      e.MouseUp = &PussInTheCornerMouseUp;
      e.HintButton = &PussInTheCornerHintButton;
      e.MenuHint = &PussInTheCornerHint;
      break;
    case 23:
      e.Idle = &EvenIdle;
      e.MouseDown = &RoyalMarriageMouseDown;
      e.HintButton = &EvenHintButton;
      e.MenuHint = &EvenHint;
      break;
    case 24:
      e.Idle = &ElevensIdle;
      e.MouseDown = &ElevensMouseDown;
      e.HintButton = &ElevensHintButton;
      e.MenuHint = &ElevensHint;
      break;
    case 25:
      e.Idle = &FifteensIdle;
      e.MouseDown = &ElevensMouseDown;
      e.HintButton = &FifteensHintButton;
      e.MenuHint = &FifteensHint;
      break;
    case 26:
      e.Idle = &RemainingTenIdle;
      e.MouseDown = &RemainingTenMouseDown;
      e.HintButton = &RemainingTenHintButton;
      e.MenuHint = &RemainingTenHint;
      break;
    case 27:
      e.Idle = &WhiteheadIdle;
      e.MouseDown = &KlondikeMouseDown;
      e.MouseMove = &KlondikeMouseMove;
      e.MouseUp = &WhiteheadMouseUp;
      e.HintButton = &WhiteheadHintButton;
      e.MenuHint = &WhiteheadHint;
      break;
    case 28:
      e.Idle = &StreetsAndAlleysIdle;
      e.MouseDown = &BeleagueredCastleMouseDown;
      e.MouseMove = &BeleagueredCastleMouseMove;
      e.MouseUp = &StreetsAndAlleysMouseUp;
      e.HintButton = &StreetsAndAlleysHintButton;
      e.MenuHint = &StreetsAndAlleysHint;
      break;
    case 29:
      e.Idle = &FortressIdle;
      e.MouseDown = &FortressMouseDown;
      e.MouseMove = &BeleagueredCastleMouseMove;
      e.MouseUp = &FortressMouseUp;
      e.HintButton = &FortressHintButton;
      e.MenuHint = &FortressHint;
      break;
    case 30:
      e.Idle = &BeatYourNeighbourIdle;
      e.MouseDown = &BeatYourNeighbourMouseDown;
      break;
    case 31:
      e.Idle = &SpeedIdle;
      e.MouseDown = &SpeedMouseDown;
      break;
    case 32:
      e.IdleV = &GinRummyIdle; e.IdleVariant = 0;
      e.MouseDownV = &GinRummyMouseDown; e.DownVariant = 0;
      break;
    case 33:
      e.IdleV = &GinRummyIdle; e.IdleVariant = 1;
      e.MouseDownV = &GinRummyMouseDown; e.DownVariant = 0;
      break;
    case 34:
      e.IdleV = &GinRummyIdle; e.IdleVariant = 2;
      e.MouseDownV = &GinRummyMouseDown; e.DownVariant = 2;
      break;
    case 35:
      e.Idle = &PiquetIdle;
      e.MouseDown = &PiquetMouseDown;
      break;
    case 36:
      e.Idle = &EcarteIdle;
      e.MouseDown = &EcarteMouseDown;
      break;
    case 37:
      e.Idle = &SixtySixIdle;
      e.MouseDown = &SixtySixMouseDown;
      break;
    case 38:
      e.Idle = &AmericanPinochleIdle;
      e.MouseDown = &AmericanPinochleMouseDown;
      break;
    case 39:
      e.Idle = &MateIdle;
      e.MouseDown = &MateMouseDown;
      break;
    case 40:
      e.Idle = &FifteenIdle;
      e.MouseDown = &FifteenMouseDown;
      break;
    case 41:
      e.Idle = &CasinoIdle;
      e.MouseDown = &CasinoMouseDown;
      break;
    case 42:
      e.Idle = &GopsIdle;
      e.MouseDown = &GopsMouseDown;
      break;
    case 43:
      e.Idle = &JassIdle;
      e.MouseDown = &JassMouseDown;
      break;
    case 44:
      e.Idle = &FortyOneIdle;
      e.MouseDown = &FortyOneMouseDown;
      break;
    case 45:
      e.Idle = &ScopaIdle;
      e.MouseDown = &ScopaMouseDown;
      break;
    case 46:
      e.IdleV = &BabaNukiIdle; e.IdleVariant = 0;
      e.MouseDown = &BabaNukiMouseDown;
      break;
    case 47:
      e.IdleV = &BabaNukiIdle; e.IdleVariant = 1;
      e.MouseDown = &BabaNukiMouseDown;
      break;
    case 48:
      e.IdleV = &BabaNukiIdle; e.IdleVariant = 2;
      e.MouseDown = &BabaNukiMouseDown;
      break;
    case 49:
      e.Idle = &ConcentrationIdle;
      e.MouseDown = &ConcentrationMouseDown;
      break;
    case 50:
      e.Idle = &UltraConcentrationIdle;
      e.MouseDown = &UltraConcentrationMouseDown;
      break;
    case 51:
      e.Idle = &SevensIdle;
      e.MouseDown = &SevensMouseDown;
      break;
    case 52:
      e.Idle = &FanTanIdle;
      e.MouseDown = &FanTanMouseDown;
      break;
    case 53:
      e.Idle = &KillerSevensIdle;
      e.MouseDown = &KillerSevensMouseDown;
      break;
    case 54:
      e.Idle = &UsunoroIdle;
      e.MouseDown = &UsunoroMouseDown;
      break;
    case 55:
      e.Idle = &PageOneIdle;
      e.MouseDown = &PageOneMouseDown;
      break;
    case 56:
      e.Idle = &PigsTailIdle;
      e.MouseDown = &PigsTailMouseDown;
      break;
    case 57:
      e.Idle = &DoubtIdle;
      e.MouseDown = &DoubtMouseDown;
      break;
    case 58:
      e.Idle = &FiftyOneIdle;
      e.MouseDown = &FiftyOneMouseDown;
      break;
    case 59:
      e.Idle = &RollingStoneIdle;
      e.MouseDown = &RollingStoneMouseDown;
      break;
    case 60:
      e.Idle = &TwentyNineIdle;
      e.MouseDown = &TwentyNineMouseDown;
      break;
    case 61:
      e.Idle = &WarIdle;
      e.MouseDown = &WarMouseDown;
      break;
    case 62:
      e.IdleV = &HeartsIdle; e.IdleVariant = 0;
      e.MouseDownV = &HeartsMouseDown; e.DownVariant = 0;
      break;
    case 63:
      e.IdleV = &HeartsIdle; e.IdleVariant = 1;
      e.MouseDownV = &HeartsMouseDown; e.DownVariant = 1;
      break;
    case 64:
      e.Idle = &DonutsIdle;
      e.MouseDown = &DonutsMouseDown;
      break;
    case 65:
      e.Idle = &DaihinminIdle;
      e.MouseDown = &DaihinminMouseDown;
      break;
    case 66:
      e.Idle = &AuthorsIdle;
      e.MouseDownV = &AuthorsMouseDown; e.DownVariant = 0;
      break;
    case 67:
      e.Idle = &GoFishIdle;
      e.MouseDownV = &AuthorsMouseDown; e.DownVariant = 1;
      break;
    case 68:
      e.Idle = &BasicRummyIdle;
      e.MouseDown = &BasicRummyMouseDown;
      break;
    case 69:
      e.Idle = &SevenBridgeIdle;
      e.MouseDown = &SevenBridgeMouseDown;
      break;
    case 70:
      e.Idle = &NinetyNineIdle;
      e.MouseDown = &NinetyNineMouseDown;
      break;
    case 71:
      e.Idle = &EightsIdle;
      e.MouseDown = &EightsMouseDown;
      break;
    case 72:
      e.Idle = &BlackJackIdle;
      e.MouseDown = &BlackJackMouseDown;
      break;
    case 73:
      e.Idle = &MugginsIdle;
      e.MouseDown = &MugginsMouseDown;
      break;
    case 74:
      e.IdleV = &FamilyPokerIdle; e.IdleVariant = 0;
      e.MouseDownV = &FamilyPokerMouseDown; e.DownVariant = 0;
      break;
    case 75:
      e.IdleV = &FamilyPokerIdle; e.IdleVariant = 1;
      e.MouseDownV = &FamilyPokerMouseDown; e.DownVariant = 1;
      break;
    case 76:
      e.IdleV = &FamilyPokerIdle; e.IdleVariant = 2;
      e.MouseDownV = &FamilyPokerMouseDown; e.DownVariant = 2;
      break;
    case 77:
      e.IdleV = &FamilyPokerIdle; e.IdleVariant = 3;
      e.MouseDownV = &FamilyPokerMouseDown; e.DownVariant = 3;
      break;
    case 78:
      e.Idle = &FiveCardStudIdle;
      e.MouseDown = &FiveCardStudMouseDown;
      break;
    case 79:
      e.Idle = &SevenCardStudIdle;
      e.MouseDown = &FiveCardStudMouseDown;
      break;
    case 80:
      e.Idle = &IndianPokerIdle;
      e.MouseDown = &FiveCardStudMouseDown;
      break;
    case 81:
      e.Idle = &BankIdle;
      e.MouseDown = &BankMouseDown;
      break;
    case 82:
      e.Idle = &RedAndBlackIdle;
      e.MouseDown = &RedAndBlackMouseDown;
      break;
    case 83:
      e.Idle = &BaccaratIdle;
      e.MouseDown = &BaccaratMouseDown;
      break;
    case 84:
      e.Idle = &ChickenRunIdle;
      e.MouseDown = &ChickenRunMouseDown;
      break;
    case 85:
      e.Idle = &SameIdle;
      e.MouseDown = &SameMouseDown;
      break;
    case 86:
      e.Idle = &FourJacksIdle;
      e.MouseDownV = &HeartsMouseDown; e.DownVariant = 0;
      break;
    case 87:
      e.Idle = &ConfirmationIdle;
      e.MouseDown = &ConfirmationMouseDown;
      break;
    case 88:
      e.Idle = &LastInIdle;
      e.MouseDownV = &HeartsMouseDown; e.DownVariant = 0;
      break;
    case 89:
      e.Idle = &FaceCardsIdle;
      e.MouseDown = &FaceCardsMouseDown;
      break;
    case 90:
      e.Idle = &TwoTenJackIdle;
      e.MouseDown = &FaceCardsMouseDown;
      break;
    case 91:
      e.Idle = &WhistIdle;
      e.MouseDownV = &HeartsMouseDown; e.DownVariant = 0;
      break;
    case 92:
      e.Idle = &FiveHundredIdle;
      e.MouseDown = &FiveHundredMouseDown;
      break;
    case 93:
      e.Idle = &NapoleonIdle;
      e.MouseDown = &NapoleonMouseDown;
      break;
    case 94:
      e.Idle = &ReversiIdle;
      e.MouseDown = &ReversiMouseDown;
      break;
    case 95:
      e.Idle = &LastOneIdle;
      e.MouseDown = &LastOneMouseDown;
      break;
    case 96:
      e.Idle = &DobonIdle;
      e.MouseDown = &DobonMouseDown;
      break;
    case 97:
      e.Idle = &KabuIdle;
      e.MouseDown = &KabuMouseDown;
      break;
    case 98:
      e.Idle = &FarmerIdle;
      e.MouseDown = &FarmerMouseDown;
      break;
    case 99:
      e.Idle = &SevenUpIdle;
      e.MouseDown = &SevenUpMouseDown;
      break;
    case 100:
      e.Idle = &MichiganIdle;
      e.MouseDown = &MichiganMouseDown;
      break;
    default:
      break;
  }
  return e;
}

struct Table {
  GameEntry e[101];
  Table() {
    for (int i = 0; i <= 100; ++i) e[i] = MakeTable(i);
  }
};

}  // namespace

const GameEntry& GameEntryFor(int gameNo) {
  static const Table table;
  static const GameEntry empty;
  if (gameNo < 1 || gameNo > 100) return empty;
  return table.e[gameNo];
}

bool GameHasIdle(int gameNo) {
  const GameEntry& e = GameEntryFor(gameNo);
  return e.Idle || e.IdleV;
}

void CallGameIdle(int gameNo) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.IdleV) e.IdleV(e.IdleVariant);
  else if (e.Idle) e.Idle();
}

void CallGameMouseDown(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MouseDownV) e.MouseDownV(x, y, e.DownVariant);
  else if (e.MouseDown) e.MouseDown(x, y);
}

void CallGameMouseMove(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MouseMove) e.MouseMove(x, y);
}

void CallGameMouseUp(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MouseUp0) e.MouseUp0();
  else if (e.MouseUp) e.MouseUp(x, y);
}

void CallGameHintButton(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.HintButton) e.HintButton(x, y);
}

void CallGameMenuHint(int gameNo) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MenuHint) e.MenuHint();
}
