/*
 * Registers the accessible roles, then gives the frame a one-pixel bevel.
 */
#include "ui/BevelPanel.h"

#include "ui/ZdrAccessibility.h"

TBevelPanel::TBevelPanel(QWidget *parent, QFrame::Shadow shadow) : QFrame(parent) {
  ZdrInstallAccessibleRoles();
  setFrameStyle(QFrame::Panel | shadow);
  setLineWidth(1);
}
