// TView: a rectangle of the screen that draws itself and handles events.
//
// A view lives in a group (its Owner), which owns it. Coordinates are the
// owner's: Origin is the view's top-left cell in its owner, Size its extent.
// A view draws with the Write* calls in its own coordinates; what it writes
// is clipped to its owners and never covers views in front of it. Colours
// are palette indices, resolved through GetPalette of the view and its owners
// (see palettes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen_buffer.h"
#include "tv/core/commands.h"
#include "tv/core/draw_buffer.h"
#include "tv/core/event.h"
#include "tv/core/objects.h"
#include "tv/core/palettes.h"

class TGroup;

// State flags.
// clang-format off
inline constexpr std::uint16_t
    sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
    sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
    sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;

// Options.
inline constexpr std::uint16_t
    ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
    ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
    ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400;

// Grow modes: which edges follow the owner when it changes size.
inline constexpr std::uint8_t
    gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
    gfGrowAll = 0x0F, gfGrowRel = 0x10;

// Drag modes.
inline constexpr std::uint8_t
    dmDragMove = 0x01, dmDragGrow = 0x02,
    dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;
// clang-format on

// Size of the shadow that views with sfShadow cast: columns right, rows down.
inline constexpr TPoint kShadowSize{2, 1};

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Geometry.
    TRect GetBounds() const { return TRect(Origin, Origin + Size); }
    TRect GetExtent() const { return TRect(TPoint{0, 0}, Size); }
    void SetBounds(const TRect& bounds);             // no redrawing
    virtual void ChangeBounds(const TRect& bounds);  // sets and redraws
    // The new bounds when the owner's size has just changed by delta: the
    // grow modes applied to where the view was last put by anything but a
    // resize (its home), for the owner's size then. So any series of sizes
    // that ends at the home size gives the home bounds back. Sizes follow
    // the size limits only where the grow modes change them; an ofCentered
    // view that sat in the centre stays there.
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    // The owner calls this after it has laid the view out by CalcBounds.
    void NoteLaidOut() { Layout.LaidOut = GetBounds(); }
    // Where a view of `size` sits when centred in `ownerSize` (never above
    // the top, where a window's title would be lost).
    static int CentreX(int ownerSize, int size) { return (ownerSize - size) / 2; }
    static int CentreY(int ownerSize, int size) {
        return ownerSize > size ? (ownerSize - size) / 2 : 0;
    }
    virtual void SizeLimits(TPoint& min, TPoint& max);
    void Locate(TRect bounds);  // within the size limits, redrawing what it uncovers
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    // Moves or resizes with the mouse (event is a mouse-down) or with the
    // keyboard (arrows move, Shift+arrows resize, Enter keeps, Esc restores).
    void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);
    TPoint MakeGlobal(TPoint p) const;
    TPoint MakeLocal(TPoint p) const;
    bool MouseInView(TPoint where) const;
    // Whether the cell (x, y) of this view shows on the screen.
    bool IsCellVisible(int x, int y) const;
    bool ContainsMouse(const TEvent& event) const;

    // State.
    bool GetState(std::uint16_t mask) const;  // all bits of mask set
    virtual void SetState(std::uint16_t aState, bool enable);
    void Show();
    void Hide();
    void Select();
    bool Focus();
    // Visible, in visible owners, and on the screen.
    bool Exposed() const;
    void ShowCursor() { SetState(sfCursorVis, true); }
    void HideCursor() { SetState(sfCursorVis, false); }
    void NormalCursor() { SetState(sfCursorIns, false); }
    void BlockCursor() { SetState(sfCursorIns, true); }
    void SetCursor(int x, int y) { Cursor = {x, y}; }

    // Drawing.
    virtual void Draw();
    void DrawView();
    virtual TPalette GetPalette() const;
    // The attribute of colour index `index` of this view.
    std::uint8_t MapColor(std::uint8_t index) const;
    // Two colour indices at once: low byte and high byte, each mapped.
    std::uint16_t GetColor(std::uint16_t color) const;
    // w x h cells, row by row.
    void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);
    // The same line of w cells on h rows.
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);
    void WriteChar(int x, int y, char c, std::uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view s, std::uint8_t color);

    // Events.
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    // Waits for a key; and for a mouse event of `mask`, false once the
    // button is released.
    void KeyEvent(TEvent& event);
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    virtual TCommand Execute();
    virtual void EndModal(TCommand command);
    virtual bool Valid(TCommand command);
    virtual THelpCtx GetHelpCtx();
    // The modal view that runs now (the application when none other).
    static TView* TopView();

    // Data transfer (dialogs): each view takes DataSize bytes of the record.
    virtual std::size_t DataSize() { return 0; }
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // The commands that are enabled, shared by all views.
    static bool CommandEnabled(TCommand command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void EnableCommand(TCommand command);
    static void DisableCommand(TCommand command);
    static TCommandSet GetCommands() { return CurCommandSet; }
    static void SetCommands(const TCommandSet& commands);
    static void ResetCommands();  // all enabled but the window commands
    // The framework's, kept: the commands enabled are the program's, one
    // set for all its views.
    static TCommandSet CurCommandSet;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    // Broadcast from the idle loop, then cleared.
    static bool CommandSetChanged;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

    // Z-order within the owner.
    void PutInFrontOf(TView* target);  // nullptr: to the back
    void MakeFirst();                  // to the front

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    std::uint8_t GrowMode = 0;
    std::uint8_t DragMode = dmLimitLoY;
    std::uint16_t State = sfVisible;
    std::uint16_t Options = 0;
    std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;
    THelpCtx HelpCtx = hcNoContext;

protected:
    // What CalcBounds lays the view out from.
    struct TLayoutHome {
        TRect Bounds;      // home
        TPoint OwnerSize;  // the owner's size at home
        TRect LaidOut;     // the bounds the last resize gave
        bool Valid = false;
        bool CentredX = false, CentredY = false;
    };
    TLayoutHome Layout;

    // Draws the part of the owner that this view leaves or uncovers.
    void DrawUnderView();
    // The grid that a view at the top of a tree draws into (the program's).
    virtual TScreenBuffer* OwnScreen() { return nullptr; }

    // The framework's, kept: the one view at the top while a tree is drawn.
    static TView* TheTopView;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

private:
    // One row of cells in view coordinates, clipped.
    void WriteRow(int x, int y, int w, const TScreenCell* cells);
    void MoveGrow(TPoint p, TPoint s, TRect limits, TPoint minSize, TPoint maxSize,
                  std::uint8_t mode);

    friend class TGroup;
    friend struct TViewClip;
};

// Sends an event straight to receiver; the handler's infoPtr when it took
// it (ClearEvent sets infoPtr to the handling view), nullptr otherwise.
TView* Message(TView* receiver, std::uint16_t what, TCommand command, TView* infoPtr = nullptr,
               long infoLong = 0);

// Takes p out of its owner and deletes it once no event handler can be
// running in it (the window that handles an event may close itself). A view
// that runs modally is ended with cmCancel instead.
void Destroy(TView* p);
// Deletes what Destroy took out; the program calls it where it is safe.
void DeleteDestroyedViews();
