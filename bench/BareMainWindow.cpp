// The baselines of the start-up benchmark: a Qt main window and nothing
// else, at the size of the program's main window; built a second time with
// ZDR_BENCH_BARE_TEXT, showing one line of text, which brings up the font
// system that the empty window never needs.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.resize(800, 600);
#ifdef ZDR_BENCH_BARE_TEXT
  window.setCentralWidget(new QLabel(QStringLiteral("Reply #1: RTT = 0ms  Bytes = 32  From = 127.0.0.1 (localhost)")));
#endif
  window.show();
  return QApplication::exec();
}
