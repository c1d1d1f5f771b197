// CVDRGridView: a document/view view whose whole client area is one grid
// control. It creates the grid through CreateGridCtrl as its child with id
// 1, keeps it covering the client area, hands it the focus, and connects
// printing to the grid's print job.
#pragma once

#include "framework/View.h"
#include "grid/VDRGridCtrl.h"

class CVDRGridView : public CView
{
    DECLARE_DYNCREATE(CVDRGridView)
public:
    CVDRGridView();
    ~CVDRGridView() override;

    CVDRGridCtrl* GetGridCtrl() const { return m_pGridCtrl; }

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // The hosted control: a new object without a window, handed over to
    // the view. NULL makes the view's creation fail.
    virtual CVDRGridCtrl* CreateGridCtrl();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();

    // The last row a print job covers: max(0, rows - 1).
    int GetLastPrintRow() const;
    void DeductPrintMargins(CDC* pDC, CPrintInfo* pInfo);

    CVDRGridCtrl* m_pGridCtrl;

    DECLARE_MESSAGE_MAP()
};
