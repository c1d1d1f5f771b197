// CVDRGridColorItem: the colour cell's text form, drawing, printing, masked
// editor and colour pop-up, and the grid's side of the pop-up.
#include "grid/VDRGridColorItem.h"

#include "grid/GridInputHelpers.h"
#include "grid/VDRGridCtrl.h"
#include "kit/KitColorPopup.h"
#include "framework/GdiScopes.h"
#include "kit/KitMaskEdit.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <utility>

// Registered for dynamic creation, so the grid can make the cell from its runtime class when a
// column names this class.
IMPLEMENT_DYNCREATE(CVDRGridColorItem, CVDRGridItem)

namespace
{
// The stored value for the automatic colour. All its bits are set, so no RGB(...) result, whose
// top byte is 0, can equal it.
constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);

// The value of one hexadecimal digit in either case, or -1 for any other character. The
// terminating null also gives -1, which stops VDRScanColorHex's digit loop at the end of the text.
int HexDigit(WCHAR ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

// Builds a VT_I4 VARIANT holding the COLORREF's bits: kAutomatic becomes lVal -1, and GetColor's
// cast turns it back into kAutomatic.
VARIANT ColorValue(COLORREF color)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(color);
    return value;
}
} // namespace

CString VDRFormatColorHex(COLORREF color)
{
    CString str;
    // Each macro yields one byte, so %02x always gives two digits and the text is always six
    // characters.
    str.Format(L"%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return str;
}

COLORREF VDRScanColorHex(LPCWSTR lpszText)
{
    int fields[3] = {0, 0, 0};
    // A null text reads as empty, which gives black.
    LPCWSTR p = lpszText != nullptr ? lpszText : L"";
    for (int& field : fields)
    {
        // Blanks are skipped before a field but end one: "abcdef" reads as ab, cd, ef; "1 2 3" as
        // RGB(1, 2, 3); "12345" as 0x12, 0x34, 0x05.
        while (*p != L'\0' && std::iswspace(*p))
            ++p;
        int nDigits = 0;
        for (; nDigits < 2 && HexDigit(*p) >= 0; ++p, ++nDigits)
            field = field * 16 + HexDigit(*p);
        // A field with no digits stops the loop; it and the later fields keep the 0 they started
        // with.
        if (nDigits == 0)
            break;
    }
    // Each field has at most two digits, so it stays within 0..0xff as RGB expects.
    return RGB(fields[0], fields[1], fields[2]);
}

// ---------------------------------------------------------------------------

CVDRGridColorItem::CVDRGridColorItem()
    : m_crValue(kAutomatic), m_crAutomatic(RGB(0, 0, 0)), m_bSystemColorDialog(FALSE), m_pColorPopup(nullptr),
      m_nPaletteColumns(5)
{
    // The cell starts automatic both in m_crValue and in its value, so GetColor reads -1 before
    // any SetColor.
    SetValue(ColorValue(kAutomatic), FALSE);
    SetFlags(GRID_ITEM_HAS_LIST);
}

CVDRGridColorItem::~CVDRGridColorItem()
{
    // A pop-up left open goes with its cell, silently: the grid may be on
    // its way out too.
    if (CColorPopup* pPopup = std::exchange(m_pColorPopup, nullptr))
    {
        // The bar's target is cleared before the window goes, so the closing pop-up no longer
        // addresses the grid, whose handlers act on the current cell.
        pPopup->GetColorBar().SetTarget(nullptr);
        pPopup->DestroyWindow();
    }
}

COLORREF CVDRGridColorItem::GetColor() const
{
    const CVDRGridValue value = GetValue();
    // A value of any other type falls back to m_crValue.
    return value.GetType() == VT_I4 ? static_cast<COLORREF>(value.Get().lVal) : m_crValue;
}

COLORREF CVDRGridColorItem::GetDrawnColor() const
{
    const COLORREF color = GetColor();
    // With the defaults, an automatic cell is drawn black, since m_crAutomatic starts as RGB(0, 0,
    // 0).
    return color == kAutomatic ? m_crAutomatic : color;
}

void CVDRGridColorItem::SetColor(COLORREF color)
{
    // The value is set first and m_crValue second, so both hold the new colour before anything is
    // redrawn.
    ReplaceValue(ColorValue(color));
    m_crValue = color;
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr)
    {
        CRect rect = GetRect();
        // The top and bottom pixel rows of the cell stay out of the repaint.
        rect.DeflateRect(0, 1);
        pGrid->InvalidateRect(rect, TRUE);
        // The repaint happens at once unless the grid has immediate updates off; then it waits for
        // the next paint.
        if (!pGrid->IsImmediateUpdateOff())
            pGrid->UpdateWindow();
    }
    SetTextStale();
    CWnd* pEdit = GetEditWnd();
    // An open editor is given the new text at once, so it does not go on showing the old colour.
    if (IsEditing() && pEdit != nullptr)
        pEdit->SetWindowText(GetDisplayText());
}

CString CVDRGridColorItem::FormatValue()
{
    return VDRFormatColorHex(GetColor());
}

// ---------------------------------------------------------------------------
// Drawing and printing: the square, then the text right of it

void CVDRGridColorItem::DrawValue(CDC* pDC, CRect rect)
{
    // The square is as wide as the cell is high; the base class draws the text in the rest of the
    // cell, to its right.
    const int nSide = rect.Height();
    CRect rectText = rect;
    rectText.left += nSide;
    CVDRGridItem::DrawValue(pDC, rectText);

    CRect rectSquare(rect.left, rect.top, rect.left + nSide, rect.bottom);
    // One pixel in on every side, then one more on the left and top. A 16-pixel cell at (0,0)
    // gives the square (2,2)-(15,15).
    rectSquare.DeflateRect(1, 1);
    rectSquare.left++;
    rectSquare.top++;
    CBrush brush(GetDrawnColor());
    pDC->FillRect(rectSquare, &brush);
    // The same colour for both sides of Draw3dRect gives a plain black border.
    pDC->Draw3dRect(rectSquare, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CVDRGridColorItem::PrintValue(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    // Without a grid there is no print scale, so nothing is printed, not even the text.
    if (pGrid == nullptr)
        return;
    const int nSide = rect.Height();
    CRect rectText = rect;
    rectText.left += nSide;
    CVDRGridItem::PrintValue(pDC, rectText);

    // One screen pixel of margin, in printer pixels.
    const CVDRGridPrintInfo& info = pGrid->GetPrintState().m_Info;
    CRect rectSquare(rect.left, rect.top, rect.left + nSide, rect.bottom);
    rectSquare.DeflateRect(info.m_nScaleX, info.m_nScaleY);
    rectSquare.left += info.m_nScaleX;
    rectSquare.top += info.m_nScaleY;
    // Normalised so that a square deflated past its size does not turn inside out. It is then
    // clipped to the printed area; an empty result leaves only the text, which was already
    // printed.
    rectSquare.NormalizeRect();
    rectSquare.IntersectRect(rectSquare, info.m_rectPrinted);
    if (rectSquare.IsRectEmpty())
        return;
    CBrush brush(GetDrawnColor());
    pDC->FillRect(rectSquare, &brush);
    // The border uses the grid's vertical line pen, which the scope deselects on return.
    CSelectObjectScope pen(pDC, &pGrid->GetVertLinePen());
    pDC->MoveTo(rectSquare.left, rectSquare.top);
    pDC->LineTo(rectSquare.right, rectSquare.top);
    pDC->LineTo(rectSquare.right, rectSquare.bottom);
    pDC->LineTo(rectSquare.left, rectSquare.bottom);
    pDC->LineTo(rectSquare.left, rectSquare.top);
}

CRect CVDRGridColorItem::GetValueRect()
{
    // The value area starts past the square, like the text rectangle in DrawValue.
    CRect rect = GetRect();
    rect.left += rect.Height();
    return rect;
}

// ---------------------------------------------------------------------------
// The masked editor

void CVDRGridColorItem::CalcEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    const CRect rectCell = GetRect();
    rectEdit = rectCell;
    if (pGrid != nullptr)
        rectEdit.right = std::max(rectEdit.left, std::min(rectEdit.right, pGrid->GetListRect().right));
    rectEdit.DeflateRect(0, 2);
    // Past the colour square, where the drawn text starts.
    rectEdit.left += rectCell.Height() + 4 - (pGrid != nullptr ? pGrid->GetEditLeftMargin() : 0);
    // The button rectangle is worked out first, so the edit stops one pixel before the drop-down
    // button, or one pixel before the cell's right edge when there is no button.
    CalcButtonRect();
    const CRect rectButton = GetButtonRect();
    rectEdit.right = rectButton.IsRectEmpty() ? rectEdit.right - 1 : rectButton.left - 1;
    // A colour has no spin control.
    rectSpin.SetRectEmpty();
}

BOOL CVDRGridColorItem::BeginInPlaceEdit(LPPOINT /*pt*/)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return FALSE;
    // An editor still open would be lost with its window: close it first.
    if (IsEditing() || GetEditWnd() != nullptr)
        EndInPlaceEdit();

    CRect rectEdit;
    CRect rectSpin;
    CalcEditRect(rectEdit, rectSpin);
    // Six input positions shown blank while empty, each a hexadecimal digit.
    auto pEdit = std::make_unique<CKitMaskEdit>();
    pEdit->EnableMask(L"AAAAAA", L"      ", L' ');
    pEdit->SetValidChars(L"01234567890ABCDEFabcdef");
    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    // A disabled cell still opens its editor, but read-only.
    if (!IsEnabled())
        dwStyle |= ES_READONLY;
    // If Create fails, the unique_ptr deletes the edit and the cell is not marked as editing.
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, 1))
        return FALSE;
    // Once the window exists, the cell's in-place windows hold the edit.
    CWnd* pEditWnd = pEdit.release();
    SetInPlaceWindows(pEditWnd, nullptr, nullptr);
    pEditWnd->SetWindowText(FormatValue());
    // The edit takes the grid's font.
    pEditWnd->SendMessage(WM_SETFONT, static_cast<WPARAM>(pGrid->SendMessage(WM_GETFONT)), TRUE);
    pEditWnd->SetFocus();
    SetEditing(TRUE);
    return TRUE;
}

BOOL CVDRGridColorItem::CommitInPlaceEdit()
{
    CWnd* pEdit = GetEditWnd();
    // With no editor window there is nothing to commit, and the commit succeeds.
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return TRUE;
    CString strText;
    pEdit->GetWindowText(strText);
    // The text as shown stores nothing: an automatic colour stays automatic
    // rather than turning into the white its text reads as.
    if (strText == FormatValue() || !IsEditingAllowed())
        return TRUE;
    // Only a real change notifies. "FFFFFF" typed over "ffffff" differs as text, but it scans to
    // the same colour, so NotifyChanged is not called.
    const COLORREF crBefore = GetColor();
    SetColor(VDRScanColorHex(strText));
    if (GetColor() != crBefore)
        NotifyChanged();
    // A colour edit is never refused: what does not read is 0.
    return TRUE;
}

BOOL CVDRGridColorItem::CanEndEditOnFocus(CWnd* pNewFocus)
{
    // The edit survives the focus moving into the pop-up, and a loss of
    // the focus to no window while no pop-up is open.
    const HWND hNew = pNewFocus != nullptr ? pNewFocus->GetSafeHwnd() : nullptr;
    const HWND hPopup = m_pColorPopup != nullptr ? m_pColorPopup->GetSafeHwnd() : nullptr;
    if (hNew == hPopup)
        return FALSE;
    // Anything else ends the edit: another window outside the pop-up, or a loss of focus to no
    // window while the pop-up is open.
    return hPopup == nullptr || hNew == nullptr || !::IsChild(hPopup, hNew);
}

BOOL CVDRGridColorItem::CanCommitEdit()
{
    // While the pop-up is open the edit is not committed; a choice made in the pop-up arrives
    // through the grid's OnColorSelected.
    return m_pColorPopup == nullptr;
}

// ---------------------------------------------------------------------------
// The pop-up

void CVDRGridColorItem::ShowDropDown()
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    // Only one pop-up at a time: ShowDropDown does nothing while one is open.
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr || m_pColorPopup != nullptr)
        return;
    SetButtonPressed(TRUE);
    Redraw();
    // The pop-up takes the mouse from here on.
    ReleaseCaptureOf(pGrid);

    // The palette, the current colour, the column count and the automatic colour are read at each
    // opening, so changes to the public fields show the next time.
    auto pPopup = std::make_unique<CColorPopup>(m_arrPalette, GetColor(), m_nPaletteColumns, m_crAutomatic);
    m_pColorPopup = pPopup.get();
    // The pop-up is given the address of m_pColorPopup, the pointer that the destructor,
    // CanCommitEdit and CanEndEditOnFocus test.
    pPopup->ClearOnClose(&m_pColorPopup);
    CKitColorBar& bar = pPopup->GetColorBar();
    // Choices go to the grid, whose OnColorSelected applies them to its current cell.
    bar.SetTarget(pGrid);
    if (!m_strOtherLabel.IsEmpty())
        bar.EnableOtherButton(m_strOtherLabel, m_bSystemColorDialog);
    if (!m_strAutoLabel.IsEmpty())
        bar.EnableAutomaticButton(m_strAutoLabel, m_crAutomatic);

    const CRect rectCell = GetRect();
    const CRect rectButton = GetButtonRect();
    // The pop-up opens one pixel below the button (or below the cell when there is no button) and
    // one pixel in from the cell's left, in screen coordinates.
    CPoint pt(rectCell.left + 1, (rectButton.IsRectEmpty() ? rectCell.bottom : rectButton.bottom) + 1);
    pGrid->ClientToScreen(&pt);
    if (!pPopup->Create(pGrid, pt))
    {
        // Nothing opened: the button comes up again.
        m_pColorPopup = nullptr;
        SetButtonPressed(FALSE);
        Redraw();
        return;
    }
    pPopup.release()->GetColorBar().SetFocus(); // the pop-up deletes itself when closed
}

void CVDRGridColorItem::ForgetColorPopup()
{
    // The pointer is only cleared, not destroyed, because the pop-up deletes itself.
    m_pColorPopup = nullptr;
    SetButtonPressed(FALSE);
    Redraw();
}

// ---------------------------------------------------------------------------
// The grid's side of the pop-up: it acts on the current cell

namespace
{
CVDRGridColorItem* CurrentColorItem(CVDRGridCtrl* pGrid)
{
    // The handlers act on the grid's current cell, not on the cell that opened the pop-up. A
    // current cell of any other class is ignored.
    CVDRGridItem* pItem = pGrid->GetCurrentItem();
    return pItem != nullptr && pItem->IsKindOf(RUNTIME_CLASS(CVDRGridColorItem))
               ? static_cast<CVDRGridColorItem*>(pItem)
               : nullptr;
}
} // namespace

void CVDRGridCtrl::OnColorSelected(COLORREF color)
{
    CVDRGridColorItem* pItem = CurrentColorItem(this);
    if (pItem == nullptr)
        return;
    const COLORREF crBefore = pItem->GetColor();
    pItem->SetColor(color);
    if (pItem->GetColor() != crBefore)
        pItem->NotifyChanged();
    // An editor still open is committed as well, after the colour has been stored and shown in it.
    if (pItem->IsEditing() && pItem->GetEditWnd() != nullptr)
        pItem->CommitInPlaceEdit();
}

void CVDRGridCtrl::OnColorPopupClosed()
{
    CVDRGridColorItem* pItem = CurrentColorItem(this);
    if (pItem == nullptr)
        return;
    pItem->ForgetColorPopup();
    // The focus goes back to the editor only if it is still open.
    if (CWnd* pEdit = pItem->GetEditWnd(); pEdit != nullptr && pItem->IsEditing())
        pEdit->SetFocus();
    KeepMouseForEditor();
}
