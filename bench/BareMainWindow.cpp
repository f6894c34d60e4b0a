// The baseline of the start-up benchmark: a Qt main window and nothing else,
// at the size of the program's main window.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
  QApplication application(argc, argv);
  QMainWindow window;
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
