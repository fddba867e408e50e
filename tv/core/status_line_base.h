// What the program needs of its status line: it sees key and mouse-down
// events before the modal view does (HandleEvent), and Update redraws it when
// the help context has changed. TStatusLine builds on this.
#pragma once

#include "tv/core/view.h"

class TStatusLineBase : public TView {
public:
    using TView::TView;
    virtual void Update() = 0;
};
