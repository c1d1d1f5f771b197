// Saving in the running editor: the content goes into the file that was
// opened, whatever other names it has, and nothing is left beside it.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

using namespace editortest;

namespace
{

TEST(EditorSave, CtrlSWritesIntoTheOpenedFileSoThatItsOtherHardLinkSeesIt)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"data.csv");
    const std::wstring other = folder.Path(L"other.csv");
    // Saved back with CR LF after every record.
    WriteFileBytes(path, "a,b\nc,d");
    ASSERT_TRUE(::CreateHardLinkW(other.c_str(), path.c_str(), nullptr));

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(path.c_str()));
    ASSERT_TRUE(editor.Activate());
    ASSERT_TRUE(editor.SaveWithCtrlS(path));
    const std::string saved = "a,b\r\nc,d\r\n";
    const std::vector<std::wstring> names = {L"data.csv", L"other.csv"};
    EXPECT_EQ(saved, ReadFileBytes(other));
    EXPECT_EQ(saved, ReadFileBytes(path));
    EXPECT_EQ(names, folder.Files());
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
}

// Records whose last field is empty and follows a quoted one: the empty
// field is a column, and Ctrl+S writes it back.
TEST(EditorSave, AnEmptyLastFieldAfterAQuotedOneIsSavedBack)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"data.csv");
    const std::string bytes = "\"a,b\",\r\n\"c\"\"d\",\r\n";
    WriteFileBytes(path, bytes);

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(path.c_str()));
    ASSERT_TRUE(editor.Activate());
    ASSERT_TRUE(editor.SaveWithCtrlS(path));
    EXPECT_EQ(bytes, ReadFileBytes(path));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv"}), folder.Files());
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
}

} // namespace
