// Farmer, game 98 (ファーマー): every seat starts a deal with one card and
// draws further cards one at a time, trying to reach a total of exactly 16
// (court cards and tens 10, the ace 1) with 45 cards: the deck without the
// eights, the seven of spades, the six of diamonds and the seven of clubs.
// A total over 16 pays its excess into the pot; a seat at exactly 16 takes
// the whole pot (between two such seats the one holding the six of hearts);
// when nobody reaches 16 the best total collects one chip from each other
// seat and the pot waits for the next deal. Everyone starts a match with 20
// chips and antes 3 a deal; the match ends after the deal that leaves a seat
// with fewer than 3 chips or more than 50. Seats act in the order 1, 2, the
// human, and seat 0 last.
//
// Rows 0 to 3 are the hands, cards in the order received; the computer seats'
// first card stays face down until the showdown. HandTallies hold what each
// seat has put into the pot (the pot is their sum, kept from deal to deal),
// ScratchA the totals at the showdown, SeatStates the showdown: 4 over 16,
// 1 at or under, 0 exactly 16, then 2 for the winner of the deal and 4 for
// every other seat.
//
// PhasePlay steps (FarmerStep): the seat decides, draws, its turn is over; the
// showdown and the settlement; the faces and the next deal or the end of the
// match. PhaseResolve is the end of the match.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/banking/banker_table.h"
#include "games/four_player/dealer_panel.h"
#include "games/common/match.h"
#include "games/four_player/banking/banking.h"
#include "games/four_player/banking/farmer.h"

namespace {

constexpr int HandSlots = 12;
constexpr int TotalSlots = 10;
constexpr int Target = 16;
constexpr int32_t StartChips = 20;
constexpr int32_t Ante = 3;
constexpr int32_t LowChips = 3;    // fewer ends the match
constexpr int32_t HighChips = 50;  // more ends the match
constexpr CardCode TieCard = MakeCard(SuitHearts, RankSix);

// SeatStates at the showdown.
constexpr int32_t StateOver = BankerSeatLost;
constexpr int32_t StateUnder = 1;
constexpr int32_t StateTarget = 0;

// The eight's value is never used: the eights are out of the deck.
constexpr int kCardValues[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 1};

bool OutOfTheDeck(CardCode c) {
  return IsPlainCard(c) &&
         (CardRank(c) == RankEight || c == MakeCard(SuitSpades, RankSeven) ||
          c == MakeCard(SuitDiamonds, RankSix) || c == MakeCard(SuitClubs, RankSeven));
}

void RemoveCards() {
  for (int32_t& c : F().Deck)
    if (OutOfTheDeck(c)) c = NoCard;
}

void DrawTable() {
  RedrawTable();
  FarmerDrawPanel();
  DrawStock52(530, 200, 0);
  DrawFourHands();
}

void StartMatch() { BankerStartMatch(StartChips); }

// The computer seats' first card is their hole card; every other card
// shows. Then everyone antes into the pot.
void StartDeal() { BankerStartDeal(0, Ante, true); }

// Seat 1 acts first, seat 0 last.
void AfterDeal() { F().Turn = 1; }

int CardsHeld(int seat) { return CardsIn(F().CardRows[seat], HandSlots); }

// The human decides on his turn once he holds two cards: his second comes
// without a click.
bool HumanHoldsTwo() { return CardsHeld(HumanSeat) >= 2; }
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, Decides, HumanHoldsTwo}};

// The pot is kept from deal to deal in HandTallies.
constexpr FourPlayerGame FarmerTable() {
  FourPlayerGame g = ChipTable(4, DrawTable, StartMatch, StartDeal, AfterDeal);
  g.Removals = RemoveCards;
  g.TalliesCarry = true;
  g.HumanMove = kHumanSteps;
  return g;
}
const FourPlayerGame kGame = FarmerTable();

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

bool Holds(int seat, CardCode card) {
  const int32_t* row = F().CardRows[seat];
  return std::find(row, row + HandSlots, card) != row + HandSlots;
}

// The showdown: hole cards up, the totals, and each excess over 16 paid into
// the pot.
void ShowDown() {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    f.RowFaceUp[s][0] = 1;
    const int total = FarmerHandTotal(f.CardRows[s]);
    f.ScratchA[s] = total;
    f.SeatStates[s] = StateOver;
    if (total > Target) {
      f.Scores[s] -= total - Target;
      f.HandTallies[s] += total - Target;
    } else {
      f.SeatStates[s] = StateUnder;
    }
  }
}

void TakePot(int seat) {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    f.Scores[seat] += f.HandTallies[s];
    f.HandTallies[s] = 0;
  }
}

// The seat at 16 that takes the pot: the one holding the six of hearts,
// else the lowest; -1 when no seat is at 16.
int TargetWinner() {
  int first = -1;
  for (int s = 0; s < SeatCount; ++s) {
    if (F().SeatStates[s] != StateTarget) continue;
    if (Holds(s, TieCard)) return s;
    if (first < 0) first = s;
  }
  return first;
}

// Nobody at 16: the best total not over 16 (seat 0 first among equals, the
// human only when strictly best) collects a chip from every other seat; -1
// when every seat is over.
int BestTotalWinner() {
  TForm1& f = F();
  int32_t totals[SeatCount];
  for (int s = 0; s < SeatCount; ++s)
    totals[s] = f.SeatStates[s] == StateOver ? 0 : f.ScratchA[s];
  int best = HumanSeat;
  for (int s = 0; s < HumanSeat; ++s) {
    if (std::all_of(totals, totals + SeatCount, [&](int32_t t) { return totals[s] >= t; })) {
      best = s;
      break;
    }
  }
  if (f.SeatStates[best] != StateUnder) return -1;
  for (int s = 0; s < SeatCount; ++s) {
    if (s == best) continue;
    f.Scores[s] -= 1;
    f.Scores[best] += 1;
  }
  return best;
}

// The totals written onto the window, and the chips settled. The winner of
// the deal shows it (SeatStates 2) with the chip sound that follows.
void Settle() {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    const int total = f.ScratchA[s];
    WriteCaption(250, 14 + 80 * s, 36, std::to_string(total), Stand::UntilNextStep,
                 total > Target ? CaptionRed : CaptionYellow);
    if (total == Target) f.SeatStates[s] = StateTarget;
  }
  int winner = TargetWinner();
  if (winner >= 0)
    TakePot(winner);
  else
    winner = BestTotalWinner();
  for (int s = 0; s < SeatCount; ++s) f.SeatStates[s] = s == winner ? BankerSeatPaid : StateOver;
}

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case Decides:
      // The human's second card comes without a click; at 16 or more his
      // turn passes by itself. The redraw then shows no turn marker at his
      // seat.
      if (FourPlayerWaitForHuman([&f] {
            if (CardsHeld(HumanSeat) < 2)
              f.PhaseStep = Draws;
            else if (FarmerHandTotal(f.CardRows[HumanSeat]) >= Target)
              f.PhaseStep = TurnOver;
            Redraw();
          }))
        break;
      f.PhaseStep = FarmerComputerStands(f.Turn) ? TurnOver : Draws;
      break;
    case Draws:
      // No seat can empty the stock (the lowest ten cards already make 18),
      // but an empty one ends the turn rather than drawing nothing forever.
      if (f.Deck[0] == NoCard) {
        f.PhaseStep = TurnOver;
        break;
      }
      PlaySoundEffect(SoundCard);
      AppendCard(f.CardRows[f.Turn], PopCard52(f.Deck));
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      f.PhaseStep = Drawn;
      break;
    case Drawn:
      f.PhaseStep = Decides;
      SetTickDelay(60);
      Redraw();
      break;
    case TurnOver:
      if (f.Turn != 0) {
        f.Turn = (f.Turn + 1) & 3;
        f.PhaseStep = Decides;
      } else {
        f.PhaseStep = ShowDownStep;
      }
      SetTickDelay(60);
      Redraw();
      break;
    case ShowDownStep:
      ShowDown();
      f.PhaseStep = SettleStep;
      SetTickDelay(10);
      Redraw();
      break;
    case SettleStep:
      SetTickDelay(120);
      Settle();
      f.PhaseStep = Results;
      break;
    case Results:
      BankerShowResults(kGame);
      f.PhaseStep = DealEnd;
      break;
    case DealEnd:
      FourPlayerDealOverOrMatchEnd(!SeatChipsWithin(LowChips, HighChips));
      break;
    default:
      break;
  }
}

}  // namespace

int FarmerHandTotal(const int32_t* row) {
  int total = 0;
  for (int i = 0; i < TotalSlots; ++i)
    if (IsPlainCard(row[i])) total += kCardValues[CardRank(row[i])];
  return total;
}

int FarmerComputerStands(int seat) {
  const int need = RandomRange(0, 4) == 1 ? 14 : 13;
  return FarmerHandTotal(F().CardRows[seat]) >= need ? 1 : 0;
}

void FarmerDrawPanel() { DrawDealerPanel(DealerButtonDraw | DealerButtonStand); }

void FarmerIdle() {
  FourPlayerIdle(kGame, PlayStep, [] { FourPlayerChipMatchEnd(kGame); });
}

// Stand ends the human's turn; Draw takes a card below 16 only.
void FarmerMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  const int button = BankerButtonAt(x, y, DealerButtonDraw | DealerButtonStand);
  if (button == BankerFlagStand) {
    BankerPress(kGame, BankerFlagStand, 20);
    f.PhaseStep = TurnOver;
  } else if (button == BankerFlagDraw && FarmerHandTotal(f.CardRows[HumanSeat]) < Target) {
    BankerPress(kGame, BankerFlagDraw, 20);
    f.PhaseStep = Draws;
  }
}
