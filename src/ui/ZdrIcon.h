#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, a 32 by 32 pixel, 16-colour picture of a dish
// antenna, built into the program. main.cpp gives it to the application,
// so every window shows it; the About window shows it large.
QIcon ZdrProgramIcon();
QPixmap ZdrProgramIconPixmap();
