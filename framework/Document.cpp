// CDocument: views, title and path, and New, Open, Save and Save As.
#include "framework/Document.h"
#include "framework/DocTemplate.h"
#include "framework/View.h"
#include "framework/Framework.h"

// Holds a document's views, path, title and modified flag, and runs Close, Save and Save As. Views
// join and leave through AddView and RemoveView, and both call OnChangedViewList. That call
// retitles the frames or, once an auto-deleting document has no views left, closes the document.
// Saving runs DoFileSave, then DoSave (which asks for a name when there is none), then
// OnSaveDocument and Serialize; opening runs OnOpenDocument, then Serialize. Commands the document
// does not handle go on to its template.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() : m_bAutoDelete(TRUE), m_pDocTemplate(nullptr), m_bModified(FALSE) {}

// Each view's back pointer is cleared before the list is emptied, so a view that outlives the
// document holds null rather than a dangling pointer.
CDocument::~CDocument()
{
    // Views still attached are detached, never deleted, by the document.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr)
    {
        CView* pView = static_cast<CView*>(m_viewList.GetNext(pos));
        pView->m_pDocument = nullptr;
    }
    m_viewList.RemoveAll();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    // A null view, or one already attached to this document, is ignored, so no view enters the
    // list twice.
    if (pView == nullptr || pView->m_pDocument == this)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    // Only views of this document are removed; OnChangedViewList runs after the list has shrunk,
    // so it sees the new count.
    if (pView == nullptr || pView->m_pDocument != this)
        return;
    POSITION pos = m_viewList.Find(pView);
    if (pos != nullptr)
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone: an auto-deleting document goes with it.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
    {
        // OnCloseDocument may delete this object, so nothing after it may touch members; hence the
        // return.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr)
    {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::SetTitle(LPCWSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU)
{
    wchar_t szFull[MAX_PATH * 4];
    // GetFullPathNameW gives the characters written on success, the size needed when the buffer is
    // too small, or 0 on error, so only 0 < n < size means success; otherwise the path is kept as
    // given.
    const DWORD n = ::GetFullPathNameW(lpszPathName, static_cast<DWORD>(std::size(szFull)), szFull, nullptr);
    m_strPathName = (n > 0 && n < std::size(szFull)) ? CString(szFull) : CString(lpszPathName);

    // The title is the file name without its folder.
    const int nSlash = std::max(m_strPathName.ReverseFind(L'\\'), m_strPathName.ReverseFind(L'/'));
    // Example: for C:\docs\a.txt the last separator is at index 7, so the title is a.txt; with no
    // separator both searches give -1 and Mid(0) keeps the whole name.
    SetTitle(m_strPathName.Mid(nSlash + 1));

    if (bAddToMRU && AfxGetApp() != nullptr)
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::ClearPathName()
{
    m_strPathName.Empty();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName)
{
    CFile* pFile = nullptr;
    try
    {
        // The file is opened before anything is deleted, so a file that cannot be opened leaves
        // the current contents untouched.
        pFile = new CFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite);
    }
    catch (CException* e)
    {
        ReportSaveLoadException(lpszPathName, e, FALSE, 0);
        e->Delete();
        return FALSE;
    }

    // From here the old contents are gone; on a failed load the partly read data is deleted too,
    // so the document ends empty.
    DeleteContents();
    SetModifiedFlag(TRUE);
    BOOL bOk = TRUE;
    try
    {
        CArchive ar(pFile, CArchive::load);
        Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        ReportSaveLoadException(lpszPathName, e, FALSE, 0);
        e->Delete();
        DeleteContents();
        bOk = FALSE;
    }
    // Reached on success and failure alike, and the modified flag ends cleared either way, so only
    // the return value tells which.
    pFile->Abort();
    delete pFile;
    SetModifiedFlag(FALSE);
    return bOk;
}

BOOL CDocument::OnSaveDocument(LPCWSTR lpszPathName)
{
    CFile* pFile = nullptr;
    try
    {
        pFile = new CFile(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    }
    catch (CException* e)
    {
        ReportSaveLoadException(lpszPathName, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
    BOOL bOk = TRUE;
    try
    {
        CArchive ar(pFile, CArchive::store);
        Serialize(ar);
        ar.Close();
        pFile->Close();
    }
    catch (CException* e)
    {
        // On a failed save the modified flag stays set, so closing will ask about saving again.
        pFile->Abort();
        ReportSaveLoadException(lpszPathName, e, TRUE, 0);
        e->Delete();
        bOk = FALSE;
    }
    delete pFile;
    if (bOk)
        SetModifiedFlag(FALSE);
    return bOk;
}

void CDocument::Serialize(CArchive&) {}

// Example: opening a missing C:\a.txt shows Failed to open document "C:\a.txt". followed on a new
// line by the exception's own text; a null exception or one without text shows only the first
// line.
void CDocument::ReportSaveLoadException(LPCWSTR lpszPathName, CException* e, BOOL bSaving, UINT)
{
    CString strCause;
    if (e != nullptr)
        strCause = e->GetErrorMessage();
    CString strMessage;
    if (bSaving)
        strMessage.Format(L"Failed to save document \"%s\".", lpszPathName ? lpszPathName : L"");
    else
        strMessage.Format(L"Failed to open document \"%s\".", lpszPathName ? lpszPathName : L"");
    if (!strCause.IsEmpty())
        strMessage += L"\n" + strCause;
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames destroys the views, which leave the list.
    const BOOL bAutoDelete = m_bAutoDelete;
    // Auto-delete is off during the loop so that each RemoveView, through OnChangedViewList, only
    // retitles frames instead of closing and deleting this document from inside the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->DestroyWindow();
        else if (pView->GetSafeHwnd() != nullptr)
            pView->DestroyWindow();
        // A view still at the head after its window went is removed by hand, so every pass
        // shortens the list and the loop ends.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    // Restored before DeleteContents; when set, the document deletes itself last, and callers must
    // not use it afterwards.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (strName.IsEmpty())
        strName = L"Untitled";
    CString strPrompt;
    strPrompt.Format(L"Save changes to %s?", strName.GetString());
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // Yes returns whether the save went through, so a failed or cancelled save also stops the
        // close.
        return DoFileSave();
    case IDNO:
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::DoFileSave()
{
    // A missing path or an existing read-only file leads to the Save As prompt; a path that cannot
    // be queried, such as a file not yet created, is written directly.
    const DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(m_strPathName);
    if (m_strPathName.IsEmpty() || (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCWSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName ? CString(lpszPathName) : CString();
    if (newName.IsEmpty())
    {
        newName = m_strPathName;
        if (newName.IsEmpty())
        {
            newName = m_strTitle;
            // A title is no file name: leave out characters a name cannot hold.
            const int nBad = newName.FindOneOf(L" #%;/\\:*?\"<>|");
            // Example: the title Report #2 is cut at index 6 to Report, and then the template's
            // filter extension is appended; a title that starts with such a character leaves an
            // empty name and gets no extension.
            if (nBad >= 0)
                newName = newName.Left(nBad);
            CString strExt;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt) &&
                !strExt.IsEmpty() && !newName.IsEmpty())
                newName += strExt;
        }
        if (!AfxGetApp()->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                           FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // With bReplace FALSE a copy is written while path and title stay as they were; OnSaveDocument
    // still clears the modified flag.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own message map is tried first; unhandled commands go to the template, if
    // there is one.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
