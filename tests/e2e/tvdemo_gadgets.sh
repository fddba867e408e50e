#!/usr/bin/env bash
# tvdemo's gadgets as a user meets them: the file dialog on a folder of
# files, calculators by keys and by the mouse, the calendar.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

mkdir -p "$E2E_DIR/work/sub"
cd "$E2E_DIR/work"
touch alpha.txt one.ar "two words.ar" sub/inner.ar
HERE=$(pwd -P)
start_demo

# The file dialog (F7): every file, then its subdirectory and "..".
keys F7
wait_for "Open a File"
wait_for "alpha.txt"
for name in "one.ar" "two words.ar" "sub/" " .. "; do
    screen | grep -qF -- "$name" || fail "the list lacks $name"
done
wait_for "$HERE/*"
# A wildcard filters the list.
type_text "*.ar"
keys Enter
wait_gone "alpha.txt"
screen | grep -qF "one.ar" || fail "*.ar lost one.ar"
# A typed directory is entered.
type_text "sub"
keys Enter
wait_for "inner.ar"
wait_for "$HERE/sub/*.ar"
# A directory that does not exist: an error box, and the dialog stays.
type_text "nodir/x"
keys Enter
wait_for "Invalid drive or directory"
keys Enter
wait_gone "Invalid drive or directory"
screen | grep -qF "Open a File" || fail "the error box closed the dialog"
# Back up through ".." at the end of the list.
keys Tab
keys C-PageDown
wait_for "../*.ar"
keys Enter
wait_for "one.ar"
wait_for "$HERE/*.ar"
# A name of blanks only is no file name.
keys BTab
type_text "   "
keys Enter
wait_for "Invalid file name"
keys Enter
wait_gone "Invalid file name"
# A name without an extension gets the wildcard's.
keys C-y
type_text "newname"
keys Enter
wait_for "Выбран файл"
wait_for "$HERE/newname.ar"
keys Enter
wait_gone "Выбран файл"
# The next time, Down in the name line lists the name chosen; Esc twice
# closes the list, then cancels the dialog: no answer box.
keys F7
wait_for "Open a File"
keys Down
wait_for "/work/newname.ar ▲"
keys Escape
wait_gone "/work/newname.ar ▲"
keys Escape
wait_gone "Open a File"
screen | grep -qF "Выбран файл" && fail "a cancelled dialog answered"

# A calculator from the Tools menu, by its hot letter.
keys M-b
wait_for "Калькулятор"
type_text "к"
wait_for "Calculator"
wait_row 24 "Калькулятор: цифры"
type_text "12+30*2="
wait_for " 84 "
# 7 / 0 = by the mouse: the window is centred at (25, 5), button (column c,
# row r) at (28 + 6c, 9 + 2r).
click 30 11
wait_for " 7 "
click 48 11
click 30 17
click 42 17
wait_for " Error "
keys Escape
wait_gone " Error "
screen | grep -qF "Calculator" || fail "Esc closed the calculator"
# A second one beside it; both stay open.
keys M-b
wait_for "Календарь"
type_text "к"
wait_for " 0 "
[ "$(screen | grep -cF "Calculator")" -ge 2 ] || fail "two calculators"
keys M-F3
keys M-F3
wait_gone "Calculator"

# The calendar opens on this month; + and a click on ▼ go forward, ▲ back.
month() { LC_ALL=C date -d "$(date +%Y-%m-15) $1 month" "+%B %Y"; }
keys M-b
wait_for "Календарь"
type_text "а"
wait_for "Calendar"
wait_for "$(month +0) ▲  ▼"
wait_for "Su Mo Tu We Th Fr Sa"
wait_row 24 "Календарь: + и -"
# Today stands out: blue on green among the yellow on cyan.
screen -e | grep -qF "$(printf "\e[34m\e[42m")$(date +%e)" || fail "today is not highlighted"
type_text "+"
wait_for "$(month +1) ▲  ▼"
# The calendar is centred: its first line is row 8, ▲ at column 45, ▼ at 48.
click 48 8
wait_for "$(month +2) ▲  ▼"
click 45 8
wait_for "$(month +1) ▲  ▼"
keys Up
wait_for "$(month +0) ▲  ▼"
keys M-F3
wait_gone "Calendar"

keys M-x
wait_for "tvdemo exited 0"
pass
