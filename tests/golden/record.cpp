// Records golden replays: tests/golden/README.md says when that is right.
//   zem_golden_record <dir> all        every game
//   zem_golden_record <dir> 15 62 ...  the games named
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kit/game_rows.h"
#include "kit/golden_replay.h"

int main(int argc, char** argv) {
  // The platform has to be set before QGuiApplication is constructed, since the constructor loads
  // it; offscreen lets this run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <dir> all | <game>...\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const bool all = std::string(argv[2]) == "all";
  int written = 0;
  for (const GameRow& row : EveryGameRow()) {
    bool named = all;
    // Rows are matched by game number alone, so naming a game records its row whatever its key,
    // and naming it twice still records it once.
    for (int i = 2; i < argc && !named; ++i) named = std::atoi(argv[i]) == row.game;
    if (!named) continue;
    const std::string path = dir + "/" + ReplayFileName(row.game, row.key);
    const long steps = ReplayLength(row.game);
    const Replay r = PlayReplay(row.game, row.key, steps);
    std::ofstream out(path);
    out << FormatReplay(r);
    // A failed open shows here too: it leaves the stream failed, and the output above is then
    // dropped.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %ld steps, %zu banners\n", path.c_str(), steps, r.banners.size());
    ++written;
  }
  // Arguments that match no row write nothing, which counts as failure.
  return written > 0 ? 0 : 1;
}
