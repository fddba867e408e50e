#!/usr/bin/env bash
# tvdemo's menu bar and status line in a real terminal: F10, Alt letters on
# both layouts, arrows, the hints, the colours, and the mouse.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

start_demo
[ "$(row 0)" = "  Файл  Диалог  Сообщения  Окна  Инструменты  Редактор" ] || fail "menu bar: $(row 0)"
row 24 | grep -qF "Alt+X Выход  F10 Меню  F6 Окно  Alt+F3 Закрыть │ Окно с текстом" || fail "status line"
row 2 | grep -qF "Окно 1" || fail "window 1"

# F10 highlights the first item (green), Down opens its box.
screen -e | head -1 | grep -q $'\e\\[42m' && fail "a highlight before F10"
keys F10
wait_row 24 "│ Окна, список и выход"
screen -e | head -1 | grep -q $'\e\\[42m' || fail "no highlight on the bar after F10"
keys Down
wait_row 2 "│ Окно с текстом  F3 │"
wait_row 24 "│ Ещё одно окно с текстом"
keys Down
wait_row 24 "│ Список на 10 000 строк"
# Right goes to the next submenu and opens it.
keys Right
wait_row 2 "│ Анкета...  F2 │"
wait_gone "Окно с текстом  F3"
keys Escape
wait_gone "Анкета...  F2"
keys Escape
wait_row 24 "│ Окно с текстом"
screen -e | head -1 | grep -q $'\e\\[42m' && fail "the bar is still highlighted"

# Alt+the Cyrillic hot letter and Alt+its key on the Latin layout.
keys M-с
wait_for "│ Предупреждение │"
# One Esc at a time: two at once may arrive as Alt+Esc.
keys Escape
wait_gone "Предупреждение"
keys Escape
wait_row 24 "│ Окно с текстом"
keys M-c
wait_for "│ Предупреждение │"
# A plain hot letter chooses: и for Информация.
type_text "и"
wait_for "Просто сведения."
wait_for "Information"
keys Enter
wait_gone "Information"

# The mouse: a click on the bar opens, a click on an item chooses (SGR).
click 17 0
wait_for "│ Ошибка         │"
click 18 3
wait_for "Что-то пошло не так."
keys Enter
wait_gone "Что-то пошло не так."
# The old X10 reports work as well; a click outside closes the menu.
click_x10 29 0
wait_for "│ Следующее         F6 │"
click_x10 70 10
wait_gone "Следующее"

# A shortcut key of a menu item with a window focused.
keys F3
wait_for "Окно 3"
keys M-x
wait_for "tvdemo exited 0"
pass
