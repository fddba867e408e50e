#!/usr/bin/env bash
# The cursor's shape in a real terminal: an underline while inserting, a
# block while overwriting (Ins in an input line), and the user's own shape
# back when the demo ends. tmux keeps no format for the shape, so the bytes
# the demo writes are read (DECSCUSR: 3 blinking underline, 1 blinking
# block; tmux's Se is ESC [ 2 SP q).
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

start_demo
record_output
wait_format "#{cursor_flag}" "0"

keys F2
wait_for "Анкета"
wait_format "#{cursor_flag}" "1"
wait_output '\e[3 q'
grep -qF $'\e[1 q' "$E2E_DIR/output" && fail "a block cursor while inserting"
# Ins: overwriting, a block; Ins again: back to the underline.
keys IC
wait_output '\e[1 q'
: >"$E2E_DIR/output"
keys IC
wait_output '\e[3 q'
# Typing keeps the shape: nothing more is sent for it.
: >"$E2E_DIR/output"
type_text "Иван"
wait_for "Иван"
grep -qF ' q' "$E2E_DIR/output" && fail "the shape sent again while typing"

# The dialog closed: no cursor. The demo ended: the user's shape again.
keys Escape
wait_gone "Анкета"
wait_format "#{cursor_flag}" "0"
keys M-x
wait_for "tvdemo exited 0"
wait_output '\e[2 q'
wait_format "#{cursor_flag}" "1"
pass
