/*
 * Turns a datagram verdict into whether the wait ends; short or non-echo datagrams raise
 * EIdIcmpException instead of returning.
 */
#include "icmp/IdIcmpException.h"

bool IdEndsWait(TDatagramVerdict verdict) {
  switch (verdict) {
  case TDatagramVerdict::dvAnswer:
    return true;
  case TDatagramVerdict::dvPassOver:
    return false;
  case TDatagramVerdict::dvTooShort:
    throw EIdIcmpException(QStringLiteral("Not enough bytes received"));
  case TDatagramVerdict::dvNotEcho:
    break;
  }
  throw EIdIcmpException(QStringLiteral("Non-echo type response received"));
}
