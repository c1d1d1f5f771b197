// Column widths that follow the texts: AutoSizeColumns for every column,
// and the header divider double click for one.
#include "app/TarvixGridCtrl.h"

#include "app/AutoSizeWidths.h"
#include "app/CellOutputText.h"

#include "framework/GdiScopes.h"
#include "grid/VDRGridRow.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
const int kTextMargin = 20;   // added to every measured text width
const int kViewTolerance = 5; // rows this far outside the list still count as in view

// Text widths in a client device context of the grid with its font selected.
// A text of printable ASCII is measured by adding up the advance of each
// character, taken once from the font: a GDI call per text is most of the
// time of auto-sizing a file of many columns. Text extents add up character
// by character (GDI applies no kerning to them); the table is used only when
// a probe of all its characters measures the same as their sum. Any other
// text is measured whole, once: the same text (a file of many columns
// repeats its words) gives the same extent in the same context.
class CTextWidths
{
public:
    explicit CTextWidths(CVDRGridCtrl* pGrid) : m_dc(pGrid), m_font(pGrid->SelectGridFont(&m_dc))
    {
        WCHAR szProbe[kAsciiCount];
        int nSum = 0;
        for (int i = 0; i < kAsciiCount; ++i)
        {
            szProbe[i] = static_cast<WCHAR>(kFirstAscii + i);
            m_anAdvance[i] = m_dc.GetTextExtent(&szProbe[i], 1).cx;
            nSum += m_anAdvance[i];
        }
        m_bAdditive = m_dc.GetTextExtent(szProbe, kAsciiCount).cx == nSum;
    }

    // The text's width plus the margin.
    int Width(std::wstring_view text) { return (text.empty() ? 0 : TextWidth(text)) + kTextMargin; }
    int Width(const CString& strText) { return Width(ViewOf(strText)); }

private:
    static const int kFirstAscii = 0x20;
    static const int kAsciiCount = 0x7F - kFirstAscii;
    // Measured texts kept: enough for the words of any file, bounded for a
    // file whose every cell differs.
    static const size_t kMaxRemembered = 65536;
    static const size_t kMaxRememberedLength = 256;

    struct CHash
    {
        using is_transparent = void;
        size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
    };

    int TextWidth(std::wstring_view text)
    {
        if (m_bAdditive)
        {
            int nWidth = 0;
            size_t i = 0;
            for (; i < text.size(); ++i)
            {
                const unsigned nIndex = static_cast<unsigned>(text[i]) - kFirstAscii;
                if (nIndex >= static_cast<unsigned>(kAsciiCount))
                    break;
                nWidth += m_anAdvance[nIndex];
            }
            if (i == text.size())
                return nWidth;
        }
        const auto found = m_measured.find(text);
        if (found != m_measured.end())
            return found->second;
        const int nWidth = m_dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx;
        if (m_measured.size() < kMaxRemembered && text.size() <= kMaxRememberedLength)
            m_measured.emplace(text, nWidth);
        return nWidth;
    }

    CClientDC m_dc;
    CSelectObjectScope m_font; // after m_dc: deselected before the context goes
    int m_anAdvance[kAsciiCount];
    BOOL m_bAdditive = FALSE;
    std::unordered_map<std::wstring, int, CHash, std::equal_to<>> m_measured;
};

// The rows wholly inside the list area (give or take the tolerance), in
// display order: the walk passes over the rows above and stops at the first
// row below.
std::vector<CVDRGridRow*> CollectRowsInView(const CVDRGridCtrl& grid)
{
    const CList<CVDRGridRow*, CVDRGridRow*>& lstRows = grid.GetDisplayRows();
    const INT_PTR nMaxRows = grid.GetStorageRows().GetCount();
    const int nTop = grid.GetListRect().top - kViewTolerance;
    const int nBottom = grid.GetListRect().bottom + kViewTolerance;
    std::vector<CVDRGridRow*> inView;
    INT_PTR nWalked = 0;
    for (POSITION pos = lstRows.GetHeadPosition(); pos != nullptr && nWalked < nMaxRows; ++nWalked)
    {
        CVDRGridRow* pRow = lstRows.GetNext(pos);
        if (pRow == nullptr)
            continue;
        const CRect rect = pRow->GetRect();
        if (rect.IsRectEmpty())
            continue; // not shown
        if (rect.top >= nTop && rect.bottom <= nBottom)
            inView.push_back(pRow);
        else if (!inView.empty())
            break;
    }
    return inView;
}

// The widest cell text of a column among the rows in view, margin included;
// 0 when none of them has a cell there.
int GetWidestInView(CTextWidths& widths, const std::vector<CVDRGridRow*>& inView, int nColumn)
{
    int nWidest = 0;
    CString strHolder;
    for (CVDRGridRow* pRow : inView)
    {
        if (CVDRGridItem* pItem = pRow->GetItem(nColumn))
            nWidest = std::max(nWidest, widths.Width(GetShownCellText(pItem, strHolder)));
    }
    return nWidest;
}
} // namespace

void CTarvixGridCtrl::AutoSizeColumns()
{
    const int nColumns = GetColumnCount();
    if (nColumns <= 0)
        return;

    const std::vector<CVDRGridRow*> inView = CollectRowsInView(*this);
    std::vector<CAutoSizeColumn> measured;
    measured.reserve(static_cast<size_t>(nColumns));
    {
        CTextWidths measure(this);
        for (int i = 0; i < nColumns; ++i)
            measured.push_back({measure.Width(GetColumnName(i)),
                                std::as_const(*this).GetColumnsInfo().GetColumnWidth(i),
                                GetWidestInView(measure, inView, i)});
    }

    const std::vector<int> widths = AutoSizeWidths(measured, GetListRect().Width());
    for (int i = 0; i < nColumns; ++i)
        SetColumnWidth(i, widths[static_cast<size_t>(i)]);
    RecalcLayout();
}

void CTarvixGridCtrl::OnHeaderDividerDblClick(int nColumn)
{
    if (!std::as_const(*this).GetColumnsInfo().IsValidColumn(nColumn))
        return;
    const int nOld = std::as_const(*this).GetColumnsInfo().GetColumnWidth(nColumn);
    int w = 0;
    {
        CTextWidths measure(this);
        const int nHeader = measure.Width(GetColumnName(nColumn));
        w = FitColumnWidth(nHeader, GetWidestInView(measure, CollectRowsInView(*this), nColumn));
    }
    if (w != 0 && w != nOld)
    {
        SetColumnWidth(nColumn, w);
        RecalcLayout();
    }
}
