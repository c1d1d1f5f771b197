// CHMXEdit: colours by focus state and the read-only key filter.
#include "grid/HMXEdit.h"

IMPLEMENT_DYNAMIC(CHMXEdit, CEdit)

BEGIN_MESSAGE_MAP(CHMXEdit, CEdit)
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocus)
ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocus)
END_MESSAGE_MAP()

CHMXEdit::CHMXEdit()
    : m_clrTextFocus(::GetSysColor(COLOR_WINDOWTEXT)), m_clrBackFocus(::GetSysColor(COLOR_WINDOW)),
      m_clrText(::GetSysColor(COLOR_WINDOWTEXT)), m_clrBack(::GetSysColor(COLOR_WINDOW))
{
    // Both brushes exist from construction, so CtlColor has a brush to return before any setter
    // runs.
    m_brBack.CreateSolidBrush(m_clrBack);
    m_brBackFocus.CreateSolidBrush(m_clrBackFocus);
}

CHMXEdit::~CHMXEdit() = default;

void CHMXEdit::Repaint()
{
    // A setter may be called before the window exists; the new colour and brush are then simply
    // used at the first paint.
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CHMXEdit::SetBackColor(COLORREF clr)
{
    m_clrBack = clr;
    // A CBrush holds one GDI object, so the old one is deleted before the new one is created.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(clr);
    Repaint();
}

void CHMXEdit::SetBackColorFocus(COLORREF clr)
{
    m_clrBackFocus = clr;
    m_brBackFocus.DeleteObject();
    m_brBackFocus.CreateSolidBrush(clr);
    Repaint();
}

HBRUSH CHMXEdit::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    pDC->SetBkColor(m_bHasFocus ? m_clrBackFocus : m_clrBack);
    // SetTextColor and SetTextColorFocus do not repaint, so a new text colour shows at the next
    // paint.
    pDC->SetTextColor(m_bHasFocus ? m_clrTextFocus : m_clrText);
    return m_bHasFocus ? static_cast<HBRUSH>(m_brBackFocus) : static_cast<HBRUSH>(m_brBack);
}

void CHMXEdit::OnSetFocus()
{
    m_bHasFocus = true;
    Repaint();
}

void CHMXEdit::OnKillFocus()
{
    m_bHasFocus = false;
    Repaint();
}

LRESULT CHMXEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While not editable, these messages return 0 before CEdit sees them.
    if (!m_bEditable &&
        (message == WM_KEYDOWN || message == WM_CHAR || message == WM_RBUTTONDOWN || message == WM_PASTE))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}
