#include "ZdrStyle.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Stands for one standard icon of a style until something first needs it,
// then asks the style for it and hands every request on to that icon.
class TDeferredIconEngine : public QIconEngine {
public:
  TDeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
      : FStyle(style), FWhich(which), FWidget(const_cast<QWidget *>(widget))
  {
  }

  // As Qt's own engine for icons made of pictures draws: the picture for
  // the rectangle's size in device pixels, stretched into it.
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
  {
    const QPaintDevice *device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }

  // The caller has applied the screen's pixel ratio already; asked with a
  // ratio of 1, QIcon hands the size to its engine unchanged.
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().pixmap(size, 1.0, mode, state).size();
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().pixmap(size, 1.0, mode, state);
  }

  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
  {
    return Icon().pixmap(size / scale, scale, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().availableSizes(mode, state);
  }

  QString iconName() override { return Icon().name(); }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
  QIconEngine *clone() const override { return new TDeferredIconEngine(*this); }

private:
  QIcon &Icon()
  {
    if (!FLoaded) {
      FLoaded = true;
      if (FStyle)
        FIcon = FStyle->standardIcon(FWhich, nullptr, FWidget);
    }
    return FIcon;
  }

  QPointer<QStyle> FStyle;
  QStyle::StandardPixmap FWhich;
  QPointer<QWidget> FWidget; // only handed back to the style
  bool FLoaded = false;
  QIcon FIcon;
};

} // namespace

TZdrStyle::TZdrStyle(QStyle *base) : QProxyStyle(base)
{
  setObjectName(base->objectName());
}

QIcon TZdrStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
  // Asked for without an option, the icon depends only on the
  // application's layout direction, which the program never changes.
  const bool extension = standardIcon == SP_ToolBarHorizontalExtensionButton ||
                         standardIcon == SP_ToolBarVerticalExtensionButton;
  if (extension && !option)
    return QIcon(new TDeferredIconEngine(baseStyle(), standardIcon, widget));
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void ZdrInstallStyle()
{
  const QString key = QApplication::style()->name();
  QStyle *base = key.isEmpty() ? nullptr : QStyleFactory::create(key);
  if (base)
    QApplication::setStyle(new TZdrStyle(base));
}
