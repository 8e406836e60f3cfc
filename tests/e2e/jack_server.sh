#!/bin/sh
# Starts or stops the private JACK server of the MIDI end-to-end tests: the
# dummy driver, no real-time scheduling, its own server name, so MIDI flows
# between processes on a machine without sound hardware.
#   jack_server.sh start NAME STATEDIR
#   jack_server.sh stop NAME STATEDIR
# With VEZ3_JACK_ASYNC=1 in the environment the server starts as jackd does by
# default, asynchronously (for the test of what the editor hears of that).
#
# The server runs synchronously (--sync) with a long client timeout: each
# cycle waits until every client has run, so a client that the busy machine
# schedules late delays the cycle instead of missing it. Without it, a late
# client reads a port buffer twice or not at all, and MIDI is repeated or lost
# however careful the clients are.
#
# JACK keeps at most eight servers in its registry (/dev/shm); the entry of a
# killed server is only reclaimed by a server of the same name. So the name is
# the same from run to run (made from the build folder, not a process id), and
# the server is always asked to end (SIGTERM) so it unregisters itself.
#
# When the registry is full (other programs or other test runs hold all eight
# entries), the start waits for an entry to come free, up to
# VEZ3_JACK_SLOT_WAIT seconds (90 unless set), then fails saying so.
action=$1 name=$2 dir=$3
pidfile="$dir/jackd-$name.pid"
log="$dir/jackd-$name.log"
slot_wait=${VEZ3_JACK_SLOT_WAIT:-90}
mkdir -p "$dir"

stop() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill -TERM "$pid" 2>/dev/null
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    if kill -0 "$pid" 2>/dev/null; then
      echo "the JACK server \"$name\" did not end within 10 s; killed"
      kill -KILL "$pid" 2>/dev/null
      # Until it is gone: a server of the same name started while this one
      # still exits would find it "already active".
      i=0
      while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
      if kill -0 "$pid" 2>/dev/null; then echo "the JACK server \"$name\" was still there 5 s after it was killed"; fi
    fi
    rm -f "$pidfile"
  fi
}

# Starts the server once: 0 when it answers, 2 when JACK's registry is full,
# 1 for any other failure (the server's own words are in the log, and
# $failure says which wait ran out).
start_once() {
  mode=--sync
  [ "${VEZ3_JACK_ASYNC:-}" = 1 ] && mode=
  jackd --no-realtime $mode --timeout 10000 -n "$name" -d dummy -r 48000 -p 512 >"$log" 2>&1 &
  echo $! >"$pidfile"
  i=0
  failure="it did not answer jack_lsp within 30 s"
  while [ $i -lt 300 ]; do
    if JACK_DEFAULT_SERVER="$name" jack_lsp >/dev/null 2>&1; then return 0; fi
    if ! kill -0 "$(cat "$pidfile")" 2>/dev/null; then
      failure="it ended"
      break
    fi
    sleep 0.1
    i=$((i + 1))
  done
  stop
  if grep -qi "too many servers already active" "$log"; then return 2; fi
  return 1
}

case "$action" in
start)
  stop # a server left behind by an interrupted run
  if ! command -v jackd >/dev/null 2>&1; then
    echo "jackd is not installed (Debian package jackd2)"
    exit 1
  fi
  began=$(date +%s)
  said=
  while :; do
    start_once
    rc=$?
    [ $rc -eq 0 ] && exit 0
    if [ $rc -eq 1 ]; then
      echo "the JACK server \"$name\" did not start: $failure; it said:"
      cat "$log"
      exit 1
    fi
    waited=$(($(date +%s) - began))
    if [ $waited -ge "$slot_wait" ]; then
      echo "the JACK server \"$name\" could not start: JACK's registry already holds eight servers" \
        "(\"Too many servers already active\") and none ended within $slot_wait s."
      echo "JACK servers running on this machine:"
      ps -C jackd -o pid=,args= 2>/dev/null | sed 's/^/  /'
      echo "(a registry entry of a server killed without ending is freed only by a server of the same name)"
      exit 1
    fi
    if [ -z "$said" ]; then
      echo "JACK's registry already holds eight servers; waiting up to $slot_wait s for one to end"
      said=1
    fi
    sleep 2
  done
  ;;
stop)
  stop
  ;;
*)
  echo "usage: jack_server.sh start|stop NAME STATEDIR"
  exit 2
  ;;
esac
