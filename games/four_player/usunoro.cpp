// Usunoro, game 54 (うすのろまぬけ): sixteen cards, the jacks to the aces,
// four to a seat. Every seat passes one card to the next at once until a
// seat holds four of a kind and grabs one of the three tokens; then everyone
// races for the others, and the seat left without one takes a penalty
// point. A grab before anyone has four of a kind is a "Miss !" and the
// point goes to the human. Seven points end the match; the fewest win.
//
// There is no turn order: the human may grab a token whenever the passing
// goes on, and the computers act after random pauses. Rows 0 to 3 are the
// hands (slots 0 to 3) with the card a seat passes in slot 4. Row 4 keeps
// the tokens: RowFaceUp[4][t] is 1 once token t is taken, RowRaised[4][s]
// once seat s holds one. Scores are the penalty points.
#include <QRect>
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "games/four_player/usunoro.h"

namespace {

constexpr int TokenCount = 3;
constexpr int HandCards = 4;
constexpr int PassSlot = 4;
constexpr int ShownSlots = 7;
constexpr int32_t MatchPoints = 7;
constexpr int PenaltyLetters = 7;  // the strip on the glyph sheet: う す の ろ ま ぬ け
constexpr int LabelToken = 3;      // the glyph sheet's "TAKE" plate

bool TokenTaken(int t) { return F().RowFaceUp[PlayedRow][t] != 0; }
bool HoldsToken(int seat) { return F().RowRaised[PlayedRow][seat] != 0; }
bool AnyTokenTaken() {
  for (int t = 0; t < TokenCount; ++t)
    if (TokenTaken(t)) return true;
  return false;
}
void TakeToken(int t, int seat) {
  F().RowFaceUp[PlayedRow][t] = 1;
  F().RowRaised[PlayedRow][seat] = 1;
}

bool FourOfAKind(int seat) {
  const int32_t* hand = F().CardRows[seat];
  for (int s = 0; s < HandCards; ++s)
    if (hand[s] == NoCard || CardRank(hand[s]) != CardRank(hand[0])) return false;
  return true;
}

// Only the jacks, queens, kings and aces are played.
void RemoveLowCards() {
  for (int32_t& c : F().Deck)
    if (IsPlainCard(c) && CardRank(c) < RankJack) c = NoCard;
}

// The hands show from the moment the last token is taken to the end of the
// deal; while the cards pass, only the human's own are seen.
bool HandsShown() {
  const TForm1& f = F();
  return f.Phase == PhasePlay &&
         (f.PhaseStep == StepShowHands || f.PhaseStep == StepPenalty ||
          f.PhaseStep == StepMatchEnd);
}

void DrawTable() {
  RedrawTable();
  // The sixteen cards until they are dealt; an empty stock draws nothing.
  DrawStock52(520, 150, 0);
  if (HandsShown())
    DrawUsunoroHands();
  else
    DrawUsunoroHumanRow();
  DrawUsunoroPenalties();
  DrawUsunoroTokens();
}

const FourPlayerGame kGame = {
    .Removals = RemoveLowCards,
    .DealSize = 16,
    .StatusMode = NoSeatStatus,
    .HigherBetter = false,
    .DrawTable = DrawTable,
};

void Redraw(int row0 = PortraitAtRest, int row1 = PortraitAtRest, int row2 = PortraitAtRest) {
  FourPlayerRedraw(kGame, NoSeatStatus, row0, row1, row2);
}

// The computers act after a pause of their own each time.
int RandomPause() {
  static constexpr int kTicks[4] = {60, 70, 80, 50};
  return kTicks[RandomRange(0, 3)];
}

void GrabCheck() {
  TForm1& f = F();
  static constexpr int kOrders[4][4] = {{3, 2, 1, 0}, {1, 2, 3, 0}, {0, 1, 3, 2}, {2, 0, 1, 3}};
  const int* order = kOrders[RandomRange(0, 3)];
  bool grabbed = false;
  for (int i = 0; i < SeatCount; ++i) {
    const int seat = order[i];
    if (!FourPlayerComputerPlays(seat)) continue;
    grabbed = UsunoroTryGrab(seat) != 0 || grabbed;
  }
  if (grabbed) {
    PlaySoundEffect(SoundCall);
    Redraw();
  }
  int taken = 0;
  for (int t = 0; t < TokenCount; ++t) taken += TokenTaken(t) ? 1 : 0;
  f.PhaseStep = taken == 0 ? StepHumanPass : taken == TokenCount ? StepShowHands : StepGrabCheck;
}

// Every seat's slot-4 card goes to the next seat's empty place.
void PassCards() {
  TForm1& f = F();
  SetTickDelay(10);
  // The human's choice is already made, unless auto-play took over after it.
  for (int seat = 0; seat < SeatCount; ++seat)
    if (seat != HumanSeat || f.CardRows[HumanSeat][PassSlot] == NoCard) UsunoroChoosePass(seat);
  int32_t passed[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat) {
    passed[seat] = f.CardRows[seat][PassSlot];
    f.CardRows[seat][PassSlot] = NoCard;
  }
  for (int seat = 0; seat < SeatCount; ++seat) {
    int32_t* next = f.CardRows[(seat + 1) & 3];
    int32_t* place = std::find(next, next + HandCards, NoCard);
    // A seat always has the one place its own card left; a card with
    // nowhere to go stays with the seat that passed it.
    if (place == next + HandCards) place = f.CardRows[seat] + PassSlot;
    *place = passed[seat];
  }
  PlaySoundEffect(SoundCard);
  Redraw();
  f.PhaseStep = StepGrabCheck;
}

void Penalty() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (!HoldsToken(seat)) {
      f.Scores[seat] += 1;
      break;
    }
  }
  auto row = [](int seat) { return HoldsToken(seat) ? PortraitWinner : PortraitActing; };
  Redraw(row(0), row(1), row(2));
  PlaySoundEffect(SoundScore);
  const bool over = std::any_of(f.Scores, f.Scores + SeatCount,
                                [](int32_t s) { return s >= MatchPoints; });
  if (over)
    f.PhaseStep = StepMatchEnd;
  else
    FourPlayerDealOver();
}

void HumanPassStep() {
  if (!FourPlayerComputerPlays(HumanSeat)) return;
  UsunoroChoosePass(HumanSeat);
  F().PhaseStep = StepPass;
}

void ShowHandsStep() {
  PlaySoundEffect(SoundCard);
  F().PhaseStep = StepPenalty;
  Redraw();
}

void MissStep() {
  WriteCaption(380, 250, 48, "Miss !", Stand::UntilNextStep);
  for (int seat = 0; seat < SeatCount; ++seat) F().RowRaised[PlayedRow][seat] = seat != HumanSeat;
  F().PhaseStep = StepPenalty;
}

void MatchEndStep() { FourPlayerEndTest(kGame, F().Scores); }

constexpr FourPlayerStepFn kSteps[] = {GrabCheck, HumanPassStep, PassCards, ShowHandsStep,
                                       Penalty,   MatchEndStep,  MissStep};
static_assert(std::size(kSteps) == StepMiss + 1);

void PlayStep() { FourPlayerRunStep(kSteps, RandomPause()); }

// The human's click on token t while the cards pass.
void HumanGrab(int t) {
  TForm1& f = F();
  if (AnyTokenTaken() || FourOfAKind(HumanSeat)) {
    // A token someone holds already cannot be taken again: the click on it
    // does nothing (nor hurries the computers), and the others stay free
    // for the next one.
    if (TokenTaken(t)) return;
    SetTickDelay(1);
    TakeToken(t, HumanSeat);
    f.PhaseStep = StepGrabCheck;
    return;
  }
  TakeToken(t, HumanSeat);
  SetTickDelay(30);
  Redraw();
  f.PhaseStep = StepMiss;
}

}  // namespace

int UsunoroTryGrab(int seat) {
  if (seat < 0 || seat >= SeatCount || HoldsToken(seat)) return 0;
  if (!AnyTokenTaken() && !FourOfAKind(seat)) return 0;
  int token = -1;
  if (seat != HumanSeat && !TokenTaken(seat)) token = seat;
  for (int t = 0; t < TokenCount && token < 0; ++t)
    if (!TokenTaken(t)) token = t;
  if (token < 0) return 0;
  TakeToken(token, seat);
  return 1;
}

void UsunoroChoosePass(int seat) {
  int32_t* hand = F().CardRows[seat];
  if (hand[PassSlot] != NoCard) return;
  auto copies = [hand](int slot) {
    if (hand[slot] == NoCard) return 0;
    int n = 0;
    for (int s = 0; s < HandCards; ++s)
      n += hand[s] != NoCard && CardRank(hand[s]) == CardRank(hand[slot]) ? 1 : 0;
    return n;
  };
  int slot = -1;
  // A rank held once is let go first, then one held twice.
  for (int want = 1; want <= 2 && slot < 0; ++want) {
    for (int t = 0; t < 5 && slot < 0; ++t) {
      const int s = RandomRange(0, HandCards - 1);
      if (copies(s) == want) slot = s;
    }
  }
  for (int want = 1; want <= 2 && slot < 0; ++want)
    for (int s = 0; s < HandCards && slot < 0; ++s)
      if (copies(s) == want) slot = s;
  if (slot < 0) slot = 0;
  if (hand[slot] == NoCard) return;
  hand[PassSlot] = hand[slot];
  hand[slot] = NoCard;
}

void DrawUsunoroHumanRow() {
  TForm1& f = F();
  for (int s = 0; s < ShownSlots; ++s) {
    const CardCode card = f.CardRows[HumanSeat][s];
    if (card == NoCard) continue;
    DrawCard(f.RowFaceUp[HumanSeat][s] == 1 ? card : BackCode, 150 + 55 * s, 250, 0, 0,
             f.RowRaised[HumanSeat][s]);
  }
  f.BackBufferDirty = 1;
}

void DrawUsunoroHands() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < ShownSlots; ++s)
      if (f.CardRows[seat][s] != NoCard)
        DrawCard(f.CardRows[seat][s], 150 + 55 * s, 10 + 80 * seat, 0, 0, f.RowRaised[seat][s]);
  f.BackBufferDirty = 1;
}

void DrawUsunoroPenalties() {
  static constexpr int kY[SeatCount] = {70, 150, 230, 320};
  for (int seat = 0; seat < SeatCount; ++seat) DrawPenaltyStrip(F().Scores[seat], 10, kY[seat]);
}

void DrawPenaltyStrip(int n, int x, int y) {
  TForm1& f = F();
  // The strip has seven letters, as many as the points that end a match.
  n = std::min(n, PenaltyLetters);
  if (n <= 0) return;
  if (f.TableBackBuffer && f.GlyphSheet)
    CopyRectPlain(*f.TableBackBuffer, QRect(x, y, 15 * n, 19), *f.GlyphSheet,
                  QRect(80, 26, 15 * n, 19));
  f.BackBufferDirty = 1;
}

void DrawUsunoroTokens() {
  for (int t = 0; t < TokenCount; ++t)
    DrawButton(LabelToken, TokenTaken(t) ? 1 : 0, 80, 50 + 80 * t);
}

void UsunoroIdle() {
  FourPlayerIdle(kGame, PlayStep, [] {});
}

void UsunoroMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Phase != PhasePlay || HoldsToken(HumanSeat)) return;
  if (f.PhaseStep != StepGrabCheck && f.PhaseStep != StepHumanPass && f.PhaseStep != StepPass)
    return;
  for (int t = 0; t < TokenCount; ++t) {
    if (PointInRect(x, y, 80, 50 + 80 * t, 140, 65 + 80 * t)) {
      HumanGrab(t);
      return;
    }
  }
  if (f.PhaseStep != StepHumanPass) return;
  int32_t* hand = f.CardRows[HumanSeat];
  for (int j = 0; j < HandCards; ++j) {
    if (hand[j] == NoCard || !PointInRect(x, y, 150 + 55 * j, 250, 203 + 55 * j, 317)) continue;
    SetTickDelay(15);
    PlaySoundEffect(SoundCard);
    f.RowRaised[HumanSeat][j] = 1;
    Redraw();
    f.RowRaised[HumanSeat][j] = 0;
    hand[PassSlot] = hand[j];
    hand[j] = NoCard;
    f.PhaseStep = StepPass;
    return;
  }
}
