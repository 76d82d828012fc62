// Rolling Stone, game 59 (ローリング・ストーン): 32 cards, seven to ace, eight
// each, played in tricks. Every seat must follow the led suit; a seat that
// cannot picks up the whole table (the finished tricks and the cards of the
// current one) and leads the next trick. The highest card takes a trick onto
// the table pile and its seat leads. The first seat to play its last card
// wins; one deal is one match.
//
// Rows 0 to 3 are the hands (row 3 face up), row 4 slots 0 to 3 the current
// trick (slot = seat, face up), TablePile the finished tricks (face up).
// LeadSuit is the suit of the current trick (NoCard before its first card),
// Turn the seat to play, then the trick's winner, at the end the winner of
// the match. MoveResult is the last RollingStoneChooseCard result.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/label_buttons.h"
#include "games/common/form.h"
#include "games/four_player/centre_row.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/rolling_stone.h"
#include "games/four_player/shedding/shedding.h"
#include "games/four_player/tricks/trick.h"

namespace {

constexpr int HandSlots = 52;

// Cards of rank seven and up only.
void RemoveLowCards() {
  for (int32_t& c : F().Deck)
    if (IsPlainCard(c) && CardRank(c) < RankSeven) c = NoCard;
}

void DrawTable() {
  TForm1& f = F();
  RedrawTable();
  DrawFourHands();
  DrawPlayedCards();
  DrawCentreRow(CentreShows::PileFaceOrBack, LabelPass, 0, NoButton, 0);
  DrawTurnMarker(f.Turn);
}

void Redraw(int acting = -1) {
  DrawTable();
  DrawActingPortraits(acting);
}

// The winner of the trick or match in row 2 (a computer seat), the others
// in row `others`.
void RedrawWinner(int others) {
  const int winner = F().Turn;
  DrawTable();
  const auto row = [&](int seat) { return seat == winner ? PortraitWinner : others; };
  DrawSeatPortraits(row(0), row(1), row(2));
}

void ResetFields() { ResetPlayFields(NoCard); }

void StartDeal() {
  TForm1& f = F();
  ResetFields();
  std::fill(std::begin(f.RowFaceUp[PlayedRow]), std::end(f.RowFaceUp[PlayedRow]), 1);
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
}

constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepPlay}};

const FourPlayerGame kGame = {
    .Removals = RemoveLowCards,
    .DealSize = 32,
    .StockX = 530,
    .DrawTable = DrawTable,
    .StartMatch = ResetFields,
    .StartDeal = StartDeal,
    .HumanMove = kHumanSteps,
};

bool HumanWaits() { return !FourPlayerComputerPlays(F().Turn); }

bool HoldsSuit(int seat, int suit) {
  for (int s = 0; s < HandSlots; ++s) {
    const CardCode c = F().CardRows[seat][s];
    if (c != NoCard && CardSuit(c) == suit) return true;
  }
  return false;
}

// ---- a trick ----

void TrickFull() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (f.CardRows[PlayedRow][seat] == NoCard) {
      f.PhaseStep = StepPlay;
      return;
    }
  }
  f.Phase = PhaseResolve;
  f.PhaseStep = StepWinner;
}

void Play() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman([] { Redraw(); })) return;
  f.MoveResult = RollingStoneChooseCard(f.Turn);
  f.PhaseStep = f.MoveResult ? StepPickUp : StepPlayed;
}

void Played() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  Redraw(f.Turn);
  int32_t* hand = f.CardRows[f.Turn];
  CompactCards52(hand);
  if (hand[0] != NoCard) {
    f.Turn = (f.Turn + 1) & 3;
    f.PhaseStep = StepShown;
  } else {
    f.Phase = PhaseResolve;
    f.PhaseStep = StepOut;
  }
}

// The finished tricks and the cards of this one go to the front of the
// seat's hand; it leads next.
void PickUp() {
  TForm1& f = F();
  SetTickDelay(HumanWaits() ? 5 : 10);
  TakeWholeTable(f.CardRows[f.Turn]);
  f.LeadSuit = NoCard;
  PlaySoundEffect(SoundCard);
  Redraw();
  f.PhaseStep = StepShown;
}

void TrickStep() {
  SetTickDelay(15);
  switch (F().PhaseStep) {
    case StepTrickFull: TrickFull(); break;
    case StepPlay: Play(); break;
    case StepPlayed: Played(); break;
    case StepPickUp: PickUp(); break;
    case StepShown:
      Redraw();
      F().PhaseStep = StepTrickFull;
      break;
    default: break;
  }
}

// ---- the end of a trick or of the match ----

void Take() {
  TForm1& f = F();
  SetTickDelay(f.Turn == HumanSeat ? 30 : 60);
  RedrawWinner(PortraitBeaten);
  for (int seat = 0; seat < SeatCount; ++seat) {
    PushCard52(f.TablePile, f.CardRows[PlayedRow][seat]);
    f.CardRows[PlayedRow][seat] = NoCard;
  }
  f.LeadSuit = NoCard;
  f.PhaseStep = StepNextTrick;
}

void MatchEnd() {
  SetTickDelay(30);
  DrawTable();
  FourPlayerMatchWonBy(F().Turn, MatchResultPortraits(F().Turn));
}

void TakeStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepWinner:
      // Every card of a full trick is of the led suit: the highest takes it.
      f.Turn = TrickWinner(NoSuit);
      f.PhaseStep = StepTake;
      break;
    case StepTake: Take(); break;
    case StepOut:
      SetTickDelay(30);
      RedrawWinner(PortraitBeaten);
      f.PhaseStep = StepMatchEnd;
      break;
    case StepMatchEnd: MatchEnd(); break;
    case StepNextTrick:
      SetTickDelay(10);
      Redraw();
      f.Phase = PhasePlay;
      f.PhaseStep = StepTrickFull;
      break;
    default: break;
  }
}

// The seat's card of `suit` (any suit for NoCard) that `better` prefers,
// looking at the slots from `from` towards `to`; among the cards `allowed`
// takes, else among all. -1 when the seat holds no such card.
template <typename Allowed, typename Better>
int PickSlot(int seat, int suit, int from, int to, Allowed allowed, Better better) {
  const int32_t* hand = F().CardRows[seat];
  const int dir = from <= to ? 1 : -1;
  int chosen = -1, fallback = -1;
  for (int s = from; s != to + dir; s += dir) {
    const CardCode c = hand[s];
    if (c == NoCard || (suit != NoCard && CardSuit(c) != suit)) continue;
    if (fallback < 0 || better(CardRank(c), CardRank(hand[fallback]))) fallback = s;
    if (allowed(CardRank(c)) && (chosen < 0 || better(CardRank(c), CardRank(hand[chosen]))))
      chosen = s;
  }
  return chosen >= 0 ? chosen : fallback;
}

}  // namespace

int RollingStoneChooseCard(int seat) {
  TForm1& f = F();
  const bool low = RandomRange(0, 2) == 1;
  const int r = RandomRange(0, 5);
  const auto higher = [](int a, int b) { return a > b; };
  const auto lower = [](int a, int b) { return a < b; };
  const auto atMost = [r](int rank) { return rank <= RankAce - r; };
  const auto atLeast = [r](int rank) { return rank >= r; };
  int slot;
  if (f.LeadSuit != NoCard) {
    if (!HoldsSuit(seat, f.LeadSuit)) return 1;
    slot = low ? PickSlot(seat, f.LeadSuit, 0, HandSlots - 1, atLeast, lower)
               : PickSlot(seat, f.LeadSuit, 0, HandSlots - 1, atMost, higher);
  } else {
    // A high lead, of equal ranks the card in the highest slot or, one
    // time in three, in the lowest.
    slot = low ? PickSlot(seat, NoCard, 0, HandSlots - 1, atMost, higher)
               : PickSlot(seat, NoCard, HandSlots - 1, 0, atMost, higher);
  }
  if (slot < 0) return 1;  // an empty hand has nothing to play
  const CardCode card = f.CardRows[seat][slot];
  f.CardRows[PlayedRow][seat] = card;
  f.CardRows[seat][slot] = NoCard;
  if (f.LeadSuit == NoCard) f.LeadSuit = CardSuit(card);
  return 0;
}

void RollingStoneIdle() { FourPlayerIdle(kGame, TrickStep, TakeStep); }

void RollingStoneMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  if (LeftButtonHit(x, y)) {
    // PASS: only a seat that cannot follow picks up the table.
    if (f.LeadSuit != NoCard && HoldsSuit(HumanSeat, f.LeadSuit)) return;
    SetTickDelay(20);
    DrawLabelButton(LabelPass, 1, ButtonLeft);
    f.PhaseStep = StepPickUp;
    return;
  }
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0) return;
  const CardCode card = f.CardRows[HumanSeat][s];
  if (f.LeadSuit != NoCard && CardSuit(card) != f.LeadSuit) return;
  SetTickDelay(1);
  f.CardRows[PlayedRow][HumanSeat] = card;
  f.CardRows[HumanSeat][s] = NoCard;
  if (f.LeadSuit == NoCard) f.LeadSuit = CardSuit(card);
  f.PhaseStep = StepPlayed;
}
