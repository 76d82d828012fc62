// What the two- and four-player games share around their own play: the
// counters of a match, the end banner of a match, and the short texts
// written onto the window's picture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/host.h"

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

constexpr uint32_t CaptionYellow = 0xFFFF00;
constexpr uint32_t CaptionRed = 0xFF0000;
// A short text for the player (a call, a prompt, a refusal, a result)
// straight onto the window's picture, transparent, standing there `until`
// (engine.h, StandWindowText): through the pause of the step that writes it
// (Stand::UntilNextStep), or, for what asks or answers the player while the
// game waits for him, until his next input (Stand::UntilInput).
void WriteCaption(int x, int y, int points, const std::string& text, Stand until,
                  uint32_t rgb = CaptionYellow);
// Until input while `playerWaits`, else through the step's pause.
inline Stand UntilInputIf(bool playerWaits) {
  return playerWaits ? Stand::UntilInput : Stand::UntilNextStep;
}
