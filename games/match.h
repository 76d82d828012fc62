// What the two- and four-player games share around their own play: the
// counters of a match and the end banner of a match.
#pragma once

// One more match (or deal) made ready: SelectionDeals and Game, each
// wrapping to 0 above 999999999.
void CountMatch();
// The human has won: SelectionWins and Coin, each wrapping.
void CountHumanWin();

// The end banner of a match, the low banners of the two- and four-player
// tables: a lost match first plays the voice of RivalFace. Returns false
// when the banner has already moved the level-1 tour on to another game,
// which it then selected and set to set itself up: the finished game must
// leave the phase and every counter alone. Returns true otherwise; the
// caller then prepares its next match.
bool ShowMatchBanner(bool won);
