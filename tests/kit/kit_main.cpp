// Test entry: a GUI application on the offscreen platform, so that images,
// fonts and text drawing work with no display.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The toolkit looks for a runtime folder as it starts and says so where
  // there is none (a build run as root, or from a script), in every listing
  // of the tests: an empty one of the run's own serves.
  const QTemporaryDir runtime;
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
