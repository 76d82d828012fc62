// Red and Black, game 82 (赤と黒): seats 0 and 2 are the side Red, seats 1
// and 3 (the human) the side Black. Four cards each; the rest of the pack
// and the joker are a stock from which targets are turned. In turn each
// player plays a card against the target: the suits beat each other in a
// cycle (spades beat hearts, hearts clubs, clubs diamonds, diamonds spades),
// the player takes the winning card, whichever it is, and the loser stays
// as the next target; two cards of one colour beat nothing and both leave
// the game. The ace of hearts and the ace of clubs break the cycle: neither
// beats the suit it would, and the suit that would not beat it does. Red
// scores the black cards it has won, Black the red ones; one deal is the
// match, and a tie goes to Red.
//
// Rows 0 to 3 are the hands (slots 0 to 3, never closed up), rows 4 to 7
// the won piles of seats 0 to 3, the card won last in slot 0. TablePile slot
// 0 is the card played, slot 1 the target. While the hands are dealt the
// joker waits in Deck slot 52, outside the cards dealt. SidePot is 1 from
// the deal's second turn on: only then does a freshly turned target that
// wins call a second one. PlayCounter counts the cards out of play.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/dealer_panel.h"
#include "games/four_player/four_player.h"
#include "games/four_player/red_and_black.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int HandSize = 4;
constexpr int WonRow = 4;  // CardRows row WonRow + seat
constexpr int Played = 0, Target = 1;
constexpr int PlayedWins = 0, TargetWins = 1, NeitherWins = 2;
constexpr CardCode AceOfHearts = MakeCard(SuitHearts, RankAce);
constexpr CardCode AceOfClubs = MakeCard(SuitClubs, RankAce);

bool IsSuit(CardCode c, int suit) { return IsPlainCard(c) && CardSuit(c) == suit; }
bool IsSpade(CardCode c) { return IsSuit(c, SuitSpades); }
bool IsHeart(CardCode c) { return IsSuit(c, SuitHearts); }
bool IsDiamond(CardCode c) { return IsSuit(c, SuitDiamonds); }
bool IsClub(CardCode c) { return IsSuit(c, SuitClubs); }
bool IsRed(CardCode c) { return IsPlainCard(c) && CardIsRed(c); }
bool IsBlack(CardCode c) { return IsPlainCard(c) && !CardIsRed(c); }

// Whether `winner` takes `loser`, whichever of the two is the target.
bool Beats(CardCode winner, CardCode loser) {
  if (loser == AceOfHearts && IsClub(winner)) return true;
  if (loser == AceOfClubs && IsDiamond(winner)) return true;
  if (IsHeart(loser) && IsSpade(winner)) return true;
  if (IsClub(loser) && IsHeart(winner) && winner != AceOfHearts) return true;
  if (IsDiamond(loser) && IsClub(winner) && winner != AceOfClubs) return true;
  if (IsSpade(loser) && IsDiamond(winner)) return true;
  return false;
}

bool RedSide(int seat) { return seat == 0 || seat == 2; }

int32_t* Hand(int seat) { return F().CardRows[seat]; }

bool HandsEmpty() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (SeatCardsIn(seat, HandSize) > 0) return false;
  return true;
}

// Takes the first card of the hand that `fits` and returns it, or NoCard.
template <typename Fits>
CardCode TakeFirst(int seat, Fits fits) {
  for (int s = 0; s < HandSize; ++s) {
    const CardCode c = Hand(seat)[s];
    if (c != NoCard && fits(c)) {
      Hand(seat)[s] = NoCard;
      return c;
    }
  }
  return NoCard;
}

// The side's choice against the target: a card that wins a card of its
// scoring colour where the hand allows.
CardCode SideChoice(int seat, CardCode t) {
  const auto is = [](CardCode card) { return [card](CardCode c) { return c == card; }; };
  const auto heartButAce = [](CardCode c) { return IsHeart(c) && c != AceOfHearts; };
  const auto clubButAce = [](CardCode c) { return IsClub(c) && c != AceOfClubs; };
  if (RedSide(seat)) {
    if (t == AceOfHearts || t == AceOfClubs) return TakeFirst(seat, IsBlack);
    if (IsSpade(t)) return TakeFirst(seat, heartButAce);
    if (IsHeart(t)) return TakeFirst(seat, IsSpade);
    if (IsDiamond(t)) return TakeFirst(seat, IsClub);
    const CardCode c = TakeFirst(seat, IsDiamond);
    return c != NoCard ? c : TakeFirst(seat, is(AceOfHearts));
  }
  if (t == AceOfHearts || t == AceOfClubs) return TakeFirst(seat, IsRed);
  if (IsSpade(t)) return TakeFirst(seat, IsDiamond);
  if (IsHeart(t)) return TakeFirst(seat, clubButAce);
  if (IsDiamond(t)) {
    const CardCode c = TakeFirst(seat, IsSpade);
    return c != NoCard ? c : TakeFirst(seat, is(AceOfClubs));
  }
  return TakeFirst(seat, IsHeart);
}

// Without a winning card: one of the target's colour, so that both leave.
CardCode ColourChoice(int seat, CardCode t) {
  if (IsSpade(t)) return TakeFirst(seat, IsBlack);
  if (IsHeart(t) || IsDiamond(t))
    return TakeFirst(seat, [](CardCode c) { return IsRed(c) && c != AceOfHearts; });
  return TakeFirst(seat, [](CardCode c) { return IsBlack(c) && c != AceOfClubs; });
}

// Seats 0, 1 and 2 show their hands face down, the won piles their last
// card; the human's four cards lie apart, the two table cards face to face.
void DrawPlayTable() {
  RedrawTable();
  RedAndBlackDrawTable();
}

// While dealing and at the end (the won piles shown as hands) the table is
// the fanned hands.
void DrawTable() {
  const int phase = F().Phase;
  if (phase == PhasePlay) {
    DrawPlayTable();
    return;
  }
  RedrawTable();
  if (FourPlayerDealing()) DrawStock52(530, 150, 0);
  DrawFourHands();
}

// A fresh deck is made at every set-up: the won piles of seats 1 to 3 (the
// rows the frame does not empty) go with the old one.
void ClearOwnRows() {
  TForm1& f = F();
  for (int r = PlayedRow + 1; r <= WonRow + HumanSeat; ++r)
    std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
  f.PlayCounter = 0;
}

void NewMatch(const FourPlayerGame&) { ClearOwnRows(); }

void StartDeal() {
  TForm1& f = F();
  ClearOwnRows();
  for (int r = 0; r <= WonRow + HumanSeat; ++r) {
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), r >= HumanSeat ? 1 : 0);
    std::fill(std::begin(f.RowRaised[r]), std::end(f.RowRaised[r]), 0);
  }
  std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
  std::fill(std::begin(f.TablePileRaised), std::end(f.TablePileRaised), 0);
  f.LeadSuit = NoCard;
}

// The joker joins the 36 cards left, and the stock is shuffled afresh.
void AfterDeal() {
  TForm1& f = F();
  const CardCode joker = f.Deck[52];
  f.Deck[52] = NoCard;
  if (joker == JokerCode) PushCard52(f.Deck, joker);
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(f.Deck);
}

// The human plays a card of his hand on his turn; with none left, his turn
// passes without him.
bool HumanHoldsCards() { return SeatCardsIn(HumanSeat, HandSize) != 0; }
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepPlay, HumanHoldsCards}};

const FourPlayerGame kGame = {
    .DealSize = SeatCount * HandSize,
    .StockX = 530,
    .StatusMode = NoSeatStatus,
    .PotStart = 0,
    .DrawTable = DrawTable,
    .StartDeal = StartDeal,
    .AfterDeal = AfterDeal,
    .MatchSetUp = NewMatch,
    .HumanMove = kHumanSteps,
};

void Redraw(int row0 = PortraitAtRest, int row1 = PortraitAtRest, int row2 = PortraitAtRest) {
  FourPlayerRedraw(kGame, NoSeatStatus, row0, row1, row2);
}

// "Red" and "Black" over each seat's won pile, shadowed in white.
void WriteSideLabels() {
  for (int seat = 0; seat < SeatCount; ++seat) {
    const int y0 = 44 + 80 * seat;
    const char* word = RedSide(seat) ? "Red" : "Black";
    WriteCaption(171, y0 + 1, 36, word, Stand::UntilNextStep, 0xFFFFFF);
    WriteCaption(170, y0, 36, word, Stand::UntilNextStep, RedSide(seat) ? CaptionRed : 0x000000);
  }
}

// The winner of the two table cards goes to the player's won pile; two
// cards that beat nothing leave the game.
void ResolveCapture() {
  TForm1& f = F();
  const int r = RedAndBlackCaptureWinner();
  if (r == NeitherWins) {
    if (IsPlainCard(f.TablePile[Played]) && IsPlainCard(f.TablePile[Target])) {
      f.TablePile[Played] = NoCard;
      f.TablePile[Target] = NoCard;
      f.PlayCounter += 2;
    }
    return;
  }
  PushCard52(f.CardRows[WonRow + f.Turn], f.TablePile[r]);
  f.TablePile[r] = NoCard;
}

// The next target from the stock; the joker, or a stock run dry, ends the
// deal.
void TurnTarget(int next) {
  TForm1& f = F();
  const CardCode card = PopCard52(f.Deck);
  f.TablePile[Target] = card;
  f.PhaseStep = IsPlainCard(card) ? next : StepJoker;
}

void EndDeal() {
  F().PhaseStep = 0;
  F().Phase = PhaseResolve;
}

// ---- the steps of a turn ----

void StartStep() {
  TForm1& f = F();
  if (HandsEmpty()) return EndDeal();
  WriteSideLabels();
  if (f.Turn == HumanSeat) SetTickDelay(60);
  f.PhaseStep = StepPlay;
}

void PlayCardStep() {
  TForm1& f = F();
  if (SeatCardsIn(f.Turn, HandSize) != 0 && FourPlayerWaitForHuman([] { Redraw(); })) return;
  f.TablePile[Played] = RedAndBlackChooseCard(f.Turn);
  if (f.TablePile[Played] == NoCard)
    EndDeal();
  else
    f.PhaseStep = StepTarget;
}

void TargetStep() {
  PlaySoundEffect(SoundCard);
  Redraw();
  if (F().TablePile[Target] == NoCard)
    TurnTarget(StepFreshTarget);
  else
    F().PhaseStep = StepCapture;
}

void FreshTargetStep() {
  PlaySoundEffect(SoundCard);
  Redraw();
  const int r = RedAndBlackCaptureWinner();
  ResolveCapture();
  F().PhaseStep = r == TargetWins && F().SidePot == 1 ? StepSecondTarget : StepNextTurn;
}

void SecondTargetStep() {
  Redraw();
  TurnTarget(StepSecondCapture);
}

void CaptureStep() {
  if (F().PhaseStep == StepSecondCapture) PlaySoundEffect(SoundCard);
  Redraw();
  ResolveCapture();
  F().PhaseStep = StepNextTurn;
}

void NextTurnStep() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  Redraw();
  f.Turn = (f.Turn + 1) & 3;
  f.SidePot = 1;
  f.PhaseStep = StepLeftover;
}

// The card that lost stays as the next target.
void LeftoverStep() {
  TForm1& f = F();
  if (f.TablePile[Played] != NoCard && f.TablePile[Target] == NoCard) {
    f.TablePile[Target] = f.TablePile[Played];
    f.TablePile[Played] = NoCard;
    PlaySoundEffect(SoundCard);
  }
  Redraw();
  FourPlayerResolveOr(HandsEmpty(), StepPlay);
}

void JokerStep() {
  PlaySoundEffect(SoundCard);
  Redraw();
  EndDeal();
}

constexpr FourPlayerStepFn kSteps[] = {
    StartStep,        PlayCardStep, TargetStep,   FreshTargetStep, SecondTargetStep,
    CaptureStep,      CaptureStep,  NextTurnStep, LeftoverStep,    JokerStep};
static_assert(std::size(kSteps) == StepJoker + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 30); }

int CountWon(int seat, bool (*colour)(CardCode)) {
  int n = 0;
  for (int s = 0; s < 53; ++s) n += colour(Hand(seat)[s]) ? 1 : 0;
  return n;
}

// The won piles are shown as the hands, face up; the cards still in the
// hands are not counted and go back to the stock.
void ShowWonPiles() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    for (int s = 0; s < HandSize; ++s) {
      if (Hand(seat)[s] != NoCard) AppendCard(f.Deck, Hand(seat)[s]);
      Hand(seat)[s] = NoCard;
    }
    int32_t* won = f.CardRows[WonRow + seat];
    std::copy(won, won + 53, Hand(seat));
    std::fill(won, won + 53, NoCard);
    std::fill(std::begin(f.RowFaceUp[seat]), std::end(f.RowFaceUp[seat]), 1);
  }
}

void EndStep() {
  TForm1& f = F();
  SetTickDelay(30);
  if (f.PhaseStep == 0) {
    ShowWonPiles();
    PlaySoundEffect(SoundCard);
    Redraw();
    f.PhaseStep = 1;
    return;
  }
  if (f.PhaseStep != 1) return;
  const int red = CountWon(0, IsBlack) + CountWon(2, IsBlack);
  const int black = CountWon(1, IsRed) + CountWon(HumanSeat, IsRed);
  // The human's side is seats 1 and 3; a loss shows seat 0's face.
  if (red < black) {
    f.Turn = HumanSeat;
    FourPlayerMatchWonBy(HumanSeat, {PortraitBeaten, PortraitWinner, PortraitBeaten}, kGame,
                         NoSeatStatus);
  } else {
    f.Turn = 0;
    FourPlayerMatchWonBy(0, {PortraitWinner, PortraitBeaten, PortraitWinner}, kGame,
                         NoSeatStatus);
  }
}

}  // namespace

int RedAndBlackCaptureWinner() {
  const CardCode p = F().TablePile[Played], t = F().TablePile[Target];
  if (!IsPlainCard(p) || !IsPlainCard(t)) return NeitherWins;
  if (Beats(t, p)) return TargetWins;
  if (Beats(p, t)) return PlayedWins;
  return NeitherWins;
}

int RedAndBlackChooseCard(int p) {
  const CardCode t = F().TablePile[Target];
  const auto any = [](CardCode) { return true; };
  if (t == NoCard) return TakeFirst(p, any);
  CardCode c = SideChoice(p, t);
  if (c == NoCard) c = ColourChoice(p, t);
  if (c == NoCard) c = TakeFirst(p, any);
  return c;
}

void RedAndBlackDrawTable() {
  TForm1& f = F();
  for (int seat = 0; seat < HumanSeat; ++seat) DrawPlayerStack(110, 20 + 80 * seat, 0, seat);
  for (int seat = 0; seat < SeatCount; ++seat)
    DrawPlayerStack(180, 20 + 80 * seat, 0, WonRow + seat);
  f.RowCounts[HumanSeat] = SeatCardsIn(HumanSeat, HandSize);
  for (int s = 0; s < HandSize; ++s) {
    const CardCode c = Hand(HumanSeat)[s];
    if (c == NoCard) continue;
    DrawCard(f.RowFaceUp[HumanSeat][s] == 1 ? c : BackCode, 280 + 55 * s, 270, 0, 0,
             f.RowRaised[HumanSeat][s]);
  }
  for (int k : {Played, Target}) {
    const CardCode c = f.TablePile[k];
    const int x = 360 + 85 * k;
    if (c != NoCard)
      DrawCard(f.TablePileFaceUp[k] == 1 ? c : BackCode, x, 50, 0, 0, f.TablePileRaised[k]);
    else if (f.TablePileFaceUp[k] == 1)
      DrawCard(MarkerCode, x, 50, 0, 0, 1);
  }
  DrawStock52(530, 150, 0);
  DrawTurnMarker(f.Turn);
  f.BackBufferDirty = 1;
}

void RedAndBlackIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void RedAndBlackMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  for (int s = 0; s < HandSize; ++s) {
    const CardCode c = Hand(HumanSeat)[s];
    if (c == NoCard || !PointInRect(x, y, 280 + 55 * s, 270, 333 + 55 * s, 337)) continue;
    f.TablePile[Played] = c;
    Hand(HumanSeat)[s] = NoCard;
    f.PhaseStep = StepTarget;
    return;
  }
}
