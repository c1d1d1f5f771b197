// Print preview: recording pages as metafiles and the preview window.
#include "framework/PrintPreview.h"

#include <algorithm>

CEnhMetaFileHandle RecordPrintPage(CView* pView, CDC* pPrinterDC, CPrintInfo* pInfo, UINT nPage)
{
    HDC hdcPrinter = pPrinterDC->m_hAttribDC;
    const int cx = ::GetDeviceCaps(hdcPrinter, HORZRES);
    const int cy = ::GetDeviceCaps(hdcPrinter, VERTRES);
    // The frame is the whole page, in hundredths of a millimetre.
    const RECT rectFrame = {0, 0, ::MulDiv(cx, 2540, std::max(1, ::GetDeviceCaps(hdcPrinter, LOGPIXELSX))),
                            ::MulDiv(cy, 2540, std::max(1, ::GetDeviceCaps(hdcPrinter, LOGPIXELSY)))};
    HDC hdcMeta = ::CreateEnhMetaFileW(hdcPrinter, nullptr, &rectFrame, nullptr);
    if (hdcMeta == nullptr)
        return CEnhMetaFileHandle();
    {
        CDC dc;
        dc.m_hDC = hdcMeta;
        dc.m_hAttribDC = hdcPrinter;
        dc.m_bPrinting = TRUE;
        pInfo->m_nCurPage = nPage;
        pView->OnPrepareDC(&dc, pInfo);
        pInfo->m_rectDraw.SetRect(0, 0, cx, cy);
        pView->OnPrint(&dc, pInfo);
        dc.m_hDC = nullptr;
        dc.m_hAttribDC = nullptr;
    }
    return CEnhMetaFileHandle(::CloseEnhMetaFile(hdcMeta));
}
