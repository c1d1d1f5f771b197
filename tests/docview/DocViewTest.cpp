// Documents, views, frames and the single-document template: New, Open,
// Save and close with the "save changes?" prompt, titles, the recent-file
// list and dropped files.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "framework/Framework.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

// Failures show the text of the strings.
void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"';
    // Characters at or above 128 are printed as '?' so that failure output stays ASCII.
    for (int i = 0; i < s.GetLength(); ++i)
        *os << (s[i] < 128 ? static_cast<char>(s[i]) : '?');
    *os << '"';
}

namespace
{

const UINT IDR_TESTDOC = 200;

// The static counters and failure switches outlive each test object, so DocView::SetUp resets
// every one of them before each test.
class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    static int s_nNew;
    static BOOL s_bFailLoad; // the file opens, but its content is refused
    static BOOL s_bFailSave;
    static int s_nSaved;

    BOOL OnNewDocument() override
    {
        ++s_nNew;
        return CDocument::OnNewDocument();
    }
    // The base open runs first, so a missing file fails there. s_bFailLoad then refuses a file
    // that did open.
    BOOL OnOpenDocument(LPCWSTR lpszPathName) override
    {
        if (!CDocument::OnOpenDocument(lpszPathName))
            return FALSE;
        return !s_bFailLoad;
    }
    // Nothing is written to disk. A successful save counts itself and clears the modified flag,
    // and the tests check that flag and the count.
    BOOL OnSaveDocument(LPCWSTR) override
    {
        if (s_bFailSave)
            return FALSE;
        ++s_nSaved;
        SetModifiedFlag(FALSE);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
int CTestDoc::s_nNew = 0;
BOOL CTestDoc::s_bFailLoad = FALSE;
BOOL CTestDoc::s_bFailSave = FALSE;
int CTestDoc::s_nSaved = 0;

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    static int s_nInitialUpdates;
    void OnDraw(CDC*) override {}
    // Counted so that a test can see a repeated New re-initializes the same view.
    void OnInitialUpdate() override
    {
        ++s_nInitialUpdates;
        CView::OnInitialUpdate();
    }
};
IMPLEMENT_DYNCREATE(CTestView, CView)
int CTestView::s_nInitialUpdates = 0;

class DocView : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestDoc::s_nNew = 0;
        CTestDoc::s_bFailLoad = FALSE;
        CTestDoc::s_bFailSave = FALSE;
        CTestDoc::s_nSaved = 0;
        CTestView::s_nInitialUpdates = 0;
        m_pApp = new CWinApp(L"DocView Test");
        m_pApp->SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
        m_pTemplate = new CSingleDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                             RUNTIME_CLASS(CTestView));
        m_pApp->AddDocTemplate(m_pTemplate);
        // Four recent entries, with menu ids starting at ID_FILE_MRU_FILE1.
        m_pApp->m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 4);
    }
    // m_pMainWnd is cleared before the window is destroyed, so the app no longer points at a
    // window being torn down. Pending messages are pumped before the app is deleted.
    void TearDown() override
    {
        if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
        {
            CWnd* pMain = m_pApp->m_pMainWnd;
            m_pApp->m_pMainWnd = nullptr;
            pMain->DestroyWindow();
        }
        PumpUntilIdle();
        delete m_pApp;
        for (const CString& s : m_files)
            ::DeleteFileW(s);
    }

    CDocument* Doc() const
    {
        POSITION pos = m_pTemplate->GetFirstDocPosition();
        return pos ? m_pTemplate->GetNextDoc(pos) : nullptr;
    }
    CFrameWnd* Frame() const { return static_cast<CFrameWnd*>(m_pApp->m_pMainWnd); }
    CString Title() const
    {
        CString s;
        Frame()->GetWindowText(s);
        return s;
    }
    // An empty file is made in the temp folder. The temp path may come back in short 8.3 form, so
    // the long form is stored and returned; this lets it compare with GetPathName and the recent
    // list. Every file made is deleted in TearDown.
    CString MakeFile(LPCWSTR lpszName)
    {
        wchar_t szDir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szDir);
        CString strPath = CString(szDir) + lpszName;
        HANDLE h = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::CloseHandle(h);
        wchar_t szLong[MAX_PATH];
        ::GetLongPathNameW(strPath, szLong, MAX_PATH);
        m_files.push_back(szLong);
        return szLong;
    }

    CWinApp* m_pApp = nullptr;
    CSingleDocTemplate* m_pTemplate = nullptr;
    std::vector<CString> m_files;
};

// A second New reuses the same document, frame and view, but OnNewDocument and OnInitialUpdate run
// again, so both counts reach 2.
TEST_F(DocView, NewMakesOneFrameViewAndDocumentAndReusesThem)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Title(), CString(L"Untitled - DocView Test"));
    CView* pView = Frame()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), pDoc);
    EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(CTestView::s_nInitialUpdates, 1);

    CFrameWnd* pFrame = Frame();
    EXPECT_EQ(m_pTemplate->OpenDocumentFile(nullptr), pDoc);
    EXPECT_EQ(Frame(), pFrame);
    EXPECT_EQ(Frame()->GetActiveView(), pView);
    EXPECT_EQ(CTestDoc::s_nNew, 2);
    EXPECT_EQ(CTestView::s_nInitialUpdates, 2);
}

// Cancel at the prompt makes New return null: the changes stay and OnNewDocument is not called
// again (count 1). No discards the changes, and New returns the same document unmodified.
TEST_F(DocView, NewAsksToSaveChangesAndCancelKeepsThem)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    pDoc->SetModifiedFlag(TRUE);
    {
        CMessageBoxCapture boxes(IDCANCEL);
        EXPECT_EQ(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(), std::wstring(L"Save changes to Untitled?"));
        EXPECT_EQ(boxes.Boxes()[0].nType & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    }
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(CTestDoc::s_nNew, 1);
    {
        CMessageBoxCapture boxes(IDNO);
        EXPECT_EQ(m_pTemplate->OpenDocumentFile(nullptr), pDoc);
    }
    EXPECT_FALSE(pDoc->IsModified());
}

// The title shows only the file name. The recent list's first entry is the full path, compared
// without case because of the long-path form.
TEST_F(DocView, OpenSetsPathTitleAndRecentFiles)
{
    m_pTemplate->OpenDocumentFile(nullptr);
    const CString strFile = MakeFile(L"docview one.tst");
    CDocument* pDoc = m_pApp->OpenDocumentFile(strFile);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetPathName().CompareNoCase(strFile), 0);
    EXPECT_EQ(Title(), CString(L"docview one.tst - DocView Test"));
    EXPECT_EQ((*m_pApp->m_pRecentFileList)[0].CompareNoCase(strFile), 0);
}

// In both cases the failed open gives no document back. The same document object is left untitled,
// with no path and unmodified. Only the missing folder is checked for its one message box.
TEST_F(DocView, FailedOpenLeavesAFreshUntitledDocument)
{
    const CString strFile = MakeFile(L"docview two.tst");
    m_pApp->OpenDocumentFile(strFile);
    CDocument* pDoc = Doc();
    ASSERT_NE(pDoc, nullptr);

    struct Case
    {
        const wchar_t* what;
        BOOL bMissing;
    };
    for (const Case& c : {Case{L"missing file", TRUE}, Case{L"content refused", FALSE}})
    {
        SCOPED_TRACE(testing::Message() << CString(c.what).GetString());
        // The file is reopened on each pass so that every failure starts from a document that has
        // a path.
        m_pApp->OpenDocumentFile(strFile);
        CMessageBoxCapture boxes(IDOK);
        CTestDoc::s_bFailLoad = !c.bMissing;
        const CString strTarget = c.bMissing ? CString(L"C:\\no such folder\\x.tst") : strFile;
        EXPECT_EQ(m_pApp->OpenDocumentFile(strTarget), nullptr);
        if (c.bMissing)
        {
            EXPECT_EQ(boxes.Count(), 1u);
        }
        EXPECT_EQ(Doc(), pDoc);
        EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
        EXPECT_EQ(Title(), CString(L"Untitled - DocView Test"));
        EXPECT_FALSE(pDoc->IsModified());
        CTestDoc::s_bFailLoad = FALSE;
    }
}

// The failed save returns FALSE and keeps both the modified flag and the path.
TEST_F(DocView, FailedSaveIsNoSuccessAndKeepsTheDocumentModified)
{
    const CString strFile = MakeFile(L"docview three.tst");
    CDocument* pDoc = m_pApp->OpenDocumentFile(strFile);
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    CTestDoc::s_bFailSave = TRUE;
    EXPECT_FALSE(pDoc->DoFileSave());
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetPathName().CompareNoCase(strFile), 0);

    // Closing asks; Yes tries to save, fails, and the window stays.
    {
        // Yes at the close prompt tries the save. The save fails, so the frame is still a window
        // afterwards.
        CMessageBoxCapture boxes(IDYES);
        Frame()->SendMessage(WM_CLOSE);
        EXPECT_TRUE(::IsWindow(Frame()->GetSafeHwnd()));
    }
    CTestDoc::s_bFailSave = FALSE;
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_FALSE(pDoc->IsModified());
    // The count is 1 because each failed attempt returned before counting.
    EXPECT_EQ(CTestDoc::s_nSaved, 1);
}

TEST_F(DocView, DroppedFileIsOpened)
{
    m_pTemplate->OpenDocumentFile(nullptr);
    const CString strFile = MakeFile(L"docview dropped.tst");
    // The block holds a DROPFILES header, then the wide path, then two NUL characters. The two
    // extra characters end the path and end the list, and GMEM_ZEROINIT supplies them because
    // memcpy copies the path without its NUL.
    const SIZE_T cb = sizeof(DROPFILES) + (strFile.GetLength() + 2) * sizeof(wchar_t);
    HGLOBAL hDrop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    DROPFILES* pDrop = static_cast<DROPFILES*>(::GlobalLock(hDrop));
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    memcpy(reinterpret_cast<BYTE*>(pDrop) + sizeof(DROPFILES), strFile.GetString(),
           strFile.GetLength() * sizeof(wchar_t));
    ::GlobalUnlock(hDrop);
    Frame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName().CompareNoCase(strFile), 0);
}

// With room for 3 entries: adding "C:\A.CSV" after a and b matches "a" without case, moves it to
// the front with the new casing, and leaves 2 entries. Adding c and then d gives d, c, A.CSV, and
// b falls off. Remove(0) drops d, so c comes first.
TEST(RecentFiles, MostRecentFirstWithoutDuplicates)
{
    CRecentFileList list(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 3);
    list.Add(L"C:\\a.csv");
    list.Add(L"C:\\b.csv");
    list.Add(L"C:\\A.CSV");
    EXPECT_EQ(list[0], CString(L"C:\\A.CSV"));
    EXPECT_EQ(list[1], CString(L"C:\\b.csv"));
    EXPECT_EQ(list.GetCount(), 2);
    list.Add(L"C:\\c.csv");
    list.Add(L"C:\\d.csv");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[2], CString(L"C:\\A.CSV"));
    list.Remove(0);
    EXPECT_EQ(list[0], CString(L"C:\\c.csv"));
    EXPECT_EQ(list.GetCount(), 2);
}

// UpdateMenu replaces the placeholder with one item per entry, numbered from &1, with ids from
// ID_FILE_MRU_FILE1. The most recent entry, R&D, comes first, and its ampersand is doubled so it
// shows as written. That gives 4 items with New and Exit. Emptying the list brings back the grayed
// placeholder, so 3 items.
TEST(RecentFiles, MenuShowsTheEntriesOrAGrayedPlaceholder)
{
    CRecentFileList list(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 4);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_FILE_NEW, L"&New");
    ::AppendMenuW(hMenu, MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, L"Recent File");
    ::AppendMenuW(hMenu, MF_STRING, ID_APP_EXIT, L"E&xit");

    list.Add(L"C:\\data\\first.csv");
    list.Add(L"C:\\data\\R&D.csv");
    ASSERT_TRUE(list.UpdateMenu(hMenu));
    ASSERT_EQ(::GetMenuItemCount(hMenu), 4);
    wchar_t szText[128];
    ::GetMenuStringW(hMenu, 1, szText, 128, MF_BYPOSITION);
    EXPECT_EQ(CString(szText), CString(L"&1 C:\\data\\R&&D.csv"));
    EXPECT_EQ(::GetMenuItemID(hMenu, 2), static_cast<UINT>(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(::GetMenuItemID(hMenu, 3), static_cast<UINT>(ID_APP_EXIT));

    list.Remove(0);
    list.Remove(0);
    ASSERT_TRUE(list.UpdateMenu(hMenu));
    ASSERT_EQ(::GetMenuItemCount(hMenu), 3);
    EXPECT_EQ(::GetMenuState(hMenu, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    ::DestroyMenu(hMenu);
}

// The first part (the drive, or \\server\share) and the file name are kept, and folders from the
// left are replaced by "..." until the path fits. The 25-character path becomes
// "C:\...\three\file.csv" (21 characters) under 24, and "C:\...\file.csv" (15) under 18. The
// 35-character UNC path needs 27 characters once deep and deeper are both gone.
TEST(RecentFiles, LongPathsAreShortenedInTheMiddle)
{
    struct Case
    {
        const wchar_t* path;
        int max;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"C:\\short.csv", 60, L"C:\\short.csv"},
        {L"C:\\one\\two\\three\\file.csv", 24, L"C:\\...\\three\\file.csv"},
        {L"C:\\one\\two\\three\\file.csv", 18, L"C:\\...\\file.csv"},
        {L"\\\\server\\share\\deep\\deeper\\file.csv", 30, L"\\\\server\\share\\...\\file.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxAbbreviatePath(c.path, c.max), CString(c.shown)) << CString(c.path).GetString();
}

} // namespace
