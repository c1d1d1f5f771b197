// CDialog (modal and modeless) and the dialog data exchange.
//
// Modal: DoModal creates the dialog from its template, disables the owner
// and runs its own loop, in which every message still goes through the
// windows' PreTranslateMessage (the dialog's calls IsDialogMessage); it
// returns the value given to EndDialog (IDOK from OnOK, IDCANCEL from
// OnCancel), or -1 when the dialog could not be made.
// Modeless: Create makes it and returns at once; the caller ends it with
// DestroyWindow; with m_bAutoDelete the object deletes itself afterwards.
//
// UpdateData(FALSE) fills the controls from the members (OnInitDialog does
// it), UpdateData(TRUE) reads them back (OnOK does it); DoDataExchange lists
// the DDX_ calls. A value that cannot be read is reported in a message box,
// its control gets the focus, and UpdateData returns FALSE.
#pragma once

#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/Wnd.h"

// Raised by a failed data exchange after the user was told; UpdateData
// catches it.
class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls -> members
    CWnd* m_pDlgWnd;

    // The control nIDC, remembered for Fail; a missing control raises
    // CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus (and selection) back to the last control and raises
    // CUserException.
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// The text of a combo box: its edit field (or selected item). Loading
// selects the item of exactly that text, else puts the text in the edit.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// The index of the selected item (-1: none).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// The check state of a check box (0, 1, 2).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Limits the text (load: sets the limit; save: refuses a longer text).
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal from an in-memory template (instead of a resource).
    BOOL InitModalIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();

    // Modeless.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Ends a modal dialog with nResult; hides a modeless one.
    void EndDialog(int nResult);
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    virtual BOOL OnInitDialog(); // UpdateData(FALSE); TRUE: the system sets the focus
    virtual void OnOK();         // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();     // EndDialog(IDCANCEL)

    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCWSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;
    // A modeless dialog that deletes itself once its window is gone.
    BOOL m_bAutoDelete = FALSE;

protected:
    void PostNcDestroy() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg void OnClose();

    LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr;
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(LPCDLGTEMPLATEW lpTemplate, HWND hWndParent);
    LPCDLGTEMPLATEW LoadTemplate(LPCWSTR lpszTemplateName, HGLOBAL* phResource) const;
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
