#pragma once

// The kernel's filter on a raw ICMP socket (ICMP_FILTER): only the types
// that can answer an echo (echo reply, destination unreachable, time
// exceeded) reach the socket, so other ICMP traffic to the machine does not
// even wake the echo client's wait. The kernel's filter knows types 0 to 31
// only and lets every higher type through; the client's classification does
// not rely on it.

// Applies the filter to a raw socket. False where the kernel refuses it (a
// socket of another protocol, a system without the option); the socket is
// usable either way.
bool IdApplyEchoFilter(int fd);
