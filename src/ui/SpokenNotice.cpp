#include "ui/SpokenNotice.h"

TSpokenNotice::TSpokenNotice(QWidget *parent) : QWidget(parent) {
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}
