// CTarvixGridCtrl: finding cell texts in all cells, one row or one column,
// and replacing them.
#include "app/TarvixGridCtrl.h"
#include "app/CellOutputText.h"
#include "app/CellTextMatch.h"
#include "app/FindMessages.h"
#include "grid/VDRGridChange.h"

#include <string>
#include <string_view>

namespace
{

const wchar_t kPassedEnd[] = L"Passed the end of the grid";

// The cells a search walks: rows nFirstRow to nLastRow (ids), in each every
// cell or only nOnlyColumn; it starts at (nStartRow, nStartColumn), may go
// round once from the first cell, and ends when it reaches idStop without a
// match there.
struct CFindWalk
{
    int nFirstRow = 0;
    int nLastRow = -1;
    int nOnlyColumn = -1;
    int nStartRow = 0;
    int nStartColumn = 0;
    bool bWrap = false;
    CVDRGridItemRef idStop;
};

void SendFindStatus(LPCWSTR lpszText)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        ::SendMessageW(pMain->GetSafeHwnd(), WM_FIND_STATUS, 0, reinterpret_cast<LPARAM>(lpszText));
}

// A miss tells the user: the text reaches the status bar.
void SendNotFound(const CString& strText)
{
    CString strStatus;
    strStatus.Format(L"Cannot find \"%s\"", strText.GetString());
    SendFindStatus(strStatus);
}

// Walks the cells in order and calls onHit(id, row, item) for each match;
// onHit returns true to stop there. True when a hit stopped the walk.
template <class OnHit>
bool WalkCells(CVDRGridCtrl& grid, const CFindWalk& walk, const CCellTextMatcher& matcher, OnHit onHit)
{
    CString strHolder;
    int nRow = walk.nStartRow;
    int nColumn = walk.nStartColumn;
    for (int nPass = 0; nPass < (walk.bWrap ? 2 : 1); ++nPass)
    {
        if (nPass == 1)
        {
            SendFindStatus(kPassedEnd);
            nRow = walk.nFirstRow;
            nColumn = 0;
        }
        for (; nRow <= walk.nLastRow; ++nRow, nColumn = 0)
        {
            CVDRGridRow* pRow = grid.GetRow(nRow);
            if (pRow == nullptr)
                continue;
            const int nFrom = walk.nOnlyColumn >= 0 ? walk.nOnlyColumn : nColumn;
            const int nTo = walk.nOnlyColumn >= 0 ? walk.nOnlyColumn : pRow->GetItemCount() - 1;
            for (int nCell = nFrom; nCell <= nTo; ++nCell)
            {
                CVDRGridItem* pItem = pRow->GetItem(nCell);
                if (pItem == nullptr)
                    continue;
                if (matcher.Matches(GetShownCellText(pItem, strHolder)))
                {
                    if (onHit(CVDRGridItemRef(nRow, nCell), pRow, pItem))
                        return true;
                }
                else if (nRow == walk.idStop.m_nRow && nCell == walk.idStop.m_nColumn)
                {
                    return false;
                }
            }
        }
    }
    return false;
}

// The walk of a scope: from the start of its cells without wrap, or, when
// bFromCurrent and the current cell lies in them, from the cell after it
// round to it. FALSE when the scope's row or column does not exist.
bool PlanWalk(const CVDRGridCtrl& grid, const CGridFindScope& scope, BOOL bFromCurrent, CFindWalk& walk)
{
    const int nRows = grid.GetRowCount();
    CVDRGridItemRef idCur;
    const CVDRGridRow* pCurRow = bFromCurrent ? grid.GetCurrentCell(idCur) : nullptr;
    const bool bCurrent = pCurRow != nullptr;
    switch (scope.nScope)
    {
    case FindScopeAllFields:
        walk.nFirstRow = 0;
        walk.nLastRow = nRows - 1;
        if (bCurrent)
        {
            walk.nStartRow = idCur.m_nRow;
            walk.nStartColumn = idCur.m_nColumn + 1;
        }
        break;
    case FindScopeRow:
        if (scope.nRow < 0 || scope.nRow >= nRows)
            return false;
        walk.nFirstRow = walk.nLastRow = walk.nStartRow = scope.nRow;
        if (bCurrent && idCur.m_nRow != scope.nRow)
            return PlanWalk(grid, scope, FALSE, walk);
        if (bCurrent)
            walk.nStartColumn = idCur.m_nColumn + 1;
        break;
    case FindScopeColumn:
        if (scope.nColumn < 0 || scope.nColumn >= grid.GetColumnCount() || nRows == 0)
            return false;
        walk.nFirstRow = 0;
        walk.nLastRow = nRows - 1;
        walk.nOnlyColumn = scope.nColumn;
        if (bCurrent && idCur.m_nColumn != scope.nColumn)
            return PlanWalk(grid, scope, FALSE, walk);
        if (bCurrent)
            walk.nStartRow = idCur.m_nRow + 1;
        break;
    default:
        return false;
    }
    if (bCurrent)
    {
        walk.bWrap = true;
        walk.idStop = idCur;
    }
    return true;
}

CCellTextMatcher MakeMatcher(const CString& strFind, BOOL bMatchCase, BOOL bMatchCell)
{
    return CCellTextMatcher(ViewOf(strFind), bMatchCase != FALSE, bMatchCell != FALSE);
}

// Whether the cell is one of those a search of the scope walks.
bool IsInScope(const CGridFindScope& scope, CVDRGridItemRef id)
{
    switch (scope.nScope)
    {
    case FindScopeAllFields:
        return true;
    case FindScopeRow:
        return id.m_nRow == scope.nRow;
    case FindScopeColumn:
        return id.m_nColumn == scope.nColumn;
    default:
        return false;
    }
}

} // namespace

BOOL CTarvixGridCtrl::MatchCellText(CString strFind, CString strCell, BOOL bMatchCase, BOOL bMatchCell)
{
    return MakeMatcher(strFind, bMatchCase, bMatchCell).Matches(ViewOf(strCell));
}

BOOL CTarvixGridCtrl::Find(const CGridFindScope& scope, const CString& strText, BOOL bFromCurrent, BOOL bMatchCase,
                           BOOL bMatchCell)
{
    SendFindStatus(L"");
    CFindWalk walk;
    if (!PlanWalk(*this, scope, bFromCurrent, walk))
        return FALSE;
    const CCellTextMatcher matcher = MakeMatcher(strText, bMatchCase, bMatchCell);
    const bool bHit = WalkCells(*this, walk, matcher,
                                [this](CVDRGridItemRef id, CVDRGridRow* pRow, CVDRGridItem*)
                                {
                                    SelectCells(id, GSEL_NEW | GSEL_STEP, TRUE);
                                    EnsureVisible(pRow, FALSE);
                                    return true;
                                });
    if (bHit)
        return TRUE;
    ClearSelection(TRUE);
    SendNotFound(strText);
    return FALSE;
}

BOOL CTarvixGridCtrl::FindAll(CString strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell)
{
    return Find(CGridFindScope{FindScopeAllFields, 0, 0}, strText, bFromCurrent, bMatchCase, bMatchCell);
}

BOOL CTarvixGridCtrl::FindInRow(int nRow, CString strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell)
{
    return Find(CGridFindScope{FindScopeRow, nRow, 0}, strText, bFromCurrent, bMatchCase, bMatchCell);
}

BOOL CTarvixGridCtrl::FindInColumn(int nColumn, CString strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell)
{
    return Find(CGridFindScope{FindScopeColumn, 0, nColumn}, strText, bFromCurrent, bMatchCase, bMatchCell);
}

BOOL CTarvixGridCtrl::ReplaceInCurrentItem(const CGridFindScope& scope, const CString& strFind,
                                           const CString& strReplace, BOOL bMatchCase, BOOL bMatchCell)
{
    CVDRGridItemRef idCur;
    GetCurrentCell(idCur);
    CVDRGridItem* pItem = idCur.m_nRow >= 0 && idCur.m_nColumn >= 0 ? GetCurrentItem() : nullptr;
    if (pItem == nullptr || !IsInScope(scope, idCur))
        return FALSE;
    const CCellTextMatcher matcher = MakeMatcher(strFind, bMatchCase, bMatchCell);
    CString strHolder;
    if (!matcher.Matches(GetShownCellText(pItem, strHolder)))
        return FALSE;
    // A cell of another type keeps its value.
    std::wstring strResult;
    if (pItem->GetType() == VT_BSTR && matcher.Replace(pItem->GetTextValue(), ViewOf(strReplace), strResult))
        pItem->SetText(strResult, TRUE);
    return TRUE;
}

int CTarvixGridCtrl::ReplaceAll(const CGridFindScope& scope, const CString& strFind, const CString& strReplace,
                                BOOL bMatchCase, BOOL bMatchCell)
{
    SelectCells(CVDRGridItemRef(-1, -1), 0, TRUE);
    SendFindStatus(L"");
    CFindWalk walk;
    if (!PlanWalk(*this, scope, FALSE, walk))
        return 0;
    const CCellTextMatcher matcher = MakeMatcher(strFind, bMatchCase, bMatchCell);
    int nChanged = 0;
    CVDRGridRow* pLastRow = nullptr;
    {
        // Every cell changed so far goes back as it was when the pass fails.
        CVDRGridChange change(*this);
        std::wstring strResult;
        WalkCells(*this, walk, matcher,
                  [&](CVDRGridItemRef, CVDRGridRow* pRow, CVDRGridItem* pItem)
                  {
                      if (pItem->GetType() == VT_BSTR &&
                          matcher.Replace(pItem->GetTextValue(), ViewOf(strReplace), strResult))
                          change.SetText(pItem, strResult);
                      pLastRow = pRow;
                      ++nChanged;
                      return false;
                  });
        change.Commit();
    }
    // Where the replacing searches one by one would leave the grid: the last
    // hit scrolled into view, then a search that finds nothing.
    if (pLastRow != nullptr)
        EnsureVisible(pLastRow, FALSE);
    ClearSelection(TRUE);
    if (nChanged == 0)
        SendNotFound(strFind);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return nChanged;
}
