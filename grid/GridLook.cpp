// Look settings of the grid: header and row header, the colour scheme and
// the brushes and pens made from it, and the small overridable accessors
// and hooks with their default answers.
#include "grid/VDRGridCtrl.h"

#include "kit/KitGridColors.h"

#include <cstring>

namespace
{
// All bits set marks a scheme colour as unset: ApplyColors then leaves that brush without a
// handle, and a pen falls back to KitGetGridLineColor().
const COLORREF kNoColor = static_cast<COLORREF>(-1);
} // namespace

// ---------------------------------------------------------------------------
// Header, row header and look

void CVDRGridCtrl::ShowHeader()
{
    // Any in-place edit of the current row is ended before the header flags change and the layout
    // is recalculated.
    if (CVDRGridRow* pRow = GetCurrentRow())
        pRow->EndEdit();
    // The flags are forced to VDRGRID_HEADER_MOVE_ITEMS alone, so a hide-items flag set earlier is
    // cleared and CanHideColumn answers FALSE afterwards. It counts as a change if the header was
    // hidden or had any other flags.
    const BOOL bChanged = !m_bHeader || m_dwHeaderFlags != VDRGRID_HEADER_MOVE_ITEMS;
    m_bHeader = TRUE;
    m_dwHeaderFlags = VDRGRID_HEADER_MOVE_ITEMS;
    OnLookSet(bChanged, TRUE);
}

void CVDRGridCtrl::ShowRowHeader(BOOL bShow, DWORD dwFlags, int nWidth)
{
    // A change in any one of the three values counts. The layout is always recalculated here
    // because the row header width changes where the list area starts.
    const BOOL bChanged = m_bRowHeader != bShow || m_dwRowHeaderFlags != dwFlags || m_nRowHeaderWidth != nWidth;
    m_bRowHeader = bShow;
    m_dwRowHeaderFlags = dwFlags;
    m_nRowHeaderWidth = nWidth;
    OnLookSet(bChanged, TRUE);
}

void CVDRGridCtrl::HighlightSortedColumn(BOOL bHighlight)
{
    const BOOL bChanged = m_bHighlightSortedColumn != bHighlight;
    m_bHighlightSortedColumn = bHighlight;
    // A highlight changes only the painting, so no layout pass is asked for.
    OnLookSet(bChanged, FALSE);
}

void CVDRGridCtrl::SetColorScheme(const CVDRGridColorScheme& scheme)
{
    // The two schemes are compared byte by byte. ApplyColors runs either way, so the brushes and
    // pens are recreated even when nothing differs.
    const BOOL bChanged = std::memcmp(&m_ColorScheme, &scheme, sizeof scheme) != 0;
    m_ColorScheme = scheme;
    ApplyColors();
    OnLookSet(bChanged, FALSE);
}

void CVDRGridCtrl::OnLookSet(BOOL bChanged, BOOL bLayout)
{
    // Held, a setting that is already there costs nothing; otherwise every
    // setter lays out and paints as it always did.
    if (IsUpdateHeld() && !bChanged)
        return;
    // Only the header and row header setters pass TRUE. Colour and highlight changes skip
    // RecalcLayout and only repaint.
    if (bLayout)
        RecalcLayout();
    RedrawNow();
}

void CVDRGridCtrl::ApplyColors()
{
    // A CBrush holds one handle, so any old brush is deleted before a new one is made. For
    // kNoColor the brush stays empty, and code that draws with it must check GetSafeHandle().
    auto makeBrush = [](CBrush& brush, COLORREF color)
    {
        if (brush.GetSafeHandle() != nullptr)
            brush.DeleteObject();
        if (color != kNoColor)
            brush.CreateSolidBrush(color);
    };
    makeBrush(m_brBackground, m_ColorScheme.m_clrBackground);
    makeBrush(m_brGroupRow, m_ColorScheme.m_GroupRow.m_clrBackground);
    makeBrush(m_brSelection, m_ColorScheme.m_Selection.m_clrBackground);

    auto makePen = [](CPen& pen, COLORREF color)
    {
        if (pen.GetSafeHandle() != nullptr)
            pen.DeleteObject();
        // Unlike the brushes, a pen is always created, so line drawing never meets an empty pen.
        pen.CreatePen(PS_SOLID, 1, color != kNoColor ? color : KitGetGridLineColor());
    };
    makePen(m_penHorzLine, m_ColorScheme.m_clrHorzLine);
    makePen(m_penVertLine, m_ColorScheme.m_clrVertLine);
}

// ---------------------------------------------------------------------------
// Accessors and hooks with their default answers

CVDRGridColumnsInfo& CVDRGridCtrl::GetColumnsInfo()
{
    return m_Columns;
}

BOOL CVDRGridCtrl::IsSorted() const
{
    // One sort column is enough to count as sorted.
    return m_Columns.GetSortColumns().GetCount() > 0;
}

BOOL CVDRGridCtrl::IsSortedOrGrouped() const
{
    return IsSorted() || m_Columns.GetGroupColumnCount() > 0;
}

const CList<CVDRGridRow*, CVDRGridRow*>& CVDRGridCtrl::GetDisplayRows() const
{
    // Only a sorted or grouped grid shows m_lstDisplayRows. Otherwise the plain m_lstRows is
    // shown, so m_lstDisplayRows is not consulted in that state.
    return IsSortedOrGrouped() ? m_lstDisplayRows : m_lstRows;
}

BOOL CVDRGridCtrl::IsSortedColumnHighlighted() const
{
    return m_bHighlightSortedColumn;
}

BOOL CVDRGridCtrl::CanHideColumn(int)
{
    // Defaults to FALSE after ShowHeader, which keeps only the move-items flag.
    return (m_dwHeaderFlags & VDRGRID_HEADER_HIDE_ITEMS) != 0;
}

BOOL CVDRGridCtrl::CanMoveColumn(int, int)
{
    return TRUE;
}

BOOL CVDRGridCtrl::HideColumnWhenGrouped(int)
{
    return FALSE;
}

BOOL CVDRGridCtrl::CanGroupByColumn(int)
{
    return TRUE;
}

BOOL CVDRGridCtrl::CanResizeColumnsFromList()
{
    return TRUE;
}

BOOL CVDRGridCtrl::IsEditOnClick() const
{
    return m_bEditOnClick;
}

BOOL CVDRGridCtrl::CanEdit() const
{
    return !m_bReadOnly;
}

BOOL CVDRGridCtrl::ValidateEdit(CVDRGridRow*)
{
    return TRUE;
}

int CVDRGridCtrl::GetGroupIndent() const
{
    // One row height of indent per group column. For example, 2 group columns with rows 20 px high
    // give 40 px.
    return m_Columns.GetGroupColumnCount() * m_nRowHeight;
}

int CVDRGridCtrl::GetRowHeight() const
{
    return m_nRowHeight;
}

BOOL CVDRGridCtrl::IsSelectionFrameShown() const
{
    // In whole-row selection the frame is never shown, whatever m_bShowSelectionFrame says.
    return m_bShowSelectionFrame && !m_bWholeRowSelection;
}

BOOL CVDRGridCtrl::HasRowCaptions() const
{
    return FALSE;
}

int CVDRGridCtrl::GetHeaderImageIndex(int, BOOL)
{
    // -1 means the header has no image.
    return -1;
}

int CVDRGridCtrl::GetRowGroupKey(CVDRGridRow*, int)
{
    // -1 is the default key, the same for every row and column.
    return -1;
}

CString CVDRGridCtrl::GetRowGroupText(int, int)
{
    return CString();
}

void CVDRGridCtrl::OnCurrentRowChanged(CVDRGridRow*, CVDRGridRow*) {}

void CVDRGridCtrl::OnVertScrollChanged(int, int) {}

void CVDRGridCtrl::OnHeaderDividerDblClick(int) {}

void CVDRGridCtrl::OnHeaderClick(int) {}

void CVDRGridCtrl::OnHeaderAreaClick(int, CRect) {}

void CVDRGridCtrl::OnLayoutChanged() {}

CRect& CVDRGridCtrl::GetCustomAreaRect(CRect& rect)
{
    // By default there is no custom area. The caller's rectangle is emptied and returned so the
    // call can be used in an expression.
    rect.SetRectEmpty();
    return rect;
}

void CVDRGridCtrl::OnCustomHook1() {}

void CVDRGridCtrl::OnCustomHook2() {}

BOOL CVDRGridCtrl::IsCustomHookEnabled()
{
    return TRUE;
}
