// The commands that change many cells (and those that insert or delete a
// row of a sorted grid, which sorts it again), run with memory running out
// half way: each leaves every cell, column name, the display order and the sort
// as they were, says so in one message, does not mark the document
// modified, and the same command works once memory is there again.
//
// The grid is sorted by a column of long texts: ranking them takes sort
// keys of many bytes per character, so the layout pass that a change of
// cells, columns or the sort ends with needs far more than the budget left
// to it. A fill with a long text runs out while it writes the cells.
#include "EditCommandFixture.h"

#include "support/DialogAnswer.h"
#include "support/MemoryLimit.h"
#include "support/TestClipboard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kRows = 300;
const int kLongText = 40000;
// What the command may allocate: room for its dialog and its message, far
// less than the sort keys or the fill need.
const SIZE_T kBudget = 16 << 20;

// The column indexes in display order.
std::vector<int> DisplayOrder(CVDRGridCtrl& grid)
{
    std::vector<int> order;
    for (int i = 0; i < grid.GetColumnsInfo().GetColumnCount(TRUE); i++)
        order.push_back(grid.GetColumnsInfo().GetColumnAtDisplayPos(i));
    return order;
}

class AllOrNothingTest : public EditCommandTest
{
protected:
    // Rows of a long text, then two short ones; sorted by the long texts,
    // which puts the rows in another order than the file's.
    void OpenSortedByLongTexts()
    {
        std::string text;
        for (int r = 0; r < kRows; r++)
        {
            const std::string n = std::to_string(r);
            text += std::string(kLongText, static_cast<char>('a' + r * 7 % 26)) + n + ",b" + n + ",c" + n + "\n";
        }
        OpenText(text.c_str());
        MakeColumnCurrent(0);
        Command(ID_SORT_ASCENDING);
        ASSERT_EQ(0, Grid().GetSortColumn());
        m_pDoc->SetModifiedFlag(FALSE);
        m_texts = GetGridTexts(Grid());
        m_names = GetColumnNames(Grid());
        m_order = DisplayOrder(Grid());
    }

    // Runs the command with only the budget left to allocate; the texts of
    // the message boxes it showed.
    std::vector<std::wstring> RunShortOfMemory(UINT nID)
    {
        CMessageBoxCapture boxes;
        {
            const CMemoryBudget budget(kBudget);
            Command(nID);
        }
        std::vector<std::wstring> texts;
        for (const RecordedMessageBox& box : boxes.Boxes())
            texts.push_back(box.text);
        return texts;
    }

    void ExpectAsOpened(const char* pszCase)
    {
        EXPECT_FALSE(m_pDoc->IsModified()) << pszCase;
        EXPECT_EQ(0, Grid().GetSortColumn()) << pszCase;
        EXPECT_EQ(m_names, GetColumnNames(Grid())) << pszCase;
        EXPECT_EQ(m_order, DisplayOrder(Grid())) << pszCase;
        EXPECT_TRUE(m_texts == GetGridTexts(Grid())) << pszCase << ": the cells changed";
        for (int r = 0; r < Grid().GetRowCount(); r++)
        {
            CVDRGridRow* pRow = Grid().GetRow(r);
            ASSERT_NE(nullptr, pRow) << pszCase;
            for (int c = 0; c < pRow->GetItemCount(); c++)
                EXPECT_EQ(c, pRow->GetItem(c)->GetColumn()) << pszCase << " row " << r;
        }
    }

    GridTexts m_texts;
    std::vector<CString> m_names;
    std::vector<int> m_order;
};

TEST_F(AllOrNothingTest, ACommandThatRunsOutOfMemoryChangesNothingAndSaysSoOnce)
{
    struct Case
    {
        const char* pszName;
        UINT nID;
        // Makes the target current and answers what the command asks; what
        // it returns lives while the command runs.
        std::function<std::shared_ptr<void>(CTarvixGridCtrl&)> prepare;
        const wchar_t* pszMessage;
    };
    const std::wstring strLong(60000, L'z');
    const auto fill = [](const std::wstring& strText)
    {
        return [strText](CTarvixGridCtrl& grid) -> std::shared_ptr<void>
        {
            grid.SelectCells(CVDRGridItemRef(-1, 1), GSEL_NEW | GSEL_STEP, FALSE);
            return std::make_shared<CDialogAnswer>(L"Fill Column", IDC_COLUMN_VALUE, strText.c_str(), IDOK);
        };
    };
    const auto column = [](CTarvixGridCtrl& grid) -> std::shared_ptr<void>
    {
        grid.SelectCells(CVDRGridItemRef(-1, 1), GSEL_NEW | GSEL_STEP, FALSE);
        return nullptr;
    };
    const auto row = [](CTarvixGridCtrl& grid) -> std::shared_ptr<void>
    {
        grid.SelectCells(CVDRGridItemRef(1, -1), GSEL_NEW | GSEL_STEP, FALSE);
        return nullptr;
    };
    const Case cases[] = {
        {"fill, sorted again", ID_FILL_COLUMN, fill(L"z"),
         L"There is not enough memory to fill the column. No cell was changed."},
        {"fill with a long text", ID_FILL_COLUMN, fill(strLong),
         L"There is not enough memory to fill the column. No cell was changed."},
        {"insert column", ID_INSERT_COLUMN, column,
         L"There is not enough memory to insert a column. Nothing was changed."},
        {"delete column", ID_DELETE_COLUMN, column,
         L"There is not enough memory to delete the column. Nothing was changed."},
        {"cut column", ID_EDIT_CUT, column,
         L"There is not enough memory to cut the selection. It was copied, and nothing was removed."},
        {"paste", ID_EDIT_PASTE,
         [](CTarvixGridCtrl& grid) -> std::shared_ptr<void>
         {
             // Into the last row and one more, which is added.
             EXPECT_TRUE(PutClipboardText(L"p\tq\r\nr\ts"));
             grid.SelectCells(CVDRGridItemRef(kRows - 1, 1), GSEL_NEW | GSEL_CLICK, FALSE);
             return nullptr;
         },
         L"There is not enough memory to paste the text. Nothing was pasted."},
        {"paste of names", ID_EDIT_PASTE,
         [](CTarvixGridCtrl& grid) -> std::shared_ptr<void>
         {
             // Onto the last column from its header, under the first row
             // header: its name, one new column's and two cells.
             EXPECT_TRUE(PutClipboardText(L"N\tM\r\np\tq"));
             grid.SetFirstRowHeader(TRUE);
             grid.SelectCells(CVDRGridItemRef(-1, 2), GSEL_NEW | GSEL_STEP, FALSE);
             return nullptr;
         },
         L"There is not enough memory to paste the text. Nothing was pasted."},
        {"insert row", ID_INSERT_ROW, row, L"There is not enough memory to insert a row. Nothing was changed."},
        {"delete row", ID_DELETE_ROW, row, L"There is not enough memory to delete the row. Nothing was changed."},
        {"sort", ID_SORT_DESCENDING,
         [](CTarvixGridCtrl& grid) -> std::shared_ptr<void>
         {
             grid.SelectCells(CVDRGridItemRef(-1, 0), GSEL_NEW | GSEL_STEP, FALSE);
             return nullptr;
         },
         L"There is not enough memory to sort the rows. Their order was not changed."},
    };
    for (const Case& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(OpenSortedByLongTexts());
        std::vector<std::wstring> messages;
        {
            const std::shared_ptr<void> answer = c.prepare(Grid());
            messages = RunShortOfMemory(c.nID);
        }
        EXPECT_EQ(std::vector<std::wstring>{c.pszMessage}, messages) << c.pszName;
        ASSERT_NO_FATAL_FAILURE(ExpectAsOpened(c.pszName));

        // With memory enough the same command goes through.
        CMessageBoxCapture boxes;
        {
            const std::shared_ptr<void> answer = c.prepare(Grid());
            Command(c.nID);
        }
        EXPECT_EQ(0u, boxes.Count()) << c.pszName << ": " << Printable(CString(boxes.LastText().c_str()));
        EXPECT_TRUE(m_pDoc->IsModified()) << c.pszName;
        EXPECT_FALSE(m_texts == GetGridTexts(Grid()) && m_names == GetColumnNames(Grid())) << c.pszName;
        m_pDoc->SetModifiedFlag(FALSE);
    }
}

} // namespace

namespace
{
// More text on the clipboard than memory holds: the paste says so in one
// message and changes nothing, also the document's modified flag; with
// memory enough the same text pastes.
TEST_F(AllOrNothingTest, APasteOfMoreTextThanMemoryHoldsChangesNothingAndSaysSoOnce)
{
    OpenText("a,b\nc,d\n");
    m_pDoc->SetModifiedFlag(FALSE);
    const GridTexts texts = GetGridTexts(Grid());
    // 24 MB of rows of two cells, where 16 MB are left.
    const std::wstring strCell(40, L'x');
    std::wstring strLarge;
    while (strLarge.size() < (12u << 20))
        strLarge += strCell + L"\t" + strCell + L"\r\n";
    ASSERT_TRUE(PutClipboardText(strLarge));
    const size_t nRows = strLarge.size() / (2 * strCell.size() + 3);
    strLarge = std::wstring();
    Grid().SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_CLICK, FALSE);

    EXPECT_EQ(std::vector<std::wstring>{L"There is not enough memory to paste the text. Nothing was pasted."},
              RunShortOfMemory(ID_EDIT_PASTE));
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_TRUE(texts == GetGridTexts(Grid())) << "the cells changed";
    EXPECT_EQ(2, Grid().GetColumnCount());

    CMessageBoxCapture boxes;
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(0u, boxes.Count()) << Printable(CString(boxes.LastText().c_str()));
    EXPECT_TRUE(m_pDoc->IsModified());
    ASSERT_EQ(static_cast<int>(nRows) + 1, Grid().GetRowCount());
    EXPECT_EQ(3, Grid().GetColumnCount());
    EXPECT_EQ(L"c", std::wstring(Grid().GetRow(1)->GetItem(0)->GetTextValue()));
    EXPECT_EQ(strCell, std::wstring(Grid().GetRow(1)->GetItem(2)->GetTextValue()));
}
} // namespace
