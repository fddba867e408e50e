#!/usr/bin/env bash
# tvdemo through terminal resizes: after any sizes in between, back at
# 80 x 25 the screen is the same cell for cell (colours too) and the open
# dialog still works; on small screens dialogs are clipped, not shrunk.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

# The whole pane with its colours.
full() { screen -e; }
# Waits until the pane with its colours is exactly $1.
wait_screen() {
    local want=$1 what=$2 deadline=$((SECONDS + 5))
    until [ "$(full)" = "$want" ]; do
        if ((SECONDS >= deadline)); then
            diff <(echo "$want") <(full) | head -20
            fail "the screen is not as before: $what"
        fi
        sleep 0.05
    done
}
size() { tm resize-window -t e2e -x "$1" -y "$2"; }
back() {
    size 80 25
    wait_screen "$1" "$2"
}

start_demo
# The list window and, over it, the form with a name typed in.
keys F4
wait_for "00001  Шестерня 21 зуб."
keys F2
wait_for "Анкета"
type_text "Иван"
wait_for "Имя            Иван"
before=$(full)

for s in "1 1" "80 2" "40 12" "20 5" "10 3"; do
    size $s
    # The form's status line shows wherever there is room for its key.
    w=${s% *} h=${s#* }
    if ((w >= 15 && h >= 2)); then wait_row $((h - 1)) "Esc"; fi
    back "$before" "after $s"
done

# 60 x 12: the form keeps its size, clipped; its buttons' top row shows.
size 60 12
wait_row 11 "Esc Отмена"
row 1 | grep -qF "Анкета" || fail "the form's title at 60x12"
screen | grep -qF "OK" || fail "the form's buttons at 60x12"
back "$before" "after 60 12"

# A storm of 30 sizes, as fast as tmux takes them.
RANDOM=7
for i in $(seq 30); do size $((RANDOM % 120 + 1)) $((RANDOM % 40 + 1)); done
back "$before" "after the storm"

# The form still takes the keys: the name goes on, Enter answers.
type_text "ов"
keys Enter
wait_for "Имя: Иванов"
keys Enter
wait_gone "Information"

# A message box on a 25 x 7 screen is drawn, and whole again at 80 x 25.
keys F10 Right Right Down Down Down Enter
wait_for "Просто сведения."
box=$(full)
size 25 7
wait_row 1 " Information "
wait_row 3 "Просто"
back "$box" "the message box after 25 7"
keys Enter
wait_gone "Просто сведения."

keys M-x
wait_for "tvdemo exited 0"
pass
