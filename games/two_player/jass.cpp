// Jass (43): thirty-six cards, six to ace, nine each and a turned-up trump.
// The trick's winner takes both cards with their points and may lay one
// meld from its hand for its points; both sides draw after each trick while
// the stock lasts. Deals follow one another until a score has passed 1000
// at the end of a deal: the higher score wins, a tie going to the computer.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/entries.h"
#include "games/two_player/pinochle_table.h"
#include "games/two_player/rules.h"

namespace {

constexpr int HandSlots = 9;
constexpr int TrickRow = 4;
constexpr int SaveRow = 7;
constexpr int MatchTarget = 1000;

// Types 0 to 7: the trump marriage, sequences of three, four and five, the
// four queens, kings, aces and jacks.
constexpr int MeldTypes = 8;
constexpr int MeldPoints[MeldTypes] = {20, 20, 50, 100, 100, 100, 100, 200};
constexpr int FourOfRank[MeldTypes] = {0, 0, 0, 0, RankQueen, RankKing, RankAce, RankJack};

int* Hand(int side) { return F().CardRows[side]; }
int* Trick() { return F().CardRows[TrickRow]; }

int TrumpSuit() {
  const CardCode up = F().TablePile[0];
  return IsPlainCard(up) ? CardSuit(up) : -1;
}
bool IsTrump(CardCode c) { return IsPlainCard(c) && CardSuit(c) == TrumpSuit(); }

// The nine and the jack are the highest trumps; the ten ranks as a ten only
// in a plain suit.
int Order(CardCode c) {
  if (!IsTrump(c)) return CardRank(c) + 2;
  switch (CardRank(c)) {
    case RankNine: return 13;
    case RankTen: return 9;
    case RankJack: return 14;
    case RankQueen: return 10;
    case RankKing: return 11;
    case RankAce: return 12;
    default: return CardRank(c) + 2;
  }
}

int Points(CardCode c) {
  switch (CardRank(c)) {
    case RankNine: return IsTrump(c) ? 14 : 0;
    case RankJack: return IsTrump(c) ? 20 : 2;
    case RankQueen: return 3;
    case RankKing: return 4;
    case RankAce: return 11;
    default: return 0;
  }
}

bool IsOut(CardCode c) { return F().SparePile[c] != 0; }

// The slot of the card among the side's unmarked hand cards, or -1.
int Unmarked(int side, CardCode c) {
  for (int i = 0; i < HandSlots; ++i)
    if (Hand(side)[i] == c && F().RowRaised[side][i] == 0) return i;
  return -1;
}

void Mark(int side, CardCode c) {
  const int i = Unmarked(side, c);
  if (i >= 0) F().RowRaised[side][i] = 1;
}

// Melds the hand holds, or lacks one live card of, are held back from play.
void KeepMelds(int side) {
  PinochleClearRaised(side);
  for (int type = 0; type < MeldTypes; ++type) {
    int start = NoCard;
    while (JassFindMeld(side, type, start) != 0) JassApplyMeld(side, type, start);
  }
}

// The first slot holding a card that want() accepts, by rank from the ace
// down, then by slot.
template <typename Want>
int Highest(int side, Want want) {
  for (int rank = RankAce; rank >= RankTwo; --rank)
    for (int i = 0; i < HandSlots; ++i) {
      const CardCode c = Hand(side)[i];
      if (c != NoCard && CardRank(c) == rank && want(c, i)) return i;
    }
  return -1;
}

// An ace, looked for from a random slot on.
int SomeAce(int side) {
  for (int i = RandomRange(0, 5); i < HandSlots; ++i)
    if (Hand(side)[i] != NoCard && CardRank(Hand(side)[i]) == RankAce) return i;
  return -1;
}

int JackOfTrumps(int side) {
  for (int i = 0; i < HandSlots; ++i)
    if (IsTrump(Hand(side)[i]) && CardRank(Hand(side)[i]) == RankJack) return i;
  return -1;
}

int Play(int side, int slot) {
  if (slot < 0) return 0;
  Trick()[side] = Hand(side)[slot];
  Hand(side)[slot] = NoCard;
  PinochleClearRaised(side);
  return 1;
}

// The lead's last choices, also the follow's when it holds no card of the
// led suit.
int LastResort(int side) {
  const int* raised = F().RowRaised[side];
  int slot = JackOfTrumps(side);
  if (slot < 0) slot = Highest(side, [&](CardCode, int i) { return raised[i] == 0; });
  if (slot < 0) slot = Highest(side, [](CardCode c, int) { return IsTrump(c); });
  if (slot < 0) slot = SomeAce(side);
  if (slot < 0) slot = Highest(side, [](CardCode, int) { return true; });
  return slot;
}

void ResolveTrick() {
  TForm1& f = F();
  const CardCode h = Trick()[SideHuman], c = Trick()[SideComputer];
  const bool sameSuit = CardSuit(h) == CardSuit(c);
  SetTickDelay(sameSuit ? 1 : 30);
  int winner = f.Turn;  // two plain suits: the leader's
  if (sameSuit)
    winner = Order(h) > Order(c) ? SideHuman : SideComputer;
  else if (IsTrump(h) || IsTrump(c))
    winner = IsTrump(h) ? SideHuman : SideComputer;
  PlaySoundEffect(SoundCard);
  f.Scores[winner] += Points(h) + Points(c);
  for (CardCode card : {h, c}) {
    if (card == NoCard) continue;
    AppendToRow(2 + winner, card);
    PinochleCountOut(card);
  }
  Trick()[SideHuman] = Trick()[SideComputer] = NoCard;
  PinochleTrickTaken(winner);
}

// The marked cards are the meld: its points are those of the best complete
// meld they make, and they leave the hand for the winner's row.
void LayMeld(int p) {
  TForm1& f = F();
  int* hand = Hand(p);
  for (int i = 0; i < HandSlots; ++i) {
    f.CardRows[SaveRow][i] = hand[i];
    f.RowFaceUp[SaveRow][i] = f.RowFaceUp[p][i];
    f.RowRaised[SaveRow][i] = f.RowRaised[p][i];
    if (f.RowRaised[p][i] == 0) hand[i] = NoCard;
  }
  PinochleClearRaised(p);
  JassScoreMeld(p);
  PinochleClearRaised(p);
  for (int i = 0; i < HandSlots; ++i) {
    hand[i] = f.CardRows[SaveRow][i];
    f.RowFaceUp[p][i] = f.RowFaceUp[SaveRow][i];
    f.RowRaised[p][i] = f.RowRaised[SaveRow][i];
    f.CardRows[SaveRow][i] = NoCard;
    f.RowRaised[SaveRow][i] = 0;
  }
  for (int i = 0; i < HandSlots; ++i) {
    if (hand[i] == NoCard || f.RowRaised[p][i] == 0) continue;
    PinochleCountOut(hand[i]);
    AppendToRow(2 + p, hand[i]);
    hand[i] = NoCard;
  }
  PinochleMeldLaid(p);
}

// After the draw the winner leads the next trick; a hand run out ends the
// deal, and a score above 1000 then ends the match.
int AfterDraw() {
  TForm1& f = F();
  SetTickDelay(30);
  if (RowCount(SideHuman, HandSlots) > 0 && RowCount(SideComputer, HandSlots) > 0) {
    f.PhaseStep = PinochleNextLead;
    return FaceAtRest;
  }
  if (f.Scores[SideHuman] <= MatchTarget && f.Scores[SideComputer] <= MatchTarget) {
    TwoPlayerHandScored(30);
    return FaceAtRest;
  }
  f.PhaseStep = PinochleDecided;
  return f.Scores[SideHuman] > f.Scores[SideComputer] ? FaceHumanWins : FaceRivalWins;
}

void NewDeal() {
  PinochleNewStock(RankSix, 1);
  PinochleNewDeal();
  F().Turn = SideComputer;
}

void Deal() {
  if (DealAlternately(HandSlots, [] { PinochleRedraw(FaceAtRest); })) return;
  TForm1& f = F();
  PinochleSortHands(HandSlots);
  PlaySoundEffect(SoundCard);
  f.TablePile[0] = PopCard52(f.Deck);
  PinochleCountOut(f.TablePile[0]);
  PinochleRedraw(FaceAtRest);
  TwoPlayerGoTo(PhasePlay, PinochleLead);
}

// The human's card into the trick: any card to lead, a card of the led
// suit to follow while the hand holds one.
void PlayCard(int x, int y) {
  TForm1& f = F();
  const int s = FannedHandSlotAt(x, y, HandSlots);
  if (s < 0) return;
  const CardCode c = Hand(SideHuman)[s];
  if (f.PhaseStep == PinochleAnswer) {
    const int led = CardSuit(Trick()[SideComputer]);
    bool holdsLed = false;
    for (int i = 0; i < HandSlots; ++i)
      if (Hand(SideHuman)[i] != NoCard && CardSuit(Hand(SideHuman)[i]) == led) holdsLed = true;
    if (holdsLed && CardSuit(c) != led) return;
  }
  Trick()[SideHuman] = c;
  Hand(SideHuman)[s] = NoCard;
  SetTickDelay(30);
  PlaySoundEffect(SoundCard);
  PinochleRedraw(FaceActing);
  f.Turn = SideComputer;
  f.PhaseStep = f.PhaseStep == PinochleAnswer ? PinochleTrick : PinochleAnswer;
}

// The human's MELD: the raised cards alone must make exactly one complete
// meld; otherwise the selection is dropped and the human may choose again.
void CheckSelection() {
  TForm1& f = F();
  const int p = f.Turn;
  CardCode saved[HandSlots];
  for (int i = 0; i < HandSlots; ++i) {
    saved[i] = Hand(p)[i];
    if (f.RowRaised[p][i] == 0) Hand(p)[i] = NoCard;
    f.RowRaised[p][i] = 0;
  }
  bool exact = false;
  for (int type = MeldTypes - 1; type >= 0; --type) {
    int start = NoCard;
    if (JassFindMeld(p, type, start) != 2) continue;
    JassApplyMeld(p, type, start);
    exact = true;
    for (int i = 0; i < HandSlots; ++i)
      if (Hand(p)[i] != NoCard && f.RowRaised[p][i] == 0) exact = false;
    break;
  }
  for (int i = 0; i < HandSlots; ++i)
    if (!exact || Hand(p)[i] == NoCard) Hand(p)[i] = saved[i];
  PinochleSelectionChecked(exact, 10);
}

// Only the hand's cards make a meld.
int32_t* MeldCardAt(int x, int y) {
  const int s = FannedHandSlotAt(x, y, HandSlots);
  return s >= 0 ? &F().RowRaised[SideHuman][s] : nullptr;
}

constexpr PinochleRules kRules{.HandSlots = HandSlots,
                               .ChooseMeld = JassChooseMeld,
                               .CheckSelection = CheckSelection,
                               .MeldCardAt = MeldCardAt,
                               .LayMeld = LayMeld,
                               .ChooseTicks = 10,
                               .ChooseFace = FaceAtRest,
                               .AcceptSound = true,
                               .ProposedTicks = 1,
                               .WaitTicks = 20,
                               .WaitSteps = 3,
                               .LowestRank = RankSix,
                               .AfterDraw = AfterDraw};

void PlayStep() {
  TForm1& f = F();
  if (PinochleMeldStep(kRules)) return;
  switch (f.PhaseStep) {
    case PinochleLead:
      PinochlePlayCard(JassChooseLead, 10, PinochleAnswer);
      return;
    case PinochleAnswer:
      PinochlePlayCard(JassChooseFollow, 10, PinochleTrick);
      return;
    case PinochleTrick:
      ResolveTrick();
      return;
    default:
      return;
  }
}

constexpr TwoPlayerGame kGame =
    PinochleGame<kRules>({.NewHand = NewDeal, .Deal = Deal, .Play = PlayStep});

}  // namespace

int JassFindMeld(int side, int type, int& start) {
  start = NoCard;
  if ((side != SideHuman && side != SideComputer) || type < 0 || type >= MeldTypes) return 0;
  TForm1& f = F();
  // Melds are laid only while both sides can still draw.
  if (f.Deck[0] == NoCard || f.Deck[1] == NoCard) return 0;
  // All present: 2; one missing that can still come: 1.
  auto judge = [](int present, int wanted, CardCode missing) {
    if (present == wanted) return 2;
    return present == wanted - 1 && !IsOut(missing) ? 1 : 0;
  };
  if (type == 0) {
    const int trump = TrumpSuit();
    if (trump < 0) return 0;
    const CardCode queen = MakeCard(trump, RankQueen), king = MakeCard(trump, RankKing);
    const bool q = Unmarked(side, queen) >= 0, k = Unmarked(side, king) >= 0;
    if (!q && !k) return 0;
    return judge(q + k, 2, q ? king : queen);
  }
  if (type <= 3) {
    const int n = type + 2;
    CardCode candidate = NoCard;
    for (int r = RankSix; r + n - 1 <= RankAce; ++r)
      for (int s = SuitSpades; s <= SuitClubs; ++s) {
        int present = 0;
        CardCode missing = NoCard;
        for (int k = 0; k < n; ++k) {
          if (Unmarked(side, MakeCard(s, r + k)) >= 0)
            ++present;
          else
            missing = MakeCard(s, r + k);
        }
        if (present == n) {
          start = MakeCard(s, r);
          return 2;
        }
        if (present != n - 1) continue;
        // A dead card closes this lowest rank for every suit.
        if (IsOut(missing)) break;
        candidate = MakeCard(s, r);
      }
    start = candidate;
    return candidate != NoCard ? 1 : 0;
  }
  const int rank = FourOfRank[type];
  int present = 0;
  CardCode missing = NoCard;
  for (int s = SuitSpades; s <= SuitClubs; ++s) {
    if (Unmarked(side, MakeCard(s, rank)) >= 0)
      ++present;
    else
      missing = MakeCard(s, rank);
  }
  return judge(present, 4, missing);
}

void JassApplyMeld(int side, int type, int start) {
  if ((side != SideHuman && side != SideComputer) || type < 0 || type >= MeldTypes) return;
  if (type == 0) {
    const int trump = TrumpSuit();
    if (trump < 0) return;
    Mark(side, MakeCard(trump, RankQueen));
    Mark(side, MakeCard(trump, RankKing));
  } else if (type <= 3) {
    if (!IsPlainCard(start) || CardRank(start) + type + 1 > RankAce) return;
    for (int k = 0; k < type + 2; ++k) Mark(side, start + k);
  } else {
    for (int s = SuitSpades; s <= SuitClubs; ++s) Mark(side, MakeCard(s, FourOfRank[type]));
  }
}

int JassChooseLead(int side) {
  if (side != SideHuman && side != SideComputer) return 0;
  KeepMelds(side);
  const int* raised = F().RowRaised[side];
  int slot = Highest(side, [&](CardCode, int i) { return raised[i] == 0; });
  if (slot < 0) slot = LastResort(side);
  return Play(side, slot);
}

int JassChooseFollow(int side) {
  if (side != SideHuman && side != SideComputer) return 0;
  const CardCode led = Trick()[OtherSide(side)];
  if (!IsPlainCard(led)) return JassChooseLead(side);
  KeepMelds(side);
  const int* raised = F().RowRaised[side];
  // The cheapest card of the led suit that beats it, else the cheapest of
  // that suit; the unmarked cards first.
  auto cheapest = [&](bool unmarkedOnly, bool mustBeat) {
    int best = -1;
    for (int i = 0; i < HandSlots; ++i) {
      const CardCode c = Hand(side)[i];
      if (c == NoCard || CardSuit(c) != CardSuit(led)) continue;
      if ((unmarkedOnly && raised[i] != 0) || (mustBeat && Order(c) <= Order(led))) continue;
      if (best < 0 || Order(c) < Order(Hand(side)[best])) best = i;
    }
    return best;
  };
  int slot = cheapest(true, true);
  if (slot < 0) slot = cheapest(true, false);
  if (slot < 0) slot = cheapest(false, true);
  if (slot < 0) slot = cheapest(false, false);
  if (slot < 0) slot = LastResort(side);
  return Play(side, slot);
}

int JassChooseMeld(int side) {
  for (int type = MeldTypes - 1; type >= 0; --type) {
    int start = NoCard;
    if (JassFindMeld(side, type, start) != 2) continue;
    JassApplyMeld(side, type, start);
    return 1;
  }
  return 0;
}

void JassScoreMeld(int side) {
  for (int type = MeldTypes - 1; type >= 0; --type) {
    int start = NoCard;
    if (JassFindMeld(side, type, start) != 2) continue;
    F().Scores[side] += MeldPoints[type];
    return;
  }
}

void JassIdle() { TwoPlayerIdle(kGame); }

void JassMouseDown(int x, int y) {
  TForm1& f = F();
  if (!HumanMayAct() || f.Phase != PhasePlay) return;
  if (PinochleMeldMouseDown(kRules, x, y)) return;
  if (f.PhaseStep == PinochleLead || f.PhaseStep == PinochleAnswer) PlayCard(x, y);
}
