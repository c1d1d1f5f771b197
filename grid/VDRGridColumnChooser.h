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

    CVDRGridColumnsInfo* m_pColumns;
    CVDRGridCtrl* m_pOwnerGrid = nullptr;
    BOOL m_bNoFields = TRUE;
};
