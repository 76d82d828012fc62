// The bid menu, the bidding pass, the widow and the discards of Five Hundred
// and Napoleon.
#include "games/four_player/tricks/bidding.h"

#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/trick.h"

namespace {

constexpr int MenuX = 525;
constexpr int CellPitchX = 12, CellPitchY = 22;
// Each cell is one pixel larger than the pitch, so neighbours share a border line.
constexpr int CellW = 13, CellH = 23;
constexpr int GreyedOffset = 110;
constexpr int PassX = 525, PassY = 330;
constexpr int HandSlots = 53;
constexpr int PromptX = 120, PromptY = 344;
constexpr int CaptionPoints = 18;

// The menu's mode for the next table drawing only.
int menuMode = -1;

// Bids are numbered from 1, row by row in five columns, so this is also the highest bid the menu
// holds.
int Cells(const BidMenu& m) { return m.rows * 5; }

void Redraw(const BiddingGame& g, int mode) { BiddingRedraw(*g.table, mode); }

// The seat's computer bid: it stands only above the high bid, and then the
// earlier bids become passes.
void SeatBids(const BiddingGame& g, int seat) {
  TForm1& f = F();
  const int bid = g.evaluateBid(seat);
  // Equalling the high bid is not enough: with HandFlag at 7, a bid of 7 is stored as a pass and 8
  // stands.
  if (bid <= f.HandFlag) {
    f.SeatStates[seat] = 0;
    return;
  }
  PlaySoundEffect(SoundCall);
  // Seats bid in order, so the later ones still hold the -1 of BiddingStartDeal and need no reset.
  for (int s = 0; s < seat; ++s) f.SeatStates[s] = 0;
  f.SeatStates[seat] = bid;
  f.HandFlag = bid;
  // Turn now names the high bidder, whose hand the widow and discard steps work on. A seat that
  // passes leaves it alone.
  f.Turn = seat;
}

void ClearMarks(int seat) {
  for (int32_t& r : F().RowRaised[seat]) r = 0;
}

// The widow, what the deal left in Deck, joins the bidder's hand.
void TakeWidow(const BiddingGame& g) {
  TForm1& f = F();
  int32_t* hand = f.CardRows[f.Turn];
  CompactCards52(hand);
  for (int k = 0; k < g.widowSize; ++k) {
    const CardCode c = PopCard52(f.Deck);
    // A Deck that runs out early ends the loop, and the bidder then gets fewer than widowSize
    // cards.
    if (c == NoCard) break;
    AppendCard(hand, c);
  }
  CompactCards52(hand);
}

// The marked cards leave the bidder's hand for the discard row.
void PutDiscardsAside(const BiddingGame& g) {
  TForm1& f = F();
  const int seat = f.Turn;
  // The count is settled again just before cards move, so exactly widowSize leave the hand as long
  // as it holds that many.
  CompleteDiscards(g, seat, g.widowSize);
  for (int s = 0; s < HandSlots; ++s) {
    if (f.RowRaised[seat][s] == 0) continue;
    f.RowRaised[seat][s] = 0;
    if (f.CardRows[seat][s] == NoCard) continue;
    AppendCard(f.CardRows[DiscardRow], f.CardRows[seat][s]);
    f.CardRows[seat][s] = NoCard;
  }
  CompactCards52(f.CardRows[seat]);
}

}  // namespace

// glyphRow steps across the sheet and glyphColumn down it. The greyed set starts 110 pixels lower,
// five pitches of 22: glyphColumn 2 is read from 44 when live and from 154 when greyed.
void DrawBidMenuCell(int glyphRow, int glyphColumn, int x, int y, int greyed) {
  TForm1& f = F();
  if (!f.TableBackBuffer || !f.BidGlyphSheet) return;
  const int top = CellPitchY * glyphColumn + (greyed != 0 ? GreyedOffset : 0);
  CopyRectPlain(*f.TableBackBuffer, QRect(x, y, CellW, CellH), *f.BidGlyphSheet,
                QRect(CellPitchX * glyphRow, top, CellW, CellH));
  f.BackBufferDirty = 1;
}

void SetBidMenuMode(int mode) { menuMode = mode; }

// The mode reaches DrawBiddingTable through menuMode, so it has to be stored before the redraw is
// asked for.
void BiddingRedraw(const FourPlayerGame& table, int mode, int row0, int row1, int row2) {
  menuMode = mode;
  FourPlayerRedraw(table, F().Turn, row0, row1, row2);
}

void DrawBiddingTable(const BidMenu& menu) {
  TForm1& f = F();
  RedrawTable();
  // Returning here leaves menuMode unspent, so a mode set during the deal waits for the first full
  // drawing.
  if (FourPlayerDealing()) {
    DrawStock52(530, 150, 0);
    DrawFourHands();
    return;
  }
  DrawFourHands();
  DrawPlayedCards();
  DrawSuitSelector(f.TrumpSuit);
  DrawBidMenu(menu, f.HandFlag, menuMode);
  menuMode = -1;
}

void ClearDiscardRow() {
  for (int32_t& c : F().CardRows[DiscardRow]) c = NoCard;
}

void BiddingStartDeal() {
  TForm1& f = F();
  ClearDiscardRow();
  // -1 means the seat has not spoken and 0 that it passed. ShowBids writes a caption for the
  // second but not the first.
  for (int32_t& s : f.SeatStates) s = -1;
  for (int32_t& up : f.RowFaceUp[PlayedRow]) up = 1;
  f.LeadSuit = NoSuit;
  f.TrumpSuit = NoSuit;
  f.HandFlag = 0;
}

void BiddingAfterDeal() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) CompactCards52(f.CardRows[seat]);
  f.TrumpSuit = NoSuit;
  f.HandFlag = 0;
  f.PhaseStep = BidAnnounce;
  menuMode = 0;
}

// The column alone decides the trump: bid 8 gives (8 - 1) % 5 = 2, the third column, in whichever
// row it stands. Bids outside the menu give NoSuit.
int32_t BidTrump(const BidMenu& m, int bid) {
  if (bid <= 0 || bid > Cells(m)) return NoSuit;
  return m.trumpOfColumn[(bid - 1) % 5];
}

void DrawBidMenu(const BidMenu& m, int bid, int mode) {
  TForm1& f = F();
  // Drawing also sets the game's trump from the high bid, so HandFlag must be up to date before a
  // redraw. With no bid yet, TrumpSuit is kept.
  if (bid != 0) f.TrumpSuit = BidTrump(m, bid);
  for (int r = 0; r < m.rows; ++r)
    for (int c = 0; c < 5; ++c) {
      const int n = 5 * r + c + 1;
      DrawBidMenuCell(m.firstGlyphRow + r, m.glyphColumn[c], MenuX + CellPitchX * c,
                      m.top + CellPitchY * r, n <= bid ? 1 : 0);
    }
  // Any other mode, such as -1, leaves the pass button out.
  if (mode == 0 || mode == 1) DrawButton(LabelPass, mode, PassX, PassY);
}

int BidMenuCellAt(const BidMenu& m, int x, int y) {
  for (int n = 1; n <= Cells(m); ++n) {
    const int r = (n - 1) / 5, c = (n - 1) % 5;
    const int left = MenuX + CellPitchX * c, top = m.top + CellPitchY * r;
    // On the border line two cells share, the lower bid number wins because it is tested first.
    if (PointInRect(x, y, left, top, left + CellW, top + CellH)) return n;
  }
  return 0;
}

bool PassButtonAt(int x, int y) { return PointInRect(x, y, PassX, PassY, PassX + 60, PassY + 15); }

void ShowBids(const BiddingGame& g, Stand until) {
  for (int seat = 0; seat < SeatCount; ++seat) {
    const int b = F().SeatStates[seat];
    // The upper bound keeps a bid without a caption from reading past the captions table.
    if (b >= 0 && b < g.captionCount)
      WriteCaption(g.captionX, 34 + 80 * seat, CaptionPoints, g.captions[b], until);
  }
}

int MarkedCount(int seat) {
  int n = 0;
  for (int s = 0; s < HandSlots; ++s)
    n += F().RowRaised[seat][s] == 1 && F().CardRows[seat][s] != NoCard ? 1 : 0;
  return n;
}

// Brings the seat's marks to `wanted`, keeping as many of the existing ones as fit. Surplus marks
// are dropped from the highest slot down; missing ones go to the card with the lowest
// discardClass, then the lowest rank. With a class 1 two and a class 0 king unmarked, the king is
// marked first.
void CompleteDiscards(const BiddingGame& g, int seat, int wanted) {
  TForm1& f = F();
  // A mark on an empty slot means nothing.
  for (int s = 0; s < HandSlots; ++s)
    if (f.CardRows[seat][s] == NoCard) f.RowRaised[seat][s] = 0;
  int count = MarkedCount(seat);
  for (int s = HandSlots - 1; s >= 0 && count > wanted; --s)
    if (f.RowRaised[seat][s] == 1) {
      f.RowRaised[seat][s] = 0;
      --count;
    }
  while (count < wanted) {
    int best = -1;
    for (int s = 0; s < HandSlots; ++s) {
      const CardCode c = f.CardRows[seat][s];
      if (c == NoCard || f.RowRaised[seat][s] == 1) continue;
      if (best < 0) {
        best = s;
        continue;
      }
      const CardCode b = f.CardRows[seat][best];
      const int kc = g.discardClass(c), kb = g.discardClass(b);
      if (kc < kb || (kc == kb && CardRank(c) < CardRank(b))) best = s;
    }
    // Every card held is already marked, so the loop must stop here or it would never end.
    if (best < 0) break;
    f.RowRaised[seat][best] = 1;
    ++count;
  }
}

// Runs one step a call, with PhaseStep carrying the place from the bids through the widow to the
// discards. False means the step is not one of these and is left to the caller. Several cases move
// on by step + 1, so the order of the step values matters.
bool BiddingStep(const BiddingGame& g) {
  TForm1& f = F();
  const int step = f.PhaseStep;
  switch (step) {
    case BidAnnounce:
      g.announce();
      SetTickDelay(120);
      f.PhaseStep = BidOpening;
      break;
    case BidOpening:
      SetTickDelay(1);
      PlaySoundEffect(SoundCall);
      // The opening bid always stands, and is seat 0's bid like any other.
      f.SeatStates[0] = g.evaluateBid(0);
      f.HandFlag = f.SeatStates[0];
      f.Turn = 0;
      Redraw(g, -1);
      f.PhaseStep = BidShowBeforeSeat1;
      break;
    case BidShowBeforeSeat1:
    case BidShowBeforeSeat2:
    case BidAskHuman:
    case BidShowAll: {
      // The human is asked with the others' bids in view.
      const bool asks = step == BidAskHuman && !AutoPlayOn();
      // PhaseStep moves on before the wait opens, because BiddingMouseDown takes a bid only at
      // BidHuman.
      f.PhaseStep = step + 1;
      if (asks) {
        FourPlayerOpenHumanWait([&g] { Redraw(g, 0); });
        WriteCaption(PromptX, PromptY, CaptionPoints, "宣言を行いますか？", Stand::UntilInput);
      }
      ShowBids(g, UntilInputIf(asks));
      SetTickDelay(90);
      break;
    }
    case BidSeat1:
    case BidSeat2:
      SetTickDelay(1);
      SeatBids(g, step == BidSeat1 ? 1 : 2);
      // The pass button first appears with seat 2's bid, since the human is the next to speak.
      Redraw(g, step == BidSeat2 ? 0 : -1);
      f.PhaseStep = step + 1;
      break;
    case BidHuman:
      if (!AutoPlayOn()) {  // BiddingMouseDown takes the human's bid
        // PhaseStep stays put, so this case runs again until a click moves it on or auto-play is
        // switched on.
        FourPlayerStandForHuman([&g] { Redraw(g, 0); });
        break;
      }
      SetTickDelay(1);
      SeatBids(g, HumanSeat);
      Redraw(g, 0);
      f.PhaseStep = BidShowAll;
      break;
    case BidTableShown:
      Redraw(g, 0);
      f.PhaseStep = WidowTaken;
      break;
    case WidowTaken:
      PlaySoundEffect(SoundCard);
      TakeWidow(g);
      // The human bidder's marks are taken from this redraw on, the prompt
      // after it included.
      f.PhaseStep = DiscardPrompt;
      if (!FourPlayerComputerPlays(f.Turn)) FourPlayerAwaitHuman();
      Redraw(g, -1);
      break;
    case DiscardPrompt: {
      SetTickDelay(90);
      // The human's prompt stands while he marks his discards.
      const bool human = f.Turn == HumanSeat;
      WriteCaption(PromptX, PromptY, CaptionPoints,
                   human ? g.discardPromptHuman : g.discardPromptComputer, UntilInputIf(human));
      f.PhaseStep = DiscardMarks;
      break;
    }
    case DiscardMarks:
      // The human's marks come through BiddingMouseDown.
      if (FourPlayerWaitForHuman([] {}, 0)) break;
      SetTickDelay(1);
      // Marks the human made before auto-play took over are not a choice.
      ClearMarks(f.Turn);
      g.chooseDiscards(f.Turn);
      // The game's chooser may mark too few or too many cards; this evens the count out before
      // they are shown.
      CompleteDiscards(g, f.Turn, g.widowSize);
      f.PhaseStep = DiscardsShown;
      break;
    case DiscardsShown:
      SetTickDelay(60);
      Redraw(g, -1);
      f.PhaseStep = DiscardsAside;
      break;
    case DiscardsAside:
      SetTickDelay(60);
      PutDiscardsAside(g);
      Redraw(g, -1);
      // The game names the step that follows, which is where its own play takes over.
      f.PhaseStep = g.afterDiscards;
      break;
    default:
      return false;
  }
  return true;
}

// True means the click was used up here, even when it hit nothing, and false that the caller may
// handle it.
bool BiddingMouseDown(const BiddingGame& g, int x, int y) {
  TForm1& f = F();
  if (!AutoPlayOn() && f.Phase == PhasePlay && f.PhaseStep == BidHuman) {
    const int n = BidMenuCellAt(*g.menu, x, y);
    if (n > 0) {
      if (n <= f.HandFlag) return true;  // greyed: no longer a bid
      SetTickDelay(30);
      PlaySoundEffect(SoundCall);
      // Does for the human what SeatBids does for a computer: earlier bids become passes, and
      // HandFlag and Turn go to him.
      for (int s = 0; s < HumanSeat; ++s) f.SeatStates[s] = 0;
      f.SeatStates[HumanSeat] = n;
      f.HandFlag = n;
      f.Turn = HumanSeat;
      // His bid is taken: the redraw shows the marker off his seat.
      f.PhaseStep = BidShowAll;
      Redraw(g, 0);
      return true;
    }
    if (PassButtonAt(x, y)) {
      SetTickDelay(30);
      // HandFlag and Turn are not touched, so the earlier high bidder keeps the bid and will take
      // the widow.
      f.SeatStates[HumanSeat] = 0;
      f.PhaseStep = BidShowAll;
      Redraw(g, 1);
    }
    return true;
  }
  // Marks count from DiscardPrompt on, so a quick player need not wait for the prompt. If he
  // completes them there, play goes straight to DiscardsShown.
  if (FourPlayerHumanMayAct(*g.table) &&
      (f.PhaseStep == DiscardMarks || f.PhaseStep == DiscardPrompt)) {
    const int s = HandSlotAt(HumanSeat, x, y);
    if (s < 0) return true;
    // A second click on a card takes its mark back, so he can change his mind until the count is
    // reached.
    f.RowRaised[HumanSeat][s] = f.RowRaised[HumanSeat][s] == 1 ? 0 : 1;
    SetTickDelay(1);
    // The last mark takes his discards; until then the marker stays at his
    // seat.
    if (MarkedCount(HumanSeat) == g.widowSize) {
      // This replaces the one-tick delay set above, so the finished choice stays in view for the
      // time the game asks.
      SetTickDelay(g.markedDelay);
      f.PhaseStep = DiscardsShown;
    } else {
      FourPlayerAwaitHuman();
    }
    Redraw(g, g.discardMenuMode);
    return true;
  }
  return false;
}

