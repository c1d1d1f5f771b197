// CPrintInfo: the state of one print job or print preview, handed to the
// view's print hooks.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include "framework/Geometry.h"
#include "framework/Strings.h"

struct CPrintInfo
{
    CPrintInfo();
    ~CPrintInfo();

    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    PRINTDLGW m_pd;           // the print dialog's record (its DC once printing)
    BOOL m_bDirect;           // print without the dialog
    BOOL m_bPreview;          // print preview
    BOOL m_bContinuePrinting; // FALSE ends the print loop
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw; // the printable area of the current page
    UINT m_nOffsetPage;
};
