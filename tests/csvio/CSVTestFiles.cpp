// The scratch folder and the grid contents of the CSV load and save tests.
#include "CSVTestFiles.h"

#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <gtest/gtest.h>

GridTexts GetGridTexts(CVDRGridCtrl& grid)
{
    GridTexts rows;
    for (int r = 0; r < grid.GetRowCount(); ++r)
    {
        CVDRGridRow* pRow = grid.GetRow(r);
        // A row the grid does not return is skipped, so later rows move up in the result instead
        // of leaving a gap.
        if (pRow == nullptr)
            continue;
        std::vector<CString> cells;
        for (int c = 0; c < pRow->GetItemCount(); ++c)
        {
            const CVDRGridItem* pItem = pRow->GetItem(c);
            // A cell that is not text fails the test at its row and column, but its text is still
            // taken so the grid comparison goes on.
            EXPECT_EQ(VT_BSTR, pItem->GetType()) << "row " << r << " column " << c;
            const std::wstring_view text = pItem->GetTextValue();
            // Built from pointer and length because the view need not end in a NUL.
            cells.push_back(CString(text.data(), static_cast<int>(text.size())));
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<CString> GetColumnNames(CVDRGridCtrl& grid)
{
    std::vector<CString> names;
    for (int c = 0; c < grid.GetColumnsInfo().GetColumnCount(); ++c)
        names.push_back(grid.GetColumnsInfo().GetColumnName(c));
    return names;
}
