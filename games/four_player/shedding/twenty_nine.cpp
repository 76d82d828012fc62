// Twenty-Nine (２９, game 60): each seat in turn plays one card onto the
// centre pile, whose running total may not pass 29; a seat with no card
// that fits passes. Bringing the total to exactly 29 scores a point and the
// scorer starts the next pile; when all four have passed, the seat that
// passed first starts it. The deal, which is the match, ends once a hand is
// empty or the cards left can no longer reach 29.
//
// Card values: two to ten at face value, jack, queen, king and ace 1.
// TrumpSuit holds the seat that passed first on the current pile.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/shedding.h"
#include "games/four_player/shedding/twenty_nine.h"

namespace {

constexpr int Target = 29;
constexpr int HandSlots = 13;
constexpr HitRect PassButton{330, 300, 390, 315};
constexpr int HumanPassY = 300;

bool Passed(int seat) { return F().SeatFlags[seat] != 0; }

int PileTotal() {
  int total = 0;
  for (const int32_t card : F().TablePile)
    if (card != NoCard) total += TwentyNineValue(card);
  return total;
}

int HandsTotal() {
  int total = 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < 52; ++s)
      if (F().CardRows[seat][s] != NoCard) total += TwentyNineValue(F().CardRows[seat][s]);
  return total;
}

bool AnyHandEmpty() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (SeatHandEmpty(seat)) return true;
  return false;
}

void DrawTwentyNinePile() {
  TForm1& f = F();
  f.PileLayers = PileTotal();
  DrawNumber2(f.PileLayers, 470, 25, 0, 0);
  DrawCentrePile();
}

void DrawTable() {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawTwentyNinePile();
  DrawFourHands();
  DrawPlayedCards();
  DrawPassLabels(HumanPassY);
}

void StartDeal() {
  TForm1& f = F();
  CentrePileStartDeal();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  f.PileLayers = 0;
}

constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}};

const FourPlayerGame kGame{
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartDeal = StartDeal,
    .MatchSetUp = CentrePileMatchSetUp,
    .HumanMove = kHumanSteps,
};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

bool CardFits(CardCode card, int room) { return card != NoCard && TwentyNineValue(card) <= room; }

void PlayStepOf() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepCheck: {
      bool over = false;
      if (Passed(0) && Passed(1) && Passed(2) && Passed(3)) {
        std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
        f.Turn = f.TrumpSuit;
        ClearCentrePile();
        f.PileLayers = 0;
        over = HandsTotal() < Target;
      }
      FourPlayerResolveOr(over || AnyHandEmpty(), StepChoose);
      break;
    }
    case StepChoose:
      if (ComputerChose(kGame, TwentyNineChooseCard))
        f.PhaseStep = f.MoveResult == 0 ? StepPlayed : StepPassed;
      break;
    case StepPlayed:
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      CompactCards52(f.CardRows[f.Turn]);
      if (PileTotal() == Target) {
        PlaySoundEffect(SoundCall);
        std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
        f.TrumpSuit = 0;
        f.Scores[f.Turn] += 1;
        ClearCentrePile();
        f.PileLayers = 0;
      } else {
        PlaySoundEffect(SoundCard);
        f.Turn = NextSeatInRound(f.Turn, Passed);
      }
      FourPlayerResolveOr(PileTotal() + HandsTotal() < Target || AnyHandEmpty(), StepRedraw);
      break;
    case StepPassed:
      PlaySoundEffect(SoundScore);
      if (!Passed(0) && !Passed(1) && !Passed(2) && !Passed(3)) f.TrumpSuit = f.Turn;
      f.SeatFlags[f.Turn] = 1;
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      CentrePilePassTurn(Passed);
      break;
    case StepRedraw:
      Redraw();
      f.PhaseStep = StepCheck;
      break;
    default:
      break;
  }
}

// The end of the deal: the computers' hands shown.
void ShowHands() {
  TForm1& f = F();
  SetTickDelay(15);
  for (int seat = 0; seat < HumanSeat; ++seat)
    for (int s = 0; s < HandSlots; ++s) f.RowFaceUp[seat][s] = 1;
  Redraw();
  f.PhaseStep = SettleEndTestStep;
}

}  // namespace

int TwentyNineValue(CardCode card) {
  if (!IsPlainCard(card)) return 0;
  const int rank = CardRank(card);
  return rank <= RankTen ? rank - RankTwo + 2 : 1;
}

int TwentyNineChooseCard(int seat) {
  TForm1& f = F();
  const int room = Target - PileTotal();
  int32_t* hand = f.CardRows[seat];
  // Plays the first card of value v that fits; false when there is none.
  auto play = [&](int v) {
    if (v < 1 || v > room) return false;
    for (int s = 0; s < HandSlots; ++s) {
      if (hand[s] == NoCard || TwentyNineValue(hand[s]) != v) continue;
      AppendCard(f.TablePile, hand[s]);
      hand[s] = NoCard;
      return true;
    }
    return false;
  };
  if (play(room)) return 0;
  auto high = [&] {
    for (int v = RandomRange(0, 5); v < RandomRange(7, 10); ++v)
      if (play(10 - v)) return true;
    return false;
  };
  auto low = [&] {
    for (int v = RandomRange(0, 5); v <= 9; ++v)
      if (play(v)) return true;
    return false;
  };
  // The temperament of the face: the first three faces always try their
  // high cards first, the others less and less often.
  if (RandomRange(0, f.OpponentFaces[seat]) < 3) {
    if (high() || low()) return 0;
  } else {
    if (low() || high()) return 0;
  }
  for (int v = 0; v < RandomRange(5, 10); ++v)
    if (play(10 - v)) return 0;
  for (int v = 10; v >= 1; --v)
    if (play(v)) return 0;
  return 1;
}

void TwentyNineIdle() {
  FourPlayerIdle(kGame, PlayStepOf, [] { SettleThenEndTest(kGame, ShowHands); });
}

void TwentyNineMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  const int room = Target - PileTotal();
  int32_t* hand = f.CardRows[HumanSeat];
  if (PointInRect(x, y, PassButton)) {
    if (std::any_of(hand, hand + 52, [room](int32_t c) { return CardFits(c, room); })) return;
    SetTickDelay(1);
    f.PhaseStep = StepPassed;
    return;
  }
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0 || !CardFits(hand[s], room)) return;
  SetTickDelay(1);
  AppendCard(f.TablePile, hand[s]);
  hand[s] = NoCard;
  f.PhaseStep = StepPlayed;
}
