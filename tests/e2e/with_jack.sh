#!/bin/sh
# Runs one end-to-end test against a private JACK server of its own, started
# before it and asked to end after it, whatever the test's outcome:
#   with_jack.sh NAME STATEDIR COMMAND [ARGS...]
# A server per test keeps a test that crashes or is stopped from stalling the
# next ones: a synchronous server waits for a killed client's cycle until its
# timeout runs out, again and again.
name=$1 dir=$2
shift 2
here=$(dirname "$0")
sh "$here/jack_server.sh" start "$name" "$dir" || exit 1
trap 'sh "$here/jack_server.sh" stop "$name" "$dir"; exit 143' TERM INT HUP
JACK_DEFAULT_SERVER=$name "$@" &
child=$!
wait $child
rc=$?
sh "$here/jack_server.sh" stop "$name" "$dir"
exit $rc
