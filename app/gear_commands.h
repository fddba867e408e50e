// The program's commands and help contexts (the framework's are in
// tv/core/commands.h; the selection window's and the input dialog's are with them).
#pragma once

#include "calc/input_dialog_context.h"
#include "results/select_commands.h"
#include "tv/core/commands.h"

// clang-format off
inline constexpr TCommand
    cmCalculator = 101, cmCalendar = 103,
    cmInputData = 111, cmEditGears = 112, cmArchiveList = 115, cmArchiveSearch = 116,
    cmCalculate = 120, cmInputCalculate = 121, cmSearchCalculate = 122, cmInputSearchCalculate = 123,
    cmArchiveName = 130,
    cmExitRequest = 190, cmEraseTransfer = 191, cmAbout = 192;

inline constexpr THelpCtx
    hcCalculator = 2001, hcArchiveName = 2004, hcEraseTransfer = 2005, hcChooseArchive = 2006,
    hcCalendar = 2007, hcExit = 2010,
    hcInputMenu = 2015, hcResultsMenu = 2020, hcUserMenu = 2025, hcOptionsMenu = 2030,
    hcSearchStart = 3001,
    hcProgressFirst = 3100, hcSearchProgress = 3101, hcProgressLast = 3119, hcSearchFinish = 3119,
    hcDiskRead = 3126, hcGearEditor = 3530;

// The upper bounds of the status line's definitions, each taking the
// contexts from its lower bound up: the dragging of a window, the main keys
// below the long operations, the search's start, its progress and finish,
// the reading from the disk, the selection window, then the program's
// dialogs and editor.
inline constexpr THelpCtx
    hcDraggingLast = 90, hcMainLast = 3000, hcSearchStartLast = 3099, hcSearchLast = 3125,
    hcDiskReadLast = 3127, hcDialogFirst = 3510;
// clang-format on
