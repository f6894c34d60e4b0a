#pragma once

#include <QProxyStyle>

// The application's style: the style Qt chose or the user asked for, with
// one difference in timing. A menu bar, as it is made, asks its style for
// the icon of the button it shows when its menus do not fit, and Qt's
// common style reads that icon from its image files at once, which loads
// every image-format plugin (and the JPEG library) into the program. The
// main window's two menus always fit its fixed width, so here that icon is
// read the first time it is drawn or measured, and is then the same icon.
class TZdrStyle : public QProxyStyle {
  Q_OBJECT
public:
  // Takes base over; it draws everything.
  explicit TZdrStyle(QStyle *base);

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
};

// Puts TZdrStyle over the application's style, before any window exists.
// Leaves the style as it is when it cannot be made again from its name.
void ZdrInstallStyle();
