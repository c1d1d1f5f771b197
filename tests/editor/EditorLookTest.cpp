// The editor with a file open, as the screen shows it: a picture of the
// main window left in the build folder (editor_with_file.bmp) for people to
// look at, and the few colours that tell the look is in place.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/BitmapFile.h"

#include <vector>

using namespace editortest;

namespace
{
int CountPixels(const std::vector<DWORD>& pixels, DWORD rgb)
{
    int n = 0;
    for (DWORD p : pixels)
        n += (p & 0xFFFFFF) == rgb ? 1 : 0;
    return n;
}
} // namespace

TEST(EditorLook, AFileOpenInTheCarbonLookIsSavedAsAPicture)
{
    ResetProfile();
    EditorProcess editor;
    const CString strFile = CString(TARVIX_TEST_DATA) + L"\\painting\\customers.csv";
    ASSERT_TRUE(editor.Start(strFile));
    ::SetWindowPos(editor.MainWindow(), HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
    editor.Activate();
    editor.Settle(1500);

    RECT rect{};
    ::GetWindowRect(editor.MainWindow(), &rect);
    const std::vector<DWORD> pixels = GrabScreen(rect);
    EXPECT_TRUE(WriteBitmapFile(PathNextToProgram(L"editor_with_file.bmp"), pixels.data(), rect.right - rect.left,
                                rect.bottom - rect.top));
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();

    // Rows of the file in the CSV colours: even rows grey.
    EXPECT_GT(CountPixels(pixels, 0xC0C3C6), 2000);
    // Dark bars.
    int nDark = 0;
    for (DWORD p : pixels)
        nDark += ((p >> 16) & 0xFF) < 70 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 70 ? 1 : 0;
    EXPECT_GT(nDark, 5000);
}
