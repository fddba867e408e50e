// TListBox: a list viewer over a collection of strings that it owns. NewList
// frees the old collection and takes the new one (nullptr empties the box).
#pragma once

#include <memory>
#include <string>

#include "tv/controls/collection.h"
#include "tv/controls/list_viewer.h"

// What SetData and GetData move: the list and the focused item. SetData hands
// Items over to the box, which frees it with the next list; GetData lends the
// box's list back (the box still owns it, and a SetData with the same list
// keeps it).
struct TListBoxRec {
    TCollection<std::string>* Items = nullptr;
    int Selection = 0;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
    ~TListBox() override;

    std::string GetText(int item, int maxLen) override;
    virtual void NewList(std::unique_ptr<TCollection<std::string>> list);
    TCollection<std::string>* List() const { return Items.get(); }

    std::size_t DataSize() override { return sizeof(TListBoxRec); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

private:
    std::unique_ptr<TCollection<std::string>> Items;
};
