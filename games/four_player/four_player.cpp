// The four-player table routines and the match frame around every
// four-player game's own play.
#include "games/four_player/four_player.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/common/match.h"

namespace {

constexpr int HandLine = 27;  // cards on one line of a fanned hand
constexpr int PileSlots = 52;

// How many steps FourPlayerDealStep runs before play begins. A positive DealSize overrides the
// deal's own count: Fifty-One's 20 gives five cards to each of four seats. FourPerStep needs only
// 13 steps because each one deals a round of four.
int DealSteps(const FourPlayerGame& g) {
  if (g.DealSize > 0) return g.DealSize;
  switch (g.Deal) {
    case FourPlayerDeal::OnePerSeat:
    case FourPlayerDeal::FromTurn:
      return g.DeckSize;
    case FourPlayerDeal::FourPerStep:
      return 13;
    case FourPlayerDeal::Board:
      return 52;
    case FourPlayerDeal::None:
      return 0;
  }
  return 0;
}

CardCode PopDeck(const FourPlayerGame& g) {
  return g.DeckSize == 53 ? PopCard53(F().Deck) : PopCard52(F().Deck);
}

// A negative StockX stands for a game that shows no stock.
void DrawStock(const FourPlayerGame& g) {
  if (g.StockX < 0) return;
  if (g.DeckSize == 53)
    DrawStock53(g.StockX, g.StockY, 0);
  else
    DrawStock52(g.StockX, g.StockY, 0);
}

// One step of the deal: the card (or round of four) PhaseStep.
void DealOne(const FourPlayerGame& g) {
  TForm1& f = F();
  // PhaseStep also serves as a slot index below, so steps past the row length deal nothing. The
  // caller still advances the counter, and the deal still comes to its end.
  if (f.PhaseStep < 0 || f.PhaseStep >= HandRowSlots) return;
  switch (g.Deal) {
    case FourPlayerDeal::OnePerSeat: {
      // With KeepsTurn the count starts at the seat to play. For Turn 2, step 0 gives k = 2, row 2
      // slot 0, and step 2 gives k = 4, row 0 slot 1, so the seats before Turn are filled from
      // slot 1.
      const int k = f.PhaseStep + (g.KeepsTurn ? f.Turn : 0);
      const CardCode card = PopDeck(g);
      if (k / 4 < HandRowSlots) f.CardRows[k % 4][k / 4] = card;
      break;
    }
    case FourPlayerDeal::FromTurn:
      // Here the seats rotate but the slots do not: for Turn 2, step 2 goes to row 0 slot 0, so
      // each seat is filled from slot 0.
      f.CardRows[(f.Turn + f.PhaseStep) & 3][f.PhaseStep / 4] = PopDeck(g);
      break;
    case FourPlayerDeal::FourPerStep:
      for (int seat = 0; seat < SeatCount; ++seat) {
        const CardCode card = PopDeck(g);
        // In this deal the hands lie one row further on, seat 0 in row 1 up to seat 3 in row 4,
        // while Scores stays indexed by seat and counts the cards dealt.
        f.CardRows[seat + 1][f.PhaseStep] = card;
        if (card != NoCard) f.Scores[seat] += 1;
      }
      break;
    case FourPlayerDeal::Board:
      f.CardRows[0][f.PhaseStep] = PopDeck(g);
      break;
    case FourPlayerDeal::None:
      break;
  }
}

// The human's seat shows the marker only while a click is awaited or the computer plays for him.
// Seats outside 0..3 are refused, so -1 can be passed for no marker.
bool TurnMarkerShows(int seat) {
  if (seat < 0 || seat >= SeatCount) return false;
  return seat != HumanSeat || AutoPlayOn() || FourPlayerHumanAwaited();
}

int ActingRow(int seat, int acting) {
  return seat == acting ? PortraitActing : PortraitAtRest;
}

// A new deal or match waits for the human nowhere yet.
void ForgetHumanWait() {
  F().HumanWaitPhase = -1;
  F().HumanWaitStep = -1;
  F().HumanWaitTurn = -1;
}

void ZeroScoresAndTallies() {
  std::fill(std::begin(F().Scores), std::end(F().Scores), 0);
  std::fill(std::begin(F().HandTallies), std::end(F().HandTallies), 0);
}

}  // namespace

// ---- the table routines ----

int HandSlotX(int s) { return 110 + (s % HandLine) * 11; }

int HandSlotY(int seat, int s) {
  const int top = seat == HumanSeat ? 248 : seat * 80 + 7;
  return top + (s / HandLine) * 22;
}

int SeatCardsIn(int seat, int slots) { return CardsIn(F().CardRows[seat], slots); }

int HandSlotAt(int seat, int x, int y) {
  // Cards are 53 wide but only 11 apart, so later slots cover earlier ones and must be tested
  // first. With slots 0 and 1 filled, x = 125 lies in both and slot 1 (left edge 121) is the
  // answer. A raised card is tested at its unraised place.
  for (int s = HandRowSlots - 1; s >= 0; --s) {
    if (F().CardRows[seat][s] == NoCard) continue;
    const int left = HandSlotX(s), top = HandSlotY(seat, s);
    if (PointInRect(x, y, left, top, left + 53, top + 67)) return s;
  }
  return -1;
}

// `row` says where the cards are read and `seat` where they are drawn, so a hand stored in another
// row can still appear at its seat. Slots are drawn in rising order, which HandSlotAt relies on.
void DrawHandRow(int row, int seat, int count) {
  TForm1& f = F();
  for (int s = 0; s < count; ++s) {
    const CardCode card = f.CardRows[row][s];
    if (card == NoCard) continue;
    DrawCard(f.RowFaceUp[row][s] == 1 ? card : BackCode, HandSlotX(s), HandSlotY(seat, s), 0, 0,
             f.RowRaised[row][s]);
  }
  f.BackBufferDirty = 1;
}

void DrawFourHands() {
  for (int seat = 0; seat < SeatCount; ++seat) DrawHandRow(seat, seat, HandRowSlots);
}

// PhaseSetUp counts as dealing because FourPlayerNextDeal draws the table before it changes the
// phase to PhaseDeal.
bool FourPlayerDealing() { return F().Phase == PhaseSetUp || F().Phase == PhaseDeal; }

void DrawDealOrOwnTable(void (*own)()) {
  RedrawTable();
  if (FourPlayerDealing()) {
    DrawStock52(530, 150, 0);
    DrawFourHands();
    return;
  }
  own();
}

void DrawSeatNumbers(const int32_t* values) {
  static constexpr int NumberY[SeatCount] = {70, 150, 230, 320};
  for (int k = 0; k < SeatCount; ++k) DrawNumber9(values[k], -30, NumberY[k], 1, 0);
}

// Scores are drawn in every mode; mode 1 adds the tallies, mode 2 the tallies and the side pot.
void DrawSeatStatus(int seat, int mode) {
  TForm1& f = F();
  static constexpr int TallyY[SeatCount] = {55, 135, 215, 305};
  DrawSeatNumbers(f.Scores);
  if (mode == 1 || mode == 2)
    for (int k = 0; k < SeatCount; ++k) DrawNumber2(f.HandTallies[k], 40, TallyY[k], 0, 0);
  if (mode == 2) DrawNumber2(f.SidePot, 305, 250, 0, 3);
  DrawTurnMarker(seat);
  f.BackBufferDirty = 1;
}

void DrawTurnMarker(int seat, int icon) {
  if (TurnMarkerShows(seat)) DrawIcon20(icon, 80, 20 + 80 * seat);
}

void DrawPlayedCards() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode card = f.CardRows[PlayedRow][seat];
    if (card == NoCard) continue;
    DrawCard(f.RowFaceUp[PlayedRow][seat] == 1 ? card : BackCode, 455, seat * 80 + 17, 0, 0,
             f.RowRaised[PlayedRow][seat]);
  }
  f.BackBufferDirty = 1;
}

// `put` decides how a card enters the pile. Each place is emptied afterwards, so a second call
// adds nothing.
void GatherPlayedCards(int32_t* pile, void (*put)(int32_t*, CardCode)) {
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t& card = F().CardRows[PlayedRow][seat];
    if (card != NoCard) put(pile, card);
    card = NoCard;
  }
}

// The card goes into the first empty slot, so the order of laying is kept only while the pile has
// no gaps. `pile` must have at least 52 slots.
void AppendCard(int32_t* pile, CardCode card) {
  for (int s = 0; s < PileSlots; ++s) {
    if (pile[s] == NoCard) {
      pile[s] = card;
      return;
    }
  }
}

void DrawSeatPile(int x, int y, int size, int row) {
  TForm1& f = F();
  const int32_t* cards = f.CardRows[row];
  const int count = CardsIn(cards, PileSlots);
  f.RowCounts[row] = count;
  // A deep pile shows one layer per card up to three, then one more for
  // every fourteen cards.
  const int layers = count <= 3 ? count : count / 14 + 3;
  if (count == 0) DrawCard(MarkerCode, x, y, 0, size, 1);
  for (int j = 0; j < layers; ++j) DrawCard(BackCode, x - 2 * j, y - 2 * j, 0, size, 0);
  // The rectangle lies one step beyond the top layer: 30 cards make 30 / 14 + 3 = 5 layers, the
  // top one at x - 8 and the rectangle at x - 10. An empty pile has it at (x, y), on the marker.
  const int left = x - 2 * layers, top = y - 2 * layers;
  f.RowRects[row] = size == 1 ? HitRect{left, top, left + 73, top + 104}
                              : HitRect{left, top, left + 53, top + 67};
  f.BackBufferDirty = 1;
}

void DrawSeatPortraits(int row0, int row1, int row2) {
  const int rows[3] = {row0, row1, row2};
  for (int seat = 0; seat < 3; ++seat)
    DrawPortrait(F().OpponentFaces[seat], rows[seat], 10, 10 + 80 * seat);
}

void DrawActingPortraits(int acting) {
  DrawSeatPortraits(ActingRow(0, acting), ActingRow(1, acting), ActingRow(2, acting));
}

// ---- the match frame ----

void FourPlayerDrawFaces() {
  int32_t* faces = F().OpponentFaces;
  for (int seat = 0; seat < SeatCount; ++seat) {
    // Draws again until the face differs from those of the earlier seats. The loop can end only if
    // the range offers at least as many faces as there are seats.
    do {
      faces[seat] = RandomRange(0, 5);
    } while (std::find(faces, faces + seat, faces[seat]) != faces + seat);
  }
}

void FourPlayerNewDeck(const FourPlayerGame& g) {
  TForm1& f = F();
  if (g.DeckSize == 53) {
    InitDeckAndPiles();
    ShuffleDeck53();
    CutDeck53();
  } else {
    InitTable();
    ShuffleDeck52();
    CutDeck52();
  }
  // Removals works on the shuffled deck and compaction follows it, so that gaps it leaves are
  // closed before play takes an empty Deck[0] for an empty stock.
  if (g.Removals) g.Removals();
  if (g.DeckSize == 53)
    CompactCards53(f.Deck);
  else
    CompactCards52(f.Deck);
}

void FourPlayerEmptyRows() {
  TForm1& f = F();
  for (int r = 0; r <= PlayedRow; ++r) {
    std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 0);
    std::fill(std::begin(f.RowRaised[r]), std::end(f.RowRaised[r]), 0);
  }
  std::fill(std::begin(f.RowFaceUp[HumanSeat]), std::end(f.RowFaceUp[HumanSeat]), 1);
}

void FourPlayerRedraw(const FourPlayerGame& g, int seat, int row0, int row1, int row2) {
  // While the human is awaited the marker goes to his seat, whatever seat the caller names.
  seat = FourPlayerMarkerSeat(seat);
  // A game's DrawTable replaces RedrawTable rather than adding to it, so it has to call
  // RedrawTable itself, as Donuts and Fifty-One do.
  if (g.DrawTable)
    g.DrawTable();
  else
    RedrawTable();
  if (g.DrawStatus)
    g.DrawStatus(seat, g.StatusMode);
  else if (g.StatusMode != NoSeatStatus)
    DrawSeatStatus(seat, g.StatusMode);
  DrawSeatPortraits(row0, row1, row2);
}

void FourPlayerRedrawActing(const FourPlayerGame& g, int seat, int acting) {
  FourPlayerRedraw(g, seat, ActingRow(0, acting), ActingRow(1, acting), ActingRow(2, acting));
}

void FourPlayerNewMatch(const FourPlayerGame& g) {
  TForm1& f = F();
  ForgetHumanWait();
  FourPlayerDrawFaces();
  FourPlayerNewDeck(g);
  // The hands of an interrupted match leave the table with it, so that the
  // fresh deck is the only place every card lies.
  FourPlayerEmptyRows();
  ZeroScoresAndTallies();
  // Runs after the zeroing, so that starting chips such as those of PotGameStartMatch survive.
  if (g.StartMatch) g.StartMatch();
  RedrawTable();
  DrawStock(g);
  for (int seat = 0; seat < 3; ++seat)
    DrawPortrait(f.OpponentFaces[seat], PortraitAtRest, 400 + 60 * seat, 20);
  CountMatch();
  f.PhaseStep = 0;
  f.Phase = PhaseWaitStart;
}


// Scores are left alone here and carry from deal to deal; a game that counts afresh clears them in
// its StartDeal, as Donuts does.
void FourPlayerNextDeal(const FourPlayerGame& g) {
  TForm1& f = F();
  if (!g.TalliesCarry) std::fill(std::begin(f.HandTallies), std::end(f.HandTallies), 0);
  if (!g.KeepsSidePot) f.SidePot = g.PotStart;
  FourPlayerNewDeck(g);
  FourPlayerEmptyRows();
  ForgetHumanWait();
  f.PickFlag = 0;
  f.RedealsLeft = 0;
  if (!g.KeepsTurn) f.Turn = 0;
  // Must follow FourPlayerEmptyRows, which turns row 4 face down: Donuts and Fifty-One turn that
  // row face up in StartDeal. Turn is already set, so the game may also choose another first seat
  // here.
  if (g.StartDeal) g.StartDeal();
  FourPlayerRedraw(g, f.Turn);
  f.PhaseStep = 0;
  f.Phase = PhaseDeal;
}

void FourPlayerDealStep(const FourPlayerGame& g) {
  TForm1& f = F();
  const int steps = DealSteps(g);
  SetTickDelay(7);
  // One call beyond the last card closes the deal: with 20 steps, PhaseStep 0 to 19 deal and the
  // next call starts play. With no steps the first call does so.
  if (f.PhaseStep >= steps) {
    SetTickDelay(60);
    f.PhaseStep = 0;
    f.Phase = PhasePlay;
    // Called after the delay and phase are set, so the game can override both; Donuts shortens the
    // pause from 60 to 15. The redraw below then shows cards laid here, such as Fifty-One's table
    // cards.
    if (g.AfterDeal) g.AfterDeal();
    FourPlayerRedraw(g, f.Turn);
    return;
  }
  PlaySoundEffect(SoundCard);
  DealOne(g);
  FourPlayerRedraw(g, f.Turn);
  f.PhaseStep += 1;
  if (f.PhaseStep == steps) SetTickDelay(30);
}

void FourPlayerBanner(const FourPlayerGame& g, bool won) {
  TForm1& f = F();
  // Until the banner reports that it is done, the phase stays and the next step asks again.
  if (!ShowMatchBanner(won)) return;
  FourPlayerDrawFaces();
  ZeroScoresAndTallies();
  if (g.StartMatch) g.StartMatch();
  if (!g.KeepsSidePot) f.SidePot = g.PotStart;
  CountMatch();
  f.PhaseStep = 0;
  f.Phase = PhaseWaitStart;
}

// Runs the phases common to all games. PhasePlay and PhaseResolve fall to the default and are left
// to the game's own steps.
void FourPlayerStep(const FourPlayerGame& g) {
  TForm1& f = F();
  switch (f.Phase) {
    case PhaseSetUp:
      if (f.PhaseStep == StartRequested) {
        if (g.NextDeal)
          g.NextDeal(g);
        else
          FourPlayerNextDeal(g);
        // The new deal is already set up when the chips are tested; a seat outside the limits
        // sends the match to PhaseResolve before a card is dealt. A NextDeal that chose another
        // phase is not overruled.
        if (f.Phase == PhaseDeal && !SeatChipsWithin(g.DealChipsMin, g.DealChipsMax)) {
          f.Phase = PhaseResolve;
          f.PhaseStep = 0;
        }
      } else {
        FourPlayerNewMatch(g);
        if (g.MatchSetUp) g.MatchSetUp(g);
      }
      break;
    case PhaseWaitStart:
      WaitStartStep();
      break;
    case PhaseDeal:
      if (g.DealStep)
        g.DealStep(g);
      else
        FourPlayerDealStep(g);
      break;
    case PhaseWon:
      FourPlayerBanner(g, true);
      break;
    case PhaseLost:
      FourPlayerBanner(g, false);
      break;
    default:
      break;
  }
}

// True when the current phase and step match an entry of the game's table and that entry's
// optional `open` test agrees. An empty table never lets him act.
bool FourPlayerHumanMayAct(FourPlayerHumanMove move) {
  const TForm1& f = F();
  if (AutoPlayOn() || f.Turn != HumanSeat) return false;
  return std::any_of(move.begin(), move.end(), [&f](const FourPlayerInput& in) {
    return in.phase == f.Phase && in.step == f.PhaseStep && (!in.open || in.open());
  });
}

bool FourPlayerHumanMayAct(const FourPlayerGame& g) { return FourPlayerHumanMayAct(g.HumanMove); }

void FourPlayerShowHumanTurn(const FourPlayerGame& g, bool markerShown) {
  if (!FourPlayerHumanMayAct(g)) return;
  // Has to come before the marker is drawn, since TurnMarkerShows refuses the human's seat until
  // he is awaited.
  FourPlayerAwaitHuman();
  // A table drawn by this step before it came here shows no marker at his
  // seat, nor does the picture of a step that drew nothing, unless the
  // marker stood there already.
  if (!markerShown || F().BackBufferDirty == 1)
    DrawTurnMarker(HumanSeat, g.TurnIcon ? g.TurnIcon() : IconTurn);
}

void FourPlayerAwaitHuman() {
  TForm1& f = F();
  f.HumanWaitPhase = f.Phase;
  f.HumanWaitStep = f.PhaseStep;
  f.HumanWaitTurn = f.Turn;
}

void FourPlayerHumanMoved() { ForgetHumanWait(); }

int FourPlayerMarkerSeat(int seat) { return FourPlayerHumanAwaited() ? HumanSeat : seat; }

bool FourPlayerLeaveHumanWait() {
  const TForm1& f = F();
  // The fields are cleared, not just found unequal, because his next turn may have the same phase,
  // step and seat, as in Donuts, and would otherwise count as awaited before it was announced.
  if (f.Phase != f.HumanWaitPhase || f.PhaseStep != f.HumanWaitStep || f.Turn != f.HumanWaitTurn)
    ForgetHumanWait();
  return FourPlayerHumanAwaited();
}

// Autoplay suspends the wait without clearing its fields.
bool FourPlayerHumanAwaited() {
  const TForm1& f = F();
  return !AutoPlayOn() && f.Phase == f.HumanWaitPhase && f.PhaseStep == f.HumanWaitStep &&
         f.Turn == f.HumanWaitTurn;
}

bool FourPlayerComputerPlays(int seat) { return seat != HumanSeat || AutoPlayOn(); }

bool FourPlayerWaitForHuman(const FourPlayerGame& g, int delay) {
  return FourPlayerWaitForHuman([&g] { FourPlayerRedraw(g, Form1->Turn); }, delay);
}

void FourPlayerRunStep(std::span<const FourPlayerStepFn> steps, int delay) {
  // Set first, so that a step can replace the delay with its own, as Donuts' RingTestStep does
  // with 90.
  SetTickDelay(delay);
  const int step = F().PhaseStep;
  if (step >= 0 && step < static_cast<int>(steps.size())) steps[step]();
}

void FourPlayerResolveOr(bool over, int next) {
  TForm1& f = F();
  if (over) {
    f.Phase = PhaseResolve;
    f.PhaseStep = 0;
  } else {
    f.PhaseStep = next;
  }
}

// A delay of zero or less keeps the one already set.
void FourPlayerDealOver(DealEndSound sound, int delay) {
  if (delay > 0) SetTickDelay(delay);
  if (sound == DealEndSound::Score) PlaySoundEffect(SoundScore);
  F().PhaseStep = 0;
  F().Phase = PhaseWaitStart;
}

// When the match is over, `sound` and `delay` go unused and PhaseResolve takes over.
void FourPlayerDealOverOrMatchEnd(bool matchOver, DealEndSound sound, int delay) {
  if (matchOver) {
    F().PhaseStep = 0;
    F().Phase = PhaseResolve;
  } else {
    FourPlayerDealOver(sound, delay);
  }
}

bool SeatChipsWithin(int32_t low, int32_t high) {
  for (int32_t chips : F().Scores)
    if (chips < low || chips > high) return false;
  return true;
}

int FourPlayerMatchWinner(const int32_t* r, bool higherBetter, ComputerOrder order) {
  auto beats = [higherBetter](int32_t a, int32_t b) { return higherBetter ? a > b : a < b; };
  // The human must be strictly best; on a tie the win goes to a computer seat.
  if (beats(r[3], r[0]) && beats(r[3], r[1]) && beats(r[3], r[2])) return HumanSeat;
  switch (order) {
    case ComputerOrder::EachAgainstBoth:
      if (beats(r[0], r[1]) && beats(r[0], r[2])) return 0;
      if (beats(r[1], r[0]) && beats(r[1], r[2])) return 1;
      return 2;
    // Seat 1 is measured against seat 2 only, so a tie for the lead goes to the later seat: 5, 5,
    // 3 with higher better gives seat 1.
    case ComputerOrder::OneAgainstTwo:
      if (beats(r[0], r[1]) && beats(r[0], r[2])) return 0;
      if (beats(r[1], r[2])) return 1;
      return 2;
    // A tie goes to the earliest seat. In Donuts, where fewer is better, hands of 4, 6, 4 and the
    // human's 4 give seat 0.
    case ComputerOrder::FirstOfTheBest:
      if (!beats(r[1], r[0]) && !beats(r[2], r[0])) return 0;
      if (!beats(r[0], r[1]) && !beats(r[2], r[1])) return 1;
      return 2;
  }
  return 2;
}

PortraitRows MatchResultPortraits(int winner, int othersRow) {
  if (winner == HumanSeat) return {PortraitBeaten, PortraitBeaten, PortraitBeaten};
  const auto row = [&](int seat) { return seat == winner ? PortraitWinner : othersRow; };
  return {row(0), row(1), row(2)};
}

namespace {

// The end of every match: the win credited and shown, the result drawn by
// the standard redraw of `g` (or, without one, the portraits alone over the
// table the game drew, whose count CountHumanWin has drawn again), the
// banner next.
void MatchWonBy(int winner, const PortraitRows& rows, const FourPlayerGame* g, int seat) {
  TForm1& f = F();
  const bool won = winner == HumanSeat;
  if (won)
    CountHumanWin();
  else
    f.RivalFace = f.OpponentFaces[winner];
  if (g)
    FourPlayerRedraw(*g, seat, rows[0], rows[1], rows[2]);
  else
    DrawSeatPortraits(rows[0], rows[1], rows[2]);
  // Changed only after the redraw, so the game's DrawTable still sees the phase in which the match
  // ended.
  f.Phase = won ? PhaseWon : PhaseLost;
  f.PhaseStep = 0;
}

}  // namespace

void FourPlayerMatchWonBy(int winner, const PortraitRows& rows, const FourPlayerGame& g,
                          int seat) {
  MatchWonBy(winner, rows, &g, seat);
}

// For a game that has drawn its own final table. Fifty-One shows the hands, turns them face down
// again and then comes here; a full redraw would hide them.
void FourPlayerMatchWonBy(int winner, const PortraitRows& rows) {
  MatchWonBy(winner, rows, nullptr, 0);
}

int FourPlayerEndTest(const FourPlayerGame& g, const int32_t* results) {
  const int winner = FourPlayerMatchWinner(results, g.HigherBetter, g.Order);
  FourPlayerMatchWonBy(winner, MatchResultPortraits(winner), g, F().Turn);
  return winner;
}

void FourPlayerMatchOver(const FourPlayerGame& g, const int32_t* results) {
  // Turn becomes the winner first, because FourPlayerEndTest passes Turn to the redraw as the
  // marker's seat. Called directly, FourPlayerEndTest leaves the marker with the seat that played
  // last.
  F().Turn = FourPlayerMatchWinner(results, g.HigherBetter, g.Order);
  FourPlayerEndTest(g, results);
}

void FourPlayerMatchEnd(const FourPlayerGame& g, const int32_t* results, int delay) {
  SetTickDelay(delay);
  FourPlayerMatchOver(g, results);
}

void FourPlayerChipMatchEnd(const FourPlayerGame& g) {
  SetTickDelay(15);
  if (F().PhaseStep != 0) return;
  SetTickDelay(30);
  FourPlayerEndTest(g, F().Scores);
}

// Meant for the start of a match, after the scores are zeroed: every seat gets `start` chips and
// seat 0 plays first.
void PotGameStartMatch(int32_t start) {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), start);
  f.Jackpot = 0;
  f.PlayCounter = 0;
  f.Turn = 0;
}
