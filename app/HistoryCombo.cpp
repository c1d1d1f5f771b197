// CHistoryCombo: the history in the list and the profile, and completion.
#include "app/HistoryCombo.h"

#include <algorithm>

IMPLEMENT_SERIAL(CHistoryCombo, CComboBox, 0)

BEGIN_MESSAGE_MAP(CHistoryCombo, CComboBox)
ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
END_MESSAGE_MAP()

namespace
{
const wchar_t kSection[] = L"FindHistory";
// Stale values are looked for this far at most.
const int kMaxStaleIndex = 999;
} // namespace

CHistoryCombo::CHistoryCombo() = default;
CHistoryCombo::~CHistoryCombo() = default;

BOOL CHistoryCombo::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The list keeps the order of use, newest first, never the alphabet.
    if (!m_bAllowSort)
        cs.style &= ~static_cast<DWORD>(CBS_SORT);
    return CComboBox::PreCreateWindow(cs);
}

void CHistoryCombo::PreSubclassWindow()
{
    // A box from a dialog template may carry CBS_SORT; the entries are
    // inserted at their place (CB_INSERTSTRING never sorts), and the style
    // goes so that nothing else sorts them either.
    if (!m_bAllowSort)
        ModifyStyle(CBS_SORT, 0);
    CComboBox::PreSubclassWindow();
}

CString CHistoryCombo::EntryKey(int nIndex) const
{
    CString strKey;
    strKey.Format(L"%s%d", m_strKeyPrefix.GetString(), nIndex);
    return strKey;
}

CString CHistoryCombo::LastTextKey() const
{
    if (!m_strLastKey.IsEmpty())
        return m_strLastKey;
    return m_strKeyPrefix.IsEmpty() ? CString(L"Last") : m_strKeyPrefix;
}

int CHistoryCombo::AddToHistory(LPCTSTR pszText)
{
    CString strText(pszText);
    strText.Trim(L' ');
    // A blank entry would end the list when it is read back.
    if (strText.IsEmpty())
        return CB_ERR;
    const int nIndex = InsertString(0, strText);
    if (nIndex < 0)
        return nIndex;
    const int nOlder = FindStringExact(0, strText);
    if (nOlder > 0)
        DeleteString(static_cast<UINT>(nOlder));
    while (GetCount() > m_nMaxEntries)
        DeleteString(static_cast<UINT>(m_nMaxEntries));
    SetCurSel(nIndex);
    return nIndex;
}

CString CHistoryCombo::ReadHistory(LPCTSTR pszKeyPrefix)
{
    if (pszKeyPrefix == nullptr)
        return CString();
    ResetContent();
    m_strSection = kSection;
    m_strKeyPrefix = pszKeyPrefix;
    m_strLastKey.Empty();
    m_bRestoreLastText = TRUE;

    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nMaxEntries; ++i)
    {
        const CString strEntry = pApp->GetProfileString(m_strSection, EntryKey(i));
        if (strEntry.IsEmpty())
            break;
        InsertString(-1, strEntry);
    }

    const CString strLast = pApp->GetProfileString(m_strSection, LastTextKey());
    if (!strLast.IsEmpty())
        ShowText(strLast, FALSE);
    return strLast;
}

void CHistoryCombo::CommitEditText()
{
    CString strText;
    GetWindowText(strText);
    if (!strText.IsEmpty())
        AddToHistory(strText);
}

void CHistoryCombo::WriteHistory()
{
    if (m_strSection.IsEmpty())
        return;
    CommitEditText();
    CWinApp* pApp = AfxGetApp();
    const int nCount = std::min(GetCount(), m_nMaxEntries + 1);
    for (int i = 0; i < nCount; ++i)
    {
        CString strEntry;
        GetLBText(i, strEntry);
        pApp->WriteProfileString(m_strSection, EntryKey(i), strEntry);
    }
    for (int j = nCount; j <= kMaxStaleIndex; ++j)
    {
        const CString strKey = EntryKey(j);
        if (pApp->GetProfileString(m_strSection, strKey).IsEmpty())
            break;
        pApp->WriteProfileString(m_strSection, strKey, nullptr);
    }
    if (m_bRestoreLastText)
    {
        CString strText;
        GetWindowText(strText);
        pApp->WriteProfileString(m_strSection, LastTextKey(), strText);
    }
}

// Shows strText: its entry when the list has one, else in the edit field of
// a drop-down box; a drop-down list without it shows nothing.
void CHistoryCombo::ShowText(const CString& strText, BOOL bClearIfAbsent)
{
    const int nIndex = FindStringExact(-1, strText);
    if (nIndex >= 0)
        SetCurSel(nIndex);
    else if ((GetStyle() & CBS_DROPDOWN) != 0)
        SetWindowText(strText);
    else if (bClearIfAbsent)
        SetCurSel(-1);
}

void CHistoryCombo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CommitEditText();
        const int nCount = GetCount();
        ar << static_cast<WORD>(nCount);
        for (int i = 0; i < nCount; ++i)
        {
            CString strEntry;
            GetLBText(i, strEntry);
            ar << strEntry;
        }
        CString strText;
        GetWindowText(strText);
        ar << strText;
        return;
    }
    ResetContent();
    WORD nCount = 0;
    ar >> nCount;
    for (WORD i = 0; i < nCount; ++i)
    {
        CString strEntry;
        ar >> strEntry;
        InsertString(-1, strEntry);
    }
    CString strText;
    ar >> strText;
    ShowText(strText, TRUE);
}

BOOL CHistoryCombo::PreTranslateMessage(MSG* pMsg)
{
    // Deleting characters never completes, so a proposed tail can be removed.
    if (m_bAutoComplete && pMsg->message == WM_KEYDOWN)
        m_bCompleteNow = pMsg->wParam != VK_DELETE && pMsg->wParam != VK_BACK;
    return CComboBox::PreTranslateMessage(pMsg);
}

void CHistoryCombo::OnEditUpdate()
{
    if (!m_bAutoComplete || !m_bCompleteNow)
        return;
    CString strTyped;
    GetWindowText(strTyped);
    const int nLength = strTyped.GetLength();
    const DWORD dwSel = GetEditSel();
    const bool bSelValid = dwSel != static_cast<DWORD>(CB_ERR);
    const int nStart = LOWORD(dwSel);
    const int nEnd = HIWORD(dwSel);

    const int nEntry = SelectString(-1, strTyped);
    if (nEntry == CB_ERR)
    {
        SetWindowText(strTyped);
        if (bSelValid)
            SetEditSel(nStart, nEnd);
    }
    else
    {
        // The entry begins with the typed text in any case; the field keeps
        // the letters as typed and takes only the rest from the entry.
        CString strEntry;
        GetLBText(nEntry, strEntry);
        const CString strShown = strTyped + strEntry.Mid(nLength);
        if (strShown != strEntry)
            SetWindowText(strShown);
    }
    if (nEnd < nLength && bSelValid)
        SetEditSel(nStart, nEnd);
    else
        SetEditSel(nLength, -1);
}
