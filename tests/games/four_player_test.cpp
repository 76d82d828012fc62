// The four-player table routines and the match frame's end test.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "kit/host_fixture.h"
#include "kit/sheet_test.h"

namespace {

std::tuple<int, int, int, int> T(const HitRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

class FourPlayerTableTest : public kit::SheetTest {
 protected:
  void SetUp() override {
    f.AnimFrame = 0;
    for (int r = 0; r < 10; ++r)
      for (int s = 0; s < 53; ++s) {
        f.CardRows[r][s] = NoCard;
        f.RowFaceUp[r][s] = 0;
        f.RowRaised[r][s] = 0;
      }
    RedrawTable();
  }
  QRgb TurnIcon() const { return s.glyph.pixel(5, 30); }
  // Stand-ins for a game's own steps: the one that waits for the human's
  // move and the one after it.
  static constexpr int32_t WaitingStep = 1, MoveTakenStep = 2;
  // The game stands at the step that waits for the human's move.
  void HumanAwaited() {
    f.Turn = HumanSeat;
    f.Phase = PhasePlay;
    f.PhaseStep = WaitingStep;
    FourPlayerAwaitHuman();
  }
  // Which seats show a turn icon (`icon`'s picture).
  std::vector<int> IconSeats(int icon = IconTurn) const {
    std::vector<int> seats;
    for (int k = 0; k < 4; ++k)
      if (At(85, 20 + 80 * k + 5) == s.glyph.pixel(20 * icon + 5, 30)) seats.push_back(k);
    return seats;
  }
};

TEST_F(FourPlayerTableTest, HandOf28CardsWrapsToASecondLine) {
  for (int s = 0; s < 28; ++s) {
    f.CardRows[3][s] = s;
    f.RowFaceUp[3][s] = 1;
  }
  f.CardRows[1][0] = 40;  // face down
  f.CardRows[2][0] = 41;
  f.RowFaceUp[2][0] = 1;
  DrawFourHands();
  // Slot 27 starts the second line at x 110, 22 pixels below slot 0.
  EXPECT_EQ(At(115, 310), Face(27));
  EXPECT_EQ(At(115, 260), Face(0));
  EXPECT_EQ(At(110 + 26 * 11 + 40, 280), Face(26));  // the last card of the first line
  EXPECT_EQ(At(170, 330), kit::TableColour) << "nothing right of slot 27 on the second line";
  EXPECT_EQ(At(115, 87 + 30), Back());
  EXPECT_EQ(At(115, 167 + 30), Face(41));
  EXPECT_EQ(At(115, 7 + 30), kit::TableColour) << "seat 0 holds nothing";
}

TEST_F(FourPlayerTableTest, RaisedCardRisesInItsHand) {
  f.CardRows[2][5] = 9;
  f.RowRaised[2][5] = 1;
  DrawFourHands();
  // A raised back lifts by 5 pixels (AnimFrame 0) and shows the raised frame.
  const int x = 110 + 5 * 11 + 26;
  EXPECT_EQ(At(x, 162 + 30), s.BackColour(5, f.CardBackDesign));
  EXPECT_EQ(At(x, 162 + 65), s.BackColour(5, f.CardBackDesign));
  EXPECT_EQ(At(x, 162 + 67), kit::TableColour);
}

TEST_F(FourPlayerTableTest, SeatStatusByModeAndTurn) {
  struct Case {
    int seat, mode;
    bool tallies, pot;
  } cases[] = {{0, 0, false, false}, {3, 1, true, false}, {2, 2, true, true}, {-1, 2, true, true},
               {4, 0, false, false}};
  HumanAwaited();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.seat << ", mode " << c.mode);
    RedrawTable();
    DrawSeatStatus(c.seat, c.mode);
    for (int k = 0; k < 4; ++k) {
      const int iconY = 20 + 80 * k;
      EXPECT_EQ(At(85, iconY + 5) == TurnIcon(), k == c.seat) << "turn icon of seat " << k;
      const int scoreY = k == 3 ? 320 : 70 + 80 * k;
      // The units digit of the score (0), colour row 1.
      EXPECT_EQ(At(-30 + 40 + 80 + 5, scoreY + 6), s.glyph.pixel(5, 13 + 6));
      const int tallyY = k == 3 ? 305 : 55 + 80 * k;
      EXPECT_EQ(At(40 + 50 + 5, tallyY + 6) == s.glyph.pixel(5, 6), c.tallies);
    }
    EXPECT_EQ(At(305 + 5, 250 + 6) == s.glyph.pixel(80 + 40 * 3 + 5, 6), c.pot) << "pot label";
  }
}

// A player reads the icon at his seat as "your move": both drawers show it
// there only while the game stands at the step that waited for his move,
// on his turn; at the others' seats, and at his in auto-play, whenever
// asked.
TEST_F(FourPlayerTableTest, TurnIconAtTheHumansSeatOnlyWhileHisMoveIsAwaited) {
  struct Case {
    const char* what;
    void (*set)(TForm1& f);
    bool shows;
  } cases[] = {
      {"awaited", [](TForm1&) {}, true},
      {"his move taken", [](TForm1& f) { f.PhaseStep = MoveTakenStep; }, false},
      {"back at the step on another seat's turn", [](TForm1& f) { f.Turn = 0; }, false},
      {"another phase", [](TForm1& f) { f.Phase = PhaseResolve; }, false},
      {"nothing awaited since the deal", [](TForm1& f) { f.HumanWaitPhase = -1; }, false},
      {"auto-play, his move taken", [](TForm1& f) { f.AutoPlayStep = 5, f.PhaseStep = MoveTakenStep; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HumanAwaited();
    f.AutoPlayStep = 0;
    c.set(f);
    EXPECT_EQ(FourPlayerHumanAwaited(), c.shows && f.AutoPlayStep == 0);
    RedrawTable();
    DrawSeatStatus(HumanSeat, 0);
    EXPECT_EQ(IconSeats(), c.shows ? std::vector<int>{HumanSeat} : std::vector<int>{});
    RedrawTable();
    DrawTurnMarker(HumanSeat, IconTurnReverse);
    EXPECT_EQ(IconSeats(IconTurnReverse), c.shows ? std::vector<int>{HumanSeat} : std::vector<int>{});
    // A computer seat's icon never depends on the human's wait.
    RedrawTable();
    DrawTurnMarker(1);
    EXPECT_EQ(IconSeats(), std::vector<int>{1});
  }
}

// The human's move on his turn is named once, in the game's description:
// his mouse-down's gate reads it, and the frame awaits him from the very
// step that hands him the turn, whether that step drew the table before it
// came there or drew nothing at all.
TEST_F(FourPlayerTableTest, TheHumansTurnShowsFromTheStepThatHandsItToHim) {
  static bool open = true;
  static constexpr FourPlayerInput kSteps[] = {{PhasePlay, WaitingStep, [] { return open; }}};
  const FourPlayerGame g{.HumanMove = kSteps};
  struct Case {
    const char* what;
    int turn, step;
    bool open, autoPlay, his;
  } cases[] = {
      {"his turn at his step", HumanSeat, WaitingStep, true, false, true},
      {"another seat's turn", 2, WaitingStep, true, false, false},
      {"his turn at another step", HumanSeat, MoveTakenStep, true, false, false},
      {"his step, closed to him now", HumanSeat, WaitingStep, false, false, false},
      {"auto-play", HumanSeat, WaitingStep, true, true, false},
  };
  for (const Case& c : cases) {
    for (const bool draws : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (draws ? ", the step draws" : ", no drawing"));
      f.Phase = PhasePlay;
      f.PhaseStep = 0;
      f.Turn = 1;
      f.HumanWaitPhase = -1;
      f.AutoPlayStep = c.autoPlay ? 5 : 0;
      open = c.open;
      RedrawTable();
      FourPlayerIdle(
          g,
          [&] {
            if (draws) RedrawTable();
            f.Turn = c.turn;
            f.PhaseStep = c.step;
            if (draws) DrawSeatStatus(FourPlayerMarkerSeat(f.Turn), 0);
          },
          [] {});
      EXPECT_EQ(FourPlayerHumanMayAct(g), c.his);
      EXPECT_EQ(FourPlayerHumanAwaited(), c.his);
      std::vector<int> marked;
      if (c.his || (draws && (c.turn != HumanSeat || c.autoPlay))) marked = {c.turn};
      EXPECT_EQ(IconSeats(), marked);
    }
  }
}

// A game whose own drawer shows its counts and turn icon gets no seat
// status over them.
TEST_F(FourPlayerTableTest, RedrawLeavesTheStatusToAGameThatDrawsItsOwn) {
  for (int mode : {NoSeatStatus, 0}) {
    SCOPED_TRACE(mode);
    const FourPlayerGame g{.StatusMode = mode};
    FourPlayerRedraw(g, 1);
    EXPECT_EQ(At(85, 100 + 5) == TurnIcon(), mode == 0);
    EXPECT_EQ(At(-30 + 40 + 80 + 5, 70 + 6) == s.glyph.pixel(5, 13 + 6), mode == 0);
  }
}

TEST_F(FourPlayerTableTest, PlayedCardsStandInTheirColumn) {
  f.CardRows[4][0] = 12;
  f.RowFaceUp[4][0] = 1;
  f.CardRows[4][2] = 30;  // face down
  f.CardRows[4][3] = 51;
  f.RowFaceUp[4][3] = 1;
  DrawPlayedCards();
  EXPECT_EQ(At(480, 17 + 33), Face(12));
  EXPECT_EQ(At(480, 97 + 33), kit::TableColour);
  EXPECT_EQ(At(480, 177 + 33), Back());
  EXPECT_EQ(At(480, 257 + 33), Face(51));
}

TEST_F(FourPlayerTableTest, AppendCardFillsTheFirstGapAndLeavesAFullPileAlone) {
  int32_t pile[53];
  for (int i = 0; i < 53; ++i) pile[i] = i;
  pile[7] = NoCard;
  pile[20] = NoCard;
  AppendCard(pile, 52);
  EXPECT_EQ(pile[7], 52);
  EXPECT_EQ(pile[20], NoCard);

  for (int i = 0; i < 52; ++i) pile[i] = i;
  pile[52] = NoCard;
  AppendCard(pile, 52);
  for (int i = 0; i < 52; ++i) ASSERT_EQ(pile[i], i);
  EXPECT_EQ(pile[52], NoCard) << "slot 52 is not part of the pile";
}

TEST_F(FourPlayerTableTest, SeatPileBacksByCount) {
  struct Case {
    int count, layers;
  } cases[] = {{1, 1}, {3, 3}, {4, 3}, {13, 3}, {14, 4}, {27, 4}, {28, 5}, {52, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    RedrawTable();
    for (int s = 0; s < 53; ++s) f.CardRows[6][s] = s < c.count ? s : NoCard;
    f.CardRows[6][52] = 7;  // slot 52 is not counted
    DrawSeatPile(300, 150, 0, 6);
    EXPECT_EQ(f.RowCounts[6], c.count);
    const int o = 2 * c.layers;
    EXPECT_EQ(T(f.RowRects[6]), T(HitRect{300 - o, 150 - o, 353 - o, 217 - o}));
    // The top layer is a back, with nothing left of it.
    const int top = 2 * (c.layers - 1);
    EXPECT_EQ(At(300 - top, 150 - top + 33), Back());
    EXPECT_EQ(At(300 - top - 1, 150 - top + 33), kit::TableColour);
  }
  // Empty: the marker's second look at (x, y), and the rectangle there too.
  RedrawTable();
  for (int s = 0; s < 53; ++s) f.CardRows[6][s] = NoCard;
  DrawSeatPile(300, 150, 0, 6);
  EXPECT_EQ(f.RowCounts[6], 0);
  EXPECT_EQ(T(f.RowRects[6]), T(HitRect{300, 150, 353, 217}));
  EXPECT_EQ(At(326, 183), MarkerAlt());
  // Large cards: a 73 by 104 rectangle.
  for (int s = 0; s < 5; ++s) f.CardRows[6][s] = s;
  DrawSeatPile(300, 150, 1, 6);
  EXPECT_EQ(T(f.RowRects[6]), T(HitRect{294, 144, 367, 248}));
}

// The frame's variations, through a game that is only its description.
class FourPlayerFrameTest : public HostFixture {
 protected:
  static inline int afterDeal = 0;
  static void CountAfterDeal() { ++afterDeal; }
  static void LeaderTwo() { Form1->Turn = 2; }
  static void Chips() {
    for (int32_t& t : Form1->HandTallies) t = 20;
    Form1->SidePot = 7;
  }
  static void DrawNothing() { RedrawTable(); }

  // Deals by g from a fresh match; returns the deck as it stood when the
  // deal began, and the number of deal steps.
  std::vector<int32_t> Deal(const FourPlayerGame& g, int& steps) {
    Select(46);
    f().AutoPlayStep = 0;
    FourPlayerNewMatch(g);
    // The last deal's wait for the human, at the step where play begins.
    f().HumanWaitPhase = PhasePlay;
    f().HumanWaitStep = 0;
    FourPlayerNextDeal(g);
    EXPECT_EQ(f().HumanWaitPhase, -1) << "a new deal has waited for the human nowhere yet";
    std::vector<int32_t> deck(f().Deck, f().Deck + 53);
    EXPECT_EQ(f().Phase, PhaseDeal);
    for (steps = 0; f().Phase == PhaseDeal && steps < 100; ++steps) FourPlayerDealStep(g);
    EXPECT_EQ(f().Phase, PhasePlay);
    EXPECT_EQ(f().PhaseStep, PhaseFirstStep);
    return deck;
  }
};

TEST_F(FourPlayerFrameTest, DealShapes) {
  int steps = 0;
  // One card a step to seat k mod 4: 52 cards, 13 each.
  FourPlayerGame g{.DrawTable = DrawNothing};
  std::vector<int32_t> deck = Deal(g, steps);
  EXPECT_EQ(steps, 53) << "52 cards and the step after the last";
  for (int k = 0; k < 52; ++k) ASSERT_EQ(f().CardRows[k % 4][k / 4], deck[k]) << k;
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().CardRows[seat][13], NoCard);
  EXPECT_EQ(f().Deck[0], NoCard);

  // A game that keeps Turn deals from its leader: card k to seat (k + 2) mod 4.
  g = {.DeckSize = 53, .KeepsTurn = true, .DrawTable = DrawNothing, .StartDeal = LeaderTwo};
  deck = Deal(g, steps);
  EXPECT_EQ(f().Turn, 2);
  for (int k = 0; k < 53; ++k) ASSERT_EQ(f().CardRows[(k + 2) % 4][(k + 2) / 4], deck[k]) << k;
  EXPECT_EQ(f().CardRows[0][0], NoCard);
  EXPECT_EQ(f().CardRows[1][0], NoCard);

  // The poker tables: card k to seat (k + 2) mod 4 but slot k div 4, so
  // that every hand fills from slot 0.
  g = {.Deal = FourPlayerDeal::FromTurn, .DealSize = 20, .KeepsTurn = true,
       .DrawTable = DrawNothing, .StartDeal = LeaderTwo};
  deck = Deal(g, steps);
  EXPECT_EQ(steps, 21);
  for (int k = 0; k < 20; ++k) ASSERT_EQ(f().CardRows[(k + 2) % 4][k / 4], deck[k]) << k;
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().CardRows[seat][5], NoCard);
  EXPECT_EQ(f().Deck[0], deck[20]);

  // The Sevens family: 13 rounds of four to rows 1 to 4, Scores counting.
  g = {.Deal = FourPlayerDeal::FourPerStep, .DrawTable = DrawNothing};
  deck = Deal(g, steps);
  EXPECT_EQ(steps, 14);
  for (int r = 0; r < 13; ++r)
    for (int seat = 0; seat < 4; ++seat)
      ASSERT_EQ(f().CardRows[seat + 1][r], deck[4 * r + seat]) << r << " " << seat;
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().Scores[seat], 13);
  EXPECT_EQ(f().CardRows[0][0], NoCard);

  // The memory games: 52 backs onto the board in row 0.
  g = {.Deal = FourPlayerDeal::Board, .DrawTable = DrawNothing};
  deck = Deal(g, steps);
  EXPECT_EQ(steps, 53);
  for (int p = 0; p < 52; ++p) {
    ASSERT_EQ(f().CardRows[0][p], deck[p]);
    ASSERT_EQ(f().RowFaceUp[0][p], 0);
  }

  // No deal: straight to play, the game's own step after the deal run once.
  afterDeal = 0;
  g = {.Deal = FourPlayerDeal::None, .DrawTable = DrawNothing, .AfterDeal = CountAfterDeal};
  deck = Deal(g, steps);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(afterDeal, 1);
  EXPECT_EQ(std::vector<int32_t>(f().Deck, f().Deck + 53), deck) << "the stock is untouched";
}

// A game's own seat status takes the place of DrawSeatStatus in every
// standard redraw.
TEST_F(FourPlayerFrameTest, AGamesOwnStatus) {
  static int seen[2];
  const FourPlayerGame g{.StatusMode = 1,
                         .DrawStatus = [](int seat, int mode) { seen[0] = seat, seen[1] = mode; },
                         .DrawTable = DrawNothing};
  Select(46);
  f().Turn = 2;
  seen[0] = seen[1] = -1;
  FourPlayerRedraw(g, 2);
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 1);
}

TEST_F(FourPlayerFrameTest, StartValuesAndWhatAGameKeeps) {
  // Chips in HandTallies kept from deal to deal, a pot of 0.
  const FourPlayerGame chips{.PotStart = 0, .TalliesCarry = true, .DrawTable = DrawNothing,
                             .StartMatch = Chips};
  int steps = 0;
  Deal(chips, steps);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f().HandTallies[seat], 20);
  EXPECT_EQ(f().SidePot, 0);
  f().HandTallies[2] = 5;
  FourPlayerNextDeal(chips);
  EXPECT_EQ(f().HandTallies[2], 5);
  f().Phase = PhaseWon;
  const int deals = f().SelectionDeals;
  FourPlayerStep(chips);
  EXPECT_EQ(f().HandTallies[2], 20) << "a new match starts with fresh chips";
  EXPECT_EQ(f().SidePot, 0);
  EXPECT_EQ(f().SelectionDeals, deals + 1);
  EXPECT_EQ(f().Phase, PhaseWaitStart);

  // A game that keeps SidePot: the frame never writes it.
  const FourPlayerGame pot{.KeepsSidePot = true, .DrawTable = DrawNothing};
  f().SidePot = 1;
  FourPlayerNextDeal(pot);
  EXPECT_EQ(f().SidePot, 1);
  f().Phase = PhaseLost;
  FourPlayerStep(pot);
  EXPECT_EQ(f().SidePot, 1);
}

TEST(FourPlayerEndTest, WinnerOfAMatch) {
  using O = ComputerOrder;
  struct Case {
    int32_t r[4];
    bool higher;
    O order;
    int winner;
  } cases[] = {
      // The human wins only when strictly best.
      {{1, 2, 3, 7}, true, O::EachAgainstBoth, 3},
      {{1, 2, 7, 7}, true, O::EachAgainstBoth, 2},
      {{7, 2, 3, 7}, true, O::EachAgainstBoth, 0},
      {{5, 2, 3, 1}, false, O::EachAgainstBoth, 3},
      {{1, 2, 3, 1}, false, O::EachAgainstBoth, 0},
      // Seats 0 and 1 tie for the best: by default the loss goes to seat 2.
      {{6, 6, 2, 3}, true, O::EachAgainstBoth, 2},
      {{6, 6, 2, 3}, true, O::OneAgainstTwo, 1},
      {{6, 6, 2, 3}, true, O::FirstOfTheBest, 0},
      // Seats 1 and 2 tie.
      {{2, 6, 6, 3}, true, O::EachAgainstBoth, 2},
      {{2, 6, 6, 3}, true, O::OneAgainstTwo, 2},
      {{2, 6, 6, 3}, true, O::FirstOfTheBest, 1},
      // Seat 1 alone best.
      {{2, 6, 4, 3}, true, O::EachAgainstBoth, 1},
      {{2, 6, 4, 3}, true, O::OneAgainstTwo, 1},
      // Seat 2 alone best; seats 0 and 1 tie above seat 2 (lower better).
      {{4, 3, 1, 4}, false, O::OneAgainstTwo, 2},
      {{3, 3, 5, 9}, false, O::OneAgainstTwo, 1},
      {{3, 3, 5, 9}, false, O::EachAgainstBoth, 2},
      // All tied: never the human.
      {{4, 4, 4, 4}, true, O::EachAgainstBoth, 2},
      {{4, 4, 4, 4}, true, O::FirstOfTheBest, 0},
      {{4, 4, 4, 4}, false, O::OneAgainstTwo, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FourPlayerMatchWinner(c.r, c.higher, c.order), c.winner)
        << c.r[0] << " " << c.r[1] << " " << c.r[2] << " " << c.r[3] << ", higher better "
        << c.higher << ", order " << static_cast<int>(c.order);
  }
}

}  // namespace
