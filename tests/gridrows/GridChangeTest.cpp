// The record of a command's changes: every kind of cell value comes back
// exactly when the command fails, and stays changed when it completes.
#include "GridRowsFixture.h"
#include "grid/VDRGridChange.h"

#include <stdexcept>

namespace
{
VARIANT Decimal(LONG n, BYTE scale)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_DECIMAL;
    DECIMAL d{};
    d.scale = scale;
    d.sign = n < 0 ? DECIMAL_NEG : 0;
    d.Lo32 = static_cast<ULONG>(n < 0 ? -n : n);
    v.decVal = d;
    v.vt = VT_DECIMAL; // the decimal's first field lies on the type
    return v;
}

// Whether the cell holds the value: same type, and equal as the system
// compares variants.
bool Holds(CVDRGridItem* pItem, const VARIANT& expected)
{
    const CVDRGridValue value = pItem->GetValue();
    if (value.GetType() != expected.vt)
        return false;
    if (expected.vt == VT_BSTR)
    {
        const UINT nLength = ::SysStringLen(expected.bstrVal);
        return pItem->GetTextValue() == std::wstring_view(expected.bstrVal, nLength);
    }
    return ::VarCmp(const_cast<VARIANT*>(&value.Get()), const_cast<VARIANT*>(&expected), LOCALE_USER_DEFAULT, 0) ==
           VARCMP_EQ;
}
} // namespace

TEST(GridChange, EveryKindOfValueComesBackWhenTheCommandFailsAndStaysWhenItCompletes)
{
    const std::wstring strLong(100, L'x'); // longer than the grid's own strings hold
    const TextValue shortText(L"short"), otherText(L"other"), longText(strLong.c_str()), empty(L"");
    struct Case
    {
        const char* pszName;
        VARIANT before;
        VARIANT after;
    };
    const Case cases[] = {
        {"short text", shortText, otherText},
        {"short to long text", shortText, longText},
        {"long to short text", longText, shortText},
        {"empty to text", empty, shortText},
        {"decimal", Decimal(-12345, 2), Decimal(678, 1)},
        {"real", Real(1.5), Real(-2.25)},
    };
    for (const Case& c : cases)
    {
        for (const bool bCommit : {false, true})
        {
            CVDRGridCtrl grid;
            GridWindow window(grid);
            CVDRGridRow* pRow = AddTextRow(grid, 2, 0);
            grid.RecalcLayout();
            // A fresh cell, which takes the type of its first value.
            CVDRGridItem* pItem = grid.CreateItem(0, 1);
            pRow->ReplaceItem(1, pItem, FALSE, FALSE);
            pItem->SetValue(c.before, FALSE);
            try
            {
                CVDRGridChange change(grid);
                ASSERT_TRUE(change.SetValue(pItem, c.after)) << c.pszName;
                EXPECT_TRUE(Holds(pItem, c.after)) << c.pszName << ": the change is made at once";
                if (!bCommit)
                    throw std::runtime_error("the command failed");
                change.Commit();
            }
            catch (const std::runtime_error&)
            {
            }
            EXPECT_TRUE(Holds(pItem, bCommit ? c.after : c.before)) << c.pszName << (bCommit ? " kept" : " put back");
            EXPECT_TRUE(Holds(pRow->GetItem(0), TextValue(L"r0c0"))) << c.pszName << ": another cell changed";
        }
    }
}

TEST(GridChange, ALongCommandThatFailsPutsEveryCellBackAsItWasBeforeItsFirstChange)
{
    // More cell changes than one block of the record holds, every cell
    // changed in three rounds: the cells of the first block come back too,
    // each to its value before the first round.
    const int nRows = 3000;
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, nRows, 1);
    const std::vector<std::wstring> before = FirstColumnById(grid);
    try
    {
        CVDRGridChange change(grid);
        for (int nRound = 0; nRound < 3; nRound++)
            for (int r = 0; r < nRows; r++)
                ASSERT_TRUE(change.SetText(grid.GetRow(r)->GetItem(0), L"round " + std::to_wstring(nRound)));
        EXPECT_EQ(L"round 2", FirstColumnById(grid).front());
        throw std::runtime_error("the command failed");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_TRUE(before == FirstColumnById(grid)) << "a cell was not put back";
}
