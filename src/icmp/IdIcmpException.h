#pragma once

#include "sockets/IdException.h"

// The echo client's exception class. The client itself raises none:
// whatever is not the answer to an echo, malformed or unexpected traffic
// included, is passed over and the wait goes on to its deadline.
class EIdIcmpException : public EIdException {
public:
  using EIdException::EIdException;
};
