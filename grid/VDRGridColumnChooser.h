// The column chooser: a small floating tool window, owned by the grid,
// that lists the grid's hidden columns. An entry dragged onto the header
// shows its column there; a header item dragged onto the chooser hides its
// column. Like every frame it lives on the heap and deletes itself when its
// window is destroyed; its destructor clears the grid's pointer to it.
// Closing it only hides it.
#pragma once

#include "grid/VDRGridCtrl.h"
#include "kit/KitMiniFrameWnd.h"

// The chooser's list: one owner-drawn entry per hidden column, drawn like a
// header button, its item data the column index.
class CVDRGridColumnListBox : public CListBox
{
public:
    CVDRGridColumnListBox() = default;
    ~CVDRGridColumnListBox() override = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

    // Empties the list and adds each hidden column, in index order; the
    // number of entries.
    int FillHiddenColumns();

    CVDRGridColumnsInfo* m_pColumns = nullptr;

protected:
    CVDRGridCtrl* GetGrid() const;
    // Height of an entry: the grid font's text height plus room for the
    // button frame.
    int GetEntryHeight() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CVDRGridColumnChooser : public CKitMiniFrameWnd
{
    DECLARE_DYNAMIC(CVDRGridColumnChooser)

public:
    explicit CVDRGridColumnChooser(CVDRGridColumnsInfo& columns);
    ~CVDRGridColumnChooser() override;

    // Creates the window at rect (screen coordinates), owned by pParent, and
    // the list for pOwnerGrid's columns; FALSE when the window cannot be made.
    virtual BOOL Create(CVDRGridCtrl* pOwnerGrid, const CRect& rect, CWnd* pParent);

    // Refills the list from the hidden columns, in index order.
    void UpdateList();
    // Width of the list less a vertical scroll bar; 0 without a window.
    int GetListWidth() const;

    CVDRGridColumnListBox m_wndList;
    CVDRGridCtrl* m_pOwnerGrid = nullptr;
    BOOL m_bNoFields = TRUE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
