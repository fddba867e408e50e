#!/usr/bin/env bash
# tvdemo's windows in a real terminal: moving with the mouse and with
# Ctrl+F5, F6 and Alt+digit, closing, and the redraw after a resize.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

start_demo
# Window 2 is in front (double frame); window 1 starts at column 1, row 2.
row 12 | grep -qF "╔═[■]═════════════ Окно 2" || fail "window 2 in front"
row 2 | grep -qF "░┌─────────────── Окно 1" || fail "window 1 behind"

# The first click selects window 1, a drag on its title moves it.
click 10 2
wait_row 2 "░╔═[■]═══════════ Окно 1"
mouse_down 20 2
mouse_drag 25 4
mouse_drag 30 6
mouse_up 30 6
wait_row 6 "░░░░░░░░░░░╔═[■]═══════════ Окно 1"
row 2 | grep -qF "Окно" && fail "window 1 left a trace"

# Ctrl+F5: arrows move, Shift+arrows resize, Enter keeps.
keys C-F5
wait_row 24 "│ Стрелки - двигать, Shift+стрелки - размер"
keys Left Left Up S-Right S-Right
# While it moves the frame is single.
wait_row 5 "░░░░░░░░░┌─[■]──────────── Окно 1 ──────────1─[↑]─┐"
keys Enter
wait_row 24 "Alt+X Выход"
wait_row 5 "░░░░░░░░░╔═[■]════════════ Окно 1 ══════════1═[↑]═╗"
# Esc puts a keyboard move back.
keys C-F5
wait_row 24 "│ Стрелки"
keys Down Down Escape
wait_row 24 "Alt+X Выход"
row 5 | grep -qF "╔═[■]════════════ Окно 1" || fail "Esc did not restore the window"

# F6 goes to the next window, Alt+1 back to window 1.
keys F6
wait_for "╔═[■]═════════════ Окно 2"
keys M-1
wait_for "╔═[■]════════════ Окно 1"
# Alt+F3 closes it; a click on window 2's close icon closes that one.
keys M-F3
wait_gone "Окно 1"
click 35 12
wait_row 12 "╔═[■]"
click 37 12
wait_gone "Окно 2"

# A bigger terminal: the bar, the desktop and the status line follow.
keys F3
wait_for "Окно 1"
tm resize-window -t e2e -x 100 -y 30
wait_row 29 "Alt+X Выход  F10 Меню"
[ "$(row 28 | tr -d '\n' | sed 's/[^░]//g' | wc -m)" -ge 50 ] || fail "the desktop did not grow"
[ "$(screen | wc -l)" -eq 30 ] || fail "not 30 rows"
# And a smaller one, smaller than 80 x 25: clipped, still working.
tm resize-window -t e2e -x 60 -y 15
wait_row 14 "Alt+X Выход  F10 Меню"
keys F10 Down
wait_for "│ Окно с текстом  F3 │"
# One Esc at a time: two at once may arrive as Alt+Esc.
keys Escape
wait_gone "Окно с текстом  F3"
wait_row 14 "│ Окна, спис"
keys Escape
wait_row 14 "│ Окно с тек"
keys M-x
wait_for "tvdemo exited 0"
pass
