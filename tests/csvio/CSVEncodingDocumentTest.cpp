// Encodings through the editor's document: the question before an ANSI save
// that would change characters, UTF-8 files without a mark, the warning for
// bytes that a save cannot give back, and lines too long to hold.
#include "CSVDocumentFixture.h"

#include "app/TextFile.h"
#include "support/DialogAnswer.h"

#include <gtest/gtest.h>

namespace
{
// The caption by which CDialogAnswer finds the question asked before an ANSI save that would
// change characters; each test that expects or forbids that question passes it.
const wchar_t kAnsiSaveCaption[] = L"Save in ANSI";

// Any value but INVALID_FILE_ATTRIBUTES means the path names something; a file the call cannot
// reach reads as absent.
bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The reader's line limit for one test.
class CLineLimit
{
public:
    // SetMaxLineLength gives back the limit it replaces, so the constructor keeps that value and
    // the destructor puts it back. The call is static, so a limit left in place would reach later
    // tests.
    explicit CLineLimit(size_t nMax) : m_nOld(CTextFileRead::SetMaxLineLength(nMax)) {}
    ~CLineLimit() { CTextFileRead::SetMaxLineLength(m_nOld); }
    // Copies are deleted so that only one object puts the old limit back.
    CLineLimit(const CLineLimit&) = delete;
    CLineLimit& operator=(const CLineLimit&) = delete;

private:
    size_t m_nOld;
};

class CSVEncodingDocumentTest : public CSVDocumentTest
{
protected:
    // Opens an ANSI file of one record "a,b" and puts two characters that no
    // single-byte ANSI code page holds into its second cell.
    void OpenAnsiWithTwoForeignCharacters(const std::wstring& path)
    {
        // Bytes that are all ASCII, with no mark, open as ANSI and not as UTF-8 without a mark, as
        // the next assertion checks; every question below rests on that.
        WriteFileBytes(path, "a,b\r\n");
        ASSERT_TRUE(Open(path));
        ASSERT_EQ(CTextFileBase::EncodingAnsi, View()->m_nEncoding);
        SetCellText(0, 1, L"\u4E2D\u6587");
        // The flag is set by hand so that each save below treats the document as changed.
        m_pDoc->SetModifiedFlag(TRUE);
    }
};

TEST_F(CSVEncodingDocumentTest, SaveAsAsksBeforeWritingAndASaveCarriedOutTakesTheNewName)
{
    // With UTF-8 as the ANSI code page every character fits, no question comes, and there is
    // nothing to check.
    if (::GetACP() == CP_UTF8)
        GTEST_SKIP() << "the ANSI code page holds every character";
    const std::wstring original = m_folder.Path(L"original.csv");
    const std::wstring copy = m_folder.Path(L"copy.csv");
    OpenAnsiWithTwoForeignCharacters(original);
    CMessageBoxCapture boxes;

    // Cancel: nothing is written and the document stays as it was.
    {
        // Cancel answers the question. The text control's ID lets Text() read the wording, which
        // must count the two characters put into the cell.
        CDialogAnswer answer(kAnsiSaveCaption, IDC_ANSI_SAVE_TEXT, IDCANCEL);
        EXPECT_FALSE(m_pDoc->DoSave(copy.c_str()));
        ASSERT_TRUE(answer.Found());
        EXPECT_NE(std::wstring::npos, answer.Text().find(L" 2 of the document's characters")) << answer.Text();
    }
    // A cancelled Save As keeps the old path and the modified flag, so a later Ctrl+S would still
    // go to the original file.
    EXPECT_FALSE(FileExists(copy));
    EXPECT_EQ(CString(original.c_str()), m_pDoc->GetPathName());
    EXPECT_TRUE(m_pDoc->IsModified());

    // Save anyway: written with replacement characters, and a success.
    {
        // No text is read this time, so 0 stands for the control; only the button matters.
        CDialogAnswer answer(kAnsiSaveCaption, 0, IDC_SAVE_ANYWAY);
        EXPECT_TRUE(m_pDoc->DoSave(copy.c_str()));
        EXPECT_TRUE(answer.Found());
    }
    // The save took characters away and still counts as done: the document takes the copy's name,
    // the flag clears, and the encoding stays ANSI.
    EXPECT_EQ(CString(copy.c_str()), m_pDoc->GetPathName());
    EXPECT_FALSE(m_pDoc->IsModified());
    const std::string written = ReadFileBytes(copy);
    // Only the ends are compared, because what the two characters become depends on the code page.
    EXPECT_EQ("a,", written.substr(0, 2));
    EXPECT_EQ("\r\n", written.substr(written.size() - 2));
    EXPECT_EQ(CTextFileBase::EncodingAnsi, View()->m_nEncoding);

    // Ctrl+S now writes the new file, never the one the user meant to keep.
    SetCellText(0, 0, L"c");
    m_pDoc->SetModifiedFlag(TRUE);
    {
        // The characters still do not fit ANSI, so a plain save to the new path asks again.
        CDialogAnswer answer(kAnsiSaveCaption, 0, IDC_SAVE_ANYWAY);
        EXPECT_TRUE(m_pDoc->DoFileSave());
        EXPECT_TRUE(answer.Found());
    }
    // The first field went from a to c in the copy; the original is checked at the end.
    EXPECT_EQ("c,", ReadFileBytes(copy).substr(0, 2));

    // Closing with Yes to the save prompt saves and lets the document go.
    SetCellText(0, 0, L"d");
    m_pDoc->SetModifiedFlag(TRUE);
    // Yes answers the message box that asks whether to save changes. The ANSI question is a dialog
    // answered by CDialogAnswer, so the box count below does not include it.
    boxes.SetAnswer(IDYES);
    {
        CDialogAnswer answer(kAnsiSaveCaption, 0, IDC_SAVE_ANYWAY);
        // TRUE means the save went through and the document may close.
        EXPECT_TRUE(m_pDoc->SaveModified());
        EXPECT_TRUE(answer.Found());
    }
    EXPECT_EQ(1u, boxes.Count()); // the prompt alone
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ("d,", ReadFileBytes(copy).substr(0, 2));
    // The original keeps its bytes through all three saves.
    EXPECT_EQ("a,b\r\n", ReadFileBytes(original));
}

TEST_F(CSVEncodingDocumentTest, SaveAsUtf8KeepsEveryCharacterAndLaterSavesAskNoMore)
{
    if (::GetACP() == CP_UTF8)
        GTEST_SKIP() << "the ANSI code page holds every character";
    const std::wstring path = m_folder.Path(L"data.csv");
    OpenAnsiWithTwoForeignCharacters(path);
    CMessageBoxCapture boxes;
    {
        // Choosing UTF-8 switches the document's encoding and writes it with a mark, so both
        // characters are kept.
        CDialogAnswer answer(kAnsiSaveCaption, 0, IDC_SAVE_UTF8);
        EXPECT_TRUE(m_pDoc->DoSave(path.c_str()));
        EXPECT_TRUE(answer.Found());
    }
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_FALSE(m_pDoc->IsModified());
    // The mark, then the record: each of the two characters takes three bytes.
    const std::string utf8 = "\xEF\xBB\xBF"
                             "a,\xE4\xB8\xAD\xE6\x96\x87\r\n";
    EXPECT_EQ(HexBytes(utf8), HexBytes(ReadFileBytes(path)));
    EXPECT_EQ(CTextFileBase::EncodingUtf8, View()->m_nEncoding);

    m_pDoc->SetModifiedFlag(TRUE);
    // This answer is armed only to catch a question; Stop() must report that none came once the
    // document is UTF-8.
    CDialogAnswer unexpected(kAnsiSaveCaption, 0, IDCANCEL);
    EXPECT_TRUE(m_pDoc->DoFileSave());
    EXPECT_FALSE(unexpected.Stop());
    EXPECT_EQ(HexBytes(utf8), HexBytes(ReadFileBytes(path)));
}

TEST_F(CSVEncodingDocumentTest, AnAnsiDocumentThatFitsIsSavedWithoutAQuestion)
{
    const std::wstring path = m_folder.Path(L"fits.csv");
    // The byte after caf is not valid UTF-8 on its own, so the file opens as ANSI; its character
    // fits the code page, and the save neither asks nor changes a byte.
    WriteFileBytes(path, "caf\xE9,b\r\n");
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(CTextFileBase::EncodingAnsi, View()->m_nEncoding);
    m_pDoc->SetModifiedFlag(TRUE);
    CDialogAnswer unexpected(kAnsiSaveCaption, 0, IDCANCEL);
    EXPECT_TRUE(m_pDoc->DoFileSave());
    EXPECT_FALSE(unexpected.Stop());
    EXPECT_EQ("caf\xE9,b\r\n", ReadFileBytes(path));
}

TEST_F(CSVEncodingDocumentTest, Utf8WithoutAMarkOpensAsUtf8AndSavesBackByteForByte)
{
    const struct
    {
        const char* name;
        std::string bytes;
        GridTexts texts;
    } files[] = {
        {"Zürich", "Z\xC3\xBCrich,8000\r\n", {{L"Z\u00FCrich", L"8000"}}},
        // C3 A0 ends the field: as ANSI it would read as a no-break space,
        // and the save would quote the field.
        {"voilà", "voil\xC3\xA0,x\r\n", {{L"voil\u00E0", L"x"}}},
        {"astral and CJK", "\xF0\x9F\x98\x80,\xE4\xB8\xAD\r\n", {{L"\U0001F600", L"\u4E2D"}}},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        // Each case reuses one path and overwrites the file of the case before.
        const std::wstring path = m_folder.Path(L"nomark.csv");
        WriteFileBytes(path, f.bytes);
        CMessageBoxCapture boxes;
        ASSERT_TRUE(Open(path));
        // The encoding is decided without a question.
        EXPECT_EQ(0u, boxes.Count());
        EXPECT_EQ(CTextFileBase::EncodingUtf8NoMark, View()->m_nEncoding);
        EXPECT_EQ(f.texts, GetGridTexts(Grid()));
        m_pDoc->SetModifiedFlag(TRUE);
        ASSERT_TRUE(m_pDoc->DoFileSave());
        // The save keeps the encoding found, adds no mark and gives the exact bytes back.
        EXPECT_EQ(HexBytes(f.bytes), HexBytes(ReadFileBytes(path)));
        EXPECT_EQ(0u, boxes.Count());
    }
}

TEST_F(CSVEncodingDocumentTest, NewKeepsUtf8WithoutAMarkForTheNextSave)
{
    const std::wstring path = m_folder.Path(L"zurich.csv");
    WriteFileBytes(path, "Z\xC3\xBCrich\r\n");
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(CTextFileBase::EncodingUtf8NoMark, View()->m_nEncoding);

    // OpenDocumentFile with no path is New; the view keeps the encoding of the document it
    // replaces.
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(nullptr));
    PumpUntilIdle();
    EXPECT_EQ(CTextFileBase::EncodingUtf8NoMark, View()->m_nEncoding);
    EXPECT_EQ(0, Grid().GetRowCount());
    // The new document has no columns or rows, so one of each is made before a cell can be set.
    Grid().GetColumnsInfo().InsertColumn(0, L"Column 1", 100);
    Grid().AddRow(Grid().CreateRow(1), FALSE);
    Grid().RecalcLayout();
    SetCellText(0, 0, L"\u00E9");

    const std::wstring saved = m_folder.Path(L"new.csv");
    CMessageBoxCapture boxes;
    ASSERT_TRUE(m_pDoc->DoSave(saved.c_str()));
    EXPECT_EQ(0u, boxes.Count());
    // Two bytes and no mark: the new document was saved as UTF-8 without a mark, and nothing asked
    // about it.
    EXPECT_EQ(HexBytes("\xC3\xA9\r\n"), HexBytes(ReadFileBytes(saved)));
    EXPECT_EQ(CTextFileBase::EncodingUtf8NoMark, View()->m_nEncoding);
}

TEST_F(CSVEncodingDocumentTest, AFileThatIsNotUtf8AfterAllIsReadAgainAsAnsi)
{
    // Valid UTF-8 first, then, past the first buffers, a byte that is not.
    std::string bytes = "\xC3\xA9,1\r\n";
    // Read as ANSI, the first two bytes become two characters.
    GridTexts texts = {{L"\u00C3\u00A9", L"1"}};
    // 300 records of 5 bytes, 1500 bytes in all, lie between the valid start and the bad byte.
    for (int i = 0; i < 300; ++i)
    {
        bytes += "x,2\r\n";
        texts.push_back({L"x", L"2"});
    }
    bytes += "\xE9,3\r\n";
    texts.push_back({L"\u00E9", L"3"});
    const std::wstring path = m_folder.Path(L"mixed.csv");
    WriteFileBytes(path, bytes);

    CMessageBoxCapture boxes;
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(CTextFileBase::EncodingAnsi, View()->m_nEncoding);
    // Every record, the first included, comes from the reading as ANSI, not from the UTF-8 reading
    // given up.
    EXPECT_EQ(texts, GetGridTexts(Grid()));
    m_pDoc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(m_pDoc->DoFileSave());
    // Saved again as ANSI, the file is byte for byte the same.
    EXPECT_EQ(HexBytes(bytes), HexBytes(ReadFileBytes(path)));
}

// The reading as UTF-8 ends at the line that is not UTF-8: what it found of
// quotes is forgotten, and the reading as ANSI alone tells of an unclosed one.
TEST_F(CSVEncodingDocumentTest, AQuoteNeverClosedIsToldAsTheReadingAsAnsiFindsIt)
{
    const struct
    {
        const char* name;
        std::string bytes;
        const wchar_t* line; // in the warning; nullptr: no warning
        GridTexts texts;
    } files[] = {
        {"opened past the byte that is not UTF-8",
         "\xC3\xA9,1\r\n\xE9,2\r\n3,\"open\r\nx,y\r\n",
         L"Line 3 of the file",
         {{L"\u00C3\u00A9", L"1"}, {L"\u00E9", L"2"}, {L"3", L"\"open"}, {L"x", L"y"}}},
        {"closed past the byte that is not UTF-8",
         "\xC3\xA9,\"two\r\n\xE9\",3\r\nx,y\r\n",
         nullptr,
         {{L"\u00C3\u00A9", L"two\r\n\u00E9", L"3"}, {L"x", L"y", L""}}},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        const std::wstring path = m_folder.Path(L"mixed.csv");
        WriteFileBytes(path, f.bytes);
        CMessageBoxCapture boxes;
        ASSERT_TRUE(Open(path));
        EXPECT_EQ(CTextFileBase::EncodingAnsi, View()->m_nEncoding);
        EXPECT_EQ(f.texts, GetGridTexts(Grid()));
        // In the second case the quote closes on the next line, so no warning comes. Its three
        // fields make the widest record, so x,y is padded with an empty third cell.
        if (f.line == nullptr)
        {
            EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
            continue;
        }
        // One box, naming the line where the quote opened and the file's path.
        EXPECT_EQ(1u, boxes.Count());
        EXPECT_NE(std::wstring::npos, boxes.LastText().find(f.line)) << boxes.LastText();
        EXPECT_NE(std::wstring::npos, boxes.LastText().find(path)) << boxes.LastText();
    }
}

TEST_F(CSVEncodingDocumentTest, BytesThatASaveWouldChangeAreToldOnceAtOpening)
{
    const struct
    {
        const char* name;
        std::string bytes;
        const wchar_t* count;
        GridTexts texts;
    } files[] = {
        // A stray continuation byte, and a lead byte cut by the line end.
        {"malformed UTF-8 after a mark",
         "\xEF\xBB\xBF"
         "a\x80,b\r\n\xC3\r\n",
         L"2 bytes",
         {{L"a\uFFFD", L"b"}, {L"\uFFFD", L""}}},
        {"overlong UTF-8 after a mark",
         "\xEF\xBB\xBF"
         "\xC0\xAC,b\r\n",
         L"2 bytes",
         {{L"\uFFFD", L"b"}}},
        {"odd last byte of UTF-16",
         Bytes("\xFF\xFE"
               "a\0,\0b\0c"),
         L"1 byte",
         {{L"a", L"b"}}},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        const std::wstring path = m_folder.Path(L"replaced.csv");
        WriteFileBytes(path, f.bytes);
        CMessageBoxCapture boxes;
        ASSERT_TRUE(Open(path));
        // Exactly one box, however many bytes were replaced: 2 in the UTF-8 cases, 1 for the odd
        // UTF-16 byte.
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_NE(std::wstring::npos, boxes.LastText().find(f.count)) << boxes.LastText();
        EXPECT_NE(std::wstring::npos, boxes.LastText().find(path)) << boxes.LastText();
        EXPECT_EQ(f.texts, GetGridTexts(Grid()));
        // The warning does not stop the open; the document keeps the file's path.
        EXPECT_EQ(CString(path.c_str()), m_pDoc->GetPathName());
    }
}

TEST_F(CSVEncodingDocumentTest, ALineLongerThanTheReaderHoldsEndsInOutOfMemory)
{
    // A limit of 4096 lies under each 10000-character line; the guard restores the old limit when
    // the test ends.
    const CLineLimit limit(4096);
    const std::string line(10000, 'x');
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"ANSI", "a," + line + "\r\nb,c\r\n"},
        {"UTF-8 without a mark", "\xC3\xA9," + line + "\r\n"},
        {"UTF-8", "\xEF\xBB\xBF" + line},
        {"UTF-16", "\xFF\xFE" + std::string(2 * line.size(), 'x')},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        const std::wstring path = m_folder.Path(L"long.csv");
        WriteFileBytes(path, f.bytes);
        CMessageBoxCapture boxes;
        EXPECT_FALSE(Open(path));
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_NE(std::wstring::npos, boxes.LastText().find(L"Out of memory.")) << boxes.LastText();
        // The failed open leaves no rows and no path, so no half-read document is left behind.
        EXPECT_EQ(0, Grid().GetRowCount());
        EXPECT_TRUE(m_pDoc->GetPathName().IsEmpty());
    }

    // Lines within the limit open as ever.
    const std::wstring path = m_folder.Path(L"short.csv");
    // "a," and 3000 characters stay under 4096, so the same limit lets this file open.
    WriteFileBytes(path, "a," + std::string(3000, 'y') + "\r\n");
    CMessageBoxCapture boxes;
    EXPECT_TRUE(Open(path));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(1, Grid().GetRowCount());
}
} // namespace
