#include "ui/ZdrFonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

const char *const kWineSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
const char *const kFallbackFamily = "Liberation Sans";

// The only point size the bitmap face serves, and its cell height.
constexpr int kBitmapPointSize = 8;
constexpr int kBitmapCellPixels = 13;

// The registered family name of the bitmap face, or an empty string.
QString BitmapFamily()
{
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kWineSansSerifFile));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QString() : families.first();
  }();
  return family;
}

} // namespace

QFont ZdrWindowFont(int pointSize)
{
  const QString bitmap = BitmapFamily();
  if (pointSize == kBitmapPointSize && !bitmap.isEmpty()) {
    QFont font(bitmap);
    font.setPixelSize(kBitmapCellPixels);
    return font;
  }
  QFont font(QString::fromLatin1(kFallbackFamily));
  font.setPixelSize((pointSize * 96 + 36) / 72);
  return font;
}
