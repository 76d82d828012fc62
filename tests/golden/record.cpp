// Records golden replays: tests/golden/README.md says when that is right.
//   zem_golden_record <dir> all        every game
//   zem_golden_record <dir> 15 62 ...  the games named
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/game_rows.h"
#include "kit/golden_replay.h"
#include "kit/legacy_replay.h"

int main(int argc, char** argv) {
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
    for (int i = 2; i < argc && !named; ++i) named = std::atoi(argv[i]) == row.game;
    if (!named) continue;
    const std::string path = dir + "/" + ReplayFileName(row.game, row.key);
    long steps = ReplayLength(row.game);
    {
      // A recording of the first format is made again in the second only
      // when the game still follows it, over as many steps.
      std::ifstream old(path);
      std::stringstream text;
      text << old.rdbuf();
      if (old && IsLegacyReplay(text.str())) {
        const std::string differs = CheckLegacyReplay(text.str());
        if (!differs.empty()) {
          std::fprintf(stderr, "%s: the game no longer follows it: %s\n", path.c_str(),
                       differs.c_str());
          return 1;
        }
        std::istringstream in(text.str());
        std::string word;
        while (in >> word && word != "steps") {
        }
        in >> steps;
      }
    }
    const Replay r = PlayReplay(row.game, row.key, steps);
    std::ofstream out(path);
    out << FormatReplay(r);
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %ld steps, %zu banners\n", path.c_str(), steps, r.banners.size());
    ++written;
  }
  return written > 0 ? 0 : 1;
}
