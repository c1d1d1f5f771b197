// CDocTemplate and CSingleDocTemplate: making documents, frames and views, and opening files.
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "framework/ShellRegistration.h"
#include "framework/Framework.h"

#include <commdlg.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

// ---------------------------------------------------------------- CDocTemplate

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // Loads the template string at once, so GetDocString works before AddDocTemplate; the second
    // LoadTemplate call there does nothing once the string is loaded.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::LoadTemplate()
{
    // The resource is read only while the string is empty, so later calls keep the first string; a
    // missing resource leaves it empty, and every call then returns FALSE.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
    return !m_strDocStrings.IsEmpty();
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    // Skips index separators. Example: "Win\nDoc\nUntitled\nText Files (*.txt)\n.txt" with
    // filterExt (4) finds four '\n', nStart lands after the fourth, no further '\n' follows, and
    // Mid(nStart) gives ".txt". Too few fields returns FALSE with rString empty; a present but
    // empty field returns TRUE and an empty string, so callers also test IsEmpty.
    for (int i = 0; i < static_cast<int>(index); ++i)
    {
        const int n = m_strDocStrings.Find(L'\n', nStart);
        if (n < 0)
            return FALSE;
        nStart = n + 1;
    }
    const int nEnd = m_strDocStrings.Find(L'\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    // The base keeps no list of documents and only sets the back pointer; subclasses record the
    // document themselves.
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    // m_pDocClass must name a class derived from CDocument, because static_cast checks nothing.
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument == nullptr)
        return nullptr;
    // Virtual, so a CSingleDocTemplate records the new document as its m_pOnlyDoc.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context passes the document, view class and template into LoadFrame, so the frame can
    // create its view already bound to pDoc.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    if (m_pFrameClass == nullptr)
        return nullptr;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr)
        return nullptr;
    // A frame whose creation failed has deleted itself (its final message).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    // Stops at the first document whose SaveModified returns FALSE; the later documents are not
    // asked.
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
    {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCWSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // An open document with the same path wins, compared without case; documents with no path
        // are skipped. Only then is the extension tried.
        if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(lpszPathName) == 0)
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strExt;
    if (GetDocString(strExt, filterExt) && !strExt.IsEmpty())
    {
        const CString strPath(lpszPathName);
        // Example: filterExt ".txt" and "C:\A.TXT": Right(4) is ".TXT", equal without case, so
        // yesAttemptNative; "C:\a.doc" gives yesAttemptForeign. The length test keeps Right from
        // asking for more than the path holds.
        if (strPath.GetLength() >= strExt.GetLength() && strPath.Right(strExt.GetLength()).CompareNoCase(strExt) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// ---------------------------------------------------------- CSingleDocTemplate

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document is detached in every case, but it is deleted only when it has no views left; a
    // document that still has views survives the template.
    if (m_pOnlyDoc != nullptr)
    {
        CDocument* pDoc = m_pOnlyDoc;
        m_pOnlyDoc = nullptr;
        pDoc->m_pDocTemplate = nullptr;
        if (pDoc->GetFirstViewPosition() == nullptr)
            delete pDoc;
    }
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // Position 1 stands for the one document; GetNextDoc returns it for that position and sets
    // rPos to NULL, so every loop over documents runs at most once.
    return m_pOnlyDoc == nullptr ? nullptr : reinterpret_cast<POSITION>(1);
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == reinterpret_cast<POSITION>(1) ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // Replaces m_pOnlyDoc without touching any document recorded before.
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Clears m_pOnlyDoc only for the current document, so removing some other document leaves it
    // in place.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    // Uses the fileNewName field, and "Untitled" when that field is missing or empty.
    if (!GetDocString(strTitle, fileNewName) || strTitle.IsEmpty())
        strTitle = L"Untitled";
    pDocument->SetTitle(strTitle);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;

    // On reuse, the frame is the parent frame of the first view; a document with no views leaves
    // pFrame NULL, and a new frame is made below.
    if (m_pOnlyDoc != nullptr)
    {
        // The one document is reused: its changes first.
        pDocument = m_pOnlyDoc;
        if (!pDocument->SaveModified())
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        if (pos != nullptr)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    }
    else
    {
        pDocument = CreateNewDocument();
        if (pDocument == nullptr)
        {
            AfxMessageBox(L"Failed to create an empty document.", MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        // bCreated records whether this call made the document or the frame, so a failure destroys
        // only a frame made here and never a reused one.
        bCreated = TRUE;
    }

    if (pFrame == nullptr)
    {
        // The document's m_bAutoDelete is held FALSE while the frame and its view are made, then
        // restored whether or not the frame was created.
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr)
        {
            AfxMessageBox(L"Failed to create the main window.", MB_OK | MB_ICONEXCLAMATION);
            delete pDocument;
            return nullptr;
        }
        bCreated = TRUE;
    }

    // No path means File New: the title is set before OnNewDocument runs; if that fails, only a
    // frame made in this call is destroyed.
    if (lpszPathName == nullptr)
    {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
        {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    }
    else
    {
        CWaitCursor wait;
        // Cleared before loading, so a reused document's old modified state does not carry over to
        // the file.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            // The error was shown. A frame made for this file goes; a reused
            // document becomes a fresh untitled one, never an emptied
            // document bound to the file that failed.
            if (bCreated)
            {
                pFrame->DestroyWindow();
            }
            else
            {
                pDocument->ClearPathName();
                SetDefaultTitle(pDocument);
                if (pDocument->OnNewDocument())
                    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
            }
            return nullptr;
        }
        // The path is stored only after a successful load, so a failed load never binds the
        // document to the file.
        pDocument->SetPathName(lpszPathName);
    }

    CWinApp* pApp = AfxGetApp();
    // The first frame made while the application has no main window becomes that main window.
    if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// ------------------------------------------------------------------ CDocManager

CDocManager::~CDocManager()
{
    // The manager owns its templates and deletes each one; the single-document template's
    // destructor then detaches or deletes its document.
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr)
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount() const
{
    // Counts by walking each template's document positions; a CSingleDocTemplate adds 0 or 1.
    int n = 0;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr)
        {
            pTemplate->GetNextDoc(posDoc);
            ++n;
        }
    }
    return n;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    // File New always uses the first template added.
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    // Title id 0 gives the default "Open" title, and a NULL template lets DoPromptFileName use the
    // first template's filter.
    if (!DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    AfxGetApp()->OpenDocumentFile(newName);
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR lpszFileName)
{
    // A NULL or empty name returns NULL before any template is asked.
    if (lpszFileName == nullptr || lpszFileName[0] == 0)
        return nullptr;
    // A name given with quotes (from the shell) loses them.
    CString strName(lpszFileName);
    strName.Trim();
    // Example: `  "C:\a.txt"  ` trims to `"C:\a.txt"`, and the quotes are stripped to C:\a.txt; a
    // lone `"` (length 1) stays as it is.
    if (strName.GetLength() >= 2 && strName[0] == L'"' && strName[strName.GetLength() - 1] == L'"')
        strName = strName.Mid(1, strName.GetLength() - 2);

    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pDocMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(strName, pDocMatch);
        // Strict ">" keeps the earliest of equally good templates; since the search starts at
        // noAttempt, a template returning noAttempt is never chosen.
        if (match > bestMatch)
        {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen)
        {
            pOpenDocument = pDocMatch;
            break;
        }
    }
    // NULL when there are no templates or none matched above noAttempt.
    if (pBestTemplate == nullptr)
        return nullptr;
    // Opening the file that is open already reloads it: in a program with
    // one document that is what the user asked for.
    (void)pOpenDocument;
    return pBestTemplate->OpenDocumentFile(strName);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
    {
        // Stops at the first template that refuses; the later templates are not asked.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr && !m_templateList.IsEmpty())
        pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());

    // "Name (*.ext)\0*.ext\0All Files (*.*)\0*.*\0\0"
    CString strFilter, strDefExt;
    if (pTemplate != nullptr)
    {
        CString strName, strExt;
        if (pTemplate->GetDocString(strName, CDocTemplate::filterName) && !strName.IsEmpty() &&
            pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
        {
            strFilter += strName;
            // AppendChar(0) puts the separator NULs inside the string. Example: "Text Files
            // (*.txt)", NUL, "*.txt", NUL, then the All Files pair and a final double NUL.
            strFilter.AppendChar(0);
            strFilter += L"*" + strExt;
            strFilter.AppendChar(0);
            // Drops the leading dot, ".txt" becoming "txt", the form lpstrDefExt takes.
            strDefExt = strExt.Mid(1);
        }
    }
    strFilter += L"All Files (*.*)";
    strFilter.AppendChar(0);
    strFilter += L"*.*";
    strFilter.AppendChar(0);
    strFilter.AppendChar(0);

    CString strTitle;
    if (nIDSTitle != 0)
        strTitle.LoadString(nIDSTitle);
    else
        strTitle = bOpenFileDialog ? L"Open" : L"Save As";

    const int nBuffer = 32768;
    CString strFile = fileName;
    // The buffer holds 32768 characters and starts with the passed fileName, so the dialog opens
    // with that name filled in; ReleaseBuffer later resets the length at the first NUL.
    wchar_t* pszFile = strFile.GetBuffer(nBuffer);

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    CWnd* pMain = AfxGetMainWnd();
    ofn.hwndOwner = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = strFilter.GetString();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = pszFile;
    ofn.nMaxFile = nBuffer;
    ofn.lpstrTitle = strTitle.GetString();
    ofn.lpstrDefExt = strDefExt.IsEmpty() ? nullptr : strDefExt.GetString();
    // OFN_NOCHANGEDIR keeps the process's current directory unchanged by browsing.
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;

    const BOOL bOk = AfxRunModal([&] { return bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn); });
    strFile.ReleaseBuffer();
    // fileName changes only on TRUE; cancel or error leaves the caller's value as it was.
    if (bOk)
        fileName = strFile;
    return bOk;
}

void CDocManager::RegisterShellFileTypes(BOOL bCompat)
{
    wchar_t szModule[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    // A result of MAX_PATH means the module path was cut short, so nothing is registered rather
    // than a wrong path.
    if (n == 0 || n >= MAX_PATH)
        return;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strExt, strTypeId, strTypeName;
        // Templates without a regFileTypeId field are skipped; the name and extension need no
        // check because GetDocString empties the string first, so a missing field gives "".
        if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty())
            continue;
        pTemplate->GetDocString(strTypeName, CDocTemplate::regFileTypeName);
        pTemplate->GetDocString(strExt, CDocTemplate::filterExt);
        CShellFileType type = {};
        // The type points into this iteration's strings and szModule, so it is used only before
        // the loop moves on.
        type.pszExtension = strExt;
        type.pszFileTypeId = strTypeId;
        type.pszFileTypeName = strTypeName;
        type.pszModulePath = szModule;
        type.nIconIndex = 0;
        type.bPrintCommands = bCompat;
        AfxRegisterShellFileType(type);
    }
}
