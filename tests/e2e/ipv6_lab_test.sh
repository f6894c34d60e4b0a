#!/bin/bash
# IPv6 through the real window, in network namespaces this script builds:
#
#   client --- r1 --- r2 --- r3 --- dst (2001:db8:3::2 named, ::3 unnamed)
#                             \
#                              quiet (2001:db8:4::2, ignores echoes)
#
# Link k is 2001:db8:k::/64, its left end ::1, its right end ::2; the quiet
# host's link is 2001:db8:4::/64. r2 sends no time-exceeded messages. The
# client routes 2001:db8::/32 to r1, which has no route for 2001:db8:ff::1
# and answers it with destination unreachable, without rate limit. Link 0
# also carries 198.18.0.0/24, for a name with both an A and an AAAA record.
# Names come from the client namespace's own hosts file (ip netns exec puts
# /etc/netns/<ns>/hosts over /etc/hosts). Nothing has a route out.
#
# The window runs through the window driver twice: as root (raw sockets) and
# as an unprivileged user without capabilities (ICMPv6 echo sockets,
# granted by net.ipv4.ping_group_range); both logs must match the expected
# one, round-trip times aside.
#
#   ipv6_lab_test.sh <zdr_window_driver>

set -u
driver=$1
[ "$(id -u)" = 0 ] || { echo "SKIP: building network namespaces needs root"; exit 77; }
command -v ip >/dev/null && command -v nft >/dev/null && command -v setpriv >/dev/null ||
  { echo "SKIP: needs ip, nft and setpriv"; exit 77; }

tag="zdr6-$$"
ns() { echo "$tag-$1"; }
roles="client r1 r2 r3 dst quiet"
work=$(mktemp -d)
cleanup() {
  for r in $roles; do ip netns del "$(ns "$r")" 2>/dev/null; done
  rm -rf "/etc/netns/$(ns client)" "$work"
}
trap cleanup EXIT
# Labs of earlier runs whose process is gone.
for old in $(ip netns list | awk '{print $1}' | grep '^zdr6-'); do
  pid=${old#zdr6-}; pid=${pid%%-*}
  kill -0 "$pid" 2>/dev/null || ip netns del "$old"
done

x() { ip netns exec "$(ns "$1")" "${@:2}"; }
fail() { echo "FAIL: $*"; exit 1; }

for r in $roles; do
  ip netns add "$(ns "$r")" || { echo "SKIP: cannot make network namespaces"; exit 77; }
  x "$r" ip link set lo up
  x "$r" sysctl -qw net.ipv6.conf.all.accept_dad=0 net.ipv6.conf.default.accept_dad=0 \
    net.ipv6.conf.all.accept_ra=0 net.ipv6.conf.default.accept_ra=0
done
# Joins two namespaces with a veth pair, each end with its address.
link() { # link <left> <left addr> <right> <right addr>
  local a="v$RANDOM$RANDOM" b="v$RANDOM$RANDOM"
  ip link add "$a" type veth peer name "$b" || fail "veth"
  ip link set "$a" netns "$(ns "$1")"; ip link set "$b" netns "$(ns "$3")"
  x "$1" ip link set "$a" name "to-$3"; x "$3" ip link set "$b" name "to-$1"
  x "$1" ip -6 addr add "$2/64" dev "to-$3" nodad; x "$3" ip -6 addr add "$4/64" dev "to-$1" nodad
  x "$1" ip link set "to-$3" up; x "$3" ip link set "to-$1" up
}
link client 2001:db8::1 r1 2001:db8::2
link r1 2001:db8:1::1 r2 2001:db8:1::2
link r2 2001:db8:2::1 r3 2001:db8:2::2
link r3 2001:db8:3::1 dst 2001:db8:3::2
link r3 2001:db8:4::1 quiet 2001:db8:4::2
x dst ip -6 addr add 2001:db8:3::3/64 dev to-r3 nodad
x client ip addr add 198.18.0.1/24 dev to-r1
x r1 ip addr add 198.18.0.2/24 dev to-client

x client ip -6 route add 2001:db8::/32 via 2001:db8::2
for k in 2 3 4; do x r1 ip -6 route add "2001:db8:$k::/64" via 2001:db8:1::2; done
x r2 ip -6 route add 2001:db8::/64 via 2001:db8:1::1
x r2 ip -6 route add 2001:db8:3::/64 via 2001:db8:2::2
x r2 ip -6 route add 2001:db8:4::/64 via 2001:db8:2::2
for k in 0 1; do x r3 ip -6 route add "2001:db8:$k::/64" via 2001:db8:2::1; done
x dst ip -6 route add 2001:db8::/32 via 2001:db8:3::1
x quiet ip -6 route add 2001:db8::/32 via 2001:db8:4::1
for r in r1 r2 r3; do
  x "$r" sysctl -qw net.ipv6.conf.all.forwarding=1 net.ipv6.icmp.ratelimit=0
done
x quiet sysctl -qw net.ipv6.icmp.echo_ignore_all=1
x r2 nft -f - <<'NFT' || fail "nft"
table inet zdr6 {
  chain out {
    type filter hook output priority 0; policy accept;
    icmpv6 type time-exceeded drop
  }
}
NFT
# Echo sockets for every group in the client namespace.
x client sysctl -qw net.ipv4.ping_group_range="0 2147483647"

mkdir -p "/etc/netns/$(ns client)"
cat >"/etc/netns/$(ns client)/hosts" <<'HOSTS'
127.0.0.1 localhost
2001:db8::2 r1.lab6.test
2001:db8:1::2 r2.lab6.test
2001:db8:2::2 r3.lab6.test
2001:db8:3::2 dst.lab6.test
2001:db8:4::2 quiet.lab6.test
198.18.0.2 both.lab6.test
2001:db8::2 both.lab6.test
HOSTS


runs=(btnPing 2001:db8:3::2
      btnPing 2001:0DB8:0003:0000:0000:0000:0000:0002
      btnPing dst.lab6.test
      btnPing 2001:db8:3::3
      btnPing quiet.lab6.test
      btnTraceRoute dst.lab6.test
      btnTraceRoute 2001:db8:ff::1
      btnPing both.lab6.test)

reply() { echo "Reply #$1: RTT = Nms  Bytes = 32  From = $2 ($3)"; }
stats4() {
  echo ""
  echo "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)"
  echo "Approximate Round Trip Times (in milliseconds): Min = Nms, Max = Nms, Avg = Nms"
}
ping4() { # ping4 <typed> <bracket> <from> <name>
  echo "---------- Beginning Ping for $1 $2 ----------"
  for k in 1 2 3 4; do reply "$k" "$3" "$4"; done
  stats4
  echo "---------- End of Ping for $1 ----------"
  echo ""
}
{
  ping4 2001:db8:3::2 "" 2001:db8:3::2 dst.lab6.test
  ping4 2001:0DB8:0003:0000:0000:0000:0000:0002 "[2001:db8:3::2]" 2001:db8:3::2 dst.lab6.test
  ping4 dst.lab6.test "[2001:db8:3::2]" 2001:db8:3::2 dst.lab6.test
  ping4 2001:db8:3::3 "" 2001:db8:3::3 "**Host Name Not Found**"
  echo "---------- Beginning Ping for quiet.lab6.test [2001:db8:4::2] ----------"
  for k in 1 2 3 4; do reply "$k" 0.0.0.0 "No Response"; done
  echo ""
  echo "Packets: Sent = 4, Received = 0, Lost = 4 (100% loss)"
  echo "---------- End of Ping for quiet.lab6.test ----------"
  echo ""
  echo "---------- Beginning Trace Route for dst.lab6.test [2001:db8:3::2] ----------"
  reply 1 2001:db8::2 r1.lab6.test
  reply 2 0.0.0.0 "No Response"
  reply 3 2001:db8:2::2 r3.lab6.test
  reply 4 2001:db8:3::2 dst.lab6.test
  echo "---------- End of Trace Route for dst.lab6.test ----------"
  echo ""
  echo "---------- Beginning Trace Route for 2001:db8:ff::1  ----------"
  for k in $(seq 1 100); do reply "$k" 2001:db8::2 r1.lab6.test; done
  echo "---------- End of Trace Route for 2001:db8:ff::1 ----------"
  echo ""
  ping4 both.lab6.test "[198.18.0.2]" 198.18.0.2 both.lab6.test
} >"$work/expected"

# The run log with the times masked: they differ from run to run.
logof() {
  grep '^log|' "$1" | sed -e 's/^log|//' -e 's/RTT = [0-9]*ms/RTT = Nms/' \
    -e 's/Min = [0-9]*ms, Max = [0-9]*ms, Avg = [0-9]*ms/Min = Nms, Max = Nms, Avg = Nms/'
}
# The time-outs keep their 5000 ms; masking hides that, so check it apart.
timeouts_ok() {
  ! grep '^log|' "$1" | grep 'From = 0.0.0.0' | grep -qv 'RTT = 5[0-9][0-9][0-9]ms'
}

status=0
check() { # check <label> <output file>
  logof "$2" >"$work/$1.log"
  if ! diff -u "$work/expected" "$work/$1.log"; then
    echo "FAIL: $1: run log differs"; cat "$2" | grep -v '^log|'; status=1
  elif ! timeouts_ok "$2"; then
    echo "FAIL: $1: a time-out line without its 5000 ms"; status=1
  else
    echo "PASS: $1"
  fi
}

home="$work/home"; mkdir -p "$home/runtime"; chmod 0777 "$work" "$home"; chmod 0700 "$home/runtime"
env_qt=(env QT_QPA_PLATFORM=offscreen HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime")

x client "${env_qt[@]}" "$driver" "${runs[@]}" >"$work/raw.out" 2>&1
check "raw sockets (root)" "$work/raw.out"

chown nobody "$home/runtime"
x client setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all --bounding-set=-all \
  "${env_qt[@]}" "$driver" "${runs[@]}" >"$work/ping.out" 2>&1
grep -q '^caps|0000000000000000$' "$work/ping.out" || { echo "FAIL: the unprivileged run had capabilities"; status=1; }
check "echo sockets (unprivileged)" "$work/ping.out"

# Broken texts on the real resolver: each ends its run with the error
# lines, never with a crash; and ::1 answers from the client itself.
long_zone="fe80::1%$(printf 'z%.0s' $(seq 300))"
broken=(":::" "1::2::3" "2001:db8::g" "[::1]" "fe80::1%" "$long_zone" "1.2.3.4::")
args=(); for t in "${broken[@]}"; do args+=(btnPing "$t"); done
x client "${env_qt[@]}" "$driver" "${args[@]}" btnPing ::1 >"$work/broken.out" 2>&1
grep '^log|' "$work/broken.out" | sed 's/^log|//' >"$work/broken.log"
bad=0
for t in "${broken[@]}"; do
  # The first line, one error (one or two lines), the frame line, a blank.
  awk -v first="---------- Beginning Ping for $t  ----------" '
    $0 == first { found = 1; n = 0; next }
    found && n == 0 { ok = ($0 == "**Host Not Found**" || $0 ~ /^Socket Error during PING operation: Socket Error # /); n++; next }
    found && /^---------- Ping Ended Due to Errors ----------$/ { exit !ok }
    END { if (!found) exit 1 }' "$work/broken.log" || { echo "FAIL: broken text $t"; bad=1; }
done
grep -qx 'Reply #4: RTT = [0-9]*ms  Bytes = 32  From = ::1 (.*)' "$work/broken.log" || { echo "FAIL: ::1"; bad=1; }
[ "$(grep -c '^after run [0-9]*: idle$' "$work/broken.out")" = 8 ] || { echo "FAIL: a run did not end"; bad=1; }
if [ $bad = 0 ]; then echo "PASS: broken texts"; else status=1; cat "$work/broken.out"; fi

if [ $status = 0 ]; then echo "3 passed, 0 failed"; else echo "fail"; fi
exit $status
