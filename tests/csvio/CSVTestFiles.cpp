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
        if (pRow == nullptr)
            continue;
        std::vector<CString> cells;
        for (int c = 0; c < pRow->GetItemCount(); ++c)
        {
            const VARIANT& value = pRow->GetItem(c)->GetValue();
            EXPECT_EQ(VT_BSTR, value.vt) << "row " << r << " column " << c;
            cells.push_back(value.vt == VT_BSTR ? CString::FromBSTR(value.bstrVal) : CString());
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<CString> GetColumnNames(CVDRGridCtrl& grid)
{
    std::vector<CString> names;
    for (int c = 0; c < grid.m_Columns.GetColumnCount(); ++c)
        names.push_back(grid.m_Columns.GetColumnName(c));
    return names;
}
