# The screen-reader scripts' session, sourced by them (bash) inside
# dbus-run-session once WORK (a scratch folder) and BUS_LAUNCHER are set:
# the accessibility bus, then Orca with its debug log in WORK/orca.log, both
# ended at exit; a skip (77) where either cannot start here, or where this
# user already runs an Orca (it runs once per user). Then
#   spoken                      what Orca has spoken so far, a line each
#   await_speech TEXT [SECONDS] waits until Orca, after what has been
#                               checked so far (SPOKEN lines), speaks a
#                               line holding TEXT; the checks go on from it
# ZDR_ORCA_LOG_COPY=<file> keeps a copy of Orca's log.

PIDS=()
cleanup_session() {
  # For a look at what Orca handled, dropped and spoke.
  if [[ -n ${ZDR_ORCA_LOG_COPY:-} ]]; then cp "$WORK/orca.log" "$ZDR_ORCA_LOG_COPY" || true; fi
  for pid in "${PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}
trap cleanup_session EXIT

"$BUS_LAUNCHER" --launch-immediately >"$WORK/bus.log" 2>&1 &
PIDS+=($!)
# The accessibility bus is up once its launcher owns its name.
bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do bus_up && break; sleep 0.1; done
if ! bus_up; then
  echo "SKIP: the accessibility bus did not start here"
  cat "$WORK/bus.log"
  exit 77
fi
# Orca runs once per user: one left over from an earlier run is given
# a moment to end; the user's own is left alone.
for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.1; done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "SKIP: another Orca of this user is running"
  exit 77
fi
# Orca writes its debug log through a buffer unless the file is a
# terminal: on a pseudo-terminal of script's, each line lands in the log
# as it is written.
script -qfc "orca --debug-file=/dev/tty" "$WORK/orca.log" >/dev/null 2>&1 </dev/null &
ORCA_PID=$!
for _ in $(seq 50); do
  ORCA_CHILD=$(pgrep -P "$ORCA_PID" | head -n1 || true)
  [[ -n $ORCA_CHILD ]] && break
  sleep 0.1
done
PIDS+=(${ORCA_CHILD:-} "$ORCA_PID")

SPOKEN=0 # how many spoken lines of the log the checks have passed
spoken() { tr -d '\r' <"$WORK/orca.log" 2>/dev/null | grep -a "SPEECH OUTPUT: '" | sed -E "s/^[^']*SPEECH OUTPUT: '//" || true; }
# Waits until Orca, after what has been checked so far, speaks a line
# holding the text; the checks go on from that line.
await_speech() {
  local text=$1 seconds=${2:-15} found
  for _ in $(seq $((seconds * 10))); do
    found=$(spoken | tail -n +$((SPOKEN + 1)) | grep -naF -- "$text" | head -n1 | cut -d: -f1 || true)
    if [[ -n $found ]]; then
      SPOKEN=$((SPOKEN + found))
      return 0
    fi
    kill -0 "$ORCA_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
