#!/usr/bin/env bash
# tvdemo's editor in a real terminal: a file opened from the menu through the
# file dialog, moving, selecting, the clipboard between two windows, find and
# replace, saving with F2 (the file keeps its CR LF lines), the question
# before closing a modified window and its Cancel.
source "$(dirname "$0")/lib/tmux_demo.bash" "$1"

cd "$E2E_DIR"
printf '20 2\r\n25 1\r\n30 3\r\n' > gears.dat
start_demo

# Редактор, Открыть: the file dialog; the name typed, Enter.
keys F10
type_text "р"
wait_for "│ Открыть..."
type_text "о"
wait_for "Открыть файл"
type_text "gears.dat"
keys Enter
wait_for "gears.dat"
wait_row 2 "║20 2"
wait_row 3 "║25 1"
wait_for "1:1"

# Down, End: the indicator follows; typing marks the text modified (☼).
keys Down End
wait_for " 2:5 "
type_text " x"
wait_for "☼"
wait_row 3 "║25 1 x"

# Shift+Up selects the line above to here; Ctrl+Ins copies it.
keys Home S-Up C-IC
# A new window: Shift+Ins pastes there.
keys F10
type_text "р"
wait_for "│ Новый"
type_text "н"
wait_for "Untitled"
keys S-IC
wait_for " 2:1 "
row 2 | grep -qF "║20 2 " || fail "pasted line"
row 3 | grep -qF "25" && fail "pasted more than the selection"
# Closing the modified untitled window asks; No closes it.
keys M-F3
wait_for "Save untitled file?"
type_text "n"
wait_gone "Untitled"

# Find (Ctrl+Q F): the found text is selected; Ctrl+L, not found.
keys C-PageUp C-q f
wait_for "Text to find"
type_text "30"
keys Enter
wait_gone "Text to find"
wait_for " 3:3 "
keys C-l
wait_for "Search string not found."
keys Enter
wait_gone "Search string not found."

# Replace (Ctrl+Q A) with the prompt: Yes.
keys C-PageUp C-q a
wait_for "New text"
type_text "25"
keys Tab
type_text "26"
keys Enter
wait_for "Replace this occurence?"
type_text "y"
wait_gone "Replace this occurence?"
wait_row 3 "║26 1 x"

# F2 saves: the file keeps its CR LF lines, the old one is gears.bak.
keys F2
wait_gone "☼"
[ "$(od -An -c gears.dat | tr -s ' ' | tr -d '\n')" = " 2 0 2 \r \n 2 6 1 x \r \n 3 0 3 \r \n" ] ||
    fail "saved bytes: $(od -An -c gears.dat)"
cmp -s gears.bak <(printf '20 2\r\n25 1\r\n30 3\r\n') || fail "no backup of the old text"

# A change, then Alt+F3: the question; Cancel keeps the window.
type_text "!"
wait_for "☼"
keys M-F3
wait_for "has been modified. Save?"
keys Escape
wait_gone "has been modified. Save?"
wait_for "gears.dat"
# Alt+X with the change: asked again; No, and the program ends.
keys M-x
wait_for "has been modified. Save?"
type_text "n"
wait_for "tvdemo exited 0"
[ "$(od -An -c gears.dat | tr -s ' ' | tr -d '\n')" = " 2 0 2 \r \n 2 6 1 x \r \n 3 0 3 \r \n" ] ||
    fail "the unsaved change reached the file"
pass
