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

    // No page count known yet: only the first page prints.
    static constexpr UINT kUnknownMaxPage = 0xFFFFFFFF;

    // The page range of the document. The print dialog's record keeps page
    // numbers in 16 bits; the range itself is kept whole, so a document of
    // more than 65535 pages prints to its last page.
    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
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

private:
    UINT m_nMinPage;
    UINT m_nMaxPage;
};
