// Printing in the running editor: Ctrl+P and the print dialog send the grid
// to the printer, its text at the grid font's size on paper, and File >
// Print Preview shows its pages over the frame until Escape closes them.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "framework/CommandIds.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/TestPrinter.h"

using namespace editortest;

namespace
{
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

// The most frequent of the numbers; 0 when there are none.
int MostFrequent(const std::vector<int>& numbers)
{
    std::map<int, int> counts;
    for (int n : numbers)
        ++counts[n];
    const auto it = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return it == counts.end() ? 0 : it->first;
}

// What the printer's PostScript tells of the text on one page: the height of
// every font set ("[w 0 0 -h 0 0] makefont setfont"), and the height of
// every rectangle a text is clipped to (each cell's text is cut to its cell,
// so these are the rows' heights, the header's among them).
struct PageText
{
    std::vector<int> fontHeights;
    std::vector<int> clipHeights;
};

PageText ReadPageText(const std::string& job, int nPage)
{
    const std::string start = "%%Page: " + std::to_string(nPage) + " ";
    const size_t first = job.find(start);
    const size_t last = first == std::string::npos ? first : job.find("%%Page:", first + start.size());
    const std::string page = first == std::string::npos ? std::string() : job.substr(first, last - first);
    PageText text;
    const std::regex font(R"(\[-?\d+ 0 0 -?(\d+) 0 0\]\s+makefont setfont)");
    for (std::sregex_iterator it(page.begin(), page.end(), font), end; it != end; ++it)
        text.fontHeights.push_back(std::stoi((*it)[1]));
    const std::regex clip(R"(\d+ 0 rlineto\s+0 (\d+) rlineto\s+-\d+ 0 rlineto\s+closepath\s+clip)");
    for (std::sregex_iterator it(page.begin(), page.end(), clip), end; it != end; ++it)
        text.clipHeights.push_back(std::stoi((*it)[1]));
    return text;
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

    // Ctrl+P, then Enter in the print dialog; the whole job as the printer's
    // file has it, empty when it never came.
    std::string PrintWithCtrlP()
    {
        HWND hDialog = nullptr;
        m_editor.PressKeys({VK_CONTROL}, {'P'},
                           [&] { return (hDialog = m_editor.FindWindowTitled(L"Print", 0)) != nullptr; });
        EXPECT_NE(nullptr, hDialog) << "the print dialog";
        if (hDialog == nullptr)
            return std::string();
        ::SetForegroundWindow(hDialog);
        m_editor.PressKeys({}, {VK_RETURN}, [&] { return !::IsWindow(hDialog); });

        std::string job;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                job = ReadFileBytes(m_output);
                return job.find("%%EOF") != std::string::npos;
            },
            20000))
            << "the job reaches the printer's file";
        return job;
    }

    CScratchFolder m_folder;
    std::wstring m_csv;
    std::wstring m_output;
    EditorProcess m_editor;
};

TEST_F(EditorPrint, CtrlPAndThePrintDialogPrintEveryPageOfTheGrid)
{
    const std::string job = PrintWithCtrlP();
    EXPECT_GE(Count(job, "%%Page:"), 2) << "300 rows need pages";
    EXPECT_EQ(1, Count(job, "%%EOF"));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(m_editor.MainWindow()) != FALSE; }, 20000));
}

TEST_F(EditorPrint, PrintedTextIsTheGridFontScaledToThePrinter)
{
    const PageText page = ReadPageText(PrintWithCtrlP(), 1);
    ASSERT_FALSE(page.fontHeights.empty()) << "the page sets its fonts";
    // The rows' height on paper, taken from the cells the texts are cut to:
    // the screen's row height scaled to the printer.
    const int nRowHeight = MostFrequent(page.clipHeights);
    ASSERT_GT(nRowHeight, 0);
    // The grid font fills most of a row on screen, and so it must on paper:
    // the screen font's size taken as printer units gives text a tenth as high.
    const auto [nSmallest, nLargest] = std::minmax_element(page.fontHeights.begin(), page.fontHeights.end());
    EXPECT_GT(2 * *nSmallest, nRowHeight) << "text " << *nSmallest << " high in rows " << nRowHeight << " high";
    EXPECT_LT(*nLargest, nRowHeight) << "text " << *nLargest << " high in rows " << nRowHeight << " high";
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
    EXPECT_TRUE(
        WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hPreview, AFX_ID_PREVIEW_PREV)) != FALSE; }, 20000))
        << "the second page";

    ::SetForegroundWindow(hPreview);
    m_editor.PressKeys({}, {VK_ESCAPE}, [] { return true; });
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(hPreview); }, 20000));
    EXPECT_TRUE(::IsWindowEnabled(m_editor.MainWindow()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_output.c_str())) << "a preview prints nothing";
}
} // namespace
