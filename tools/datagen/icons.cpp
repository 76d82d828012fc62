// The desktop's icon files: the window icon's own drawing, painted at each
// size the icon theme asks for and once as a scalable picture.
#include <QDir>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "art.h"
#include "platform/icon_art.h"

namespace gen {

namespace {

QString iconFolder(const QString& theme, const QString& size) {
  const QString folder = theme + "/" + size + "/apps";
  if (!QDir().mkpath(folder)) {
    fprintf(stderr, "datagen: cannot make %s\n", qPrintable(folder));
    std::exit(1);
  }
  return folder;
}

}  // namespace

void writeIcons(const QString& theme, const QString& name, const std::vector<int>& sides) {
  for (int side : sides) {
    const QImage img = ZemIconImage(side);
    const QString path = iconFolder(theme, QString("%1x%1").arg(side)) + "/" + name + ".png";
    if (!img.save(path, "PNG")) {
      fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
      std::exit(1);
    }
  }
  QSvgGenerator svg;
  svg.setFileName(iconFolder(theme, "scalable") + "/" + name + ".svg");
  svg.setSize(QSize(kZemIconSide, kZemIconSide));
  svg.setViewBox(QRect(0, 0, kZemIconSide, kZemIconSide));
  svg.setTitle("Zem");
  QPainter p;
  if (!p.begin(&svg)) {
    fprintf(stderr, "datagen: cannot write %s\n", qPrintable(svg.fileName()));
    std::exit(1);
  }
  PaintZemIcon(p);
  p.end();
}

}  // namespace gen
