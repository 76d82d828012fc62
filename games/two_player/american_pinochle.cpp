// American Pinochle (38): a double deck of nine to ace, twelve cards each
// and a turned-up trump. The human leads every trick; only the trick's
// winner may meld, from its hand, both trick cards and the melds it has
// already laid. After each trick both sides draw from the stock; the match
// is the one hand, and it ends when a hand runs out: the higher meld total
// wins, a tie going to the computer.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/pinochle_melds.h"
#include "games/two_player/pinochle_table.h"
#include "games/two_player/rules.h"

namespace {

constexpr int HandSlots = 12;
constexpr int TrickRow = 4;
constexpr int MeldGroups = 10;
constexpr int GroupSize = 5;
constexpr CardCode AceOfSpades = MakeCard(SuitSpades, RankAce);

int* Hand(int side) { return F().CardRows[side]; }
int* Trick() { return F().CardRows[TrickRow]; }

bool IsTrump(CardCode c) {
  return IsPlainCard(c) && IsPlainCard(F().TablePile[0]) && CardSuit(c) == CardSuit(F().TablePile[0]);
}

// Neither may be led or answered before the first trick is resolved.
bool HeldBack(CardCode c) { return IsTrump(c) || c == AceOfSpades; }

// The ten ranks between the king and the ace.
int Strength(CardCode c) {
  switch (CardRank(c)) {
    case RankTen: return 13;
    case RankJack: return 10;
    case RankQueen: return 11;
    case RankKing: return 12;
    case RankAce: return 14;
    default: return CardRank(c) + 2;
  }
}

bool OnlyHeldBack(int side) {
  for (int i = 0; i < HandSlots; ++i)
    if (Hand(side)[i] != NoCard && !HeldBack(Hand(side)[i])) return false;
  return true;
}

void NewHand() {
  TForm1& f = F();
  f.HandTallies[SideHuman] = f.HandTallies[SideComputer] = 0;
  PinochleNewStock(RankNine, 2);
  f.SidePot = 0;
  PinochleNewDeal();
  TwoPlayerFirstTurn(SideHuman);
  PinochleRedraw(FaceAtRest);
}

void Deal() {
  TForm1& f = F();
  SetTickDelay(7);
  const int k = f.PhaseStep;
  if (k < 6) {
    for (int i = 0; i < 4; ++i) Hand(k % 2)[4 * (k / 2) + i] = PopCard52(f.Deck);
    PlaySoundEffect(SoundCard);
    PinochleRedraw(FaceAtRest);
    if (k == 5) SetTickDelay(30);
    f.PhaseStep += 1;
    return;
  }
  SetTickDelay(30);
  PinochleSortHands(HandSlots);
  PlaySoundEffect(SoundCard);
  f.TablePile[0] = PopCard52(f.Deck);
  PinochleCountOut(f.TablePile[0]);
  PinochleRedraw(FaceAtRest);
  f.Phase = PhasePlay;
  const bool human = OnlyHeldBack(SideHuman), computer = OnlyHeldBack(SideComputer);
  if (human || computer) {
    SetTickDelay(60);
    f.Turn = human ? SideHuman : SideComputer;
    f.PhaseStep = PinochleRedeal;
  } else {
    f.PhaseStep = PinochleLead;
  }
}

void ResolveTrick() {
  TForm1& f = F();
  SetTickDelay(30);
  f.SidePot = 1;
  const CardCode h = Trick()[SideHuman], c = Trick()[SideComputer];
  int winner = -1;
  if (CardSuit(h) == CardSuit(c)) {
    // The two copies of one card stop each other.
    if (h != c) winner = Strength(c) < Strength(h) ? SideHuman : SideComputer;
  } else if (h == AceOfSpades || c == AceOfSpades) {
    winner = h == AceOfSpades ? SideHuman : SideComputer;
  } else if (IsTrump(h) || IsTrump(c)) {
    winner = IsTrump(h) ? SideHuman : SideComputer;
  }
  if (winner < 0) {
    PinochleRedraw(FaceActing);
    f.PhaseStep = PinochleNoWinner;
    return;
  }
  SetTickDelay(1);
  PinochleTrickTaken(winner);
}

// Moves the winner's raised cards into the first free group of five of its
// meld row: raised hand cards leave the hand, raised trick cards are taken
// as the trick is cleared, and raised cards of melds already laid take their
// whole group with them (the rest of that group goes out of play). Then the
// side's total is counted again.
void LayMeld(int p) {
  TForm1& f = F();
  int* hand = Hand(p);
  int* pile = f.CardRows[2 + p];
  const int* handRaised = f.RowRaised[p];
  const int* pileRaised = f.RowRaised[2 + p];

  // With all ten groups in use and none given up, the meld has nowhere to
  // go: its hand cards stay in the hand rather than vanish.
  bool room = false;
  for (int g = 0; g < MeldGroups; ++g) {
    for (int i = GroupSize * g; i < GroupSize * (g + 1); ++i)
      if (pile[i] != NoCard && pileRaised[i] != 0) room = true;
    if (pile[GroupSize * g] == NoCard) room = true;
  }

  int n = 0;
  for (int k = 0; k < GroupSize; ++k) f.Grid[k][0] = NoCard;
  auto take = [&](CardCode c) { f.Grid[n++][0] = c; };
  for (int i = 0; room && i < HandSlots; ++i) {
    if (hand[i] == NoCard || handRaised[i] == 0 || n == GroupSize) continue;
    take(hand[i]);
    PinochleCountOut(hand[i]);
    hand[i] = NoCard;
  }
  for (int j = 0; j < 2; ++j)
    if (Trick()[j] != NoCard && f.RowRaised[TrickRow][j] != 0 && n < GroupSize) take(Trick()[j]);
  for (int j = 0; j < 2; ++j) {
    PinochleCountOut(Trick()[j]);
    Trick()[j] = NoCard;
    f.RowRaised[TrickRow][j] = 0;
  }
  bool givenUp[MeldGroups] = {};
  for (int i = 0; i < GroupSize * MeldGroups; ++i) {
    if (pile[i] == NoCard || pileRaised[i] == 0 || n == GroupSize) continue;
    take(pile[i]);
    pile[i] = NoCard;
    givenUp[i / GroupSize] = true;
  }
  for (int g = 0; g < MeldGroups; ++g)
    if (givenUp[g])
      for (int i = GroupSize * g; i < GroupSize * (g + 1); ++i) pile[i] = NoCard;
  for (int g = 0; g < MeldGroups; ++g) {
    if (pile[GroupSize * g] != NoCard) continue;
    for (int k = 0; k < n; ++k) pile[GroupSize * g + k] = f.Grid[k][0];
    break;
  }

  PinochleClearRaised(p);
  PinochleScoreMelds(p);
  PinochleClearRaised(p);
  PinochleMeldLaid(p);
}

// The human's MELD: the raised cards alone must make exactly one complete
// meld; otherwise the selection is dropped and the human may choose again.
void CheckSelection() {
  TForm1& f = F();
  const int p = f.Turn;
  struct Place {
    int row, count;
  };
  const Place places[3] = {{p, HandSlots}, {TrickRow, 2}, {2 + p, 52}};
  CardCode saved[3][52];
  for (int q = 0; q < 3; ++q)
    for (int i = 0; i < places[q].count; ++i) {
      CardCode& c = f.CardRows[places[q].row][i];
      int& raised = f.RowRaised[places[q].row][i];
      saved[q][i] = c;
      if (raised != 1) c = NoCard;
      raised = 0;
    }
  bool found = false;
  for (int type = 7; type >= 1 && !found; --type)
    if (PinochleFindMeld(p, PinochleModeAll, type, 0) == 2) {
      PinochleApplyMeld(p, PinochleModeAll, type, 0);
      found = true;
    }
  for (int suit = SuitSpades; suit <= SuitClubs && !found; ++suit)
    if (PinochleFindMeld(p, PinochleModeAll, 0, suit) == 2) {
      PinochleApplyMeld(p, PinochleModeAll, 0, suit);
      found = true;
    }
  bool exact = found;
  for (int q = 0; q < 3; ++q)
    for (int i = 0; i < places[q].count; ++i)
      if (f.CardRows[places[q].row][i] != NoCard && f.RowRaised[places[q].row][i] != 1) exact = false;
  for (int q = 0; q < 3; ++q)
    for (int i = 0; i < places[q].count; ++i)
      if (!exact || f.CardRows[places[q].row][i] == NoCard) f.CardRows[places[q].row][i] = saved[q][i];
  PinochleSelectionChecked(exact, 30);
}

// A card of the hand, of the trick or of the human's meld row, which the
// human raises for a meld or lowers again.
int32_t* MeldCardAt(int x, int y) {
  TForm1& f = F();
  const int s = FannedHandSlotAt(x, y, HandSlots);
  if (s >= 0) return &f.RowRaised[SideHuman][s];
  for (int j = 0; j < 2; ++j)
    if (Trick()[j] != NoCard && PointInRect(x, y, 110 + 70 * j, 150, 163 + 70 * j, 217))
      return &f.RowRaised[TrickRow][j];
  for (int k = 51; k >= 0; --k) {
    const int left = 290 + 11 * (k % 15), top = 228 + 21 * (k / 15);
    if (f.CardRows[2][k] != NoCard && PointInRect(x, y, left, top, left + 53, top + 67))
      return &f.RowRaised[2][k];
  }
  return nullptr;
}

int AfterDraw();

constexpr PinochleRules kRules{.ChooseMeld = PinochleChooseMeld,
                               .CheckSelection = CheckSelection,
                               .MeldCardAt = MeldCardAt,
                               .LayMeld = LayMeld,
                               .Copies = 2,
                               .FirstSide = SideHuman,
                               .AfterDraw = AfterDraw,
                               .NextLeadTicks = 30};

void PlayStep() {
  TForm1& f = F();
  if (PinochleMeldStep(kRules)) return;
  switch (f.PhaseStep) {
    case PinochleLead:
      SetTickDelay(20);
      PinochleRedraw(FaceAtRest);
      if (!ComputerActs()) return;
      PinochleChooseCard(f.Turn);
      f.Turn = OtherSide(f.Turn);
      f.PhaseStep = PinochleAnswer;
      return;
    case PinochleAnswer:
      PinochlePlayCard(PinochleChooseCard, 20, PinochleTrick);
      return;
    case PinochleTrick:
      ResolveTrick();
      return;
    case PinochleRedeal:
      WriteCaption(PinochleHumanCaption.x, PinochleHumanCaption.y, 24, "再シャッフル",
                   Stand::UntilNextStep);
      SetTickDelay(60);
      TwoPlayerRedeal();
      return;
    case PinochleNoWinner:
      WriteCaption(30, 164, 24, "Draw", Stand::UntilNextStep);
      SetTickDelay(30);
      f.PhaseStep = PinochleEndTrick;
      return;
    default:
      return;
  }
}

// After the draw the human leads the next trick, unless a hand has run out,
// which ends the match.
int AfterDraw() {
  TForm1& f = F();
  int face = FaceAtRest;
  if (RowCount(SideHuman, HandSlots) == 0 || RowCount(SideComputer, HandSlots) == 0) {
    const bool won = f.Scores[SideHuman] > f.Scores[SideComputer];
    face = won ? FaceHumanWins : FaceRivalWins;
    f.PhaseStep = PinochleDecided;
  } else {
    f.PhaseStep = PinochleNextLead;
  }
  f.Turn = SideHuman;
  return face;
}

constexpr TwoPlayerGame kGame =
    PinochleGame<kRules>({.NewHand = NewHand, .Deal = Deal, .Play = PlayStep});

}  // namespace

int PinochleChooseCard(int p) {
  if (p != SideHuman && p != SideComputer) return 0;
  TForm1& f = F();
  int* hand = Hand(p);
  const int* raised = f.RowRaised[p];
  // Cards of melds the hand holds, or lacks one card of, are kept.
  PinochleClearRaised(p);
  for (int type = 7; type >= 1; --type)
    while (PinochleFindMeld(p, PinochleModeHand, type, 0) != 0)
      PinochleApplyMeld(p, PinochleModeHand, type, 0);
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit)
    while (PinochleFindMeld(p, PinochleModeHand, 0, suit) != 0)
      PinochleApplyMeld(p, PinochleModeHand, 0, suit);

  // The lowest rank first, and the first slot within a rank.
  auto lowest = [&](bool skipKept, bool skipHeldBack) {
    for (int rank = RankNine; rank <= RankAce; ++rank)
      for (int i = 0; i < HandSlots; ++i) {
        const CardCode c = hand[i];
        if (c == NoCard || CardRank(c) != rank) continue;
        if ((skipKept && raised[i] != 0) || (skipHeldBack && HeldBack(c))) continue;
        return i;
      }
    return -1;
  };
  int slot;
  if (f.SidePot != 0) {
    slot = lowest(true, false);
    for (int i = 0; slot < 0 && i < HandSlots; ++i)
      if (IsTrump(hand[i])) slot = i;
    for (int i = 0; slot < 0 && i < HandSlots; ++i)
      if (hand[i] == AceOfSpades) slot = i;
    for (int i = 0; slot < 0 && i < HandSlots; ++i)
      if (hand[i] != NoCard) slot = i;
  } else {
    slot = lowest(true, true);
    if (slot < 0) slot = lowest(false, true);
  }
  if (slot < 0) {
    PinochleClearRaised(p);
    return 0;
  }
  Trick()[p] = hand[slot];
  hand[slot] = NoCard;
  PinochleClearRaised(p);
  return 1;
}

void AmericanPinochleIdle() { TwoPlayerIdle(kGame); }

void AmericanPinochleMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay) return;
  if (PinochleMeldMouseDown(kRules, x, y) || f.PhaseStep != PinochleLead) return;
  const int s = FannedHandSlotAt(x, y, HandSlots);
  if (s < 0) return;
  const CardCode c = Hand(SideHuman)[s];
  if (f.SidePot == 0 && HeldBack(c)) return;
  Trick()[SideHuman] = c;
  Hand(SideHuman)[s] = NoCard;
  SetTickDelay(1);
  f.Turn = SideComputer;
  f.PhaseStep = PinochleAnswer;
}
