#pragma once

#include "icmp/IdRawBase.h"

// Publishes ReceiveTimeout next to Host, Port and Protocol; adds nothing else.
class TIdRawClient : public TIdRawBase {
  Q_OBJECT
public:
  using TIdRawBase::TIdRawBase;
};
