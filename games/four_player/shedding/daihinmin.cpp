// Daihinmin (大貧民, game 65): a climbing game. Each seat in turn plays a
// set of one strength that beats the set on the table, or passes; when the
// others have all passed, the last player leads again. The first three out
// earn 15, 5 and 1 points and the titles 大富豪, 富豪 and 貧民, the last
// is the 大貧民. From the second deal on the titles exchange cards before
// play, the computer players are re-seated so that the 大貧民 leads, and
// the match ends once a seat has 70 points.
//
// The match frame would reset SidePot and Turn at every deal; this game
// owns both (SidePot 0 marks a match's first deal), see KeepsSidePot and
// KeepsTurn below. Its computer player is daihinmin_player.cpp.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/centre_pile.h"
#include "games/four_player/shedding/daihinmin.h"
#include "games/four_player/shedding/shedding.h"

namespace {

constexpr int32_t MatchPoints = 70;
// Place points by the number of seats still playing when a seat goes out.
constexpr int32_t PointsWhenOut[5] = {0, 0, PointsHinmin, PointsFugo, PointsDaifugo};
// The titles in playing order from seat 0 after the re-seating.
constexpr int32_t SeatingOrder[4] = {PointsDaihinmin, PointsHinmin, PointsFugo, PointsDaifugo};

constexpr HitRect PassButton{330, 280, 390, 295};
constexpr HitRect PlayButton{330, 300, 390, 315};
constexpr int HumanPassY = 280;

bool Finished(int seat) { return F().HandTallies[seat] != 0; }
bool PassedOrFinished(int seat) { return F().SeatFlags[seat] != 0 || Finished(seat); }

int SeatsStillPlaying() {
  int n = 0;
  for (int seat = 0; seat < SeatCount; ++seat) n += Finished(seat) ? 0 : 1;
  return n;
}

void DrawTable() {
  TForm1& f = F();
  RedrawTable();
  // The stock only while the deal takes from it.
  if (f.Deck[0] != NoCard) DrawStock53(520, 150, 0);
  f.PileLayers = DrawCentrePile();
  DrawFourHands();
  DrawPlayedCards();
  DrawPassLabels(HumanPassY);
  DrawButton(LabelPlay, f.TrumpSuit ? 1 : 0, 330, 300);
}

void StartMatch() {
  TForm1& f = F();
  f.SidePot = 0;
  f.Turn = 0;
  ResetPlayFields(NoCard);
  f.TrumpSuit = 0;
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  std::fill(f.Foundations, f.Foundations + SeatCount, 0);
}

void StartDeal() {
  TForm1& f = F();
  CentrePileStartDeal();
  f.ScratchA[0] = f.ScratchA[1] = 0;
  f.Turn = DaihinminLeader();
}

void AfterDeal() {
  SetTickDelay(1);
  F().PhaseStep = StepNotice;
}

constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}};

const FourPlayerGame kGame{
    .DeckSize = 53,
    .StatusMode = 1,
    .Order = ComputerOrder::FirstOfTheBest,
    .KeepsSidePot = true,
    .KeepsTurn = true,
    .DrawTable = DrawTable,
    .StartMatch = StartMatch,
    .StartDeal = StartDeal,
    .AfterDeal = AfterDeal,
    .MatchSetUp = CentrePileMatchSetUp,
    .HumanMove = kHumanSteps,
};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

void SortHumanHand() {
  TForm1& f = F();
  SortCardsByRank(f.CardRows[HumanSeat], f.RowFaceUp[HumanSeat], f.RowRaised[HumanSeat], 53);
}

// A refused click.
void Miss() {
  SetTickDelay(40);
  WriteCaption(410, 270, 48, "Miss !", Stand::UntilInput);
}

// The raised cards of seat `seat` onto the end of the pile, marked as the
// latest play.
void MoveRaisedToPile(int seat) {
  TForm1& f = F();
  std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
  for (int s = 0; s < DaihinminHandSlots; ++s) {
    if (f.RowRaised[seat][s] == 0) continue;
    f.RowRaised[seat][s] = 0;
    if (f.CardRows[seat][s] == NoCard) continue;
    const int at = static_cast<int>(std::find(f.TablePile, f.TablePile + 53, NoCard) - f.TablePile);
    if (at >= 53) continue;
    f.TablePile[at] = f.CardRows[seat][s];
    f.TablePileRaised[at] = 1;
    f.CardRows[seat][s] = NoCard;
  }
}

void PlayStepOf() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepCheck: {
      int out = 0;
      for (int seat = 0; seat < SeatCount; ++seat) out += PassedOrFinished(seat) ? 1 : 0;
      if (SeatsStillPlaying() < 2) {
        f.Phase = PhaseResolve;
        f.PhaseStep = StepDealOver;
      } else {
        // Everyone else passed or out: the trick is over (StepTrickOver).
        FourPlayerResolveOr(out >= 3, StepChoose);
      }
      break;
    }
    case StepChoose:
      if (!ComputerChose(kGame, DaihinminChoosePlay)) break;
      if (f.MoveResult == 0) {
        f.PhaseStep = StepPlay;
      } else {
        SetTickDelay(5);
        f.SeatFlags[f.Turn] = 1;
        f.PhaseStep = StepAfter;
      }
      break;
    case StepPlay:
      // A play reopens the trick for everyone. The chosen cards are first
      // seen raised in the hand.
      std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
      Redraw();
      MoveRaisedToPile(f.Turn);
      f.TrumpSuit = 0;
      f.PhaseStep = StepAfter;
      break;
    case StepAfter: {
      SetTickDelay(5);
      PlaySoundEffect(SoundCard);
      FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
      const int seat = f.Turn;
      if (!Finished(seat) && SeatHandEmpty(seat))
        f.HandTallies[seat] = PointsWhenOut[SeatsStillPlaying()];
      if (seat == HumanSeat) SortHumanHand();
      CompactCards53(f.CardRows[seat]);
      CentrePilePassTurn(PassedOrFinished);
      break;
    }
    case StepRedraw:
      Redraw();
      f.PhaseStep = StepCheck;
      break;
    case StepNotice:
      if (f.SidePot == 1) {
        SetTickDelay(90);
        WriteCaption(120, 342, 18, "大貧民、貧民、富豪、大富豪のカード交換！",
                     Stand::UntilNextStep);
      } else {
        SetTickDelay(30);
      }
      f.PhaseStep = StepExchange;
      break;
    case StepExchange:
      if (f.SidePot == 1) DaihinminExchange();
      SetTickDelay(60);
      SortHumanHand();
      Redraw();
      f.PhaseStep = StepCheck;
      break;
    default:
      break;
  }
}

void WriteTitles() {
  for (int seat = 0; seat < SeatCount; ++seat) {
    const int32_t points = F().Foundations[seat];
    const char* title = points == PointsDaifugo ? "大富豪"
                        : points == PointsFugo  ? "富豪"
                        : points == PointsHinmin ? "貧民"
                                                 : "大貧民";
    const bool rich = points == PointsDaifugo || points == PointsFugo;
    // The human's title stands below his hand, where it hides none of his
    // cards (the 大貧民 still holds some).
    const int y = seat == HumanSeat ? 318 : 35 + 80 * seat;
    WriteCaption(230, y, 24, title, Stand::UntilNextStep, rich ? CaptionYellow : CaptionRed);
  }
}

void ResolveStepOf() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StepTrickOver:
      SetTickDelay(15);
      for (int seat = 0; seat < SeatCount; ++seat) {
        if (!PassedOrFinished(seat)) {
          f.Turn = seat;
          break;
        }
      }
      ClearCentrePile();
      std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
      f.ScratchA[0] = f.ScratchA[1] = 0;
      f.TrumpSuit = 0;
      Redraw();
      f.Phase = PhasePlay;
      f.PhaseStep = StepCheck;
      break;
    case StepDealOver: {
      SetTickDelay(30);
      const int best = FourPlayerMatchWinner(f.HandTallies, true, ComputerOrder::FirstOfTheBest);
      f.Turn = best;
      f.SidePot = 1;
      bool matchOver = false;
      for (int seat = 0; seat < SeatCount; ++seat) {
        f.Foundations[seat] = f.HandTallies[seat];
        f.Scores[seat] += f.HandTallies[seat];
        f.HandTallies[seat] = 0;
        matchOver = matchOver || f.Scores[seat] >= MatchPoints;
      }
      // The scores shown already hold this deal's points.
      if (best == HumanSeat)
        FourPlayerRedraw(kGame, f.Turn, PortraitBeaten, PortraitBeaten, PortraitBeaten);
      else
        FourPlayerRedraw(kGame, f.Turn, best == 0 ? PortraitWinner : PortraitAtRest,
                         best == 1 ? PortraitWinner : PortraitAtRest,
                         best == 2 ? PortraitWinner : PortraitAtRest);
      f.PhaseStep = matchOver ? StepMatchOver : StepTitles;
      break;
    }
    case StepMatchOver:
      ScoresEndTest(kGame);
      break;
    case StepTitles:
      // The titles stand on the table until the next deal is dealt.
      WriteTitles();
      DaihinminReseat();
      FourPlayerDealOver(DealEndSound::Score, 60);
      break;
    default:
      break;
  }
}

// Takes from seat's hand the first card of the weakest (or strongest)
// strength, never the joker; NoCard when it holds none.
CardCode TakeByStrength(int seat, bool weakest) {
  int32_t* hand = F().CardRows[seat];
  for (int k = 0; k < StrengthTwo; ++k) {
    const int t = weakest ? StrengthWeakest + k : StrengthTwo - k;
    for (int s = 0; s < DaihinminHandSlots; ++s) {
      if (hand[s] == NoCard || DaihinminStrength(hand[s]) != t) continue;
      const CardCode card = hand[s];
      hand[s] = NoCard;
      return card;
    }
  }
  return NoCard;
}

CardCode TakeJokerOrStrongest(int seat) {
  int32_t* hand = F().CardRows[seat];
  for (int s = 0; s < DaihinminHandSlots; ++s) {
    if (hand[s] != NoCard && DaihinminStrength(hand[s]) == StrengthJoker) {
      const CardCode card = hand[s];
      hand[s] = NoCard;
      return card;
    }
  }
  return TakeByStrength(seat, false);
}

int SeatWithTitle(int32_t points) {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (F().Foundations[seat] == points) return seat;
  return -1;
}

// Received cards stand first in the hand, in the order given.
void Receive(int seat, CardCode first, CardCode second = NoCard) {
  int32_t* hand = F().CardRows[seat];
  if (second != NoCard) PushCard53(hand, second);
  if (first != NoCard) PushCard53(hand, first);
}

}  // namespace

int DaihinminLeader() {
  TForm1& f = F();
  if (f.SidePot == 0) return 0;
  int leader = HumanSeat;
  for (int seat : {HumanSeat, 0, 1, 2})
    if (f.Foundations[seat] < f.Foundations[leader]) leader = seat;
  return leader;
}

void DaihinminExchange() {
  TForm1& f = F();
  const int daifugo = SeatWithTitle(PointsDaifugo), fugo = SeatWithTitle(PointsFugo);
  const int hinmin = SeatWithTitle(PointsHinmin), daihinmin = SeatWithTitle(PointsDaihinmin);
  if (daifugo < 0 || fugo < 0 || hinmin < 0 || daihinmin < 0) return;
  int32_t* give = f.WorkArray1;
  give[0] = TakeByStrength(daifugo, true);
  give[1] = TakeByStrength(daifugo, true);
  give[2] = TakeByStrength(fugo, true);
  give[3] = TakeJokerOrStrongest(hinmin);
  give[4] = TakeJokerOrStrongest(daihinmin);
  give[5] = TakeByStrength(daihinmin, false);
  for (int seat = 0; seat < SeatCount; ++seat) CompactCards53(f.CardRows[seat]);
  Receive(daifugo, give[4], give[5]);
  Receive(fugo, give[3]);
  Receive(hinmin, give[2]);
  Receive(daihinmin, give[0], give[1]);
  // The buffer only carried them: every card is in a hand again.
  std::fill(give, give + 6, NoCard);
}

void DaihinminReseat() {
  TForm1& f = F();
  const int32_t* at = std::find(std::begin(SeatingOrder), std::end(SeatingOrder),
                                f.Foundations[HumanSeat]);
  if (at == std::end(SeatingOrder)) return;
  const int human = static_cast<int>(at - SeatingOrder);
  int from[3];
  for (int k = 0; k < 3; ++k) {
    const int32_t wanted = SeatingOrder[(human + 1 + k) % 4];
    from[k] = -1;
    for (int seat = 0; seat < 3; ++seat)
      if (f.Foundations[seat] == wanted) from[k] = seat;
    if (from[k] < 0) return;
  }
  int32_t faces[3], points[3], scores[3];
  for (int seat = 0; seat < 3; ++seat) {
    faces[seat] = f.OpponentFaces[seat];
    points[seat] = f.Foundations[seat];
    scores[seat] = f.Scores[seat];
  }
  for (int k = 0; k < 3; ++k) {
    f.OpponentFaces[k] = faces[from[k]];
    f.Foundations[k] = points[from[k]];
    f.Scores[k] = scores[from[k]];
  }
}

void DaihinminIdle() { FourPlayerIdle(kGame, PlayStepOf, ResolveStepOf); }

void DaihinminMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  if (PointInRect(x, y, PassButton)) {
    SetTickDelay(1);
    for (int s = 0; s < DaihinminHandSlots; ++s) f.RowRaised[HumanSeat][s] = 0;
    if (f.ScratchA[1] == 0) {
      Miss();
      return;
    }
    f.SeatFlags[HumanSeat] = 1;
    f.PhaseStep = StepAfter;
    return;
  }
  if (PointInRect(x, y, PlayButton)) {
    SetTickDelay(1);
    DaihinminCountCards(HumanSeat, true);
    int strength = 0, kinds = 0, cards = 0;
    for (int t = StrengthWeakest; t <= StrengthTwo; ++t) {
      if (f.ScratchB[t - 1] == 0) continue;
      strength = t;
      ++kinds;
    }
    for (int t = StrengthWeakest; t <= StrengthJoker; ++t) cards += f.ScratchB[t - 1];
    const int jokers = f.ScratchB[StrengthJoker - 1];
    if (kinds == 0 && jokers == 1) strength = StrengthJoker;
    const bool aSet = kinds == 1 || (kinds == 0 && jokers == 1);
    const bool beats = f.ScratchA[1] == 0 || (strength > f.ScratchA[0] && cards == f.ScratchA[1]);
    if (!aSet || !beats) {
      Miss();
      return;
    }
    if (f.ScratchA[1] == 0) f.ScratchA[1] = cards;
    f.ScratchA[0] = strength;
    f.TrumpSuit = 1;
    f.PhaseStep = StepPlay;
    return;
  }
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0 || s >= DaihinminHandSlots) return;
  SetTickDelay(5);
  f.RowRaised[HumanSeat][s] = f.RowRaised[HumanSeat][s] ? 0 : 1;
  Redraw();
}
