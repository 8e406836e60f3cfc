#!/bin/sh
# The start of a test's JACK server when JACK's registry is full: it waits for
# an entry to come free and then starts, or fails after the bounded wait
# saying why. A stand-in for jackd answers "Too many servers already active"
# as the real one does when eight servers are registered, so the test takes no
# registry entry away from anyone for long.
#   jack_slot_test.sh STATEDIR SERVERNAME
dir=$1 name=$2
here=$(cd "$(dirname "$0")" && pwd)
real=$(command -v jackd) || { echo "jackd is not installed (Debian package jackd2)"; exit 1; }
fake="$dir/fake-jackd-$name"
rm -rf "$fake" && mkdir -p "$fake"
cat >"$fake/jackd" <<FAKE
#!/bin/sh
n=\$(cat "$fake/calls" 2>/dev/null || echo 0)
echo \$((n + 1)) >"$fake/calls"
if [ "\$n" -lt "\$(cat "$fake/full_for")" ]; then
  echo "jackdmp 1.9.21"
  echo "Too many servers already active"
  echo "Failed to open server"
  exit 1
fi
exec "$real" "\$@"
FAKE
chmod +x "$fake/jackd"
fail=0

# Full for the first two tries: the start waits, then the real server starts.
echo 2 >"$fake/full_for"
out=$(PATH="$fake:$PATH" sh "$here/jack_server.sh" start "$name" "$dir" 2>&1)
rc=$?
if [ $rc -ne 0 ] || ! JACK_DEFAULT_SERVER="$name" jack_lsp >/dev/null 2>&1; then
  echo "FAIL: the server did not start once the registry had room (rc $rc):"; echo "$out"; fail=1
elif [ "$(cat "$fake/calls")" -ne 3 ]; then
  echo "FAIL: expected 3 tries, saw $(cat "$fake/calls")"; fail=1
fi
case "$out" in *"waiting up to"*) ;; *) echo "FAIL: the wait was not announced:"; echo "$out"; fail=1 ;; esac
sh "$here/jack_server.sh" stop "$name" "$dir"

# Full for good: the start gives up after the bounded wait and says why.
echo 1000 >"$fake/full_for"
rm -f "$fake/calls"
began=$(date +%s)
out=$(PATH="$fake:$PATH" VEZ3_JACK_SLOT_WAIT=3 sh "$here/jack_server.sh" start "$name" "$dir" 2>&1)
rc=$?
took=$(($(date +%s) - began))
if [ $rc -eq 0 ]; then echo "FAIL: the start succeeded with the registry full"; fail=1; fi
if [ $took -lt 3 ] || [ $took -gt 15 ]; then echo "FAIL: gave up after $took s, not after the 3 s wait"; fail=1; fi
case "$out" in
*"\"Too many servers already active\") and none ended within 3 s"*) ;;
*) echo "FAIL: the failure does not say the registry was full:"; echo "$out"; fail=1 ;;
esac
[ -f "$dir/jackd-$name.pid" ] && { echo "FAIL: a pid file was left behind"; fail=1; }
sh "$here/jack_server.sh" stop "$name" "$dir"
rm -rf "$fake"
[ $fail -eq 0 ] && echo "PASS"
exit $fail
