// The two-player template: the least a new two-player game writes. It is
// built and tested like the games (tests/games/template_game_test.cpp
// stands it in for game 39) but it is not one of them: nothing selects it.
//
// Its rules: each hand deals five cards to each side. The leader plays any
// card, the other side answers with any card; the higher rank takes the
// trick (a tie goes to the leader), scores a point and leads next. After the
// fifth trick the next hand is dealt from a new deck; the first side to
// reach 11 points with more than the other wins the match.
//
// A new game writes what its rules say and the frame (two_player.h) does
// the rest: one TwoPlayerGame with its lay-out (here each hand's too),
// table, deal and play; a mouse-down that only records the human's card;
// and the verbs the registry names (entries.h, games/dispatch.cpp), each
// one line. It ends a hand with TwoPlayerHandScored and a match with
// TwoPlayerMatchOver, waits for the human's card with TwoPlayerWaitForHuman,
// and names the steps it numbers. It joins the tests with a kit row
// (tests/kit/game_rows.cpp).
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int HandSize = 5;
constexpr int TrickRow = 4;  // slot 0 the human's card, slot 1 the computer's
constexpr int Target = 11;

// The sub-steps of PhasePlay.
enum TemplateStep : int32_t {
  StepLead = 0,
  StepAnswer = 1,
  StepTrick = 2,  // both cards shown: the trick is taken
};

int WonRow(int side) { return 2 + side; }

// ---- the table ----

void Redraw(int face = FaceAtRest) {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawHands(HandSize, 27, 17);
  DrawTrickOfTwo(true);
  DrawRowSlots(WonRow(SideHuman), 2 * HandSize, 290, 11, 228);
  DrawRowSlots(WonRow(SideComputer), 2 * HandSize, 290, 11, 20);
  DrawRival(PortraitCorner, face);
  DrawTurnMarkerAndScores(F().Turn);
  F().BackBufferDirty = 1;
}

// A new deck and an empty table, the computer's hand face down: each match
// and each hand.
void NewTable() {
  NewDeck52();
  EmptyRows(0, 5, 1);
  for (int k = 0; k < 53; ++k) F().RowFaceUp[SideComputer][k] = 0;
  TwoPlayerFirstTurn(SideHuman);
}

void ShowTable() { Redraw(); }

// ---- the rules ----

// `side` plays its hand slot to the trick; the turn passes.
void PlayCard(int side, int slot) {
  TForm1& f = F();
  f.CardRows[TrickRow][side] = f.CardRows[side][slot];
  f.CardRows[side][slot] = NoCard;
  PlaySoundEffect(SoundCard);
  f.Turn = OtherSide(side);
  f.PhaseStep += 1;
}

// The computer leads its highest card and answers with its lowest card that
// beats the lead, else its lowest card.
int ChooseSlot(int side) {
  const int* hand = F().CardRows[side];
  const int led = F().CardRows[TrickRow][OtherSide(side)];
  auto worth = [led](int card) {
    if (led == NoCard) return CardRank(card);
    return (CardRank(card) > CardRank(led) ? 100 : 0) - CardRank(card);
  };
  int best = -1;
  for (int k = 0; k < HandSize; ++k)
    if (hand[k] != NoCard && (best < 0 || worth(hand[k]) > worth(hand[best]))) best = k;
  return best;
}

void TakeTrick() {
  TForm1& f = F();
  const int leader = f.Turn;  // the turn has come back round to the leader
  const int* trick = f.CardRows[TrickRow];
  const int taker =
      CardRank(trick[OtherSide(leader)]) > CardRank(trick[leader]) ? OtherSide(leader) : leader;
  for (int side : {SideHuman, SideComputer}) {
    AppendToRow(WonRow(taker), trick[side]);
    f.CardRows[TrickRow][side] = NoCard;
  }
  f.Scores[taker] += 1;
  f.Turn = taker;
  f.PhaseStep = StepLead;
  Redraw(taker == SideHuman ? FaceHumanWins : FaceRivalWins);
  if (RowCount(SideHuman, HandSize) > 0) return;
  const int h = f.Scores[SideHuman], c = f.Scores[SideComputer];
  if (std::max(h, c) >= Target && h != c)
    TwoPlayerMatchOver(h > c);
  else
    TwoPlayerHandScored();
}

// ---- the steps ----

void Deal() {
  if (DealAlternately(HandSize, [] { Redraw(); })) return;
  TwoPlayerGoTo(PhasePlay, StepLead);
}

void Play() {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case StepLead:
    case StepAnswer:
      if (TwoPlayerWaitForHuman([] { Redraw(); })) return;
      PlayCard(f.Turn, ChooseSlot(f.Turn));
      Redraw(FaceActing);
      return;
    case StepTrick:
      TakeTrick();
      return;
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame{
    .LayOut = NewTable, .ShowTable = ShowTable, .Deal = Deal, .Play = Play};

}  // namespace

void TwoPlayerTemplateIdle() { TwoPlayerIdle(kGame); }

void TwoPlayerTemplateMouseDown(int x, int y) {
  if (!HumanMayAct()) return;
  TForm1& f = F();
  if (f.Phase != PhasePlay || f.PhaseStep > StepAnswer) return;
  const int slot = FannedHandSlotAt(x, y, HandSize);
  if (slot < 0) return;
  PlayCard(SideHuman, slot);
  Redraw();
}
