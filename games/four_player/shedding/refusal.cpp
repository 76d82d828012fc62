#include "games/four_player/shedding/refusal.h"

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "games/common/match.h"

namespace {

constexpr const char* kRefusals[] = {"", "マークを選んで下さい。", "パス出来ません。",
                                     "山札が有りません。", "このカードは出せません。"};

}  // namespace

void RefuseClick(SheddingRefusal r) {
  Form1->PickRow = r;
  SetTickDelay(1);
}

bool WritePendingRefusal(int y, int humanDelay) {
  TForm1& f = *Form1;
  if (f.PickRow == NoRefusal) return false;
  if (CaptionMustWait()) return true;
  const int r = f.PickRow;
  f.PickRow = NoRefusal;
  if (r > NoRefusal && r <= CannotLay) WriteCaption(120, y, 18, kRefusals[r]);
  SetTickDelay(f.Turn == HumanSeat ? humanDelay : 1);
  return true;
}
