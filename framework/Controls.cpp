// The standard controls: thin members over the messages of each control class.
#include "framework/Controls.h"

// Wraps the Win32 standard and common controls. Each member sends one control message through
// SEND, which yields 0 when no window is attached, so calls on an unattached object do nothing and
// return 0. The members where 0 would be a valid index or count check m_hWnd themselves and return
// CB_ERR or LB_ERR instead. Each Create passes the system class name to CWnd::Create. Owner-draw
// list and combo boxes turn reflected notifications into virtual calls through OwnerDrawNotify in
// OnChildNotify; owner-draw buttons and statics handle only WM_DRAWITEM.
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

#define SEND(msg, w, l) (m_hWnd != nullptr ? ::SendMessageW(m_hWnd, (msg), (WPARAM)(w), (LPARAM)(l)) : 0)

namespace
{

// The owner-draw messages that an owner-draw list or combo box gets back
// from its parent, handed to its virtual operations.
template <class TControl>
BOOL OwnerDrawNotify(TControl* pCtl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // TRUE is the reply for draw, measure and delete; only WM_COMPAREITEM replaces it with the
    // item order from CompareItem.
    LRESULT lResult = TRUE;
    switch (message)
    {
    case WM_DRAWITEM:
        pCtl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        pCtl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        lResult = pCtl->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        pCtl->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    // Any other message returns FALSE, which makes the caller fall through to CWnd::OnChildNotify.
    default:
        return FALSE;
    }
    // pResult may be null; the message still counts as handled.
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

} // namespace

// --- CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // An edit control is created with no initial text; any text is set later.
    return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const
{
    return static_cast<BOOL>(SEND(EM_CANUNDO, 0, 0));
}
int CEdit::GetLineCount() const
{
    return static_cast<int>(SEND(EM_GETLINECOUNT, 0, 0));
}
BOOL CEdit::GetModify() const
{
    return static_cast<BOOL>(SEND(EM_GETMODIFY, 0, 0));
}
void CEdit::SetModify(BOOL bModified)
{
    SEND(EM_SETMODIFY, bModified, 0);
}
void CEdit::GetRect(LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    // The rectangle is emptied first, so a caller still reads an all-zero rectangle when there is
    // no window and SEND sends nothing.
    SEND(EM_GETRECT, 0, lpRect);
}
DWORD CEdit::GetSel() const
{
    // EM_GETSEL packs the start into the low word and the end into the high word, so positions
    // above 65535 do not fit; the reference overload below returns full values.
    return static_cast<DWORD>(SEND(EM_GETSEL, 0, 0));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD s = 0, e = 0;
    // With pointer arguments, EM_GETSEL writes both positions as DWORDs; they start at 0, so no
    // window gives 0 and 0.
    SEND(EM_GETSEL, &s, &e);
    nStartChar = static_cast<int>(s);
    nEndChar = static_cast<int>(e);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SEND(EM_SETSEL, nStartChar, nEndChar);
    // Without bNoScroll, EM_SCROLLCARET brings the caret into view after the selection moves.
    if (!bNoScroll)
        SEND(EM_SCROLLCARET, 0, 0);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Each half is cast through short so that a 0xFFFF half becomes -1. For example, 0x00050002
    // selects 2 to 5, and 0xFFFF0000 gives start 0 and end -1.
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo)
{
    // bCanUndo goes in wParam and decides whether the replacement can be undone.
    SEND(EM_REPLACESEL, bCanUndo, lpszNewText);
}
int CEdit::GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const
{
    // EM_GETLINE reads the buffer size from the buffer's first WORD, so a zero or negative length
    // returns 0 before anything is written.
    if (nMaxLength <= 0)
        return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    // The control overwrites the size word with text and returns the count copied; EM_GETLINE adds
    // no terminating null.
    return static_cast<int>(SEND(EM_GETLINE, nIndex, lpszBuffer));
}
void CEdit::LimitText(int nChars)
{
    // Passing 0 as nChars, the default, asks the control for its largest limit.
    SEND(EM_LIMITTEXT, nChars, 0);
}
void CEdit::SetLimitText(UINT nMax)
{
    SEND(EM_SETLIMITTEXT, nMax, 0);
}
UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(SEND(EM_GETLIMITTEXT, 0, 0));
}
void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // MAKELONG puts nLeft in the low word and nRight in the high word, so each margin is limited
    // to 16 bits.
    SEND(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}
DWORD CEdit::GetMargins() const
{
    return static_cast<DWORD>(SEND(EM_GETMARGINS, 0, 0));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(SEND(EM_SETREADONLY, bReadOnly, 0));
}
void CEdit::SetPasswordChar(WCHAR ch)
{
    SEND(EM_SETPASSWORDCHAR, ch, 0);
}
int CEdit::CharFromPos(CPoint pt) const
{
    // MAKELPARAM packs x low and y high; the result is returned whole, with the character index in
    // its low word and the line in its high word.
    return static_cast<int>(SEND(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}
CPoint CEdit::PosFromChar(UINT nChar) const
{
    const LRESULT lr = SEND(EM_POSFROMCHAR, nChar, 0);
    // Coordinates are sign-extended, so a character scrolled left of the client area gives a
    // negative x, for example 0xFFF6 becomes -10.
    return CPoint(static_cast<short>(LOWORD(lr)), static_cast<short>(HIWORD(lr)));
}
int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(SEND(EM_LINEFROMCHAR, nIndex, 0));
}
int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(SEND(EM_LINEINDEX, nLine, 0));
}
int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(SEND(EM_LINELENGTH, nLine, 0));
}
void CEdit::EmptyUndoBuffer()
{
    SEND(EM_EMPTYUNDOBUFFER, 0, 0);
}
BOOL CEdit::Undo()
{
    return static_cast<BOOL>(SEND(EM_UNDO, 0, 0));
}
void CEdit::Clear()
{
    SEND(WM_CLEAR, 0, 0);
}
void CEdit::Copy()
{
    SEND(WM_COPY, 0, 0);
}
void CEdit::Cut()
{
    SEND(WM_CUT, 0, 0);
}
void CEdit::Paste()
{
    SEND(WM_PASTE, 0, 0);
}

// --- CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    return static_cast<int>(SEND(CB_GETCOUNT, 0, 0));
}
int CComboBox::GetCurSel() const
{
    // Returns CB_ERR rather than SEND's 0 when no window exists, because 0 is a valid item index.
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_GETCURSEL, 0, 0)) : CB_ERR;
}
int CComboBox::SetCurSel(int nSelect)
{
    return static_cast<int>(SEND(CB_SETCURSEL, nSelect, 0));
}
DWORD CComboBox::GetEditSel() const
{
    return static_cast<DWORD>(SEND(CB_GETEDITSEL, 0, 0));
}
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Start goes in the low word and end in the high word; -1 for either becomes 0xFFFF.
    return static_cast<BOOL>(SEND(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
}
BOOL CComboBox::LimitText(int nMaxChars)
{
    return static_cast<BOOL>(SEND(CB_LIMITTEXT, nMaxChars, 0));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(SEND(CB_GETITEMDATA, nIndex, 0));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SEND(CB_SETITEMDATA, nIndex, dwItemData));
}
void* CComboBox::GetItemDataPtr(int nIndex) const
{
    // The pointer is stored only as the item's data value; the combo box neither copies nor frees
    // what it points to.
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
int CComboBox::GetLBText(int nIndex, LPWSTR lpszText) const
{
    return static_cast<int>(SEND(CB_GETLBTEXT, nIndex, lpszText));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    // The length is queried first so the buffer can be sized.
    const int nLen = GetLBTextLen(nIndex);
    // A failed length query, from a bad index or no window, leaves rString empty.
    if (nLen == CB_ERR || nLen < 0)
        return;
    // The extra character holds the terminator that CB_GETLBTEXT writes; an item "abc" gives nLen
    // 3 and a 4-character buffer.
    LPWSTR p = rString.GetBuffer(nLen + 1);
    const int n = GetLBText(nIndex, p);
    // The string length is set to the count actually copied, and a failure becomes an empty
    // string.
    rString.ReleaseBuffer(n < 0 ? 0 : n);
}
int CComboBox::GetLBTextLen(int nIndex) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_GETLBTEXTLEN, nIndex, 0)) : CB_ERR;
}
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SEND(CB_SETITEMHEIGHT, nIndex, cyItemHeight));
}
int CComboBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(SEND(CB_GETITEMHEIGHT, nIndex, 0));
}
int CComboBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_FINDSTRINGEXACT, nIndexStart, lpszFind)) : CB_ERR;
}
int CComboBox::FindString(int nStartAfter, LPCWSTR lpszString) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_FINDSTRING, nStartAfter, lpszString)) : CB_ERR;
}
int CComboBox::SelectString(int nStartAfter, LPCWSTR lpszString)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_SELECTSTRING, nStartAfter, lpszString)) : CB_ERR;
}
BOOL CComboBox::GetDroppedState() const
{
    return static_cast<BOOL>(SEND(CB_GETDROPPEDSTATE, 0, 0));
}
void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    ::SetRectEmpty(lprect);
    SEND(CB_GETDROPPEDCONTROLRECT, 0, lprect);
}
int CComboBox::GetDroppedWidth() const
{
    return static_cast<int>(SEND(CB_GETDROPPEDWIDTH, 0, 0));
}
int CComboBox::SetDroppedWidth(UINT nWidth)
{
    return static_cast<int>(SEND(CB_SETDROPPEDWIDTH, nWidth, 0));
}
void CComboBox::ShowDropDown(BOOL bShowIt)
{
    SEND(CB_SHOWDROPDOWN, bShowIt, 0);
}
int CComboBox::GetTopIndex() const
{
    return static_cast<int>(SEND(CB_GETTOPINDEX, 0, 0));
}
int CComboBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(SEND(CB_SETTOPINDEX, nIndex, 0));
}
int CComboBox::AddString(LPCWSTR lpszString)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_ADDSTRING, 0, lpszString)) : CB_ERR;
}
int CComboBox::DeleteString(UINT nIndex)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_DELETESTRING, nIndex, 0)) : CB_ERR;
}
int CComboBox::InsertString(int nIndex, LPCWSTR lpszString)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(CB_INSERTSTRING, nIndex, lpszString)) : CB_ERR;
}
void CComboBox::ResetContent()
{
    SEND(CB_RESETCONTENT, 0, 0);
}
void CComboBox::Clear()
{
    SEND(WM_CLEAR, 0, 0);
}
void CComboBox::Copy()
{
    SEND(WM_COPY, 0, 0);
}
void CComboBox::Cut()
{
    SEND(WM_CUT, 0, 0);
}
void CComboBox::Paste()
{
    SEND(WM_PASTE, 0, 0);
}

// Default owner-draw hooks, for a subclass to override: they draw and measure nothing, and
// CompareItem reports every pair of items as equal (0).
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only an owner-draw combo box answers for itself.
    if ((GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0 &&
        OwnerDrawNotify(this, message, lParam, pResult))
        return TRUE;
    // Messages that are not owner-draw, or come from a combo box without an owner-draw style, go
    // to the base handler.
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    return static_cast<int>(SEND(LB_GETCOUNT, 0, 0));
}
int CListBox::GetHorizontalExtent() const
{
    return static_cast<int>(SEND(LB_GETHORIZONTALEXTENT, 0, 0));
}
void CListBox::SetHorizontalExtent(int cxExtent)
{
    SEND(LB_SETHORIZONTALEXTENT, cxExtent, 0);
}
int CListBox::GetTopIndex() const
{
    return static_cast<int>(SEND(LB_GETTOPINDEX, 0, 0));
}
int CListBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(SEND(LB_SETTOPINDEX, nIndex, 0));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(SEND(LB_GETITEMDATA, nIndex, 0));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SEND(LB_SETITEMDATA, nIndex, dwItemData));
}
void* CListBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_GETITEMRECT, nIndex, lpRect)) : LB_ERR;
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const LRESULT lr = SEND(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(lr) != 0;
    // Only the low word is returned, so an index above 65535 cannot be reported.
    return LOWORD(lr);
}
int CListBox::GetSel(int nIndex) const
{
    return static_cast<int>(SEND(LB_GETSEL, nIndex, 0));
}
int CListBox::GetText(int nIndex, LPWSTR lpszBuffer) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_GETTEXT, nIndex, lpszBuffer)) : LB_ERR;
}
void CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    const int nLen = GetTextLen(nIndex);
    // A negative length (LB_ERR, from a bad index or no window) leaves rString empty; otherwise
    // the buffer gets one extra character for the terminator.
    if (nLen < 0)
        return;
    LPWSTR p = rString.GetBuffer(nLen + 1);
    const int n = GetText(nIndex, p);
    rString.ReleaseBuffer(n < 0 ? 0 : n);
}
int CListBox::GetTextLen(int nIndex) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_GETTEXTLEN, nIndex, 0)) : LB_ERR;
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height travels in the low word of lParam, so it is limited to 16 bits.
    return static_cast<int>(SEND(LB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)));
}
int CListBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(SEND(LB_GETITEMHEIGHT, nIndex, 0));
}
int CListBox::GetCurSel() const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_GETCURSEL, 0, 0)) : LB_ERR;
}
int CListBox::SetCurSel(int nSelect)
{
    return static_cast<int>(SEND(LB_SETCURSEL, nSelect, 0));
}
int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of this method's
    // parameter order; an index of -1 applies to every item.
    return static_cast<int>(SEND(LB_SETSEL, bSelect, nIndex));
}
int CListBox::GetSelCount() const
{
    return static_cast<int>(SEND(LB_GETSELCOUNT, 0, 0));
}
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    // Fills rgIndex with at most nMaxItems selected indices and returns how many it wrote.
    return static_cast<int>(SEND(LB_GETSELITEMS, nMaxItems, rgIndex));
}
int CListBox::GetCaretIndex() const
{
    return static_cast<int>(SEND(LB_GETCARETINDEX, 0, 0));
}
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return static_cast<int>(SEND(LB_SETCARETINDEX, nIndex, MAKELONG(bScroll, 0)));
}
int CListBox::AddString(LPCWSTR lpszItem)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_ADDSTRING, 0, lpszItem)) : LB_ERR;
}
int CListBox::DeleteString(UINT nIndex)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_DELETESTRING, nIndex, 0)) : LB_ERR;
}
int CListBox::InsertString(int nIndex, LPCWSTR lpszItem)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_INSERTSTRING, nIndex, lpszItem)) : LB_ERR;
}
void CListBox::ResetContent()
{
    SEND(LB_RESETCONTENT, 0, 0);
}
int CListBox::FindString(int nStartAfter, LPCWSTR lpszItem) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_FINDSTRING, nStartAfter, lpszItem)) : LB_ERR;
}
int CListBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_FINDSTRINGEXACT, nIndexStart, lpszFind)) : LB_ERR;
}
int CListBox::SelectString(int nStartAfter, LPCWSTR lpszItem)
{
    return m_hWnd != nullptr ? static_cast<int>(SEND(LB_SELECTSTRING, nStartAfter, lpszItem)) : LB_ERR;
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Same rule as the combo box: only the owner-draw list box styles route the four notifications
    // to the virtual hooks.
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0 &&
        OwnerDrawNotify(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CButton

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(SEND(BM_GETSTATE, 0, 0));
}
void CButton::SetState(BOOL bHighlight)
{
    SEND(BM_SETSTATE, bHighlight, 0);
}
int CButton::GetCheck() const
{
    return static_cast<int>(SEND(BM_GETCHECK, 0, 0));
}
void CButton::SetCheck(int nCheck)
{
    SEND(BM_SETCHECK, nCheck, 0);
}
UINT CButton::GetButtonStyle() const
{
    // Button-specific BS_ styles sit in the low 16 bits of the window style, so the window-wide
    // bits are masked off.
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    SEND(BM_SETSTYLE, nStyle, bRedraw);
}
HICON CButton::SetIcon(HICON hIcon)
{
    // BM_SETIMAGE returns the handle of the image it replaces.
    return reinterpret_cast<HICON>(SEND(BM_SETIMAGE, IMAGE_ICON, hIcon));
}
HICON CButton::GetIcon() const
{
    return reinterpret_cast<HICON>(SEND(BM_GETIMAGE, IMAGE_ICON, 0));
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SEND(BM_SETIMAGE, IMAGE_BITMAP, hBitmap));
}
HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SEND(BM_GETIMAGE, IMAGE_BITMAP, 0));
}
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Button types are values in the BS_TYPEMASK field rather than independent bits, so the whole
    // field is compared; a plain bit test would also match other types.
    if (message == WM_DRAWITEM && (GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW)
    {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CStatic

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon)
{
    // STM_SETICON takes the icon in wParam, unlike STM_SETIMAGE, which takes the image type there.
    return reinterpret_cast<HICON>(SEND(STM_SETICON, hIcon, 0));
}
HICON CStatic::GetIcon() const
{
    return reinterpret_cast<HICON>(SEND(STM_GETICON, 0, 0));
}
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SEND(STM_SETIMAGE, IMAGE_BITMAP, hBitmap));
}
HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SEND(STM_GETIMAGE, IMAGE_BITMAP, 0));
}
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Static types are likewise values within SS_TYPEMASK, so the whole field must equal
    // SS_OWNERDRAW.
    if (message == WM_DRAWITEM && (GetStyle() & SS_TYPEMASK) == SS_OWNERDRAW)
    {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CScrollBar

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const
{
    // These members call the scroll bar API with SB_CTL instead of SEND, so each one checks for a
    // window itself and returns 0 without one.
    return m_hWnd != nullptr ? ::GetScrollPos(m_hWnd, SB_CTL) : 0;
}
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    return m_hWnd != nullptr ? ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw) : 0;
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    *lpMinPos = *lpMaxPos = 0;
    // Both outputs are zeroed beforehand, so no window yields a 0 to 0 range.
    if (m_hWnd != nullptr)
        ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (m_hWnd != nullptr)
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}
void CScrollBar::ShowScrollBar(BOOL bShow)
{
    if (m_hWnd != nullptr)
        ::ShowScrollBar(m_hWnd, SB_CTL, bShow);
}
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    return m_hWnd != nullptr && ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // cbSize is filled in here; fMask stays as the caller set it.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    // TRUE is returned whenever a window exists; the position that ::SetScrollInfo returns is
    // discarded.
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (m_hWnd == nullptr)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // fMask is taken from nMask, so any mask the caller set beforehand is replaced.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
// Finds the largest position the thumb can reach: nMax minus (nPage - 1), but never below nMin.
int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = info.nMax;
    // For example, range 0 to 99 with page 10 gives 99 - 9 = 90, and a page of 0 leaves 99.
    if (info.nPage > 0)
        nLimit -= static_cast<int>(info.nPage) - 1;
    // A page larger than the range, such as 200 over 0 to 99, gives 99 - 199 = -100, which is
    // clamped to nMin (0).
    return nLimit < info.nMin ? info.nMin : nLimit;
}

// --- CSpinButtonCtrl

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    // UDM_SETRANGE puts the upper limit in the low word and the lower limit in the high word, the
    // reverse of the parameters, so both are limited to 16 bits.
    SEND(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    SEND(UDM_SETRANGE32, nLower, nUpper);
}
void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const
{
    const LRESULT lr = SEND(UDM_GETRANGE, 0, 0);
    // Halves are sign-extended; a range of -5 to 5 comes back with 0xFFFB in the high word and is
    // read as -5.
    nLower = static_cast<short>(HIWORD(lr));
    nUpper = static_cast<short>(LOWORD(lr));
}
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    nLower = nUpper = 0;
    // UDM_GETRANGE32 writes through both pointers; they are zeroed first, so no window gives 0 and
    // 0.
    SEND(UDM_GETRANGE32, &nLower, &nUpper);
}
int CSpinButtonCtrl::SetPos(int nPos)
{
    // The position goes in the low word of lParam, and the previous position comes back in the low
    // word, sign-extended.
    return static_cast<short>(LOWORD(SEND(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))));
}
int CSpinButtonCtrl::GetPos() const
{
    // The result is not split: UDM_GETPOS returns the position in the low word and sets the high
    // word nonzero on error.
    return static_cast<int>(SEND(UDM_GETPOS, 0, 0));
}
int CSpinButtonCtrl::SetPos32(int nPos)
{
    return static_cast<int>(SEND(UDM_SETPOS32, 0, nPos));
}
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    // lpbError may be null, its default; otherwise the control sets it nonzero when the position
    // cannot be read.
    return static_cast<int>(SEND(UDM_GETPOS32, 0, lpbError));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // A null pWndBuddy sends a null handle; the previous buddy's handle is wrapped through
    // CWnd::FromHandle.
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SEND(UDM_SETBUDDY, pWndBuddy != nullptr ? pWndBuddy->m_hWnd : nullptr, 0)));
}
CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(SEND(UDM_GETBUDDY, 0, 0)));
}
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    // nAccel is the number of UDACCEL entries that pAccel points to.
    return static_cast<BOOL>(SEND(UDM_SETACCEL, nAccel, pAccel));
}
UINT CSpinButtonCtrl::SetBase(int nBase)
{
    return static_cast<UINT>(SEND(UDM_SETBASE, nBase, 0));
}

// --- CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // The tooltip is a popup tool window at default position and size, with the parent's handle as
    // its owner.
    const BOOL bResult =
        CWnd::CreateEx(WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr);
    // SetOwner runs only after the window exists.
    if (bResult)
        SetOwner(pParentWnd);
    return bResult;
}

void CToolTipCtrl::FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // The whole structure is zeroed, so fields the callers do not set, such as rect and lpszText,
    // start empty.
    ti = TTTOOLINFOW{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    // With an ID of 0, pWnd itself is the tool: it is identified by its own handle (TTF_IDISHWND)
    // under its parent. Otherwise the tool is the area nIDTool inside pWnd.
    if (nIDTool == 0)
    {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    }
    else
    {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SEND(TTM_ACTIVATE, bActivate, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (m_hWnd == nullptr || pWnd == nullptr)
        return FALSE;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // A caller's rectangle wins; an ID tool otherwise covers pWnd's client area. A window tool
    // leaves rect empty, because TTF_IDISHWND tools use the window itself.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        pWnd->GetClientRect(&ti.rect);
    // The const_cast only matches the structure's field type; the default LPSTR_TEXTCALLBACKW
    // makes the tooltip ask its owner for the text when the tip is shown.
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SEND(TTM_ADDTOOLW, 0, &ti));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (m_hWnd == nullptr || pWnd == nullptr)
        return FALSE;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        pWnd->GetClientRect(&ti.rect);
    // The string resource is looked up in the executable's module by its ID.
    ti.hinst = ::GetModuleHandleW(nullptr);
    ti.lpszText = MAKEINTRESOURCEW(nIDText);
    return static_cast<BOOL>(SEND(TTM_ADDTOOLW, 0, &ti));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti;
    // The tool is found by the same hwnd and uId pair that AddTool built, so pWnd and nIDTool must
    // match the ones used when it was added.
    FillInToolInfo(ti, pWnd, nIDTool);
    SEND(TTM_DELTOOLW, 0, &ti);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect is dereferenced, so it must not be null.
    ti.rect = *lpRect;
    SEND(TTM_NEWTOOLRECTW, 0, &ti);
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SEND(TTM_UPDATETIPTEXTW, 0, &ti);
}

BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFOW& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(toolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(SEND(TTM_GETTOOLINFOW, 0, &toolInfo));
}

void CToolTipCtrl::SetToolInfo(TTTOOLINFOW* pToolInfo)
{
    SEND(TTM_SETTOOLINFOW, 0, pToolInfo);
}
int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SEND(TTM_GETTOOLCOUNT, 0, 0));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    // Mouse messages must be relayed here for the tooltip to notice hovering over its tools.
    SEND(TTM_RELAYEVENT, 0, lpMsg);
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    // TTDT_AUTOMATIC sets all three delay times from one value.
    SEND(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay);
}
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    // The time travels in the low word of lParam, so it is limited to 16 bits.
    SEND(TTM_SETDELAYTIME, dwDuration, MAKELONG(iTime, 0));
}
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(SEND(TTM_GETDELAYTIME, dwDuration, 0));
}
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(SEND(TTM_SETMAXTIPWIDTH, 0, iWidth));
}
void CToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    SEND(TTM_SETTIPBKCOLOR, clr, 0);
}
void CToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    SEND(TTM_SETTIPTEXTCOLOR, clr, 0);
}
void CToolTipCtrl::Pop()
{
    SEND(TTM_POP, 0, 0);
}
void CToolTipCtrl::Update()
{
    SEND(TTM_UPDATE, 0, 0);
}
void CToolTipCtrl::TrackActivate(BOOL bActivate, TTTOOLINFOW* pToolInfo)
{
    SEND(TTM_TRACKACTIVATE, bActivate, pToolInfo);
}
void CToolTipCtrl::TrackPosition(int x, int y)
{
    // x goes in the low word and y in the high word, each limited to 16 bits.
    SEND(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
}
