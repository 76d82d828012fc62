// What Authors and Go Fish share: the book finder, the request board, the
// human's ask, the books of the dealt hands, the ask step up to the hand-over
// and the moving of cards between the hands.
#include "games/common/form.h"
#include "games/four_player/asking.h"

#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/four_player/entries.h"
#include "games/four_player/may_hold.h"
#include "games/common/match.h"

namespace {

// Rank sets the column and suit the row: rank 12 (the ace) of suit 3 stands at x = 430 + 12 * 12 =
// 574, y = 260 + 22 * 3 = 326. Drawing and click test both take their places from here, so they
// stay in step.
constexpr int BoardX = 430, BoardY = 260, CellW = 12, CellH = 22;

int BoardCellX(CardCode c) { return BoardX + CellW * CardRank(c); }
int BoardCellY(CardCode c) { return BoardY + CellH * CardSuit(c); }

// The board's state of every card, as the board shows it.
void RebuildBoard(bool wholeRank) {
  TForm1& f = F();
  // Every card starts as laid in a book, and the passes below overwrite those found in the deck or
  // a hand. What is found nowhere keeps this state.
  std::fill(f.WorkArray1, f.WorkArray1 + JokerCode, BoardInBook);
  for (int i = 0; i < JokerCode; ++i)
    if (IsPlainCard(f.Deck[i])) f.WorkArray1[f.Deck[i]] = BoardElsewhere;
  for (int seat = 0; seat < HumanSeat; ++seat)
    for (int s = 0; s < AskingHandSlots; ++s)
      if (IsPlainCard(f.CardRows[seat][s])) f.WorkArray1[f.CardRows[seat][s]] = BoardElsewhere;
  for (int s = 0; s < AskingHandSlots; ++s)
    if (IsPlainCard(f.CardRows[HumanSeat][s]))
      f.WorkArray1[f.CardRows[HumanSeat][s]] = BoardHumans;
  // The mark is set on the human's own turn only, so a computer's PickIndex does not show on the
  // board.
  if (f.Turn != HumanSeat || !IsPlainCard(f.PickIndex)) return;
  for (CardCode c = 0; c < JokerCode; ++c) {
    const bool named =
        wholeRank ? CardRank(c) == CardRank(f.PickIndex) : c == f.PickIndex;
    // This comes after the pass over the human's hand, so in Go Fish his own cards of the named
    // rank change from BoardHumans to BoardNamed and are drawn with their faces.
    if (named && f.WorkArray1[c] != BoardInBook) f.WorkArray1[c] = BoardNamed;
  }
}

// Shifts the cards and both flag rows of the hand one slot back from slot 0.
void ShiftBack(int seat) {
  TForm1& f = F();
  // Runs from the last slot down, so each slot is read before it is overwritten. What lay in slot
  // 51 is lost, and slot 0 keeps its old card until the caller fills it.
  for (int s = AskingHandSlots - 1; s > 0; --s) {
    f.CardRows[seat][s] = f.CardRows[seat][s - 1];
    f.RowFaceUp[seat][s] = f.RowFaceUp[seat][s - 1];
    f.RowRaised[seat][s] = f.RowRaised[seat][s - 1];
  }
}

}  // namespace

int AuthorsFindBook(int32_t* hand) {
  int count[13] = {};
  for (int s = 0; s < AskingHandSlots; ++s)
    if (IsPlainCard(hand[s])) ++count[CardRank(hand[s])];
  for (int rank = RankTwo; rank <= RankAce; ++rank) {
    if (count[rank] < 4) continue;
    // The four slots become gaps; the other cards stay where they are until AskingCloseUp.
    for (int s = 0; s < AskingHandSlots; ++s)
      if (IsPlainCard(hand[s]) && CardRank(hand[s]) == rank) hand[s] = NoCard;
    MayHoldBook(rank);
    // One book a call: a hand with four twos and four kings loses the twos now and the kings on
    // the next call.
    return 1;
  }
  return 0;
}

void DrawRequestBoard(bool wholeRank) {
  TForm1& f = F();
  RebuildBoard(wholeRank);
  for (CardCode c = 0; c < JokerCode; ++c) {
    const int32_t state = f.WorkArray1[c];
    if (state == BoardInBook) continue;
    if (state == BoardHumans)
      DrawCard(BackCode, BoardCellX(c), BoardCellY(c), 0, 2, 1);
    else
      DrawCard(c, BoardCellX(c), BoardCellY(c), 0, 2, state == BoardNamed ? 1 : 0);
  }
  f.BackBufferDirty = 1;
}

void AskingStartDeal() {
  TForm1& f = F();
  MayHoldReset();
  // A deal started again from the menu begins with no books.
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  f.PickRow = 0;
  f.PickIndex = NoCard;
  std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), 0);
}

void AskingOpeningBooks(const FourPlayerGame& g) {
  TForm1& f = F();
  SetTickDelay(10);
  const int seat = f.PhaseStep;
  if (seat >= 0 && seat < SeatCount) {
    // PhaseStep stays on the seat while books are found, so a hand with two books takes three
    // ticks: one for each book and one that finds none and moves on.
    if (AuthorsFindBook(f.CardRows[seat])) {
      PlaySoundEffect(SoundCard);
      f.Scores[seat] += 1;
    } else {
      f.PhaseStep = seat + 1;
    }
    FourPlayerRedrawActing(g, f.Turn, seat);
    return;
  }
  SetTickDelay(30);
  AskingCloseUp();
  FourPlayerRedraw(g, f.Turn);
  // PhaseStep is 4 here, which PhaseResolve would take for AskHandOver, so it must go back to
  // AskOpen together with the change of phase.
  f.PhaseStep = AskOpen;
  f.Phase = PhaseResolve;
}

void AskingTakeFront(int seat, CardCode card, bool raised) {
  TForm1& f = F();
  ShiftBack(seat);
  f.CardRows[seat][0] = card;
  f.RowFaceUp[seat][0] = 1;
  f.RowRaised[seat][0] = raised ? 1 : 0;
}

void AskingCloseUp() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t* row = f.CardRows[seat];
    // Only the cards move, not their flags, so both flag rows are written afresh below for all 52
    // slots.
    std::stable_partition(row, row + AskingHandSlots, [](int32_t c) { return c != NoCard; });
    std::fill(f.RowFaceUp[seat], f.RowFaceUp[seat] + AskingHandSlots, seat == HumanSeat ? 1 : 0);
    std::fill(f.RowRaised[seat], f.RowRaised[seat] + AskingHandSlots, 0);
  }
  SortCardsByRank(f.CardRows[HumanSeat], f.RowFaceUp[HumanSeat], f.RowRaised[HumanSeat],
                  AskingHandSlots);
}

int32_t AskingBooksDown() {
  int32_t n = 0;
  for (int32_t s : F().Scores) n += s;
  return n;
}

void AskingRedrawAsk(const FourPlayerGame& g, int askedRow, int othersRow) {
  const int asked = F().PickRow;
  // When the human is the seat asked, PickRow is 3 and all three portraits get othersRow.
  auto row = [&](int seat) { return seat == asked ? askedRow : othersRow; };
  FourPlayerRedraw(g, F().Turn, row(0), row(1), row(2));
}

void AskingCall(int x, int y, int x2, int y2, int points, const char* text, uint32_t rgb) {
  WriteCaption(x, y, points, text, Stand::UntilNextStep, 0xFFFFFF);
  WriteCaption(x2, y2, points, text, Stand::UntilNextStep, rgb);
}

void AskingThinkFailed(const char* text) { ShowMessageBox(text); }

void AskingComputerAsk(const FourPlayerGame& g, int (*think)(int seat), const char* failText,
                       AskStep endStep) {
  TForm1& f = F();
  auto redraw = [&g] {
    FourPlayerRedraw(g, Form1->Turn, PortraitActing, PortraitActing, PortraitActing);
  };
  // While this holds, the step stays at AskName; the human's click in AuthorsMouseDown moves it on
  // to AskCall.
  if (FourPlayerWaitForHuman(redraw)) return;
  // On success `think` has left its ask in PickIndex and PickRow, which the following steps read.
  if (!think(f.Turn)) {
    AskingThinkFailed(failText);
    f.PhaseStep = endStep;
    return;
  }
  SetTickDelay(5);
  AskingRedrawAsk(g, PortraitWinner, PortraitActing);
  f.PhaseStep = AskCall;
}

void AskingAskStep(const AskingRules& r) {
  TForm1& f = F();
  SetTickDelay(15);
  // The end step differs by game (11 or 20), so it is tested before the switch and never reaches
  // ownStep.
  if (f.PhaseStep == r.endStep) {
    FourPlayerEndTest(*r.game, f.Scores);
    return;
  }
  switch (f.PhaseStep) {
    case AskOpen:
      if (AskingBooksDown() >= AskingBooks) {
        f.PhaseStep = r.endStep;
        break;
      }
      f.PickIndex = NoCard;
      f.PhaseStep = r.startAsk();
      // The turn that came to the human without a redraw leaves the last
      // asker's seat as his ask opens.
      if (FourPlayerHumanMayAct(*r.game)) FourPlayerRedraw(*r.game, f.Turn);
      break;
    case AskName:
      AskingComputerAsk(*r.game, r.think, r.thinkFailText, r.endStep);
      break;
    case AskCall:
      SetTickDelay(40);
      r.callAsk();
      // A refusal is assumed; a single accepted card in the asked hand turns it into AskShowGiver.
      // The loop runs on to the end so that all cards of an asked rank are shown.
      f.PhaseStep = AskRefused;
      for (int s = 0; s < AskingHandSlots; ++s) {
        if (!r.asked(f.CardRows[f.PickRow][s])) continue;
        f.RowRaised[f.PickRow][s] = 1;
        f.RowFaceUp[f.PickRow][s] = 1;
        f.PhaseStep = AskShowGiver;
      }
      break;
    case AskShowGiver:
      AskingRedrawAsk(*r.game, PortraitBeaten, PortraitWatching);
      f.PhaseStep = AskHandOver;
      break;
    case AskHandOver:
      for (int s = 0; s < AskingHandSlots; ++s) {
        const CardCode c = f.CardRows[f.PickRow][s];
        if (!r.asked(c)) continue;
        // The slot is cleared before the card goes to the asker, so no card lies in two hands.
        // Turn and PickRow must differ here: AskingTakeFront shifts the asker's row, which would
        // upset this scan if it were the same one.
        f.CardRows[f.PickRow][s] = NoCard;
        f.RowFaceUp[f.PickRow][s] = f.PickRow == HumanSeat ? 1 : 0;
        f.RowRaised[f.PickRow][s] = 0;
        AskingTakeFront(f.Turn, c, false);
        MayHoldHandedTo(c, f.Turn);
      }
      PlaySoundEffect(SoundCard);
      // Drawn before the hands are closed up, while the cards still lie face up at the front of
      // the asker's hand. AskingCloseUp turns a computer's cards down and sorts the human's.
      FourPlayerRedraw(*r.game, f.Turn);
      AskingCloseUp();
      f.PhaseStep = AskHandedOver;
      break;
    case AskHandedOver:
      if (SeatCardsIn(f.PickRow, AskingHandSlots) == 0) r.handEmptied(f.PickRow);
      // Cleared only now, because `asked` may compare with PickIndex, as it does in Authors,
      // throughout the hand-over.
      f.PickIndex = NoCard;
      if (r.redrawAfterHandOver) FourPlayerRedraw(*r.game, f.Turn);
      f.PhaseStep = AskBook;
      break;
    default:
      // ownStep is null by default, so a game whose steps go past AskHandedOver must supply it.
      r.ownStep();
      break;
  }
}

// The human's ask: a card named on the board, then the seat asked. Go Fish
// (mode 1) asks for the named card's rank and lets him name his own.
void AuthorsMouseDown(int x, int y, int mode) {
  TForm1& f = F();
  const bool goFish = mode == 1;
  if (!FourPlayerHumanMayAct(goFish ? GoFishTable() : AuthorsTable())) return;
  for (int seat = 0; seat < HumanSeat; ++seat) {
    // The three rows end at y = 250 and the board starts at 260, so a click cannot mean both a
    // seat and a card.
    if (!PointInRect(x, y, 5, 80 * seat + 10, 595, 80 * seat + 90)) continue;
    if (IsPlainCard(f.PickIndex)) {
      f.PickRow = seat;
      f.PhaseStep = AskCall;
      // The ask is taken: the turn marker leaves his seat before the call
      // is written.
      FourPlayerRedraw(goFish ? GoFishTable() : AuthorsTable(), f.Turn);
    } else {
      WriteCaption(20, 335, 24, "右下のカードを最初に選択してね！", Stand::UntilInput);
    }
    return;
  }
  // The states are worked out again from the hands as they are now, since the test below relies on
  // them.
  RebuildBoard(goFish);
  for (CardCode c = 0; c < JokerCode; ++c) {
    const int cx = BoardCellX(c), cy = BoardCellY(c);
    // The rectangle is one wider and one higher than the 12 by 22 spacing, so neighbours overlap
    // at their edges. A card that may not be named is passed over and the search goes on.
    if (!PointInRect(x, y, cx, cy, cx + 13, cy + 23)) continue;
    const int32_t state = f.WorkArray1[c];
    // Authors refuses the human's own cards, Go Fish takes them because the rank is what counts.
    // Cards in books are refused in both, and a named card may be clicked again.
    const bool nameable =
        state == BoardElsewhere || (goFish && (state == BoardHumans || state == BoardNamed)) ||
        (!goFish && state == BoardNamed);
    if (!nameable) continue;
    // The step stays at AskName, so another card clicked before a seat replaces this one.
    f.PickIndex = c;
    PlaySoundEffect(SoundCard);
    FourPlayerRedraw(goFish ? GoFishTable() : AuthorsTable(), f.Turn);
    return;
  }
}

bool AskingNameKnownCard(int seat, int from) {
  // The search does not wrap round: cards below `from` are not tried, and on failure PickIndex and
  // PickRow are left as they were.
  for (CardCode c = from; c < JokerCode; ++c) {
    const int holder = MayHoldKnownHolder(c, seat);
    if (holder < 0) continue;
    F().PickIndex = c;
    F().PickRow = holder;
    return true;
  }
  return false;
}

void AskingIdle(const AskingRules& r) {
  FourPlayerIdle(*r.game, [&r] { AskingOpeningBooks(*r.game); }, [&r] { AskingAskStep(r); });
}
