// Reversi (game 94): a trick game of avoidance with a pot, 48 cards (no
// tens), twelve each and one discarded. The jacks to the aces taken score 1
// to 4 points; the seat with the fewest points at the end of a deal
// collects from each other seat the points it took. The queen of hearts
// plays for the pot: its player collects the pot when another seat takes
// the trick and pays the pot's amount into it when it takes the trick
// itself. A seat that takes every card ("リベルシ") or four of the four aces
// and the queen ("エスパニョーレット") is settled specially instead. Eight
// deals a match, every seat starting with 200 points.
//
// Host fields: rows 0 to 3 the hands (the settled seat's row shows the
// cards of its settlement), row 4 the trick; AuxRows rows 0 to 3 the cards
// each seat has taken, row 4 the discards; HandTallies the points taken this
// deal; Scores the match points; Jackpot the pot; TrumpSuit the seat that
// played the queen into this trick (NoSuit: none); HandFlag 1 once the queen
// is out; PlayCounter the deals played; ScratchA[0..7] the counts of the
// settlement.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/reversi.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int ReversiTrickWinner();

constexpr CardCode QueenOfHearts = MakeCard(SuitHearts, RankQueen);
constexpr int HandSlots = 52;
constexpr int DiscardSlots = 13;  // a hand of twelve, its discard among them
constexpr int DiscardRow = 4;     // AuxRows row of the discards
constexpr int32_t Ante = 45;
constexpr int PlayedCards = 44;
constexpr int Deals = 8;
constexpr int PortraitBadly = 5;

int Points(CardCode c) {
  if (!IsPlainCard(c)) return 0;
  switch (CardRank(c)) {
    case RankJack: return 1;
    case RankQueen: return 2;
    case RankKing: return 3;
    case RankAce: return 4;
    default: return 0;
  }
}

bool IsAceOrQueen(CardCode c) {
  return c == QueenOfHearts || (IsPlainCard(c) && CardRank(c) == RankAce);
}

void RemoveTens() {
  for (int32_t& c : F().Deck)
    if (IsPlainCard(c) && CardRank(c) == RankTen) c = NoCard;
}

// The points, the points taken this deal, the turn marker and the pot.
void DrawStatus(int seat, int mode) {
  DrawSeatStatus(seat, mode);
  DrawNumber9(F().Jackpot, 410, 340, 1, 3);
}

void StartMatch() {
  PotGameStartMatch(200);
  F().LeadSuit = NoSuit;
  F().RedealsLeft = 0;
}

void ClearTaken() {
  for (int r = 0; r <= DiscardRow; ++r)
    std::fill(std::begin(F().AuxRows[r]), std::end(F().AuxRows[r]), NoCard);
}

void StartDeal() {
  TForm1& f = F();
  ClearTaken();
  std::fill(std::begin(f.RowFaceUp[PlayedRow]), std::end(f.RowFaceUp[PlayedRow]), 1);
  f.LeadSuit = NoSuit;
  f.TrumpSuit = NoSuit;
  f.HandFlag = 0;
}

// The deal's first seat pays the ante into the pot; the discards come next.
void AfterDeal() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) CompactCards52(f.CardRows[seat]);
  f.Scores[f.Turn] -= Ante;
  f.Jackpot += Ante;
  f.PhaseStep = StepComputerDiscards;
}

// A new match: the taken cards and discards of the last one are gone with
// its deck. (After a banner they wait for the next deal.)
void NewMatch(const FourPlayerGame&) { ClearTaken(); }

constexpr FourPlayerGame ReversiGame() {
  FourPlayerGame g =
      TrickGame(48, RemoveTens, DrawTrickTable, StartMatch, StartDeal, AfterDeal, DrawStatus, 1);
  g.MatchSetUp = NewMatch;
  return g;
}

constexpr FourPlayerGame kTable = ReversiGame();

void Redraw() { FourPlayerRedraw(kTable, F().Turn); }

// One seat did well, the others badly.
void RedrawSettled(int seat) { TrickRedrawTaker(kTable, seat); }

template <typename Fits>
int Lowest(int seat, Fits fits) {
  return TrickLowest(seat, fits);
}

int SlotOf(int seat, CardCode card) {
  return TrickFirstSlot(seat, [card](CardCode c) { return c == card; });
}

// The seat's marked cards leave its hand for the discards.
void DiscardMarked(int seat) {
  MoveMarkedCards(seat, F().AuxRows[DiscardRow], DiscardSlots);
  CompactCards52(F().CardRows[seat]);
}

// The settled seat's row shows the taken cards that `shows`: they move there
// from its taken pile, face up.
template <typename Shows>
void ShowTaken(int seat, Shows shows) {
  TForm1& f = F();
  int32_t* taken = f.AuxRows[seat];
  for (int s = 0; s < HandSlots; ++s) {
    if (taken[s] == NoCard || !shows(taken[s])) continue;
    AppendCard(f.CardRows[seat], taken[s]);
    taken[s] = NoCard;
  }
  CompactCards52(taken);
  CompactCards52(f.CardRows[seat]);
  std::fill(std::begin(f.RowFaceUp[seat]), std::end(f.RowFaceUp[seat]), 1);
}

void PaySpecial(int seat) {
  TForm1& f = F();
  f.Turn = seat;
  f.Scores[seat] += 64;
  f.Scores[(seat + 1) & 3] -= 32;
  f.Scores[(seat + 2) & 3] -= 16;
  f.Scores[(seat + 3) & 3] -= 16;
}

// The seat with the fewest points, looking from the deal's first seat,
// collects what each other seat took.
void SettleOrdinarily() {
  TForm1& f = F();
  const int first = f.PlayCounter % SeatCount;
  int taker = first;
  for (int i = 0; i < SeatCount; ++i) {
    const int seat = (first + i) & 3;
    bool fewest = true;
    for (int other = 0; other < SeatCount; ++other)
      fewest = fewest && f.HandTallies[seat] <= f.HandTallies[other];
    if (fewest) {
      taker = seat;
      break;
    }
  }
  f.Turn = taker;
  for (int other = 0; other < SeatCount; ++other) {
    if (other == taker) continue;
    f.Scores[taker] += f.HandTallies[other];
    f.Scores[other] -= f.HandTallies[other];
  }
}

// The queen of hearts has been in the trick just gathered.
void QueenRule() {
  TForm1& f = F();
  const int queen = f.TrumpSuit;
  if (queen < 0 || queen >= SeatCount) return;
  if (queen == f.Turn) {
    PlaySoundEffect(SoundCall);
    f.Scores[queen] -= f.Jackpot;
    f.Jackpot *= 2;
  } else {
    PlaySoundEffect(SoundScore);
    f.Scores[queen] += f.Jackpot;
    f.Jackpot = 0;
  }
}

void QueenPlayed(int seat) {
  TForm1& f = F();
  if (f.CardRows[PlayedRow][seat] != QueenOfHearts) return;
  f.TrumpSuit = seat;
  f.HandFlag = 1;
}

// Taking a trick is bad news: the taker's portrait does badly.
void Judge() {
  ReversiTrickWinner();
  TrickRedrawTaker(kTable, F().Turn, PortraitBadly, PortraitWinner);
}

// The trick stays in view until now; then its cards join the taker's.
void Gather() {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) AppendCard(f.AuxRows[f.Turn], f.CardRows[PlayedRow][s]);
  TrickClear();
  QueenRule();
  f.TrumpSuit = NoSuit;
}

void DiscardStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepComputerDiscards:
      SetTickDelay(60);
      for (int seat = 0; seat < HumanSeat; ++seat) ReversiChooseDiscard(seat);
      Redraw();
      f.PhaseStep = StepDiscardsOut;
      break;
    case StepDiscardsOut:
      SetTickDelay(60);
      for (int seat = 0; seat < HumanSeat; ++seat) DiscardMarked(seat);
      // The human's discard is taken from this redraw on, the prompt after
      // it included.
      f.PhaseStep = StepDiscardPrompt;
      FourPlayerAwaitHuman();
      Redraw();
      break;
    case StepDiscardPrompt:
      SetTickDelay(90);
      // From x = 110 the prompt's end would run into the pot's label at
      // (410, 340).
      WriteCaption(70, 344, 18, "不要カードを１枚捨ててください。", Stand::UntilInput);
      f.PhaseStep = StepHumanDiscard;
      break;
    case StepHumanDiscard:
      if (!AutoPlayOn()) {
        FourPlayerAwaitHuman();
        break;
      }
      SetTickDelay(1);
      ReversiChooseDiscard(HumanSeat);
      f.PhaseStep = StepDiscardShown;
      break;
    case StepDiscardShown:
      SetTickDelay(60);
      Redraw();
      f.PhaseStep = StepDiscardOut;
      break;
    case StepDiscardOut:
      SetTickDelay(60);
      DiscardMarked(HumanSeat);
      Redraw();
      f.PhaseStep = TrickCheckOver;
      break;
    default:
      break;
  }
}

const TrickTable kTrick = {
    .table = &kTable,
    .DealOver = TrickNoCardsLeft,
    .ChooseCard = ReversiChooseCard,
    .Played = QueenPlayed,
    .JudgeDelay = 90,
    .Judge = Judge,
    .Gather = Gather,
    .OtherStep = DiscardStep,
};

void SettleStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case SettleDecide: {
      int32_t* n = f.ScratchA;
      for (int seat = 0; seat < SeatCount; ++seat) {
        n[seat] = n[4 + seat] = 0;
        for (int s = 0; s < HandSlots; ++s) {
          const CardCode c = f.AuxRows[seat][s];
          if (c == NoCard) continue;
          n[seat] += 1;
          n[4 + seat] += IsAceOrQueen(c) ? 1 : 0;
        }
      }
      bool all = false, aces = false;
      for (int seat = 0; seat < SeatCount; ++seat) {
        all = all || n[seat] == PlayedCards;
        aces = aces || n[4 + seat] >= 4;
      }
      f.PhaseStep = all ? SettleReversi : aces ? SettleEspagnolette : SettleOrdinary;
      break;
    }
    case SettleOrdinary:
      SettleOrdinarily();
      f.PhaseStep = SettleDealOver;
      break;
    case SettleDealOver:
      // The deal's cards are spent: they wait with the discards until the
      // next deal brings a fresh deck.
      for (int r = 0; r < SeatCount; ++r) {
        for (int s = 0; s < HandSlots; ++s) {
          AppendCard(f.AuxRows[DiscardRow], f.AuxRows[r][s]);
          AppendCard(f.AuxRows[DiscardRow], f.CardRows[r][s]);
        }
        std::fill(std::begin(f.AuxRows[r]), std::end(f.AuxRows[r]), NoCard);
        std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
        if (r < HumanSeat) std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 0);
      }
      f.PlayCounter += 1;
      if (f.PlayCounter < Deals) {
        RedrawSettled(f.Turn);
        f.Turn = f.PlayCounter % SeatCount;
        FourPlayerDealOver();
      } else {
        f.Turn = FourPlayerMatchWinner(f.Scores, true, ComputerOrder::FirstOfTheBest);
        f.PhaseStep = SettleMatchEnd;
      }
      break;
    case SettleMatchEnd:
      SetTickDelay(30);
      FourPlayerEndTest(kTable, f.Scores);
      break;
    case SettleReversi:
    case SettleEspagnolette: {
      const bool all = f.PhaseStep == SettleReversi;
      int seat = 0;
      while (seat < HumanSeat &&
             !(all ? f.ScratchA[seat] == PlayedCards : f.ScratchA[4 + seat] >= 4))
        ++seat;
      if (all)
        ShowTaken(seat, [](CardCode) { return true; });
      else
        ShowTaken(seat, IsAceOrQueen);
      PaySpecial(seat);
      RedrawSettled(seat);
      f.PhaseStep = all ? SettleReversiCall : SettleEspagnoletteCall;
      break;
    }
    case SettleReversiCall:
      SetTickDelay(180);
      WriteCaption(251, 80 * f.Turn + 45, 18, "リベルシ", Stand::UntilNextStep, 0xFFFFFF);
      WriteCaption(250, 80 * f.Turn + 44, 18, "リベルシ", Stand::UntilNextStep);
      f.PhaseStep = SettleDealOver;
      break;
    case SettleEspagnoletteCall:
      SetTickDelay(180);
      WriteCaption(270, 80 * f.Turn + 34, 18, "エスパニョーレット", Stand::UntilNextStep);
      f.PhaseStep = SettleDealOver;
      break;
    default:
      break;
  }
}

}  // namespace

int ReversiChooseCard(int seat) {
  TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  int slot = -1;
  if (f.LeadSuit == NoSuit) {
    if (f.HandFlag == 0)
      slot = Lowest(seat, [](CardCode c) { return CardSuit(c) == SuitHearts && CardRank(c) <= RankJack; });
    if (slot < 0) slot = Lowest(seat, [](CardCode c) { return c != QueenOfHearts; });
    if (slot < 0) slot = Lowest(seat, [](CardCode) { return true; });
  } else {
    const int lead = f.LeadSuit;
    int top = 0;
    for (int s = 0; s < SeatCount; ++s) {
      const CardCode c = f.CardRows[PlayedRow][s];
      if (IsPlainCard(c) && CardSuit(c) == lead) top = std::max(top, CardRank(c));
    }
    const int queen = SlotOf(seat, QueenOfHearts);
    // A king or an ace of hearts already lies there: the queen goes under it.
    if (lead == SuitHearts && queen >= 0 && top >= RankQueen) slot = queen;
    // Else the highest card that stays below the best one.
    for (int rank = top; slot < 0 && rank >= RankTwo; --rank)
      slot = Lowest(seat, [&](CardCode c) { return CardSuit(c) == lead && CardRank(c) == rank; });
    if (slot < 0)
      slot = Lowest(seat, [&](CardCode c) { return CardSuit(c) == lead && c != QueenOfHearts; });
    if (slot < 0) slot = Lowest(seat, [&](CardCode c) { return CardSuit(c) == lead; });
    if (slot < 0) slot = queen;
    // The highest card of any suit.
    for (int rank = RankAce; slot < 0 && rank >= RankTwo; --rank)
      slot = Lowest(seat, [&](CardCode c) { return CardRank(c) == rank; });
  }
  if (slot < 0) return 1;
  TrickPlayCard(seat, slot);
  return 0;
}

int ReversiChooseDiscard(int seat) {
  TForm1& f = F();
  const int32_t* hand = f.CardRows[seat];
  auto mark = [&](int rank) {
    for (int s = 0; s < DiscardSlots; ++s) {
      if (IsPlainCard(hand[s]) && CardRank(hand[s]) == rank && hand[s] != QueenOfHearts) {
        f.RowRaised[seat][s] = 1;
        return true;
      }
    }
    return false;
  };
  for (int rank = RankNine; rank >= RankTwo; --rank)
    if (mark(rank)) return 1;
  for (int rank = RankAce; rank >= RankTwo; --rank)
    if (mark(rank)) return 1;
  return 0;
}

namespace {

int ReversiTrickWinner() {
  TForm1& f = F();
  if (TrickCardCount() < SeatCount) return 0;
  f.Turn = TrickWinner(NoSuit);
  for (int s = 0; s < SeatCount; ++s) f.HandTallies[f.Turn] += Points(f.CardRows[PlayedRow][s]);
  return 1;
}

}  // namespace

void ReversiIdle() { FourPlayerIdle(kTable, [] { TrickTableStep(kTrick); }, SettleStep); }

void ReversiMouseDown(int x, int y) {
  TForm1& f = F();
  if (!AutoPlayOn() && f.Phase == PhasePlay &&
      (f.PhaseStep == StepHumanDiscard || f.PhaseStep == StepDiscardPrompt)) {
    const int s = HandSlotAt(HumanSeat, x, y);
    if (s < 0 || s >= DiscardSlots) return;
    // One click discards: there is no taking it back.
    f.RowRaised[HumanSeat][s] = 1;
    SetTickDelay(1);
    Redraw();
    f.PhaseStep = StepDiscardShown;
    return;
  }
  HeartsMouseDown(x, y, 0);
}
