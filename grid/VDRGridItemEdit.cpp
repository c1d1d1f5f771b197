// CVDRGridItem: the cell's side of in-place editing: which editor windows a
// cell gets, where they go, how typing and the option list change the value,
// and how the edited text is written back through the cell's own parsing.
// An editor closed without a change leaves the value as it is, also where
// the editor cannot show it as it is (a NUL, a masked edit's template).
#include "grid/VDRGridCtrl.h"
#include "grid/GridInputHelpers.h"
#include "grid/HMXEdit.h"
#include "kit/KitMaskEdit.h"
#include "kit/KitSpinButtonCtrl.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace
{
// The light yellow of a plain in-place editor, focused or not.
constexpr COLORREF kEditorBack = RGB(255, 229, 153);

// Types edited as text: typing replaces the text, the cursor is an I-beam.
bool IsTypedAsText(VARTYPE vt)
{
    switch (vt)
    {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_BSTR:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

CString WindowText(CWnd* pWnd)
{
    CString strText;
    pWnd->GetWindowText(strText);
    return strText;
}

// Pulls [nLow, nHigh] into [nMin, nMax] without letting it turn over.
void ClampSpan(LONG& nLow, LONG& nHigh, LONG nMin, LONG nMax)
{
    if (nLow < nMin)
        nLow = std::min(nMin, nHigh);
    if (nHigh > nMax)
        nHigh = std::max(nMax, nLow);
}

// The characters that may stand for a NUL in an editor: the symbol for a
// NUL first, then the characters of private use.
constexpr WCHAR kNulSymbol = 0x2400;
constexpr WCHAR kFirstPrivate = 0xE000;
constexpr WCHAR kLastPrivate = 0xF8FF;

WCHAR UpperChar(WCHAR ch)
{
    // CharUpperW takes a single character in the low word of the pointer.
    return static_cast<WCHAR>(
        reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
}
} // namespace

WCHAR VDRNulStandIn(const CString& strText)
{
    LPCWSTR pch = strText.GetString();
    LPCWSTR pEnd = pch + strText.GetLength();
    if (std::find(pch, pEnd, L'\0') == pEnd)
        return 0;
    // Bit 0 the symbol, then one bit for each character of private use.
    std::bitset<kLastPrivate - kFirstPrivate + 2> used;
    for (; pch != pEnd; ++pch)
    {
        if (*pch == kNulSymbol)
            used.set(0);
        else if (*pch >= kFirstPrivate && *pch <= kLastPrivate)
            used.set(*pch - kFirstPrivate + 1);
    }
    for (size_t i = 0; i < used.size(); i++)
        if (!used.test(i))
            return i == 0 ? kNulSymbol : static_cast<WCHAR>(kFirstPrivate + i - 1);
    return 0;
}

// ---------------------------------------------------------------------------
// Opening and closing

BOOL CVDRGridItem::BeginInPlaceEdit(LPPOINT /*pt*/)
{
    if (!IsEditable())
        return FALSE;
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return FALSE;
    // An editor still open would be lost with its window: close it first.
    if (m_bEditing || GetEditWnd() != nullptr)
        EndInPlaceEdit();

    CRect rectEdit;
    CRect rectSpin;
    CalcEditRect(rectEdit, rectSpin);
    BOOL bDefaultFormat = FALSE;
    CWnd* pEdit = CreateInPlaceEdit(rectEdit, bDefaultFormat);
    if (pEdit == nullptr)
        return FALSE;
    CVDRGridItemExtra& extra = Extra();
    extra.m_pEditWnd = pEdit;
    extra.m_chEditorNul = 0;
    if (bDefaultFormat)
    {
        CString strShown = FormatValue();
        extra.m_chEditorNul = VDRNulStandIn(strShown);
        if (extra.m_chEditorNul != 0)
            strShown.Replace(L'\0', extra.m_chEditorNul);
        else if (strShown.Find(L'\0') >= 0)
            // No character is left to show the NULs: the text is shown up
            // to the first, and cannot be edited into one without the rest.
            pEdit->SendMessage(EM_SETREADONLY, TRUE);
        pEdit->SetWindowText(strShown);
    }
    // What the editor holds now, which may differ from the text it was
    // given (a masked edit lays it over its template): closed without a
    // change, the editor leaves the value alone.
    extra.m_strEditorText = WindowText(pEdit);

    const WPARAM hFont = static_cast<WPARAM>(pGrid->SendMessage(WM_GETFONT));
    if (GetFlags() & GRID_ITEM_HAS_LIST)
    {
        CRect rectCombo = GetRect();
        rectCombo.left = rectEdit.left - 4;
        if (CComboBox* pCombo = CreateComboBox(pGrid, rectCombo))
        {
            Extra().m_pComboWnd = pCombo;
            pCombo->SendMessage(WM_SETFONT, hFont, TRUE);
            // The list drops from the cell's bottom edge.
            CRect rectWindow;
            pCombo->GetWindowRect(&rectWindow);
            pGrid->ScreenToClient(&rectWindow);
            const CRect rectCell = GetRect();
            const int nTop = rectWindow.top - (rectWindow.Height() - rectCell.Height()) + 1;
            pCombo->SetWindowPos(nullptr, rectWindow.left, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            CStringList& options = Extra().m_lstOptions;
            if (m_value.vt == VT_BOOL)
            {
                options.AddTail(GetTrueText());
                options.AddTail(GetFalseText());
            }
            for (POSITION pos = options.GetHeadPosition(); pos != nullptr;)
                pCombo->AddString(options.GetNext(pos));
        }
    }
    if (GetFlags() & GRID_ITEM_HAS_SPIN)
        Extra().m_pSpinWnd = CreateSpinControl(rectSpin);

    pEdit->SendMessage(WM_SETFONT, hFont, TRUE);
    pEdit->SetFocus();
    m_bEditing = 1;
    return TRUE;
}

BOOL CVDRGridItem::EndInPlaceEdit()
{
    m_bEditing = 0;
    DestroyInPlaceControls();
    return TRUE;
}

void CVDRGridItem::DestroyInPlaceControls()
{
    if (m_pExtra == nullptr)
        return;
    CVDRGridItemExtra& extra = *m_pExtra;
    // Each pointer is cleared before its window goes: destroying a focused
    // editor moves the focus, which may come back here through EndEditItem.
    if (CComboBox* pCombo = extra.m_pComboWnd)
    {
        extra.m_pComboWnd = nullptr;
        pCombo->DestroyWindow();
        delete pCombo;
    }
    if (CWnd* pEdit = extra.m_pEditWnd)
    {
        extra.m_pEditWnd = nullptr;
        pEdit->DestroyWindow();
        delete pEdit;
    }
    extra.m_strEditorText.Empty();
    extra.m_chEditorNul = 0;
    if (CWnd* pSpin = extra.m_pSpinWnd)
    {
        extra.m_pSpinWnd = nullptr;
        pSpin->DestroyWindow();
        delete pSpin;
    }
    if (m_value.vt == VT_BOOL)
        extra.m_lstOptions.RemoveAll();
}

// ---------------------------------------------------------------------------
// Rectangles

void CVDRGridItem::CalcButtonRect()
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    CRect rectButton;
    if (pGrid != nullptr && pGrid->CanEdit())
    {
        const CRect rect = GetRect();
        rectButton.SetRect(rect.right - rect.Height() + 3, rect.top + 1, rect.right, rect.bottom);
    }
    SetButtonRect(rectButton);
}

void CVDRGridItem::CalcEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    const CRect rectCell = GetRect();
    const CRect rectList = pGrid != nullptr ? pGrid->GetListRect() : rectCell;
    rectEdit = rectCell;
    if (GetMergedRange() != nullptr)
    {
        rectEdit = GetMergedRect();
        ClampSpan(rectEdit.top, rectEdit.bottom, rectList.top, rectList.bottom);
    }
    ClampSpan(rectEdit.left, rectEdit.right, rectList.left, rectList.right);
    rectEdit.DeflateRect(0, 2);

    if (GetImage() >= 0 && pGrid != nullptr && pGrid->GetImageList() != nullptr)
    {
        int cx = 0;
        int cy = 0;
        ::ImageList_GetIconSize(pGrid->GetImageList()->GetSafeHandle(), &cx, &cy);
        rectEdit.left += cx;
    }
    // Edited text starts where the drawn text starts.
    rectEdit.left += 3 - (pGrid != nullptr ? pGrid->GetEditLeftMargin() : 0);

    if (HasButton())
    {
        CalcButtonRect();
        rectEdit.right = GetButtonRect().left - 1;
    }
    else
        rectEdit.right--;

    rectSpin.SetRectEmpty();
    if (GetFlags() & GRID_ITEM_HAS_SPIN)
    {
        rectSpin.SetRect(rectEdit.right - rectCell.Height(), rectCell.top + 1, rectEdit.right, rectCell.bottom);
        rectSpin.DeflateRect(0, 1);
        rectEdit.right = rectSpin.left;
    }
}

// ---------------------------------------------------------------------------
// The editor windows

CWnd* CVDRGridItem::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (m_value.vt == VT_EMPTY || pGrid == nullptr)
        return nullptr;
    std::unique_ptr<CEdit> pEdit;
    const CString strMask = GetMask();
    const CString strTemplate = GetTemplate();
    const CString strAllowed = GetAllowedChars();
    if (!strMask.IsEmpty() || !strTemplate.IsEmpty() || !strAllowed.IsEmpty())
    {
        auto pMasked = std::make_unique<CKitMaskEdit>();
        if (!strMask.IsEmpty() && !strTemplate.IsEmpty())
            pMasked->EnableMask(strMask, strTemplate, L' ');
        if (!strAllowed.IsEmpty())
            pMasked->SetValidChars(strAllowed);
        // The window text is the whole text, fixed characters included.
        pMasked->EnableGetMaskedCharsOnly(FALSE);
        pMasked->EnableSetMaskedCharsOnly(FALSE);
        pEdit = std::move(pMasked);
    }
    else
        pEdit.reset(NewInPlaceEditObject());
    if (pEdit == nullptr)
        return nullptr;

    const DWORD dwFlags = GetFlags();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    if (dwFlags & GRID_ITEM_MULTILINE)
        dwStyle |= ES_MULTILINE;
    const bool bWrapped = (dwFlags & GRID_ITEM_MULTILINE) && (dwFlags & GRID_ITEM_WORDWRAP);
    if (GetMergedRange() == nullptr && !bWrapped)
        dwStyle |= ES_AUTOHSCROLL;
    if (!IsEnabled() || !IsEditable())
        dwStyle |= ES_READONLY;
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, 1))
        return nullptr;
    // A cell's text is as long as its string can be, and an edit control
    // takes typing only up to its default limit (some tens of thousands of
    // characters): the editor takes as much as an edit control can hold.
    pEdit->SetLimitText(0);

    if (auto* pHMX = dynamic_cast<CHMXEdit*>(pEdit.get()))
    {
        pHMX->SetBackColor(kEditorBack);
        pHMX->SetBackColorFocus(kEditorBack);
    }
    bDefaultFormat = TRUE;
    return pEdit.release();
}

CEdit* CVDRGridItem::NewInPlaceEditObject()
{
    return new CHMXEdit;
}

CComboBox* CVDRGridItem::CreateComboBox(CWnd* pParent, CRect rect)
{
    rect.right = std::max(rect.right, rect.left + GetComboMinWidth());
    rect.bottom = rect.top + GetDropDownHeight();
    auto pCombo = std::make_unique<CComboBox>();
    if (!pCombo->Create(WS_CHILD | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST, rect, pParent, 1))
        return nullptr;
    return pCombo.release();
}

CWnd* CVDRGridItem::CreateSpinControl(CRect rectSpin)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr)
        return nullptr;
    auto pSpin = std::make_unique<CKitSpinButtonCtrl>();
    if (!pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rectSpin, pGrid, 1))
        return nullptr;
    pSpin->SetBuddy(GetEditWnd());
    // A range of 0..0 leaves the control's own.
    if (GetSpinMin() != 0 || GetSpinMax() != 0)
        pSpin->SetRange32(GetSpinMin(), GetSpinMax());
    return pSpin.release();
}

// ---------------------------------------------------------------------------
// Writing the text back

BOOL CVDRGridItem::CommitInPlaceEdit()
{
    CWnd* pEdit = GetEditWnd();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return TRUE;
    CVDRGridItemExtra& extra = Extra();
    const CString strShown = WindowText(pEdit);
    // Nothing typed since the editor was filled: the value stays as it is,
    // even where the editor could not show it as it is.
    if (strShown == extra.m_strEditorText)
        return TRUE;
    CString strText = strShown;
    if (extra.m_chEditorNul != 0)
        strText.Replace(extra.m_chEditorNul, L'\0');
    CVDRGridItem* pTarget = GetMergedRange() != nullptr ? GetMergedMainItem() : nullptr;
    if (pTarget == nullptr)
        pTarget = this;
    if (strText == FormatValue() || !pTarget->IsEditingAllowed())
        return TRUE;
    if (!pTarget->ParseValue(strText))
        return FALSE;
    // The editor stays open, now holding the value.
    extra.m_strEditorText = strShown;
    pTarget->NotifyChanged();
    return TRUE;
}

// ---------------------------------------------------------------------------
// The button, the list and the options

void CVDRGridItem::OnClickButton(CPoint /*pt*/)
{
    CWaitCursor wait;
    const CString strBefore = FormatValue();
    ShowDropDown();
    if (FormatValue() != strBefore)
        NotifyChanged();
}

void CVDRGridItem::ShowDropDown()
{
    CComboBox* pCombo = GetComboWnd();
    CWnd* pEdit = GetEditWnd();
    if (pCombo == nullptr)
        return;
    m_bButtonPressed = 1;
    Redraw();
    const int nIndex = pEdit != nullptr ? pCombo->FindStringExact(-1, WindowText(pEdit)) : CB_ERR;
    pCombo->SetCurSel(nIndex);
    pCombo->SetFocus();
    pCombo->ShowDropDown(TRUE);
}

void CVDRGridItem::OnComboSelChange()
{
    CComboBox* pCombo = GetComboWnd();
    CWnd* pEdit = GetEditWnd();
    if (pCombo == nullptr || pEdit == nullptr)
        return;
    const int nIndex = pCombo->GetCurSel();
    if (nIndex == CB_ERR)
        return;
    CString strOption;
    pCombo->GetLBText(nIndex, strOption);
    pEdit->SetWindowText(strOption);
    CommitInPlaceEdit();
}

void CVDRGridItem::OnComboCloseUp()
{
    m_bButtonPressed = 0;
    Redraw();
    if (CWnd* pEdit = GetEditWnd())
        pEdit->SetFocus();
}

namespace
{
// The option equal to strText, or NULL.
POSITION FindOption(const CStringList& options, const CString& strText)
{
    for (POSITION pos = options.GetHeadPosition(); pos != nullptr; options.GetNext(pos))
        if (options.GetAt(pos) == strText)
            return pos;
    return nullptr;
}

// The option after pos, the first after the last.
POSITION NextOption(const CStringList& options, POSITION pos)
{
    options.GetNext(pos);
    return pos != nullptr ? pos : options.GetHeadPosition();
}
} // namespace

BOOL CVDRGridItem::OnDblClick(CPoint /*pt*/)
{
    CWnd* pEdit = GetEditWnd();
    if (pEdit == nullptr)
        return FALSE;
    if (GetOptionCount() > 1)
    {
        const CStringList& options = m_pExtra->m_lstOptions;
        const POSITION pos = FindOption(options, WindowText(pEdit));
        if (pos == nullptr)
            return FALSE;
        pEdit->SetWindowText(options.GetAt(NextOption(options, pos)));
        CommitInPlaceEdit();
        return TRUE;
    }
    if (GetFlags() & GRID_ITEM_HAS_LIST)
    {
        OnClickButton(CPoint(-1, -1));
        return TRUE;
    }
    return FALSE;
}

BOOL CVDRGridItem::OnChar(UINT nChar)
{
    CWnd* pEdit = GetEditWnd();
    if (IsTypedAsText(m_value.vt) && IsEnabled() && IsEditable())
    {
        if (pEdit == nullptr)
            return FALSE;
        // The typed character replaces the whole text.
        pEdit->SetWindowText(L"");
        pEdit->SendMessage(WM_CHAR, nChar, 0);
        return TRUE;
    }
    if (!IsEditable())
    {
        if (nChar == VK_SPACE)
            return OnDblClick(CPoint(-1, -1));
        if (GetOptionCount() > 1)
        {
            // A Boolean cell has options but no editor to show them in.
            if (pEdit == nullptr)
                return FALSE;
            const CStringList& options = m_pExtra->m_lstOptions;
            const POSITION posCurrent = FindOption(options, WindowText(pEdit));
            if (posCurrent == nullptr)
                return FALSE;
            const WCHAR chTyped = UpperChar(static_cast<WCHAR>(nChar));
            POSITION pos = posCurrent;
            do
            {
                pos = NextOption(options, pos);
                const CString& strOption = options.GetAt(pos);
                if (!strOption.IsEmpty() && UpperChar(strOption[0]) == chTyped)
                {
                    pEdit->SetWindowText(strOption);
                    CommitInPlaceEdit();
                    return TRUE;
                }
            } while (pos != posCurrent);
            // No option starts with the character: the value stays.
            return FALSE;
        }
    }
    EndInPlaceEdit();
    ReleaseCaptureOf(GetOwnerGrid());
    return FALSE;
}

BOOL CVDRGridItem::OnSetCursor()
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (m_bEditing || pGrid == nullptr || !pGrid->CanEdit() || !IsEditable() || !IsTypedAsText(m_value.vt))
        return FALSE;
    if (pGrid->GetCurrentItem() != this && !pGrid->IsEditOnClick())
        return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Mouse messages and colours

BOOL CVDRGridItem::RelayMouseToEditor(UINT message, CPoint pt)
{
    CWnd* pEdit = GetEditWnd();
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pEdit == nullptr || pGrid == nullptr)
        return FALSE;
    CWnd* pTarget = pEdit;
    if (CWnd* pSpin = GetSpinWnd())
    {
        CRect rectSpin;
        pSpin->GetWindowRect(&rectSpin);
        pGrid->ScreenToClient(&rectSpin);
        if (rectSpin.PtInRect(pt))
            pTarget = pSpin;
    }
    pGrid->MapWindowPoints(pTarget, &pt, 1);
    pTarget->SendMessage(message, 0, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

HBRUSH CVDRGridItem::SetEditColors(CDC* pDC, UINT /*nCtlColor*/)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr)
        return nullptr;
    const CVDRGridColorScheme& scheme = pGrid->GetColorScheme();
    if (scheme.m_clrText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(scheme.m_clrText);
    if (pGrid->GetBackgroundBrush().GetSafeHandle() != nullptr)
    {
        if (scheme.m_clrBackground != static_cast<COLORREF>(-1))
            pDC->SetBkColor(scheme.m_clrBackground);
        return pGrid->GetBackgroundBrush();
    }
    // A read-only editor looks like a window, not greyed.
    if ((IsTypedAsText(m_value.vt) || m_value.vt == VT_BOOL) && (!IsEnabled() || !IsEditable()))
    {
        pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
        return ::GetSysColorBrush(COLOR_WINDOW);
    }
    return nullptr;
}

BOOL CVDRGridItem::CanEndEditOnFocus(CWnd* /*pNewFocus*/)
{
    return TRUE;
}

BOOL CVDRGridItem::CanCommitEdit()
{
    return TRUE;
}
