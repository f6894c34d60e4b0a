#include "ui/ZdrIcon.h"

#include <QImage>

namespace {

// The XPM file is C source: its pixels are compiled in and decoded straight
// from the array. Read as a file, even from a resource, Qt's image reader
// would first load every image-format plugin to ask whether one of them
// claims the format, and the resource would be unpacked first.
#include "../../resources/zeruzodevororaz.xpm"

} // namespace

QPixmap ZdrProgramIconPixmap() { return QPixmap::fromImage(QImage(zeruzodevororaz_xpm)); }

QIcon ZdrProgramIcon() { return QIcon(ZdrProgramIconPixmap()); }
