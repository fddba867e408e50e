#!/usr/bin/env bash
# tvdemo's form dialog, its 10,000-line list and the four kinds of message
# box, with the keyboard as the classic programs have it.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

start_demo

# The form: labels, input lines, Tab between them, Cyrillic typed in UTF-8.
keys F2
wait_for "Анкета"
wait_row 24 "Esc Отмена │ Tab - следующее поле, Enter - готово"
type_text "Иван"
keys Tab
type_text "2.5"
keys Tab
type_text "40"
wait_for "Число зубьев   40"
screen | grep -qF "Имя            Иван" || fail "the name field"
# The hardware cursor stands in the focused input line.
teeth_row=$(($(screen | grep -nF 'Число зубьев' | cut -d: -f1) - 1))
wait_format "#{cursor_flag} #{cursor_y}" "1 $teeth_row"
keys Enter
wait_for "Имя: Иван"
screen | grep -qF "Модуль: 2.5" || fail "the module in the answer"
screen | grep -qF "Зубьев: 40" || fail "the teeth in the answer"
keys Enter
wait_gone "Information"
# Esc cancels the form: no answer box.
keys F2
wait_for "Анкета"
type_text "x"
keys Escape
wait_gone "Анкета"
screen | grep -qF "Information" && fail "a cancelled form answered"

# The list: paging and the ends.
keys F4
wait_for "Список"
wait_for "00001  Шестерня 21 зуб."
keys PageDown
wait_for "00019  Шестерня 39 зуб."
keys C-PageDown
wait_for "10000  Шестерня 20 зуб."
keys C-PageUp
wait_for "00001  Шестерня 21 зуб."
keys M-F3
wait_gone "Список"

# Message boxes of each kind, from the menu.
open_message() {
    keys M-c
    wait_for "│ Предупреждение │"
    type_text "$1"
    wait_for "$2"
}
open_message "п" "Warning"
wait_for "Осторожно: это предупреждение."
keys Enter
wait_gone "Warning"
open_message "о" "Error"
wait_for "Это окно ошибки."
keys Enter
wait_gone "Error"
open_message "и" "Information"
keys Enter
wait_gone "Information"
# The question: Yes, No and Cancel; a plain hot letter presses a button.
open_message "в" "Confirm"
screen | grep -qF "Yes" && screen | grep -qF "No" && screen | grep -qF "Cancel" || fail "the question's buttons"
type_text "n"
wait_for "Ответ: Нет"
keys Enter
wait_gone "Ответ"
open_message "в" "Confirm"
keys Escape
wait_for "Ответ: Отмена"
keys Enter
wait_gone "Ответ"

keys M-x
wait_for "tvdemo exited 0"
pass
