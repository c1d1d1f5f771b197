// CTarvixGridCtrl: Copy, Cut and Paste of cell ranges through the clipboard.
//
// All three go by the columns as the user sees them, whatever order the
// columns were made in: a copy takes each row's cells in the order shown,
// and a paste writes a line's fields into the columns shown from its start
// cell on. While the first row of the file is the header, whole columns
// travel with their names, as a line before their cells.
//
// Every clipboard call is checked: a block the clipboard did not take is
// freed here, and the user hears of every failure. The texts of a copy are
// made whole before the clipboard is touched, so that a copy too large for
// memory leaves the clipboard as it was. Cell values are read and written
// only through the cells' own operations: their texts may live in the grid's
// own pool of strings.
#include "app/TarvixGridCtrl.h"

#include "app/AllOrNothing.h"
#include "app/CellOutputText.h"
#include "app/ClipboardText.h"
#include "framework/Clipboard.h"
#include "grid/VDRGridChange.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <vector>

namespace
{
const wchar_t kCsvFormat[] = L"Csv";
// Beside the two texts of a copy that begins with a line of column names
// (whole columns copied while the first row of the file is the header): a
// paste at the first row takes that line back as the names. Any other
// program's copy empties the clipboard, and this goes with it.
const wchar_t kNamesFormat[] = L"TarvixCSV Column Names";

void TellUser(LPCWSTR lpszText)
{
    AfxMessageBox(lpszText, MB_OK | MB_ICONEXCLAMATION);
}

struct CGlobalFree
{
    void operator()(void* h) const { ::GlobalFree(h); }
};
using CGlobalBlock = std::unique_ptr<void, CGlobalFree>;

// A movable block of the bytes; empty when it cannot be had.
CGlobalBlock MakeBlock(const void* pBytes, size_t nBytes)
{
    CGlobalBlock block(::GlobalAlloc(GMEM_MOVEABLE, nBytes));
    if (!block)
        return nullptr;
    void* p = ::GlobalLock(block.get());
    if (p == nullptr)
        return nullptr;
    memcpy(p, pBytes, nBytes);
    ::GlobalUnlock(block.get());
    return block;
}

// A movable block of the text and its NUL; empty when it cannot be had.
CGlobalBlock MakeTextBlock(const std::wstring& str)
{
    const size_t nChars = str.size() + 1;
    if (nChars > SIZE_MAX / sizeof(wchar_t))
        return nullptr;
    return MakeBlock(str.c_str(), nChars * sizeof(wchar_t));
}

// The columns shown, in the order shown.
std::vector<int> ShownColumns(const CVDRGridCtrl& grid)
{
    const CVDRGridColumnsInfo& info = grid.GetColumnsInfo();
    std::vector<int> shown(static_cast<size_t>(info.GetColumnCount()));
    if (!shown.empty())
        shown.resize(static_cast<size_t>(info.GetVisibleColumnsInOrder(info.GetColumnCount(), shown.data())));
    return shown;
}

// The columns some range covers, in the order shown.
std::vector<int> SelectedColumnsShown(const CVDRGridCtrl& grid)
{
    std::vector<int> columns = ShownColumns(grid);
    columns.erase(
        std::remove_if(columns.begin(), columns.end(), [&](int nColumn) { return !grid.IsColumnSelected(nColumn); }),
        columns.end());
    return columns;
}

// Calls visit(pItem, bFirstInRow) for every selected cell, row by row in
// display order and in each row in the order of columns (the columns
// selected, as shown). Only the rows that some range spans and those columns
// are looked at: a copy of one column of a million rows reads a million
// cells, not ten million.
template <class Visit>
void ForEachSelectedCell(CVDRGridCtrl& grid, const std::vector<int>& columns, Visit visit)
{
    int nTop = INT_MAX;
    int nBottom = -1;
    for (POSITION pos = grid.GetSelectionRanges().GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRange* pRange = grid.GetSelectionRanges().GetNext(pos);
        if (pRange == nullptr)
            continue;
        nTop = std::min({nTop, pRange->m_nTop, pRange->m_nBottom});
        nBottom = std::max({nBottom, pRange->m_nTop, pRange->m_nBottom});
    }
    nTop = std::max(nTop, 0);
    nBottom = std::min(nBottom, grid.GetRowCount() - 1);
    if (columns.empty())
        return;
    for (int nRow = nTop; nRow <= nBottom; ++nRow)
    {
        CVDRGridRow* pRow = grid.GetRow(nRow);
        if (pRow == nullptr)
            continue;
        bool bFirstInRow = true;
        for (const int nColumn : columns)
        {
            CVDRGridItem* pItem = pRow->GetItem(nColumn);
            if (pItem == nullptr || !pItem->IsSelected())
                continue;
            visit(pItem, bFirstInRow);
            bFirstInRow = false;
        }
    }
}

// The columns the user selected as whole columns (from the header, with
// Ctrl+Space or Ctrl+A), in column index order. A block of cells never
// counts, not even one that covers every row, as any block does in a file
// of one row: its cells are emptied, its columns stay.
std::vector<int> GetWhollySelectedColumns(const CVDRGridCtrl& grid)
{
    std::vector<int> whole;
    for (int nColumn = 0; nColumn < grid.GetColumnCount(); ++nColumn)
    {
        if (grid.IsWholeColumnSelected(nColumn))
            whole.push_back(nColumn);
    }
    return whole;
}

// The Unicode text on the clipboard, read within its block into strText;
// FALSE when it holds none or cannot be opened, which the user is told. Out
// of memory raises CMemoryException: when there is no room for the copy of
// the text, and when the clipboard offers text that the system could not
// hand over, as it gives the program its own copy of another program's
// text. The clipboard is closed again before anything is said.
// With pbNames, whether the text is a copy of this program's that begins
// with a line of column names.
BOOL ReadClipboardText(HWND hWnd, std::wstring& strText, BOOL* pbNames = nullptr)
{
    CClipboardScope clipboard(hWnd);
    if (!clipboard.IsOpen())
    {
        TellUser(L"The clipboard is in use by another program. Nothing was pasted.");
        return FALSE;
    }
    const CClipboardTextLock text;
    if (!text.IsOffered())
        return FALSE;
    if (!text.IsLocked())
        AfxThrowMemoryException();
    strText.assign(text.GetText());
    if (pbNames != nullptr)
    {
        const UINT cfNames = ::RegisterClipboardFormatW(kNamesFormat);
        *pbNames = cfNames != 0 && ::IsClipboardFormatAvailable(cfNames);
    }
    return TRUE;
}

const wchar_t kPasteAction[] = L"paste the text";
const wchar_t kPasteOutcome[] = L"Nothing was pasted.";
} // namespace

int CTarvixGridCtrl::ReadClipboardLines(CStringArray& arrLines)
{
    arrLines.RemoveAll();
    int nWidth = 0;
    const auto read = [&]
    {
        std::wstring strText;
        if (!ReadClipboardText(GetSafeHwnd(), strText))
            return;
        std::vector<std::wstring_view> lines;
        nWidth = SplitClipboardLines(strText, lines);
        arrLines.SetSize(0, static_cast<INT_PTR>(lines.size()));
        for (const std::wstring_view line : lines)
            arrLines.Add(ToCString(line));
    };
    if (!RunAllOrNothing(kPasteAction, read, kPasteOutcome))
    {
        arrLines.RemoveAll();
        return 0;
    }
    return nWidth;
}

void CTarvixGridCtrl::SplitTabFields(const CString& strLine, CStringArray& arrFields)
{
    std::vector<std::wstring_view> fields;
    std::wstring strUnquoted;
    ::SplitTabFields(ViewOf(strLine), fields, strUnquoted);
    arrFields.RemoveAll();
    arrFields.SetSize(0, static_cast<INT_PTR>(fields.size()));
    for (const std::wstring_view field : fields)
        arrFields.Add(ToCString(field));
}

void CTarvixGridCtrl::CleanClipboardText(CString& strText)
{
    std::wstring str;
    AppendTabCell(str, ViewOf(strText));
    strText = ToCString(str);
}

void CTarvixGridCtrl::QuoteClipboardCSV(CString& strText)
{
    std::wstring str;
    AppendCsvCell(str, ViewOf(strText));
    strText = ToCString(str);
}

BOOL CTarvixGridCtrl::HasCutCopyTarget() const
{
    const CVDRGridItemRef& idCur = GetSelection().GetCurrent();
    return GetCurrentRow() != nullptr || (idCur.m_nRow == -1 && idCur.m_nColumn >= 0) ||
           !GetSelectionRanges().IsEmpty();
}

BOOL CTarvixGridCtrl::CopyToClipboard()
{
    CWaitCursor wait;
    CGlobalBlock blockTabs;
    CGlobalBlock blockCsv;
    CGlobalBlock blockNames;
    try
    {
        CClipboardCopyText text;
        const std::vector<int> columns = SelectedColumnsShown(*this);
        // While the first row of the file is the header, the whole columns'
        // names come first, as a row above the first: the row the names
        // are in the file.
        if (m_bFirstRowHeader)
        {
            bool bFirst = true;
            for (const int nColumn : columns)
            {
                if (!IsWholeColumnSelected(nColumn))
                    continue;
                const CString strName = GetColumnName(nColumn);
                text.AddCell(ViewOf(strName), bFirst);
                bFirst = false;
            }
            if (!bFirst)
            {
                const DWORD dwNameLines = 1;
                blockNames = MakeBlock(&dwNameLines, sizeof(dwNameLines));
                if (!blockNames)
                    AfxThrowMemoryException();
            }
        }
        ForEachSelectedCell(*this, columns,
                            [&text](CVDRGridItem* pItem, bool bFirstInRow)
                            {
                                ReadCellOutputText(pItem, [&](std::wstring_view cell, bool bBoolean)
                                                   { text.AddCell(cell, bFirstInRow, bBoolean); });
                            });
        blockTabs = MakeTextBlock(text.GetTabText());
        if (blockTabs)
            blockCsv = MakeTextBlock(text.GetCsvText());
    }
    catch (const std::exception&)
    {
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    if (!blockTabs || !blockCsv)
    {
        TellUser(L"The selection is too large to copy. The clipboard was not changed.");
        return FALSE;
    }

    CClipboardScope clipboard(GetSafeHwnd());
    if (!clipboard.IsOpen())
    {
        TellUser(L"The clipboard is in use by another program. Nothing was copied.");
        return FALSE;
    }
    // The clipboard is closed before any message: other programs wait for it
    // while it is open.
    const UINT cfCsv = ::RegisterClipboardFormatW(kCsvFormat);
    if (!::EmptyClipboard() || ::SetClipboardData(CF_UNICODETEXT, blockTabs.get()) == nullptr)
    {
        clipboard.Close();
        TellUser(L"The clipboard did not take the copied cells.");
        return FALSE;
    }
    blockTabs.release(); // the clipboard's now
    if (blockNames)
    {
        const UINT cfNames = ::RegisterClipboardFormatW(kNamesFormat);
        if (cfNames == 0 || ::SetClipboardData(cfNames, blockNames.get()) == nullptr)
        {
            clipboard.Close();
            TellUser(L"The clipboard took the copied cells as text only.");
            return FALSE;
        }
        blockNames.release();
    }
    if (cfCsv == 0 || ::SetClipboardData(cfCsv, blockCsv.get()) == nullptr)
    {
        clipboard.Close();
        TellUser(L"The clipboard took the copied cells as text only.");
        return FALSE;
    }
    blockCsv.release();
    return TRUE;
}

BOOL CTarvixGridCtrl::PasteFromClipboard()
{
    CWaitCursor wait;

    // The start cell: the first range's top-left cell as shown, else the
    // current cell. A range holds the column indexes of its two ends.
    CVDRGridItemRef idStart = GetSelection().GetCurrent();
    BOOL bOntoColumns = FALSE;
    const CVDRGridRangeList& ranges = GetSelectionRanges();
    if (!ranges.IsEmpty() && ranges.GetHead() != nullptr)
    {
        const CVDRGridRange* pFirst = ranges.GetHead();
        const CVDRGridColumnsInfo& info = GetColumnsInfo();
        const int nLeftPos = info.GetColumnDisplayPos(pFirst->m_nLeft);
        const int nRightPos = info.GetColumnDisplayPos(pFirst->m_nRight);
        const int nLeft = nRightPos >= 0 && (nLeftPos < 0 || nRightPos < nLeftPos) ? pFirst->m_nRight : pFirst->m_nLeft;
        idStart = CVDRGridItemRef(std::min(pFirst->m_nTop, pFirst->m_nBottom), nLeft);
        bOntoColumns = GetSelection().IsMadeAsColumns(pFirst) && IsWholeColumnSelected(nLeft);
    }
    const int nStartRow = std::max(idStart.m_nRow, 0);
    const int nStartColumn = std::max(idStart.m_nColumn, 0);

    // What the paste wrote: the columns, the rows from the start row on
    // (none for a line of names only), and whether its first line named
    // the columns.
    std::vector<int> columns;
    int nRows = 0;
    BOOL bNames = FALSE;
    BOOL bHasText = FALSE;
    const auto paste = [&]
    {
        // The text is read within the command, so that out of memory it
        // is gone again, with all else the paste took, before the user is
        // told.
        std::wstring strText;
        BOOL bNamesMarked = FALSE;
        bHasText = ReadClipboardText(GetSafeHwnd(), strText, &bNamesMarked);
        if (!bHasText)
            return;
        CVDRGridChange change(*this);
        std::vector<std::wstring_view> lines;
        const int nWidth = SplitClipboardLines(strText, lines);
        const int nLines = static_cast<int>(lines.size());
        // While the first row of the file is the header, a paste onto whole
        // columns, or of whole columns copied with their names at the first
        // row, takes its first line as the names of the columns it writes.
        bNames = m_bFirstRowHeader && nLines > 0 && (bOntoColumns || (bNamesMarked && nStartRow == 0));
        const int nFirstCells = bNames ? 1 : 0;
        nRows = nLines - nFirstCells;

        // The j-th field of a line goes into the j-th column shown from the
        // start column on. The columns needed past the last one shown come
        // first, so that the rows made next have their cells: all in one
        // step, each shown after those shown before.
        const int nOldColumns = GetColumnCount();
        columns = PasteTargetColumns(ShownColumns(*this), nStartColumn, nWidth, nOldColumns);
        change.AppendColumns(CountNewColumns(columns, nOldColumns));
        for (int nColumn = nOldColumns; nColumn < GetColumnCount(); ++nColumn)
            GetColumnsInfo().SetColumnName(nColumn, DefaultColumnName(nColumn));

        std::vector<std::wstring_view> fields;
        std::wstring strUnquoted;
        if (bNames)
        {
            change.KeepColumnNames();
            ::SplitTabFields(lines.front(), fields, strUnquoted);
            for (size_t j = 0; j < fields.size() && j < columns.size(); ++j)
                GetColumnsInfo().SetColumnName(columns[j], ToCString(fields[j]));
        }

        // The rows each line goes to: those there are, found while the
        // last layout still numbers them, then new ones, added in one
        // batch and laid out once at the end with the rest.
        const int nRowCount = GetRowCount();
        std::vector<CVDRGridRow*> targets(static_cast<size_t>(nRows), nullptr);
        for (int i = 0; i < nRows && nStartRow + i < nRowCount; ++i)
            targets[static_cast<size_t>(i)] = GetRow(nStartRow + i);
        const int nColumns = GetColumnCount();
        for (int nRow = nRowCount; nRow < nStartRow + nRows; ++nRow)
        {
            std::unique_ptr<CVDRGridRow> pRow(CreateRow(nColumns));
            // Every cell of the editor holds a text, as a loaded file's do.
            for (int nColumn = 0; nColumn < pRow->GetItemCount(); ++nColumn)
            {
                if (CVDRGridItem* pItem = pRow->GetItem(nColumn))
                    pItem->SetText({}, FALSE);
            }
            if (nRow >= nStartRow)
                targets[static_cast<size_t>(nRow - nStartRow)] = pRow.get();
            change.AddRow(pRow.release());
        }

        for (int i = 0; i < nRows; ++i)
        {
            CVDRGridRow* pRow = targets[static_cast<size_t>(i)];
            if (pRow == nullptr)
                continue;
            ::SplitTabFields(lines[static_cast<size_t>(nFirstCells + i)], fields, strUnquoted);
            for (size_t j = 0; j < fields.size() && j < columns.size(); ++j)
                change.SetText(pRow->GetItem(columns[j]), fields[j]);
        }
        SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);
        RecalcLayout();
        change.Commit();
    };
    // A clipboard that held no text, or that another program kept open,
    // changed nothing either.
    if (!RunAllOrNothing(kPasteAction, paste, kPasteOutcome) || !bHasText || columns.empty())
        return FALSE;

    // The block written is selected: its columns are the first and the last
    // written, and the columns shown between them. Names written with cells
    // down to the last row, or alone, are whole columns.
    if (bNames && (nRows == 0 || nStartRow + nRows >= GetRowCount()))
    {
        SelectCells(CVDRGridItemRef(-1, columns.front()), GSEL_NEW | GSEL_STEP, FALSE);
        SelectCells(CVDRGridItemRef(-1, columns.back()), GSEL_CONTINUE | GSEL_STEP, FALSE);
    }
    else
    {
        SelectCells(CVDRGridItemRef(nStartRow, columns.front()), GSEL_NEW | GSEL_CLICK, FALSE);
        SelectCells(CVDRGridItemRef(nStartRow + std::max(nRows, 1) - 1, columns.back()), GSEL_NEW | GSEL_EXTEND, FALSE);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CTarvixGridCtrl::CutToClipboard()
{
    if (!HasCutCopyTarget() || !CopyToClipboard())
        return FALSE;

    // All or nothing: out of memory what was cut stays where it is (the
    // copy is on the clipboard).
    const wchar_t kAction[] = L"cut the selection";
    const wchar_t kOutcome[] = L"It was copied, and nothing was removed.";
    if (IsWholeRowSelection())
    {
        CVDRGridRow* pRow = GetCurrentRow();
        if (pRow == nullptr)
            return FALSE;
        const int nRow = pRow->GetId();
        const auto removeRow = [&]
        {
            CVDRGridChange change(*this);
            ClearSelection(FALSE);
            change.RemoveRow(nRow); // lays out
            change.Commit();
        };
        return RunAllOrNothing(kAction, removeRow, kOutcome);
    }

    // The cells of the columns that stay are emptied while the selection
    // still marks them; the selection goes before any cell does, so that
    // nothing points at a deleted cell.
    const auto remove = [&]
    {
        const std::vector<int> whole = GetWhollySelectedColumns(*this);
        CVDRGridChange change(*this);
        ForEachSelectedCell(*this, SelectedColumnsShown(*this),
                            [&](CVDRGridItem* pItem, bool)
                            {
                                if (!std::binary_search(whole.begin(), whole.end(), pItem->GetColumn()))
                                    change.SetText(pItem, {});
                            });
        if (!whole.empty())
        {
            ClearSelection(FALSE);
            change.DeleteColumns(whole);
            RecalcLayout();
        }
        change.Commit();
    };
    if (!RunAllOrNothing(kAction, remove, kOutcome))
        return FALSE;
    // One repaint for every emptied cell, however many.
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}
