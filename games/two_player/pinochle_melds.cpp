// The Pinochle meld engine (see pinochle_melds.h for what it reads and leaves).
#include "games/two_player/pinochle_melds.h"

#include "engine/cards.h"

namespace {

constexpr int32_t kValues[PinochleMeldTypes] = {20, 40, 40, 40, 60, 80, 100, 150};
constexpr int kScratchRow = 5;
constexpr int kTrickRow = 4;
constexpr int kMaxSlots = 5;

struct Place {
  int row;
  int count;
};

// One search: the cards the meld asks for, and where each filled slot's
// card was found.
struct Fill {
  int slots = 0;
  CardCode need[kMaxSlots] = {};
  CardCode got[kMaxSlots] = {};
  int row[kMaxSlots] = {};
  int slot[kMaxSlots] = {};
};

// The cards of the meld, or false when the type (or, for type 0, the suit)
// does not exist or trumps are not known.
bool Wanted(int type, int suit, Fill& fl) {
  const CardCode up = Form1->TablePile[0];
  const int trump = IsPlainCard(up) ? CardSuit(up) : -1;
  auto four = [&](CardCode a, CardCode b, CardCode c, CardCode d) {
    fl.slots = 4;
    fl.need[0] = a, fl.need[1] = b, fl.need[2] = c, fl.need[3] = d;
    return true;
  };
  auto eachSuit = [&](int rank) {
    return four(MakeCard(SuitSpades, rank), MakeCard(SuitHearts, rank),
                MakeCard(SuitDiamonds, rank), MakeCard(SuitClubs, rank));
  };
  auto marriages = [&](int s) {
    return four(MakeCard(s, RankQueen), MakeCard(s, RankQueen), MakeCard(s, RankKing),
                MakeCard(s, RankKing));
  };
  switch (type) {
    case 0:
      return suit >= SuitSpades && suit <= SuitClubs && marriages(suit);
    case 1:
      return trump >= 0 && marriages(trump);
    case 2: {
      const CardCode queen = MakeCard(SuitSpades, RankQueen);
      const CardCode jack = MakeCard(SuitDiamonds, RankJack);
      return four(queen, queen, jack, jack);
    }
    case 3:
      return eachSuit(RankJack);
    case 4:
      return eachSuit(RankQueen);
    case 5:
      return eachSuit(RankKing);
    case 6:
      return eachSuit(RankAce);
    case 7:
      if (trump < 0) return false;
      fl.slots = 5;
      for (int k = 0; k < 5; ++k) fl.need[k] = MakeCard(trump, RankTen + k);
      return true;
    default:
      return false;
  }
}

// Fills the meld's slots from the places the mode allows and returns the
// finder's result.
int32_t Search(int p, int mode, int type, int suit, Fill& fl) {
  if ((p != 0 && p != 1) || mode < 0 || mode > 3 || !Wanted(type, suit, fl)) return 0;
  TForm1& f = *Form1;
  for (int k = 0; k < fl.slots; ++k) fl.got[k] = NoCard;

  Place places[3];
  int count = 0;
  if (mode == 1 || mode == 2) places[count++] = {kTrickRow, 2};
  if (mode != 3) places[count++] = {p, 12};
  if (mode >= 2) places[count++] = {2 + p, 52};

  int32_t* taken = f.CardRows[kScratchRow];
  for (int q = 0; q < count; ++q) {
    const Place& pl = places[q];
    for (int i = 0; i < pl.count; ++i) taken[i] = NoCard;
    for (int i = 0; i < pl.count; ++i) {
      const CardCode c = f.CardRows[pl.row][i];
      if (!IsPlainCard(c) || f.RowRaised[pl.row][i] != 0 || taken[i] != NoCard) continue;
      for (int k = 0; k < fl.slots; ++k) {
        if (fl.got[k] != NoCard || fl.need[k] != c) continue;
        fl.got[k] = c, fl.row[k] = pl.row, fl.slot[k] = i;
        taken[i] = 1;
        break;
      }
    }
  }
  for (int i = 0; i < 52; ++i) taken[i] = NoCard;

  int empty = 0;
  CardCode missing = NoCard;
  for (int k = 0; k < fl.slots; ++k)
    if (fl.got[k] == NoCard) ++empty, missing = fl.need[k];
  if (empty == 0) return 2;
  if (empty > 1) return 0;
  // The deck holds two copies of each card. The melds that need both copies
  // give up on a card once either copy has been seen; the others wait for
  // the second copy.
  const int32_t seen = f.SparePile[missing];
  const bool canCome = type <= 2 ? seen == 0 : seen < 2;
  return canCome ? 1 : 0;
}

}  // namespace

int32_t PinochleFindMeld(int p, int mode, int type, int suit) {
  Fill fl;
  return Search(p, mode, type, suit, fl);
}

int32_t PinochleApplyMeld(int p, int mode, int type, int suit) {
  Fill fl;
  const int32_t result = Search(p, mode, type, suit, fl);
  for (int k = 0; k < fl.slots; ++k)
    if (fl.got[k] != NoCard) Form1->RowRaised[fl.row[k]][fl.slot[k]] = 1;
  return result;
}

int32_t PinochleChooseMeld(int p) {
  if (p != 0 && p != 1) return 0;
  if (Form1->Scores[p] < 150 && PinochleFindMeld(p, PinochleModeAll, 7, 0) == 2) {
    PinochleApplyMeld(p, PinochleModeAll, 7, 0);
    return 1;
  }
  for (int type = 7; type >= 1; --type)
    if (PinochleFindMeld(p, PinochleModeTrickAndHand, type, 0) == 2) {
      PinochleApplyMeld(p, PinochleModeTrickAndHand, type, 0);
      return 1;
    }
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit)
    if (PinochleFindMeld(p, PinochleModeTrickAndHand, 0, suit) == 2) {
      PinochleApplyMeld(p, PinochleModeTrickAndHand, 0, suit);
      return 1;
    }
  return 0;
}

void PinochleScoreMelds(int p) {
  if (p != 0 && p != 1) return;
  TForm1& f = *Form1;
  f.Scores[p] = 0;
  // Only a complete meld counts: a pile can hold three of four kings (from
  // three marriages) without the fourth ever being laid.
  auto countAll = [&](int type, int suit) {
    while (PinochleFindMeld(p, PinochleModePile, type, suit) == 2) {
      PinochleApplyMeld(p, PinochleModePile, type, suit);
      f.Scores[p] += kValues[type];
    }
  };
  for (int type = 7; type >= 1; --type) countAll(type, 0);
  for (int suit = SuitSpades; suit <= SuitClubs; ++suit) countAll(0, suit);
}
