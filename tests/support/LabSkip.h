#pragma once

// Skips the running GoogleTest test, with the reason, where a network
// namespace lab cannot be built (not root, no `ip`, no namespaces).

#include "NetnsLab.h"

#include <gtest/gtest.h>

#include <string>

#define ZDR_SKIP_WITHOUT_LAB()                                                                                         \
  do {                                                                                                                 \
    if (const std::string why = ZdrTest::TNetnsLab::Unavailable(); !why.empty())                                       \
      GTEST_SKIP() << why;                                                                                             \
  } while (0)
