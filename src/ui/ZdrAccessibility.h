#pragma once

// What the windows tell assistive technology beyond what each widget says
// of itself.

// Gives the program's own window and panel classes the roles they have on
// the accessibility bus: the help and chart windows frames, the About window a
// dialog, the coloured panels and the About bevels panels, the spoken
// notices notifications. A plain widget would show as a filler and a frame
// as a top-level frame. Call before the first of those widgets is made;
// later calls do nothing.
void ZdrInstallAccessibleRoles();
