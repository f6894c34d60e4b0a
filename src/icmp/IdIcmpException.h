#pragma once

#include "sockets/IdException.h"
#include "wire/IdIcmpClassify.h"

// Malformed or unexpected ICMP traffic.
class EIdIcmpException : public EIdException {
public:
  using EIdException::EIdException;
};

// Whether a classified datagram ends the wait: true for the answer, false to
// wait on. A datagram too short or of an unexpected type raises
// EIdIcmpException instead, ending the echo.
bool IdEndsWait(TDatagramVerdict verdict);
