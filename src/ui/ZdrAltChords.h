#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>

// Alt chords typed at once (Alt released together with the letter, as
// `xdotool key alt+p` sends them) do what they do with a person's timing,
// also while a screen reader listens.
//
// With a screen reader, the toolkit's bridge to the accessibility bus takes
// every key press and release off, asks the screen reader whether it wants
// the key, and hands the key on again once it has the answer. The letter of
// a chord acts at once (a shortcut is matched before any key press is
// delivered), so the chord's Alt press and release come back after it:
// the press closes the menu that Alt+H has just opened, and the press and
// release together put the menu bar into its keyboard mode, with nothing
// highlighted, where the next key is lost. This filter sees the keys before
// the bridge (it moves itself to the front of the application's filters at
// every key) and drops the Alt key events of a chord when they come back.
class TZdrAltChords : public QObject {
  Q_OBJECT
public:
  // Installs itself on the application, for as long as it lives.
  explicit TZdrAltChords(QObject *parent);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // An Alt key event taken off by the bridge, to come back.
  struct TAltKey {
    QEvent::Type Type;
    bool OfChord;
    QElapsedTimer Since;
  };

  QList<TAltKey> FAway;
  // Alt is held for a chord: its release belongs to the chord too.
  bool FChordHeld = false;
};
