// The registry against the frame's table of verbs: every built game is
// reached through exactly the verbs the frame routes to it, with the
// variants its shared handlers expect, and no game is reached otherwise.
#include <gtest/gtest.h>

#include <string>

#include "app/games.h"

namespace {

// For each game: idle step, mouse-down, mouse-move, mouse-up, hint button,
// menu hint; "-" where the frame calls nothing, "(n)" the variant passed to
// a handler several games share.
const char* const kVerbs[101] = {
    "",
    "PyramidIdle(0) PyramidMouseDown - - PyramidHintButton PyramidHint",  // 1
    "PyramidIdle(1) PyramidMouseDown - - PyramidHintButton PyramidHint",  // 2
    "MonteCarloIdle MonteCarloMouseDown - - MonteCarloHintButton MonteCarloHint",  // 3
    "RoyalMarriageIdle RoyalMarriageMouseDown - - RoyalMarriageHintButton RoyalMarriageHint",  // 4
    "TenIdle TenMouseDown - - TenHintButton TenHint",  // 5
    "FourLeafCloverIdle FourLeafCloverMouseDown - - FourLeafCloverHintButton FourLeafCloverHint",  // 6
    "CarpetIdle CarpetMouseDown CarpetMouseMove CarpetMouseUp CarpetHintButton CarpetHint",  // 7
    "GapsIdle GapsMouseDown GapsMouseMove GapsMouseUp GapsHintButton GapsHint",  // 8
    "FlowerIdle FlowerMouseDown - - FlowerHintButton FlowerHint",  // 9
    "CouplesIdle CouplesMouseDown - - CouplesHintButton CouplesHint",  // 10
    "GolfIdle GolfMouseDown GolfMouseMove GolfMouseUp GolfHintButton GolfHint",  // 11
    "AccordionIdle AccordionMouseDown AccordionMouseMove AccordionMouseUp AccordionHintButton AccordionHint",  // 12
    "ClockIdle ClockMouseDown ClockMouseMove ClockMouseUp - -",  // 13
    "EsuAppuIdle EsuAppuMouseDown EsuAppuMouseMove EsuAppuMouseUp EsuAppuHintButton EsuAppuHint",  // 14
    "KlondikeIdle KlondikeMouseDown KlondikeMouseMove KlondikeMouseUp KlondikeHintButton KlondikeHint",  // 15
    "YukonIdle YukonMouseDown YukonMouseMove YukonMouseUp YukonHintButton YukonHint",  // 16
    "BeleagueredCastleIdle BeleagueredCastleMouseDown BeleagueredCastleMouseMove BeleagueredCastleMouseUp BeleagueredCastleHintButton BeleagueredCastleHint",  // 17
    "CalculationIdle CalculationMouseDown CalculationMouseMove CalculationMouseUp CalculationHintButton CalculationHint",  // 18
    "DemonIdle DemonMouseDown DemonMouseMove DemonMouseUp DemonHintButton DemonHint",  // 19
    "CanfieldIdle DemonMouseDown DemonMouseMove CanfieldMouseUp CanfieldHintButton CanfieldHint",  // 20
    "PiratesGoldIdle PiratesGoldMouseDown - - PiratesGoldHintButton PiratesGoldHint",  // 21
    "PussInTheCornerIdle PussInTheCornerMouseDown PussInTheCornerMouseMove PussInTheCornerMouseUp PussInTheCornerHintButton PussInTheCornerHint",  // 22
    "EvenIdle RoyalMarriageMouseDown - - EvenHintButton EvenHint",  // 23
    "ElevensIdle ElevensMouseDown - - ElevensHintButton ElevensHint",  // 24
    "FifteensIdle ElevensMouseDown - - FifteensHintButton FifteensHint",  // 25
    "RemainingTenIdle RemainingTenMouseDown - - RemainingTenHintButton RemainingTenHint",  // 26
    "WhiteheadIdle KlondikeMouseDown KlondikeMouseMove WhiteheadMouseUp WhiteheadHintButton WhiteheadHint",  // 27
    "StreetsAndAlleysIdle BeleagueredCastleMouseDown BeleagueredCastleMouseMove StreetsAndAlleysMouseUp StreetsAndAlleysHintButton StreetsAndAlleysHint",  // 28
    "FortressIdle FortressMouseDown BeleagueredCastleMouseMove FortressMouseUp FortressHintButton FortressHint",  // 29
    "BeatYourNeighbourIdle BeatYourNeighbourMouseDown - - - -",  // 30
    "SpeedIdle SpeedMouseDown - - - -",  // 31
    "GinRummyIdle(0) GinRummyMouseDown(0) - - - -",  // 32
    "GinRummyIdle(1) GinRummyMouseDown(0) - - - -",  // 33
    "GinRummyIdle(2) GinRummyMouseDown(2) - - - -",  // 34
    "PiquetIdle PiquetMouseDown - - - -",  // 35
    "EcarteIdle EcarteMouseDown - - - -",  // 36
    "SixtySixIdle SixtySixMouseDown - - - -",  // 37
    "AmericanPinochleIdle AmericanPinochleMouseDown - - - -",  // 38
    "MateIdle MateMouseDown - - - -",  // 39
    "FifteenIdle FifteenMouseDown - - - -",  // 40
    "CasinoIdle CasinoMouseDown - - - -",  // 41
    "GopsIdle GopsMouseDown - - - -",  // 42
    "JassIdle JassMouseDown - - - -",  // 43
    "FortyOneIdle FortyOneMouseDown - - - -",  // 44
    "ScopaIdle ScopaMouseDown - - - -",  // 45
    "BabaNukiIdle(0) BabaNukiMouseDown - - - -",  // 46
    "BabaNukiIdle(1) BabaNukiMouseDown - - - -",  // 47
    "BabaNukiIdle(2) BabaNukiMouseDown - - - -",  // 48
    "ConcentrationIdle ConcentrationMouseDown - - - -",  // 49
    "UltraConcentrationIdle UltraConcentrationMouseDown - - - -",  // 50
    "SevensIdle SevensMouseDown - - - -",  // 51
    "FanTanIdle FanTanMouseDown - - - -",  // 52
    "KillerSevensIdle KillerSevensMouseDown - - - -",  // 53
    "UsunoroIdle UsunoroMouseDown - - - -",  // 54
    "PageOneIdle PageOneMouseDown - - - -",  // 55
    "PigsTailIdle PigsTailMouseDown - - - -",  // 56
    "DoubtIdle DoubtMouseDown - - - -",  // 57
    "FiftyOneIdle FiftyOneMouseDown - - - -",  // 58
    "RollingStoneIdle RollingStoneMouseDown - - - -",  // 59
    "TwentyNineIdle TwentyNineMouseDown - - - -",  // 60
    "WarIdle WarMouseDown - - - -",  // 61
    "HeartsIdle(0) HeartsMouseDown(0) - - - -",  // 62
    "HeartsIdle(1) HeartsMouseDown(1) - - - -",  // 63
    "DonutsIdle DonutsMouseDown - - - -",  // 64
    "DaihinminIdle DaihinminMouseDown - - - -",  // 65
    "AuthorsIdle AuthorsMouseDown(0) - - - -",  // 66
    "GoFishIdle AuthorsMouseDown(1) - - - -",  // 67
    "BasicRummyIdle BasicRummyMouseDown - - - -",  // 68
    "SevenBridgeIdle SevenBridgeMouseDown - - - -",  // 69
    "NinetyNineIdle NinetyNineMouseDown - - - -",  // 70
    "EightsIdle EightsMouseDown - - - -",  // 71
    "BlackJackIdle BlackJackMouseDown - - - -",  // 72
    "MugginsIdle MugginsMouseDown - - - -",  // 73
    "FamilyPokerIdle(0) FamilyPokerMouseDown(0) - - - -",  // 74
    "FamilyPokerIdle(1) FamilyPokerMouseDown(1) - - - -",  // 75
    "FamilyPokerIdle(2) FamilyPokerMouseDown(2) - - - -",  // 76
    "FamilyPokerIdle(3) FamilyPokerMouseDown(3) - - - -",  // 77
    "FiveCardStudIdle FiveCardStudMouseDown - - - -",  // 78
    "SevenCardStudIdle FiveCardStudMouseDown - - - -",  // 79
    "IndianPokerIdle FiveCardStudMouseDown - - - -",  // 80
    "BankIdle BankMouseDown - - - -",  // 81
    "RedAndBlackIdle RedAndBlackMouseDown - - - -",  // 82
    "BaccaratIdle BaccaratMouseDown - - - -",  // 83
    "ChickenRunIdle ChickenRunMouseDown - - - -",  // 84
    "SameIdle SameMouseDown - - - -",  // 85
    "FourJacksIdle HeartsMouseDown(0) - - - -",  // 86
    "ConfirmationIdle ConfirmationMouseDown - - - -",  // 87
    "LastInIdle HeartsMouseDown(0) - - - -",  // 88
    "FaceCardsIdle FaceCardsMouseDown - - - -",  // 89
    "TwoTenJackIdle FaceCardsMouseDown - - - -",  // 90
    "WhistIdle HeartsMouseDown(0) - - - -",  // 91
    "FiveHundredIdle FiveHundredMouseDown - - - -",  // 92
    "NapoleonIdle NapoleonMouseDown - - - -",  // 93
    "ReversiIdle ReversiMouseDown - - - -",  // 94
    "LastOneIdle LastOneMouseDown - - - -",  // 95
    "DobonIdle DobonMouseDown - - - -",  // 96
    "KabuIdle KabuMouseDown - - - -",  // 97
    "FarmerIdle FarmerMouseDown - - - -",  // 98
    "SevenUpIdle SevenUpMouseDown - - - -",  // 99
    "MichiganIdle MichiganMouseDown - - - -",  // 100
};

template <typename Fn>
std::string Name(const GameVerb<Fn>& v, int variant = -1) {
  if (!v) return "-";
  return variant < 0 ? v.Name : std::string(v.Name) + "(" + std::to_string(variant) + ")";
}

std::string Verbs(const GameEntry& e) {
  const std::string idle = e.IdleV ? Name(e.IdleV, e.IdleVariant) : Name(e.Idle);
  const std::string down = e.MouseDownV ? Name(e.MouseDownV, e.DownVariant) : Name(e.MouseDown);
  const std::string up = e.MouseUp0 ? Name(e.MouseUp0) : Name(e.MouseUp);
  return idle + " " + down + " " + Name(e.MouseMove) + " " + up + " " + Name(e.HintButton) + " " +
         Name(e.MenuHint);
}

bool Empty(const GameEntry& e) {
  return !e.Idle && !e.IdleV && !e.MouseDown && !e.MouseDownV && !e.MouseMove && !e.MouseUp &&
         !e.MouseUp0 && !e.HintButton && !e.MenuHint;
}

TEST(Dispatch, EveryBuiltGameHasExactlyTheFramesVerbs) {
  ASSERT_FALSE(BuiltGames().empty());
  for (const GameEntry& e : BuiltGames()) {
    ASSERT_GE(e.No, 1);
    ASSERT_LE(e.No, 100);
    EXPECT_EQ(Verbs(e), kVerbs[e.No]) << "game " << e.No;
    EXPECT_EQ(&GameEntryFor(e.No), &e) << "game " << e.No;
    EXPECT_TRUE(GameHasIdle(e.No));
  }
}

TEST(Dispatch, GamesNotBuiltAndOtherNumbersHaveNoEntries) {
  for (int n : {-1, 0, 101, 1000}) EXPECT_TRUE(Empty(GameEntryFor(n))) << n;
  int built = 0;
  for (int n = 1; n <= 100; ++n) {
    const GameEntry& e = GameEntryFor(n);
    if (e.No == n) {
      ++built;
    } else {
      EXPECT_TRUE(Empty(e)) << "game " << n;
      EXPECT_FALSE(GameHasIdle(n));
    }
  }
  EXPECT_EQ(built, static_cast<int>(BuiltGames().size()));
}

// The two-player games built so far: an idle step and a mouse-down, and
// nothing of the patience games' drag or hint verbs.
TEST(Dispatch, BuiltTwoPlayerGamesAreReachable) {
  for (int n = 30; n <= 45; ++n) {
    SCOPED_TRACE(n);
    const GameEntry& e = GameEntryFor(n);
    EXPECT_TRUE(GameHasIdle(n));
    EXPECT_TRUE(e.MouseDown || e.MouseDownV);
    EXPECT_FALSE(e.MouseMove);
    EXPECT_FALSE(e.HintButton);
  }
}

// The Old Maid family: one idle step given the variant 0, 1 or 2, one
// mouse-down, nothing of the patience games' drag or hint verbs.
TEST(Dispatch, BuiltFourPlayerGamesAreReachable) {
  for (int n : {46, 47, 48}) {
    SCOPED_TRACE(n);
    const GameEntry& e = GameEntryFor(n);
    EXPECT_TRUE(e.IdleV);
    EXPECT_EQ(e.IdleVariant, n - 46);
    EXPECT_TRUE(e.MouseDown);
    EXPECT_FALSE(e.MouseMove);
    EXPECT_FALSE(e.HintButton);
  }
}

}  // namespace
