#!/usr/bin/env bash
# The helpers leave nothing behind: a test that ends, one stopped with
# SIGTERM and one killed outright (as a timeout may do) each lose their
# scratch directory, tmux socket and tmux server.
set -euo pipefail
BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
LIB="$(cd "$(dirname "$0")" && pwd)/lib/tmux_demo.bash"
report=$(mktemp)
trap 'rm -f "$report"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

for how in end TERM KILL; do
    : >"$report"
    bash -c '
        source "$1" "$2"
        start_demo
        # Waits in the shell itself, so that no child outlives it.
        mkfifo "$E2E_DIR/never"
        echo "$E2E_DIR $(tm display -p "#{pid} #{socket_path}")" >"$3"
        [ "$4" = end ] || read -r -t 60 <>"$E2E_DIR/never" || true' child "$LIB" "$BUILD_DIR" "$report" "$how" &
    child=$!
    deadline=$((SECONDS + 10))
    until [ -s "$report" ]; do
        ((SECONDS < deadline)) || fail "$how: the test did not start"
        sleep 0.05
    done
    read -r dir server socket <"$report"
    [ "$socket" = "$dir/tmux.sock" ] || fail "$how: the socket $socket is not in the test's own directory"
    [ "$how" = end ] || kill -"$how" "$child"
    wait "$child" 2>/dev/null || true
    deadline=$((SECONDS + 5))
    while [ -e "$dir" ] || kill -0 "$server" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "$how: $dir or tmux server $server is left"
        sleep 0.1
    done
done
echo "ok: $(basename "$0")"
