// What the game families share around their own play: the start wait, a
// new deck, the counters of a deal or match, the end banner of a match, and
// the short calls written onto the window's picture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/host.h"

// The steps every family shares.

// A deal that lays one card a step: its PhaseDeal step once `cards` are out.
constexpr int32_t DealStepAfter(int cards) { return cards; }

// PhaseWaitStart: nothing until the start click (the frame's), except in
// auto-play, which deals at once: PhaseSetUp with the start request.
void WaitStartStep();
// A shuffled and cut 52-card Deck, closed up (InitTable, ShuffleDeck52,
// CutDeck52, CompactCards52).
void NewDeck52();
// One more deal (the patience games and games 30 and 31) or match made
// ready: SelectionDeals and Game, each wrapping to 0 above 999999999.
void CountMatch();
// The human has won: SelectionWins and Coin, each wrapping, and the count's
// digits drawn again at once (DrawWinCount), so that the table counts the
// win from this step on, under the banner too, whatever the step drew
// before, and shows nothing else changed.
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
