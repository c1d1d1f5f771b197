// Find, Find next and the Replace dialog in the editor's own frame: what the
// user sees in the grid and in the status bar, and the Replace dialog's life.
#include <gtest/gtest.h>

#include "EditorFrame.h"

#include "app/FindReplaceDlg.h"
#include "support/DialogAnswer.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/MemoryLimit.h"
#include "support/MessageBoxes.h"
#include "support/RefusedWindows.h"
#include "support/ScratchFolder.h"

#include <shlwapi.h>

#include <string>
#include <vector>

namespace
{

const wchar_t kCompany[] = L"Tarvix Find Frame Tests";
const wchar_t kKey[] = L"Software\\Tarvix Find Frame Tests";

class FindFrame : public EditorFrame
{
protected:
    void SetUp() override
    {
        EditorFrame::SetUp();
        ::SHDeleteKeyW(HKEY_CURRENT_USER, kKey);
        m_pApp->SetRegistryKey(kCompany);
        Open("a,b,c\r\nd,e,f\r\ng,b,h\r\n");
        m_pView = static_cast<CTarvixCSVView*>(Frame()->GetActiveView());
        ASSERT_NE(nullptr, m_pView);
    }
    void TearDown() override
    {
        EditorFrame::TearDown();
        ::SHDeleteKeyW(HKEY_CURRENT_USER, kKey);
    }

    // Opens a file of these bytes (again), in front; changes made to the
    // one open are not saved.
    void Open(const std::string& bytes)
    {
        const std::wstring path = m_folder.Path(L"find.csv");
        WriteFileBytes(path, bytes);
        CMessageBoxCapture boxes(IDNO);
        ASSERT_NE(m_pTemplate->OpenDocumentFile(path.c_str()), nullptr);
        Frame()->SetForegroundWindow();
        PumpUntilIdle();
    }
    CTarvixGridCtrl* Grid() const { return m_pView->GetGrid(); }
    CVDRGridItemRef Current() const
    {
        CVDRGridItemRef id;
        return Grid()->GetCurrentCell(id) != nullptr ? id : CVDRGridItemRef(-1, -1);
    }
    std::wstring StatusText() const { return Frame()->m_wndStatusBar.GetPaneText(0).GetString(); }
    std::wstring CellText(int nRow, int nColumn) const
    {
        return std::wstring(Grid()->GetRow(nRow)->GetItem(nColumn)->GetTextValue());
    }
    void Command(UINT nId)
    {
        Frame()->SendMessage(WM_COMMAND, nId, 0);
        PumpUntilIdle();
    }
    // Runs the Find dialog with the text the history offers, confirmed by OK.
    void FindWithDialog(LPCWSTR lpszText)
    {
        m_pApp->WriteProfileString(L"FindHistory", L"Find", lpszText);
        CDialogAnswer answer(L"Find", IDC_FIND_TEXT, IDOK);
        Command(ID_EDIT_FIND);
        ASSERT_TRUE(answer.Found());
        EXPECT_EQ(lpszText, answer.Text());
    }
    void Click(CWnd* pDlg, int nId)
    {
        ::SendMessageW(::GetDlgItem(pDlg->GetSafeHwnd(), nId), BM_CLICK, 0, 0);
        PumpUntilIdle();
    }

    // The grid's texts, the cells of a row joined by commas.
    std::vector<std::wstring> Lines() const
    {
        std::vector<std::wstring> lines;
        for (int r = 0; r < Grid()->GetRowCount(); ++r)
        {
            std::wstring line;
            for (int c = 0; c < Grid()->GetRow(r)->GetItemCount(); ++c)
                line += (c > 0 ? L"," : L"") + CellText(r, c);
            lines.push_back(line);
        }
        return lines;
    }
    // Ticks or clears a check box of the dialog with a click, as a user does.
    void Tick(CWnd* pDlg, int nId, bool bChecked)
    {
        const HWND hCheck = ::GetDlgItem(pDlg->GetSafeHwnd(), nId);
        const auto isChecked = [&] { return (::SendMessageW(hCheck, BM_GETCHECK, 0, 0) == BST_CHECKED) == bChecked; };
        if (isChecked())
            return;
        RECT rect{};
        ::GetClientRect(hCheck, &rect);
        // Opening a file brings the main window to the top: the dialog
        // comes up again, as when the user clicks it.
        POINT pt{6, rect.bottom / 2};
        ::ClientToScreen(hCheck, &pt);
        ::SetWindowPos(pDlg->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ASSERT_TRUE(WaitUntil([&] { return ::WindowFromPoint(pt) == hCheck; }));
        ClickClient(hCheck, POINT{6, rect.bottom / 2});
        ASSERT_TRUE(WaitUntil(isChecked)) << nId;
    }

    CScratchFolder m_folder;
    CTarvixCSVView* m_pView = nullptr;
};

} // namespace

TEST_F(FindFrame, FindMakesTheHitCurrentAndFindNextWrapsToTheNextOne)
{
    FindWithDialog(L"B");
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    EXPECT_EQ(std::wstring(L"B"), std::wstring(m_pView->m_strFindText.GetString()));

    Command(ID_FIND_NEXT);
    EXPECT_EQ(CVDRGridItemRef(2, 1), Current());
    Command(ID_FIND_NEXT);
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    EXPECT_EQ(L"Passed the end of the grid", StatusText());
}

TEST_F(FindFrame, ASearchThatFindsNothingSaysSoInTheStatusBar)
{
    FindWithDialog(L"zz");
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    EXPECT_EQ(L"Cannot find \"zz\"", StatusText());
}

TEST_F(FindFrame, TheReplaceDialogIsForgottenHoweverItCloses)
{
    Command(ID_EDIT_REPLACE);
    CCSVReplaceDialog* pDlg = m_pView->m_pReplaceDlg;
    ASSERT_NE(nullptr, pDlg);
    ASSERT_TRUE(::IsWindowVisible(pDlg->GetSafeHwnd()));
    // Only one at a time.
    Command(ID_EDIT_REPLACE);
    EXPECT_EQ(pDlg, m_pView->m_pReplaceDlg);

    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_FIND_TEXT, L"b");
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_REPLACE_TEXT, L"X");
    Click(pDlg, IDC_REPLACE_ALL);
    EXPECT_EQ(L"X", CellText(0, 1));
    EXPECT_EQ(L"X", CellText(2, 1));
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());

    // Nothing is current after Replace All: Replace has no cell to change.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_REPLACE_TEXT, L"Y");
    Click(pDlg, IDC_REPLACE);
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
    EXPECT_EQ(L"X", CellText(0, 1));

    // Find Next, then Replace changes the found cell and moves on.
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_FIND_TEXT, L"X");
    Click(pDlg, IDOK);
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    Click(pDlg, IDC_REPLACE);
    EXPECT_EQ(L"Y", CellText(0, 1));
    EXPECT_EQ(CVDRGridItemRef(2, 1), Current());
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());

    // Destroyed without Close: the view forgets it all the same.
    pDlg->DestroyWindow();
    PumpUntilIdle();
    EXPECT_EQ(nullptr, m_pView->m_pReplaceDlg);

    // Escape is Close: both histories and the options are stored.
    Command(ID_EDIT_REPLACE);
    pDlg = m_pView->m_pReplaceDlg;
    ASSERT_NE(nullptr, pDlg);
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_FIND_TEXT, L"f");
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_REPLACE_TEXT, L"F");
    ::CheckDlgButton(pDlg->GetSafeHwnd(), IDC_MATCH_CASE, BST_CHECKED);
    pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    PumpUntilIdle();
    EXPECT_EQ(nullptr, m_pView->m_pReplaceDlg);
    EXPECT_EQ(CString(L"f"), m_pApp->GetProfileString(L"FindHistory", L"Find0"));
    EXPECT_EQ(CString(L"F"), m_pApp->GetProfileString(L"FindHistory", L"Replace0"));
    EXPECT_EQ(1u, m_pApp->GetProfileInt(L"FindHistory", L"MatchCase", 0));
}

TEST_F(FindFrame, AReplaceDialogWhoseWindowCannotBeMadeIsGoneAndTheCommandWorksAgain)
{
    CMessageBoxCapture boxes;
    {
        // A control of the dialog cannot be made: the dialog's window is
        // destroyed while it is being made.
        const CRefusedWindows refuse(
            [](HWND hwnd, const CREATESTRUCTW& cs)
            {
                wchar_t szClass[32] = {};
                wchar_t szParent[32] = {};
                ::GetClassNameW(hwnd, szClass, 32);
                ::GetWindowTextW(cs.hwndParent, szParent, 32);
                return _wcsicmp(szClass, L"ComboBox") == 0 && wcscmp(szParent, L"Replace") == 0;
            });
        Command(ID_EDIT_REPLACE);
    }
    EXPECT_EQ(nullptr, m_pView->m_pReplaceDlg);
    EXPECT_EQ(std::vector<std::wstring>{L"The Replace dialog could not be opened."},
              [&]
              {
                  std::vector<std::wstring> texts;
                  for (const RecordedMessageBox& box : boxes.Boxes())
                      texts.push_back(box.text);
                  return texts;
              }());

    Command(ID_EDIT_REPLACE);
    ASSERT_NE(nullptr, m_pView->m_pReplaceDlg);
    EXPECT_TRUE(::IsWindowVisible(m_pView->m_pReplaceDlg->GetSafeHwnd()));
    Click(m_pView->m_pReplaceDlg, IDCANCEL);
    EXPECT_EQ(nullptr, m_pView->m_pReplaceDlg);
}

struct ReplaceOptionsCase
{
    bool bMatchCase;
    bool bMatchCell;
    // After Replace pressed three times, and where it left the current cell.
    const wchar_t* afterReplace;
    CVDRGridItemRef current;
    const wchar_t* afterReplaceAll;
};

TEST_F(FindFrame, MatchCaseAndMatchEntireCellDecideWhatReplaceAndReplaceAllChange)
{
    // "ab" by "X": a cell is changed as it is found, without case unless
    // Match case is ticked. The first Replace only finds the first match.
    const ReplaceOptionsCase cases[] = {
        {false, false, L"X,X,ABc,abc", {0, 2}, L"X,X,Xc,Xc"},
        {true, false, L"AB,X,ABc,Xc", {-1, -1}, L"AB,X,ABc,Xc"},
        {false, true, L"X,X,ABc,abc", {-1, -1}, L"X,X,ABc,abc"},
        {true, true, L"AB,X,ABc,abc", {-1, -1}, L"AB,X,ABc,abc"},
    };
    const std::string file = "AB,ab,ABc,abc\r\n";
    Command(ID_EDIT_REPLACE);
    CCSVReplaceDialog* pDlg = m_pView->m_pReplaceDlg;
    ASSERT_NE(nullptr, pDlg);
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_FIND_TEXT, L"ab");
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_REPLACE_TEXT, L"X");
    for (const ReplaceOptionsCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "match case " << c.bMatchCase << ", match cell " << c.bMatchCell);
        Open(file);
        Tick(pDlg, IDC_MATCH_CASE, c.bMatchCase);
        Tick(pDlg, IDC_MATCH_CELL, c.bMatchCell);
        for (int i = 0; i < 3; ++i)
            Click(pDlg, IDC_REPLACE);
        EXPECT_EQ(std::vector<std::wstring>{c.afterReplace}, Lines());
        EXPECT_EQ(c.current, Current());

        Open(file);
        Click(pDlg, IDC_REPLACE_ALL);
        EXPECT_EQ(std::vector<std::wstring>{c.afterReplaceAll}, Lines());
        EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    }
    Click(pDlg, IDCANCEL);
}

TEST_F(FindFrame, AReplaceAllThatRunsOutOfMemoryChangesNoCellAndTheEditorGoesOn)
{
    // 8,000 cells "a", each to become 64K characters: 1 GB, far more than
    // the limit below leaves.
    std::string file;
    for (int r = 0; r < 800; ++r)
        file += "a,a,a,a,a,a,a,a,a,a\r\n";
    Open(file);
    // The cells that are no longer "a", counted without taking memory
    // while the limit holds.
    const auto changedCells = [&]
    {
        int nChanged = 0;
        for (int r = 0; r < Grid()->GetRowCount(); ++r)
            for (int c = 0; c < Grid()->GetRow(r)->GetItemCount(); ++c)
                nChanged += Grid()->GetRow(r)->GetItem(c)->GetTextValue() != L"a" ? 1 : 0;
        return nChanged;
    };
    ASSERT_EQ(0, changedCells());
    const std::wstring strLong(65536, L'x');

    Command(ID_EDIT_REPLACE);
    CCSVReplaceDialog* pDlg = m_pView->m_pReplaceDlg;
    ASSERT_NE(nullptr, pDlg);
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_FIND_TEXT, L"a");
    ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_REPLACE_TEXT, strLong.c_str());
    // While the limit holds, what the test sees is only noted: a failed
    // check needs memory to be reported.
    CMessageBoxCapture boxes;
    const std::wstring strShort(1024, L'b');
    size_t nBoxesAfterFailure = 0;
    int nChangedAfterFailure = -1;
    bool bModifiedAfterFailure = true;
    bool bClosed = false;
    bool bReopened = false;
    size_t nBoxesAfterSecond = 0;
    bool bSecondDone = false;
    {
        const CAddressSpaceLimit limit(::GetCurrentProcess(), 64 << 20);
        ASSERT_GT(limit.Reserved(), 0u);
        Click(pDlg, IDC_REPLACE_ALL);
        nBoxesAfterFailure = boxes.Count();
        nChangedAfterFailure = changedCells();
        bModifiedAfterFailure = m_pView->GetDocument()->IsModified() != FALSE;

        Click(pDlg, IDCANCEL);
        bClosed = m_pView->m_pReplaceDlg == nullptr;

        // What the pass took is free again: a Replace All that needs a
        // quarter of what is left under the limit goes through.
        Command(ID_EDIT_REPLACE);
        pDlg = m_pView->m_pReplaceDlg;
        bReopened = pDlg != nullptr;
        if (bReopened)
        {
            ::SetDlgItemTextW(pDlg->GetSafeHwnd(), IDC_REPLACE_TEXT, strShort.c_str());
            Click(pDlg, IDC_REPLACE_ALL);
            nBoxesAfterSecond = boxes.Count();
            bSecondDone =
                Grid()->GetRow(799)->GetItem(9)->GetTextValue() == strShort && m_pView->GetDocument()->IsModified();
            Click(pDlg, IDCANCEL);
        }
    }
    ASSERT_EQ(1u, nBoxesAfterFailure);
    EXPECT_EQ(L"There is not enough memory to replace every match. No cell was changed.", boxes.Boxes().front().text);
    EXPECT_EQ(0, nChangedAfterFailure) << "cells were left changed";
    EXPECT_FALSE(bModifiedAfterFailure);
    EXPECT_TRUE(bClosed);
    ASSERT_TRUE(bReopened);
    EXPECT_EQ(1u, nBoxesAfterSecond) << "the second Replace All failed as well";
    EXPECT_TRUE(bSecondDone) << "the second Replace All did not change every cell";
    // Each Close stored its replacement in the history.
    EXPECT_EQ(CString(strShort.c_str()), m_pApp->GetProfileString(L"FindHistory", L"Replace0"));
    EXPECT_TRUE(CString(strLong.c_str()) == m_pApp->GetProfileString(L"FindHistory", L"Replace1"))
        << "the long text is not in the history";
}
