// Draws the main window into a PNG file, for a look at its layout:
//   zdr_screenshot OUTPUT.png [busy]
// The window shows the run log of a ping on a simulated network; with
// "busy" it is drawn in the middle of that ping, Cancel shown. Run it on a
// real display server (scripts/screenshot.sh starts one under Xvfb) to see
// the fonts as a user would.

#include "sim/IdSimNetwork.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [busy]\n", argv[0]);
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  const bool busy = argc > 2 && qstrcmp(argv[2], "busy") == 0;

  TIdSimNetwork net;
  net.AddHost("example.test", "192.0.2.7");
  net.AddReverse("192.0.2.7", "host-192-0-2-7.example.test");
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 23});

  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "the window was never shown\n");
    return 1;
  }

  bool saved = false;
  int echoes = 0;
  net.OnSend = [&](const TIdSimNetwork::TSent &) {
    if (busy && ++echoes == 2)
      saved = window.grab().save(output);
  };
  auto *address = window.findChild<QComboBox *>("cmbAddress");
  address->setEditText("example.test");
  window.findChild<QPushButton *>("btnPing")->click();
  if (!busy) {
    QTest::qWait(100);
    saved = window.grab().save(output);
  }
  if (!saved) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
