#include "kit/patience_kit.h"

#include <algorithm>

#include "engine/host.h"

namespace {

TForm1& F() { return *Form1; }

// ---- places ----

KitPlace Pile(std::string name, int32_t* (*pile)(), int n, bool removable = false) {
  return Slots(std::move(name), [pile] { return static_cast<const int*>(pile()); }, n, removable);
}
// Slot 52 of the deck keeps the joker the table initialisers put there.
KitPlace Stock() { return Pile("stock", [] { return F().Deck; }, 52); }
KitPlace Held() { return Pile("held card", [] { return &F().HeldCard; }, 1); }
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

// Foundations 0..3, foundation i built in suit i from the ace up.
KitTopPiles SuitFoundations() {
  return {4, [](int i) { return F().Foundations[i]; },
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
  KitGame g;
  g.game = game;
  g.places = {Pile("pyramid", [] { return F().Layout; }, 28), Stock(),
              Pile("waste", [] { return F().TablePile; }, 53),
              Pile("discards", [] { return F().SparePile; }, 53)};
  g.hintX = 540, g.hintY = 120;
  g.events = game == 1 ? 3000 : 2000;
  g.seed = game == 1 ? 11 : 12;
  return g;
}

KitGame MonteCarloKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {{"grid", [] {
                 std::vector<int> v;
                 for (int r = 0; r < 5; ++r) CollectCards(v, F().Grid[r], 5);
                 return v;
               },
               true},
              Stock()};
  g.removes = Pair;  // two touching cards of one rank
  g.hintX = 540, g.hintY = 120;
  g.events = 3000, g.seed = 3;
  return g;
}

KitGame RoyalMarriageKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("row", 0, 11, true), Line("line behind the row", 11, 42, false)};
  if (game == 4) {
    // The one or two cards between a matching pair.
    g.removes = [](const std::vector<int>& c) { return c.size() == 1 || c.size() == 2; };
    g.hintX = 540, g.hintY = 220;
    g.seed = 11;
  } else {
    // Even: two neighbours whose values (the ace 1) add up to an even number.
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1};
    g.removes = [](const std::vector<int>& c) { return c.size() == 2 && Sum(c, kValue) % 2 == 0; };
    g.outOfDeal = [](int c) { return CardRank(c) >= RankJack && CardRank(c) <= RankKing; };
    g.hintX = 380, g.hintY = 350;
    g.seed = 12;
  }
  g.events = 1000;
  return g;
}

KitGame TenKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("grid", 0, 13, true), Line("line behind the grid", 13, 40, false)};
  g.removes = [](const std::vector<int>& c) {
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
    const bool pair = c.size() == 2 && Sum(c, kValue) == 10 && kValue[CardRank(c[0])] != 0 &&
                      kValue[CardRank(c[1])] != 0;
    return pair || PictureSet(c, true, false);
  };
  g.hintX = 540, g.hintY = 120;
  g.seed = 5;
  return g;
}

KitGame FourLeafCloverKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("square", 0, 16, true), Line("line behind the square", 16, 37, false)};
  g.outOfDeal = [](int c) { return RankIs(c, RankTen); };
  g.removes = [](const std::vector<int>& c) {
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
    const bool oneSuit = std::all_of(c.begin(), c.end(),
                                     [&](int x) { return CardSuit(x) == CardSuit(c[0]); });
    const bool numbers = std::all_of(c.begin(), c.end(),
                                     [](int x) { return kValue[CardRank(x)] != 0; });
    return oneSuit && ((numbers && Sum(c, kValue) == 15) || PictureSet(c, false, false));
  };
  g.hintX = 540, g.hintY = 120;
  g.seed = 5;
  return g;
}

KitGame CarpetKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {{"carpet",
               [] {
                 std::vector<int> v;
                 for (int r = 0; r < 4; ++r) CollectCards(v, F().Grid[r], 5);
                 return v;
               }},
              Stock(), Pile("waste", [] { return F().TablePile; }, 52), Held()};
  g.tops = {4, [](int s) { return F().Grid[4][s]; },
            [](int s, int below, int, int card) {
              return CardSuit(card) == s &&
                     (below == NoCard ? RankIs(card, RankAce) : card == SuitCardAbove(below));
            }};
  g.hintX = 540, g.hintY = 120;
  g.seed = 9;
  return g;
}

KitGame GapsKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {{"layout",
               [] {
                 std::vector<int> v;
                 for (int r = 0; r < 4; ++r) CollectCards(v, F().AuxRows[r], 13);
                 return v;
               }},
              Held(), Stock()};
  // The aces leave the layout when it opens and come back only to be
  // shuffled into a re-deal, where they leave again.
  g.outOfDeal = [](int c) { return RankIs(c, RankAce); };
  g.selectionRows = {8, 9, 10, 11};
  g.hintRows = {12, 13, 14, 15};
  g.hintX = 380, g.hintY = 350;
  g.events = 2000, g.seed = 8;
  return g;
}

KitGame FlowerKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Pile("flower", [] { return F().Layout; }, 13), Stock(),
              Pile("waste", [] { return F().TablePile; }, 1),
              Pile("discards", [] { return F().SparePile; }, 52)};
  g.hintX = 540, g.hintY = 120;
  g.seed = 13;
  return g;
}

KitGame CouplesKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {{"grid",
               [] {
                 std::vector<int> v;
                 for (int r = 0; r < 4; ++r) CollectCards(v, F().AuxRows[r], 13);
                 return v;
               },
               true},
              Stock()};
  g.removes = Pair;  // two neighbours of one rank
  g.selectionRows = {8, 9, 10, 11};
  g.hintRows = {12, 13, 14, 15};
  g.hintX = 540, g.hintY = 120;
  g.seed = 17;
  return g;
}

KitGame GolfKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Rows("grid", 0, 4, 7), Stock(), Pile("waste", [] { return F().TablePile; }, 53),
              Held()};
  g.hintX = 540, g.hintY = 120;
  g.events = 3000, g.seed = 7;
  return g;
}

KitGame AccordionKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Rows("piles", 0, 6, 53), Rows("held piles", 7, 7, 53), Stock()};
  g.hintX = 540, g.hintY = 120;
  g.events = 2000, g.seed = 12;
  return g;
}

KitGame ClockKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {{"clock",
               [] {
                 std::vector<int> v;
                 for (auto& pile : F().Grid) CollectCards(v, pile, 5);
                 return v;
               }},
              Stock(), Rows("held card", 0, 0, 1)};
  g.seed = 19;
  return g;
}

KitGame TableauKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Rows("columns", 0, 6, 53), Rows("held run", 7, 7, 53), Stock(),
              Pile("waste", [] { return F().TablePile; }, 53),
              Pile("older waste", [] { return F().SparePile; }, 53)};
  g.tops = SuitFoundations();
  g.hintX = 380, g.hintY = 350;
  g.events = 2000, g.seed = game;
  return g;
}

KitGame CastleKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Rows("rows", 0, game == 29 ? 9 : 7, 53),
              Pile("held run", [] { return F().WorkArray1; }, 52), Stock()};
  g.tops = SuitFoundations();
  g.hintX = game == 29 ? 300 : 380, g.hintY = game == 29 ? 335 : 350;
  g.deals = 4;
  g.events = 1000, g.seed = 7 + game;
  return g;
}

KitGame WastePilesKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Stock(), Pile("waste", [] { return F().TablePile; }, 52), Rows("piles", 0, 3, 53),
              Rows("held card", 7, 7, 1)};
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
  g.hintX = 380, g.hintY = 350;
  g.deals = 5;
  g.events = 2000, g.seed = game;
  return g;
}

KitGame DemonKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Stock(), Pile("waste", [] { return F().TablePile; }, 52),
              Pile("covered waste", [] { return F().SparePile; }, 52), Rows("columns", 0, 3, 53),
              Rows("reserve", 4, 4, 53), Rows("held run", 7, 7, 53)};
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
  g.hintX = 380, g.hintY = 350;
  g.deals = 4;
  g.seed = game;
  return g;
}

KitGame PiratesGoldKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("table", 0, 10, true), Stock()};
  g.removes = Pair;  // two table cards of one rank
  g.hintX = 380, g.hintY = 350;
  g.events = 3000, g.seed = 21;
  return g;
}

KitGame ElevensKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("grid", 0, 9, true), Line("stock", 9, 44, false)};
  if (game == 24) {
    // Two cards adding up to 11 (the ace 1), or a jack, a queen and a king.
    g.removes = [](const std::vector<int>& c) {
      static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1};
      return (c.size() == 2 && Sum(c, kValue) == 11) || PictureSet(c, false, true);
    };
    g.seed = 3;
  } else {
    // Fifteens, without the aces: two cards adding up to 15.
    g.removes = [](const std::vector<int>& c) {
      static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};
      return c.size() == 2 && Sum(c, kValue) == 15;
    };
    g.outOfDeal = [](int c) { return RankIs(c, RankAce); };
    g.seed = 4;
  }
  g.hintX = 540, g.hintY = 120;
  g.events = 1000;
  return g;
}

KitGame RemainingTenKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("layout", 0, 52, true)};
  // Three neighbours adding up to 10, 20 or 30 (the ace 1, pictures 10).
  g.removes = [](const std::vector<int>& c) {
    static const int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 1};
    return c.size() == 3 && Sum(c, kValue) % 10 == 0;
  };
  g.hintX = 380, g.hintY = 350;
  g.seed = 5;
  return g;
}

KitGame SolitaireTemplateKit(int game) {
  KitGame g;
  g.game = game;
  g.places = {Line("row", 0, 8, true), Line("line behind the row", 8, 44, false)};
  // Two shown cards of one rank or one suit.
  g.removes = [](const std::vector<int>& c) {
    return c.size() == 2 && (CardRank(c[0]) == CardRank(c[1]) || CardSuit(c[0]) == CardSuit(c[1]));
  };
  g.hintX = 540, g.hintY = 120;
  g.seed = 46;
  return g;
}
