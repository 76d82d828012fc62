// The kit's descriptions of the four-player games with their own tables:
// Usunoro (54), Pig's Tail (56), War (61) and Donuts (64).
#include <string>

#include "engine/host.h"
#include "four_player_kit.h"

namespace {

TForm1& F() { return *Form1; }

bool UsunoroCard(int card) { return IsPlainCard(card) && CardRank(card) >= RankJack; }

}  // namespace

FourPlayerPlaces OwnTablesPlaces(int game) {
  FourPlayerPlaces p;
  p.rows = {0, 1, 2, 3, 4};
  p.deckSize = 52;
  p.tablePile = game != 54;
  if (game == 54) {
    // Only the jacks, queens, kings and aces are ever in play.
    p.outOfPlay = [](const FoundCards& found) -> std::string {
      for (int c = 0; c < 52; ++c) {
        if (UsunoroCard(c) && found[c] == 0) return "card " + std::to_string(c) + " is lost";
        if (!UsunoroCard(c) && found[c] != 0)
          return "card " + std::to_string(c) + " is below the jacks";
      }
      return "";
    };
    // The three tokens.
    for (int t = 0; t < 3; ++t) p.buttons.push_back({80, 50 + 80 * t, 140, 65 + 80 * t});
  }
  return p;
}

KitGame OwnTablesKit(int game) {
  KitGame g;
  g.game = game;
  g.places.push_back(Slots("stock", [] { return F().Deck; }, 52));
  for (int r = 0; r < 5; ++r)
    g.places.push_back(Slots("row " + std::to_string(r), [r] { return F().CardRows[r]; }, 53));
  if (game != 54) g.places.push_back(Slots("centre", [] { return F().TablePile; }, 52));
  switch (game) {
    case 54:
      g.inDeck = UsunoroCard;
      for (int t = 0; t < 3; ++t) g.aims.push_back({110, 58 + 80 * t});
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
    default:
      break;
  }
  g.deals = 3;
  g.events = 700;
  g.seed = 100 + game;
  return g;
}
