#!/bin/sh
# Keeps every core busy for the loaded end-to-end runs: 1.5 CPU-bound workers
# per core, each ending by itself after 30 minutes should nobody stop it.
#   cpu_load.sh start STATEDIR
#   cpu_load.sh stop STATEDIR
action=$1 dir=$2
pidfile="$dir/cpu-load.pids"
mkdir -p "$dir"

stop() {
  if [ -f "$pidfile" ]; then
    for pid in $(cat "$pidfile"); do kill "$pid" 2>/dev/null; done
    rm -f "$pidfile"
  fi
}

case "$action" in
start)
  stop
  cores=$(nproc)
  workers=$(( (cores * 3 + 1) / 2 ))
  : >"$pidfile"
  i=0
  while [ $i -lt $workers ]; do
    timeout 1800 sh -c 'while :; do :; done' >/dev/null 2>&1 &
    echo $! >>"$pidfile"
    i=$((i + 1))
  done
  echo "$workers CPU-bound workers on $cores cores"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: cpu_load.sh start|stop STATEDIR"
  exit 2
  ;;
esac
