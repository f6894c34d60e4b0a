#include "ui/ZdrFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace {

const char *const kWineSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
const char *const kWineTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";
const char *const kFallbackFamily = "Liberation Sans";

// The only point size the bitmap face serves, and its cell height.
constexpr int kBitmapPointSize = 8;
constexpr int kBitmapCellPixels = 13;

// The family name registered from one of fonts-wine's files, or an empty
// string when the file is missing.
QString RegisteredFamily(const char *file) {
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  return families.isEmpty() ? QString() : families.first();
}

QString BitmapFamily() {
  static const QString family = RegisteredFamily(kWineSansSerifFile);
  return family;
}

// The outline face drawn for "MS Sans Serif" where pixels are not one to
// one: the same cell, stems and proportions, at any size.
QString ScalableFamily() {
  static const QString family = [] {
    const QString tahoma = RegisteredFamily(kWineTahomaFile);
    return tahoma.isEmpty() ? QString::fromLatin1(kFallbackFamily) : tahoma;
  }();
  return family;
}

bool DevicePixelsAreLayoutPixels() { return !qGuiApp || qGuiApp->devicePixelRatio() == 1.0; }

} // namespace

QFont ZdrWindowFont(int pointSize) {
  // Character height in pixels at 96 dots per inch.
  const int pixels = (pointSize * 96 + 36) / 72;
  if (pointSize == kBitmapPointSize) {
    if (!DevicePixelsAreLayoutPixels()) {
      QFont font(ScalableFamily());
      font.setPixelSize(pixels);
      return font;
    }
    const QString bitmap = BitmapFamily();
    if (!bitmap.isEmpty()) {
      QFont font(bitmap);
      font.setPixelSize(kBitmapCellPixels);
      return font;
    }
  }
  QFont font(QString::fromLatin1(kFallbackFamily));
  font.setPixelSize(pixels);
  return font;
}
