// Replace in the running editor: Ctrl+H opens the modeless dialog, Replace
// All changes the matching fields, and the saved file differs only there.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

using namespace editortest;

namespace
{

// Polls until pred holds or the deadline passes.
template <class Pred>
bool WaitFor(Pred pred, DWORD dwTimeout = 20000)
{
    return PumpUntil(pred, dwTimeout);
}

TEST(EditorReplace, CtrlHReplaceAllThenSaveChangesOnlyTheMatchingFields)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"data.csv");
    WriteFileBytes(path, "banana,cat,\"an, and\"\r\nfoo,bar,baz\r\nplan,\"x\"\"an\"\"\",z\r\n");

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(path.c_str()));
    ASSERT_TRUE(editor.Activate());
    HWND hDlg = nullptr;
    editor.PressKeys({VK_CONTROL}, {'H'}, [&] { return (hDlg = editor.FindWindowTitled(L"Replace", 0)) != nullptr; });
    ASSERT_NE(nullptr, hDlg);

    ::SendMessageW(::GetDlgItem(hDlg, IDC_FIND_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"an"));
    ::SendMessageW(::GetDlgItem(hDlg, IDC_REPLACE_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"AN"));
    // Sent, not posted: the click has been handled when the call returns.
    ::SendMessageW(::GetDlgItem(hDlg, IDC_REPLACE_ALL), BM_CLICK, 0, 0);
    ::SendMessageW(::GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDlg); }));

    // Closed, the dialog may be opened again (here through its command), and
    // shows the history.
    ::PostMessageW(editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_EDIT_REPLACE, 0), 0);
    hDlg = editor.FindWindowTitled(L"Replace");
    ASSERT_NE(nullptr, hDlg);
    wchar_t szFind[32] = {};
    ::SendMessageW(::GetDlgItem(hDlg, IDC_FIND_TEXT), WM_GETTEXT, std::size(szFind), reinterpret_cast<LPARAM>(szFind));
    EXPECT_STREQ(L"an", szFind);
    ::SendMessageW(::GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDlg); }));

    ASSERT_TRUE(editor.Activate());
    const std::string saved = "bANANa,cat,\"AN, ANd\"\r\nfoo,bar,baz\r\nplAN,\"x\"\"AN\"\"\",z\r\n";
    const SaveWatch save(path);
    ::PostMessageW(editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
    ASSERT_TRUE(save.Wait());
    EXPECT_EQ(saved, ReadFileBytes(path));
    EXPECT_EQ(CString(L"an"), ReadProfileString(L"FindHistory", L"Find0"));
    EXPECT_EQ(CString(L"AN"), ReadProfileString(L"FindHistory", L"Replace0"));
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
}

} // namespace
