// Starting the program on a file of the test's own, and reading it back.
#include "EditorOnFile.h"

#include "support/FileBytes.h"
#include "support/ScreenPixels.h"

namespace editortest
{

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
            m_rectFirstRow = ColourBounds(m_hGrid, kViewEvenRow);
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
        return rect.left <= point.x && point.x < rect.right && rect.bottom > m_rectFirstRow.bottom;
    };
    return m_editor.Click(m_hGrid, point, selected) && WaitUntil(selected);
}

} // namespace editortest
