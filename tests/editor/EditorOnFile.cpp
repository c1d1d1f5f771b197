// Starting the program on a file of the test's own, and reading it back.
#include "EditorOnFile.h"

#include "kit/KitVisualManagerCarbon.h"
#include "support/FileBytes.h"
#include "support/ScreenPixels.h"

#include <vector>

namespace editortest
{

namespace
{
// The first row: every other row has its colour, so the band of it from
// the top of their bounds down to the first line of pixels without it.
RECT FindFirstRow(HWND hGrid)
{
    // An empty bound means the first row is not painted yet; StartOn keeps retrying until it is.
    RECT rect = ColourBounds(hGrid, kViewEvenRow);
    if (::IsRectEmpty(&rect))
        return rect;
    RECT rectScreen{};
    ::GetClientRect(hGrid, &rectScreen);
    // cx is the width of one line of grabbed pixels, used for the row-major index below.
    const LONG cx = rectScreen.right - rectScreen.left;
    ::MapWindowPoints(hGrid, nullptr, reinterpret_cast<POINT*>(&rectScreen), 2);
    const std::vector<DWORD> pixels = GrabScreen(rectScreen);
    // A COLORREF keeps red in its low byte, but the grabbed pixels are 0xRRGGBB. For example,
    // RGB(192, 195, 198) becomes 0xC0C3C6.
    const DWORD rgb = (GetRValue(kViewEvenRow) << 16) | (GetGValue(kViewEvenRow) << 8) | GetBValue(kViewEvenRow);
    // Scanning down from the top of the bounds, the first line without the colour ends the first
    // row. The lines below it belong to the rows that follow.
    for (LONG y = rect.top; y < rect.bottom; y++)
    {
        bool bRow = false;
        for (LONG x = rect.left; x < rect.right && !bRow; x++)
        {
            const size_t i = static_cast<size_t>(y) * cx + x;
            // This bound check covers row bounds that reach past the grabbed pixels.
            bRow = i < pixels.size() && (pixels[i] & 0xFFFFFF) == rgb;
        }
        if (!bRow)
        {
            rect.bottom = y;
            break;
        }
    }
    return rect;
}
} // namespace

void EditorOnFile::StartOn(const std::string& text)
{
    ResetProfile();
    m_path = m_folder.Path(L"opened.csv");
    WriteFileBytes(m_path, text);
    ASSERT_TRUE(m_editor.Start(m_path.c_str()));
    ASSERT_TRUE(m_editor.Activate());
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == m_editor.MainWindow(); }));
    m_hGrid = FindGridWindow(m_editor.MainWindow());
    ASSERT_NE(nullptr, m_hGrid);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_rectFirstRow = FindFirstRow(m_hGrid);
            return !::IsRectEmpty(&m_rectFirstRow);
        }));
}

void EditorOnFile::TearDown()
{
    if (m_editor.IsRunning())
        m_editor.Close();
    ResetProfile();
}

std::string EditorOnFile::SaveAndRead()
{
    // Made before the save, SaveWatch records the file's stamp. Wait returns true once the stamp
    // changes and no temporary save file is left.
    const SaveWatch save(m_path);
    EXPECT_TRUE(m_editor.ChooseMenuItem('F', 'S') && save.Wait());
    return ReadFileBytes(m_path);
}

bool EditorOnFile::SelectFirstColumnFromHeader()
{
    // The header lies above the first row.
    const POINT point{m_rectFirstRow.left + 10, m_rectFirstRow.top / 2};
    const auto selected = [&]
    {
        const RECT rect = ColourBounds(m_hGrid, kViewSelection);
        // A selection that reaches below the first row marks a whole column, not just one cell.
        return rect.left <= point.x && point.x < rect.right && rect.bottom > m_rectFirstRow.bottom;
    };
    // The selection check serves as Click's press condition, and it is checked again after the
    // release.
    return m_editor.Click(m_hGrid, point, selected) && WaitUntil(selected);
}

void EditorOnFile::ClickFirstCell()
{
    // The click goes 10 pixels into the first column, at the first row's vertical middle.
    const POINT point{m_rectFirstRow.left + 10, (m_rectFirstRow.top + m_rectFirstRow.bottom) / 2};
    ASSERT_TRUE(m_editor.ClickCell(m_hGrid, point));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(m_editor.MainWindow()) == m_hGrid; }));
    // The selection frame must surround the click point, which shows the clicked cell is selected.
    ASSERT_TRUE(WaitUntil([&] { return Frame().PtInRect(point) != FALSE; }));
}

CRect EditorOnFile::Frame() const
{
    // The selection frame is found by the accent colour drawn around the selected cells.
    return CRect(ColourBounds(m_hGrid, CKitVisualManagerCarbon::clrAccent));
}

std::wstring EditorOnFile::CopyEveryCell()
{
    EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'A', 'C'}, ClipboardChanged())) << "nothing copied";
    std::wstring strText;
    // Text may arrive after the sequence number moves. The wait result is ignored, so an empty
    // string comes back on timeout.
    WaitUntil(
        [&]
        {
            strText = ClipboardText();
            return !strText.empty();
        });
    return strText;
}

} // namespace editortest
