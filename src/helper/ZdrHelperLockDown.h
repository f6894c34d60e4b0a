#pragma once

// What the prober does to itself before it reads a single request, so that
// a process holding CAP_NET_RAW carries nothing it was handed and can gain
// nothing more; and, once its sockets are open, how it lets the right go.

namespace ZdrHelper {

// Forgets the environment, closes every descriptor above the standard
// three, sets no_new_privs, and keeps no capability but CAP_NET_RAW:
// ambient and inheritable sets emptied, the bounding set cut down where the
// helper may (only when started by root), effective and permitted left
// with CAP_NET_RAW alone, or with nothing when it was not granted. False
// when a step failed that must not be skipped: the helper then ends.
bool LockDown();

// Empties every capability set, checked with the kernel. Raw sockets
// already open go on working: the right is asked for when one is opened.
bool DropCapabilities();

} // namespace ZdrHelper
