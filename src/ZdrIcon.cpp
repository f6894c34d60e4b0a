#include "ZdrIcon.h"

#include <QString>

namespace {

const char *const kIconResource = ":/icons/zeruzodevororaz.xpm";

} // namespace

// The resource lives in a static library, whose initialiser the linker
// would drop unless something names it. Q_INIT_RESOURCE must stay outside
// any namespace.
static void EnsureIconResource()
{
  static const bool loaded = [] {
    Q_INIT_RESOURCE(zeruzodevororaz);
    return true;
  }();
  (void)loaded;
}

QPixmap ZdrProgramIconPixmap()
{
  EnsureIconResource();
  return QPixmap(QString::fromLatin1(kIconResource));
}

QIcon ZdrProgramIcon()
{
  return QIcon(ZdrProgramIconPixmap());
}
