// CTarvixCSVView: Edit, Cut, Copy and Paste, and when they are offered.
#include "app/TarvixCSVView.h"

void CTarvixCSVView::OnEditCopy()
{
    if (CTarvixGridCtrl* pGrid = GetGrid())
        pGrid->CopyToClipboard();
}

void CTarvixCSVView::OnEditCut()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid != nullptr && pGrid->CutToClipboard() && m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
}

void CTarvixCSVView::OnEditPaste()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    // A paste that ran out of memory changed nothing and marks nothing.
    if (!pGrid->PasteFromClipboard())
        return;
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
    pGrid->AutoSizeColumns();
}

void CTarvixCSVView::OnUpdateEditCutCopy(CCmdUI* pCmdUI)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    pCmdUI->Enable(pGrid != nullptr && pGrid->HasCutCopyTarget());
}

void CTarvixCSVView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT));
}
