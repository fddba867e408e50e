#!/usr/bin/env bash
# The typical road of a setter, from start to hand-off, in a real terminal:
# Alt+F7, the settings typed, the search with its progress on the status
# line, Enter on a result, Yes to the archive question, Alt+X and Yes; then
# the files, byte for byte; then a second run on the same settings, where
# Alt+F6 lists the archived line as suitable and choosing it hands it over
# unchanged. A long search shows that keys typed while it runs are taken
# afterwards, neither lost nor misread.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

HERE=$(cd "$(dirname "$0")" && pwd)
PROGRAM="$BUILD_DIR/hobgears"
[ -x "$PROGRAM" ] || fail "$PROGRAM is not built"
EXPECTED="$HERE/data/hobgears_road"
WORK="$E2E_DIR/work"
mkdir -p "$WORK"
cp "$HERE/../../data/davuz.dat" "$WORK/"
PIPE_LOG="$E2E_DIR/output.log"

# The program alone in an 80 x 25 pane, run by the calling program's way:
# machine number 17, name M200, in the machine's directory.
start_program() {
    tm kill-session -t e2e >/dev/null 2>&1 || true
    tm new-session -d -s e2e -x 80 -y 25 -c "$WORK" \
        "env LANG=C.UTF-8 TERM=tmux-256color HOBGEARS_SOUND=silent '$PROGRAM' 17 M200; echo \"hobgears exited \$?\"; exec sleep 600"
    wait_for "Information"
    # The two about boxes, then the archive and the dictionary reported.
    local boxes=0
    while screen | grep -qF "Information"; do
        ((boxes < 6)) || fail "too many start-up boxes"
        local before
        before=$(screen)
        keys Enter
        local deadline=$((SECONDS + 5))
        while [ "$(screen)" = "$before" ]; do
            ((SECONDS < deadline)) || fail "a start-up box did not close"
            sleep 0.05
        done
        boxes=$((boxes + 1))
    done
    wait_row 24 "F9:Меню   Alt+X:Выход"
}

# The bytes of a file as hex, for messages and comparisons.
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
same_bytes() { cmp -s "$1" "$2" || fail "$(basename "$1") differs from $2: $(hex "$1" | head -c 400)"; }

# Every state the status row went through, from the pipe's log.
status_rows() { python3 "$HERE/status_row.py" 80 25 "$1" <"$PIPE_LOG"; }

# ---- The first run: settings, search, choice, archive, exit ----
start_program
[ -f "$WORK/17.ar" ] || fail "the archive was not created at start-up"
[ "$(stat -c %s "$WORK/davuz.trn")" = 0 ] || fail "the transfer file was not emptied at start-up"

keys M-F7
wait_for "Введите исходные данные:"
wait_row 24 "Up,Down-выбоp стpоки ввода, Enter-завеpшить ввод, Esc(Отменить)-без изменений"
# The module's text is selected: typing replaces it.
type_text "3"
keys Down Down Down
type_text "15"
keys Down
type_text "30"
keys Down Down Down
type_text "0.0001"
wait_for "Угол наклона (в гpадусах)     15   :  30   :    0"
# Typed over the selected, wider text: shown from its first character.
wait_for "Погpешность                   0.0001   "
initial_status=$(row 24)
tm pipe-pane -t e2e -o "cat >> '$PIPE_LOG'"
keys Enter
wait_for "Результаты(выбоp) :M200 N17"
wait_row 24 "Tab-выбоp окна, Enter - выбpать,Esc(Hе выбpать)-без изменнений"
tm pipe-pane -t e2e

# The phases reached the screen in order: the start, the progress with its
# percent and count (a search this short sends it once or twice: at most one
# step a frame), the finish.
rows=$(status_rows "$initial_status")
grep -qF "Руки от клавиш - Hачинаю считать !!! │ ~ Руки от клавиш ~- Hачинаю считать !!!" <<<"$rows" \
    || fail "no start phase on the status line"
grep -qF "100%     Еще немного !!" <<<"$rows" || fail "no finishing phase on the status line"
progress=$(grep -E "Hе нажимать клавиши - Считаю !!! +│ +[0-9]+%  [▓░]{20,21} Подобpали: [0-9]+ *$" <<<"$rows" | sort -u)
[ -n "$progress" ] || fail "no progress on the status line"

# The list is sorted; the first line of the results, as in the report.
sorted=$(LC_ALL=C sort -u "$WORK/davuz.res" | iconv -f CP866 -t UTF-8 | tr -d '\r')
first=$(sed -n 1p <<<"$sorted")
wait_for "$first"
# Down twice and Enter: the third line.
keys Down Down Enter
wait_for "Занести данные в аpхив ?"
keys Enter
wait_gone "Результаты(выбоp)"

chosen=$(sed -n 3p <<<"$sorted")
header=$(sed -n 2p "$WORK/davuz.cnf" | tr -d '\r')
expected_line="${header:0:35}  ${chosen:0:40}"
[ "${#expected_line}" = 77 ] || fail "the expected line is not 77 characters: '$expected_line'"
printf '%s\r\n' "$expected_line" >"$E2E_DIR/expected.trn"

keys M-x
wait_for "Пеpедаем в основную пpогpамму:"
wait_for "${chosen:21:15}"
keys Enter
wait_for "hobgears exited 0" 10

# ---- The files, byte for byte ----
same_bytes "$WORK/davuz.trn" "$E2E_DIR/expected.trn"
[ "$(stat -c %s "$WORK/davuz.trn")" = 79 ] || fail "davuz.trn is not 77 characters and CR LF"
[ "$(head -c 73 "$WORK/davuz.trn" | tail -c 15)" = "${chosen:21:15}" ] || fail "columns 59-73 are not the gears"
same_bytes "$WORK/17.ar" "$E2E_DIR/expected.trn"
printf '%s\r\n%s\r\n' \
    " 3.00000000000000E+0000  1.00000000000000E+0000  7.95775000000000E+0000  1.50000000000000E+0001 30 0  9.00000000000000E+0000  9.99999999999890E-0005 " \
    " 3.000     1    7.95775  15  30   0 " >"$E2E_DIR/expected.cnf"
same_bytes "$WORK/davuz.cnf" "$E2E_DIR/expected.cnf"
same_bytes "$WORK/temp.txt" "$EXPECTED/temp.txt"
same_bytes "$WORK/davuz.res" "$EXPECTED/davuz.res"

# ---- The second run: the archived line suits the same settings ----
start_program
[ "$(stat -c %s "$WORK/davuz.trn")" = 0 ] || fail "the transfer file was not emptied at the second start"
keys M-F6
wait_for "Аpхив(выбоp подходящих) :M200 N17"
wait_for "Посчитаем ?"
keys Escape
wait_gone "Посчитаем ?"
wait_for "${expected_line:0:76}"
[ "$(screen | grep -cF " 3.000     1    7.95775  15  30   0  ")" = 1 ] || fail "the suitable list is not the one archived line"
# The whole archive opens on top; Esc there hands nothing over.
keys M-F4
wait_for "Аpхив(выбоp) :M200 N17"
keys Escape
wait_gone "Аpхив(выбоp) :M200 N17"
[ "$(hex "$WORK/davuz.trn")" = 0d0a ] || fail "Esc in the archive window did not empty the hand-off"
# Back in the suitable-lines window, still open: choose its line.
wait_for "Аpхив(выбоp подходящих) :M200 N17"
keys Enter
wait_gone "Аpхив(выбоp подходящих)"
same_bytes "$WORK/davuz.trn" "$E2E_DIR/expected.trn"
same_bytes "$WORK/17.ar" "$E2E_DIR/expected.trn"

# The same windows from the Results menu, by its hot letters.
keys M-р
wait_for "Поиск в аpхиве"
type_text "п"
wait_for "Аpхив(выбоp подходящих) :M200 N17"
wait_for "${expected_line:0:76}"
keys M-р
wait_for "Поиск в аpхиве"
type_text "а"
wait_for "Аpхив(выбоp) :M200 N17"
keys Escape
wait_gone "Аpхив(выбоp) :M200 N17"
keys Escape
wait_gone "Аpхив(выбоp подходящих)"

# ---- A long search: keys typed while it runs come afterwards, in order ----
for n in $(seq 20 219); do printf '%d 2\r\n' "$n"; done >"$WORK/17.dat"
keys M-F7
wait_for "Введите исходные данные:"
keys Down Down Down Down Down Down Down
type_text "0.001"
keys Enter
# While the search runs (its status line shows, before the keys and after
# them): four lines down. An escape sequence taken apart would close the
# window (Esc) instead.
wait_row 24 "Считаю !!!"
keys Down Down Down Down
row 24 | grep -qF "Считаю !!!" || fail "the search had ended before the keys came: $(row 24)"
wait_for "Результаты(выбоp) :M200 N17"
wait_row 24 "Tab-выбоp окна, Enter - выбpать,Esc(Hе выбpать)-без изменнений"
grep -qF "Всего 104" <(iconv -f CP866 -t UTF-8 "$WORK/temp.txt") || fail "the long search found another number of trains"
keys Enter
wait_for "Занести данные в аpхив ?"
keys Escape
wait_gone "Результаты(выбоp)"
fifth=$(LC_ALL=C sort -u "$WORK/davuz.res" | sed -n 5p | iconv -f CP866 -t UTF-8 | tr -d '\r')
[ "$(tr -d '\r\n' <"$WORK/davuz.trn" | tail -c +38)" = "${fifth:0:40}" ] \
    || fail "the keys typed during the search did not move to the fifth line: $(cat "$WORK/davuz.trn")"

keys M-x
wait_for "Пеpедаем в основную пpогpамму:"
keys Enter
wait_for "hobgears exited 0" 10
pass
