// CHMXEdit: the grid's plain in-place edit control. It paints itself in
// colours of its own for the focused and the unfocused state, answers its own
// focus notifications (so losing the focus to another window neither commits
// nor cancels the edit: the grid decides on Enter, Esc or a click), and can
// refuse every key and paste while the cell is read-only.
#pragma once

#include "framework/Controls.h"
#include "framework/Gdi.h"

class CHMXEdit : public CEdit
{
    DECLARE_DYNAMIC(CHMXEdit)

public:
    CHMXEdit();
    ~CHMXEdit() override;

    // Each sets the colour of one state, remakes that state's brush and
    // repaints the window.
    void SetBackColor(COLORREF clr);
    void SetBackColorFocus(COLORREF clr);
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    void SetTextColorFocus(COLORREF clr) { m_clrTextFocus = clr; }
    COLORREF GetBackColor() const { return m_clrBack; }
    COLORREF GetBackColorFocus() const { return m_clrBackFocus; }
    BOOL HasFocus() const { return m_bHasFocus; }
    // FALSE: keys, characters, the context menu and paste are swallowed.
    void SetEditable(BOOL bEditable) { m_bEditable = bEditable != FALSE; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnSetFocus();
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void Repaint();

    bool m_bHasFocus = false;
    bool m_bEditable = true;
    COLORREF m_clrTextFocus;
    COLORREF m_clrBackFocus;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    CBrush m_brBack;
    CBrush m_brBackFocus;
};
