# Shared by the tvdemo end-to-end tests: a private tmux server, the demo in
# it, keys in, the screen out, and waiting for the screen instead of sleeping.
# Usage: source it with the build directory as $1.

set -euo pipefail
# The screen is read and matched as UTF-8, whatever the caller's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
DEMO="$BUILD_DIR/tvdemo"
if [ ! -x "$DEMO" ]; then
    echo "FAIL: $DEMO is not built"
    exit 1
fi
command -v tmux >/dev/null || { echo "FAIL: tmux is missing"; exit 1; }

# A scratch directory of the run's own, with its tmux server's socket in it
# (tmux -S): nothing is left in the system's tmux folder.
E2E_DIR=$(mktemp -d -t hobgears-e2e.XXXXXX)
E2E_SOCKET="$E2E_DIR/tmux.sock"
tm() { tmux -S "$E2E_SOCKET" -f /dev/null "$@"; }
# Cleanup never decides a test: it keeps the exit status it was called with.
# The folder goes once the server is gone, and again while the pane's dying
# programs may still write into it.
e2e_cleanup() {
    local status=$? pid deadline=$((SECONDS + 10))
    set +e
    pid=$(tm display -p '#{pid}' 2>/dev/null)
    tm kill-server >/dev/null 2>&1
    while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    until rm -rf "$E2E_DIR" 2>/dev/null || ((SECONDS >= deadline)); do sleep 0.1; done
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# A test stopped by a timeout may be killed outright, with no trap run: a
# watchdog outside the test's process tree does the cleanup once it is gone.
setsid -f bash -c '
    while kill -0 "$1" 2>/dev/null; do sleep 0.5; done
    tmux -S "$2/tmux.sock" kill-server 2>/dev/null
    rm -rf "$2"' e2e-watchdog "$$" "$E2E_DIR" </dev/null >/dev/null 2>&1

# The pane's text, or with -e its colours too.
screen() { tm capture-pane -p "$@" -t e2e; }
# Row n (0-based) of the pane.
row() { screen | sed -n "$(($1 + 1))p"; }

fail() {
    echo "FAIL: $*"
    echo "----- screen -----"
    screen || true
    echo "------------------"
    exit 1
}

# Waits until the pane shows the text (fixed string), at most $2 seconds.
wait_for() {
    local text=$1 deadline=$((SECONDS + ${2:-5}))
    until screen | grep -qF -- "$text"; do
        ((SECONDS < deadline)) || fail "timed out waiting for: $text"
        sleep 0.05
    done
}
# Waits until the pane no longer shows the text.
wait_gone() {
    local text=$1 deadline=$((SECONDS + ${2:-5}))
    while screen | grep -qF -- "$text"; do
        ((SECONDS < deadline)) || fail "timed out waiting for this to go: $text"
        sleep 0.05
    done
}
# Waits until row n holds the text.
wait_row() {
    local n=$1 text=$2 deadline=$((SECONDS + ${3:-5}))
    until row "$n" | grep -qF -- "$text"; do
        ((SECONDS < deadline)) || fail "timed out waiting for row $n to hold: $text"
        sleep 0.05
    done
}
# Waits until the command succeeds (a file's state, say), at most 5 seconds;
# the message tells what was awaited.
wait_until() {
    local what=$1 deadline=$((SECONDS + 5))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.05
    done
}
# Waits until a tmux format of the pane has the value.
wait_format() {
    local format=$1 want=$2 deadline=$((SECONDS + ${3:-5}))
    until [ "$(tm display -p -t e2e "$format")" = "$want" ]; do
        ((SECONDS < deadline)) || fail "timed out waiting for $format to be $want"
        sleep 0.05
    done
}

# The bytes the program writes from now on go to $E2E_DIR/output as well:
# what the screen does not show (the cursor's shape, modes).
record_output() {
    : >"$E2E_DIR/output"
    tm pipe-pane -O -t e2e "cat >>'$E2E_DIR/output'"
}
# Waits until the recorded bytes hold the text (printf escapes allowed),
# at most $2 seconds.
wait_output() {
    local text deadline=$((SECONDS + ${2:-5}))
    text=$(printf '%b' "$1")
    until grep -qF -- "$text" "$E2E_DIR/output"; do
        ((SECONDS < deadline)) || fail "timed out waiting for the output to hold: $1"
        sleep 0.05
    done
}

keys() { tm send-keys -t e2e "$@"; }
# Typed text, as it stands.
type_text() { tm send-keys -t e2e -l -- "$1"; }

# Mouse reports in the SGR form, cells 0-based as the screen shows them.
mouse_down() { type_text $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"; }
mouse_drag() { type_text $'\e[<32;'"$(($1 + 1));$(($2 + 1))M"; }
mouse_up() { type_text $'\e[<0;'"$(($1 + 1));$(($2 + 1))m"; }
click() {
    mouse_down "$1" "$2"
    mouse_up "$1" "$2"
}
# The same click in the old X10 form (button, column, row as bytes + 32).
click_x10() {
    tm send-keys -t e2e -H 1b 5b 4d 20 "$(printf %x $(($1 + 33)))" "$(printf %x $(($2 + 33)))"
    tm send-keys -t e2e -H 1b 5b 4d 23 "$(printf %x $(($1 + 33)))" "$(printf %x $(($2 + 33)))"
}

# The demo alone in an 80 x 25 pane; the pane stays after it ends and tells
# how it ended.
start_demo() {
    tm new-session -d -s e2e -x "${1:-80}" -y "${2:-25}" \
        "env LANG=C.UTF-8 TERM=tmux-256color '$DEMO'; echo \"tvdemo exited \$?\"; exec sleep 600"
    wait_for "Alt+X Выход"
}

pass() { echo "ok: $(basename "$0")"; }
