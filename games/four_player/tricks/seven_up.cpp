// Seven Up (セブンアップ, game 99): six cards each and the next turned up
// for trump. Seat 0 stands or begs; after a beg the human gives each
// computer a point or runs the cards: three more each and a new turn-up,
// again while it shows the old trump, until the stock runs short and the
// deal is void. Every hand is cut back to six, six tricks are played with
// the ace of spades above every trump, and points come for playing the
// trump two and ace, for the court cards and aces taken, and to the human
// for every jack turned up. The match ends after a deal in which a seat has
// reached 7; the highest score wins.
//
// TablePile holds the turned-up cards, the latest on top; RowRaised marks
// the cards to discard, which lie in row 5 for the rest of the deal. The
// tricks are the shared TrickTable loop, steps 0 to 5; the steps before
// play are the game's own (StandStep on).
#include "engine/engine.h"
#include "games/common/label_buttons.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/seven_up.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int SevenUpChooseCard(int seat);

constexpr int DiscardRow = 5;
constexpr int HandSize = 6;
constexpr int32_t MatchPoints = 7;
constexpr int32_t NoTrump = 4;
constexpr int RunCards = 3;
// A run needs three cards for each seat and one to turn up.
constexpr int RunStock = 4 * RunCards + 1;
constexpr CardCode AceOfSpades = MakeCard(SuitSpades, RankAce);
constexpr int CaptionPoints = 24;

// The answer buttons: the gift label of the glyph sheet's first label
// column (DrawButton) beside the trump-change label of the second.
constexpr int LabelGift = 15;

bool Dealt() { return !FourPlayerDealing(); }

void DrawTable() {
  DrawTrumpTrickTable(Dealt());
  DrawPileStackTopFace(530, 230, 0);
}

void ClearDiscardsAndTurnUps() {
  TForm1& f = F();
  for (int s = 0; s < 53; ++s) {
    f.CardRows[DiscardRow][s] = NoCard;
    f.RowFaceUp[DiscardRow][s] = 0;
    f.RowRaised[DiscardRow][s] = 0;
    f.TablePile[s] = NoCard;
    f.TablePileFaceUp[s] = 1;
    f.TablePileRaised[s] = 0;
  }
}

void StartMatch() {
  TForm1& f = F();
  f.Turn = 0;
  f.LeadSuit = NoSuit;
  f.TrumpSuit = NoTrump;
  ClearDiscardsAndTurnUps();
}

void StartDeal() {
  TForm1& f = F();
  for (int32_t& up : f.RowFaceUp[PlayedRow]) up = 1;
  f.LeadSuit = NoSuit;
  ClearDiscardsAndTurnUps();
}

void AddPoint(int seat) {
  F().Scores[seat] += 1;
  PlaySoundEffect(SoundChip);
}

// The next card of the stock face up on the turned-up pile; a jack is a
// point for the human.
CardCode TurnUp() {
  TForm1& f = F();
  const CardCode card = PopCard52(f.Deck);
  PushCard52(f.TablePile, card);
  f.TablePileFaceUp[0] = 1;
  if (IsPlainCard(card) && CardRank(card) == RankJack) AddPoint(HumanSeat);
  return card;
}

void AfterDeal() {
  TrickCloseUpHands();
  PlaySoundEffect(SoundCard);
  F().TrumpSuit = CardSuit(TurnUp());
  F().PhaseStep = StandStep;
}

const FourPlayerGame kGame =
    TrickGame(4 * HandSize, nullptr, DrawTable, StartMatch, StartDeal, AfterDeal);

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

void DrawAnswerButtons(int gift, int run) {
  DrawLabelButton(LabelGift, gift, ButtonLeft);
  DrawButtonLabel(LabelTrumpChange, run, ButtonRight.x, ButtonRight.y);
}

int StockCount() { return CardsIn(F().Deck, 52); }

bool IsTrumpCard(CardCode c) { return IsPlainCard(c) && CardSuit(c) == F().TrumpSuit; }

// Playing the trump two or the trump ace is a point.
void TrumpPoints(int seat, CardCode card) {
  if (IsTrumpCard(card) && (CardRank(card) == RankTwo || CardRank(card) == RankAce))
    AddPoint(seat);
}

int ChooseAndScore(int seat) {
  if (SevenUpChooseCard(seat) != 0) return 1;
  TrumpPoints(seat, F().CardRows[PlayedRow][seat]);
  return 0;
}

int TrickPoints(CardCode c) {
  if (!IsPlainCard(c)) return 0;
  int points = 0;
  switch (CardRank(c)) {
    case RankJack:
      points = IsTrumpCard(c) ? 2 : 1;
      break;
    case RankQueen:
      points = 2;
      break;
    case RankKing:
      points = 3;
      break;
    case RankAce:
      points = 4;
      break;
    default:
      break;
  }
  return points;
}

void Judge() {
  TForm1& f = F();
  f.Turn = SevenUpTrickWinner();
  for (int seat = 0; seat < SeatCount; ++seat)
    f.Scores[f.Turn] += TrickPoints(f.CardRows[PlayedRow][seat]);
  TrickRedrawTaker(kGame, f.Turn);
}

int UnmarkedCount(int seat) {
  int n = 0;
  for (int s = 0; s < 52; ++s)
    n += F().CardRows[seat][s] != NoCard && F().RowRaised[seat][s] == 0 ? 1 : 0;
  return n;
}

// The human's discards chosen for him (auto-play, also when it is switched
// on while he is choosing).
void DiscardForHuman() {
  for (int32_t& raised : F().RowRaised[HumanSeat]) raised = 0;
  SevenUpDiscard(HumanSeat);
}

void SortHand(int seat) {
  TForm1& f = F();
  CompactCards52(f.CardRows[seat]);
  SortCardsByRank(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], SeatCardsIn(seat));
}

void OwnStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case StandStep: {
      SetTickDelay(60);
      const bool stands = SevenUpComputerStands(0) == 1;
      WriteCaption(240, 36, CaptionPoints, stands ? "スタンド" : "ペック", Stand::UntilNextStep);
      f.PhaseStep = stands ? DiscardStep : ButtonsStep;
      break;
    }
    case ButtonsStep:
      // The human's answer is taken from this redraw on: the marker shows
      // at his seat.
      f.PhaseStep = AnswerStep;
      if (!FourPlayerComputerPlays(HumanSeat)) FourPlayerAwaitHuman();
      Redraw();
      DrawAnswerButtons(0, 0);
      break;
    case AnswerStep:
      SetTickDelay(60);
      if (FourPlayerComputerPlays(HumanSeat)) {
        const bool gift = SevenUpComputerStands(HumanSeat) == 1;
        WriteCaption(240, 276, CaptionPoints, gift ? "ギフト" : "切り札変更", Stand::UntilNextStep);
        f.PhaseStep = gift ? GiftStep : StockCheckStep;
      } else {
        WriteCaption(120, 336, CaptionPoints, "ギフト or 切り札変更？", Stand::UntilInput);
      }
      break;
    case StockCheckStep:
      if (StockCount() >= RunStock) {
        f.PhaseStep = RunStep;
        break;
      }
      // Too few cards to run: the deal is void; points scored in it stay.
      SetTickDelay(60);
      WriteCaption(120, 336, CaptionPoints, "ゲームが流れました", Stand::UntilNextStep);
      FourPlayerDealOver();
      break;
    case RunStep: {
      SetTickDelay(60);
      PlaySoundEffect(SoundCard);
      for (int seat = 0; seat < SeatCount; ++seat) {
        CompactCards52(f.CardRows[seat]);
        for (int k = 0; k < RunCards; ++k) PushCard52(f.CardRows[seat], PopCard52(f.Deck));
      }
      const int32_t suit = CardSuit(TurnUp());
      if (suit == f.TrumpSuit) {
        f.PhaseStep = StockCheckStep;
      } else {
        f.TrumpSuit = suit;
        f.PhaseStep = DiscardStep;
      }
      Redraw();
      break;
    }
    case GiftStep:
      for (int seat = 0; seat < HumanSeat; ++seat) f.Scores[seat] += 1;
      PlaySoundEffect(SoundChip);
      Redraw();
      f.PhaseStep = DiscardStep;
      break;
    case DiscardStep:
      for (int seat = 0; seat < SeatCount; ++seat) SortHand(seat);
      for (int seat = 0; seat < HumanSeat; ++seat) SevenUpDiscard(seat);
      if (FourPlayerComputerPlays(HumanSeat)) SevenUpDiscard(HumanSeat);
      Redraw();
      f.PhaseStep = SeatCardsIn(HumanSeat) > HandSize ? RemoveStep : 0;
      break;
    case RemoveStep:
      for (int seat = 0; seat < SeatCount; ++seat) MoveMarkedCards(seat, f.CardRows[DiscardRow]);
      PlaySoundEffect(SoundCard);
      Redraw();
      f.PhaseStep = CloseUpStep;
      break;
    case CloseUpStep:
      TrickCloseUpHands();
      Redraw();
      f.PhaseStep = SeatCardsIn(HumanSeat) > HandSize ? PromptStep : 0;
      break;
    case PromptStep:
      SetTickDelay(60);
      f.PhaseStep = MarkStep;
      FourPlayerOpenHumanWait([] { Redraw(); });
      WriteCaption(120, 336, CaptionPoints, "不要カードを捨てて下さい。", Stand::UntilInput);
      break;
    case MarkStep:
      SetTickDelay(10);
      if (FourPlayerComputerPlays(HumanSeat)) {
        DiscardForHuman();
        f.PhaseStep = RemoveStep;
      } else {
        FourPlayerAwaitHuman();
      }
      Redraw();
      break;
    default:
      break;
  }
}

const TrickTable kTrick = {
    .table = &kGame,
    .DealOver = TrickNoCardsLeft,
    .ChooseCard = ChooseAndScore,
    .JudgeDelay = 60,
    .Judge = Judge,
    .Gather = TrickGatherAfterPause,
    .OtherStep = OwnStep,
};

void ResolveStep() {
  TForm1& f = F();
  SetTickDelay(15);
  if (f.PhaseStep != 0) return;
  if (!AnyScoreReaches(MatchPoints)) {
    // The last trick's taker, Turn, is dealt to first and leads.
    FourPlayerDealOver();
    return;
  }
  SetTickDelay(30);
  f.Turn = FourPlayerEndTest(kGame, f.Scores);
}

}  // namespace

int SevenUpComputerStands(int seat) {
  int trumps = 0;
  bool twoOrAce = false;
  for (int s = 0; s < HandSize; ++s) {
    const CardCode c = F().CardRows[seat][s];
    if (!IsTrumpCard(c)) continue;
    ++trumps;
    twoOrAce = twoOrAce || CardRank(c) == RankTwo || CardRank(c) == RankAce;
  }
  return trumps > 3 || twoOrAce ? 1 : 0;
}

void SevenUpDiscard(int seat) {
  TForm1& f = F();
  const int n = SeatCardsIn(seat);
  if (n <= HandSize) return;
  SortHand(seat);
  int marks = n - HandSize;
  auto mark = [&](auto fits) {
    for (int s = 0; s < n && marks > 0; ++s) {
      const CardCode c = f.CardRows[seat][s];
      if (f.RowRaised[seat][s] != 0 || !fits(c)) continue;
      f.RowRaised[seat][s] = 1;
      --marks;
    }
  };
  mark([](CardCode c) { return !IsTrumpCard(c) && CardRank(c) <= RankTen; });
  mark([](CardCode c) { return !(IsTrumpCard(c) && CardRank(c) == RankTwo); });
  mark([](CardCode) { return true; });
}

int SevenUpTrickWinner() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (F().CardRows[PlayedRow][seat] == AceOfSpades) return seat;
  return TrickWinner(F().TrumpSuit);
}

namespace {

int SevenUpChooseCard(int seat) {
  const TForm1& f = F();
  if (SeatCardsIn(seat) == 0) return 1;
  auto any = [](CardCode) { return true; };
  int slot = -1;
  if (f.LeadSuit == NoSuit) {
    slot = TrickSlotOfRank(seat, RankAce, [](CardCode c) { return c == AceOfSpades; });
    if (slot < 0) slot = TrickHighestTrumpFirst(seat, IsTrumpCard);
  } else {
    const int32_t lead = f.LeadSuit;
    auto ofLead = [lead](CardCode c) { return CardSuit(c) == lead; };
    if (TrickLowest(seat, ofLead) >= 0) {
      // A trump on the table is beyond any card of the led suit.
      const int best = TrickTopRank(IsTrumpCard) >= 0 ? static_cast<int>(RankAce)
                                                       : TrickTopRank(ofLead);
      if (best < RankAce)
        slot = TrickHighestAbove(seat, best, ofLead);
      if (slot < 0) slot = TrickLowest(seat, ofLead);
    } else {
      const int t = TrickTopRank(IsTrumpCard);
      slot = TrickHighestAbove(seat, t, IsTrumpCard);
      if (slot < 0) slot = TrickLowest(seat, [](CardCode c) { return !IsTrumpCard(c); });
      if (slot < 0) slot = TrickLowest(seat, any);
    }
  }
  if (slot < 0) return 1;
  TrickPlayCard(seat, slot);
  return 0;
}

}  // namespace

void SevenUpMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Phase != PhasePlay) return;
  if (f.PhaseStep == AnswerStep) {
    const bool gift = OnButton(x, y, ButtonLeft);
    if (!gift && !OnButton(x, y, ButtonRight)) return;
    SetTickDelay(30);
    // The answer is taken: the step moves on before the redraw, so that the
    // marker leaves his seat.
    f.PhaseStep = gift ? GiftStep : StockCheckStep;
    Redraw();
    DrawAnswerButtons(gift ? 1 : 0, gift ? 0 : 1);
    return;
  }
  if (f.PhaseStep == MarkStep) {
    const int slot = HandSlotAt(HumanSeat, x, y);
    if (slot < 0) return;
    f.RowRaised[HumanSeat][slot] ^= 1;
    SetTickDelay(3);
    if (UnmarkedCount(HumanSeat) == HandSize) f.PhaseStep = RemoveStep;
    Redraw();
    return;
  }
  if (!FourPlayerHumanMayAct(kGame)) return;
  const int slot = HandSlotAt(HumanSeat, x, y);
  if (!TrickMayPlay(HumanSeat, slot)) return;
  SetTickDelay(1);
  TrickPlayCard(HumanSeat, slot);
  f.PhaseStep = TrickCardPlayed;
  TrumpPoints(HumanSeat, f.CardRows[PlayedRow][HumanSeat]);
}

void SevenUpIdle() { FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, ResolveStep); }
