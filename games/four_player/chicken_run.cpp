// Chicken Run, game 84 (チキンラン): every seat holds the thirteen cards of
// one suit (seat 0 the spades, 1 the hearts, 2 the diamonds, the human the
// clubs). In each trick all four play a card at the same moment: the human
// chooses, then the computers pick at random. With at least three different
// ranks on the table, the lowest and the highest rank lose a point each and
// the second-highest gains two. Four twos end the deal at once. One deal is
// the match; the highest total wins.
//
// Rows 0 to 3 are the hands, slot r of seat p holding the card of suit p and
// rank r until it is played (hands are not closed up). Row 4 slot p is the
// card seat p plays in the trick. HandTallies are the points. A finished
// trick is gathered onto TablePile, where it lies out of the game.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/all_at_once.h"
#include "games/four_player/chicken_run.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int Ranks = 13;

int HumanSlotX(int slot) { return 300 + 11 * slot; }
constexpr int HumanHandY = 260;

void DrawTable() { DrawDealOrOwnTable(DrawChickenRunTable); }

void StartDeal() {
  TForm1& f = F();
  for (int s = 0; s < 53; ++s) {
    f.RowFaceUp[HumanSeat][s] = 0;
    f.RowFaceUp[PlayedRow][s] = 1;
    f.TablePileFaceUp[s] = 1;
  }
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
}

void AfterDeal() {
  TForm1& f = F();
  for (int s = 0; s < 52; ++s) f.RowFaceUp[HumanSeat][s] = 1;
  PlaySoundEffect(SoundCard);
}

// Deal step k gives seat k mod 4 its own card of rank k div 4. The card is
// taken out of the stock wherever it lies there and put on top for the
// frame's deal, so the stock shrinks card by card as the hands fill and no
// card is ever in two places.
void TopOfStockForDealStep(int k) {
  TForm1& f = F();
  if (k < 0 || k >= 52) return;
  const CardCode card = MakeCard(k % 4, k / 4);
  int32_t* at = std::find(f.Deck, f.Deck + 52, card);
  if (at != f.Deck + 52) std::swap(*at, f.Deck[0]);
}

void DealStep(const FourPlayerGame& g) {
  TopOfStockForDealStep(F().PhaseStep);
  FourPlayerDealStep(g);
}

const FourPlayerGame kGame = AllAtOnceGame(DrawTable, StartDeal, nullptr, AfterDeal, DealStep);

void Redraw(int portraits = PortraitAtRest) {
  AllAtOnceRedraw(kGame, portraits, portraits, portraits);
}

int CardsInHand(int seat) { return CardsIn(F().CardRows[seat], Ranks); }

bool FourTwos() {
  const int32_t* played = F().CardRows[PlayedRow];
  for (int seat = 0; seat < SeatCount; ++seat)
    if (played[seat] == NoCard || CardRank(played[seat]) != RankTwo) return false;
  return true;
}

void ScoreTrick() {
  TForm1& f = F();
  const int32_t* played = f.CardRows[PlayedRow];
  bool present[Ranks] = {};
  int distinct = 0;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (played[seat] == NoCard) continue;
    const int r = CardRank(played[seat]);
    distinct += present[r] ? 0 : 1;
    present[r] = true;
  }
  if (distinct < 3) return;
  int low = 0, high = Ranks - 1;
  while (!present[low]) ++low;
  while (!present[high]) --high;
  int second = high - 1;
  while (!present[second]) --second;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (played[seat] == NoCard) continue;
    const int r = CardRank(played[seat]);
    const int y = 44 + 80 * seat;
    if (r == low || r == high) {
      f.HandTallies[seat] -= 1;
      WriteCaption(230, y, 36, "-1", Stand::UntilNextStep, CaptionRed);
    } else if (r == second) {
      f.HandTallies[seat] += 2;
      WriteCaption(230, y, 36, "+2", Stand::UntilNextStep, CaptionYellow);
    }
  }
}

// ---- the steps of a trick ----

// Seat 0's hand used up: all thirteen tricks are played.
void TrickStep() { AllAtOnceRoundStart(CardsInHand(0) == 0); }

void WaitHumanStep() {
  if (AllAtOnceWait(kGame)) return;
  ChickenRunChooseCard(HumanSeat);
  F().PhaseStep = StepComputersPlay;
}

void ComputersPlayStep() {
  for (int seat = 0; seat < HumanSeat; ++seat) ChickenRunChooseCard(seat);
  PlaySoundEffect(SoundCard);
  Redraw(PortraitActing);
  F().PhaseStep = FourTwos() ? StepFourTwos : StepScore;
}

void ScoreStep() {
  SetTickDelay(120);
  ScoreTrick();
  F().PhaseStep = StepGather;
}

// A finished trick lies out of the game.
void GatherStep() {
  GatherPlayedCards(F().TablePile, AppendCard);
  PlaySoundEffect(SoundCard);
  Redraw();
  F().PhaseStep = StepRoundStart;
}

// The trick is not scored and what is left in the hands counts for nothing.
void FourTwosStep() {
  PlaySoundEffect(SoundCard);
  Redraw();
  F().PhaseStep = 0;
  F().Phase = PhaseResolve;
}

constexpr FourPlayerStepFn kSteps[] = {TrickStep,  WaitHumanStep, ComputersPlayStep,
                                       ScoreStep,  GatherStep,    FourTwosStep};
static_assert(std::size(kSteps) == StepFourTwos + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 30); }

void EndStep() { FourPlayerMatchEnd(kGame, F().HandTallies); }

}  // namespace

int ChickenRunChooseCard(int seat) {
  TForm1& f = F();
  int32_t* hand = f.CardRows[seat];
  auto play = [&](int slot) {
    f.CardRows[PlayedRow][seat] = hand[slot];
    hand[slot] = NoCard;
    return 1;
  };
  auto upFrom = [&](int s) {
    for (int slot = s; slot < Ranks; ++slot)
      if (hand[slot] != NoCard) return slot;
    return -1;
  };
  int slot = upFrom(RandomRange(0, Ranks - 1));
  if (slot >= 0) return play(slot);
  for (int s = Ranks - 1 - RandomRange(0, Ranks - 1); s >= 0; --s)
    if (hand[s] != NoCard) return play(s);
  slot = upFrom(RandomRange(0, Ranks - 1));
  if (slot >= 0) return play(slot);
  slot = upFrom(0);
  return slot >= 0 ? play(slot) : 0;
}

void DrawChickenRunTable() {
  TForm1& f = F();
  for (int seat = 0; seat < HumanSeat; ++seat) DrawSeatPile(110, 20 + 80 * seat, 0, seat);
  for (int slot = 0; slot < Ranks; ++slot) {
    const CardCode card = f.CardRows[HumanSeat][slot];
    if (card == NoCard) continue;
    DrawCard(f.RowFaceUp[HumanSeat][slot] == 1 ? card : BackCode, HumanSlotX(slot), HumanHandY, 0,
             0, f.RowRaised[HumanSeat][slot]);
  }
  DrawSeatNumbers(f.HandTallies);
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode card = f.CardRows[PlayedRow][seat];
    const bool faceUp = f.RowFaceUp[PlayedRow][seat] == 1;
    const int y = 20 + 80 * seat;
    if (card != NoCard)
      DrawCard(faceUp ? card : BackCode, 170, y, 0, 0, f.RowRaised[PlayedRow][seat]);
    else if (faceUp)
      DrawCard(MarkerCode, 170, y, 0, 0, 1);
  }
  f.BackBufferDirty = 1;
}

void ChickenRunIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

// Everybody plays at once, so there is no turn to wait for: the human's
// card is taken whenever the trick waits for it.
void ChickenRunMouseDown(int x, int y) {
  TForm1& f = F();
  if (!AllAtOnceClickTaken()) return;
  for (int slot = Ranks - 1; slot >= 0; --slot) {
    if (f.CardRows[HumanSeat][slot] == NoCard) continue;
    if (!PointInRect(x, y, HumanSlotX(slot), HumanHandY, HumanSlotX(slot) + 53, HumanHandY + 67))
      continue;
    SetTickDelay(30);
    // Seen raised in the hand for a moment, then on the table with the rest.
    f.RowRaised[HumanSeat][slot] = 1;
    Redraw(PortraitActing);
    f.RowRaised[HumanSeat][slot] = 0;
    f.CardRows[PlayedRow][HumanSeat] = f.CardRows[HumanSeat][slot];
    f.CardRows[HumanSeat][slot] = NoCard;
    f.PhaseStep = StepComputersPlay;
    return;
  }
}
