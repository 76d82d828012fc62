/*
 * Answers a refused click with a caption and a delay, leaving the game as it was.
 */
#include "games/four_player/shedding/refusal.h"

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "games/common/match.h"

namespace {

// Indexed by SheddingRefusal, so both orders must match.
constexpr const char* kRefusals[] = {"マークを選んで下さい。", "パス出来ません。",
                                     "山札が有りません。", "このカードは出せません。"};

}  // namespace

void RefuseClick(SheddingRefusal r, int y, int ticks) {
  WriteCaption(120, y, 18, kRefusals[r], Stand::UntilInput);
  SetTickDelay(ticks);
}
