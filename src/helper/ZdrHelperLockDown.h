#pragma once

// What the raw-socket helper does to itself before it reads a single
// request, so that a process holding CAP_NET_RAW carries nothing it was
// handed and can gain nothing more.

namespace ZdrHelper {

// Forgets the environment, closes every descriptor above the standard
// three, sets no_new_privs, and keeps no capability but CAP_NET_RAW:
// ambient and inheritable sets emptied, the bounding set cut down where the
// helper may (only when started by root), effective and permitted left
// with CAP_NET_RAW alone, or with nothing when it was not granted. False
// when a step failed that must not be skipped: the helper then ends.
bool LockDown();

} // namespace ZdrHelper
