// Ninety-Nine (９９, game 70): three cards each; in turn a seat plays one
// onto the pile, adding its value to a running total, and draws again. The
// seat whose card brings the total to 100 or more pays 3 chips and every
// other seat gets 1. A jack turns the direction of play round; the ace of
// spades and the ace of clubs are free aces that bring the total to 99. Each
// seat starts a match with 6 chips; the match ends once a seat has fewer
// than 1, and the most chips wins.
//
// Rows 0 to 3 slots 0 to 2 are the hands, Deck the stock, TablePile every
// card played this deal (the centre pile's place). PileLayers holds the
// running total as last drawn, SeatFlags[suit] the value a free ace of that
// suit was given, PlayCounter the direction (1 reversed), TrumpSuit the card
// just played, Scores the chips. Turn carries over: the seat that paid last
// starts the next deal.
#include <QRect>
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/ninety_nine.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/shedding.h"

namespace {

void NinetyNineDrawStatus(int turn, int mode, int reversed);
void NinetyNineDrawTable();

constexpr int HandSlots = 3;
constexpr int DealCards = 12;
constexpr int32_t StartChips = 6;
constexpr int32_t FreeAce = 100;
constexpr int32_t Limit = 99;

constexpr int32_t kValues[13] = {2, 0, 0, 5, 6, 7, 8, 99, -10, 10, 10, 10, 1};

bool IsFreeAce(CardCode c) { return IsPlainCard(c) && NinetyNineCardValue(c) == FreeAce; }

void DrawTable() {
  RedrawTable();
  NinetyNineDrawTable();
  DrawStock52(530, 270, 0);
  DrawFourHands();
}

void DrawStatus(int seat, int mode) { NinetyNineDrawStatus(seat, mode, F().PlayCounter); }

void StartMatch() {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), StartChips);
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  ResetPlayFields(NoSuitYet);
  f.Turn = 0;
}

void StartDeal() {
  TForm1& f = F();
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  std::fill(std::begin(f.RowFaceUp[PlayedRow]), std::end(f.RowFaceUp[PlayedRow]), 1);
  EmptyTablePile();
  f.LeadSuit = NoSuitYet;
  f.PlayCounter = 0;
  f.TrumpSuit = 0;
}

constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}};

// The marker turns with the direction of play.
int TurnIcon() { return F().PlayCounter != 0 ? IconTurnReverse : IconTurn; }

// Every seat's hand fills from slot 0; the seat that paid last is served
// first.
const FourPlayerGame kGame{.Deal = FourPlayerDeal::FromTurn,
                           .DealSize = DealCards,
                           .StockX = 530,
                           .StockY = 270,
                           .DrawStatus = DrawStatus,
                           .Order = ComputerOrder::FirstOfTheBest,
                           .KeepsTurn = true,
                           .DrawTable = DrawTable,
                           .StartMatch = StartMatch,
                           .StartDeal = StartDeal,
                           .HumanMove = kHumanSteps,
                           .TurnIcon = TurnIcon};

int NextSeat(int seat) {
  return F().PlayCounter == 0 ? (seat + 1) % SeatCount : (seat + SeatCount - 1) % SeatCount;
}

// The value a free ace played now is given: the total to 99 exactly, within
// 0 and 99.
void SetFreeAceValue(CardCode c) {
  F().SeatFlags[CardSuit(c)] = std::clamp(Limit - NinetyNineTotal(), 0, Limit);
}

void Raise(int seat, int slot) {
  const CardCode c = F().CardRows[seat][slot];
  if (IsFreeAce(c)) SetFreeAceValue(c);
  F().RowRaised[seat][slot] = 1;
}

void CloseUpHands() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t* row = f.CardRows[seat];
    std::stable_partition(row, row + HandSlots, [](int32_t c) { return c != NoCard; });
    for (int s = 0; s < HandSlots; ++s) f.RowRaised[seat][s] = 0;
  }
}

void RedrawActing() { FourPlayerRedrawActing(kGame, F().Turn, F().Turn); }

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepEndTest:
      FourPlayerResolveOr(NinetyNineTotal() >= Limit + 1, StepChoose);
      break;
    case StepChoose:
      if (FourPlayerWaitForHuman(kGame)) break;
      NinetyNineChooseCard(f.Turn);
      f.PhaseStep = StepLay;
      break;
    case StepLay:
      RedrawActing();
      f.TrumpSuit = TakeRaisedCard(f.Turn, HandSlots);
      if (f.TrumpSuit != NoCard) AppendCard(f.TablePile, f.TrumpSuit);
      f.PhaseStep = StepLaid;
      break;
    case StepLaid: {
      PlaySoundEffect(SoundCard);
      RedrawActing();
      CloseUpHands();
      const CardCode c = f.TrumpSuit;
      f.PhaseStep = StepRefill;
      if (IsPlainCard(c) && CardRank(c) == RankJack && NinetyNineTotal() <= Limit) {
        f.PlayCounter = (f.PlayCounter + 1) % 2;
        f.PhaseStep = StepReverse;
      } else if (IsFreeAce(c)) {
        f.PhaseStep = StepFreeAce;
      }
      break;
    }
    case StepRefill:
      RedrawActing();
      if (NinetyNineTotal() > Limit) {
        f.PhaseStep = StepEndTest;  // the seat that played pays
        break;
      }
      if (PileCount(f.Deck) > 0) {
        AppendCard(f.CardRows[f.Turn], PopCard52(f.Deck));
        f.PhaseStep = StepDrawn;
      } else {
        f.PhaseStep = StepNoStock;
      }
      f.Turn = NextSeat(f.Turn);
      break;
    case StepDrawn:
    case StepNoStock:
      if (f.PhaseStep == StepDrawn) PlaySoundEffect(SoundCard);
      FourPlayerRedraw(kGame, f.Turn);
      CloseUpHands();
      f.PhaseStep = StepEndTest;
      break;
    case StepFreeAce:
    case StepReverse:
      SetTickDelay(90);
      WriteCaption(250, 80 * f.Turn + 13, 36,
                   f.PhaseStep == StepFreeAce ? std::to_string(f.SeatFlags[CardSuit(f.TrumpSuit)])
                                              : std::string("Reverse"),
                   Stand::UntilNextStep);
      f.PhaseStep = StepRefill;
      break;
    default:
      break;
  }
}

// The end of the deal: the seat that played last pays.
void Pay() {
  TForm1& f = F();
  SetTickDelay(15);
  const int payer = f.Turn;
  for (int seat = 0; seat < SeatCount; ++seat) f.Scores[seat] += seat == payer ? -3 : 1;
  auto row = [payer](int seat) { return seat == payer ? PortraitBeaten : PortraitWinner; };
  FourPlayerRedraw(kGame, f.Turn, row(0), row(1), row(2));
  bool over = false;
  for (int32_t chips : f.Scores) over = over || chips < 1;
  if (over)
    f.PhaseStep = SettleEndTestStep;
  else
    FourPlayerDealOver(DealEndSound::Score, 15);
}

}  // namespace

int NinetyNineCardValue(CardCode c) {
  if (!IsPlainCard(c)) return 0;
  if (CardRank(c) == RankAce && (CardSuit(c) == SuitSpades || CardSuit(c) == SuitClubs))
    return FreeAce;
  return kValues[CardRank(c)];
}

int NinetyNineTotal() {
  const TForm1& f = F();
  int total = 0;
  for (int i = 0; i < JokerCode; ++i) {
    const CardCode c = f.TablePile[i];
    if (!IsPlainCard(c)) continue;
    total += IsFreeAce(c) ? f.SeatFlags[CardSuit(c)] : NinetyNineCardValue(c);
  }
  return total;
}

namespace {

void NinetyNineDrawStatus(int turn, int mode, int reversed) {
  DrawSeatStatus(-1, mode);
  DrawTurnMarker(turn, reversed ? IconTurnReverse : IconTurn);
}

void NinetyNineDrawTable() {
  TForm1& f = F();
  f.PileLayers = NinetyNineTotal();
  DrawNumber9(f.PileLayers, 410, 25, 0, 0);
  DrawCentrePile();
  for (int j = HandSlots - 1; j >= 0; --j) {
    const CardCode c = f.CardRows[HumanSeat][j];
    if (!IsPlainCard(c)) continue;
    if (!IsFreeAce(c)) {
      DrawNumber9(NinetyNineCardValue(c), 35 * j + 5, 320, 0, 0);
      continue;
    }
    // A free ace's value is only known once it is played: two dashes.
    if (!f.TableBackBuffer || !f.GlyphSheet) continue;
    for (int dx : {114, 125})
      CopyRectPlain(*f.TableBackBuffer, QRect(35 * j + dx, 320, 13, 13), *f.GlyphSheet,
                    QRect(110, 0, 10, 13));
  }
  f.BackBufferDirty = 1;
}

}  // namespace

// The computer's card: one that makes the total exactly 99 (a free ace
// always does), else the first whose value keeps the total below 99; the
// cards that count nothing or lower the total are kept for later, a seat
// with a low face number playing them more readily. Returns 1 when the seat
// holds no card.
int NinetyNineChooseCard(int seat) {
  TForm1& f = F();
  const int32_t* hand = f.CardRows[seat];
  const int room = Limit - NinetyNineTotal();
  const int face = f.OpponentFaces[seat];
  auto has = [hand](int s) { return IsPlainCard(hand[s]); };
  auto v = [hand](int s) { return NinetyNineCardValue(hand[s]); };
  for (int s = 0; s < HandSlots; ++s) {
    if (has(s) && (IsFreeAce(hand[s]) || v(s) == room)) {
      Raise(seat, s);
      return 0;
    }
  }
  for (int s = 0; s < HandSlots; ++s) {
    if (has(s) && v(s) >= 1 && v(s) < room) {
      Raise(seat, s);
      return 0;
    }
  }
  if (RandomRange(0, face) < 3) {
    for (int s = 1; s < HandSlots; ++s) {
      if (has(s) && v(s) < room) {
        Raise(seat, s);
        return 0;
      }
    }
  }
  const bool fromTheEnd = RandomRange(0, face) < 3;
  for (int i = 0; i < HandSlots; ++i) {
    const int s = fromTheEnd ? HandSlots - 1 - i : i;
    if (has(s) && v(s) < room) {
      Raise(seat, s);
      return 0;
    }
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int s = RandomRange(0, HandSlots - 1);
    if (has(s)) {
      Raise(seat, s);
      return 0;
    }
  }
  const bool downward = RandomRange(0, face) < 3;
  for (int i = 0; i < HandSlots; ++i) {
    const int s = downward ? HandSlots - 1 - i : i;
    if (has(s)) {
      Raise(seat, s);
      return 0;
    }
  }
  return 1;
}

void NinetyNineIdle() {
  FourPlayerIdle(kGame, PlayStep, [] { SettleThenEndTest(kGame, Pay); });
}

void NinetyNineMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  for (int j = HandSlots - 1; j >= 0; --j) {
    if (!IsPlainCard(f.CardRows[HumanSeat][j])) continue;
    if (!PointInRect(x, y, 110 + 11 * j, 248, 163 + 11 * j, 315)) continue;
    SetTickDelay(1);
    Raise(HumanSeat, j);
    f.PhaseStep = StepLay;
    return;
  }
}
