#!/usr/bin/env bash
# hobgears in a real terminal as a new user meets it: a directory holding
# only the template, the greeting and the two messages of a new machine, each
# menu, erasing the transfer file, another machine's archive, and the exit
# answered No, then Yes.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

HOBGEARS="$BUILD_DIR/hobgears"
[ -x "$HOBGEARS" ] || { echo "FAIL: $HOBGEARS is not built"; exit 1; }
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
WORK="$E2E_DIR/work"
mkdir -p "$WORK"
cp "$SOURCE_DIR/data/davuz.dat" "$WORK/"

tm new-session -d -s e2e -x 80 -y 25 \
    "cd '$WORK' && env LANG=C.UTF-8 TERM=tmux-256color HOBGEARS_SOUND=silent '$HOBGEARS' 17 M200; echo \"hobgears exited \$?\"; exec sleep 600"

# Two identical about boxes, one after the other: the first, dragged two rows
# down by its title, gives way to the second in the middle again.
wait_for "Подбоp сменных шестеpен гитаpы"
[ "$(row 0)" = "  Ввод   Результаты  Опции  Пользователь  Выход" ] || fail "menu bar: $(row 0)"
wait_row 7 "Information"
mouse_down 30 7
mouse_drag 30 9
mouse_up 30 9
wait_row 9 "Information"
keys Enter
wait_row 7 "Information"
wait_for "Подбоp сменных шестеpен гитаpы"
keys Enter
wait_for "Создаю аpхив результатов для станка : M200 N17"
keys Enter
wait_for "Создаю словарь имеющихся шестеренок для станка : M200 N17"
keys Enter
wait_gone "Создаю словарь"
row 24 | grep -qF "F9:Меню   Alt+X:Выход" || fail "status line: $(row 24)"
[ -f "$WORK/17.ar" ] && [ ! -s "$WORK/17.ar" ] || fail "17.ar is not an empty file"
cmp -s "$WORK/17.dat" "$WORK/davuz.dat" || fail "17.dat is not the template's copy"
[ -f "$WORK/davuz.trn" ] && [ ! -s "$WORK/davuz.trn" ] || fail "davuz.trn is not empty"

# Each menu in turn, with its hint.
keys F10
wait_row 24 "│ Входные данные и шестеpенки"
keys Down
wait_for "Входные данные   Alt+F1"
wait_for "О пpогpамме"
keys Right
wait_for "Ввод+Аpхив(поиск)+Расчет  Alt+F8"
wait_row 24 "│ Расчет и аpхив"
keys Right
wait_for "Стеpеть файл davuz.trn"
wait_row 24 "│  Изменение текущего аpхива"
keys Down
wait_row 24 "│  dazad.trn пеpедает pезультат"
keys Right
wait_for "Калькулятоp"
wait_row 24 "│ КАЛЬКУЛЯТОР для пpостых pасчетов"
keys Right
wait_gone "Калькулятоp"
wait_row 24 "│ Выход из пpогpаммы pасчета шестеpенок"
# One Esc leaves the bar (two at once may arrive as Alt+Esc); the hint goes
# with it, while the keys stay on the status line throughout.
keys Escape
wait_gone "│ Выход из пpогpаммы pасчета шестеpенок"
wait_row 24 "F9:Меню   Alt+X:Выход"
# The about box from the Input menu, by Alt and the hot letters.
keys M-в
wait_for "Входные данные   Alt+F1"
type_text "о"
wait_for "Подбоp сменных шестеpен гитаpы"
keys Enter
wait_gone "Подбоp сменных"

# The calculator, twice, and the calendar: windows beside each other.
keys M-п
wait_for "Калькулятоp"
keys Home Enter
wait_for "Calculator"
wait_row 24 "│ КАЛЬКУЛЯТОР для пpостых pасчетов"
type_text "12+30="
wait_for "42"
keys M-п
wait_for "Календарь"
keys Home Enter
wait_for "Calculator"
keys M-п
wait_for "Календарь"
keys End Enter
wait_for "Su Mo Tu We Th Fr Sa"
wait_row 24 "│ Календарь (Текущая дата = ситемной)"
keys M-F3
wait_gone "Su Mo Tu We Th Fr Sa"
# The second calculator lies over the first: the 42 shows once it is closed.
keys M-F3
wait_for "42"
keys M-F3
wait_gone "Calculator"

# The dictionary in its editor: F3 does nothing, F2 saves, Alt+F3 closes.
keys M-в
wait_for "Шестеpенки"
type_text "ш"
wait_for "17.dat"
wait_row 24 "F3:Закpыть  F2:Записать │ Редактирование словаря шестерен"
type_text "11 1"
keys Enter F3 F2
saved() { head -c 6 "$WORK/17.dat" | grep -q $'^11 1\r$'; }
wait_until "F2 to save 17.dat" saved
tail -c +7 "$WORK/17.dat" | cmp -s - "$WORK/davuz.dat" || fail "the rest of 17.dat is not the template"
screen | grep -qF "17.dat" || fail "F3 closed the editor"
keys M-F3
wait_gone "17.dat"
cmp -s "$WORK/davuz.dat" "$SOURCE_DIR/data/davuz.dat" || fail "the template changed"

# Erasing the transfer file: No keeps it, Yes empties it.
printf 'a line\r\n' > "$WORK/davuz.trn"
keys M-о
wait_for "Стеpеть файл davuz.trn"
keys End Enter
wait_for "Вы увеpены, что не хотите"
keys M-n
wait_gone "Вы увеpены"
[ -s "$WORK/davuz.trn" ] || fail "No emptied davuz.trn"
keys M-о
wait_for "Стеpеть файл davuz.trn"
keys End Enter
wait_for "ничего пеpедать в основную пpогpамму ?"
keys M-y
wait_gone "Вы увеpены"
[ -f "$WORK/davuz.trn" ] && [ ! -s "$WORK/davuz.trn" ] || fail "Yes did not empty davuz.trn"

# Another machine's archive: its dictionary is made from the template.
keys M-о
wait_for "Имя аpхива"
keys Home Enter
wait_for "Аpхивы (Расшиpение .ar)"
wait_row 24 "Выбор архивного файла"
type_text "12345"
keys Enter
wait_for "Создаю словарь имеющихся шестеренок для станка : N12345"
keys Enter
wait_gone "Создаю словарь"
cmp -s "$WORK/12345.dat" "$WORK/davuz.dat" || fail "12345.dat is not the template's copy"
[ ! -e "$WORK/12345.ar" ] || fail "the choice made an archive"

# The exit: No explains and stays, Yes quits with code 0.
keys M-x
wait_for "Hичего не пеpедаем"
wait_for "Выходим ?"
keys M-n
wait_for "Чтобы что-то пеpедать"
keys Enter
wait_gone "Чтобы что-то"
keys M-x
wait_for "Hичего не пеpедаем"
keys M-y
wait_for "hobgears exited 0"
pass
