// Saving in the running editor: the content goes into the file that was
// opened, whatever other names it has, and nothing is left beside it; every
// cell comes back from a save as other CSV readers read it before.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorOnFile.h"
#include "EditorProcess.h"
#include "support/Pump.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

using namespace editortest;

namespace
{

using Rows = std::vector<std::vector<std::string>>;

// CSV text as the common readers take it (RFC 4180, and Python's csv module
// with its defaults): a field that begins with a quote is quoted, a doubled
// quote in it stands for one, and text after its closing quote is kept up to
// the delimiter; in any other field a quote is an ordinary character. A
// record ends at CR LF, LF or CR outside quotes; an empty line is no record.
Rows ReadCommonCSV(const std::string& text)
{
    enum class State
    {
        FieldStart,
        Unquoted,
        Quoted,
        QuoteInQuoted
    };
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    State state = State::FieldStart;
    const auto endField = [&]
    {
        row.push_back(field);
        field.clear();
        state = State::FieldStart;
    };
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (state == State::Quoted)
        {
            if (c == '"')
                state = State::QuoteInQuoted;
            else
                field += c;
        }
        else if (c == '"' && state != State::Unquoted)
        {
            if (state == State::QuoteInQuoted)
                field += c;
            state = State::Quoted;
        }
        else if (c == ',')
            endField();
        else if (c == '\r' || c == '\n')
        {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (state == State::FieldStart && row.empty())
                continue;
            endField();
            rows.push_back(row);
            row.clear();
        }
        else
        {
            field += c;
            state = State::Unquoted;
        }
    }
    if (state != State::FieldStart || !row.empty())
    {
        endField();
        rows.push_back(row);
    }
    return rows;
}

using EditorSaveOfQuotes = EditorOnFile;

// Quotes in fields that do not begin with one are ordinary characters: a
// file opened and saved without an edit still reads the same, cell for cell,
// in any reader of the common rules. Quoted fields read as before.
TEST_F(EditorSaveOfQuotes, QuotesInFieldsThatDoNotBeginWithOneComeBackAsOtherReadersReadThem)
{
    const std::string opened = "1,Screen 27\"\" wide\r\n"
                               "2,a\"b\r\n"
                               "3,a\"\"\"b\r\n"
                               "4,a\"\"\"\"b\r\n"
                               "5,end\"\r\n"
                               "6,end\"\"\r\n"
                               "7, \"start\r\n"
                               "8, \"\"both\"\"\r\n"
                               "9, \"a\"\"b\"\r\n"
                               "10,\"a\"\"b\"\r\n"
                               "11,\"x \"\"y\"\"\"\r\n"
                               "\"12\",\"\"\"\"\r\n"
                               "a\"\"b,\"c\"\"d\"\r\n";
    const Rows cells = {
        {"1", "Screen 27\"\" wide"},
        {"2", "a\"b"},
        {"3", "a\"\"\"b"},
        {"4", "a\"\"\"\"b"},
        {"5", "end\""},
        {"6", "end\"\""},
        {"7", " \"start"},
        {"8", " \"\"both\"\""},
        {"9", " \"a\"\"b\""},
        {"10", "a\"b"},
        {"11", "x \"y\""},
        {"12", "\""},
        {"a\"\"b", "c\"d"},
    };
    ASSERT_EQ(cells, ReadCommonCSV(opened));

    ASSERT_NO_FATAL_FAILURE(StartOn(opened));
    const std::string saved = SaveAndRead();
    EXPECT_EQ(cells, ReadCommonCSV(saved));
    // The writer quotes every text that holds a quote.
    EXPECT_EQ("1,\"Screen 27\"\"\"\" wide\"\r\n"
              "2,\"a\"\"b\"\r\n"
              "3,\"a\"\"\"\"\"\"b\"\r\n"
              "4,\"a\"\"\"\"\"\"\"\"b\"\r\n"
              "5,\"end\"\"\"\r\n"
              "6,\"end\"\"\"\"\"\r\n"
              "7,\" \"\"start\"\r\n"
              "8,\" \"\"\"\"both\"\"\"\"\"\r\n"
              "9,\" \"\"a\"\"\"\"b\"\"\"\r\n"
              "10,\"a\"\"b\"\r\n"
              "11,\"x \"\"y\"\"\"\r\n"
              "12,\"\"\"\"\r\n"
              "\"a\"\"\"\"b\",\"c\"\"d\"\r\n",
              saved);
}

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
