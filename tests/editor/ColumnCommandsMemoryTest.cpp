// Insert column and Delete column in the running editor, chosen from the
// Edit menu one after the other again and again on a file of 20,000 rows: the editor holds no more
// memory after five such pairs than before them, and the file it saves has
// an empty column for each column deleted.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "support/CommittedMemory.h"

#include <string>

using namespace editortest;

namespace
{
const int kRows = 20000;

using ColumnCommandsMemory = EditorOnFile;
} // namespace

TEST_F(ColumnCommandsMemory, InsertingAndDeletingColumnsAgainAndAgainHoldsNoMoreMemory)
{
    // Eight columns "a<row>" to "h<row>".
    std::string text;
    for (int r = 0; r < kRows; r++)
    {
        const std::string n = std::to_string(r);
        for (char c = 'a'; c <= 'h'; c++)
            text += std::string(c == 'a' ? "" : ",") + c + n;
        text += "\r\n";
    }
    ASSERT_NO_FATAL_FAILURE(StartOn(text));
    ASSERT_TRUE(SelectFirstColumnFromHeader());

    // Each pair inserts an empty column before the current one and deletes
    // the current one with its 20,000 cells; the next column is current
    // then. A cell is 32 bytes: five columns of cells kept would hold over
    // 3 MB.
    const auto insertAndDelete = [&]
    {
        ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'I')) << "Edit, Insert column";
        ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'D')) << "Edit, Delete column";
    };
    // The first pairs make the room every later one reuses.
    for (int i = 0; i < 2; i++)
        ASSERT_NO_FATAL_FAILURE(insertAndDelete());
    ASSERT_TRUE(m_editor.WaitForInputTaken());
    const SIZE_T nBefore = CommittedPrivateBytes(m_editor.Process());
    for (int i = 0; i < 5; i++)
        ASSERT_NO_FATAL_FAILURE(insertAndDelete());
    ASSERT_TRUE(m_editor.WaitForInputTaken());
    const SIZE_T nAfter = CommittedPrivateBytes(m_editor.Process());
    ASSERT_GT(nBefore, 0u);
    EXPECT_LT(nAfter, nBefore + (SIZE_T(1) << 20))
        << "the five pairs hold " << (static_cast<long long>(nAfter) - static_cast<long long>(nBefore)) / 1024
        << " KB more";

    std::string expected;
    for (int r = 0; r < kRows; r++)
        expected += ",,,,,,,h" + std::to_string(r) + "\r\n";
    EXPECT_TRUE(expected == SaveAndRead()) << "the saved file is not seven empty columns and the last one";
}
