// The registry: one row per built game, naming the entry points the frame
// calls for it. Every name refers to the declaration in its family's entries.h, so
// a game that does not define it, or defines it with another signature,
// fails to link; the registry's test (tests/unit/dispatch_test.cpp) checks
// that every game has a row and that the frame calls every verb a row gives.
//
// A new game joins with one row: its number, its idle step (IDLE, or IDLE_V
// with the variant for a step several games share), its mouse-down handler
// (DOWN or DOWN_V) and, for the patience games, its drag handlers (DRAG, or
// DRAG0 for a mouse-up without the point) and its two hints. A family's
// template (app/games.h) has a row of the same kind in kTemplates.
#include "app/games.h"

#include <array>

#include "engine/host.h"
#include "games/four_player/entries.h"
#include "games/solitaire/entries.h"
#include "games/two_player/entries.h"

namespace {

// The macros from here to HINTS build a row out of designated initializers, which C++ accepts only
// in the order the members are declared. A row therefore keeps the sequence number, idle step,
// mouse-down, drag, hints; HINTS written before DRAG would break that order. The number is stored
// as a field instead of being implied by the position in the array, so InGameOrder can compare it
// from row to row.
#define GAME(n) .No = n
// Pairs a handler's address with its name as text, both from one argument, so they cannot drift
// apart when a handler is renamed: VERB(GolfIdle) gives {&GolfIdle, "GolfIdle"}. Taking the
// address is what makes the linker demand a definition; the text alone would not. The argument has
// to be a bare function name, since it must serve after & as well as in the text.
#define VERB(f) {&f, #f}
// For an idle step that takes no variant. The row fills Idle and leaves IdleV and IdleVariant at
// their defaults, so a row uses either this or IDLE_V.
#define IDLE(f) .Idle = VERB(f)
// Several rows can name one idle step and differ only in v: games 46, 47 and 48 all name
// BabaNukiIdle, with 0, 1 and 2. The handler goes into IdleV, a separate field from Idle, and the
// number is kept beside it in the row. Changing such a shared step touches every game that names
// it, so look through the table for the other rows first.
#define IDLE_V(f, v) .IdleV = VERB(f), .IdleVariant = v
// The handler need not belong to the same game as the idle step: game 25 pairs FifteensIdle with
// ElevensMouseDown, and games 78, 79 and 80 share FiveCardStudMouseDown. A change to a mouse-down
// handler can therefore reach games whose idle steps are different functions.
#define DOWN(f) .MouseDown = VERB(f)
// DownVariant is independent of IdleVariant, and the two may differ within one row. Game 33 runs
// GinRummyIdle with 1 but GinRummyMouseDown with 0, the same mouse-down variant as game 32, while
// game 34 gives 2 to both. A row may also combine this with a plain IDLE, as game 86 does with
// HeartsMouseDown and 0.
#define DOWN_V(f, v) .MouseDownV = VERB(f), .DownVariant = v
// Move and release are given together, so a row cannot name one and forget the other. They may
// come from different games: game 20 drags with DemonMouseMove but releases with CanfieldMouseUp,
// and game 29 borrows BeleagueredCastleMouseMove for its own FortressMouseUp.
#define DRAG(move, up) .MouseMove = VERB(move), .MouseUp = VERB(up)
// The release handler goes into MouseUp0 here, while MouseMove is the same field DRAG fills. Games
// 7, 11 and 13 use this form. If a release handler gains or loses the point, its row has to switch
// between DRAG and DRAG0 along with it.
#define DRAG0(move, up) .MouseMove = VERB(move), .MouseUp0 = VERB(up)
// The order of the arguments matters: the button's handler comes first and the menu's second, as
// in HINTS(GolfHintButton, GolfHint). A row may leave the macro out even when it has drag
// handlers, as game 13 does.
#define HINTS(button, menu) .HintButton = VERB(button), .MenuHint = VERB(menu)

// A verb a row leaves out is the empty default: nothing is called.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr GameEntry kGames[] = {
    {GAME(1), IDLE_V(PyramidIdle, 0), DOWN(PyramidMouseDown),
     HINTS(PyramidHintButton, PyramidHint)},
    {GAME(2), IDLE_V(PyramidIdle, 1), DOWN(PyramidMouseDown),
     HINTS(PyramidHintButton, PyramidHint)},
    {GAME(3), IDLE(MonteCarloIdle), DOWN(MonteCarloMouseDown),
     HINTS(MonteCarloHintButton, MonteCarloHint)},
    {GAME(4), IDLE(RoyalMarriageIdle), DOWN(RoyalMarriageMouseDown),
     HINTS(RoyalMarriageHintButton, RoyalMarriageHint)},
    {GAME(5), IDLE(TenIdle), DOWN(TenMouseDown), HINTS(TenHintButton, TenHint)},
    {GAME(6), IDLE(FourLeafCloverIdle), DOWN(FourLeafCloverMouseDown),
     HINTS(FourLeafCloverHintButton, FourLeafCloverHint)},
    {GAME(7), IDLE(CarpetIdle), DOWN(CarpetMouseDown),
     DRAG0(CarpetMouseMove, CarpetMouseUp), HINTS(CarpetHintButton, CarpetHint)},
    {GAME(8), IDLE(GapsIdle), DOWN(GapsMouseDown),
     DRAG(GapsMouseMove, GapsMouseUp), HINTS(GapsHintButton, GapsHint)},
    {GAME(9), IDLE(FlowerIdle), DOWN(FlowerMouseDown), HINTS(FlowerHintButton, FlowerHint)},
    {GAME(10), IDLE(CouplesIdle), DOWN(CouplesMouseDown), HINTS(CouplesHintButton, CouplesHint)},
    {GAME(11), IDLE(GolfIdle), DOWN(GolfMouseDown),
     DRAG0(GolfMouseMove, GolfMouseUp), HINTS(GolfHintButton, GolfHint)},
    {GAME(12), IDLE(AccordionIdle), DOWN(AccordionMouseDown),
     DRAG(AccordionMouseMove, AccordionMouseUp), HINTS(AccordionHintButton, AccordionHint)},
    {GAME(13), IDLE(ClockIdle), DOWN(ClockMouseDown), DRAG0(ClockMouseMove, ClockMouseUp)},
    {GAME(14), IDLE(EsuAppuIdle), DOWN(EsuAppuMouseDown),
     DRAG(EsuAppuMouseMove, EsuAppuMouseUp), HINTS(EsuAppuHintButton, EsuAppuHint)},
    {GAME(15), IDLE(KlondikeIdle), DOWN(KlondikeMouseDown),
     DRAG(KlondikeMouseMove, KlondikeMouseUp), HINTS(KlondikeHintButton, KlondikeHint)},
    {GAME(16), IDLE(YukonIdle), DOWN(YukonMouseDown),
     DRAG(YukonMouseMove, YukonMouseUp), HINTS(YukonHintButton, YukonHint)},
    {GAME(17), IDLE(BeleagueredCastleIdle), DOWN(BeleagueredCastleMouseDown),
     DRAG(BeleagueredCastleMouseMove, BeleagueredCastleMouseUp),
     HINTS(BeleagueredCastleHintButton, BeleagueredCastleHint)},
    {GAME(18), IDLE(CalculationIdle), DOWN(CalculationMouseDown),
     DRAG(CalculationMouseMove, CalculationMouseUp), HINTS(CalculationHintButton, CalculationHint)},
    {GAME(19), IDLE(DemonIdle), DOWN(DemonMouseDown),
     DRAG(DemonMouseMove, DemonMouseUp), HINTS(DemonHintButton, DemonHint)},
    {GAME(20), IDLE(CanfieldIdle), DOWN(DemonMouseDown),
     DRAG(DemonMouseMove, CanfieldMouseUp), HINTS(CanfieldHintButton, CanfieldHint)},
    {GAME(21), IDLE(PiratesGoldIdle), DOWN(PiratesGoldMouseDown),
     HINTS(PiratesGoldHintButton, PiratesGoldHint)},
    {GAME(22), IDLE(PussInTheCornerIdle), DOWN(PussInTheCornerMouseDown),
     DRAG(PussInTheCornerMouseMove, PussInTheCornerMouseUp),
     HINTS(PussInTheCornerHintButton, PussInTheCornerHint)},
    {GAME(23), IDLE(EvenIdle), DOWN(RoyalMarriageMouseDown), HINTS(EvenHintButton, EvenHint)},
    {GAME(24), IDLE(ElevensIdle), DOWN(ElevensMouseDown), HINTS(ElevensHintButton, ElevensHint)},
    {GAME(25), IDLE(FifteensIdle), DOWN(ElevensMouseDown), HINTS(FifteensHintButton, FifteensHint)},
    {GAME(26), IDLE(RemainingTenIdle), DOWN(RemainingTenMouseDown),
     HINTS(RemainingTenHintButton, RemainingTenHint)},
    {GAME(27), IDLE(WhiteheadIdle), DOWN(KlondikeMouseDown),
     DRAG(KlondikeMouseMove, WhiteheadMouseUp), HINTS(WhiteheadHintButton, WhiteheadHint)},
    {GAME(28), IDLE(StreetsAndAlleysIdle), DOWN(BeleagueredCastleMouseDown),
     DRAG(BeleagueredCastleMouseMove, StreetsAndAlleysMouseUp),
     HINTS(StreetsAndAlleysHintButton, StreetsAndAlleysHint)},
    {GAME(29), IDLE(FortressIdle), DOWN(FortressMouseDown),
     DRAG(BeleagueredCastleMouseMove, FortressMouseUp), HINTS(FortressHintButton, FortressHint)},
    {GAME(30), IDLE(BeatYourNeighbourIdle), DOWN(BeatYourNeighbourMouseDown)},
    {GAME(31), IDLE(SpeedIdle), DOWN(SpeedMouseDown)},
    {GAME(32), IDLE_V(GinRummyIdle, 0), DOWN_V(GinRummyMouseDown, 0)},
    {GAME(33), IDLE_V(GinRummyIdle, 1), DOWN_V(GinRummyMouseDown, 0)},
    {GAME(34), IDLE_V(GinRummyIdle, 2), DOWN_V(GinRummyMouseDown, 2)},
    {GAME(35), IDLE(PiquetIdle), DOWN(PiquetMouseDown)},
    {GAME(36), IDLE(EcarteIdle), DOWN(EcarteMouseDown)},
    {GAME(37), IDLE(SixtySixIdle), DOWN(SixtySixMouseDown)},
    {GAME(38), IDLE(AmericanPinochleIdle), DOWN(AmericanPinochleMouseDown)},
    {GAME(39), IDLE(MateIdle), DOWN(MateMouseDown)},
    {GAME(40), IDLE(FifteenIdle), DOWN(FifteenMouseDown)},
    {GAME(41), IDLE(CasinoIdle), DOWN(CasinoMouseDown)},
    {GAME(42), IDLE(GopsIdle), DOWN(GopsMouseDown)},
    {GAME(43), IDLE(JassIdle), DOWN(JassMouseDown)},
    {GAME(44), IDLE(FortyOneIdle), DOWN(FortyOneMouseDown)},
    {GAME(45), IDLE(ScopaIdle), DOWN(ScopaMouseDown)},
    {GAME(46), IDLE_V(BabaNukiIdle, 0), DOWN(BabaNukiMouseDown)},
    {GAME(47), IDLE_V(BabaNukiIdle, 1), DOWN(BabaNukiMouseDown)},
    {GAME(48), IDLE_V(BabaNukiIdle, 2), DOWN(BabaNukiMouseDown)},
    {GAME(49), IDLE(ConcentrationIdle), DOWN(ConcentrationMouseDown)},
    {GAME(50), IDLE(UltraConcentrationIdle), DOWN(UltraConcentrationMouseDown)},
    {GAME(51), IDLE(SevensIdle), DOWN(SevensMouseDown)},
    {GAME(52), IDLE(FanTanIdle), DOWN(FanTanMouseDown)},
    {GAME(53), IDLE(KillerSevensIdle), DOWN(KillerSevensMouseDown)},
    {GAME(54), IDLE(UsunoroIdle), DOWN(UsunoroMouseDown)},
    {GAME(55), IDLE(PageOneIdle), DOWN(PageOneMouseDown)},
    {GAME(56), IDLE(PigsTailIdle), DOWN(PigsTailMouseDown)},
    {GAME(57), IDLE(DoubtIdle), DOWN(DoubtMouseDown)},
    {GAME(58), IDLE(FiftyOneIdle), DOWN(FiftyOneMouseDown)},
    {GAME(59), IDLE(RollingStoneIdle), DOWN(RollingStoneMouseDown)},
    {GAME(60), IDLE(TwentyNineIdle), DOWN(TwentyNineMouseDown)},
    {GAME(61), IDLE(WarIdle), DOWN(WarMouseDown)},
    {GAME(62), IDLE_V(HeartsIdle, 0), DOWN_V(HeartsMouseDown, 0)},
    {GAME(63), IDLE_V(HeartsIdle, 1), DOWN_V(HeartsMouseDown, 1)},
    {GAME(64), IDLE(DonutsIdle), DOWN(DonutsMouseDown)},
    {GAME(65), IDLE(DaihinminIdle), DOWN(DaihinminMouseDown)},
    {GAME(66), IDLE(AuthorsIdle), DOWN_V(AuthorsMouseDown, 0)},
    {GAME(67), IDLE(GoFishIdle), DOWN_V(AuthorsMouseDown, 1)},
    {GAME(68), IDLE(BasicRummyIdle), DOWN(BasicRummyMouseDown)},
    {GAME(69), IDLE(SevenBridgeIdle), DOWN(SevenBridgeMouseDown)},
    {GAME(70), IDLE(NinetyNineIdle), DOWN(NinetyNineMouseDown)},
    {GAME(71), IDLE(EightsIdle), DOWN(EightsMouseDown)},
    {GAME(72), IDLE(BlackJackIdle), DOWN(BlackJackMouseDown)},
    {GAME(73), IDLE(MugginsIdle), DOWN(MugginsMouseDown)},
    {GAME(74), IDLE_V(FamilyPokerIdle, 0), DOWN_V(FamilyPokerMouseDown, 0)},
    {GAME(75), IDLE_V(FamilyPokerIdle, 1), DOWN_V(FamilyPokerMouseDown, 1)},
    {GAME(76), IDLE_V(FamilyPokerIdle, 2), DOWN_V(FamilyPokerMouseDown, 2)},
    {GAME(77), IDLE_V(FamilyPokerIdle, 3), DOWN_V(FamilyPokerMouseDown, 3)},
    {GAME(78), IDLE(FiveCardStudIdle), DOWN(FiveCardStudMouseDown)},
    {GAME(79), IDLE(SevenCardStudIdle), DOWN(FiveCardStudMouseDown)},
    {GAME(80), IDLE(IndianPokerIdle), DOWN(FiveCardStudMouseDown)},
    {GAME(81), IDLE(BankIdle), DOWN(BankMouseDown)},
    {GAME(82), IDLE(RedAndBlackIdle), DOWN(RedAndBlackMouseDown)},
    {GAME(83), IDLE(BaccaratIdle), DOWN(BaccaratMouseDown)},
    {GAME(84), IDLE(ChickenRunIdle), DOWN(ChickenRunMouseDown)},
    {GAME(85), IDLE(SameIdle), DOWN(SameMouseDown)},
    {GAME(86), IDLE(FourJacksIdle), DOWN_V(HeartsMouseDown, 0)},
    {GAME(87), IDLE(ConfirmationIdle), DOWN(ConfirmationMouseDown)},
    {GAME(88), IDLE(LastInIdle), DOWN_V(HeartsMouseDown, 0)},
    {GAME(89), IDLE(FaceCardsIdle), DOWN(FaceCardsMouseDown)},
    {GAME(90), IDLE(TwoTenJackIdle), DOWN(FaceCardsMouseDown)},
    {GAME(91), IDLE(WhistIdle), DOWN_V(HeartsMouseDown, 0)},
    {GAME(92), IDLE(FiveHundredIdle), DOWN(FiveHundredMouseDown)},
    {GAME(93), IDLE(NapoleonIdle), DOWN(NapoleonMouseDown)},
    {GAME(94), IDLE(ReversiIdle), DOWN(ReversiMouseDown)},
    {GAME(95), IDLE(LastOneIdle), DOWN(LastOneMouseDown)},
    {GAME(96), IDLE(DobonIdle), DOWN(DobonMouseDown)},
    {GAME(97), IDLE(KabuIdle), DOWN(KabuMouseDown)},
    {GAME(98), IDLE(FarmerIdle), DOWN(FarmerMouseDown)},
    {GAME(99), IDLE(SevenUpIdle), DOWN(SevenUpMouseDown)},
    {GAME(100), IDLE(MichiganIdle), DOWN(MichiganMouseDown)},
};

#ifdef ZEM_TEST_HOOKS
// The family templates, each standing in for a game of its family while a
// test runs it (app/games.h).
constexpr TemplateGame kTemplates[] = {
    {"SolitaireTemplate",
     {GAME(1), IDLE(SolitaireTemplateIdle), DOWN(SolitaireTemplateMouseDown),
      HINTS(SolitaireTemplateHintButton, SolitaireTemplateHint)}},
    {"TwoPlayerTemplate",
     {GAME(39), IDLE(TwoPlayerTemplateIdle), DOWN(TwoPlayerTemplateMouseDown)}},
    {"FourPlayerTemplate",
     {GAME(46), IDLE(FourPlayerTemplateIdle), DOWN(FourPlayerTemplateMouseDown)}},
};
#endif
#pragma GCC diagnostic pop

#undef GAME
#undef VERB
#undef IDLE
#undef IDLE_V
#undef DOWN
#undef DOWN_V
#undef DRAG
#undef DRAG0
#undef HINTS

// Being constexpr, this can run over the table while compiling, so a misplaced row is caught
// without starting the program.
constexpr bool InGameOrder() {
  // Starting from 0 makes the first comparison demand a number of at least 1, with no special case
  // for the first row.
  int last = 0;
  for (const GameEntry& e : kGames) {
    // The <= rejects a repeated number as well as a backward step: after game 15, another 15 or a
    // 14 fails and 16 passes. The second test keeps a number above GameCount out.
    if (e.No <= last || e.No > GameCount) return false;
    last = e.No;
  }
  return true;
}
// This makes the order a condition of building: a copied row whose number was left unchanged stops
// compilation here.
static_assert(InGameOrder(), "registry rows must run from game 1 to GameCount, each game once");

}  // namespace

// The span is a view of the constant table, not a copy, and stays valid for the whole run. It is
// the way in from outside, since kGames itself is local to this source file. The rows come in
// ascending game number but count from 0, so game 1 is element 0 and game 100 is element 99.
std::span<const GameEntry> BuiltGames() { return kGames; }
#ifdef ZEM_TEST_HOOKS
// The templates stay in a table of their own because their rows reuse the numbers of real games,
// 1, 39 and 46; placed in kGames they would fail the order check. Both this function and its table
// exist only when ZEM_TEST_HOOKS is defined, so callers need the same condition.
std::span<const TemplateGame> TemplateGames() { return kTemplates; }
#endif
