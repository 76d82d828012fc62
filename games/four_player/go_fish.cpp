// Go Fish (ゴー・フィッシュ, game 67): five cards each, the other 32 the
// stock. The seat to move names a rank (it may hold it itself) and a seat to
// ask; the asked seat hands over every card of the rank and the asker goes
// on, else "Go Fish !": the asker draws, going on only when the card drawn
// is of the rank asked. A seat with no cards and no stock is out. One deal;
// the most books wins.
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/asking.h"
#include "games/four_player/may_hold.h"
#include "games/common/match.h"

namespace {

constexpr const char* kRankLabels[13] = {"2", "3", "4",  "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
constexpr uint32_t Blue = 0x0000FF;
constexpr int DealCards = 20;

void GoFishRedraw() {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawFourHands();
  DrawRequestBoard(true);
}

const FourPlayerGame kGame{
    .DealSize = DealCards,
    .DrawTable = GoFishRedraw,
    .StartDeal = AskingStartDeal,
    .HumanMove = AskingHumanSteps};

bool IsOut(int seat) { return F().SeatStates[seat] != 0; }

bool StockEmpty() { return PileCount(F().Deck) == 0; }

// Turn to the next seat still in play (three moves at most).
void NextSeatInPlay() {
  TForm1& f = F();
  for (int i = 0; i < 3; ++i) {
    f.Turn = (f.Turn + 1) % SeatCount;
    if (!IsOut(f.Turn)) break;
  }
}

// A seat other than `seat`, drawn at random, that is still in play; -1 when
// every other seat is out.
int DrawSeatInPlay(int seat) {
  bool any = false;
  for (int d = 1; d <= 3; ++d) any = any || !IsOut((seat + d) % SeatCount);
  if (!any) return -1;
  int asked;
  do {
    asked = (seat + RandomRange(1, 3)) % SeatCount;
  } while (IsOut(asked));
  return asked;
}

bool NameFrom(int seat, int from) {
  for (CardCode c = from; c < JokerCode; ++c) {
    if (MayHold(c) == 0) continue;
    const int asked = DrawSeatInPlay(seat);
    if (asked < 0) return false;
    F().PickIndex = c;
    F().PickRow = asked;
    return true;
  }
  return false;
}

bool OfAskedRank(CardCode c) {
  return IsPlainCard(F().PickIndex) && IsPlainCard(c) && CardRank(c) == CardRank(F().PickIndex);
}

// The book test after the asker has taken cards: true for a book.
bool LayBook() {
  TForm1& f = F();
  if (!AuthorsFindBook(f.CardRows[f.Turn])) return false;
  PlaySoundEffect(SoundCard);
  f.Scores[f.Turn] += 1;
  return true;
}

// AskOpen once books remain: a seat with cards asks, one without draws, and
// one with no cards and no stock is out.
AskStep StartAsk() {
  TForm1& f = F();
  if (SeatCardsIn(f.Turn, AskingHandSlots) > 0) return AskName;
  if (!StockEmpty()) return GoFishDraw;
  f.SeatStates[f.Turn] = 1;
  NextSeatInPlay();
  return AskBookLaid;
}

// AskBook on: the asker's book, and "Go Fish !" with its draw.
void OwnStep() {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case AskBook:
      f.PhaseStep = LayBook() ? AskBookLaid : AskOpen;
      AskingCloseUp();
      break;
    case AskBookLaid:
      FourPlayerRedraw(kGame, f.Turn);
      f.PhaseStep = AskOpen;
      break;
    case AskRefused: {
      SetTickDelay(60);
      PlaySoundEffect(SoundScore);
      const int y = 80 * f.PickRow;
      AskingCall(140, y + 28, 139, y + 26, 36, "Go Fish !", CaptionRed);
      f.PhaseStep = GoFishDraw;
      break;
    }
    case GoFishDraw: {
      if (StockEmpty()) {
        SetTickDelay(5);
        f.PhaseStep = AskTurnPasses;
        break;
      }
      PlaySoundEffect(SoundCard);
      const CardCode c = PopCard52(f.Deck);
      AskingTakeFront(f.Turn, c, true);
      if (OfAskedRank(c)) {
        MayHoldHandedTo(c, f.Turn);
        FourPlayerRedraw(kGame, f.Turn);
        AskingCloseUp();
        f.PickIndex = NoCard;
        f.PhaseStep = AskBook;  // the asker goes on
        break;
      }
      // Only the drawer sees what he drew.
      f.RowFaceUp[f.Turn][0] = f.Turn == HumanSeat ? 1 : 0;
      FourPlayerRedraw(kGame, f.Turn);
      f.RowRaised[f.Turn][0] = 0;
      f.PhaseStep = AskTurnPasses;
      break;
    }
    case AskTurnPasses:
      f.PickIndex = NoCard;
      f.PhaseStep = LayBook() ? AskBookLaid : AskOpen;
      NextSeatInPlay();
      AskingCloseUp();
      break;
    default:
      break;
  }
}

// The ask is called by rank alone.
void CallAsk() {
  const int y = 80 * F().PickRow;
  AskingCall(320, y + 15, 318, y + 12, 48, kRankLabels[CardRank(F().PickIndex)], Blue);
}

const AskingRules kRules{
    .game = &kGame,
    .think = ThinkGoFish,
    .thinkFailText = "ThinkAuthors2 Error !",
    .endStep = GoFishDealEnd,
    .startAsk = StartAsk,
    .callAsk = CallAsk,
    .asked = OfAskedRank,
    // A seat with no cards and no stock to draw is out.
    .handEmptied = [](int seat) {
      if (StockEmpty()) F().SeatStates[seat] = 1;
    },
    .ownStep = OwnStep,
};

}  // namespace

const FourPlayerGame& GoFishTable() { return kGame; }

int ThinkGoFish(int seat) {
  TForm1& f = F();
  const int face = f.OpponentFaces[seat];
  f.PickRow = (seat + RandomRange(1, 3)) % SeatCount;
  f.PickIndex = NoCard;
  if (RandomRange(0, face + 2) == 1 && AskingNameKnownCard(seat, RandomRange(0, 25))) return 1;
  const bool anyOut = std::any_of(f.SeatStates, f.SeatStates + SeatCount,
                                  [](int32_t s) { return s != 0; });
  if ((anyOut || RandomRange(0, face + 3) == 2) && AskingNameKnownCard(seat, 0)) return 1;
  if (NameFrom(seat, RandomRange(0, 40))) return 1;
  if (NameFrom(seat, RandomRange(0, 25))) return 1;
  return NameFrom(seat, 0) ? 1 : 0;
}

void GoFishIdle() { AskingIdle(kRules); }
