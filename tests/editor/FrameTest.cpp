// The main frame, document and view in this process: bars, layout, view.
#include <gtest/gtest.h>

#include <string>

#include "EditorFrame.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

namespace
{

TEST_F(EditorFrame, NewDocumentShowsBarsAndTheGridView)
{
    // The capture keeps the message boxes shown while it lives. The loop below reports each one as
    // a failure with its text, narrowed character by character for the stream, so an error raised
    // while the document is created is not passed over.
    CMessageBoxCapture boxes;
    // Given no path, the template creates a new, untitled document with its frame and view.
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    for (const auto& b : boxes.Boxes())
        ADD_FAILURE() << "message box: " << std::string(b.text.begin(), b.text.end());
    ASSERT_NE(pDoc, nullptr);
    // The positions of the bars and the view are read below, so the messages queued while they
    // were created are handled first.
    PumpUntilIdle();
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    // The cast gives null if the active view is of another class, and the assertion catches that.
    CTarvixCSVView* pView = dynamic_cast<CTarvixCSVView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->GetGrid(), nullptr);
    EXPECT_EQ(pView->GetGrid()->GetDlgCtrlID(), 1);

    // Toolbar at the top, status bar at the bottom, the view between them.
    CRect rcClient, rcTool, rcStatus, rcView;
    pFrame->GetClientRect(&rcClient);
    pFrame->m_wndToolBar.GetWindowRect(&rcTool);
    pFrame->m_wndStatusBar.GetWindowRect(&rcStatus);
    pView->GetWindowRect(&rcView);
    // GetClientRect gives client coordinates, but GetWindowRect gives screen coordinates. The
    // three window rectangles are converted so that all four compare in one space.
    pFrame->ScreenToClient(&rcTool);
    pFrame->ScreenToClient(&rcStatus);
    pFrame->ScreenToClient(&rcView);
    // The edges must meet exactly, with no gap and no overlap. For example, a toolbar ending at 28
    // needs a view that starts at 28.
    EXPECT_EQ(rcTool.top, 0);
    EXPECT_EQ(rcView.top, rcTool.bottom);
    EXPECT_EQ(rcView.bottom, rcStatus.top);
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(L"Ready"));
    EXPECT_EQ(pFrame->m_wndToolBar.GetBarName(), CString(L"Standard"));
}

} // namespace

namespace
{

// GetTempPathW returns a folder ending in a backslash, so the name is appended directly. The
// folder may be in short form, and GetLongPathNameW expands it. This lets a path built here
// compare equal to the document's GetPathName.
CString TempPath(LPCWSTR lpszName)
{
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    wchar_t szLong[MAX_PATH];
    ::GetLongPathNameW(szDir, szLong, MAX_PATH);
    return CString(szLong) + lpszName;
}

// CREATE_ALWAYS replaces any existing file. Only strlen bytes are written, so the content ends at
// the first NUL.
void WriteBytes(const CString& strPath, const char* pszBytes)
{
    HANDLE h = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD dw = 0;
    ::WriteFile(h, pszBytes, static_cast<DWORD>(strlen(pszBytes)), &dw, nullptr);
    ::CloseHandle(h);
}

// Reads in 4096-byte chunks until ReadFile reports zero bytes. A file that cannot be opened gives
// an empty string.
std::string ReadBytes(const CString& strPath)
{
    std::string s;
    HANDLE h = ::CreateFileW(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char buf[4096];
    DWORD dw = 0;
    while (h != INVALID_HANDLE_VALUE && ::ReadFile(h, buf, sizeof(buf), &dw, nullptr) && dw > 0)
        s.append(buf, dw);
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    return s;
}

TEST_F(EditorFrame, OpenSaveAndNewThroughTheDocument)
{
    const CString strIn = TempPath(L"tarvix frame in.csv");
    const CString strOut = TempPath(L"tarvix frame out.csv");
    // Two CRLF rows after a leading mark. Both count as rows because no header row is set.
    WriteBytes(strIn, "\xEF\xBB\xBFName,City\r\nAda,London\r\n");
    CMessageBoxCapture boxes;
    CDocument* pDoc = m_pApp->OpenDocumentFile(strIn);
    ASSERT_NE(pDoc, nullptr);
    CTarvixCSVView* pView = dynamic_cast<CTarvixCSVView*>(Frame()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetGrid()->GetRowCount(), 2);
    // Records the encoding found in the input. The save below relies on it to write the same bytes
    // back, mark included.
    EXPECT_EQ(pView->m_nEncoding, 3);
    EXPECT_FALSE(pDoc->IsModified());

    // Saving writes the grid back in its encoding and clears the flag.
    pDoc->SetModifiedFlag(TRUE);
    // A successful DoSave under a new name also makes that name the document's path, which the
    // failed save below leaves in place.
    EXPECT_TRUE(pDoc->DoSave(strOut));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(ReadBytes(strOut), std::string("\xEF\xBB\xBFName,City\r\nAda,London\r\n"));
    EXPECT_EQ(boxes.Count(), 0u);

    // A save that cannot be written is reported and is no success.
    pDoc->SetModifiedFlag(TRUE);
    // The folder does not exist, so the write fails. The box count goes from 0 to 1, the flag
    // stays set and the path is still strOut.
    EXPECT_FALSE(pDoc->DoSave(L"C:\\no such folder\\x.csv"));
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetPathName().CompareNoCase(strOut), 0);

    // New empties the grid and drops the header row.
    pDoc->SetModifiedFlag(FALSE);
    // The header flag is set only so the test can show that New clears it.
    pView->GetGrid()->m_bFirstRowHeader = TRUE;
    // New reuses the one open document object instead of making a second one.
    ASSERT_EQ(m_pTemplate->OpenDocumentFile(nullptr), pDoc);
    EXPECT_EQ(pView->GetGrid()->GetRowCount(), 0);
    EXPECT_FALSE(pView->GetGrid()->m_bFirstRowHeader);
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    ::DeleteFileW(strIn);
    ::DeleteFileW(strOut);
}

TEST_F(EditorFrame, TheFirstFileShowsEveryRowNumberWholeAndColumnsWithinTheGrid)
{
    // 100,000 rows: six digits outgrow the 30-pixel row header in any
    // interface font. The frame is made for the file, as at a start with a
    // file on the command line.
    const int nRows = 100000;
    std::string strContent;
    for (int i = 0; i < nRows; ++i)
        strContent += "a" + std::to_string(i) + ",b\r\n";
    const CString strIn = TempPath(L"tarvix frame rows.csv");
    WriteBytes(strIn, strContent.c_str());
    CMessageBoxCapture boxes;
    ASSERT_NE(m_pApp->OpenDocumentFile(strIn), nullptr);
    PumpUntilIdle();
    CTarvixCSVView* pView = dynamic_cast<CTarvixCSVView*>(Frame()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    CTarvixGridCtrl* pGrid = pView->GetGrid();
    ASSERT_EQ(pGrid->GetRowCount(), nRows);

    // Measures the widest row number in the grid's own font through a client DC. The previous font
    // is selected back afterwards.
    CClientDC dc(pGrid);
    HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(pGrid->GetGridFont()));
    const int cxLargest = dc.GetTextExtent(L"100000", 6).cx;
    dc.SelectObject(hOld);
    // The number is drawn 3 pixels in from each side of its cell.
    EXPECT_GE(pGrid->GetRowHeaderRect().Width() - 6, cxLargest);
    // The columns were sized for the list as shown: no horizontal scrolling.
    EXPECT_EQ(pGrid->GetHorzScrollTotal(), 0);
    // The columns' total width fits the list, which agrees with a horizontal scroll total of 0.
    EXPECT_LE(pGrid->GetColumnsInfo().GetTotalWidth(), pGrid->GetListRect().Width());
    ::DeleteFileW(strIn);
}

TEST_F(EditorFrame, AFileThatCannotBeReadLeavesAFreshUntitledDocument)
{
    const CString strIn = TempPath(L"tarvix frame good.csv");
    WriteBytes(strIn, "a,b\r\n");
    CMessageBoxCapture boxes;
    CDocument* pDoc = m_pApp->OpenDocumentFile(strIn);
    ASSERT_NE(pDoc, nullptr);
    // Opening a missing file fails with null. The check uses at least one box, since more than one
    // may appear.
    EXPECT_EQ(m_pApp->OpenDocumentFile(L"C:\\no such folder\\gone.csv"), nullptr);
    EXPECT_GE(boxes.Count(), 1u);
    CTarvixCSVView* pView = dynamic_cast<CTarvixCSVView*>(Frame()->GetActiveView());
    // The failed open also resets the document opened before: no path, no rows, and an untitled
    // window title.
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(pView->GetGrid()->GetRowCount(), 0);
    CString strTitle;
    Frame()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(L"Untitled - TarvixCSV Community Edition"));
    ::DeleteFileW(strIn);
}

TEST_F(EditorFrame, EditingACellMarksTheDocumentModified)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CTarvixCSVView* pView = dynamic_cast<CTarvixCSVView*>(Frame()->GetActiveView());
    EXPECT_FALSE(pDoc->IsModified());
    // Sent synchronously, so the view has handled the grid's change notice before the flag is
    // read.
    pView->SendMessage(VDRM_GRID_ITEM_CHANGED, 1, 0);
    EXPECT_TRUE(pDoc->IsModified());
}

} // namespace

namespace
{

TEST_F(EditorFrame, ToolbarButtonUnderTheMouseShowsItsPrompt)
{
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    CMainFrame* pFrame = Frame();
    // Builds the TBN_HOTITEMCHANGE notice the toolbar sends when the mouse moves onto the Open
    // button.
    NMTBHOTITEM hot = {};
    hot.hdr.hwndFrom = pFrame->m_wndToolBar.GetSafeHwnd();
    hot.hdr.idFrom = AFX_IDW_TOOLBAR;
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_FILE_OPEN;
    hot.dwFlags = HICF_MOUSE;
    pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(L"Open an existing document"));
    // HICF_LEAVING reports that the hot item is leaving, so the status text returns to the idle
    // prompt.
    hot.dwFlags = HICF_LEAVING;
    pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(L"Ready"));

    // Menu items show theirs while the menu is open.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_SORT_DESCENDING, MF_STRING), 0);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(L"Sort descending unsing the currently selected column"));
    // Flags of 0xFFFF with no menu handle is the WM_MENUSELECT form for a closed menu.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(L"Ready"));
}

} // namespace

namespace
{

// The tooltip of a toolbar button, asked of the toolbar control as its
// tooltip window asks for it.
std::wstring ToolbarTip(HWND hToolbar, int idCommand)
{
    NMTTDISPINFOW info = {};
    // The sender is the toolbar's own tooltip window, just as when the tooltip itself asks.
    info.hdr.hwndFrom = reinterpret_cast<HWND>(::SendMessageW(hToolbar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = static_cast<UINT_PTR>(idCommand);
    info.hdr.code = TTN_GETDISPINFOW;
    // Points the text at the structure's own buffer so a handler can copy into it.
    info.lpszText = info.szText;
    ::SendMessageW(hToolbar, WM_NOTIFY, static_cast<WPARAM>(idCommand), reinterpret_cast<LPARAM>(&info));
    // A handler may leave a resource ID in lpszText instead of a pointer. That case, like null,
    // gives an empty string.
    return info.lpszText != nullptr && !IS_INTRESOURCE(info.lpszText) ? std::wstring(info.lpszText) : std::wstring();
}

TEST_F(EditorFrame, ToolbarTooltipsNameTheButtonsCommands)
{
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    PumpUntilIdle();
    const HWND hToolbar = Frame()->m_wndToolBar.GetSafeHwnd();
    ASSERT_NE(::SendMessageW(hToolbar, TB_GETTOOLTIPS, 0, 0), 0);
    const int nButtons = static_cast<int>(::SendMessageW(hToolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < nButtons; ++i)
    {
        TBBUTTON button = {};
        ::SendMessageW(hToolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        // Separators carry no command and have no tip.
        if ((button.fsStyle & BTNS_SEP) != 0)
            continue;
        const std::wstring strTip = ToolbarTip(hToolbar, button.idCommand);
        // A tip made only of that one character fails, as does an empty one.
        EXPECT_NE(strTip, L"\x00BB") << button.idCommand;
        EXPECT_FALSE(strTip.empty()) << button.idCommand;
        // The customise button shows its label ("Customize..."); the others
        // their command's name: the prompt after the line break.
        if (button.idCommand == ID_VIEW_CUSTOMIZE)
            continue;
        CString strPrompt;
        // The string with the command's ID holds "prompt\ntip". For example, "Open an existing
        // document\nOpen" gives "Open". Strings without a line break are not compared.
        if (!strPrompt.LoadString(static_cast<UINT>(button.idCommand)) || strPrompt.Find(L'\n') < 0)
            continue;
        EXPECT_EQ(strTip, strPrompt.Mid(strPrompt.Find(L'\n') + 1).GetString()) << button.idCommand;
    }
    // Checked directly, so the loop's skipped comparisons cannot hide a wrong tip for Open.
    EXPECT_EQ(ToolbarTip(hToolbar, ID_FILE_OPEN), L"Open");
}

} // namespace
