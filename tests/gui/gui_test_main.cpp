#include <gtest/gtest.h>
#include <QApplication>

// Views need a QApplication for the whole run; tests run offscreen, but on
// Windows (under wine on a display of their own), whose Qt has no offscreen
// platform.
int main(int argc, char** argv) {
#ifndef _WIN32
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
#endif
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
