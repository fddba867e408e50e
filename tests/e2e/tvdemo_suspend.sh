#!/usr/bin/env bash
# Stopped from the shell (SIGTSTP) and brought back with fg, twice (resized
# while stopped the second time), then ended with Alt+X: the shell's screen
# afterwards is what a start and exit without a stop leave (earlier output
# intact, the prompt on the next line), and while it runs the demo's screen,
# keypad and mouse modes come back.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

tm new-session -d -s e2e -x 80 -y 25 "env -i PATH=/usr/bin:/bin HOME=$E2E_DIR LANG=C.UTF-8 TERM=tmux-256color PS1='shell> ' DEMO='$DEMO' bash --norc --noprofile"
wait_for "shell>"
run() {
    type_text "$1"
    keys Enter
}
# The shell's screen, blank rows at the end left out.
shell_screen() { screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
expect_screen() {
    local want
    want=$(printf '%s\n' "$@")
    [ "$(shell_screen)" = "$want" ] || fail "the shell's screen is not as expected; wanted:"$'\n'"$want"
}

run 'echo before-demo'
wait_for "before-demo"

# A plain start and exit, for comparison.
run '$DEMO'
wait_for "Alt+X Выход"
wait_format "#{alternate_on} #{keypad_flag} #{mouse_sgr_flag}" "1 1 1"
keys M-x
wait_format "#{alternate_on}" "0"
expect_screen 'shell> echo before-demo' 'before-demo' 'shell> $DEMO' 'shell>'
wait_format "#{cursor_x},#{cursor_y} #{keypad_flag}" "7,3 0"

# Again, with something open, stopped and brought back twice.
run '$DEMO'
wait_for "Alt+X Выход"
pid=$(pgrep -P "$(tm display -p -t e2e '#{pane_pid}')" -x tvdemo) || fail "no tvdemo under the shell"
keys F10 Down
wait_for "│ Окно с текстом  F3 │"
demo_screen=$(screen)
# With a size, the terminal is resized while the demo is stopped.
stop_and_resume() {
    kill -TSTP "$pid"
    wait_format "#{alternate_on}" "0"
    wait_for "Stopped"
    wait_format "#{keypad_flag} #{mouse_any_flag}" "0 0"
    [ $# -eq 0 ] || tm resize-window -t e2e -x "$1" -y "$2"
    run 'fg'
    wait_format "#{alternate_on} #{keypad_flag} #{mouse_sgr_flag}" "1 1 1"
    wait_for "│ Окно с текстом  F3 │"
}
stop_and_resume
[ "$(screen)" = "$demo_screen" ] || fail "the demo's screen did not come back whole"
# The keys work in keypad mode: Down moves to the next item.
keys Down
wait_row 24 "│ Список на 10 000 строк"
keys Up
wait_row 24 "│ Ещё одно окно с текстом"
stop_and_resume 100 30
wait_row 29 "Alt+X Выход  F10 Меню"
[ "$(row 28 | sed 's/[^░]//g' | tr -d '\n' | wc -m)" -ge 50 ] || fail "the desktop did not grow during the stop"

keys Escape
wait_gone "│ Окно с текстом  F3 │"
keys Escape
wait_row 29 "│ Окно с текстом"
keys M-x
wait_format "#{alternate_on}" "0"
run 'echo after-demo'
wait_for "after-demo"
stopped='[1]+  Stopped                 $DEMO'
expect_screen 'shell> echo before-demo' 'before-demo' 'shell> $DEMO' \
    'shell> $DEMO' '' "$stopped" 'shell> fg' '$DEMO' '' "$stopped" 'shell> fg' '$DEMO' \
    'shell> echo after-demo' 'after-demo' 'shell>'
wait_format "#{cursor_x},#{cursor_y} #{cursor_flag}" "7,14 1"
pass
