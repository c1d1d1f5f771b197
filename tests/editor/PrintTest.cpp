// Printing in the running editor: Ctrl+P and the print dialog send the grid
// to the printer, and File > Print Preview shows its pages over the frame
// until Escape closes them.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "framework/CommandIds.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/TestPrinter.h"

using namespace editortest;

namespace
{
// Waits up to dwTimeout for done(); its last answer.
template <typename Done>
bool WaitFor(Done done, DWORD dwTimeout = 20000)
{
    return PumpUntil(done, dwTimeout);
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

class EditorPrint : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetProfile();
        m_csv = m_folder.Path(L"data.csv");
        m_output = m_folder.Path(L"job.ps");
        // More rows than any page holds.
        std::string text = "name,value\r\n";
        for (int i = 0; i < 300; ++i)
            text += "row" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
        WriteFileBytes(m_csv, text);
        InstallTestPrinter(m_output);
        ASSERT_TRUE(m_editor.Start(m_csv.c_str()));
        ASSERT_TRUE(m_editor.Activate());
    }
    void TearDown() override
    {
        EXPECT_EQ(m_editor.Close(), 0);
        ResetProfile();
    }

    CScratchFolder m_folder;
    std::wstring m_csv;
    std::wstring m_output;
    EditorProcess m_editor;
};

TEST_F(EditorPrint, CtrlPAndThePrintDialogPrintEveryPageOfTheGrid)
{
    HWND hDialog = nullptr;
    m_editor.PressKeys({VK_CONTROL}, {'P'},
                       [&] { return (hDialog = m_editor.FindWindowTitled(L"Print", 0)) != nullptr; });
    ASSERT_NE(nullptr, hDialog) << "the print dialog";
    ::SetForegroundWindow(hDialog);
    m_editor.PressKeys({}, {VK_RETURN}, [&] { return !::IsWindow(hDialog); });

    std::string job;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            job = ReadFileBytes(m_output);
            return job.find("%%EOF") != std::string::npos;
        }))
        << "the job reaches the printer's file";
    EXPECT_GE(Count(job, "%%Page:"), 2) << "300 rows need pages";
    EXPECT_EQ(1, Count(job, "%%EOF"));
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(m_editor.MainWindow()) != FALSE; }));
}

TEST_F(EditorPrint, PrintPreviewShowsThePagesOverTheFrameUntilEscape)
{
    HWND hPreview = nullptr;
    m_editor.PressKeys({}, {VK_F10, 'F', 'V'},
                       [&]
                       { return (hPreview = m_editor.FindWindowTitled(L"data.csv - Print Preview", 0)) != nullptr; });
    ASSERT_NE(nullptr, hPreview);
    EXPECT_FALSE(::IsWindowEnabled(m_editor.MainWindow())) << "the document waits behind the preview";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hPreview, AFX_ID_PREVIEW_PRINT))) << "it can be printed";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hPreview, AFX_ID_PREVIEW_NEXT)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hPreview, AFX_ID_PREVIEW_PREV))) << "the first page";

    ::SetForegroundWindow(hPreview);
    m_editor.PressKeys({}, {VK_NEXT}, [] { return true; });
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(hPreview, AFX_ID_PREVIEW_PREV)) != FALSE; }))
        << "the second page";

    ::SetForegroundWindow(hPreview);
    m_editor.PressKeys({}, {VK_ESCAPE}, [] { return true; });
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hPreview); }));
    EXPECT_TRUE(::IsWindowEnabled(m_editor.MainWindow()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_output.c_str())) << "a preview prints nothing";
}
} // namespace
