#pragma once

#include "icmp/IdReplyStatus.h"

#include <QString>

#include <cstdint>
#include <optional>

// What a run tells whoever watches it, beside the lines it writes: the
// same events, as values rather than text, at the moment each line is
// handed to the window. A watcher changes nothing in the run or its log.
class TEchoRunWatcher {
public:
  enum class TRunKind { Ping, TraceRoute };
  enum class TRunEnd { Completed, Cancelled, Failed };

  // The run's first line is written. address is the target's dotted
  // address, or nothing when the name did not resolve.
  virtual void RunBegan(TRunKind kind, const QString &target, const std::optional<QString> &address) = 0;
  // The line of echo (or hop) number is written for status; name is the
  // answering address's host name, nothing when no name was found.
  virtual void EchoReported(std::int32_t number, const TReplyStatus &status, const std::optional<QString> &name) = 0;
  // The run's closing lines are written; failure is the first error line
  // when the run failed.
  virtual void RunEnded(TRunEnd end, const QString &failure) = 0;

protected:
  ~TEchoRunWatcher() = default;
};
