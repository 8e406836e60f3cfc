#!/bin/sh
# Runs one test in a home of its own inside the build's test home: suites run
# in parallel and write settings files, so none may see another's.
#   run_in_home.sh HOME COMMAND [ARGS...]
home=$1
shift
mkdir -p "$home/.config" || exit 1
HOME=$home XDG_CONFIG_HOME=$home/.config exec "$@"
