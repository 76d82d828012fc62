// The kit's descriptions of the four-player games with their own tables:
// Usunoro (54), Pig's Tail (56), War (61), Donuts (64), Bank (81), Red and
// Black (82), Chicken Run (84) and Same (85).
#include <string>
#include <utility>
#include <vector>

#include "engine/host.h"
#include "games/common/form.h"
#include "four_player_kit.h"

namespace {

bool UsunoroCard(int card) { return IsPlainCard(card) && CardRank(card) >= RankJack; }

// Chicken Run: a hand holds only its own suit, each rank in its own slot,
// and between tricks every seat has played as many cards as the others.
std::string ChickenRunHands() {
  if (F().Phase != PhasePlay) return "";
  int held[4] = {};
  for (int seat = 0; seat < 4; ++seat) {
    for (int slot = 0; slot < 53; ++slot) {
      const int card = F().CardRows[seat][slot];
      if (card == NoCard) continue;
      if (slot >= 13 || card != MakeCard(seat, slot))
        return "seat " + std::to_string(seat) + " holds card " + std::to_string(card) +
               " in slot " + std::to_string(slot);
      ++held[seat];
    }
  }
  const bool tableEmpty = CardsIn(F().CardRows[4], 4) == 0;
  if (tableEmpty && (held[0] != held[1] || held[1] != held[2] || held[2] != held[3]))
    return "the hands hold " + std::to_string(held[0]) + ", " + std::to_string(held[1]) + ", " +
           std::to_string(held[2]) + " and " + std::to_string(held[3]) + " cards";
  return "";
}

// Same: in play a seat's tally is the cards it has scored (AuxRows row p),
// and after the final count those and its up-pile; all four add up to 52.
std::string SameTallies() {
  const int phase = F().Phase;
  const bool counted = phase == PhaseWon || phase == PhaseLost;
  if (!counted && phase != PhasePlay && phase != PhaseResolve) return "";
  int sum = 0;
  for (int seat = 0; seat < 4; ++seat) {
    const int expected =
        CardsIn(F().AuxRows[seat], 53) + (counted ? CardsIn(F().CardRows[4 + seat], 53) : 0);
    if (F().HandTallies[seat] != expected)
      return "seat " + std::to_string(seat) + "'s tally is " +
             std::to_string(F().HandTallies[seat]) + ", its cards " + std::to_string(expected);
    sum += expected;
  }
  if (counted && sum != 52) return "the final tallies add up to " + std::to_string(sum);
  return "";
}

// Bank's money: the twos to the tens, 1000 black and 2000 red, wherever
// they lie (the money rows and the stakes on the positions): the opening
// 54000, and 1000 for every two of spades the bank has paid without having
// it, each one more on the table.
constexpr int32_t kBankMoney = 54000;
constexpr int kTwoOfSpades = 0;
std::string BankMoneyHolds() {
  int32_t sum = 0;
  int twos = 0;
  auto add = [&sum, &twos](const int32_t* cards, int from) {
    for (int s = from; s < 53; ++s) {
      if (!IsPlainCard(cards[s]) || CardRank(cards[s]) > RankTen) continue;
      sum += CardIsRed(cards[s]) ? 2000 : 1000;
      twos += cards[s] == kTwoOfSpades;
    }
  };
  for (int seat = 0; seat < 4; ++seat) add(F().AuxRows[seat], 0);
  for (int q = 0; q < 7; ++q) add(F().CardRows[q], 1);
  if (sum == kBankMoney + 1000 * (twos - 1)) return "";
  return "the money on the table is " + std::to_string(sum) + " with " + std::to_string(twos) +
         " twos of spades";
}

}  // namespace

KitGame OwnTablesKit(int game) {
  const int rows = game == 81 || game == 82 || game == 85 ? 8 : 5;
  KitGame g = FourPlayerTableKit(game, game == 82 ? 53 : 52, rows);
  if (game == 85)
    for (int r = 0; r < 4; ++r)
      g.places.push_back(
          Slots("scored " + std::to_string(r), [r] { return F().AuxRows[r]; }, 53));
  if (game != 54 && game != 81)
    g.places.push_back(Slots("centre", [] { return F().TablePile; }, 52, game == 82));
  switch (game) {
    case 54:
      g.inDeck = UsunoroCard;
      for (int t = 0; t < 3; ++t) g.aims.push_back({110, 58 + 80 * t});
      // The three tokens.
      for (int t = 0; t < 3; ++t) g.buttons.push_back({80, 50 + 80 * t, 140, 65 + 80 * t});
      for (int j = 0; j < 4; ++j) g.aims.push_back({176 + 55 * j, 283});
      break;
    case 56:
      // The human's hand and the spiral's outer cards.
      for (int x = 115; x <= 300; x += 11) g.aims.push_back({x, 290});
      for (int x = 140; x <= 420; x += 40) g.aims.push_back({x, 60});
      break;
    case 61:
      g.aims = {{130, 300}, {160, 320}};
      break;
    case 64:
      g.aims = {{370, 120}};
      for (int x = 115; x <= 300; x += 11) g.aims.push_back({x, 290});
      break;
    case 84:
      for (int x = 305; x <= 490; x += 11) g.aims.push_back({x, 290});
      g.aims.push_back({200, 290});
      g.holds = ChickenRunHands;
      // The human's clubs, which he may play whoever's turn the table shows.
      for (int slot = 0; slot < 13; ++slot)
        g.buttons.push_back({300 + 11 * slot, 260, 311 + 11 * slot, 327});
      return WithRuns(std::move(g), 4, 800, 100 + game);
    case 85:
      for (int seat = 0; seat < 4; ++seat) g.aims.push_back({200, 50 + 80 * seat});
      g.aims.push_back({400, 200});
      g.holds = SameTallies;
      // The computers' up-piles, called on in the reaction window.
      for (int seat = 0; seat < 3; ++seat)
        g.buttons.push_back({180, 20 + 80 * seat, 233, 87 + 80 * seat});
      return WithRuns(std::move(g), 4, 800, 100 + game);
    case 81:
      for (int seat = 0; seat < 4; ++seat)
        g.places.push_back(
            Slots("money " + std::to_string(seat), [seat] { return F().AuxRows[seat]; }, 53));
      // The positions, the human's money and the empty table that ends his
      // turn.
      for (int q = 0; q < 7; ++q) g.aims.push_back({200 + 55 * q, 40});
      for (int x = 125; x <= 250; x += 11) g.aims.push_back({x, 300});
      g.aims.push_back({300, 200});
      g.made = [](int card) { return card == kTwoOfSpades; };
      g.holds = BankMoneyHolds;
      break;
    case 82:
      g.deck = Deck53;
      // Two cards of one colour beat nothing and leave together.
      g.removes = [](const std::vector<int>& group) {
        return group.size() == 2 && IsPlainCard(group[0]) && IsPlainCard(group[1]) &&
               CardIsRed(group[0]) == CardIsRed(group[1]);
      };
      for (int s = 0; s < 4; ++s) g.aims.push_back({300 + 55 * s, 300});
      // As many cards are out of play as the game's tally says.
      g.outCount = [](int out) -> std::string {
        if (out == F().PlayCounter) return "";
        return std::to_string(out) + " cards are out of play, the game's tally says " +
               std::to_string(F().PlayCounter);
      };
      return WithRuns(std::move(g), 4, 1000, 100 + game);
    default:
      break;
  }
  return WithRuns(std::move(g), 3, 700, 100 + game);
}
