/*
 * Picks the window font family once: the family of the TrueType file registered with Qt, or a
 * fixed fallback when that file gives none.
 */
#include "ZdrFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const char *const kWineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
const char *const kFallbackFamily = "Liberation Sans";

QString LoadFamily()
{
  // A negative id means the file was not added.
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kWineSansSerif));
  if (id >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
      return families.first();
  }
  return QString::fromLatin1(kFallbackFamily);
}

} // namespace

QString ZdrWindowFontFamily()
{
  static const QString family = LoadFamily();
  return family;
}

QFont ZdrWindowFont(int pointSize)
{
  QFont font(ZdrWindowFontFamily());
  font.setPointSize(pointSize);
  return font;
}
