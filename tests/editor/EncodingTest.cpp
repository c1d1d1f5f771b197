// The editor keeps a file's encoding: a UTF-8 file without a mark, opened
// from the command line and saved with Ctrl+S, comes back byte for byte; a
// file with bytes that a save cannot give back says so once as it opens, and
// so does one with a quote that never closes.
#include <windows.h>
#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "support/FileBytes.h"

using namespace editortest;

namespace
{

std::wstring TempPath(const wchar_t* pszName)
{
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    return std::wstring(szDir) + pszName;
}

// Starts the program on the file and answers the message box it shows
// before its main window; the box's text, empty when none came. Done once
// the main window is there and no second box has come.
std::wstring AnswerTheBoxAtOpening(EditorProcess& editor, const std::wstring& path)
{
    if (!editor.Launch(path.c_str()))
        return std::wstring();
    HWND hBox = editor.FindWindowTitled(L"TarvixCSV Community Edition", 20000);
    if (hBox == nullptr)
        return std::wstring();
    const std::wstring text = MessageBoxText(hBox);
    ::PostMessageW(::GetDlgItem(hBox, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(editor.WaitForMainWindow());
    EXPECT_EQ(nullptr, editor.FindWindowTitled(L"TarvixCSV Community Edition", 0)) << "told once";
    return text;
}

TEST(EditorEncoding, AUtf8FileWithoutAMarkIsSavedBackAsItWasRead)
{
    ResetProfile();
    const std::wstring path = TempPath(L"tarvix_editor_nomark.csv");
    // As ANSI, C3 A0 would end the first field in a no-break space, which
    // the save would quote.
    const std::string bytes = "voil\xC3\xA0,x\r\nZ\xC3\xBCrich,8000\r\n";
    WriteFileBytes(path, bytes);
    // An old write time, so that any save shows.
    {
        HANDLE h = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        SYSTEMTIME st = {2001, 1, 1, 1, 0, 0, 0, 0};
        FILETIME ft;
        ::SystemTimeToFileTime(&st, &ft);
        ::SetFileTime(h, nullptr, nullptr, &ft);
        ::CloseHandle(h);
    }

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(path.c_str()));
    EXPECT_GE(editor.Title().Find(L"tarvix_editor_nomark.csv"), 0);
    ASSERT_TRUE(editor.Activate());
    EXPECT_TRUE(editor.SaveWithCtrlS(path)) << "the file was not saved";
    EXPECT_EQ(HexBytes(bytes), HexBytes(ReadFileBytes(path)));
    EXPECT_EQ(0, editor.Close());
    ::DeleteFileW(path.c_str());
    ResetProfile();
}

TEST(EditorEncoding, BytesThatASaveWouldChangeAreToldOnceAsTheFileOpens)
{
    ResetProfile();
    const std::wstring path = TempPath(L"tarvix_editor_replaced.csv");
    WriteFileBytes(path, "\xEF\xBB\xBF"
                         "a\x80,b\r\n");

    EditorProcess editor;
    const std::wstring text = AnswerTheBoxAtOpening(editor, path);
    EXPECT_NE(std::wstring::npos, text.find(L"1 byte of the file")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L"Saving the file will write the replacement character")) << text;
    EXPECT_GE(editor.Title().Find(L"tarvix_editor_replaced.csv"), 0);
    EXPECT_EQ(0, editor.Close());
    ::DeleteFileW(path.c_str());
    ResetProfile();
}

// Opens the file named pszName in the temporary folder, written with the
// bytes, whose quote never closes: the box at opening names the file and
// the quote's line (pszLine), and a save gives the file as it was read.
void ExpectUnclosedQuoteToldAndSavedAsRead(const wchar_t* pszName, const std::string& bytes, const wchar_t* pszLine,
                                           const std::string& saved)
{
    ResetProfile();
    const std::wstring path = TempPath(pszName);
    WriteFileBytes(path, bytes);

    EditorProcess editor;
    const std::wstring text = AnswerTheBoxAtOpening(editor, path);
    EXPECT_NE(std::wstring::npos, text.find(pszLine)) << text;
    EXPECT_NE(std::wstring::npos, text.find(pszName)) << text;
    ASSERT_TRUE(editor.Activate());
    EXPECT_TRUE(editor.SaveWithCtrlS(path)) << "the file was not saved";
    EXPECT_EQ(HexBytes(saved), HexBytes(ReadFileBytes(path)));
    EXPECT_EQ(0, editor.Close());
    ::DeleteFileW(path.c_str());
    ResetProfile();
}

// Saved, the rest of line 2 is one field.
TEST(EditorEncoding, AQuoteThatNeverClosesIsToldOnceNamingItsLine)
{
    ExpectUnclosedQuoteToldAndSavedAsRead(L"tarvix_editor_unclosed.csv", "a,b,c\r\n1,\"open,3\r\nx,y,z\r\n",
                                          L"Line 2 of the file", "a,b,c\r\n1,\"\"\"open,3\",\r\nx,y,z\r\n");
}

// Read as UTF-8 up to its second line, which is not, the file is read again
// as ANSI: that reading finds the quote of line 3, and the user hears of it.
// Saved in ANSI as it was read, the rest of line 3 is one field.
TEST(EditorEncoding, AQuoteThatNeverClosesIsToldWhenTheFileIsReadAgainAsAnsi)
{
    ExpectUnclosedQuoteToldAndSavedAsRead(L"tarvix_editor_unclosed_ansi.csv",
                                          "\xC3\xA9,1\r\n\xE9,2\r\n3,\"open\r\nx,y\r\n", L"Line 3 of the file",
                                          "\xC3\xA9,1\r\n\xE9,2\r\n3,\"\"\"open\"\r\nx,y\r\n");
}

} // namespace
