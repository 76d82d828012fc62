// Black Jack, game 72 (ブラック・ジャック): the three computer seats and the
// human each play their own hand against a dealer at the right of the table,
// who plays by a fixed rule and pays or takes every bet: there is no pot.
// Everyone starts a match with 10 chips and pays an ante of 1 a deal; the
// match ends after the deal that leaves a seat with no chips or with 21 or
// more, and the most chips win it.
//
// Rows 0 to 3 are the hands (slot 1, the second card, dealt face down);
// TablePile slots 0 to 11 the dealer's cards. Scores are the chips,
// HandTallies the bets (ante included), SeatFlags[0..2] the lit states of
// the Draw, Stand and chip buttons, SeatStates the portrait row each seat
// shows after the settlement.
//
// PhasePlay steps: 0 the computer seats' bets, 1 the human's bet (14 after
// a chip click, 15 when the bet reaches its limit), 2 to 4 the dealer's two
// cards, 5 to 7 each seat takes cards and stands, 8 and 9 the dealer plays,
// 10 and 11 the cards shown and settled, 12 and 13 the faces and the end of
// the deal. PhaseResolve is the end of the match.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "games/four_player/entries.h"
#include "games/four_player/banking/dealer_panel.h"
#include "games/four_player/four_player.h"

int BlackJackTotal(const int32_t* hand, int mode);
int BlackJackBonus(const int32_t* hand);
int ComputerStands(int s);
int DealerStands();
void ComputerRaiseBet(int s);

namespace {

TForm1& F() { return *Form1; }

constexpr int HandSlots = 12;
constexpr int32_t StartChips = 10;
constexpr int32_t TopChips = 21;  // a seat that reaches it ends the match
constexpr int32_t HumanBetLimit = 5;
constexpr int32_t BlackJack = 21;

// Button states in SeatFlags.
constexpr int FlagDraw = 0;
constexpr int FlagStand = 1;
constexpr int FlagChip = 2;

// SeatStates: the portrait rows of the settlement.
constexpr int32_t SeatPaid = 2;
constexpr int32_t SeatLost = 4;

// The value of a card as a first card: the ace 11.
constexpr int kFirstValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 11};

// The value of card c in total row r: the ace of suit s counts 11 when bit s
// of r is set, else 1.
int ValueInRow(CardCode c, int r) {
  if (CardRank(c) == RankAce) return (r >> CardSuit(c)) & 1 ? 11 : 1;
  return std::min(kFirstValue[CardRank(c)], 10);
}

int CardsIn(const int32_t* hand) {
  return static_cast<int>(std::count_if(hand, hand + HandSlots, IsPlainCard));
}

// Two cards making 21, both above the ten: an ace with a jack, queen or
// king. An ace with a ten is an ordinary 21.
bool IsBlackJack(const int32_t* hand) {
  if (CardsIn(hand) != 2 || BlackJackTotal(hand, 1) != BlackJack) return false;
  for (int i = 0; i < HandSlots; ++i)
    if (IsPlainCard(hand[i]) && CardRank(hand[i]) <= RankTen) return false;
  return true;
}

void DrawTable() {
  RedrawTable();
  DrawDealerPanel();
  DrawStock52(530, 200, 0);
  DrawFourHands();
}

void StartMatch() {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), StartChips);
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
  f.RedealsLeft = 0;
  f.Turn = 0;
}

// Each seat's first card shows, its second is dealt face down; cards taken
// later show. Then everyone pays the ante.
void StartDeal() {
  TForm1& f = F();
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  for (int s = 0; s < SeatCount; ++s) {
    std::fill(f.RowFaceUp[s], f.RowFaceUp[s] + HandSlots, 1);
    f.RowFaceUp[s][1] = 0;
  }
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
  f.TrumpSuit = 0;
  for (int s = 0; s < SeatCount; ++s) {
    f.Scores[s] -= 1;
    f.HandTallies[s] += 1;
  }
}

const FourPlayerGame kGame = {
    .DeckSize = 52,
    .DealSize = 8,
    .StockX = 530,
    .StockY = 200,
    .StatusMode = 1,
    .HigherBetter = true,
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartMatch = StartMatch,
    .StartDeal = StartDeal,
    // A deal whose ante takes a seat's chips out of range ends the match.
    .DealChipsMin = 0,
    .DealChipsMax = TopChips - 1,
};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }


void WriteTotal(int x, int y, const int32_t* hand, bool red) {
  const uint32_t colour = red ? CaptionRed : CaptionYellow;
  if (IsBlackJack(hand))
    WriteCaption(x, y + 12, 24, "Black Jack", Stand::UntilNextStep, colour);
  else
    WriteCaption(x, y, 36, std::to_string(BlackJackTotal(hand, 1)), Stand::UntilNextStep, colour);
}

// The dealer pays or takes each bet, and every total is written onto the
// window, red for the losers.
void Settle() {
  TForm1& f = F();
  const int32_t* dealer = f.TablePile;
  const int d = BlackJackTotal(dealer, 1);
  const bool dealerBlackJack = IsBlackJack(dealer);
  WriteTotal(430, 133, dealer, d >= 22);
  for (int s = 0; s < SeatCount; ++s) {
    const int32_t* hand = f.CardRows[s];
    const int t = BlackJackTotal(hand, 1);
    const int32_t bet = f.HandTallies[s];
    f.SeatStates[s] = SeatLost;
    f.HandTallies[s] = 0;
    const bool lost =
        t >= 22 || (d > t && d < 22) || (dealerBlackJack && !IsBlackJack(hand));
    if (!lost) {
      f.SeatStates[s] = SeatPaid;
      if (dealerBlackJack || d == t)
        f.Scores[s] += bet;  // a push
      else if (t == BlackJack)
        f.Scores[s] += bet + BlackJackBonus(hand) * bet;
      else
        f.Scores[s] += 2 * bet;
    }
    WriteTotal(250, 80 * s + 13, hand, lost);
  }
}

// One step of the deal's play.
void PlayStep() {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case 0: {
      bool raised = false;
      for (int s = 0; s < HumanSeat; ++s) {
        ComputerRaiseBet(s);
        raised = raised || f.HandTallies[s] > 1;
      }
      if (raised) PlaySoundEffect(SoundChip);
      f.Turn = HumanSeat;
      SetTickDelay(60);
      Redraw();
      f.PhaseStep = 1;
      break;
    }
    case 1:
      if (!FourPlayerComputerPlays(HumanSeat)) {
        SetTickDelay(10);
        Redraw();
        break;
      }
      ComputerRaiseBet(HumanSeat);
      f.SeatFlags[FlagDraw] = 1;
      if (f.HandTallies[HumanSeat] > 1) PlaySoundEffect(SoundChip);
      SetTickDelay(60);
      Redraw();
      f.Turn = 0;
      f.SeatFlags[FlagDraw] = 0;
      f.PhaseStep = 2;
      break;
    case 14:
      SetTickDelay(5);
      Redraw();
      f.PhaseStep = f.HandTallies[HumanSeat] < HumanBetLimit ? 1 : 15;
      break;
    case 15:
      // The bet has reached its limit: the betting ends as if Draw were
      // clicked.
      f.SeatFlags[FlagDraw] = 1;
      SetTickDelay(10);
      Redraw();
      f.Turn = 0;
      f.SeatFlags[FlagDraw] = 0;
      f.PhaseStep = 2;
      break;
    case 2:
      Redraw();
      f.PhaseStep = 3;
      break;
    case 3:
    case 4: {
      const int slot = f.PhaseStep - 3;
      PlaySoundEffect(SoundCard);
      f.TablePile[slot] = PopCard52(f.Deck);
      f.TablePileFaceUp[slot] = 0;
      Redraw();
      f.PhaseStep += 1;
      break;
    }
    case 5:
      if (!FourPlayerComputerPlays(f.Turn)) {
        SetTickDelay(10);
        Redraw();
        break;
      }
      f.PhaseStep = ComputerStands(f.Turn) ? 7 : 6;
      break;
    case 6:
      PlaySoundEffect(SoundCard);
      AppendCard(f.CardRows[f.Turn], PopCard52(f.Deck));
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      // The turn ends at once when even the aces counted low make 21.
      f.PhaseStep = BlackJackTotal(f.CardRows[f.Turn], 0) < BlackJack ? 5 : 7;
      break;
    case 7:
      f.Turn += 1;
      if (f.Turn >= SeatCount) {
        std::fill(f.TablePileFaceUp, f.TablePileFaceUp + HandSlots, 1);
        f.Turn = 0;
        f.PhaseStep = 8;
      } else {
        f.PhaseStep = 5;
        if (f.Turn == HumanSeat) f.RowFaceUp[HumanSeat][1] = 1;
      }
      SetTickDelay(60);
      Redraw();
      break;
    case 8:
      f.PhaseStep = DealerStands() ? 10 : 9;
      break;
    case 9:
      PlaySoundEffect(SoundCard);
      AppendCard(f.TablePile, PopCard52(f.Deck));
      Redraw();
      f.PhaseStep = 8;
      break;
    case 10:
      for (int s = 0; s < HumanSeat; ++s) f.RowFaceUp[s][1] = 1;
      Redraw();
      f.PhaseStep = 11;
      break;
    case 11:
      SetTickDelay(90);
      Settle();
      f.PhaseStep = 12;
      break;
    case 12: {
      bool paid = false;
      for (int32_t state : f.SeatStates) paid = paid || state == SeatPaid;
      if (paid) PlaySoundEffect(SoundChip);
      FourPlayerRedraw(kGame, f.Turn, f.SeatStates[0], f.SeatStates[1], f.SeatStates[2]);
      f.PhaseStep = 13;
      break;
    }
    case 13: {
      bool over = false;
      for (int32_t chips : f.Scores) over = over || chips == 0 || chips >= TopChips;
      f.PhaseStep = 0;
      f.Phase = over ? PhaseResolve : PhaseWaitStart;
      break;
    }
    default:
      break;
  }
}

// The end of the match: the most chips win; among computer seats with the
// most, the lowest seat.
void MatchEndStep() {
  SetTickDelay(15);
  if (F().PhaseStep != 0) return;
  SetTickDelay(30);
  FourPlayerEndTest(kGame, F().Scores);
}

}  // namespace

int BlackJackTotal(const int32_t* hand, int mode) {
  int totals[16] = {};
  for (int r = 0; r < 16; ++r)
    for (int i = 0; i < HandSlots; ++i)
      if (IsPlainCard(hand[i])) totals[r] += ValueInRow(hand[i], r);
  if (mode == 0) return totals[0];
  int best = totals[0];
  for (int t : totals)
    if (t < 22 && t > best) best = t;
  return best;
}

int BlackJackBonus(const int32_t* hand) {
  const int n = CardsIn(hand);
  if (n >= 7) return 5;
  if (n == 6) return 4;
  if (n == 5) return 3;
  if (n != 3) return 1;
  int ranks[3], k = 0;
  for (int i = 0; i < HandSlots; ++i)
    if (IsPlainCard(hand[i])) ranks[k++] = CardRank(hand[i]);
  std::sort(ranks, ranks + 3);
  if (ranks[0] == RankSeven && ranks[2] == RankSeven) return 3;
  if (ranks[0] == RankSix && ranks[1] == RankSeven && ranks[2] == RankEight) return 2;
  return 1;
}

int ComputerStands(int s) {
  const int standOn = RandomRange(0, 4) == 1 ? 16 : 17;
  return BlackJackTotal(F().CardRows[s], 1) >= standOn ? 1 : 0;
}

// The dealer stands on a soft 17.
int DealerStands() { return BlackJackTotal(F().TablePile, 1) >= 17 ? 1 : 0; }

// Up to four chips more on a good first card, now and then one on any card;
// never more chips than the seat holds.
void ComputerRaiseBet(int s) {
  TForm1& f = F();
  const CardCode first = f.CardRows[s][0];
  const bool high = IsPlainCard(first) && kFirstValue[CardRank(first)] > 9;
  auto raise = [&] {
    if (f.Scores[s] <= 0) return;
    f.Scores[s] -= 1;
    f.HandTallies[s] += 1;
  };
  if (high && RandomRange(0, f.OpponentFaces[s]) == 1) raise();
  if (high && RandomRange(0, 2) == 1) raise();
  if (high && RandomRange(0, 4) == 2) raise();
  if (RandomRange(0, 8) == 3) raise();
}

void BlackJackIdle() { FourPlayerIdle(kGame, PlayStep, MatchEndStep); }

// The Draw and Stand buttons while the human takes cards; Draw (bet no
// more) and the chip button while he bets.
void BlackJackMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Turn != HumanSeat || f.Phase != PhasePlay) return;
  const bool onDraw = PointInRect(x, y, 450, 315, 510, 330);
  if (f.PhaseStep == 5 && PointInRect(x, y, 520, 315, 580, 330)) {
    f.SeatFlags[FlagStand] = 1;
    SetTickDelay(20);
    Redraw();
    f.SeatFlags[FlagStand] = 0;
    f.PhaseStep = 7;
  } else if (f.PhaseStep == 5 && onDraw) {
    f.SeatFlags[FlagDraw] = 1;
    SetTickDelay(20);
    Redraw();
    f.SeatFlags[FlagDraw] = 0;
    f.PhaseStep = 6;
  } else if (f.PhaseStep == 1 && onDraw) {
    f.SeatFlags[FlagDraw] = 1;
    SetTickDelay(20);
    Redraw();
    f.Turn = 0;
    f.SeatFlags[FlagDraw] = 0;
    f.PhaseStep = 2;
  } else if (f.PhaseStep == 1 && PointInRect(x, y, 410, 300, 440, 330)) {
    if (f.Scores[HumanSeat] >= 1 && f.HandTallies[HumanSeat] < HumanBetLimit) {
      f.Scores[HumanSeat] -= 1;
      f.HandTallies[HumanSeat] += 1;
      PlaySoundEffect(SoundChip);
    }
    f.SeatFlags[FlagChip] = 1;
    SetTickDelay(10);
    Redraw();
    f.SeatFlags[FlagChip] = 0;
    f.PhaseStep = 14;
  }
}
