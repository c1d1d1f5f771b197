// The editor with a file open, as the screen shows it: a picture of the
// main window left in the build folder (editor_with_file.bmp) for people to
// look at, and the few colours that tell the look is in place.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/BitmapFile.h"
#include "support/Pump.h"
#include "support/ScreenPixels.h"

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
    ASSERT_TRUE(editor.Activate());

    // The rows of the file in the CSV colours (even rows grey) and the dark
    // bars, once the program has painted them.
    RECT rect{};
    std::vector<DWORD> pixels;
    int nGrey = 0;
    int nDark = 0;
    WaitUntil(
        [&]
        {
            ::GetWindowRect(editor.MainWindow(), &rect);
            pixels = GrabScreen(rect);
            nGrey = CountPixels(pixels, 0xC0C3C6);
            nDark = 0;
            for (DWORD p : pixels)
                nDark += ((p >> 16) & 0xFF) < 70 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 70 ? 1 : 0;
            return nGrey > 2000 && nDark > 5000;
        });
    EXPECT_TRUE(WriteBitmapFile(PathNextToProgram(L"editor_with_file.bmp"), pixels.data(), rect.right - rect.left,
                                rect.bottom - rect.top));
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
    EXPECT_GT(nGrey, 2000);
    EXPECT_GT(nDark, 5000);
}
