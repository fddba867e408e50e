#!/usr/bin/env python3
"""The bottom row of the screen after each write of the program's output.

Reads the bytes a tmux pane received (tmux pipe-pane) and plays them on a
small terminal model, enough for what ncurses sends: cursor moves, inserts,
erases and text; colours and character sets are ignored. Prints every new
state of the last row, one per line, starting from the row given as the
first argument (the row as it stood when the log began).

Usage: status_row.py WIDTH HEIGHT INITIAL_ROW < log
"""
import re
import sys


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    initial = sys.argv[3] if len(sys.argv) > 3 else ""
    data = sys.stdin.buffer.read().decode("utf-8", "replace")
    grid = [[" "] * width for _ in range(height)]
    for i, ch in enumerate(initial[:width]):
        grid[height - 1][i] = ch
    row, col = 0, 0
    last_char = " "
    seen = ["".join(grid[height - 1])]

    def note():
        text = "".join(grid[height - 1])
        if text != seen[-1]:
            seen.append(text)

    csi = re.compile(r"\x1b\[([?>=]?)([0-9;]*)([ -/]*)([@-~])")
    i = 0
    while i < len(data):
        c = data[i]
        if c == "\x1b":
            m = csi.match(data, i)
            if m:
                params = [int(p) if p else 0 for p in m.group(2).split(";")] if m.group(2) else []
                p1 = params[0] if params else 0
                final = m.group(4)
                if m.group(1):
                    pass
                elif final in "Hf":
                    row = (params[0] if params and params[0] else 1) - 1
                    col = (params[1] if len(params) > 1 and params[1] else 1) - 1
                elif final == "G" or final == "`":
                    col = (p1 or 1) - 1
                elif final == "d":
                    row = (p1 or 1) - 1
                elif final == "C" or final == "a":
                    col += p1 or 1
                elif final == "D":
                    col -= p1 or 1
                elif final == "A":
                    row -= p1 or 1
                elif final == "B" or final == "e":
                    row += p1 or 1
                elif final == "@":
                    n = p1 or 1
                    line = grid[row]
                    grid[row] = (line[:col] + [" "] * n + line[col:])[:width]
                elif final == "P":
                    n = p1 or 1
                    line = grid[row]
                    grid[row] = (line[:col] + line[col + n:] + [" "] * n)[:width]
                elif final == "X":
                    for k in range(col, min(width, col + (p1 or 1))):
                        grid[row][k] = " "
                elif final == "K":
                    a, b = {0: (col, width), 1: (0, col + 1), 2: (0, width)}.get(p1, (col, width))
                    for k in range(a, min(b, width)):
                        grid[row][k] = " "
                elif final == "J":
                    if p1 == 2:
                        grid = [[" "] * width for _ in range(height)]
                elif final == "b":
                    for _ in range(p1 or 1):
                        if col < width:
                            grid[row][col] = last_char
                        col += 1
                row = max(0, min(height - 1, row))
                col = max(0, min(width - 1, col))
                i = m.end()
                note()
                continue
            # ESC ( B, ESC ) 0 and the like: one more byte; ESC 7, ESC = ...: none.
            if i + 1 < len(data) and data[i + 1] in "()*+":
                i += 3
            else:
                i += 2
            continue
        if c == "\r":
            col = 0
        elif c == "\n":
            row = min(height - 1, row + 1)
        elif c == "\b":
            col = max(0, col - 1)
        elif c >= " " and c != "\x7f":
            if col < width:
                grid[row][col] = c
                last_char = c
            # At the right edge the cursor stays (ncurses never relies on the wrap).
            col = min(width - 1, col + 1)
        i += 1
        note()
    for text in seen:
        print(text.rstrip())


if __name__ == "__main__":
    main()
