#pragma once

// The whole ICMP codec in one include, for code that scripts traffic: the
// echo request, the reply builders and the classification they must satisfy.

#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIcmpWire.h"
#include "wire/IdReplyStatus.h"
