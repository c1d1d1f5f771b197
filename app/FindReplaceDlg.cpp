// CCSVFindDlg and CCSVReplaceDialog: histories, stored options and the
// Replace dialog's messages to the view.
#include "app/FindReplaceDlg.h"
#include "app/FindMessages.h"

IMPLEMENT_DYNAMIC(CCSVFindDlg, CKitDialog)
IMPLEMENT_DYNAMIC(CCSVReplaceDialog, CKitDialog)

BEGIN_MESSAGE_MAP(CCSVReplaceDialog, CKitDialog)
ON_BN_CLICKED(IDC_REPLACE, OnReplaceButton)
ON_BN_CLICKED(IDC_REPLACE_ALL, OnReplaceAllButton)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{

const wchar_t kSection[] = L"FindHistory";

// The "Where:" box, in the order of the scopes.
void FillScopeBox(CWnd* pDlg)
{
    const HWND hBox = ::GetDlgItem(pDlg->GetSafeHwnd(), IDC_SCOPE);
    ::SendMessageW(hBox, CB_RESETCONTENT, 0, 0);
    for (LPCWSTR psz : {L"All fields", L"Current or selected row", L"Current or selected column"})
        ::SendMessageW(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
}

void ReadOptions(BOOL& bMatchCase, BOOL& bMatchCell, int& nScope)
{
    CWinApp* pApp = AfxGetApp();
    bMatchCase = pApp->GetProfileInt(kSection, L"MatchCase", 0);
    bMatchCell = pApp->GetProfileInt(kSection, L"MatchCell", 0);
    nScope = static_cast<int>(pApp->GetProfileInt(kSection, L"Scope", 0));
}

void WriteOptions(BOOL bMatchCase, BOOL bMatchCell, int nScope)
{
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(kSection, L"MatchCase", bMatchCase);
    pApp->WriteProfileInt(kSection, L"MatchCell", bMatchCell);
    pApp->WriteProfileInt(kSection, L"Scope", nScope);
}

// The history under the prefix, with the preset text added unless an entry
// begins with it.
void ReadHistoryWith(CHistoryCombo& combo, LPCWSTR pszPrefix, const CString& strPreset)
{
    combo.ReadHistory(pszPrefix);
    if (!strPreset.IsEmpty() && combo.SelectString(-1, strPreset) == CB_ERR)
        combo.AddToHistory(strPreset);
}

void ExchangeOptions(CDataExchange* pDX, BOOL& bMatchCase, BOOL& bMatchCell, int& nScope)
{
    DDX_Check(pDX, IDC_MATCH_CASE, bMatchCase);
    DDX_Check(pDX, IDC_MATCH_CELL, bMatchCell);
    DDX_CBIndex(pDX, IDC_SCOPE, nScope);
}

} // namespace

// --- Find

CCSVFindDlg::CCSVFindDlg(CWnd* pParent) : CKitDialog(IDD, pParent) {}
CCSVFindDlg::~CCSVFindDlg() = default;

void CCSVFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CKitDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIND_TEXT, m_comboFind);
    DDX_CBString(pDX, IDC_FIND_TEXT, m_strFind);
    ExchangeOptions(pDX, m_bMatchCase, m_bMatchCell, m_nScope);
}

BOOL CCSVFindDlg::OnInitDialog()
{
    // Reading the controls binds the history box; the boxes are filled
    // before the members go into the controls.
    const CString strFind = m_strFind;
    UpdateData(TRUE);
    FillScopeBox(this);
    ReadHistoryWith(m_comboFind, L"Find", strFind);
    m_comboFind.GetWindowText(m_strFind);
    ReadOptions(m_bMatchCase, m_bMatchCell, m_nScope);
    CKitDialog::OnInitDialog();
    return TRUE;
}

void CCSVFindDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_comboFind.WriteHistory();
    WriteOptions(m_bMatchCase, m_bMatchCell, m_nScope);
    EndDialog(IDOK);
}

// --- Replace

CCSVReplaceDialog::CCSVReplaceDialog(CWnd* pParent) : CKitDialog(IDD, pParent)
{
    m_bAutoDelete = TRUE;
}

CCSVReplaceDialog::~CCSVReplaceDialog() = default;

void CCSVReplaceDialog::DoDataExchange(CDataExchange* pDX)
{
    CKitDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIND_TEXT, m_comboFind);
    DDX_CBString(pDX, IDC_FIND_TEXT, m_strFind);
    DDX_Control(pDX, IDC_REPLACE_TEXT, m_comboReplace);
    DDX_CBString(pDX, IDC_REPLACE_TEXT, m_strReplace);
    ExchangeOptions(pDX, m_bMatchCase, m_bMatchCell, m_nScope);
}

BOOL CCSVReplaceDialog::OnInitDialog()
{
    // As in the Find dialog: bind, fill, then put the members in.
    const CString strFind = m_strFind;
    const CString strReplace = m_strReplace;
    UpdateData(TRUE);
    FillScopeBox(this);
    ReadHistoryWith(m_comboFind, L"Find", strFind);
    ReadHistoryWith(m_comboReplace, L"Replace", strReplace);
    m_comboFind.GetWindowText(m_strFind);
    m_comboReplace.GetWindowText(m_strReplace);
    ReadOptions(m_bMatchCase, m_bMatchCell, m_nScope);
    CKitDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CCSVReplaceDialog::SendToOwner(UINT message)
{
    UpdateData(TRUE);
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(message, 0, 0);
}

void CCSVReplaceDialog::OnFindNextButton()
{
    SendToOwner(WM_REPLACE_FINDNEXT);
}

void CCSVReplaceDialog::OnReplaceButton()
{
    SendToOwner(WM_REPLACE_ONE);
}

void CCSVReplaceDialog::OnReplaceAllButton()
{
    SendToOwner(WM_REPLACE_ALL);
}

void CCSVReplaceDialog::OnCloseButton()
{
    UpdateData(TRUE);
    m_comboFind.WriteHistory();
    m_comboReplace.WriteHistory();
    WriteOptions(m_bMatchCase, m_bMatchCell, m_nScope);
    DestroyWindow();
}

void CCSVReplaceDialog::OnDestroy()
{
    // However the window ends (Close, or its owner going away), the view
    // must forget it before the object is deleted.
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && ::IsWindow(pOwner->GetSafeHwnd()))
        pOwner->SendMessage(WM_REPLACE_CLOSED, 0, 0);
    CKitDialog::OnDestroy();
}

void CCSVReplaceDialog::PostNcDestroy()
{
    // m_bAutoDelete: the object goes with its window.
    CKitDialog::PostNcDestroy();
}
