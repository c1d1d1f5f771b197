// CTarvixCSVDoc: New, Open and Save handed to the document's CSV view.
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"

IMPLEMENT_DYNCREATE(CTarvixCSVDoc, CDocument)

BEGIN_MESSAGE_MAP(CTarvixCSVDoc, CDocument)
END_MESSAGE_MAP()

CTarvixCSVDoc::CTarvixCSVDoc() = default;
CTarvixCSVDoc::~CTarvixCSVDoc() = default;

CTarvixCSVView* CTarvixCSVDoc::GetCSVView() const
{
    POSITION pos = GetFirstViewPosition();
    return pos != nullptr ? dynamic_cast<CTarvixCSVView*>(GetNextView(pos)) : nullptr;
}

BOOL CTarvixCSVDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CTarvixCSVView* pView = GetCSVView();
    if (pView != nullptr)
        pView->ResetGrid();
    return TRUE;
}

BOOL CTarvixCSVDoc::OnOpenDocument(LPCWSTR lpszPathName)
{
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    CTarvixCSVView* pView = GetCSVView();
    // A file that does not load is reported by the view and leaves no
    // half-filled grid bound to its name: the caller starts afresh.
    if (pView != nullptr && !pView->LoadCSV(lpszPathName))
        return FALSE;
    return TRUE;
}

BOOL CTarvixCSVDoc::OnSaveDocument(LPCWSTR lpszPathName)
{
    CTarvixCSVView* pView = GetCSVView();
    // A failed save was reported by the view; the document stays modified.
    if (pView != nullptr && !pView->SaveCSV(lpszPathName))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CTarvixCSVDoc::CommitOpenEdit()
{
    CTarvixCSVView* pView = GetCSVView();
    CVDRGridCtrl* pGrid = pView != nullptr ? pView->GetGridCtrl() : nullptr;
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr || pGrid->EndEditItem(TRUE))
        return TRUE;
    ::MessageBeep(0xFFFFFFFF);
    return FALSE;
}

BOOL CTarvixCSVDoc::SaveModified()
{
    return CommitOpenEdit() && CDocument::SaveModified();
}

BOOL CTarvixCSVDoc::DoSave(LPCWSTR lpszPathName, BOOL bReplace)
{
    return CommitOpenEdit() && CDocument::DoSave(lpszPathName, bReplace);
}
