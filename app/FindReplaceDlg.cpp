// CCSVFindDlg and CCSVReplaceDialog: histories, stored options and the
// Replace dialog's messages to the view.
#include "app/FindReplaceDlg.h"
#include "app/FindMessages.h"

#include <memory>

IMPLEMENT_DYNAMIC(CCSVSearchDlg, CKitDialog)
IMPLEMENT_DYNAMIC(CCSVFindDlg, CCSVSearchDlg)
IMPLEMENT_DYNAMIC(CCSVReplaceDialog, CCSVSearchDlg)

BEGIN_MESSAGE_MAP(CCSVReplaceDialog, CCSVSearchDlg)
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

// The history under the prefix, with the preset text added unless an entry
// begins with it; the member takes the text the box then shows.
void ReadHistoryWith(CHistoryCombo& combo, LPCWSTR pszPrefix, CString& strText)
{
    const CString strPreset = strText;
    combo.ReadHistory(pszPrefix);
    if (!strPreset.IsEmpty() && combo.SelectString(-1, strPreset) == CB_ERR)
        combo.AddToHistory(strPreset);
    combo.GetWindowText(strText);
}

} // namespace

// --- Both

CCSVSearchDlg::CCSVSearchDlg(UINT nIDTemplate, CWnd* pParent) : CKitDialog(nIDTemplate, pParent) {}
CCSVSearchDlg::~CCSVSearchDlg() = default;

void CCSVSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CKitDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIND_TEXT, m_comboFind);
    DDX_CBString(pDX, IDC_FIND_TEXT, m_strFind);
    DDX_Check(pDX, IDC_MATCH_CASE, m_bMatchCase);
    DDX_Check(pDX, IDC_MATCH_CELL, m_bMatchCell);
    DDX_CBIndex(pDX, IDC_SCOPE, m_nScope);
}

BOOL CCSVSearchDlg::OnInitDialog()
{
    // The boxes are filled before the members go into the controls.
    FillScopeBox(this);
    ReadHistories();
    CWinApp* pApp = AfxGetApp();
    m_bMatchCase = pApp->GetProfileInt(kSection, L"MatchCase", 0);
    m_bMatchCell = pApp->GetProfileInt(kSection, L"MatchCell", 0);
    m_nScope = static_cast<int>(pApp->GetProfileInt(kSection, L"Scope", 0));
    CKitDialog::OnInitDialog();
    return TRUE;
}

void CCSVSearchDlg::ReadHistories()
{
    m_comboFind.SubclassDlgItem(IDC_FIND_TEXT, this);
    ReadHistoryWith(m_comboFind, L"Find", m_strFind);
}

void CCSVSearchDlg::WriteHistories()
{
    m_comboFind.WriteHistory();
    WriteOptions();
}

void CCSVSearchDlg::WriteOptions() const
{
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(kSection, L"MatchCase", m_bMatchCase);
    pApp->WriteProfileInt(kSection, L"MatchCell", m_bMatchCell);
    pApp->WriteProfileInt(kSection, L"Scope", m_nScope);
}

// --- Find

CCSVFindDlg::CCSVFindDlg(CWnd* pParent) : CCSVSearchDlg(IDD, pParent) {}
CCSVFindDlg::~CCSVFindDlg() = default;

void CCSVFindDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    WriteHistories();
    EndDialog(IDOK);
}

// --- Replace

CCSVReplaceDialog::CCSVReplaceDialog(CWnd* pParent) : CCSVSearchDlg(IDD, pParent)
{
    m_bAutoDelete = TRUE;
}

CCSVReplaceDialog::~CCSVReplaceDialog() = default;

CCSVReplaceDialog* CCSVReplaceDialog::Open(CWnd* pView)
{
    auto pDlg = std::make_unique<CCSVReplaceDialog>(pView);
    pDlg->EnableVisualManagerStyle(TRUE, TRUE);
    // Owned before its window is made: its messages reach the view.
    pDlg->SetOwner(pView);
    // A window that fails halfway (a control that cannot be made) is
    // destroyed before Create returns: the object, still ours until the
    // window stands, must not go with it.
    pDlg->m_bAutoDelete = FALSE;
    if (!pDlg->Create(IDD, pView))
        return nullptr;
    pDlg->m_bAutoDelete = TRUE;
    pDlg->ShowWindow(SW_SHOW);
    return pDlg.release();
}

void CCSVReplaceDialog::DoDataExchange(CDataExchange* pDX)
{
    CCSVSearchDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPLACE_TEXT, m_comboReplace);
    DDX_CBString(pDX, IDC_REPLACE_TEXT, m_strReplace);
}

BOOL CCSVReplaceDialog::OnInitDialog()
{
    CCSVSearchDlg::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CCSVReplaceDialog::ReadHistories()
{
    CCSVSearchDlg::ReadHistories();
    m_comboReplace.SubclassDlgItem(IDC_REPLACE_TEXT, this);
    ReadHistoryWith(m_comboReplace, L"Replace", m_strReplace);
}

void CCSVReplaceDialog::WriteHistories()
{
    CCSVSearchDlg::WriteHistories();
    m_comboReplace.WriteHistory();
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
    WriteHistories();
    DestroyWindow();
}

void CCSVReplaceDialog::OnDestroy()
{
    // However the window ends (Close, or its owner going away), the view
    // must forget it before the object is deleted.
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && ::IsWindow(pOwner->GetSafeHwnd()))
        pOwner->SendMessage(WM_REPLACE_CLOSED, 0, 0);
    CCSVSearchDlg::OnDestroy();
}

void CCSVReplaceDialog::PostNcDestroy()
{
    // m_bAutoDelete: the object goes with its window.
    CCSVSearchDlg::PostNcDestroy();
}
