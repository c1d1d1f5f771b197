// The column chooser: a small floating tool window, owned by the grid,
// that lists the grid's hidden columns. Like every frame it lives on the
// heap and deletes itself when its window is destroyed; its destructor
// clears the grid's pointer to it.
#pragma once

#include "grid/VDRGridCtrl.h"

class CVDRGridColumnChooser : public CFrameWnd
{
    DECLARE_DYNAMIC(CVDRGridColumnChooser)

public:
    explicit CVDRGridColumnChooser(CVDRGridColumnsInfo& columns);
    ~CVDRGridColumnChooser() override;

    // Refills the list from the hidden columns, in index order.
    void UpdateList();
    // Width of the list less a vertical scroll bar; 0 without a window.
    int GetListWidth() const;

    CVDRGridColumnsInfo* m_pColumns;
    CVDRGridCtrl* m_pOwnerGrid = nullptr;
    BOOL m_bNoFields = TRUE;
};
