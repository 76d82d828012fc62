// What the three games of the Sevens family share: the layout and its place
// table, the drawing, the computer's choice of card, the play steps around
// each game's own rules, the human's input and the chips of Fan Tan and
// Killer Sevens.
#include "games/four_player/shedding/sevens_family.h"

#include "engine/engine.h"
#include "games/common/label_buttons.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/grid.h"

namespace {

constexpr int LastColumn = GridColumns - 1;

int Column(int place) { return place % GridColumns; }

}  // namespace

int SevensPlace(CardCode c) { return c >= 0 && c <= 100 ? SevensPlaceTable[c] : NoCard; }

// An out-of-range place counts as empty, so the 99 SevensPlace gives for a non-card never reads
// past the grid.
bool SevensPlaceFilled(int place) {
  return place >= 0 && place < GridPlaces && F().CardRows[SevensLayoutRow][place] != NoCard;
}

// The column tests keep the search inside one suit: place 13 is an ace in column 0, and place 12
// to its left is another suit's king.
bool SevensRowNeighbourFilled(CardCode c) {
  const int p = SevensPlace(c);
  if (p == NoCard) return false;
  if (Column(p) != 0 && SevensPlaceFilled(p - 1)) return true;
  return Column(p) != LastColumn && SevensPlaceFilled(p + 1);
}

void DrawSevensLayout() {
  DrawGridRow(SevensLayoutRow);
  DrawBottomLine(SevensHumanRow);
}

void SevensDrawTable(int buttonState) {
  RedrawTable();
  // The stock shows while it is dealt out; empty, it draws nothing.
  DrawStock52(520, 150, 0);
  DrawSevensLayout();
  DrawLabelButton(LabelPass, buttonState, ButtonLeft);
}

void SevensDrawGameTable() { SevensDrawTable(0); }

void SevensRedraw(const FourPlayerGame& g, int buttonState, int statusSeat) {
  SevensDrawTable(buttonState);
  DrawSeatStatus(statusSeat, g.StatusMode);
  DrawActingPortraits(F().Turn);
}

void SevensStartDeal() {
  TForm1& f = F();
  for (int32_t& s : f.Scores) s = 0;
  for (int r = SevensLayoutRow; r <= SevensHumanRow; ++r)
    for (int32_t& up : f.RowFaceUp[r]) up = 1;
}

// The first pass finds each suit's lowest and highest held place, the second marks the slots
// holding them. With places 3, 4 and 9 held in suit 0, low is 3 and high 9, so 4 stays unmarked. A
// held seven is itself marked when its suit has no held card on one side.
void SevensEndCards(int seat, bool endCard[SevensHandSlots]) {
  const int32_t* hand = F().CardRows[SevensHandRow(seat)];
  // Per suit the outermost held places on either side; the seven's own
  // place stands in where nothing is held on a side.
  int low[4], high[4];
  for (int suit = 0; suit < 4; ++suit) low[suit] = high[suit] = SevensPlace(MakeCard(suit, RankSeven));
  for (int s = 0; s < SevensHandSlots; ++s) {
    const int p = SevensPlace(hand[s]);
    if (p == NoCard) continue;
    const int suit = p / GridColumns;
    if (p < low[suit]) low[suit] = p;
    if (p > high[suit]) high[suit] = p;
  }
  for (int s = 0; s < SevensHandSlots; ++s) {
    const int p = SevensPlace(hand[s]);
    endCard[s] = false;
    if (p == NoCard) continue;
    const int suit = p / GridColumns;
    // A card in column 0 or 12 has no place beyond it to open, so it is not held back.
    endCard[s] = (p == low[suit] && Column(p) != 0) || (p == high[suit] && Column(p) != LastColumn);
  }
}

// Keeping an end card is a preference, not a rule: the second loop takes one when nothing else can
// be laid, so -1 means a forced pass.
int SevensPickSlot(int seat, bool (*playable)(CardCode)) {
  const int32_t* hand = F().CardRows[SevensHandRow(seat)];
  bool endCard[SevensHandSlots];
  SevensEndCards(seat, endCard);
  for (int s = 0; s < SevensHandSlots; ++s)
    if (hand[s] != NoCard && !endCard[s] && playable(hand[s])) return s;
  for (int s = 0; s < SevensHandSlots; ++s)
    if (hand[s] != NoCard && playable(hand[s])) return s;
  return -1;
}

int SevensFindSeven(int seat, bool (*playable)(CardCode)) {
  const int32_t* hand = F().CardRows[SevensHandRow(seat)];
  for (int s = 0; s < SevensHandSlots; ++s)
    if (IsPlainCard(hand[s]) && CardRank(hand[s]) == RankSeven && playable(hand[s])) return s;
  return -1;
}

bool SevensHandHasPlayable(int seat, bool (*playable)(CardCode)) {
  const int32_t* hand = F().CardRows[SevensHandRow(seat)];
  for (int s = 0; s < SevensHandSlots; ++s)
    if (hand[s] != NoCard && playable(hand[s])) return true;
  return false;
}

// The computer's and the human's cards both go through here, which keeps Scores in step with the
// hands. An empty slot or a place already filled changes nothing.
void SevensLayCard(int seat, int slot) {
  TForm1& f = F();
  int32_t& card = f.CardRows[SevensHandRow(seat)][slot];
  const int p = SevensPlace(card);
  if (p == NoCard || SevensPlaceFilled(p)) return;
  f.CardRows[SevensLayoutRow][p] = card;
  card = NoCard;
  f.Scores[seat] -= 1;
}

int SevensHumanSlotAt(int x, int y) {
  // Where the rectangles of two cards overlap, the higher slot wins.
  for (int s = SevensHandSlots - 1; s >= 0; --s) {
    if (F().CardRows[SevensHumanRow][s] == NoCard) continue;
    const int left = HandSlotX(s), top = HandSlotY(HumanSeat, s);
    if (PointInRect(x, y, left, top, left + 53, top + 67)) return s;
  }
  return -1;
}

bool SevensOnPassButton(int x, int y) { return OnButton(x, y, ButtonLeft); }

// A laid card leads from SevensMove straight to SevensAfterMove, a pass by way of SevensPassCall.
// AfterMove must then set what follows, through SevensFamilyNextSeat or by ending the deal, or the
// same step would run again.
void SevensFamilyPlayStep(const SevensGame& sg) {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case SevensMove:
      // While the human is to move the step stays as it is; SevensFamilyMouseDown moves it on.
      if (FourPlayerWaitForHuman([&sg, &f] { SevensRedraw(*sg.Table, 0, f.Turn); }, 0)) break;
      if (sg.Choose(f.Turn)) {
        PlaySoundEffect(SoundCard);
        f.PhaseStep = SevensAfterMove;
      } else {
        f.PhaseStep = SevensPassCall;
      }
      SevensRedraw(*sg.Table, 0, f.Turn);
      break;
    case SevensPassCall:
      // The call stands on the window until the next step redraws.
      PlaySoundEffect(SoundCall);
      WriteCaption(380, 250, 48, "PASS", Stand::UntilNextStep);
      f.PhaseStep = SevensAfterMove;
      break;
    case SevensAfterMove:
      sg.AfterMove();
      break;
    default:
      break;
  }
}

void SevensFamilyNextSeat(const SevensGame& sg) {
  TForm1& f = F();
  f.Turn = (f.Turn + 1) & 3;
  f.PhaseStep = SevensMove;
  SevensRedraw(*sg.Table, 0, f.Turn);
}

void SevensFamilyMouseDown(const SevensGame& sg, int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(*sg.Table)) return;
  const int s = SevensHumanSlotAt(x, y);
  if (s >= 0) {
    // Only the card hit: one the rules refuse does nothing.
    if (!sg.Playable(f.CardRows[SevensHumanRow][s])) return;
    SevensLayCard(HumanSeat, s);
    SetTickDelay(30);
    PlaySoundEffect(SoundCard);
    // His move is taken: the redraw shows the turn marker off his seat.
    f.PhaseStep = SevensAfterMove;
    SevensRedraw(*sg.Table, 0, f.Turn);
    return;
  }
  if (!SevensOnPassButton(x, y)) return;
  // Sevens leaves PassOnlyWhenStuck false, so there the human may pass with a playable card in
  // hand.
  if (sg.PassOnlyWhenStuck && SevensHandHasPlayable(HumanSeat, sg.Playable)) return;
  SetTickDelay(5);
  sg.Pass(HumanSeat);
  f.PhaseStep = SevensPassCall;
  SevensRedraw(*sg.Table, 1, HumanSeat);
}

// ---- the chip games ----

void SevensChipStartMatch() {
  for (int32_t& chips : F().HandTallies) chips = SevensStartChips;
  // The pot of an interrupted deal goes with it.
  F().SidePot = 0;
}

// The chip moves to the pot, which SevensChipSettle later gives to the collector. Paying the last
// one makes SevensChipDealOver true.
void SevensPayPass(int seat) {
  F().HandTallies[seat] -= 1;
  F().SidePot += 1;
}

// A tie goes to the lowest of the tied seats: with 5, 3, 3 and 4 cards, seats 3 and 2 fail their
// strict tests and seat 1 collects.
int SevensChipCollector() {
  const int32_t* cards = F().Scores;
  if (cards[3] < cards[2] && cards[3] < cards[1] && cards[3] < cards[0]) return HumanSeat;
  if (cards[2] < cards[1] && cards[2] < cards[0]) return 2;
  if (cards[1] < cards[0]) return 1;
  return 0;
}

// Chips are neither made nor lost: if the payers hold 2, 5 and 3 cards and the pot has 4, they
// lose 10 between them and the collector gains 14. Cards left in the collector's own hand cost
// nothing.
int SevensChipSettle(const FourPlayerGame& g) {
  TForm1& f = F();
  const int collector = SevensChipCollector();
  int32_t paid = 0;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (seat == collector) continue;
    // A payer may go below nothing: the match then ends.
    f.HandTallies[seat] -= f.Scores[seat];
    paid += f.Scores[seat];
  }
  f.HandTallies[collector] += paid + f.SidePot;
  f.SidePot = 0;
  bool goOn = true;
  // One seat outside the range is enough to end the match, be it a payer at 0 or a collector at
  // 40.
  for (int32_t chips : f.HandTallies) goOn = goOn && chips >= 1 && chips < SevensChipLimit;
  SevensRedraw(g, 0, f.Turn);
  FourPlayerDealOverOrMatchEnd(!goOn, DealEndSound::Score, 120);
  return collector;
}

void SevensChipMatchEnd(const FourPlayerGame& g) {
  SetTickDelay(30);
  if (F().PhaseStep != 0) return;
  FourPlayerEndTest(g, F().HandTallies);
}

// Looking for a seven first bypasses SevensPickSlot, which could hold it back as an end card;
// sevenFirst, not Playable, decides whether it may go. The pass is paid for here because
// SevensFamilyPlayStep does not charge it.
int SevensChipChooseCard(const SevensGame& sg, int seat, bool (*sevenFirst)(CardCode)) {
  int s = SevensFindSeven(seat, sevenFirst);
  if (s < 0) s = SevensPickSlot(seat, sg.Playable);
  if (s < 0) {
    SevensPayPass(seat);
    return 0;
  }
  SevensLayCard(seat, s);
  return 1;
}

void SevensChipAfterDeal() { SetTickDelay(90); }

bool SevensChipDealOver() {
  const TForm1& f = F();
  bool over = false;
  for (int seat = 0; seat < SeatCount; ++seat)
    over = over || f.Scores[seat] == 0 || f.HandTallies[seat] < 1;
  return over;
}

void SevensChipIdle(const SevensGame& sg) {
  FourPlayerIdle(
      *sg.Table, [&sg] { SevensFamilyPlayStep(sg); }, [&sg] { SevensChipMatchEnd(*sg.Table); });
}
