#!/usr/bin/env bash
# SIGTERM ends tvdemo with the terminal given back: the shell's screen
# instead of the alternate one, the cursor shown, echo and line editing on,
# mouse reports off.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

tm new-session -d -s e2e -x 80 -y 25 "env -i PATH=/usr/bin:/bin HOME=$E2E_DIR LANG=C.UTF-8 TERM=tmux-256color PS1='shell> ' bash --norc --noprofile"
wait_for "shell>"
type_text "echo before-demo"
keys Enter
wait_for "before-demo"
wait_format "#{alternate_on}" "0"

# The shell runs the demo in the foreground; its pid goes to a file.
type_text "sh -c 'echo \$\$ > $E2E_DIR/pid; exec $DEMO'"
keys Enter
wait_for "Alt+X Выход"
wait_format "#{alternate_on}" "1"
wait_format "#{cursor_flag}" "0"
wait_format "#{mouse_sgr_flag}" "1"
pid=$(cat "$E2E_DIR/pid")
# Something on the screen first: an open menu.
keys F10 Down
wait_for "│ Окно с текстом  F3 │"

kill -TERM "$pid"
wait_for "shell>" 5
wait_format "#{alternate_on}" "0"
wait_format "#{cursor_flag}" "1"
screen | grep -qF "before-demo" || fail "the shell's screen did not come back"
screen | grep -qF "Окно" && fail "the demo's screen is left over"
# Typed keys echo and a line runs: the terminal modes are the shell's again.
type_text "echo \"status \$? after\""
keys Enter
wait_for "status 143 after"
screen | grep -qF 'echo "status $? after"' || fail "typing does not echo"
# And the mouse no longer reports.
wait_format "#{mouse_any_flag}#{mouse_sgr_flag}" "00"
pass
