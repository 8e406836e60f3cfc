#!/bin/sh
# Starts or stops the private JACK server of the MIDI end-to-end tests: the
# dummy driver, no real-time scheduling, its own server name, so MIDI flows
# between processes on a machine without sound hardware.
#   jack_server.sh start NAME STATEDIR
#   jack_server.sh stop NAME STATEDIR
action=$1 name=$2 dir=$3
pidfile="$dir/jackd-$name.pid"
log="$dir/jackd-$name.log"
mkdir -p "$dir"

stop() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    kill -9 "$pid" 2>/dev/null
    rm -f "$pidfile"
  fi
}

case "$action" in
start)
  stop # a server left behind by an interrupted run
  if ! command -v jackd >/dev/null 2>&1; then
    echo "jackd is not installed (Debian package jackd2)"
    exit 1
  fi
  jackd --no-realtime -n "$name" -d dummy -r 48000 -p 512 >"$log" 2>&1 &
  echo $! >"$pidfile"
  i=0
  while [ $i -lt 100 ]; do
    if JACK_DEFAULT_SERVER="$name" jack_lsp >/dev/null 2>&1; then exit 0; fi
    if ! kill -0 "$(cat "$pidfile")" 2>/dev/null; then break; fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "the JACK server \"$name\" did not start:"
  cat "$log"
  stop
  exit 1
  ;;
stop)
  stop
  ;;
esac
