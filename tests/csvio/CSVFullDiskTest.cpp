// A save into an existing file that the disk runs full under: the copy with
// the new content is complete, the file has been emptied, and writing into
// it fails. Only the copy holds the data then: it stays, and the message
// names it.
#include "CSVDocumentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using CSVFullDiskTest = CSVDocumentTest;

// Runs from the CTest entry csvio_full_disk (tests/csvio/full-disk.sh), which
// mounts a small file system, writes data.csv holding "a,b" CR LF into it and
// names it in TARVIX_FULL_DISK_FILES. The new content is sized from the free
// space: the copy fits beside the old file, but the copy and the file
// written again do not fit together.
TEST_F(CSVFullDiskTest, AFileEmptiedWhenTheDiskRunsFullLeavesTheCopyNamedInTheMessage)
{
    const std::wstring folder = FolderNamedIn(L"TARVIX_FULL_DISK_FILES");
    if (folder.empty())
        GTEST_SKIP() << "runs from the CTest entry csvio_full_disk";
    const std::wstring path = folder + L"\\data.csv";
    const std::wstring copy = path + L".tvx-save.tmp";
    ASSERT_EQ("a,b\r\n", ReadFileBytes(path));
    const ULONGLONG nFree = FreeBytesOf(folder);
    // Room for a few pages, and no more than a small file system has.
    ASSERT_GE(nFree, 32u * 1024u);
    ASSERT_LE(nFree, 1024u * 1024u);

    ASSERT_TRUE(Open(path));
    const std::wstring text(static_cast<size_t>(nFree * 3 / 4), L'x');
    SetCellText(0, 1, text.c_str());
    m_pDoc->SetModifiedFlag(TRUE);
    const std::string expected = "a," + std::string(text.size(), 'x') + "\r\n";

    CMessageBoxCapture boxes;
    EXPECT_FALSE(m_pDoc->DoFileSave());
    ASSERT_EQ(1u, boxes.Count());
    const std::wstring message = boxes.LastText();
    EXPECT_NE(std::wstring::npos, message.find(L"was not saved")) << Printable(message.c_str());
    EXPECT_NE(std::wstring::npos, message.find(L"The destination disk is full")) << Printable(message.c_str());
    EXPECT_NE(std::wstring::npos, message.find(L"The data was saved as " + copy + L".")) << Printable(message.c_str());
    EXPECT_TRUE(m_pDoc->IsModified());

    // The copy holds the whole new content; the file had been emptied and
    // took only part of it.
    EXPECT_EQ(expected.size(), ReadFileBytes(copy).size());
    EXPECT_TRUE(ReadFileBytes(copy) == expected);
    const std::string written = ReadFileBytes(path);
    EXPECT_LT(written.size(), expected.size());
    EXPECT_TRUE(expected.compare(0, written.size(), written) == 0);
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"data.csv.tvx-save.tmp"}), ListFiles(folder));
}
} // namespace
