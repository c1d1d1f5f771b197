// Copy, Cut and Paste of cell ranges through the real clipboard, the texts
// they make and read, and when the view offers them.
#include "CSVDocumentFixture.h"
#include "GridFixture.h"

#include "app/ClipboardText.h"
#include "framework/Clipboard.h"
#include "grid/VDRGridRow.h"
#include "support/MessageBoxes.h"
#include "support/TestClipboard.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The text of a clipboard format up to its NUL; "(none)" when absent.
std::wstring ClipboardText(UINT uFormat)
{
    COpenedClipboard clipboard;
    if (!clipboard.IsOpen())
        return L"(not opened)";
    HANDLE hData = ::GetClipboardData(uFormat);
    if (hData == nullptr)
        return L"(none)";
    const std::wstring strText(static_cast<const wchar_t*>(::GlobalLock(hData)));
    ::GlobalUnlock(hData);
    return strText;
}

UINT CsvFormat()
{
    return ::RegisterClipboardFormatW(L"Csv");
}

// ---------------------------------------------------------------------------
// The texts, without the clipboard

using Table = std::vector<std::vector<std::wstring>>;

// The cells a paste makes of a text: its lines split into fields.
Table PastedCells(const std::wstring& strText, int* pnWidth = nullptr)
{
    std::vector<std::wstring_view> lines;
    const int nWidth = SplitClipboardLines(strText, lines);
    if (pnWidth != nullptr)
        *pnWidth = nWidth;
    Table cells;
    std::vector<std::wstring_view> fields;
    std::wstring strUnquoted;
    for (const std::wstring_view line : lines)
    {
        SplitTabFields(line, fields, strUnquoted);
        cells.emplace_back(fields.begin(), fields.end());
    }
    return cells;
}

TEST(ClipboardText, CopyTextsSeparateCellsAndRowsAndQuoteWhatWouldNotStayOneCell)
{
    struct Case
    {
        Table rows;
        std::wstring tabs;
        std::wstring csv;
    };
    const Case cases[] = {
        {{{L"a", L"b"}, {L"c", L"d"}}, L"a\tb\r\nc\td", L"a,b\nc,d"},
        {{{L"x,y"}}, L"x,y", L"\"x,y\""},
        {{{L"t\tab", L"two\r\nlines", L"l\nf", L"c\rr"}},
         L"\"t\tab\"\t\"two\r\nlines\"\t\"l\nf\"\t\"c\rr\"",
         L"t\tab,\"two\r\nlines\",\"l\nf\",\"c\rr\""},
        // Quotes inside a cell stay as they are in the tab-separated text
        // unless it is quoted; the "Csv" text doubles them.
        {{{L"say \"hi\", you", L"a\"b"}}, L"say \"hi\", you\ta\"b", L"\"say \"\"hi\"\", you\",\"a\"\"b\""},
        {{{L"\"q\" here", L"\""}}, L"\"\"\"q\"\" here\"\t\"\"\"\"", L"\"\"\"q\"\" here\",\"\"\"\""},
        {{{L"note \"1\"\r\nline 2"}}, L"\"note \"\"1\"\"\r\nline 2\"", L"\"note \"\"1\"\"\r\nline 2\""},
        {{{L" lead", L"trail "}}, L" lead\ttrail ", L" lead,trail "},
        // A row of one empty cell: between rows an empty line, at the end
        // an empty line with its break, so that a paste finds it.
        {{{L"", L""}, {L""}}, L"\t\r\n\r\n", L",\n\n"},
        {{{L"a"}, {L""}, {L"b"}, {L""}}, L"a\r\n\r\nb\r\n\r\n", L"a\n\nb\n\n"},
        {{{L""}, {L"", L"x"}}, L"\r\n\tx", L"\n,x"},
        {{{L""}}, L"\r\n", L"\n"},
        {{{L"", L""}}, L"\t", L","},
    };
    for (const Case& c : cases)
    {
        CClipboardCopyText text;
        for (const auto& row : c.rows)
        {
            for (size_t i = 0; i < row.size(); ++i)
                text.AddCell(row[i], i == 0);
        }
        EXPECT_EQ(c.tabs, text.GetTabText());
        EXPECT_EQ(c.csv, text.GetCsvText());
        // Pasted, the tab-separated text gives every cell back.
        EXPECT_EQ(c.rows, PastedCells(text.GetTabText())) << Printable(CString(c.tabs.c_str()));
    }
    // A check box cell's "True" goes in unchanged, even with a comma.
    CClipboardCopyText text;
    text.AddCell(L"Tr,ue", true, true);
    EXPECT_EQ(L"Tr,ue", text.GetCsvText());
}

TEST(ClipboardText, PastedTextSplitsIntoLinesAndFieldsAndReadsQuotedFieldsWhole)
{
    struct Case
    {
        std::wstring text;
        Table cells;
        int nWidth;
    };
    const Case cases[] = {
        {L"a\tb\r\nc\td", {{L"a", L"b"}, {L"c", L"d"}}, 2},
        // CR LF, a lone CR and a lone LF each end one line, an empty line
        // too; a break at the very end adds no line. The fields between
        // TABs are taken as they are.
        {L"a\r\n\r\nb", {{L"a"}, {L""}, {L"b"}}, 1},
        {L"\r\n\na\r", {{L""}, {L""}, {L"a"}}, 1},
        {L"a\n\rb\tc\t\r\n", {{L"a"}, {L""}, {L"b", L"c", L""}}, 3},
        {L"a\r\r\nb\n\n", {{L"a"}, {L""}, {L"b"}, {L""}}, 1},
        {L"3.5\n\nx\n", {{L"3.5"}, {L""}, {L"x"}}, 1},
        {L"\"a\n\nb\"\r\n\r\n\tc", {{L"a\n\nb"}, {L""}, {L"", L"c"}}, 2},
        {L"\ta\t\t", {{L"", L"a", L"", L""}}, 4},
        {L" \"q\" ", {{L" \"q\" "}}, 1},
        {L"", {}, 1},
        {L"\r\n", {{L""}}, 1},
        {L"\n\r", {{L""}, {L""}}, 1},
        // A spreadsheet's quoted fields: a line break, CR LF and a TAB in
        // a cell, doubled quotes, an empty quoted field.
        {L"\"multi\nline\"\tplain\r\n", {{L"multi\nline", L"plain"}}, 2},
        {L"x\t\"two\r\nlines\"\r\n\"\r\n\"", {{L"x", L"two\r\nlines"}, {L"\r\n"}}, 2},
        {L"\"t\tab\"\tc", {{L"t\tab", L"c"}}, 2},
        {L"\"say \"\"hi\"\"\"\t\"\"\"\"", {{L"say \"hi\"", L"\""}}, 2},
        {L"\"\"\tb\r\n\"\"", {{L"", L"b"}, {L""}}, 2},
        // Quotes that do not make a quoted field are text: an unclosed one
        // at the end, one inside a field, text after a closing quote.
        {L"a\t\"open\r\nb", {{L"a", L"\"open"}, {L"b"}}, 2},
        {L"a\t\"end", {{L"a", L"\"end"}}, 2},
        {L"a\"b\tc\"", {{L"a\"b", L"c\""}}, 2},
        {L"\"ab\"c\td", {{L"\"ab\"c", L"d"}}, 2},
        {L"\"a\tb\"x\tc", {{L"\"a", L"b\"x", L"c"}}, 3},
        {L"\"a\"\"\tb", {{L"\"a\"\"", L"b"}}, 2},
    };
    for (const Case& c : cases)
    {
        int nWidth = 0;
        EXPECT_EQ(c.cells, PastedCells(c.text, &nWidth)) << Printable(CString(c.text.c_str()));
        EXPECT_EQ(c.nWidth, nWidth) << Printable(CString(c.text.c_str()));
    }

    // A line's fields keep their quotes until they are split.
    std::vector<std::wstring_view> lines;
    SplitClipboardLines(L"\"a\r\nb\"\tc\r\nd", lines);
    EXPECT_EQ((std::vector<std::wstring_view>{L"\"a\r\nb\"\tc", L"d"}), lines);
}

TEST(ClipboardText, PastedFieldsGoIntoTheColumnsShownFromTheStartColumnOnThenIntoNewOnes)
{
    struct Case
    {
        std::vector<int> shown;
        int nStart;
        int nWidth;
        int nColumns;
        std::vector<int> targets;
        int nNew;
    };
    const Case cases[] = {
        // Never moved: the column indexes from the start on, as before.
        {{0, 1, 2}, 0, 2, 3, {0, 1}, 0},
        {{0, 1, 2}, 1, 4, 3, {1, 2, 3, 4}, 2},
        // A column inserted second: it has the last index and shows second.
        {{0, 3, 1, 2}, 0, 3, 4, {0, 3, 1}, 0},
        // The third column dragged before the first.
        {{2, 0, 1}, 2, 2, 3, {2, 0}, 0},
        {{2, 0, 1}, 0, 3, 3, {0, 1, 3}, 1},
        {{2, 0, 1}, 1, 1, 3, {1}, 0},
        // No column, or a start column that is not shown (gone): new
        // columns after the last one shown.
        {{}, 0, 3, 0, {0, 1, 2}, 3},
        {{1, 0}, 2, 2, 2, {2, 3}, 2},
        {{0, 1}, 0, 0, 2, {}, 0},
    };
    for (const Case& c : cases)
    {
        const std::vector<int> targets = PasteTargetColumns(c.shown, c.nStart, c.nWidth, c.nColumns);
        EXPECT_EQ(c.targets, targets) << "start " << c.nStart << ", width " << c.nWidth;
        EXPECT_EQ(c.nNew, CountNewColumns(targets, c.nColumns)) << "start " << c.nStart << ", width " << c.nWidth;
    }
}

TEST(ClipboardText, ABlockIsReadToItsNulOrItsEnd)
{
    const wchar_t block[] = {L'a', L'b', 0, L'c'};
    EXPECT_EQ(L"ab", GetClipboardBlockText(block, sizeof(block)));
    // Half a character at the end is no character.
    EXPECT_EQ(L"a", GetClipboardBlockText(block, sizeof(wchar_t) + 1));
    const wchar_t full[] = {L'x', L'y', L'z'};
    EXPECT_EQ(L"xyz", GetClipboardBlockText(full, sizeof(full)));
    EXPECT_EQ(L"", GetClipboardBlockText(nullptr, 8));
}

// ---------------------------------------------------------------------------
// The grid and the clipboard

class ClipboardGrid : public GridFixture
{
protected:
    std::wstring Cell(int nRow, int nColumn)
    {
        CVDRGridRow* pRow = m_pGrid->GetRow(nRow);
        CVDRGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
        if (pItem == nullptr)
            return L"(no cell)";
        return std::wstring(pItem->GetTextValue());
    }
    // Every row's cell texts, in column index order.
    std::vector<std::vector<std::wstring>> Cells()
    {
        std::vector<std::vector<std::wstring>> cells;
        for (int r = 0; r < m_pGrid->GetRowCount(); ++r)
        {
            cells.emplace_back();
            for (int c = 0; c < m_pGrid->GetRow(r)->GetItemCount(); ++c)
                cells.back().push_back(Cell(r, c));
        }
        return cells;
    }
    std::vector<std::wstring> ColumnNames()
    {
        std::vector<std::wstring> names;
        for (int c = 0; c < m_pGrid->GetColumnCount(); ++c)
            names.emplace_back(m_pGrid->GetColumnName(c).GetString());
        return names;
    }
    // The block from one cell to another, as a drag would select it.
    void SelectBlock(int nTop, int nLeft, int nBottom, int nRight)
    {
        m_pGrid->SelectCells(CVDRGridItemRef(nTop, nLeft), GSEL_NEW | GSEL_CLICK, FALSE);
        m_pGrid->SelectCells(CVDRGridItemRef(nBottom, nRight), GSEL_NEW | GSEL_EXTEND, FALSE);
    }
    // Whole columns, as a header click and a Shift click on another header.
    void SelectColumns(int nFirst, int nLast)
    {
        m_pGrid->SelectCells(CVDRGridItemRef(-1, nFirst), GSEL_NEW | GSEL_STEP, FALSE);
        m_pGrid->SelectCells(CVDRGridItemRef(-1, nLast), GSEL_CONTINUE | GSEL_STEP, FALSE);
    }
    CVDRGridRange OnlyRange()
    {
        EXPECT_EQ(1, m_pGrid->GetSelectionRanges().GetCount());
        return m_pGrid->GetSelectionRanges().IsEmpty() ? CVDRGridRange() : *m_pGrid->GetSelectionRanges().GetHead();
    }
};

TEST_F(ClipboardGrid, CopyPutsTheSelectedCellsOnTheClipboardInBothFormats)
{
    Load("a,b,x\r\nc,d,y\r\nz,z,z\r\n");
    SelectBlock(0, 0, 1, 1);
    CMessageBoxCapture boxes;
    ASSERT_TRUE(m_pGrid->CopyToClipboard());
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(L"a\tb\r\nc\td", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(L"a,b\nc,d", ClipboardText(CsvFormat()));

    // Cells that hold a comma, a TAB and a line break; a check box cell by
    // its value, whatever the grid shows for it.
    Load("\"x,y\",\"t\tab\",\"two\r\nlines\",\r\n");
    m_pGrid->SetBoolTexts(L"Yes", m_pGrid->GetFalseText());
    std::unique_ptr<CVDRGridRow> pRow(m_pGrid->CreateRow(4));
    VARIANT check;
    ::VariantInit(&check);
    check.vt = VT_BOOL;
    check.boolVal = VARIANT_TRUE;
    pRow->GetItem(0)->SetValue(check, FALSE);
    m_pGrid->AddRow(pRow.release(), TRUE);
    SelectBlock(0, 0, 1, 0);
    ASSERT_TRUE(m_pGrid->CopyToClipboard());
    EXPECT_EQ(L"x,y\r\nTrue", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(L"\"x,y\"\nTrue", ClipboardText(CsvFormat()));
    SelectBlock(0, 0, 0, 2);
    ASSERT_TRUE(m_pGrid->CopyToClipboard());
    EXPECT_EQ(L"x,y\t\"t\tab\"\t\"two\r\nlines\"", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(L"\"x,y\",t\tab,\"two\r\nlines\"", ClipboardText(CsvFormat()));
}

TEST_F(ClipboardGrid, CopyTakesCellsInTheOrderShownAndSkipsRowsWithoutSelectedCells)
{
    Load("a,b,c\r\nd,e,f\r\ng,h,i\r\n");
    // Two ranges: rows 0 and 2 of column 2, and row 0 of column 0.
    SelectBlock(0, 2, 0, 2);
    m_pGrid->SelectCells(CVDRGridItemRef(2, 2), GSEL_ADD | GSEL_CLICK, FALSE);
    m_pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_ADD | GSEL_CLICK, FALSE);
    ASSERT_TRUE(m_pGrid->CopyToClipboard());
    EXPECT_EQ(L"a\tc\r\ni", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(L"a,c\ni", ClipboardText(CsvFormat()));

    // A whole column, from a header click.
    SelectColumns(1, 1);
    ASSERT_TRUE(m_pGrid->CopyToClipboard());
    EXPECT_EQ(L"b\r\ne\r\nh", ClipboardText(CF_UNICODETEXT));
}

TEST_F(ClipboardGrid, PasteOverwritesCellsAndGrowsTheGridWithNamedColumns)
{
    Load("a,b\r\nc,d\r\n");
    ASSERT_TRUE(PutClipboardText(L"1\t2\r\n3\t4"));
    m_pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"1", L"2"}, {L"3", L"4"}}), Cells());
    EXPECT_EQ(2, m_pGrid->GetRowCount());

    // At the last cell: one row and one column more, the column named after
    // its number; the new cells hold empty texts.
    ASSERT_TRUE(PutClipboardText(L"w\tx\r\ny\tz"));
    m_pGrid->SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_CLICK, FALSE);
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((std::vector<std::wstring>{L"Column 1", L"Column 2", L"Column 3"}), ColumnNames());
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"1", L"2", L""}, {L"3", L"w", L"x"}, {L"", L"y", L"z"}}),
              Cells());
    EXPECT_EQ(VT_BSTR, m_pGrid->GetRow(2)->GetItem(0)->GetType());
    // The pasted block is selected, its first cell current.
    const CVDRGridRange range = OnlyRange();
    EXPECT_EQ(1, range.m_nLeft);
    EXPECT_EQ(1, range.m_nTop);
    EXPECT_EQ(2, range.m_nRight);
    EXPECT_EQ(2, range.m_nBottom);
    EXPECT_EQ(CVDRGridItemRef(1, 1), m_pGrid->GetSelection().GetCurrent());
    // Laid out: every row has its id and its place.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(r, m_pGrid->GetRow(r)->GetId());
    EXPECT_FALSE(m_pGrid->GetRow(2)->GetRect().IsRectEmpty());
}

TEST_F(ClipboardGrid, PasteStartsAtTheFirstRangeAndTakesFieldsAsTheyAre)
{
    Load("a,b,c\r\nd,e,f\r\ng,h,i\r\n");
    // Fields between TABs, the empty ones too; an empty line is a row of
    // one empty cell, pasted over what was there.
    ASSERT_TRUE(PutClipboardText(L"\r\n \"p\"\t\t\r\n\r\n\tq "));
    SelectBlock(1, 0, 2, 2);
    m_pGrid->SelectCells(CVDRGridItemRef(0, 2), GSEL_ADD | GSEL_CLICK, FALSE);
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((Table{{L"a", L"b", L"c"}, {L"", L"e", L"f"}, {L" \"p\"", L"", L""}, {L"", L"", L""}, {L"", L"q ", L""}}),
              Cells());
    EXPECT_EQ(3, m_pGrid->GetColumnCount());
    EXPECT_EQ(5, m_pGrid->GetRowCount());
}

TEST_F(ClipboardGrid, ACellOfSeveralLinesGoesThroughCopyAndPasteWholeIntoOneCell)
{
    Load("\"note \"\"1\"\"\r\nline 2\tend\",x\r\n\"\"\"q\"\"\",y\r\nz,w\r\n");
    const std::wstring strNote = Cell(0, 0);
    ASSERT_EQ(L"note \"1\"\r\nline 2\tend", strNote);
    SelectBlock(0, 0, 1, 0);
    ASSERT_TRUE(m_pGrid->CopyToClipboard());
    EXPECT_EQ(L"\"note \"\"1\"\"\r\nline 2\tend\"\r\n\"\"\"q\"\"\"", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(L"\"note \"\"1\"\"\r\nline 2\tend\"\n\"\"\"q\"\"\"", ClipboardText(CsvFormat()));

    // Pasted beside them: two cells equal to them, the next row as it was.
    m_pGrid->SelectCells(CVDRGridItemRef(0, 1), GSEL_NEW | GSEL_CLICK, FALSE);
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((Table{{strNote, strNote}, {L"\"q\"", L"\"q\""}, {L"z", L"w"}}), Cells());

    // A spreadsheet's cell of two lines beside a plain one.
    ASSERT_TRUE(PutClipboardText(L"\"multi\nline\"\tplain\r\n"));
    m_pGrid->SelectCells(CVDRGridItemRef(1, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((Table{{strNote, strNote}, {L"multi\nline", L"plain"}, {L"z", L"w"}}), Cells());
    const CVDRGridRange range = OnlyRange();
    EXPECT_EQ(1, range.m_nTop);
    EXPECT_EQ(1, range.m_nBottom);
    EXPECT_EQ(1, range.m_nRight);
}

TEST_F(ClipboardGrid, PasteIntoAnEmptyGridMakesItsRowsAndColumns)
{
    ASSERT_TRUE(PutClipboardText(L"a\tb\tc\r\nd"));
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((std::vector<std::wstring>{L"Column 1", L"Column 2", L"Column 3"}), ColumnNames());
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L"b", L"c"}, {L"d", L"", L""}}), Cells());
}

TEST_F(ClipboardGrid, TextOfAnotherProgramIsReadWithinItsBlockWithoutANul)
{
    Load("a,b\r\n");
    // No NUL at the end: nothing past the block may be taken.
    const wchar_t text[] = {L'x', L'\t', L'y', L'z'};
    ASSERT_TRUE(PutClipboardBytes(CF_UNICODETEXT, text, sizeof(text)));
    m_pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    m_pGrid->PasteFromClipboard();
    // Wine's clipboard ends such a text with a NUL in its last unit; the
    // system's hands the block over as it was.
    const std::vector<std::vector<std::wstring>> cells = Cells();
    EXPECT_TRUE(cells == (std::vector<std::vector<std::wstring>>{{L"x", L"yz"}}) ||
                cells == (std::vector<std::vector<std::wstring>>{{L"x", L"y"}}))
        << Printable(CString(Cell(0, 1).c_str()));

    // Text put on the clipboard as ANSI text pastes as well.
    const char ansi[] = "p\tq";
    ASSERT_TRUE(PutClipboardBytes(CF_TEXT, ansi, sizeof(ansi)));
    m_pGrid->PasteFromClipboard();
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"p", L"q"}}), Cells());
}

TEST_F(ClipboardGrid, CutOfWholeColumnsRemovesExactlyThemWithTheirCells)
{
    Load("a,b,c,d\r\ne,f,g,h\r\n");
    SelectColumns(1, 2);
    CMessageBoxCapture boxes;
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(L"b\tc\r\nf\tg", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(2, m_pGrid->GetColumnCount());
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L"d"}, {L"e", L"h"}}), Cells());
    EXPECT_EQ(1, m_pGrid->GetRow(0)->GetItem(1)->GetColumn());
    // Nothing selected or current points at what went.
    EXPECT_TRUE(m_pGrid->GetSelectionRanges().IsEmpty());
    EXPECT_EQ(CVDRGridItemRef(-1, -1), m_pGrid->GetSelection().GetCurrent());
    EXPECT_EQ(nullptr, m_pGrid->GetSelection().GetCurrentItemPtr());
    EXPECT_EQ(nullptr, m_pGrid->GetSelection().GetAnchorItemPtr());
}

TEST_F(ClipboardGrid, CutOfCellsEmptiesThemAndKeepsTheirColumns)
{
    // One cell, in a grid of one row, where it covers the whole column.
    Load("a,b\r\n");
    m_pGrid->SelectCells(CVDRGridItemRef(0, 1), GSEL_NEW | GSEL_CLICK, FALSE);
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"b", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L""}}), Cells());
    EXPECT_EQ(2, m_pGrid->GetColumnCount());

    // A block of every row of a one-row grid is cells all the same.
    Load("a,b,c\r\n");
    SelectBlock(0, 0, 0, 1);
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"a\tb", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"", L"", L"c"}}), Cells());
    EXPECT_EQ(3, m_pGrid->GetColumnCount());

    // A block of part of the rows: its cells emptied, every column kept.
    Load("a,b,c\r\nd,e,f\r\ng,h,i\r\n");
    SelectBlock(0, 1, 1, 2);
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"b\tc\r\ne\tf", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L"", L""}, {L"d", L"", L""}, {L"g", L"h", L"i"}}),
              Cells());
    EXPECT_EQ(3, m_pGrid->GetColumnCount());

    // Nothing selected or current: nothing to cut.
    m_pGrid->ClearSelection(FALSE);
    EXPECT_FALSE(m_pGrid->HasCutCopyTarget());
    EXPECT_FALSE(m_pGrid->CutToClipboard());
}

TEST_F(ClipboardGrid, ReadingSplittingAndFormingTheTextsOfTheGrid)
{
    CStringArray lines;
    ASSERT_TRUE(PutClipboardText(L"\r\na\tb\t\r\n\r\nc"));
    EXPECT_EQ(3, m_pGrid->ReadClipboardLines(lines));
    ASSERT_EQ(4, lines.GetSize());
    EXPECT_EQ(CString(L""), lines[0]);
    EXPECT_EQ(CString(L"a\tb\t"), lines[1]);
    EXPECT_EQ(CString(L""), lines[2]);
    EXPECT_EQ(CString(L"c"), lines[3]);
    // An empty text is one field wide; no text at all is none.
    ASSERT_TRUE(PutClipboardText(L""));
    EXPECT_EQ(1, m_pGrid->ReadClipboardLines(lines));
    EXPECT_EQ(0, lines.GetSize());
    {
        COpenedClipboard clipboard;
        ASSERT_TRUE(clipboard.IsOpen());
        ::EmptyClipboard();
    }
    CMessageBoxCapture boxes;
    EXPECT_EQ(0, m_pGrid->ReadClipboardLines(lines));
    EXPECT_EQ(0, lines.GetSize());
    EXPECT_EQ(0u, boxes.Count());

    CStringArray fields;
    CTarvixGridCtrl::SplitTabFields(L"\ta\t", fields);
    ASSERT_EQ(3, fields.GetSize());
    EXPECT_EQ(CString(L""), fields[0]);
    EXPECT_EQ(CString(L"a"), fields[1]);
    EXPECT_EQ(CString(L""), fields[2]);

    CTarvixGridCtrl::SplitTabFields(L"\"a\tb\"\t\"c\"\"\"", fields);
    ASSERT_EQ(2, fields.GetSize());
    EXPECT_EQ(CString(L"a\tb"), fields[0]);
    EXPECT_EQ(CString(L"c\""), fields[1]);

    CString strText(L"t\tab\r\n");
    CTarvixGridCtrl::CleanClipboardText(strText);
    EXPECT_EQ(CString(L"\"t\tab\r\n\""), strText);
    strText = L"x,y";
    CTarvixGridCtrl::CleanClipboardText(strText);
    EXPECT_EQ(CString(L"x,y"), strText);
    strText = L"x,y\tz";
    CTarvixGridCtrl::QuoteClipboardCSV(strText);
    EXPECT_EQ(CString(L"\"x,y\tz\""), strText);
    strText = L"say \"hi\"\n";
    CTarvixGridCtrl::QuoteClipboardCSV(strText);
    EXPECT_EQ(CString(L"\"say \"\"hi\"\"\n\""), strText);
}

TEST_F(ClipboardGrid, CutWithAWholeColumnCurrentRemovesItInAGridOfOneRow)
{
    Load("a,b\r\n");
    m_pGrid->SelectCells(CVDRGridItemRef(-1, 0), GSEL_NEW | GSEL_STEP, FALSE);
    ASSERT_EQ(nullptr, m_pGrid->GetCurrentRow());
    ASSERT_TRUE(m_pGrid->HasCutCopyTarget());
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"a", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"b"}}), Cells());
}

TEST_F(ClipboardGrid, CutInWholeRowSelectionRemovesTheCurrentRow)
{
    Load("a,b\r\nc,d\r\ne,f\r\n");
    m_pGrid->SetWholeRowSelection(TRUE);
    m_pGrid->SelectCells(CVDRGridItemRef(1, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"c\td", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {L"e", L"f"}}), Cells());
    EXPECT_TRUE(m_pGrid->GetSelectionRanges().IsEmpty());
}

TEST_F(ClipboardGrid, CopyAndPasteWaitForAClipboardHeldForAMoment)
{
    Load("a,b\r\nc,d\r\n");
    SelectBlock(0, 0, 1, 1);
    CMessageBoxCapture boxes;
    const HWND hGrid = m_pGrid->GetSafeHwnd();
    // The other thread lets the clipboard go only once this thread, inside
    // the copy, has found it in use and waits to try again.
    {
        const CClipboardHeldElsewhere held([hGrid] { ::SendMessageW(hGrid, WM_NULL, 0, 0); });
        ASSERT_TRUE(held.IsHeld());
        EXPECT_TRUE(m_pGrid->CopyToClipboard());
        EXPECT_TRUE(held.IsReleased());
    }
    EXPECT_EQ(L"a\tb\r\nc\td", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ(L"a,b\nc,d", ClipboardText(CsvFormat()));

    ASSERT_TRUE(PutClipboardText(L"p\tq"));
    m_pGrid->SelectCells(CVDRGridItemRef(1, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    {
        const CClipboardHeldElsewhere held([hGrid] { ::SendMessageW(hGrid, WM_NULL, 0, 0); });
        ASSERT_TRUE(held.IsHeld());
        m_pGrid->PasteFromClipboard();
        EXPECT_TRUE(held.IsReleased());
    }
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {L"p", L"q"}}), Cells());
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

TEST_F(ClipboardGrid, AClipboardInUseIsToldAndCutThenRemovesNothing)
{
    Load("a,b\r\nc,d\r\n");
    ASSERT_TRUE(PutClipboardText(L"kept"));
    SelectColumns(0, 0);
    CMessageBoxCapture boxes;
    {
        // Held past every try to open it.
        const CClipboardHeldElsewhere held;
        ASSERT_TRUE(held.IsHeld());
        EXPECT_FALSE(m_pGrid->CutToClipboard());
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_EQ(L"The clipboard is in use by another program. Nothing was copied.", boxes.LastText());
        m_pGrid->PasteFromClipboard();
        ASSERT_EQ(2u, boxes.Count());
        EXPECT_EQ(L"The clipboard is in use by another program. Nothing was pasted.", boxes.LastText());
    }
    EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"a", L"b"}, {L"c", L"d"}}), Cells());
    EXPECT_EQ(L"kept", ClipboardText(CF_UNICODETEXT));
}

// ---------------------------------------------------------------------------
// Columns as shown, and their names under the first row header

class ShownColumnsClipboard : public ClipboardGrid
{
protected:
    // The column moved to a display position, as a header drop moves it.
    void MoveColumn(int nColumn, int nPos)
    {
        ASSERT_TRUE(m_pGrid->GetColumnsInfo().MoveColumn(nPos, nColumn));
        m_pGrid->RequestRowRebuild();
        m_pGrid->RecalcLayout();
    }
    void Paste(const std::wstring& strText)
    {
        ASSERT_TRUE(PutClipboardText(strText));
        CMessageBoxCapture boxes;
        EXPECT_TRUE(m_pGrid->PasteFromClipboard());
        EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    }
    // Which cells of a row are drawn selected, by column index.
    std::vector<bool> SelectedInRow(int nRow)
    {
        std::vector<bool> selected;
        for (int c = 0; c < m_pGrid->GetColumnCount(); ++c)
            selected.push_back(m_pGrid->GetRow(nRow)->GetItem(c)->IsSelected() != FALSE);
        return selected;
    }
    std::vector<bool> WholeColumns()
    {
        std::vector<bool> whole;
        for (int c = 0; c < m_pGrid->GetColumnCount(); ++c)
            whole.push_back(m_pGrid->IsWholeColumnSelected(c) != FALSE);
        return whole;
    }
    void ExpectCopied(const wchar_t* pszTabs, const wchar_t* pszCsv)
    {
        CMessageBoxCapture boxes;
        ASSERT_TRUE(m_pGrid->CopyToClipboard());
        EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
        EXPECT_EQ(pszTabs, ClipboardText(CF_UNICODETEXT));
        EXPECT_EQ(pszCsv, ClipboardText(CsvFormat()));
    }
};

TEST_F(ShownColumnsClipboard, CopyCutAndPasteAfterAMoveGoByTheColumnsAsShown)
{
    Load("a,b,c\r\n1,2,3\r\n4,5,6\r\n");
    // The third column shown first: c a b.
    ASSERT_NO_FATAL_FAILURE(MoveColumn(2, 0));

    // The second row from the first column shown to the last.
    SelectBlock(1, 2, 1, 1);
    ExpectCopied(L"3\t1\t2", L"3,1,2");

    // The two cells shown first, pasted back onto themselves: nothing moves.
    SelectBlock(1, 2, 1, 0);
    ExpectCopied(L"3\t1", L"3,1");
    Paste(L"3\t1");
    EXPECT_EQ((Table{{L"a", L"b", L"c"}, {L"1", L"2", L"3"}, {L"4", L"5", L"6"}}), Cells());
    EXPECT_EQ(3, m_pGrid->GetColumnCount());

    // Two fields at the first cell shown go into c and a, and just those
    // two cells are selected.
    m_pGrid->SelectCells(CVDRGridItemRef(0, 2), GSEL_NEW | GSEL_CLICK, FALSE);
    Paste(L"X\tY");
    EXPECT_EQ((Table{{L"Y", L"b", L"X"}, {L"1", L"2", L"3"}, {L"4", L"5", L"6"}}), Cells());
    EXPECT_EQ((std::vector<bool>{true, false, true}), SelectedInRow(0));
    EXPECT_EQ((std::vector<bool>{false, false, false}), SelectedInRow(1));
    EXPECT_EQ(CVDRGridItemRef(0, 2), m_pGrid->GetSelection().GetCurrent());

    // From the last column shown on: new columns, shown at the end and named
    // by their number as before; the block written selected.
    m_pGrid->SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_CLICK, FALSE);
    Paste(L"p\tq\tr");
    EXPECT_EQ((Table{{L"Y", L"b", L"X", L"", L""}, {L"1", L"p", L"3", L"q", L"r"}, {L"4", L"5", L"6", L"", L""}}),
              Cells());
    EXPECT_EQ((std::vector<std::wstring>{L"Column 1", L"Column 2", L"Column 3", L"Column 4", L"Column 5"}),
              ColumnNames());
    EXPECT_EQ(3, m_pGrid->GetColumnsInfo().GetColumnDisplayPos(3));
    EXPECT_EQ(4, m_pGrid->GetColumnsInfo().GetColumnDisplayPos(4));
    EXPECT_EQ((std::vector<bool>{false, true, false, true, true}), SelectedInRow(1));

    // Cut of the first two cells shown of the last row: their texts in that
    // order, and those two cells emptied.
    SelectBlock(2, 2, 2, 0);
    CMessageBoxCapture boxes;
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"6\t4", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::wstring>{L"", L"5", L"", L"", L""}), Cells()[2]);
}

TEST_F(ShownColumnsClipboard, WholeColumnsUnderTheFirstRowHeaderAreCopiedAndCutWithTheirNamesFirst)
{
    Load("name,age,city\r\nann,30,\"x, y\"\r\nbob,40,z\r\n");
    // Without the header, a whole column is its cells.
    SelectColumns(0, 0);
    ExpectCopied(L"name\r\nann\r\nbob", L"name\nann\nbob");

    m_pGrid->ToggleFirstRowHeader();
    SelectColumns(2, 2);
    ExpectCopied(L"city\r\nx, y\r\nz", L"city\n\"x, y\"\nz");
    // Two whole columns, the second shown first.
    ASSERT_NO_FATAL_FAILURE(MoveColumn(2, 0));
    SelectColumns(2, 0);
    ExpectCopied(L"city\tname\r\nx, y\tann\r\nz\tbob", L"city,name\n\"x, y\",ann\nz,bob");
    // A block of cells has no names, not even one over every row.
    SelectBlock(0, 1, 1, 1);
    ExpectCopied(L"30\r\n40", L"30\n40");
    // A whole column beside a block: the names form a row above the first,
    // in which only the whole columns are selected.
    SelectColumns(1, 1);
    m_pGrid->SelectCells(CVDRGridItemRef(0, 2), GSEL_ADD | GSEL_CLICK, FALSE);
    ExpectCopied(L"age\r\nx, y\t30\r\n40", L"age\n\"x, y\",30\n40");
    // Cut of it takes the column out and empties the cell; the name is on
    // the clipboard.
    CMessageBoxCapture boxes;
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    EXPECT_EQ(L"age\r\nx, y\t30\r\n40", ClipboardText(CF_UNICODETEXT));
    EXPECT_EQ((std::vector<std::wstring>{L"name", L"city"}), ColumnNames());
    EXPECT_EQ((Table{{L"ann", L""}, {L"bob", L"z"}}), Cells());
}

TEST_F(ShownColumnsClipboard, APasteOntoWholeColumnsUnderTheFirstRowHeaderTakesItsFirstLineAsTheirNames)
{
    Load("name,age,city\r\nann,30,x\r\nbob,40,y\r\n");
    m_pGrid->ToggleFirstRowHeader();

    // A spreadsheet's two columns onto the second from its header: names,
    // then the cells from the first row on; the rows below stay.
    SelectColumns(1, 1);
    Paste(L"Age\tTown\r\n31\tX");
    EXPECT_EQ((std::vector<std::wstring>{L"name", L"Age", L"Town"}), ColumnNames());
    EXPECT_EQ((Table{{L"ann", L"31", L"X"}, {L"bob", L"40", L"y"}}), Cells());
    EXPECT_EQ((std::vector<bool>{false, true, true}), SelectedInRow(0));
    EXPECT_EQ((std::vector<bool>{false, false, false}), SelectedInRow(1));

    // Wider than the columns shown from there: new columns at the end take
    // the names; written down to the last row, the columns stay selected as
    // whole columns.
    SelectColumns(2, 2);
    Paste(L"T\tU\tV\r\n1\t2\t3\r\n4\t5\t6");
    EXPECT_EQ((std::vector<std::wstring>{L"name", L"Age", L"T", L"U", L"V"}), ColumnNames());
    EXPECT_EQ((Table{{L"ann", L"31", L"1", L"2", L"3"}, {L"bob", L"40", L"4", L"5", L"6"}}), Cells());
    EXPECT_EQ((std::vector<bool>{false, false, true, true, true}), WholeColumns());
    // A names line wider than the cells names the new columns all the same;
    // a line of names alone writes no cell.
    SelectColumns(0, 0);
    Paste(L"N\t\tO\tP\tQ\tR");
    EXPECT_EQ((std::vector<std::wstring>{L"N", L"", L"O", L"P", L"Q", L"R"}), ColumnNames());
    EXPECT_EQ((Table{{L"ann", L"31", L"1", L"2", L"3", L""}, {L"bob", L"40", L"4", L"5", L"6", L""}}), Cells());
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true}), WholeColumns());

    // Onto a cell the first line is cells, as without the header.
    m_pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    Paste(L"h\r\nv");
    EXPECT_EQ(L"N", ColumnNames()[0]);
    EXPECT_EQ(L"h", Cell(0, 0));
    EXPECT_EQ(L"v", Cell(1, 0));

    // Without the header, onto a whole column, too.
    Load("a,b\r\nc,d\r\n");
    m_pGrid->SetFirstRowHeader(FALSE);
    SelectColumns(1, 1);
    Paste(L"h\r\nv");
    EXPECT_EQ((std::vector<std::wstring>{L"Column 1", L"Column 2"}), ColumnNames());
    EXPECT_EQ((Table{{L"a", L"h"}, {L"c", L"v"}}), Cells());
}

TEST_F(ShownColumnsClipboard, WholeColumnsCopiedWithTheirNamesPasteBackAtTheFirstRowWithThem)
{
    Load("name,age,city\r\nann,30,x\r\nbob,40,y\r\n");
    m_pGrid->ToggleFirstRowHeader();
    SelectColumns(2, 2);
    CMessageBoxCapture boxes;
    ASSERT_TRUE(m_pGrid->CutToClipboard());
    ASSERT_EQ((std::vector<std::wstring>{L"name", L"age"}), ColumnNames());

    // Into a new column at the first place, at its first cell: the name
    // comes back with the cells, and the column is selected.
    m_pGrid->InsertColumn(0);
    m_pGrid->RequestRowRebuild();
    m_pGrid->RecalcLayout();
    m_pGrid->SelectCells(CVDRGridItemRef(0, 2), GSEL_NEW | GSEL_CLICK, FALSE);
    EXPECT_TRUE(m_pGrid->PasteFromClipboard());
    EXPECT_EQ((std::vector<std::wstring>{L"name", L"age", L"city"}), ColumnNames());
    EXPECT_EQ((Table{{L"ann", L"30", L"x"}, {L"bob", L"40", L"y"}}), Cells());
    EXPECT_EQ((std::vector<bool>{false, false, true}), WholeColumns());

    // At a cell below the first row the names line is a cell.
    m_pGrid->SelectCells(CVDRGridItemRef(1, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    EXPECT_TRUE(m_pGrid->PasteFromClipboard());
    EXPECT_EQ(L"name", ColumnNames()[0]);
    EXPECT_EQ((Table{{L"ann", L"30", L"x"}, {L"city", L"40", L"y"}, {L"x", L"", L""}, {L"y", L"", L""}}), Cells());
    // Without the header the names line is the first row's cells.
    m_pGrid->ToggleFirstRowHeader();
    m_pGrid->SelectCells(CVDRGridItemRef(0, 1), GSEL_NEW | GSEL_CLICK, FALSE);
    EXPECT_TRUE(m_pGrid->PasteFromClipboard());
    EXPECT_EQ(L"city", Cell(0, 1));
    EXPECT_EQ(L"x", Cell(1, 1));
    // Another program's copy takes the mark away with the text.
    ASSERT_TRUE(PutClipboardText(L"h\r\nv"));
    m_pGrid->ToggleFirstRowHeader();
    m_pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    EXPECT_TRUE(m_pGrid->PasteFromClipboard());
    EXPECT_EQ(L"name", ColumnNames()[0]);
    EXPECT_EQ(L"h", Cell(0, 0));
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
}

// ---------------------------------------------------------------------------
// The view's commands

class ClipboardView : public CSVDocumentTest
{
protected:
    BOOL IsEnabled(UINT nID)
    {
        struct CEnableCmdUI : CCmdUI
        {
            BOOL m_bOn = FALSE;
            void Enable(BOOL bOn) override
            {
                m_bOn = bOn;
                m_bEnableChanged = TRUE;
            }
        } probe;
        probe.m_nID = nID;
        probe.DoUpdate(View(), TRUE);
        return probe.m_bOn;
    }
    void Command(UINT nID) { View()->SendMessage(WM_COMMAND, nID, 0); }
};

TEST_F(ClipboardView, CutAndCopyAreOfferedForACurrentCellAColumnOrASelection)
{
    const std::wstring path = m_folder.Path(L"v.csv");
    WriteFileBytes(path, "a,b\r\nc,d\r\n");
    ASSERT_TRUE(Open(path));
    EXPECT_FALSE(IsEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(IsEnabled(ID_EDIT_CUT));
    Grid().SelectCells(CVDRGridItemRef(-1, 1), GSEL_NEW | GSEL_STEP, FALSE);
    EXPECT_TRUE(IsEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(IsEnabled(ID_EDIT_CUT));
    Grid().SelectCells(CVDRGridItemRef(1, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    EXPECT_TRUE(IsEnabled(ID_EDIT_COPY));

    ASSERT_TRUE(PutClipboardText(L"x"));
    EXPECT_TRUE(IsEnabled(ID_EDIT_PASTE));
    {
        COpenedClipboard clipboard;
        ASSERT_TRUE(clipboard.IsOpen());
        ::EmptyClipboard();
    }
    EXPECT_FALSE(IsEnabled(ID_EDIT_PASTE));
}

TEST_F(ClipboardView, CutAndPasteMarkTheDocumentModifiedAndCopyDoesNot)
{
    const std::wstring path = m_folder.Path(L"m.csv");
    WriteFileBytes(path, "a,b\r\nc,d\r\n");
    ASSERT_TRUE(Open(path));
    Grid().SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(L"a", ClipboardText(CF_UNICODETEXT));
    EXPECT_FALSE(m_pDoc->IsModified());

    Command(ID_EDIT_CUT);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_TRUE(Grid().GetRow(0)->GetItem(0)->GetTextValue().empty());

    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(PutClipboardText(L"p\tq\tr"));
    Grid().SelectCells(CVDRGridItemRef(1, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    Command(ID_EDIT_PASTE);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(3, Grid().GetColumnCount());
    EXPECT_EQ(L"r", std::wstring(Grid().GetRow(1)->GetItem(2)->GetTextValue()));
}

} // namespace
