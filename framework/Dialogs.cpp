// CDialog: modal and modeless dialogs from templates, and the dialog data exchange.
#include "framework/Dialogs.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"

void AfxHookWindowCreate(CWnd* pWnd);
void AfxUnhookWindowCreate(CWnd* pWnd);

IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CDialog, CWnd)

void AfxThrowUserException()
{
    throw new CUserException;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_WM_CLOSE()
END_MESSAGE_MAP()

// --- the dialog procedure: the dialog window itself is subclassed like any
// window; this procedure only starts the dialog

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (pDlg == nullptr)
        return TRUE;
    try
    {
        return pDlg->OnInitDialog();
    }
    catch (CException* e)
    {
        AfxProcessWndProcException(e, nullptr);
        e->Delete();
    }
    catch (...)
    {
        AfxProcessWndProcException(nullptr, nullptr);
    }
    // A dialog that failed to start ends at once.
    pDlg->EndDialog(IDCANCEL);
    return TRUE;
}

// --- CDialog

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

LPCDLGTEMPLATEW CDialog::LoadTemplate(LPCWSTR lpszTemplateName, HGLOBAL* phResource) const
{
    *phResource = nullptr;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (hResource == nullptr)
        return nullptr;
    *phResource = ::LoadResource(hInst, hResource);
    if (*phResource == nullptr)
        return nullptr;
    return static_cast<LPCDLGTEMPLATEW>(::LockResource(*phResource));
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATEW lpTemplate, HWND hWndParent)
{
    if (m_hWnd != nullptr)
        return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), lpTemplate, hWndParent, AfxDlgProc, 0);
    AfxUnhookWindowCreate(this);
    return hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATEW lpTemplate = m_lpDialogTemplate;
    HGLOBAL hResource = nullptr;
    if (m_lpszTemplateName != nullptr)
        lpTemplate = LoadTemplate(m_lpszTemplateName, &hResource);
    if (lpTemplate == nullptr)
        return -1;
    const CModalLoopScope modal;

    // The owner's top-level window is disabled while the dialog runs.
    HWND hWndTop = nullptr;
    CWnd* pOwner = GetSafeOwner(m_pParentWnd, &hWndTop);
    HWND hWndParent = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    BOOL bEnableTop = FALSE;
    if (hWndTop != nullptr && hWndTop != ::GetDesktopWindow() && ::IsWindowEnabled(hWndTop))
    {
        ::EnableWindow(hWndTop, FALSE);
        bEnableTop = TRUE;
    }

    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateFromTemplate(lpTemplate, hWndParent))
    {
        if (m_nFlags & WF_CONTINUEMODAL)
        {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        if (m_hWnd != nullptr)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (bEnableTop)
        ::EnableWindow(hWndTop, TRUE);
    if (hWndTop != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndTop);
    DestroyWindow();
    if (hResource != nullptr)
        ::FreeResource(hResource);
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    HGLOBAL hResource = nullptr;
    LPCDLGTEMPLATEW lpTemplate = LoadTemplate(lpszTemplateName, &hResource);
    if (lpTemplate == nullptr)
        return FALSE;
    const BOOL bResult = CreateIndirect(lpTemplate, pParentWnd);
    ::FreeResource(hResource);
    return bResult;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpDialogTemplate, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
}

void CDialog::EndDialog(int nResult)
{
    if (m_hWnd == nullptr)
        return;
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (m_hWnd != nullptr && pWndCtrl != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const
{
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::SetDefID(UINT nID)
{
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    return m_hWnd != nullptr ? static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)) : 0;
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (m_hWnd != nullptr)
        ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // The system menu's Close: same as Cancel.
    OnCancel();
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (m_hWnd == nullptr || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if ((nCode != CN_COMMAND && static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) || nID >= 0xF000)
        return FALSE;
    // Last, the application (application-wide commands such as About).
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// --- data exchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr)
    {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace
{

CString GetText(HWND hWnd)
{
    CString str;
    const int nLen = ::GetWindowTextLengthW(hWnd);
    LPWSTR p = str.GetBuffer(nLen + 1);
    const int n = ::GetWindowTextW(hWnd, p, nLen + 1);
    str.ReleaseBuffer(n);
    return str;
}

void SetText(HWND hWnd, LPCWSTR lpszNew)
{
    // Unchanged text is not set again (no flicker, no change notification).
    if (GetText(hWnd).Compare(lpszNew) != 0)
        ::SetWindowTextW(hWnd, lpszNew);
}

// Reads a whole number; white space around it is allowed, nothing else.
bool ParseInteger(const CString& text, bool bSigned, long long& value)
{
    CString s = text;
    s.Trim();
    if (s.IsEmpty())
        return false;
    LPCWSTR p = s;
    bool bNegative = false;
    if (*p == L'+' || *p == L'-')
    {
        bNegative = *p == L'-';
        ++p;
    }
    if (*p == 0 || (bNegative && !bSigned))
        return false;
    long long v = 0;
    for (; *p != 0; ++p)
    {
        if (*p < L'0' || *p > L'9')
            return false;
        v = v * 10 + (*p - L'0');
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    value = bNegative ? -v : v;
    return true;
}

void TextToInteger(CDataExchange* pDX, int nIDC, long long& value, long long nMin, long long nMax, bool bSigned)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        if (!ParseInteger(GetText(hWndCtrl), bSigned, v) || v < nMin || v > nMax)
        {
            AfxMessageBox(bSigned ? L"Please enter an integer." : L"Please enter a positive integer.",
                          MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = v;
    }
    else
    {
        wchar_t buf[32];
        wsprintfW(buf, L"%I64d", value);
        SetText(hWndCtrl, buf);
    }
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = GetText(hWndCtrl);
    else
        SetText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    long long v = value;
    TextToInteger(pDX, nIDC, v, INT_MIN, INT_MAX, true);
    value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    long long v = value;
    TextToInteger(pDX, nIDC, v, LONG_MIN, LONG_MAX, true);
    value = static_cast<long>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    long long v = value;
    TextToInteger(pDX, nIDC, v, 0, UINT_MAX, false);
    value = static_cast<UINT>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    long long v = value;
    TextToInteger(pDX, nIDC, v, 0, 0xFFFFFFFFLL, false);
    value = static_cast<DWORD>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        CString s = GetText(hWndCtrl);
        s.Trim();
        wchar_t* pEnd = nullptr;
        const double d = wcstod(s, &pEnd);
        if (s.IsEmpty() || pEnd == nullptr || *pEnd != 0)
        {
            AfxMessageBox(L"Please enter a number.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = d;
    }
    else
    {
        CString s;
        s.Format(L"%.15g", value);
        SetText(hWndCtrl, s);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        value = GetText(hWndCtrl);
        return;
    }
    // The item of exactly this text is selected; otherwise the text goes
    // into the edit field (selecting by prefix would show another text).
    const LRESULT nIndex = ::SendMessageW(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(value.GetString()));
    if (nIndex != CB_ERR)
    {
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        return;
    }
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWndCtrl, GWL_STYLE));
    if ((dwStyle & 0x3) == CBS_DROPDOWNLIST)
        ::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    else
        SetText(hWndCtrl, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    }
    else
    {
        const int nCheck = value < 0 || value > 2 ? 0 : value;
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP.
    int iButton = 0;
    do
    {
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            }
            else
            {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate)
    {
        if (value.GetLength() > nChars)
        {
            CString msg;
            msg.Format(L"Please enter no more than %d characters.", nChars);
            AfxMessageBox(msg, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
}
