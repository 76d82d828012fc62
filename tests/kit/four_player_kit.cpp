#include "four_player_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <sstream>

#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/grid.h"
#include "games/four_player/may_hold.h"
#include "games/four_player/memory_games.h"
#include "games/four_player/shedding/sevens_family.h"
#include "host_fixture.h"

namespace {

// The parts of the table where a click may mean something.
struct Area {
  int left, top, right, bottom;
};
constexpr Area kAreas[] = {
    {110, 7, 450, 330},    // the computer seats' hands
    {110, 248, 450, 337},  // the human's hand, both lines
    {455, 17, 508, 324},   // the cards on the table
    {400, 280, 600, 400},  // the buttons at the bottom right
    {500, 120, 600, 230},  // the stock at the right
};

}  // namespace

KitGame FourPlayerTableKit(int game, int stockSlots, int rows, std::function<bool(int)> leaves) {
  KitGame g;
  g.game = game;
  g.places.push_back(Slots("stock", [] { return F().Deck; }, stockSlots));
  for (int r = 0; r < rows; ++r)
    g.places.push_back(Slots("row " + std::to_string(r), [r] { return F().CardRows[r]; }, 53,
                             leaves && leaves(r)));
  return g;
}

void AimAtTableAndHand(KitGame& g) {
  for (const Area& a : kAreas) g.aims.push_back({(a.left + a.right) / 2, (a.top + a.bottom) / 2});
  for (int x = 120; x <= 440; x += 20) g.aims.push_back({x, 290});
}

KitGame WithRuns(KitGame g, int deals, int events, unsigned seed) {
  g.deals = deals;
  g.events = events;
  g.seed = seed;
  return g;
}

KitGame OldMaidKit(int game) {
  // Rows 0 to 3 are the hands, from which pairs are thrown away.
  KitGame g = FourPlayerTableKit(game, game == 46 ? 53 : 52, 5, [](int r) { return r < 4; });
  g.deck = game == 46 ? Deck53 : Deck52;
  // A pair: two plain cards of one rank (the joker pairs with nothing).
  g.removes = [](const std::vector<int>& c) {
    return c.size() == 2 && IsPlainCard(c[0]) && IsPlainCard(c[1]) &&
           CardRank(c[0]) == CardRank(c[1]);
  };
  if (game == 47)
    g.dealtWithout = [](const std::vector<int>& m) {
      return m.size() == 1 && CardRank(m[0]) == RankQueen;
    };
  if (game == 48) g.dealtWithout = [](const std::vector<int>& m) { return m.size() == 1; };
  AimAtTableAndHand(g);
  return WithRuns(std::move(g), 3, 700, 100 + game);
}

KitGame FourPlayerTemplateKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 6);
  AimAtTableAndHand(g);
  return WithRuns(std::move(g), 3, 700, 46);
}

KitGame CentrePileKit(int game) {
  const bool joker = game == 65;
  KitGame g = FourPlayerTableKit(game, joker ? 53 : 52, 6);
  g.deck = joker ? Deck53 : Deck52;
  g.places.push_back(Slots("centre pile", [] { return F().TablePile; }, 53));
  // The human's cards, the PASS and PLAY buttons.
  for (int s = 0; s < 14; ++s) g.aims.push_back({115 + 11 * s, 265});
  g.aims.push_back({350, joker ? 287 : 307});
  if (joker) g.aims.push_back({350, 307});
  // A Daihinmin match runs to 70 points over several deals.
  return WithRuns(std::move(g), joker ? 2 : 4, joker ? 800 : 1000, 100 + game);
}

KitGame MemoryGameKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 0);
  g.places.push_back(Slots("board", [] { return F().CardRows[0]; }, 53, true));
  g.places.push_back(Slots("taken by the human", [] { return F().CardRows[3]; }, 53));
  // Two cards of one rank in Concentration, four in Ultra Concentration.
  const size_t set = game == 50 ? 4 : 2;
  g.removes = [set](const std::vector<int>& c) {
    if (c.size() != set) return false;
    for (int card : c)
      if (!IsPlainCard(card) || CardRank(card) != CardRank(c[0])) return false;
    return true;
  };
  for (int p = 0; p < 52; ++p) g.aims.push_back({110 + p % 13 * 35 + 17, 7 + p / 13 * 56 + 28});
  // While a match is played the computer seats' scores count the cards gone.
  g.outCount = [](int out) -> std::string {
    const TForm1& f = F();
    const int taken = f.Scores[0] + f.Scores[1] + f.Scores[2];
    if (f.Phase >= PhasePlay && f.Phase <= PhaseLost && out != taken)
      return std::to_string(out) + " cards gone, the computer seats took " + std::to_string(taken);
    return "";
  };
  // The memory holds what lies on the board, and a turned card lies face up
  // on it.
  g.holds = []() -> std::string {
    const TForm1& f = F();
    for (int pl = 0; pl < GridPlaces; ++pl) {
      const int remembered = f.CardRows[MemoryRow][pl];
      if (remembered != NoCard && remembered != f.CardRows[BoardRow][pl])
        return "place " + std::to_string(pl) + " is remembered wrong";
    }
    for (int s = 0; s < 4; ++s) {
      const int c = f.CardRows[TurnedRow][s];
      if (c == NoCard) continue;
      const int* at = std::find(f.CardRows[BoardRow], f.CardRows[BoardRow] + GridPlaces, c);
      if (at == f.CardRows[BoardRow] + GridPlaces ||
          f.RowFaceUp[BoardRow][at - f.CardRows[BoardRow]] != 1)
        return "turned card " + std::to_string(c) + " is not face up on the board";
    }
    return "";
  };
  return WithRuns(std::move(g), 3, 700, 300 + game);
}

KitGame SevensKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 0);
  g.places.push_back(Slots("layout", [] { return F().CardRows[0]; }, 53));
  for (int seat = 0; seat < 4; ++seat)
    g.places.push_back(Slots("hand of seat " + std::to_string(seat),
                             [seat] { return F().CardRows[seat + 1]; }, 53));
  // The human's cards, 11 pixels apart, and the PASS button.
  for (int s = 0; s < 13; ++s) g.aims.push_back({110 + 11 * s + 5, 290});
  g.aims.push_back({460, 357});
  // Fan Tan and Killer Sevens: the chips only move between the seats and
  // the pot.
  if (game != 51)
    g.holds = []() -> std::string {
      const int32_t chips = std::accumulate(F().HandTallies, F().HandTallies + 4, F().SidePot);
      if (chips == 4 * SevensStartChips) return "";
      return std::to_string(chips) + " chips on the table, pot included";
    };
  return WithRuns(std::move(g), 3, 700, 200 + game);
}
KitGame DrawPokerKit(int game) {
  // Rows 0 to 3 are the hands: the cards exchanged in the draw and the hand
  // of a seat that drops leave play, one seat's at a time.
  KitGame g = FourPlayerTableKit(game, 52, 5, [](int r) { return r < 4; });
  g.deck = Deck52;
  g.removes = [](const std::vector<int>& c) { return !c.empty() && c.size() <= 5; };
  // The human's five cards, the panel's five buttons and the table.
  for (int s = 0; s < 5; ++s) g.aims.push_back({110 + 11 * s + 6, 280});
  g.aims.push_back({180, 280});
  for (auto xy : {std::pair{490, 307}, {550, 307}, {445, 315}, {490, 322}, {550, 322}})
    g.aims.push_back(xy);
  g.aims.push_back({300, 200});
  // Exchange, stand pat, the chip, call and drop.
  g.buttons = {{460, 300, 520, 315}, {520, 300, 580, 315}, {430, 300, 460, 330},
               {460, 315, 520, 330}, {520, 315, 580, 330}};
  g.asks = true;
  if (game >= 75) {
    // The opener question, and no other box.
    g.question = "ベットしますか？";
    g.silent = true;
  }
  // Every hand in slots 0 to 4 and none on the table; no seat's chips or bet
  // below 0, and the chips of the seats, their bets and the pot adding up to
  // the match's start chips (Family Poker's 30, Draw Poker's 70).
  const int32_t startChips = game == 74 ? 30 : 70;
  g.holds = [startChips]() -> std::string {
    std::ostringstream s;
    int32_t onTable = F().Jackpot;
    for (int seat = 0; seat < 4; ++seat) {
      onTable += F().Scores[seat] + F().HandTallies[seat];
      for (int slot = 5; slot < 53; ++slot)
        if (F().CardRows[seat][slot] != NoCard) s << "seat " << seat << " holds slot " << slot;
      if (F().Scores[seat] < 0 || F().HandTallies[seat] < 0)
        s << "seat " << seat << " has " << F().Scores[seat] << " chips and bets "
          << F().HandTallies[seat];
    }
    for (int slot = 0; slot < 53; ++slot)
      if (F().CardRows[4][slot] != NoCard) s << "row 4 holds a card";
    if (F().Jackpot < 0) s << "the pot is " << F().Jackpot;
    if (onTable != 4 * startChips) s << onTable << " chips on the table";
    return s.str();
  };
  return WithRuns(std::move(g), 3, 1000, 100 + game);
}

KitGame BluffKit(int game) {
  KitGame g = FourPlayerTableKit(game, game == 58 ? 53 : 52, 5);
  g.deck = game == 58 ? Deck53 : game == 59 ? Deck32 : Deck52;
  g.places.push_back(Slots("centre pile", [] { return F().TablePile; }, 53));
  // The button row: PLAY and DOUBT, exchange-all and STOP, PASS.
  g.aims = {{460, 357}, {530, 357}};
  if (game == 58) {
    for (int j = 0; j < 5; ++j) g.aims.push_back({110 + 54 * j + 26, 300});
    const int tableX[5] = {455, 440, 455, 520, 520}, tableY[5] = {40, 120, 200, 20, 220};
    for (int t = 0; t < 5; ++t) g.aims.push_back({tableX[t] + 26, tableY[t] + 33});
    g.aims.push_back({545, 170});  // the stock: NEXT
  } else {
    for (int x = 115; x <= 300; x += 11) g.aims.push_back({x, 290});
  }
  // PLAY (exchange-all in Fifty-One), DOUBT or STOP, and Fifty-One's stock.
  g.buttons = {{430, 350, 490, 365}};
  if (game != 59) g.buttons.push_back({500, 350, 560, 365});
  if (game == 58) g.buttons.push_back({510, 130, 583, 217});
  return WithRuns(std::move(g), 3, 800, 100 + game);
}

KitGame BlackJackKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.places.push_back(Slots("dealer", [] { return F().TablePile; }, 12));
  // The chip button, Draw and Stand.
  g.aims = {{425, 315}, {480, 322}, {550, 322}};
  g.holds = []() -> std::string {
    for (int s = 0; s < 4; ++s)
      if (F().Scores[s] < 0) return "seat " + std::to_string(s) + " has fewer than no chips";
    return "";
  };
  return WithRuns(std::move(g), 2, 300, 72);
}

KitGame BankerKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  if (game == 97)
    g.inDeck = [](int c) { return CardRank(c) < RankJack || CardRank(c) > RankKing; };
  if (game == 98)
    g.inDeck = [](int c) {
      return CardRank(c) != RankEight && c != MakeCard(SuitSpades, RankSeven) &&
             c != MakeCard(SuitDiamonds, RankSix) && c != MakeCard(SuitClubs, RankSeven);
    };
  g.places.push_back(Slots("banker", [] { return F().TablePile; }, 12));
  // The chip button, Draw and Stand.
  g.aims = {{425, 315}, {480, 322}, {550, 322}};
  if (game == 98) {
    // Farmer's chips and pot stay 80 through a match.
    g.holds = []() -> std::string {
      int32_t total = 0;
      for (int s = 0; s < 4; ++s) total += F().Scores[s] + F().HandTallies[s];
      return total == 80 ? "" : "chips and pot make " + std::to_string(total);
    };
    g.buttons = {{450, 315, 510, 330}, {520, 315, 580, 330}};
  } else {
    // Baccarat pays one to one; Kabu also two and four to one.
    g.holds = ChipsOnlyBetAndPaid(10, game == 83 ? std::vector<int>{0, 1, 2}
                                                 : std::vector<int>{0, 1, 2, 3, 5});
    g.buttons = {{410, 300, 440, 330}, {450, 315, 510, 330}, {520, 315, 580, 330}};
  }
  return WithRuns(std::move(g), 3, 500, game);
}

std::function<std::string()> ChipsOnlyBetAndPaid(int32_t startChips, std::vector<int> payouts) {
  struct Seen {
    bool any = false;
    int32_t held[4] = {}, bet[4] = {};
  };
  auto seen = std::make_shared<Seen>();
  return [=]() -> std::string {
    const TForm1& f = F();
    std::ostringstream fault;
    bool fresh = true;
    for (int s = 0; s < 4; ++s) fresh = fresh && f.Scores[s] == startChips && f.HandTallies[s] == 0;
    for (int s = 0; s < 4 && fault.str().empty(); ++s) {
      if (f.Scores[s] < 0) fault << "seat " << s << " has " << f.Scores[s] << " chips";
      const int32_t change = f.Scores[s] + f.HandTallies[s] - seen->held[s];
      if (!seen->any || fresh || change == 0) continue;
      bool paid = false;
      for (int m : payouts)
        paid = paid || (f.HandTallies[s] == 0 && change == seen->bet[s] * (m - 1));
      if (!paid)
        fault << "seat " << s << "'s chips and bet changed by " << change << " (bet "
              << seen->bet[s] << ", now " << f.Scores[s] << " chips and " << f.HandTallies[s]
              << " bet)";
    }
    for (int s = 0; s < 4; ++s) {
      seen->held[s] = f.Scores[s] + f.HandTallies[s];
      seen->bet[s] = f.HandTallies[s];
    }
    seen->any = true;
    return fault.str();
  };
}

KitGame MugginsKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 8);
  // The centre piles keep only their tops, each built in its suit from the
  // ace up (the ace low).
  auto order = [](int c) { return CardRank(c) == RankAce ? 1 : CardRank(c) + 2; };
  g.tops = {4, [](int i) { return F().TablePile[i]; },
            [order](int, int below, int, int card) {
              return below == NoCard ? CardRank(card) == RankAce
                                     : CardSuit(card) == CardSuit(below) &&
                                           order(card) == order(below) + 1;
            }};
  // The piles, the centre piles and the human's stock.
  for (int s = 0; s < 4; ++s) g.aims.push_back({200, 50 + 80 * s});
  for (int i = 0; i < 4; ++i) g.aims.push_back({385 + 55 * i, 80});
  g.aims.push_back({130, 290});
  return WithRuns(std::move(g), 2, 500, 73);
}

KitGame PageOneKit(int game) {
  KitGame g = FourPlayerTableKit(game, 53, 5);
  g.deck = Deck53;
  // The tricks gathered, which become the stock again.
  g.places.push_back(Slots("discard", [] { return F().TablePile; }, 53));
  AimAtTableAndHand(g);
  g.aims.push_back({460, 357});  // PAGE ONE
  g.aims.push_back({550, 180});  // the stock
  return WithRuns(std::move(g), 3, 1200, 100 + game);
}

KitGame BiddingKit(int game) {
  const bool fiveHundred = game == 92;
  KitGame g = FourPlayerTableKit(game, 52, 5, [](int r) { return r == 4; });
  g.deck = fiveHundred ? Deck53 : Deck52;
  if (fiveHundred)
    g.inDeck = [](int c) {
      if (c == JokerCode) return true;
      if (!IsPlainCard(c) || CardRank(c) == RankTwo) return false;
      return c != MakeCard(SuitSpades, RankFour) && c != MakeCard(SuitHearts, RankThree) &&
             c != MakeCard(SuitHearts, RankFour) && c != MakeCard(SuitDiamonds, RankThree) &&
             c != MakeCard(SuitDiamonds, RankFour) && c != MakeCard(SuitClubs, RankThree);
    };
  g.places.push_back(Slots("discards", [] { return F().CardRows[5]; }, 53));
  g.removes = [](const std::vector<int>& c) { return c.size() == 4; };
  for (int s = 0; s < 16; ++s) g.aims.push_back({115 + 11 * s, 290});
  // The menu's cells and the pass button.
  const int rows = fiveHundred ? 5 : 8, top = fiveHundred ? 200 : 130;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 5; ++c) g.aims.push_back({531 + 12 * c, top + 11 + 22 * r});
  for (int k = 0; k < 4; ++k) g.aims.push_back({555, 338});
  return WithRuns(std::move(g), 2, 1500, 100 + game);
}

KitGame HeartsKit(int game) {
  // Row 4, the trick, is gathered by its taker and kept nowhere.
  KitGame g = FourPlayerTableKit(game, 52, 5, [](int r) { return r == 4; });
  g.deck = Deck52;
  // Black Lady's passed cards on their way.
  for (int r = 0; r < 4; ++r)
    g.places.push_back(Slots("passed " + std::to_string(r), [r] { return F().AuxRows[r]; }, 53));
  g.removes = [](const std::vector<int>& c) { return c.size() == 4; };
  // Nothing leaves play while the deal is made; then the seats hold as many
  // cards each (hand, trick and passed cards), and the tricks taken hold
  // the rest.
  g.outCount = [](int out) -> std::string {
    const bool dealing =
        std::any_of(F().Deck, F().Deck + 52, [](int32_t c) { return c != NoCard; });
    if (dealing) return out == 0 ? "" : "a card is lost during the deal";
    int held[4];
    for (int seat = 0; seat < 4; ++seat)
      held[seat] = CardsIn(F().CardRows[seat], 53) + (F().CardRows[4][seat] != NoCard ? 1 : 0) +
                   CardsIn(F().AuxRows[seat], 53);
    for (int seat = 1; seat < 4; ++seat)
      if (held[seat] != held[0]) return "seat " + std::to_string(seat) + " holds another count";
    if (out != 52 - 4 * held[0]) return std::to_string(out) + " cards are out of play";
    return "";
  };
  AimAtTableAndHand(g);
  return WithRuns(std::move(g), 4, 700, 100 + game);
}

KitGame RummyKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.deck = Deck52;
  g.places.push_back(Slots("discard pile", [] { return F().TablePile; }, 53));
  // The meld area: 20 rows of 13 cards at the front of RummyScratch.
  g.places.push_back(Slots("meld rows", [] { return F().RummyScratch; }, 260));
  // The human's eight cards, every seat's meld rows, the buttons, the stock
  // and the pile.
  for (int s = 0; s < 8; ++s) g.aims.push_back({110 + 11 * s + 5, 290});
  if (game == 68) {
    for (int row = 0; row < 8; ++row)
      g.aims.push_back({(row % 2 ? 300 : 280) + 20, 80 * (row / 2) + (row % 2 ? 30 : 8) + 40});
    for (auto xy : {std::pair{490, 357}, {556, 357}, {556, 337}, {545, 140}, {545, 230}})
      g.aims.push_back(xy);
  } else {
    for (int row = 0; row < 20; ++row)
      g.aims.push_back({250 + 20 * (row % 5) + 10, 80 * (row / 5) + 12 * (row % 5) + 14});
    for (auto xy : {std::pair{556, 297}, {556, 317}, {556, 337}, {556, 357}, {545, 120}, {545, 210}})
      g.aims.push_back(xy);
  }
  return WithRuns(std::move(g), 2, 1000, 100 + game);
}

KitGame StudKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  // Dropped hands, and Indian Poker's cards of past deals.
  g.places.push_back(Slots("muck", [] { return F().AuxRows[4]; }, 53));
  // The chip, call and drop buttons, and the table.
  for (auto xy : {std::pair{445, 315}, {490, 322}, {550, 322}}) g.aims.push_back(xy);
  g.aims.push_back({300, 200});
  g.buttons = {{430, 300, 460, 330}, {460, 315, 520, 330}, {520, 315, 580, 330}};
  // Chips only move between the seats, their stakes and the pot.
  const int32_t chips = game == 78 ? 100 : 120;
  g.holds = [chips]() -> std::string {
    const TForm1& f = F();
    if (f.Phase == PhaseSetUp && f.PhaseStep == PhaseFirstStep) return "";
    int32_t sum = f.Jackpot;
    for (int s = 0; s < 4; ++s) sum += f.Scores[s] + f.HandTallies[s];
    if (f.Jackpot < 0) return "the pot is below 0";
    if (sum == 4 * chips) return "";
    return "chips, stakes and pot add up to " + std::to_string(sum) + ", not " +
           std::to_string(4 * chips);
  };
  return WithRuns(std::move(g), 2, 1500, 100 + game);
}

KitGame ReversiKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.inDeck = [](int card) { return CardRank(card) != RankTen; };
  for (int r = 0; r < 4; ++r)
    g.places.push_back(Slots("taken " + std::to_string(r), [r] { return F().AuxRows[r]; }, 53));
  g.places.push_back(Slots("discards", [] { return F().AuxRows[4]; }, 53));
  for (int x = 120; x <= 240; x += 11) g.aims.push_back({x, 290});
  // Points move between the seats and the pot only.
  g.holds = []() -> std::string {
    const TForm1& f = F();
    if (f.Phase == PhaseSetUp && f.PhaseStep == PhaseFirstStep) return "";
    int32_t sum = f.Jackpot;
    for (int s = 0; s < 4; ++s) sum += f.Scores[s];
    if (f.Jackpot < 0) return "the pot is below 0";
    if (sum == 800) return "";
    return "points and pot add up to " + std::to_string(sum) + ", not 800";
  };
  return WithRuns(std::move(g), 2, 2000, 194);
}

KitGame PlainTrickKit(int game) {
  const bool lastIn = game == 88;
  KitGame g = FourPlayerTableKit(game, 52, 5, [lastIn](int r) { return r == 4 && !lastIn; });
  g.deck = Deck52;
  if (game == 86) g.inDeck = [](int c) { return CardRank(c) >= RankSeven; };
  if (game == 87)
    g.inDeck = [](int c) { return CardRank(c) <= RankTen || CardRank(c) == RankAce; };
  if (game == 86) {
    g.places.push_back(Slots("jacks", [] { return F().CardRows[5]; }, 16));
    // The jacks of a trick go to the jack table; the rest leaves with it.
    g.removes = [](const std::vector<int>& c) {
      for (int card : c)
        if (CardRank(card) == RankJack) return false;
      return c.size() <= 4;
    };
  } else if (lastIn) {
    g.places.push_back(Slots("discards", [] { return F().TablePile; }, 52));
  } else {
    g.removes = [](const std::vector<int>& c) { return c.size() == 4; };
  }
  AimAtTableAndHand(g);
  return WithRuns(std::move(g), 3, 700, 300 + game);
}

KitGame JokerTrickKit(int game) {
  const bool sevenUp = game == 99;
  KitGame g = FourPlayerTableKit(game, 52, 5, [](int r) { return r == 4; });
  g.deck = sevenUp ? Deck52 : Deck53;
  if (!sevenUp) g.inDeck = [](int c) { return c != MakeCard(SuitClubs, RankTwo); };
  if (sevenUp) {
    g.places.push_back(Slots("turned up", [] { return F().TablePile; }, 53));
    g.places.push_back(Slots("discards", [] { return F().CardRows[5]; }, 53));
  }
  g.removes = [](const std::vector<int>& c) { return c.size() == 4; };
  for (int s = 0; s < (sevenUp ? 12 : 4); ++s) g.aims.push_back({115 + 11 * s, 290});
  for (int s = 0; s < 4; ++s) g.aims.push_back({160 + 11 * s, 290});
  if (sevenUp)
    for (int k = 0; k < 3; ++k) {
      g.aims.push_back({460, 357});
      g.aims.push_back({530, 357});
    }
  return WithRuns(std::move(g), 3, 1500, 500 + game);
}

KitGame AskingKit(int game) {
  // Rows 0 to 3 are the hands, from which the books are laid.
  KitGame g = FourPlayerTableKit(game, 52, 5, [](int r) { return r < 4; });
  g.removes = [](const std::vector<int>& c) {
    if (c.size() != 4) return false;
    for (int card : c)
      if (!IsPlainCard(card) || CardRank(card) != CardRank(c[0])) return false;
    return true;
  };
  // The request board's cells and the rows of the seats asked.
  for (int c = 0; c < 52; ++c) g.aims.push_back({436 + 12 * (c % 13), 270 + 22 * (c / 13)});
  for (int seat = 0; seat < 3; ++seat) g.aims.push_back({300, 50 + 80 * seat});
  for (int c = 0; c < 52; ++c) {
    const int x = 430 + 12 * (c % 13), y = 260 + 22 * (c / 13);
    g.buttons.push_back({x, y, x + 13, y + 23});
  }
  for (int seat = 0; seat < 3; ++seat)
    g.buttons.push_back({5, 80 * seat + 10, 595, 80 * seat + 90});
  // A seat that can name nothing must not stall the table with a box.
  g.silent = true;
  // Between a book leaving the hand and its point there is no step.
  g.outCount = [](int out) -> std::string {
    int books = 0;
    for (int32_t s : F().Scores) books += s;
    if (F().Phase >= PhasePlay && F().Phase <= PhaseResolve && out != 4 * books)
      return std::to_string(out) + " cards lie in books, the scores count " +
             std::to_string(books) + " books";
    return "";
  };
  // The true holder of a card never drops out of its may-hold set.
  g.holds = [] {
    if (F().Phase != PhaseResolve) return std::string();
    for (int seat = 0; seat < 4; ++seat)
      for (int s = 0; s < 52; ++s) {
        const int c = F().CardRows[seat][s];
        if (IsPlainCard(c) && (MayHold(c) & SeatBit(seat)) == 0)
          return "seat " + std::to_string(seat) + " holds card " + std::to_string(c) +
                 " but its mask says it cannot";
      }
    return std::string();
  };
  return WithRuns(std::move(g), 3, 900, 100 + game);
}

KitGame NinetyNineKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.places.push_back(Slots("pile", [] { return F().TablePile; }, 53));
  for (int j = 0; j < 3; ++j) g.aims.push_back({115 + 11 * j, 280});
  g.aims.push_back({150, 300});
  for (int j = 0; j < 3; ++j) g.buttons.push_back({110 + 11 * j, 248, 163 + 11 * j, 315});
  // Every deal moves chips between the seats; none is made or lost.
  g.holds = [] {
    int32_t sum = 0;
    for (int32_t chips : F().Scores) sum += chips;
    if (F().Phase != PhaseSetUp && sum != 24) return "the chips add up to " + std::to_string(sum);
    return std::string();
  };
  return WithRuns(std::move(g), 3, 1200, 170);
}

namespace {

// Eights' places and aims, which Last One and Dobon share.
KitGame EightsTable(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.places.push_back(Slots("discard pile", [] { return F().TablePile; }, 53));
  for (int s = 0; s < 12; ++s) g.aims.push_back({115 + 11 * s, 280});
  // The stock, PASS and the four suit icons.
  for (auto xy : {std::pair{550, 200}, {460, 307}, {540, 30}, {570, 30}, {540, 60}, {570, 60}})
    g.aims.push_back(xy);
  return WithRuns(std::move(g), 4, 800, 171);
}

}  // namespace

// Eights itself: its hand, stock, PASS and suit icons as buttons too, and
// longer runs.
KitGame EightsKit(int game) {
  KitGame g = EightsTable(game);
  g.buttons = {{110, 248, 250, 315}, {520, 170, 585, 250}, {430, 300, 490, 315},
               {525, 15, 555, 45},   {555, 15, 585, 45},   {525, 45, 555, 75},
               {555, 45, 585, 75}};
  return WithRuns(std::move(g), 5, 1200, 171);
}

KitGame LastOneKit(int game) {
  KitGame g = EightsTable(game);
  // The call button above PASS: the last-one call or the dobon declaration.
  g.aims.push_back({460, 287});
  g.seed = game == 95 ? 195 : 196;
  return g;
}
