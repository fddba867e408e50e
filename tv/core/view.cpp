/*
 * Gives a view its place, state, colours and access to the screen and to events. Drawing goes from
 * Draw through the Write methods to WriteRow, where TViewClip cuts the row against the owners and
 * the views in front before cells reach the root's grid. Events are fetched the other way, by
 * asking up the owner chain until a view overrides GetEvent. Coordinates are relative to the
 * owner, and a group's Subviews run from back to front. The command set and the top view are
 * shared by all views, and destroyed views wait in a common graveyard until it is emptied.
 */
#include "tv/core/view.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "tv/core/group.h"

TView* TView::TheTopView = nullptr;
// The same starting set as ResetCommands makes: everything enabled but the five window commands.
TCommandSet TView::CurCommandSet = [] {
    TCommandSet s;
    s.EnableAll();
    for (TCommand c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.Disable(c);
    return s;
}();
// Raised by SetCommands and lowered by the program's Idle, which turns any number of changes into
// one broadcast.
bool TView::CommandSetChanged = false;

namespace {
int Range(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Owns the views that Destroy has taken out of their groups but that may still be running a
// method.
std::vector<std::unique_ptr<TView>>& Graveyard() {
    static std::vector<std::unique_ptr<TView>> g;
    return g;
}
}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
    if (TheTopView == this) TheTopView = nullptr;
}

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.a;
    // A rectangle turned inside out gives size 0, not a negative one: from 10 to 7 is width 0.
    Size = {std::max(0, bounds.b.x - bounds.a.x), std::max(0, bounds.b.y - bounds.a.y)};
}

// Takes the bounds as given, without limits, and redraws the view alone; Locate adds the limits
// and the redraw of what was uncovered.
void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// Works out the bounds for the owner's new size from the home position, not from the last result,
// so rounding never adds up over many resizes. The owner must already have its new size, and delta
// is how much that changed.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    if (!Owner) return;
    const TPoint s = Owner->Size;
    if (!Layout.Valid || !(bounds == Layout.LaidOut)) {
        // Moved or sized since the last resize (or never resized): home.
        Layout.Valid = true;
        Layout.Bounds = bounds;
        // The owner's size before the change: now 100 wide with a delta of 20 makes the home width
        // 80.
        Layout.OwnerSize = s - delta;
        // Centring is kept only for a view that stood in the centre at home; one the user has
        // dragged away does not jump back.
        Layout.CentredX =
            (Options & ofCenterX) && bounds.a.x == CentreX(Layout.OwnerSize.x, Size.x);
        Layout.CentredY =
            (Options & ofCenterY) && bounds.a.y == CentreY(Layout.OwnerSize.y, Size.y);
    }
    bounds = Layout.Bounds;
    const TPoint home = Layout.OwnerSize;
    auto grow = [this](int& i, int now, int then) {
        if (!(GrowMode & gfGrowRel))
            i += now - then;
        else if (then > 0) {  // from nothing there is no ratio: stay
            // Rounded half up on both sides of 0, so that a view above or
            // left of its owner also comes back to its very place.
            const long long n = 2LL * i * now + then, d = 2LL * then;
            // Position 10 in a width of 80 that becomes 100: n is 2080, d is 160, giving 13 for
            // 12.5. Position -10 gives n = -1920 and so -12. Plain division would round towards 0
            // and differ on the two sides.
            i = int(n >= 0 ? n / d : -((-n + d - 1) / d));
        }
    };
    if (GrowMode & gfGrowLoX) grow(bounds.a.x, s.x, home.x);
    if (GrowMode & gfGrowHiX) grow(bounds.b.x, s.x, home.x);
    if (GrowMode & gfGrowLoY) grow(bounds.a.y, s.y, home.y);
    if (GrowMode & gfGrowHiY) grow(bounds.b.y, s.y, home.y);
    TPoint mn, mx;
    SizeLimits(mn, mx);
    // The smallest size wins over the largest (a window on a tiny screen).
    auto limit = [](int v, int lo, int hi) { return std::max(std::min(v, hi), lo); };
    // Tells whether the size can change along an axis: one edge moves alone, or both move in
    // proportion. When both move by the same amount the size stays and the limits are not applied.
    auto sizes = [this](std::uint8_t lo, std::uint8_t hi) {
        const bool a = GrowMode & lo, b = GrowMode & hi;
        return a != b || (a && (GrowMode & gfGrowRel));
    };
    if (sizes(gfGrowLoX, gfGrowHiX))
        bounds.b.x = bounds.a.x + limit(bounds.b.x - bounds.a.x, mn.x, mx.x);
    if (sizes(gfGrowLoY, gfGrowHiY))
        bounds.b.y = bounds.a.y + limit(bounds.b.y - bounds.a.y, mn.y, mx.y);
    // Done after the limits, because the centre depends on the final width.
    if (Layout.CentredX) bounds.Move(CentreX(s.x, bounds.b.x - bounds.a.x) - bounds.a.x, 0);
    if (Layout.CentredY) bounds.Move(0, CentreY(s.y, bounds.b.y - bounds.a.y) - bounds.a.y);
    // A ratio cannot start from 0, so with the old home the view would stay put at all later
    // sizes.
    if ((GrowMode & gfGrowRel) && (home.x <= 0 || home.y <= 0)) {
        // Put while the owner had no size: where it is now is its home.
        Layout.Bounds = bounds;
        Layout.OwnerSize = s;
    }
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = Owner ? Owner->Size : TPoint{INT_MAX, INT_MAX};
}

// Limits the size but not the position, and does nothing if the bounds stay the same. The owner is
// drawn after the view because the cells it has left must be filled again by what lies behind.
void TView::Locate(TRect bounds) {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, mn.x, mx.x);
    bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, mn.y, mx.y);
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    if (Owner && (State & sfVisible)) Owner->DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.x, y + Size.y)); }

// x and y are the new width and height, not a corner.
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.x, Origin.y, Origin.x + x, Origin.y + y)); }

void TView::MoveGrow(TPoint p, TPoint s, TRect limits, TPoint minSize, TPoint maxSize,
                     std::uint8_t mode) {
    s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
    s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
    // At least one column stays inside the limits: with limits 0 to 80 and width 20, p.x may run
    // from -19 to 79. This uses the size already limited above.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    // Applied after the low limit, so the high one wins for a view larger than the limits: width
    // 90 in 0 to 80 puts p.x at -10.
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    Locate(TRect(p.x, p.y, p.x + s.x, p.y + s.y));
}

// Runs its own event loop and returns when the button is released, or on Enter, Esc or a command.
// Other kinds of events that arrive meanwhile are dropped.
void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
    SetState(sfDragging, true);
    // A status-line key pressed meanwhile (Alt+X, F10, ...) arrives as a
    // command: it runs once the move is over instead of being lost.
    std::vector<TEvent> commands;
    if (event.what == evMouseDown) {
        // Waits for the next mouse move, setting commands aside. It gives false on release, so the
        // place of the release itself is not applied.
        const auto nextMove = [&] {
            for (;;) {
                GetEvent(event);
                if (event.what == evCommand)
                    commands.push_back(event);
                else if (event.what & (evMouseMove | evMouseUp))
                    return event.what != evMouseUp;
            }
        };
        if (mode & dmDragMove) {
            // The distance from the pointer to the origin, kept through the drag so the view does
            // not jump under the pointer: origin 10 and pointer 13 give -3, and a pointer at 20
            // then puts the origin at 17. The pointer is in screen coordinates, but the owner's
            // offset cancels out.
            const TPoint d = Origin - event.mouse.where;
            do {
                MoveGrow(event.mouse.where + d, Size, limits, minSize, maxSize, mode);
            } while (nextMove());
        } else {
            // The same for the size, so the corner follows the pointer from wherever it was
            // gripped.
            const TPoint d = Size - event.mouse.where;
            do {
                MoveGrow(Origin, event.mouse.where + d, limits, minSize, maxSize, mode);
            } while (nextMove());
        }
    } else {
        const TRect saved = GetBounds();
        for (;;) {
            TPoint p = Origin, s = Size;
            do GetEvent(event);
            while (event.what != evKeyDown && event.what != evCommand);
            // With the keyboard such a key also ends the move, where it is.
            if (event.what == evCommand) {
                commands.push_back(event);
                break;
            }
            // With the keyboard Shift turns the arrow keys from moving to sizing, as far as mode
            // allows each.
            const bool shift = event.keyDown.controlKeyState & kbShift;
            auto change = [&](int dx, int dy) {
                if ((mode & dmDragMove) && !shift)
                    p += TPoint{dx, dy};
                else if ((mode & dmDragGrow) && shift)
                    s += TPoint{dx, dy};
            };
            // Only the high byte counts here, so a character code in the low byte does not matter;
            // Esc and Enter below are compared whole.
            switch (event.keyDown.keyCode & 0xFF00) {
                case kbLeft: change(-1, 0); break;
                case kbRight: change(1, 0); break;
                case kbUp: change(0, -1); break;
                case kbDown: change(0, 1); break;
                case kbCtrlLeft: change(-8, 0); break;
                case kbCtrlRight: change(8, 0); break;
                case kbHome: p.x = limits.a.x; break;
                case kbEnd: p.x = limits.b.x - s.x; break;
                case kbPgUp: p.y = limits.a.y; break;
                case kbPgDn: p.y = limits.b.y - s.y; break;
                default: break;
            }
            MoveGrow(p, s, limits, minSize, maxSize, mode);
            if (event.keyDown.keyCode == kbEsc) {
                // Esc undoes the entire drag, while Enter and a command keep the last place.
                Locate(saved);
                break;
            }
            if (event.keyDown.keyCode == kbEnter) break;
        }
    }
    SetState(sfDragging, false);
    // Queued after the dragging flag is off, in the order they came, so their handlers find the
    // view in its normal state.
    for (const TEvent& c : commands) PutEvent(c);
}

// Adds the origins up to the root: (0, 0) of a view at (2, 1) in a window at (10, 5) of a root at
// (0, 0) is (12, 6). MakeLocal is its inverse.
TPoint TView::MakeGlobal(TPoint p) const {
    for (const TView* v = this; v; v = v->Owner) p += v->Origin;
    return p;
}

TPoint TView::MakeLocal(TPoint p) const {
    for (const TView* v = this; v; v = v->Owner) p -= v->Origin;
    return p;
}

bool TView::MouseInView(TPoint where) const { return GetExtent().Contains(MakeLocal(where)); }

bool TView::ContainsMouse(const TEvent& event) const {
    return (State & sfVisible) && MouseInView(event.mouse.where);
}

// True when all bits of mask are set. sfExposed is worked out on demand, so it cannot go stale
// when an owner is hidden or removed.
bool TView::GetState(std::uint16_t mask) const {
    std::uint16_t s = State;
    if (mask & sfExposed) {
        if (Exposed())
            s |= sfExposed;
        else
            s &= std::uint16_t(~sfExposed);
    }
    return (s & mask) == mask;
}

// Changes the bits first, so the redraws and broadcasts below see the new state. The switch
// compares the entire value: several flags passed together are set, but none of their side effects
// run.
void TView::SetState(std::uint16_t aState, bool enable) {
    if (enable)
        State |= aState;
    else
        State &= std::uint16_t(~aState);
    if (!Owner) return;
    switch (aState) {
        case sfVisible:
            DrawUnderView();
            // Hiding the current view must pass the selection on, and showing one may give a group
            // its first candidate.
            if (Options & ofSelectable) Owner->ResetCurrent();
            break;
        case sfShadow: DrawUnderView(); break;
        case sfFocused:
            Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
        default: break;
    }
}

void TView::Show() {
    // The test avoids a redraw and a new choice of current view when nothing changes.
    if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    // Raised before it becomes current, as reordering lets the owner choose its current view
    // again.
    if (Options & ofTopSelect) MakeFirst();
    if (Owner) Owner->SetCurrent(this, normalSelect);
}

// Asks from the outside in: the owners must get the focus first, and then the view that has it
// here may refuse to let go if it has ofValidate. The climb ends at a selected or modal view.
bool TView::Focus() {
    if (State & (sfSelected | sfModal)) return true;
    if (!Owner) return true;
    if (!Owner->Focus()) return false;
    TView* cur = Owner->Current;
    if (cur && (cur->Options & ofValidate) && !cur->Valid(cmReleasedFocus)) return false;
    Select();
    return true;
}

// Visible along the whole chain up to a root that has a grid. Being covered by other views does
// not count here; IsCellVisible tests that.
bool TView::Exposed() const {
    for (const TView* v = this; v; v = v->Owner) {
        if (!(v->State & sfVisible)) return false;
        if (!v->Owner) return const_cast<TView*>(v)->OwnScreen() != nullptr;
    }
    return false;
}

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView() {
    if (Exposed()) Draw();
}

void TView::DrawUnderView() {
    if (Owner) Owner->DrawView();
}

TPalette TView::GetPalette() const { return {}; }

// Passes the index through the palettes from the view to the root. If the view's entry 2 is 7 and
// its owner's entry 7 is 0x1F, the result is 0x1F when the owner is the root. A view with an empty
// palette hands the index on unchanged.
std::uint8_t TView::MapColor(std::uint8_t index) const {
    unsigned c = index;
    for (const TView* v = this; v; v = v->Owner) {
        const TPalette p = v->GetPalette();
        if (p.empty()) continue;
        if (c == 0 || c > p.size()) return kErrorAttr;
        // Without the cast a signed char would turn bytes from 0x80 up into negative numbers.
        c = static_cast<unsigned char>(p[c - 1]);
        // Below the root 0 is no index and so an error; at the root it is a valid attribute.
        if (c == 0 && v->Owner) return kErrorAttr;
    }
    return std::uint8_t(c);
}

// Maps two colours at once, one in each byte. A high byte of 0 means there is no second colour and
// stays 0 instead of becoming the error attribute.
std::uint16_t TView::GetColor(std::uint16_t color) const {
    const std::uint16_t lo = MapColor(std::uint8_t(color & 0xFF));
    const std::uint16_t hi = (color >> 8) ? MapColor(std::uint8_t(color >> 8)) : 0;
    return std::uint16_t(lo | (hi << 8));
}

// Clipping: a run of cells of one screen row goes up the owner chain; at each
// level it is cut to the owner's extent and loses the cells that views in
// front of it cover, and cells under their shadows are marked.
struct TViewClip {
    template <class Out>
    static void Up(const TView* v, int y, int x0, int x1, bool shadow, Out& out) {
        // One hidden view on the way up drops the run, so nothing inside a hidden group reaches
        // the grid.
        if (!(v->State & sfVisible)) return;
        const TGroup* g = v->Owner;
        if (!g) {
            const TScreenBuffer* scr = const_cast<TView*>(v)->OwnScreen();
            if (!scr || y < 0 || y >= scr->Height) return;
            x0 = std::max(x0, 0);
            x1 = std::min(x1, scr->Width);
            if (x0 < x1) out(x0, x1, shadow);
            return;
        }
        // y, x0 and x1 are screen coordinates at every level, so the extent is moved to them
        // rather than the run to the group.
        const TPoint go = g->MakeGlobal({0, 0});
        if (y < go.y || y >= go.y + g->Size.y) return;
        x0 = std::max(x0, go.x);
        x1 = std::min(x1, go.x + g->Size.x);
        if (x0 >= x1) return;
        // Starts just after the view, since later siblings lie in front of it and earlier ones
        // cannot cover it.
        Siblings(g, go, std::size_t(g->IndexOf(v)) + 1, y, x0, x1, shadow, out);
    }

    // Takes the run past the siblings from index from on. The first that touches it splits it, and
    // the pieces left go on separately with the next sibling; a piece that passes them all climbs
    // to the group's own level.
    template <class Out>
    static void Siblings(const TGroup* g, TPoint go, std::size_t from, int y, int x0, int x1,
                         bool shadow, Out& out) {
        const auto& vs = g->Subviews;
        for (std::size_t i = from; i < vs.size(); ++i) {
            const TView* s = vs[i].get();
            if (!(s->State & sfVisible)) continue;
            const int top = go.y + s->Origin.y, bottom = top + s->Size.y;
            const int left = go.x + s->Origin.x, right = left + s->Size.x;
            // An interval with equal ends is empty, which is how a missing body or shadow on this
            // row fails the tests below.
            int ba = 0, bb = 0, sa = 0, sb = 0;
            if (y >= top && y < bottom) ba = left, bb = right;
            // A run already in shadow needs no second one, since shadows do not deepen.
            if ((s->State & sfShadow) && !shadow) {
                // Beside the body the shadow starts a little below its top; under the body it is
                // shifted right by the shadow's width, so the two parts form one displaced shape.
                if (y >= top + kShadowSize.y && y < bottom)
                    sa = right, sb = right + kShadowSize.x;
                else if (y >= bottom && y < bottom + kShadowSize.y)
                    sa = left + kShadowSize.x, sb = right + kShadowSize.x;
            }
            const bool hitBody = ba < bb && ba < x1 && bb > x0;
            const bool hitShadow = sa < sb && sa < x1 && sb > x0;
            if (!hitBody && !hitShadow) continue;
            // The run's ends and the edges inside it. A run 0 to 80, a body 10 to 30 and a shadow
            // 30 to 32 sort to 0, 10, 30, 30, 32, 80: the first piece passes, the second is
            // hidden, the empty one is skipped, the fourth is shaded and the last passes.
            int cuts[6] = {x0, x1, 0, 0, 0, 0};
            int n = 2;
            for (int c : {ba, bb, sa, sb})
                if (c > x0 && c < x1) cuts[n++] = c;
            // At most six cuts: an insertion sort (std::sort here trips a
            // false array-bounds warning of g++ 12 at -O2 with sanitizers).
            for (int a = 1; a < n; ++a)
                for (int b = a; b > 0 && cuts[b - 1] > cuts[b]; --b)
                    std::swap(cuts[b - 1], cuts[b]);
            for (int k = 0; k + 1 < n; ++k) {
                const int p = cuts[k], q = cuts[k + 1];
                if (p >= q) continue;
                if (hitBody && p >= ba && p < bb) continue;
                const bool sh = shadow || (hitShadow && p >= sa && p < sb);
                Siblings(g, go, i + 1, y, p, q, sh, out);
            }
            // The recursive calls have taken the pieces through the remaining siblings and up, so
            // going on here would write them twice.
            return;
        }
        Up(g, y, x0, x1, shadow, out);
    }
};

// Writes w cells at a local position; the parts outside the view are cut off. All other Write
// methods end here.
void TView::WriteRow(int x, int y, int w, const TScreenCell* cells) {
    if (w <= 0 || y < 0 || y >= Size.y) return;
    const int lx0 = std::max(x, 0), lx1 = std::min(x + w, Size.x);
    if (lx0 >= lx1) return;
    TView* top = this;
    while (top->Owner) top = top->Owner;
    TScreenBuffer* scr = top->OwnScreen();
    // A view not yet inserted under a program has no grid, and drawing it does nothing.
    if (!scr) return;
    // The place of cells[0], even if that is left of the view. With x = -3, w = 10 and Size.x = 5
    // the run covers local columns 0 to 4 and reads cells 3 to 7.
    const TPoint g = MakeGlobal({x, y});
    auto out = [&](int a, int b, bool shadow) {
        for (int gx = a; gx < b; ++gx) {
            TScreenCell c = cells[gx - g.x];
            if (shadow) c.Attr = kShadowAttr;
            scr->At(gx, g.y) = c;
        }
    };
    TViewClip::Up(this, g.y, g.x + (lx0 - x), g.x + (lx1 - x), false, out);
}

// Sends one cell through the same clipping as drawing, without writing it. A cell in shadow counts
// as visible.
bool TView::IsCellVisible(int x, int y) const {
    if (x < 0 || y < 0 || x >= Size.x || y >= Size.y) return false;
    const TPoint g = MakeGlobal({x, y});
    bool seen = false;
    auto out = [&](int, int, bool) { seen = true; };
    TViewClip::Up(this, g.y, g.x, g.x + 1, false, out);
    return seen;
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
    // Rows lie w cells apart in the array however much of them is clipped.
    for (int r = 0; r < h; ++r) WriteRow(x, y + r, w, cells + std::ptrdiff_t(r) * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) {
    // Keeps WriteRow from reading past the end of the draw buffer.
    w = std::min(w, TDrawBuffer::kMaxWidth);
    for (int r = 0; r < h; ++r) WriteRow(x, y + r, w, b.Data());
}

void TView::WriteChar(int x, int y, char c, std::uint8_t color, int count) {
    TDrawBuffer b;
    count = std::min(count, TDrawBuffer::kMaxWidth);
    b.MoveChar(0, c, MapColor(color), count);
    WriteRow(x, y, count, b.Data());
}

void TView::WriteStr(int x, int y, std::string_view s, std::uint8_t color) {
    TDrawBuffer b;
    const int n = std::min(int(s.size()), TDrawBuffer::kMaxWidth);
    b.MoveStr(0, s.substr(0, std::size_t(n)), MapColor(color));
    WriteRow(x, y, n, b.Data());
}

void TView::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && !(State & (sfSelected | sfDisabled)) &&
        (Options & ofSelectable)) {
        // The click that selects a view is used up by it, unless the view has ofFirstClick and did
        // get the focus.
        if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
    }
}

// Climbs to the program, which overrides it; a group on the way can step in. A view without an
// owner gets evNothing.
void TView::GetEvent(TEvent& event) {
    if (Owner)
        Owner->GetEvent(event);
    else
        event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
    if (Owner) Owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    // Leaves the name of the view that took the event, which Message returns to its sender.
    event.message.infoPtr = this;
}

void TView::KeyEvent(TEvent& event) {
    do GetEvent(event);
    while (event.what != evKeyDown);
}

// Meant as a loop condition while a button is held: true for an event in mask, false on release,
// which ends the wait even when mask leaves it out.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    do GetEvent(event);
    while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

TCommand TView::Execute() { return cmCancel; }

void TView::EndModal(TCommand command) {
    TView* t = TopView();
    // Passes the request to the modal view on top. The comparison stops a top view without its own
    // EndModal from calling itself forever.
    if (t && t != this) t->EndModal(command);
}

bool TView::Valid(TCommand) { return true; }

THelpCtx TView::GetHelpCtx() { return (State & sfDragging) ? hcDragging : HelpCtx; }

TView* TView::TopView() { return TheTopView; }

void TView::GetData(void*) {}
void TView::SetData(const void*) {}

bool TView::CommandEnabled(TCommand command) { return CurCommandSet.Has(command); }

void TView::SetCommands(const TCommandSet& commands) {
    // Compared before the assignment, and never lowered here, so an earlier change still waiting
    // for its broadcast is not lost.
    if (!(CurCommandSet == commands)) CommandSetChanged = true;
    CurCommandSet = commands;
}

void TView::EnableCommands(const TCommandSet& commands) {
    // Worked out on a copy, so that SetCommands can compare and enabling what is already enabled
    // raises no broadcast.
    TCommandSet s = CurCommandSet;
    s += commands;
    SetCommands(s);
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet s = CurCommandSet;
    s -= commands;
    SetCommands(s);
}

void TView::EnableCommand(TCommand command) { EnableCommands(TCommandSet{command}); }

void TView::DisableCommand(TCommand command) { DisableCommands(TCommandSet{command}); }

void TView::ResetCommands() {
    CurCommandSet.EnableAll();
    for (TCommand c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) CurCommandSet.Disable(c);
    CommandSetChanged = false;
}

// Moves the view to just in front of target, or to the very back for nullptr. A target in another
// group is ignored.
void TView::PutInFrontOf(TView* target) {
    if (!Owner || target == this || (target && target->Owner != Owner)) return;
    auto& vs = Owner->Subviews;
    const int from = Owner->IndexOf(this);
    if (from == (target ? Owner->IndexOf(target) + 1 : 0)) return;
    std::unique_ptr<TView> me = std::move(vs[std::size_t(from)]);
    vs.erase(vs.begin() + from);
    // Looked up again because the erase may have shifted it: in A, B, C, putting A in front of C
    // finds C at 1 and inserts at 2, giving B, C, A.
    const int to = target ? Owner->IndexOf(target) + 1 : 0;
    vs.insert(vs.begin() + to, std::move(me));
    if (State & sfVisible) Owner->DrawView();
    if (Options & ofSelectable) Owner->ResetCurrent();
}

void TView::MakeFirst() {
    if (Owner) PutInFrontOf(Owner->Front());
}

// Delivers the event at once, past the queue. The result is the view that cleared it, or nullptr
// if nobody did or there is no receiver.
TView* Message(TView* receiver, std::uint16_t what, TCommand command, TView* infoPtr,
               long infoLong) {
    if (!receiver) return nullptr;
    TEvent e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = infoPtr;
    e.message.infoLong = infoLong;
    receiver->HandleEvent(e);
    return e.what == evNothing ? e.message.infoPtr : nullptr;
}

void Destroy(TView* p) {
    if (!p) return;
    // A modal view is still inside its Execute, so it is only told to end; whoever started it
    // keeps it.
    if (p->State & sfModal) {
        p->EndModal(cmCancel);
        return;
    }
    if (!p->Owner) return;
    // Out of its group at once, but deleted later, since p may be the view whose handler made this
    // call.
    if (std::unique_ptr<TView> up = p->Owner->Remove(p)) Graveyard().push_back(std::move(up));
}

void DeleteDestroyedViews() {
    while (!Graveyard().empty()) {
        std::vector<std::unique_ptr<TView>> dead;
        // Swapped out first because a destructor may call Destroy and add to the graveyard, which
        // must not happen to a vector being cleared. The loop then takes those newcomers.
        dead.swap(Graveyard());
    }
}
