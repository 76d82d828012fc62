// What a game step costs in drawing: the whole table redrawn with 52 cards,
// and the two ways of making the masked copy.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"

namespace {

// A host with sheets of the real sizes; the pixels do not matter here.
struct BenchHost {
  QImage back{600, 400, QImage::Format_RGB32}, background{600, 400, QImage::Format_RGB32},
      glyph{300, 346, QImage::Format_RGB32}, face{365, 529, QImage::Format_RGB32},
      faceAlt{365, 529, QImage::Format_RGB32}, mask{365, 529, QImage::Format_RGB32},
      backs{365, 529, QImage::Format_RGB32};
  TForm1* saved = Form1;
  QImage* window = nullptr;
  BenchHost() {
    background.fill(0xFF007A3D);
    back.fill(0xFF007A3D);
    glyph.fill(0xFF808080);
    face.fill(0xFFFFFFFF);
    faceAlt.fill(0xFFFFFF00);
    mask.fill(0xFF000000);
    backs.fill(0xFF2040A0);
    Form1 = new TForm1;
    Form1->TableBackBuffer = &back;
    Form1->TableBackground = &background;
    Form1->GlyphSheet = &glyph;
    Form1->FaceSheet = &face;
    Form1->FaceSheetAlt = &faceAlt;
    Form1->MaskSheet = &mask;
    Form1->BackSheet = &backs;
    Form1->SelectionDeals = 12;
    Form1->SelectionWins = 3456;
  }
  ~BenchHost() {
    TForm1* f = Form1;
    f->TableBackBuffer = f->TableBackground = f->GlyphSheet = f->FaceSheet = nullptr;
    f->FaceSheetAlt = f->MaskSheet = f->BackSheet = nullptr;
    delete f;
    Form1 = saved;
  }
};

void BM_FullTableRedraw(benchmark::State& state) {
  BenchHost host;
  for (auto _ : state) {
    RedrawTable();
    for (int c = 0; c < 52; ++c) DrawCard(c, 20 + (c % 13) * 40, 20 + (c / 13) * 80, 0, 0, 0);
    benchmark::DoNotOptimize(Form1->TableBackBuffer->constBits());
  }
}
BENCHMARK(BM_FullTableRedraw)->Unit(benchmark::kMicrosecond);

void BM_DrawCardMasked(benchmark::State& state) {
  BenchHost host;
  for (auto _ : state) {
    DrawCard(17, 200, 150, 0, 0, 0);
    benchmark::DoNotOptimize(Form1->TableBackBuffer->constBits());
  }
}
BENCHMARK(BM_DrawCardMasked);

// The same card through the painter's raster operations, for comparison with
// the direct loop CopyRectMasked uses.
void BM_DrawCardPainterRasterOps(benchmark::State& state) {
  BenchHost host;
  const QRect dr(200, 150, 53, 67), sr(52, 66, 53, 67);
  for (auto _ : state) {
    QPainter p(&host.back);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(dr, host.mask, sr);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(dr, host.face, sr);
    p.end();
    benchmark::DoNotOptimize(host.back.constBits());
  }
}
BENCHMARK(BM_DrawCardPainterRasterOps);

void BM_DrawNumber9(benchmark::State& state) {
  BenchHost host;
  for (auto _ : state) DrawNumber9(123456789, 20, 370, 0, 2);
}
BENCHMARK(BM_DrawNumber9);

}  // namespace
