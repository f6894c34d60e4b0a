/*
 * Fills a reply record with the fixed values of an echo that got no answer.
 */
#include "wire/IdReplyStatus.h"

void IdSetTimedOut(TReplyStatus &status, std::uint16_t sequence) {
  status.ReplyBytes = 0;
  status.ReplyAddress = QStringLiteral("0.0.0.0");
  status.IcmpType = 0;
  // The sequence is kept so the record still names the echo that timed out.
  status.ReplySequence = sequence;
  status.ReplyTtl = 0;
  status.ReplyKind = rkTimedOut;
}
