#!/bin/sh
# With the default settings the game is whole and sends nothing anywhere: the scripts named after the driver play the
# real game under strace, and any socket of an internet family that it opens fails the test.
set -eu
drive=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The leak checker cannot run under a tracer; the other tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for script in "$@"; do
    strace -f -qq -e trace=socket -o "$log" "$drive" script "$script"
    if grep -E 'AF_INET6?|PF_INET6?' "$log"; then
        echo "$script opened a network socket" >&2
        exit 1
    fi
done
