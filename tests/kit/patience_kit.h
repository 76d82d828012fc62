// The kit's description of the patience games (1 to 29): where each keeps
// its cards, what its rules take out of play, its hint button and the sizes
// of its runs. Each function takes the game's number, so that the games
// that share a file share a description.
#pragma once

#include "kit/game_kit.h"

KitGame PyramidKit(int game);         // 1, 2
KitGame MonteCarloKit(int game);      // 3
KitGame RoyalMarriageKit(int game);   // 4, 23 (Even)
KitGame TenKit(int game);             // 5
KitGame FourLeafCloverKit(int game);  // 6
KitGame CarpetKit(int game);          // 7
KitGame GapsKit(int game);            // 8
KitGame FlowerKit(int game);          // 9
KitGame CouplesKit(int game);         // 10
KitGame GolfKit(int game);            // 11
KitGame AccordionKit(int game);       // 12
KitGame ClockKit(int game);           // 13
KitGame TableauKit(int game);         // 14, 15, 16, 27
KitGame CastleKit(int game);          // 17, 28, 29
KitGame WastePilesKit(int game);      // 18, 22
KitGame DemonKit(int game);           // 19, 20
KitGame PiratesGoldKit(int game);     // 21
KitGame ElevensKit(int game);         // 24, 25
KitGame RemainingTenKit(int game);    // 26
// The patience template (games/solitaire/template_game.cpp), standing in for
// the game `game`.
KitGame SolitaireTemplateKit(int game);

// Every card a game's places hold right now (top piles by their top card
// only), for the scripted tests that count them.
std::vector<int> PlacedCards(const KitGame& game);
