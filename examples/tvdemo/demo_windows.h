// The windows of the demo: a text window, a window with a long list and the
// form dialog.
#pragma once

#include <memory>
#include <string>

#include "tv/controls/input_line.h"
#include "tv/core/dialog.h"
#include "tv/core/window.h"

// A blue window with a wrapped text in it.
std::unique_ptr<TWindow> MakeTextWindow(const TRect& bounds, short number, const std::string& text);

// A window with a list box over `lines` numbered lines and a scroll bar.
std::unique_ptr<TWindow> MakeListWindow(const TRect& bounds, short number, int lines);

// The questionnaire: three labelled input lines, OK and Cancel.
struct TFormFields {
    TInputLine* Name = nullptr;
    TInputLine* Module = nullptr;
    TInputLine* Teeth = nullptr;
};
std::unique_ptr<TDialog> MakeFormDialog(TFormFields& fields);
