// Every built game through the kit's checks (tests/kit/game_kit.h): auto-play
// to its banners and random input, each with the card count, the counters,
// the hints and the stuck check. A game joins with one row below.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "games/dispatch.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "kit/four_player_kit.h"
#include "kit/patience_kit.h"
#include "kit/two_player_kit.h"

namespace {

struct KitRow {
  int game;
  const char* key;
  KitGame (*describe)(int game);
};

const KitRow kEveryGame[] = {
    {1, "Pyramid", PyramidKit},
    {2, "Pyramid2", PyramidKit},
    {3, "MonteCarlo", MonteCarloKit},
    {4, "RoyalMarriage", RoyalMarriageKit},
    {5, "Ten", TenKit},
    {6, "FourLeafClover", FourLeafCloverKit},
    {7, "Carpet", CarpetKit},
    {8, "Gaps", GapsKit},
    {9, "Flower", FlowerKit},
    {10, "Couples", CouplesKit},
    {11, "Golf", GolfKit},
    {12, "Accordion", AccordionKit},
    {13, "Clock", ClockKit},
    {14, "EsuAppu", TableauKit},
    {15, "Klondike", TableauKit},
    {16, "Yukon", TableauKit},
    {17, "BeleagueredCastle", CastleKit},
    {18, "Calculation", WastePilesKit},
    {19, "Demon", DemonKit},
    {20, "Canfield", DemonKit},
    {21, "PiratesGold", PiratesGoldKit},
    {22, "PussInTheCorner", WastePilesKit},
    {23, "Even", RoyalMarriageKit},
    {24, "Elevens", ElevensKit},
    {25, "Fifteens", ElevensKit},
    {26, "RemainingTen", RemainingTenKit},
    {27, "Whitehead", TableauKit},
    {28, "StreetsAndAlleys", CastleKit},
    {29, "Fortress", CastleKit},
    {30, "BeatYourNeighbour", TwoPlayerKit},
    {31, "Speed", TwoPlayerKit},
    {32, "GinRummy", TwoPlayerKit},
    {33, "OklahomaGin", TwoPlayerKit},
    {34, "KnockRummy", TwoPlayerKit},
    {35, "Piquet", TwoPlayerKit},
    {36, "Ecarte", TwoPlayerKit},
    {37, "SixtySix", TwoPlayerKit},
    {38, "AmericanPinochle", TwoPlayerKit},
    {39, "Mate", TwoPlayerKit},
    {40, "Fifteen", TwoPlayerKit},
    {41, "Casino", TwoPlayerKit},
    {42, "Gops", TwoPlayerKit},
    {43, "Jass", TwoPlayerKit},
    {44, "FortyOne", TwoPlayerKit},
    {45, "Scopa", TwoPlayerKit},
    {46, "BabaNuki", OldMaidKit},
    {47, "OldMaid", OldMaidKit},
    {48, "JijiNuki", OldMaidKit},
    {49, "Concentration", MemoryGameKit},
    {50, "UltraConcentration", MemoryGameKit},
    {51, "Sevens", SevensKit},
    {52, "FanTan", SevensKit},
    {53, "KillerSevens", SevensKit},
    {54, "Usunoro", OwnTablesKit},
    {55, "PageOne", PageOneKit},
    {56, "PigsTail", OwnTablesKit},
    {57, "Doubt", BluffKit},
    {58, "FiftyOne", BluffKit},
    {59, "RollingStone", BluffKit},
    {60, "TwentyNine", CentrePileKit},
    {61, "War", OwnTablesKit},
    {62, "Hearts", HeartsKit},
    {63, "BlackLady", HeartsKit},
    {64, "Donuts", OwnTablesKit},
    {65, "Daihinmin", CentrePileKit},
    {66, "Authors", AskingKit},
    {67, "GoFish", AskingKit},
    {68, "BasicRummy", RummyKit},
    {69, "SevenBridge", RummyKit},
    {70, "NinetyNine", NinetyNineKit},
    {71, "Eights", EightsKit},
    {72, "BlackJack", BlackJackKit},
    {73, "Muggins", MugginsKit},
    {74, "FamilyPoker", DrawPokerKit},
    {75, "DrawPoker", DrawPokerKit},
    {76, "ProgressiveJackpot", DrawPokerKit},
    {77, "LowBall", DrawPokerKit},
    {78, "FiveCardStud", StudKit},
    {79, "SevenCardStud", StudKit},
    {80, "IndianPoker", StudKit},
    {81, "Bank", OwnTablesKit},
    {82, "RedAndBlack", OwnTablesKit},
    {83, "Baccarat", BankerKit},
    {84, "ChickenRun", OwnTablesKit},
    {85, "Same", OwnTablesKit},
    {86, "FourJacks", PlainTrickKit},
    {87, "Confirmation", PlainTrickKit},
    {88, "LastIn", PlainTrickKit},
    {89, "FaceCards", JokerTrickKit},
    {90, "TwoTenJack", JokerTrickKit},
    {91, "Whist", PlainTrickKit},
    {92, "FiveHundred", BiddingKit},
    {93, "Napoleon", BiddingKit},
    {94, "Reversi", ReversiKit},
    {95, "LastOne", LastOneKit},
    {96, "Dobon", LastOneKit},
    {97, "Kabu", BankerKit},
    {98, "Farmer", BankerKit},
    {99, "SevenUp", JokerTrickKit},
    {100, "Michigan", MichiganKit},
};

void PrintTo(const KitRow& r, std::ostream* os) { *os << "game " << r.game << ", " << r.key; }

class EveryBuiltGame : public ::testing::TestWithParam<KitRow>, public HeadlessHost {
 protected:
  KitGame Game() const { return GetParam().describe(GetParam().game); }
};

TEST_P(EveryBuiltGame, AutoPlaysToItsBanners) {
  const KitGame g = Game();
  const AutoPlayResult r = RunAutoPlay(g, g.deals);
  EXPECT_EQ(r.banners, g.deals);
  EXPECT_EQ(r.wins + r.losses, g.deals);
  EXPECT_EQ(f().SelectionWins, r.wins);
  // A deal is counted when it starts; a match when it is made ready, which
  // selecting the game does once more.
  EXPECT_EQ(f().SelectionDeals, g.game <= 31 ? g.deals : g.deals + 1);
}

TEST_P(EveryBuiltGame, SurvivesRandomInput) {
  const KitGame g = Game();
  RunRandomInput(g, g.events, g.seed);
}

INSTANTIATE_TEST_SUITE_P(Game, EveryBuiltGame, ::testing::ValuesIn(kEveryGame),
                         [](const ::testing::TestParamInfo<KitRow>& info) {
                           return std::string(info.param.game < 10 ? "0" : "") +
                                  std::to_string(info.param.game) + "_" + info.param.key;
                         });

TEST(EveryBuiltGameTable, HoldsExactlyTheGamesOfTheRegistry) {
  std::set<int> rows, built;
  for (const KitRow& r : kEveryGame) {
    EXPECT_TRUE(rows.insert(r.game).second) << "game " << r.game << " has two rows";
    EXPECT_EQ(r.describe(r.game).game, r.game) << r.key;
  }
  for (const GameEntry& e : BuiltGames()) built.insert(e.No);
  for (int g : built) EXPECT_TRUE(rows.count(g)) << "game " << g << " is built but has no kit row";
  for (int g : rows) EXPECT_TRUE(built.count(g)) << "game " << g << " has a kit row but is not built";
}

}  // namespace
