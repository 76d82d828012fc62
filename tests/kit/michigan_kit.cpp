// The kit's description of Michigan (game 100): its places, its aims and the
// chips that only move between the seats and the boodle cards.
#include <sstream>
#include <string>
#include <utility>

#include "engine/host.h"
#include "games/common/form.h"
#include "four_player_kit.h"

namespace {

constexpr int32_t MichiganStartChips = 10;

// The boodle cards, Pass and Exchange, and the human's hand: the human
// antes, bids and plays his run cards while another seat has the turn.
std::vector<KitGame::Button> MichiganButtons() {
  std::vector<KitGame::Button> b;
  for (int slot = 0; slot < 4; ++slot) b.push_back({110, 7 + 56 * slot, 163, 74 + 56 * slot});
  b.push_back({430, 350, 490, 365});
  b.push_back({500, 350, 560, 365});
  for (int s = 0; s < 11; s += 2) b.push_back({110 + 11 * s, 248, 121 + 11 * s, 315});
  return b;
}

}  // namespace

KitGame MichiganKit(int game) {
  // Row 5 is the extra hand, and once the bidding is over the hand out of
  // play: no card ever leaves the places.
  KitGame g = FourPlayerTableKit(game, 52, 6);
  g.buttons = MichiganButtons();
  for (const KitGame::Button& b : g.buttons)
    g.aims.push_back({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  // The chips only move between the seats and the boodle cards.
  g.holds = []() -> std::string {
    const TForm1& f = F();
    std::ostringstream s;
    int32_t chips = 0;
    for (int k = 0; k < 4; ++k) {
      chips += f.HandTallies[k] + f.SeatStates[k];
      if (f.HandTallies[k] < 0) s << "seat " << k << " has " << f.HandTallies[k] << " chips; ";
      if (f.SeatStates[k] < 0) s << "boodle " << k << " has " << f.SeatStates[k] << " chips; ";
    }
    if (chips != 4 * MichiganStartChips) s << chips << " chips at the table";
    return s.str();
  };
  return WithRuns(std::move(g), 4, 1500, game);
}
