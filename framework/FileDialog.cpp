// CFileDialog over GetOpenFileNameW and GetSaveFileNameW.
#include "framework/FileDialog.h"

// Wraps the system Open and Save As dialogs. The constructor turns the '|'-separated filter into
// the NUL-separated form the system reads. DoModal lends m_strFile's buffer to the dialog for the
// chosen name and returns IDOK or IDCANCEL.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace
{
// Room for a long path the user types; the dialog refuses longer names.
const int kFileBuffer = 32768;
} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_strFilter(lpszFilter), m_strDefExt(lpszDefExt),
      m_strFile(lpszFileName)
{
    m_pParentWnd = pParentWnd;
    // Example: HTML Files (*.html)|*.html|| becomes NUL-separated, ending in two NULs, the list
    // form OPENFILENAMEW expects.
    m_strFilter.Replace(L'|', L'\0');
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal()
{
    CWnd* pOwner = GetSafeOwner(m_pParentWnd);
    m_ofn.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString();
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    const CString strInitial = m_strFile;
    // The initial name fills the buffer the dialog shows and overwrites.
    m_ofn.lpstrFile = m_strFile.GetBuffer(kFileBuffer);
    m_ofn.nMaxFile = kFileBuffer;

    const BOOL bOk =
        AfxRunModal([&] { return m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn); });
    // ReleaseBuffer takes the length up to the first NUL the dialog wrote.
    m_strFile.ReleaseBuffer();
    m_ofn.lpstrFile = nullptr;
    m_ofn.nMaxFile = 0;
    // A cancel or failure restores the name given before.
    if (!bOk)
        m_strFile = strInitial;
    return bOk ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_strFile;
}
