#pragma once

#include <functional>

// While a run waits in the socket services (for an answer, for a name
// lookup), the window's thread must keep painting and answering the desktop
// (the window manager's liveness ping, the window's close) without running
// any command. ZdrPumpingWait makes the call on a worker thread and, until it
// returns, processes every event but user input. Input is held back and
// handed to its window again afterwards, for the run's own pass between two
// echoes; the window manager's close request is not input and is served at
// once. Whatever the call throws is thrown here. Called outside the application's thread, or with no application,
// it just makes the call.
void ZdrPumpingWait(const std::function<void()> &call);

// Routes the socket services' waits through ZdrPumpingWait for as long as
// it lives, and restores the runner that was there before.
class TZdrPumpingWaits {
public:
  TZdrPumpingWaits();
  ~TZdrPumpingWaits();
  TZdrPumpingWaits(const TZdrPumpingWaits &) = delete;
  TZdrPumpingWaits &operator=(const TZdrPumpingWaits &) = delete;

private:
  std::function<void(const std::function<void()> &)> FPrevious;
};
