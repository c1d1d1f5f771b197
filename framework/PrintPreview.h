// Print preview: a page of a print job recorded as an enhanced metafile
// (made with the printer as its reference, so every measurement is the
// printer's), and the window that shows such pages.
#pragma once

#include "framework/View.h"

#include <map>
#include <memory>

// An enhanced metafile owned until the object goes.
class CEnhMetaFileHandle
{
public:
    CEnhMetaFileHandle() = default;
    explicit CEnhMetaFileHandle(HENHMETAFILE hemf) : m_hemf(hemf) {}
    ~CEnhMetaFileHandle() { Reset(); }
    CEnhMetaFileHandle(CEnhMetaFileHandle&& other) noexcept : m_hemf(other.m_hemf) { other.m_hemf = nullptr; }
    CEnhMetaFileHandle& operator=(CEnhMetaFileHandle&& other) noexcept
    {
        if (this != &other)
        {
            Reset(other.m_hemf);
            other.m_hemf = nullptr;
        }
        return *this;
    }
    CEnhMetaFileHandle(const CEnhMetaFileHandle&) = delete;
    CEnhMetaFileHandle& operator=(const CEnhMetaFileHandle&) = delete;

    HENHMETAFILE Get() const { return m_hemf; }
    void Reset(HENHMETAFILE hemf = nullptr)
    {
        if (m_hemf != nullptr)
            ::DeleteEnhMetaFile(m_hemf);
        m_hemf = hemf;
    }

private:
    HENHMETAFILE m_hemf = nullptr;
};

// Prints page nPage of a job that pView has begun on pPrinterDC into a
// metafile: the class library's per-page steps (OnPrepareDC, the whole page
// in m_rectDraw, OnPrint) with the metafile as output and the printer as
// the attribute context. NULL when no metafile could be made.
CEnhMetaFileHandle RecordPrintPage(CView* pView, CDC* pPrinterDC, CPrintInfo* pInfo, UINT nPage);

// The print preview: a top-level window over the frame (which stays
// disabled meanwhile) with a bar of buttons (Print, Next Page, Prev Page,
// One Page / Two Page, Zoom In, Zoom Out, Close) above the pages, each
// recorded as a metafile and played scaled onto white paper. The window
// runs the view's print job from its start to its end and deletes itself
// when closed. A frame hands out a derived class for its own look.
class CPrintPreviewWnd : public CWnd
{
public:
    CPrintPreviewWnd();
    ~CPrintPreviewWnd() override;

    // Begins pView's print job on the printer of pInfo (its m_pd.hDC, which
    // the preview takes over) and shows the pages over pFrame. FALSE when
    // no window could be made: the job is ended and the object deleted.
    BOOL Start(CView* pView, CFrameWnd* pFrame, std::unique_ptr<CPrintInfo> pInfo);

    // The pages of the job; 0 when there is nothing to print.
    UINT GetPageCount() const { return m_nPages; }
    UINT GetCurrentPage() const { return m_nCurPage; }
    // 1 or 2 pages side by side.
    int GetPagesShown() const { return m_nPagesShown; }
    // 0 for a whole page in the window, then 1 and 2 for twice and four
    // times that.
    int GetZoom() const { return m_nZoom; }

    void GoToPage(UINT nPage);
    // Ends the job and closes the window (the object goes with it).
    void ClosePreview();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The look: the bar's background, one of its buttons (state: the ODS_*
    // flags of its drawing), the area around the pages and the texts on it.
    virtual void DrawBar(CDC* pDC, const CRect& rect);
    virtual void DrawButton(CDC* pDC, const CRect& rect, const CString& strText, UINT nState);
    virtual void DrawBackground(CDC* pDC, const CRect& rect);
    virtual COLORREF GetBarTextColor() const;
    virtual COLORREF GetBackgroundTextColor() const;

    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPage();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnPreviewClose();
    DECLARE_MESSAGE_MAP()

private:
    // The pages' area below the bar.
    CRect GetPagesRect() const;
    // The page rectangles of what is shown, in client coordinates.
    void GetPageRects(CRect* pRects, int& nRects) const;
    // Paper size of the zoom in use (both pages side by side with gaps).
    CSize GetContentSize() const;
    void UpdateControls();
    void UpdateScrollBars();
    void Scroll(int nBar, UINT nSBCode, int nLine);
    const CEnhMetaFileHandle& GetPage(UINT nPage);
    // OnEndPrinting once, and the printer's context deleted.
    void EndJob();

    CView* m_pView = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CPrintInfo> m_pInfo;
    CDC m_dcPrinter;
    BOOL m_bJobBegun = FALSE;
    CSize m_sizePaper; // the printer's page in device units
    UINT m_nPages = 0;
    UINT m_nCurPage = 1;
    int m_nPagesShown = 1;
    int m_nZoom = 0;
    CPoint m_ptScroll;
    int m_nBarHeight = 0;
    std::map<UINT, CEnhMetaFileHandle> m_pages; // recorded pages, a few at a time
};
