// CTarvixCSVView: Find, Find next and the modeless Replace dialog's requests.
#include "app/TarvixCSVView.h"
#include "app/AllOrNothing.h"
#include "app/FindReplaceDlg.h"
#include "app/TarvixCSVDoc.h"

void CTarvixCSVView::TakeSearchPosition()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    CVDRGridRow* pRow = pGrid->GetCurrentRow();
    m_nFindRow = pRow != nullptr ? pRow->GetId() : 0;
    m_nFindColumn = 0;
    for (int i = 0; i < pGrid->GetColumnCount(); ++i)
    {
        if (pGrid->IsColumnSelected(i))
        {
            m_nFindColumn = i;
            break;
        }
    }
}

BOOL CTarvixCSVView::SearchAgain()
{
    const CGridFindScope scope{m_nFindScope, m_nFindRow, m_nFindColumn};
    return GetGrid()->Find(scope, m_strFindText, TRUE, m_bMatchCase, m_bMatchCell);
}

void CTarvixCSVView::OnEditFind()
{
    if (GetGrid() == nullptr)
        return;
    CCSVFindDlg dlg(this);
    TakeSearchPosition();
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    if (dlg.DoModal() != IDOK)
        return;
    m_strFindText = dlg.m_strFind;
    m_nFindScope = dlg.m_nScope;
    m_bMatchCase = dlg.m_bMatchCase != FALSE;
    m_bMatchCell = dlg.m_bMatchCell != FALSE;
    OnFindNext();
}

void CTarvixCSVView::OnFindNext()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    SearchAgain();
    // After a miss nothing is current and no editor opens.
    if (CVDRGridRow* pRow = pGrid->GetCurrentRow())
        pGrid->BeginEditItem(pRow, nullptr);
}

void CTarvixCSVView::OnUpdateFindNext(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_strFindText.IsEmpty());
}

void CTarvixCSVView::OnEditReplace()
{
    if (GetGrid() == nullptr || m_pReplaceDlg != nullptr)
        return;
    TakeSearchPosition();
    // Modeless: the command returns at once, the dialog stays beside the grid.
    m_pReplaceDlg = CCSVReplaceDialog::Open(this);
    if (m_pReplaceDlg == nullptr)
        AfxMessageBox(L"The Replace dialog could not be opened.", MB_OK | MB_ICONEXCLAMATION);
}

void CTarvixCSVView::OnUpdateEditReplace(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pReplaceDlg == nullptr);
}

void CTarvixCSVView::TakeReplaceDialogSearch()
{
    m_strFindText = m_pReplaceDlg->m_strFind;
    m_bMatchCase = m_pReplaceDlg->m_bMatchCase != FALSE;
    m_bMatchCell = m_pReplaceDlg->m_bMatchCell != FALSE;
    m_nFindScope = m_pReplaceDlg->m_nScope;
}

LRESULT CTarvixCSVView::OnReplaceFindNext(WPARAM, LPARAM)
{
    if (m_pReplaceDlg == nullptr || GetGrid() == nullptr)
        return 0;
    TakeReplaceDialogSearch();
    // No editor: the focus stays in the dialog.
    SearchAgain();
    return 0;
}

LRESULT CTarvixCSVView::OnReplaceOne(WPARAM, LPARAM)
{
    if (m_pReplaceDlg == nullptr || GetGrid() == nullptr)
        return 0;
    // What the dialog asks for now: a current cell that its text, options
    // and scope do not find is left alone, the next match becomes current,
    // and the next press replaces that.
    TakeReplaceDialogSearch();
    const CGridFindScope scope{m_nFindScope, m_nFindRow, m_nFindColumn};
    if (GetGrid()->ReplaceInCurrentItem(scope, m_strFindText, m_pReplaceDlg->m_strReplace, m_bMatchCase,
                                        m_bMatchCell) &&
        m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
    return OnReplaceFindNext(0, 0);
}

LRESULT CTarvixCSVView::OnReplaceAll(WPARAM, LPARAM)
{
    if (m_pReplaceDlg == nullptr || GetGrid() == nullptr)
        return 0;
    TakeReplaceDialogSearch();
    const CGridFindScope scope{m_nFindScope, m_nFindRow, m_nFindColumn};
    const auto replace = [&]
    {
        CWaitCursor wait;
        GetGrid()->ReplaceAll(scope, m_strFindText, m_pReplaceDlg->m_strReplace, m_bMatchCase, m_bMatchCell);
    };
    // Out of memory the grid has put every cell back and freed what the
    // pass took.
    if (!RunAllOrNothing(L"replace every match", replace, L"No cell was changed."))
        return 0;
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
    return 0;
}

LRESULT CTarvixCSVView::OnReplaceClosed(WPARAM, LPARAM)
{
    m_pReplaceDlg = nullptr;
    return 0;
}
