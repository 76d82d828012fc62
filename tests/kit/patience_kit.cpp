#include "kit/patience_kit.h"

#include <algorithm>

#include "engine/host.h"
#include "games/common/form.h"

namespace {

// ---- places ----

KitPlace Pile(std::string name, int32_t* (*pile)(), int n, bool removable = false) {
  return Slots(std::move(name), [pile] { return static_cast<const int*>(pile()); }, n, removable);
}
// Slot 52 of the deck keeps the joker the table initialisers put there.
KitPlace Stock() { return Pile("stock", [] { return F().Deck; }, 52); }
KitPlace Held() { return Pile("held card", [] { return &F().HeldCard; }, 1); }
KitPlace Waste(int n) { return Pile("waste", [] { return F().TablePile; }, n); }
KitPlace Spare(std::string name, int n) {
  return Pile(std::move(name), [] { return F().SparePile; }, n);
}
// Rows 0..rows-1 of Grid, five slots each.
KitPlace Grid(std::string name, int rows, bool removable = false) {
  return {std::move(name),
          [rows] {
            std::vector<int> v;
            for (int r = 0; r < rows; ++r) CollectCards(v, F().Grid[r], 5);
            return v;
          },
          removable};
}
// The four rows of thirteen in AuxRows 0..3.
KitPlace AuxLayout(std::string name, bool removable = false) {
  return {std::move(name),
          [] {
            std::vector<int> v;
            for (int r = 0; r < 4; ++r) CollectCards(v, F().AuxRows[r], 13);
            return v;
          },
          removable};
}
// Rows first..last of CardRows, n slots each.
KitPlace Rows(std::string name, int first, int last, int n) {
  return {std::move(name), [first, last, n] {
            std::vector<int> v;
            for (int r = first; r <= last; ++r) CollectCards(v, F().CardRows[r], n);
            return v;
          }};
}
// Slots first..first+n-1 of TablePile.
KitPlace Line(std::string name, int first, int n, bool removable) {
  return {std::move(name),
          [first, n] {
            std::vector<int> v;
            CollectCards(v, F().TablePile + first, n);
            return v;
          },
          removable};
}

// ---- top piles ----

// Four piles, pile i built in suit i from the ace up; their tops in
// Foundations (or where `top` finds them).
KitTopPiles SuitFoundations(std::function<int(int)> top = [](int i) { return F().Foundations[i]; }) {
  return {4, std::move(top),
          [](int i, int below, int, int card) {
            return CardSuit(card) == i &&
                   (below == NoCard ? CardRank(card) == RankAce : card == SuitCardAbove(below));
          }};
}

// ---- removals ----

bool AllOfOneRank(const std::vector<int>& g) {
  return std::all_of(g.begin(), g.end(), [&](int c) { return CardRank(c) == CardRank(g[0]); });
}
bool Pair(const std::vector<int>& g) { return g.size() == 2 && AllOfOneRank(g); }

int Sum(const std::vector<int>& g, const int (&value)[13]) {
  int s = 0;
  for (int c : g) s += value[CardRank(c)];
  return s;
}

// The jack, queen and king (and with `ten` the ten) of one suit, or of any
// suits with `anySuits`.
bool PictureSet(const std::vector<int>& g, bool ten, bool anySuits) {
  std::vector<int> ranks;
  for (int c : g) {
    if (!anySuits && CardSuit(c) != CardSuit(g[0])) return false;
    ranks.push_back(CardRank(c));
  }
  std::sort(ranks.begin(), ranks.end());
  return ten ? ranks == std::vector<int>{RankTen, RankJack, RankQueen, RankKing}
             : ranks == std::vector<int>{RankJack, RankQueen, RankKing};
}

bool RankIs(int card, int rank) { return CardRank(card) == rank; }

// ---- the description ----

// The hint button's corners: above the stock, or low on the right.
struct Hint {
  int x, y;
};
constexpr Hint kHintHigh{540, 120}, kHintLow{380, 350};

KitGame Patience(int game, std::vector<KitPlace> places, Hint hint, unsigned seed) {
  KitGame g;
  g.game = game;
  g.places = std::move(places);
  g.hintX = hint.x, g.hintY = hint.y;
  g.seed = seed;
  return g;
}

}  // namespace

std::vector<int> PlacedCards(const KitGame& game) {
  std::vector<int> v;
  for (const KitPlace& p : game.places) {
    const std::vector<int> cards = p.cards();
    v.insert(v.end(), cards.begin(), cards.end());
  }
  for (int i = 0; i < game.tops.count; ++i)
    if (game.tops.top(i) != NoCard) v.push_back(game.tops.top(i));
  return v;
}

KitGame PyramidKit(int game) {
  KitGame g = Patience(game,
                       {Pile("pyramid", [] { return F().Layout; }, 28), Stock(), Waste(53),
                        Spare("discards", 53)},
                       kHintHigh, game == 1 ? 11 : 12);
  g.events = game == 1 ? 3000 : 2000;
  return g;
}

KitGame MonteCarloKit(int game) {
  KitGame g = Patience(game, {Grid("grid", 5, true), Stock()}, kHintHigh, 3);
  g.removes = Pair;  // two touching cards of one rank
  g.events = 3000;
  return g;
}

KitGame RoyalMarriageKit(int game) {
  KitGame g = Patience(game, {Line("row", 0, 11, true), Line("line behind the row", 11, 42, false)},
                       game == 4 ? Hint{540, 220} : kHintLow, game == 4 ? 11 : 12);
  if (game == 4) {
    // The one or two cards between a matching pair.
    g.removes = [](const std::vector<int>& c) { return c.size() == 1 || c.size() == 2; };
  } else {
    // Even: two neighbours whose values (the ace 1) add up to an even number.
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1};
    g.removes = [](const std::vector<int>& c) { return c.size() == 2 && Sum(c, kValue) % 2 == 0; };
    g.outOfDeal = [](int c) { return CardRank(c) >= RankJack && CardRank(c) <= RankKing; };
  }
  g.events = 1000;
  return g;
}

KitGame TenKit(int game) {
  KitGame g = Patience(game, {Line("grid", 0, 13, true), Line("line behind the grid", 13, 40, false)},
                       kHintHigh, 5);
  g.removes = [](const std::vector<int>& c) {
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
    const bool pair = c.size() == 2 && Sum(c, kValue) == 10 && kValue[CardRank(c[0])] != 0 &&
                      kValue[CardRank(c[1])] != 0;
    return pair || PictureSet(c, true, false);
  };
  return g;
}

KitGame FourLeafCloverKit(int game) {
  KitGame g = Patience(game, {Line("square", 0, 16, true), Line("line behind the square", 16, 37, false)},
                       kHintHigh, 5);
  g.outOfDeal = [](int c) { return RankIs(c, RankTen); };
  g.removes = [](const std::vector<int>& c) {
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
    const bool oneSuit = std::all_of(c.begin(), c.end(),
                                     [&](int x) { return CardSuit(x) == CardSuit(c[0]); });
    const bool numbers = std::all_of(c.begin(), c.end(),
                                     [](int x) { return kValue[CardRank(x)] != 0; });
    return oneSuit && ((numbers && Sum(c, kValue) == 15) || PictureSet(c, false, false));
  };
  return g;
}

KitGame CarpetKit(int game) {
  KitGame g = Patience(game, {Grid("carpet", 4), Stock(), Waste(52), Held()}, kHintHigh, 9);
  g.tops = SuitFoundations([](int s) { return F().Grid[4][s]; });
  return g;
}

KitGame GapsKit(int game) {
  KitGame g = Patience(game, {AuxLayout("layout"), Held(), Stock()}, kHintLow, 8);
  // The aces leave the layout when it opens and come back only to be
  // shuffled into a re-deal, where they leave again.
  g.outOfDeal = [](int c) { return RankIs(c, RankAce); };
  g.selectionRows = {8, 9, 10, 11};
  g.hintRows = {12, 13, 14, 15};
  g.events = 2000;
  return g;
}

KitGame FlowerKit(int game) {
  return Patience(game,
                  {Pile("flower", [] { return F().Layout; }, 13), Stock(), Waste(1),
                   Spare("discards", 52)},
                  kHintHigh, 13);
}

KitGame CouplesKit(int game) {
  KitGame g = Patience(game, {AuxLayout("grid", true), Stock()}, kHintHigh, 17);
  g.removes = Pair;  // two neighbours of one rank
  g.selectionRows = {8, 9, 10, 11};
  g.hintRows = {12, 13, 14, 15};
  return g;
}

KitGame GolfKit(int game) {
  KitGame g = Patience(game, {Rows("grid", 0, 4, 7), Stock(), Waste(53), Held()}, kHintHigh, 7);
  g.events = 3000;
  return g;
}

KitGame AccordionKit(int game) {
  KitGame g = Patience(game, {Rows("piles", 0, 6, 53), Rows("held piles", 7, 7, 53), Stock()},
                       kHintHigh, 12);
  g.events = 2000;
  return g;
}

KitGame ClockKit(int game) {
  // No hint button.
  return Patience(game, {Grid("clock", 13), Stock(), Rows("held card", 0, 0, 1)}, {-1, -1}, 19);
}

KitGame TableauKit(int game) {
  KitGame g = Patience(game,
                       {Rows("columns", 0, 6, 53), Rows("held run", 7, 7, 53), Stock(), Waste(53),
                        Spare("older waste", 53)},
                       kHintLow, game);
  g.tops = SuitFoundations();
  g.events = 2000;
  return g;
}

KitGame CastleKit(int game) {
  KitGame g = Patience(game,
                       {Rows("rows", 0, game == 29 ? 9 : 7, 53),
                        Pile("held run", [] { return F().WorkArray1; }, 52), Stock()},
                       game == 29 ? Hint{300, 335} : kHintLow, 7 + game);
  g.tops = SuitFoundations();
  g.deals = 4;
  g.events = 1000;
  return g;
}

KitGame WastePilesKit(int game) {
  KitGame g = Patience(game, {Stock(), Waste(52), Rows("piles", 0, 3, 53), Rows("held card", 7, 7, 1)},
                       kHintLow, game);
  if (game == 18) {
    // Calculation: foundation i goes up by i + 1 ranks, any suit, to 13 cards.
    g.tops = {4, [](int i) { return F().Foundations[i]; },
              [](int i, int below, int height, int card) {
                return below != NoCard && height < 13 &&
                       AceLowValue(card) == (AceLowValue(below) + i) % 13 + 1;
              }};
  } else {
    // Puss in the Corner: up in the colour of the ace to the king.
    g.tops = {4, [](int i) { return F().Foundations[i]; },
              [](int, int below, int height, int card) {
                return below != NoCard && height < 13 && !RankIs(below, RankKing) &&
                       CardIsRed(card) == CardIsRed(below) &&
                       CardRank(card) == WrappedRankAbove(CardRank(below));
              }};
  }
  g.deals = 5;
  g.events = 2000;
  return g;
}

KitGame DemonKit(int game) {
  KitGame g = Patience(game,
                       {Stock(), Waste(52), Spare("covered waste", 52), Rows("columns", 0, 3, 53),
                        Rows("reserve", 4, 4, 53), Rows("held run", 7, 7, 53)},
                       kHintLow, game);
  // Foundation i starts with the base rank (WorkArray1[0]) of suit i and
  // goes up round the corner to thirteen cards: Demon in suit, Canfield in
  // alternating colours.
  const bool inSuit = game == 19;
  g.tops = {4, [](int i) { return F().Foundations[i]; },
            [inSuit](int i, int below, int height, int card) {
              if (below == NoCard) return card == MakeCard(i, F().WorkArray1[0]);
              if (height >= 13 || CardRank(card) != WrappedRankAbove(CardRank(below))) return false;
              return inSuit ? CardSuit(card) == CardSuit(below)
                            : CardIsRed(card) != CardIsRed(below);
            }};
  g.deals = 4;
  return g;
}

KitGame PiratesGoldKit(int game) {
  KitGame g = Patience(game, {Line("table", 0, 10, true), Stock()}, kHintLow, 21);
  g.removes = Pair;  // two table cards of one rank
  g.events = 3000;
  return g;
}

KitGame ElevensKit(int game) {
  KitGame g = Patience(game, {Line("grid", 0, 9, true), Line("stock", 9, 44, false)}, kHintHigh,
                       game == 24 ? 3 : 4);
  if (game == 24) {
    // Two cards adding up to 11 (the ace 1), or a jack, a queen and a king.
    g.removes = [](const std::vector<int>& c) {
      static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1};
      return (c.size() == 2 && Sum(c, kValue) == 11) || PictureSet(c, false, true);
    };
  } else {
    // Fifteens, without the aces: two cards adding up to 15.
    g.removes = [](const std::vector<int>& c) {
      static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};
      return c.size() == 2 && Sum(c, kValue) == 15;
    };
    g.outOfDeal = [](int c) { return RankIs(c, RankAce); };
  }
  g.events = 1000;
  return g;
}

KitGame RemainingTenKit(int game) {
  KitGame g = Patience(game, {Line("layout", 0, 52, true)}, kHintLow, 5);
  // Three neighbours adding up to 10, 20 or 30 (the ace 1, pictures 10).
  g.removes = [](const std::vector<int>& c) {
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 1};
    return c.size() == 3 && Sum(c, kValue) % 10 == 0;
  };
  return g;
}

KitGame SolitaireTemplateKit(int game) {
  KitGame g = Patience(game, {Line("row", 0, 8, true), Line("line behind the row", 8, 44, false)},
                       kHintHigh, 46);
  // Two shown cards of one rank or one suit.
  g.removes = [](const std::vector<int>& c) {
    return c.size() == 2 && (CardRank(c[0]) == CardRank(c[1]) || CardSuit(c[0]) == CardSuit(c[1]));
  };
  return g;
}
