// Page One (ページ・ワン, game 55): four cards each from 53 (the joker among
// them), played in tricks. A seat follows the led suit or draws from the
// stock until it can; the joker may always be played and takes the trick.
// A seat down to one card must have said PAGE ONE: the human presses the
// button while he holds two, and a human who forgets is shown "MISS !" and
// draws five. The first seat to play its last card scores the cards left in
// the other hands; the match ends once a score reaches 20.
//
// Rows 0 to 3 are the hands, row 4 the trick, Deck the stock and TablePile
// the tricks gathered, which become the stock again when it runs out.
// TrumpSuit is the human's PAGE ONE (1 said), MoveResult 1 when the seat to
// play must draw, PlayCounter the penalty draws still to make, RedealsLeft 1
// once a trick lies on TablePile.
#include "engine/engine.h"
#include "games/common/label_buttons.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/page_one.h"
#include "games/four_player/shedding/rules.h"
#include "games/four_player/shedding/shedding.h"
#include "games/four_player/tricks/trick.h"

namespace {

constexpr int HandSlots = 53;
constexpr int32_t MatchPoints = 20;
constexpr int32_t MissDraws = 5;
constexpr HitRect PageOneButton = ButtonRect(ButtonLeft);

void DrawTable() {
  RedrawTable();
  DrawStock53(530, 150, 0);
  DrawFourHands();
  DrawPlayedCards();
  DrawButton(LabelPageOne, F().TrumpSuit == 1 ? 1 : 0, PageOneButton.Left, PageOneButton.Top);
}

void StartMatch() {
  TForm1& f = F();
  ResetPlayFields(NoSuit);
  f.TrumpSuit = 0;
}

void StartDeal() {
  StartMatch();
  for (int32_t& up : F().RowFaceUp[PlayedRow]) up = 1;
}

constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}};

const FourPlayerGame kGame{.DeckSize = 53,
                           .DealSize = 16,
                           .StockX = 530,
                           .DrawTable = DrawTable,
                           .StartMatch = StartMatch,
                           .StartDeal = StartDeal,
                           .HumanMove = kHumanSteps};

int SlotOf(int seat, CardCode card) {
  for (int s = 0; s < HandSlots; ++s)
    if (F().CardRows[seat][s] == card) return s;
  return -1;
}

bool TrickHoldsJoker() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (F().CardRows[PlayedRow][seat] == JokerCode) return true;
  return false;
}

// The lowest (or highest) plain card of the hand, of `suit` unless it is
// NoSuit; of equal ranks the first slot. -1 for none.
int RankedSlot(int seat, bool highest, int32_t suit) {
  for (int i = 0; i <= RankAce; ++i) {
    const int rank = highest ? RankAce - i : i;
    for (int s = 0; s < HandSlots; ++s) {
      const CardCode c = F().CardRows[seat][s];
      if (IsPlainCard(c) && CardRank(c) == rank && (suit == NoSuit || CardSuit(c) == suit))
        return s;
    }
  }
  return -1;
}

// The joker takes the trick; else the highest card, every card being of
// the led suit.
int TrickTaker() {
  const int32_t* trick = F().CardRows[PlayedRow];
  for (int seat = 0; seat < SeatCount; ++seat)
    if (trick[seat] == JokerCode) return seat;
  return TrickWinner(NoSuit);
}

bool HumanAtTheTable() { return F().Turn == HumanSeat && !AutoPlayOn(); }

// A call written on the window, standing through a pause of `ticks`.
void Call(int x, int y, int points, const char* text, int ticks) {
  WriteCaption(x, y, points, text, Stand::UntilNextStep);
  SetTickDelay(ticks);
}

// The computer seat that took the trick (or went out) in row 2, the others
// in row 4; all three in row 4 for the human.
void RedrawTaker() {
  const int taker = F().Turn;
  auto row = [taker](int seat) { return seat == taker ? PortraitWinner : PortraitBeaten; };
  FourPlayerRedraw(kGame, taker, row(0), row(1), row(2));
}

// The stock runs out: the gathered tricks, shuffled, become the stock.
void ReformStock() {
  TForm1& f = F();
  for (int s = 0; s < HandSlots; ++s) {
    f.Deck[s] = f.TablePile[s];
    f.TablePile[s] = NoCard;
  }
  ShuffleDeck53();
  CutDeck53();
  CompactCards53(f.Deck);
  f.RedealsLeft = 0;
}

bool Empty(const int32_t* pile) { return CardsIn(pile, HandSlots) == 0; }

void DrawStep() {
  TForm1& f = F();
  SetTickDelay(HumanAtTheTable() ? 5 : 10);
  if (Empty(f.Deck) && Empty(f.TablePile)) {
    // The human's click on the stock was his move: the marker leaves him.
    f.PhaseStep = StepNoGame;
    FourPlayerRedraw(kGame, f.Turn);
    return;
  }
  if (Empty(f.Deck)) ReformStock();
  // A PAGE ONE does not survive a draw.
  if (f.Turn == HumanSeat) f.TrumpSuit = 0;
  PushCard53(f.CardRows[f.Turn], PopCard53(f.Deck));
  PlaySoundEffect(SoundCard);
  FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
  // The fifth penalty card ends the seat's turn; a plain draw does not.
  if (f.PlayCounter == 1) f.Turn = TrickNextSeat();
  if (f.PlayCounter > 0) f.PlayCounter -= 1;
  f.PhaseStep = f.PlayCounter > 0 ? StepDraw : StepShown;
}

void AfterPlay() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  FourPlayerRedrawActing(kGame, f.Turn, f.Turn);
  CompactCards53(f.CardRows[f.Turn]);
  const int n = SeatCardsIn(f.Turn, HandSlots);
  if (n == 0) {
    f.PhaseStep = StepStop;
    return;
  }
  if (n == 1 && HumanAtTheTable() && f.TrumpSuit != 1) {
    f.PhaseStep = StepMiss;  // the turn stays for the penalty
    return;
  }
  f.PhaseStep = n == 1 ? StepPageOne : StepShown;
  f.Turn = TrickNextSeat();
}

void PlayStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepTrickFull:
      FourPlayerResolveOr(TrickCardCount() == SeatCount, StepChoose);
      break;
    case StepChoose:
      if (ComputerChose(kGame, PageOneChooseCard))
        f.PhaseStep = f.MoveResult == 1 ? StepDraw : StepPlayed;
      break;
    case StepPlayed:
      AfterPlay();
      break;
    case StepDraw:
      DrawStep();
      break;
    case StepShown:
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = StepTrickFull;
      break;
    case StepNoGame:
      // Nothing left to draw: the hand is given up without scores.
      Call(180, 330, 48, "NO GAME", 30);
      PlaySoundEffect(SoundCall);
      FourPlayerDealOver();
      break;
    case StepPageOne:
      Call(170, 337, 36, "PAGE ONE", 60);
      PlaySoundEffect(SoundCall);
      f.PhaseStep = StepShown;
      break;
    case StepStop:
      Call(180, 330, 48, "STOP !", 60);
      f.Phase = PhaseResolve;
      f.PhaseStep = StepScore;
      break;
    case StepMiss:
      Call(180, 330, 48, "MISS !", 60);
      f.PlayCounter = MissDraws;
      f.PhaseStep = StepDraw;
      break;
    default:
      break;
  }
}

void ResolveStep() {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case StepTaker:
      f.Turn = TrickTaker();
      f.PhaseStep = StepTake;
      break;
    case StepTake:
      // A computer's trick is shown a little longer.
      SetTickDelay(f.Turn == HumanSeat ? 30 : 60);
      RedrawTaker();
      for (int seat = 0; seat < SeatCount; ++seat)
        PushCard53(f.TablePile, f.CardRows[PlayedRow][seat]);
      TrickClear();
      f.RedealsLeft = 1;
      f.PhaseStep = StepNextTrick;
      break;
    case StepScore: {
      SetTickDelay(30);
      for (int seat = 0; seat < SeatCount; ++seat)
        if (seat != f.Turn) f.Scores[f.Turn] += SeatCardsIn(seat, HandSlots);
      RedrawTaker();
      bool over = false;
      for (int32_t s : f.Scores) over = over || s >= MatchPoints;
      if (over)
        f.PhaseStep = StepMatchEnd;
      else
        FourPlayerDealOver(DealEndSound::Score, 30);
      break;
    }
    case StepMatchEnd:
      ScoresEndTest(kGame);
      break;
    case StepNextTrick:
      SetTickDelay(10);
      FourPlayerRedraw(kGame, f.Turn);
      f.Phase = PhasePlay;
      f.PhaseStep = StepTrickFull;
      break;
    default:
      break;
  }
}

}  // namespace

int PageOneChooseCard(int seat) {
  TForm1& f = F();
  const int n = SeatCardsIn(seat, HandSlots);
  const int joker = SlotOf(seat, JokerCode);
  // The joker cannot be a seat's last card.
  if (n == 0 || (n == 1 && joker >= 0)) return 1;
  if (seat == HumanSeat && n == 2) f.TrumpSuit = 1;
  int slot = -1;
  if (n == 2 && joker >= 0) {
    slot = joker;
  } else if (f.LeadSuit != NoSuit) {
    slot = RankedSlot(seat, RandomRange(0, 2) != 1, f.LeadSuit);
    if (slot < 0) slot = joker;
    if (slot < 0) return 1;
  } else if (TrickHoldsJoker()) {
    slot = RankedSlot(seat, false, NoSuit);
  } else {
    slot = joker >= 0 ? joker : RankedSlot(seat, true, NoSuit);
  }
  if (slot < 0) return 1;
  TrickPlayCard(seat, slot);
  return 0;
}

void PageOneIdle() { FourPlayerIdle(kGame, PlayStep, ResolveStep); }

void PageOneMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  const int n = SeatCardsIn(HumanSeat, HandSlots);
  const bool onlyJoker = n == 1 && SlotOf(HumanSeat, JokerCode) >= 0;
  if (f.TrumpSuit == 0 && n == 2 && PointInRect(x, y, PageOneButton)) {
    SetTickDelay(1);
    f.TrumpSuit = 1;
    FourPlayerRedraw(kGame, f.Turn);
  }
  const bool cannotFollow = f.LeadSuit != NoSuit && HandSuitCount(HumanSeat, f.LeadSuit) == 0 &&
                            SlotOf(HumanSeat, JokerCode) < 0;
  if (PointInRect(x, y, f.StockRect) && (cannotFollow || onlyJoker)) {
    SetTickDelay(1);
    f.PhaseStep = StepDraw;
    return;
  }
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0) return;
  const CardCode c = f.CardRows[HumanSeat][s];
  if (f.LeadSuit != NoSuit && c != JokerCode && CardSuit(c) != f.LeadSuit) return;
  if (onlyJoker) return;
  SetTickDelay(1);
  TrickPlayCard(HumanSeat, s);
  f.PhaseStep = StepPlayed;
}
