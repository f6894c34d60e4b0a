#pragma once

#include <QStringList>

// What an echo run needs of the window it runs in. The run holds the user
// interface's thread from its first line to its last and only comes back to
// the window through these calls.
class TEchoRunWindow {
public:
  // Every command but Cancel disabled for the echo loop, and back again.
  virtual void EnterBusyState() = 0;
  virtual void EnterIdleState() = 0;
  // Enters the text of the address box into its history.
  virtual void UpdateAddressHistory() = 0;
  // Runs whatever is pending (repaints, Cancel, the window's close) and
  // returns; called between two echoes.
  virtual void ProcessPendingEvents() = 0;
  // Finished run-log lines, in order, to be appended as they are: an empty
  // string is a blank line. Lines handed over together are shown together.
  virtual void AppendRunLog(const QStringList &lines) = 0;

protected:
  ~TEchoRunWindow() = default;
};
