#include "four_player_kit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "engine/host.h"
#include "host_fixture.h"

namespace {

TForm1& F() { return *Form1; }

constexpr int HumanSeat = 3;
// Auto-play that shows no banner in this many steps is stuck.
constexpr long kBannerWithin = 200000;

std::string PhaseText() {
  std::ostringstream s;
  s << "game " << F().GameNo << ", Phase " << F().Phase << ", PhaseStep " << F().PhaseStep
    << ", Turn " << F().Turn;
  return s.str();
}

template <typename Visit>
void VisitPlaces(const FourPlayerPlaces& p, Visit visit) {
  auto pile = [&](const int32_t* cards, int n) {
    for (int i = 0; i < n; ++i)
      if (cards[i] >= 0 && cards[i] <= 53) visit(cards[i]);
  };
  for (int r : p.rows) pile(F().CardRows[r], 53);
  for (int r : p.auxRows) pile(F().AuxRows[r], 53);
  pile(F().Deck, p.deckSize);
  if (p.tablePile) pile(F().TablePile, 53);
}

// As the Preferences dialog leaves a newly chosen game: its set-up next.
void SelectFresh(int game) {
  TForm1& f = F();
  f.ModalBusy = 0;
  f.QuitRequested = false;
  f.AutoPlayStep = 0;
  f.AutoPlayLevel = 0;
  f.GameNo = game;
  f.SelectGame();
  f.PhaseStep = 0;
  f.Phase = PhaseSetUp;
}

// Where a click may mean something on the human's turn.
struct Area {
  int left, top, right, bottom;
};
constexpr Area kAreas[] = {
    {110, 7, 450, 330},    // the computer seats' hands
    {110, 248, 450, 337},  // the human's hand, both lines
    {455, 17, 508, 324},   // the cards on the table
    {400, 280, 600, 400},  // the buttons at the bottom right
    {500, 120, 600, 230},  // the stock at the right
    {0, 0, 600, 400},      // anywhere
};
constexpr int kAnywhere = static_cast<int>(std::size(kAreas)) - 1;

}  // namespace

OutOfPlayRule OutOfPlayTally(std::function<int()> tally) {
  return [tally = std::move(tally)](const FoundCards& found) {
    int out = 0;
    for (int c = 0; c < 52; ++c) out += found[c] == 0 ? 1 : 0;
    const int expected = tally();
    if (out == expected) return std::string();
    std::ostringstream s;
    s << out << " cards are out of play, the game's tally says " << expected;
    return s.str();
  };
}

std::string FourPlayerCardFault(const FourPlayerPlaces& places) {
  FoundCards found{};
  VisitPlaces(places, [&](int c) { ++found[c]; });
  std::ostringstream s;
  for (int c = 0; c < 52; ++c) {
    if (found[c] > 1) {
      s << "card " << c << " is there " << found[c] << " times";
      return s.str();
    }
  }
  if (found[52] + found[53] != places.jokers) {
    s << found[52] + found[53] << " jokers are in play, not " << places.jokers;
    return s.str();
  }
  if (places.alsoHolds) {
    const std::string fault = places.alsoHolds();
    if (!fault.empty()) return fault;
  }
  if (places.outOfPlay) return places.outOfPlay(found);
  for (int c = 0; c < 52; ++c) {
    if (found[c] == 0) {
      s << "card " << c << " is lost";
      return s.str();
    }
  }
  return "";
}

CardCollector FourPlayerCards(FourPlayerPlaces places) {
  auto reported = std::make_shared<bool>(false);
  return [places = std::move(places), reported] {
    if (!*reported) {
      const std::string fault = FourPlayerCardFault(places);
      if (!fault.empty()) {
        *reported = true;
        ADD_FAILURE() << fault << " (" << PhaseText() << ")";
      }
    }
    std::vector<int> cards;
    VisitPlaces(places, [&](int c) { cards.push_back(c); });
    return cards;
  };
}

void RunFourPlayerRandomInput(int game, int events, unsigned seed,
                              const FourPlayerPlaces& places) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto host = Form1 ? nullptr : std::make_unique<HeadlessHost>(game);
  SelectFresh(game);

  // The places hold nothing meaningful until the first set-up has run.
  bool armed = false;
  int32_t counters[4] = {F().Game, F().Coin, F().SelectionDeals, F().SelectionWins};
  auto check = [&](const char* after) {
    static const char* kNames[4] = {"Game", "Coin", "SelectionDeals", "SelectionWins"};
    const int32_t now[4] = {F().Game, F().Coin, F().SelectionDeals, F().SelectionWins};
    for (int i = 0; i < 4; ++i) {
      if (now[i] < counters[i]) {
        ADD_FAILURE() << kNames[i] << " went down from " << counters[i] << " to " << now[i]
                      << " after " << after << " (" << PhaseText() << ")";
        return false;
      }
      counters[i] = now[i];
    }
    if (!armed) return true;
    const std::string fault = FourPlayerCardFault(places);
    if (fault.empty()) return true;
    ADD_FAILURE() << fault << " after " << after << " (" << PhaseText() << ")";
    return false;
  };
  auto tick = [&](const char* what) {
    const bool setUp = F().Phase == PhaseSetUp;
    StepGame();
    if (setUp && F().Phase != PhaseSetUp) armed = true;
    return check(what);
  };

  for (int e = 0; e < events; ++e) {
    if (places.asks) {
      auto* platform = dynamic_cast<HeadlessPlatform*>(gPlatform);
      if (platform) platform->messageAnswers.assign(1, pick(0, 1));
    }
    const int kind = pick(0, 99);
    const char* what;
    if (kind == 0) {
      F().Start1Click();
      what = "the menu Start";
    } else if (kind == 1) {
      // A spell of auto-play from wherever the player left the table.
      F().AutoPlayStep = 5;
      for (int t = pick(1, 300); t > 0; --t)
        if (!tick("an auto-play step")) return;
      F().AutoPlayStep = 0;
      what = "the end of an auto-play spell";
    } else {
      const bool human = F().Turn == HumanSeat || F().Phase == PhaseWaitStart;
      Area a = human ? kAreas[pick(0, kAnywhere)] : kAreas[kAnywhere];
      if (!places.buttons.empty() && pick(0, 2) == 0) {
        const FourPlayerPlaces::Button& b =
            places.buttons[pick(0, static_cast<int>(places.buttons.size()) - 1)];
        a = {b.left + 1, b.top + 1, b.right, b.bottom};
      }
      const int x = pick(a.left, a.right), y = pick(a.top, a.bottom);
      Press(x, y);
      Release(x, y);
      what = human ? "a click on the human's turn" : "a click on a computer's turn";
    }
    if (!check(what)) return;
    for (int t = pick(1, 8); t > 0; --t)
      if (!tick("a step")) return;
  }

  // Whatever the input left, auto-play takes the game on to a banner.
  F().AutoPlayStep = 5;
  F().AutoPlayLevel = 0;
  bool banner = false;
  for (long n = 0; n < kBannerWithin && !banner; ++n) {
    const int32_t before = F().Phase;
    if (!tick("an auto-play step after the input")) {
      F().AutoPlayStep = 0;
      return;
    }
    banner = (before == PhaseWon || before == PhaseLost) && F().Phase != before;
  }
  F().AutoPlayStep = 0;
  EXPECT_TRUE(banner) << "after the random input, auto-play showed no banner in "
                      << kBannerWithin << " steps (" << PhaseText() << ")";
}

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
  for (const Area& a : kAreas)
    if (a.right - a.left < 600) g.aims.push_back({(a.left + a.right) / 2, (a.top + a.bottom) / 2});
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
  return WithRuns(std::move(g), joker ? 2 : 4, joker ? 700 : 1000, 100 + game);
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
  g.asks = game >= 75;  // the opener question
  return WithRuns(std::move(g), 3, 1000, 100 + game);
}

FourPlayerPlaces DrawPokerPlaces(int32_t startChips) {
  FourPlayerPlaces p;
  p.rows = {0, 1, 2, 3, 4};
  p.deckSize = 52;
  auto wasOut = std::make_shared<std::set<int>>();
  p.outOfPlay = [wasOut](const FoundCards& found) -> std::string {
    std::set<int> out;
    for (int c = 0; c < 52; ++c)
      if (found[c] == 0) out.insert(c);
    std::string fault;
    // A fresh deck holds every card; otherwise nothing comes back.
    if (!out.empty())
      for (int c : *wasOut)
        if (!out.count(c)) fault = "card " + std::to_string(c) + " came back into play";
    *wasOut = out;
    return fault;
  };
  p.alsoHolds = [startChips]() -> std::string {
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
  // Exchange, stand pat, the chip, call and drop.
  p.buttons = {{460, 300, 520, 315}, {520, 300, 580, 315}, {430, 300, 460, 330},
               {460, 315, 520, 330}, {520, 315, 580, 330}};
  p.asks = true;
  return p;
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
  return WithRuns(std::move(g), 3, 700, 100 + game);
}

KitGame BlackJackKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.places.push_back(Slots("dealer", [] { return F().TablePile; }, 12));
  // The chip button, Draw and Stand.
  g.aims = {{425, 315}, {480, 322}, {550, 322}};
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
  return WithRuns(std::move(g), 3, 400, game);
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
  return WithRuns(std::move(g), 2, 700, 100 + game);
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
  AimAtTableAndHand(g);
  return WithRuns(std::move(g), 3, 700, 100 + game);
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
  return WithRuns(std::move(g), 2, 1000, 100 + game);
}

FourPlayerPlaces StudPlaces(int game) {
  FourPlayerPlaces p;
  p.rows = {0, 1, 2, 3, 4};
  p.auxRows = {4};
  p.deckSize = 52;
  const int32_t chips = game == 78 ? 100 : 120;
  // Chips only move between the seats, their stakes and the pot.
  p.alsoHolds = [chips]() -> std::string {
    const TForm1& f = F();
    if (f.Phase == PhaseSetUp && f.PhaseStep == 0) return "";
    int32_t sum = f.Jackpot;
    for (int s = 0; s < 4; ++s) sum += f.Scores[s] + f.HandTallies[s];
    if (f.Jackpot < 0) return "the pot is below 0";
    if (sum == 4 * chips) return "";
    return "chips, stakes and pot add up to " + std::to_string(sum) + ", not " +
           std::to_string(4 * chips);
  };
  p.buttons = {{430, 300, 460, 330}, {460, 315, 520, 330}, {520, 315, 580, 330}};
  return p;
}

KitGame ReversiKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.inDeck = [](int card) { return CardRank(card) != RankTen; };
  for (int r = 0; r < 4; ++r)
    g.places.push_back(Slots("taken " + std::to_string(r), [r] { return F().AuxRows[r]; }, 53));
  g.places.push_back(Slots("discards", [] { return F().AuxRows[4]; }, 53));
  for (int x = 120; x <= 240; x += 11) g.aims.push_back({x, 290});
  return WithRuns(std::move(g), 1, 1000, 194);
}

FourPlayerPlaces ReversiPlaces() {
  FourPlayerPlaces p;
  p.rows = {0, 1, 2, 3, 4};
  p.auxRows = {0, 1, 2, 3, 4};
  p.deckSize = 52;
  p.outOfPlay = [](const FoundCards& found) -> std::string {
    for (int c = 0; c < 52; ++c) {
      const bool ten = CardRank(c) == RankTen;
      if (ten && found[c] != 0) return "a ten is in play: " + std::to_string(c);
      if (!ten && found[c] == 0) return "card " + std::to_string(c) + " is lost";
    }
    return "";
  };
  // Points move between the seats and the pot only.
  p.alsoHolds = []() -> std::string {
    const TForm1& f = F();
    if (f.Phase == PhaseSetUp && f.PhaseStep == 0) return "";
    int32_t sum = f.Jackpot;
    for (int s = 0; s < 4; ++s) sum += f.Scores[s];
    if (f.Jackpot < 0) return "the pot is below 0";
    if (sum == 800) return "";
    return "points and pot add up to " + std::to_string(sum) + ", not 800";
  };
  return p;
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
  return WithRuns(std::move(g), 3, 800, 100 + game);
}

KitGame NinetyNineKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.places.push_back(Slots("pile", [] { return F().TablePile; }, 53));
  for (int j = 0; j < 3; ++j) g.aims.push_back({115 + 11 * j, 280});
  g.aims.push_back({150, 300});
  return WithRuns(std::move(g), 2, 800, 170);
}

KitGame EightsKit(int game) {
  KitGame g = FourPlayerTableKit(game, 52, 5);
  g.places.push_back(Slots("discard pile", [] { return F().TablePile; }, 53));
  for (int s = 0; s < 12; ++s) g.aims.push_back({115 + 11 * s, 280});
  // The stock, PASS and the four suit icons.
  for (auto xy : {std::pair{550, 200}, {460, 307}, {540, 30}, {570, 30}, {540, 60}, {570, 60}})
    g.aims.push_back(xy);
  return WithRuns(std::move(g), 4, 800, 171);
}

KitGame LastOneKit(int game) {
  KitGame g = EightsKit(game);
  // The call button above PASS: the last-one call or the dobon declaration.
  g.aims.push_back({460, 287});
  g.seed = game == 95 ? 195 : 196;
  return g;
}
