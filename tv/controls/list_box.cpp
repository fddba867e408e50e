/*
 * Supplies the list viewer with text from an owned string collection. NewList replaces the
 * collection and sets the range to match; SetData goes through it when given another list.
 */
#include "tv/controls/list_box.h"

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListViewer(bounds, numCols, nullptr, scrollBar) {
    SetRange(0);
}

TListBox::~TListBox() = default;

std::string TListBox::GetText(int item, int maxLen) {
    if (!Items || item < 0 || std::size_t(item) >= Items->Count() || maxLen <= 0) return {};
    const std::string& s = Items->At(std::size_t(item));
    return s.substr(0, std::size_t(maxLen));
}

void TListBox::NewList(std::unique_ptr<TCollection<std::string>> list) {
    Items = std::move(list);
    SetRange(Items ? int(Items->Count()) : 0);
    // SetRange keeps the old focus where it can, so a new list is moved to its first item here.
    if (Range > 0) FocusItem(0);
    DrawView();
}

void TListBox::GetData(void* rec) {
    auto* r = static_cast<TListBoxRec*>(rec);
    r->Items = Items.get();
    r->Selection = Focused;
}

void TListBox::SetData(const void* rec) {
    const auto* r = static_cast<const TListBoxRec*>(rec);
    // Taking the same pointer again would free the list while it is still in use.
    if (r->Items != Items.get()) NewList(std::unique_ptr<TCollection<std::string>>(r->Items));
    FocusItemNum(r->Selection);
    DrawView();
}
