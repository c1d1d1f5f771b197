// CFile and CMemFile: reading, writing, seeking, sharing and their errors.
#include "framework/Files.h"

#include <gtest/gtest.h>
#include <string.h>

namespace
{

// A fresh folder under the temporary folder for each test, removed after.
class FileTest : public ::testing::Test
{
protected:
    // The name joins the temporary path, the process id and the tick count so repeated or parallel
    // runs get separate folders; the test fails if the folder cannot be made.
    void SetUp() override
    {
        wchar_t tmp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, tmp);
        m_dir.Format(L"%sfwfile%lu-%lu", tmp, ::GetCurrentProcessId(), ::GetTickCount());
        ASSERT_TRUE(::CreateDirectoryW(m_dir, nullptr));
    }
    void TearDown() override
    {
        // RemoveDirectoryW fails on a folder that still holds files, so each plain file is deleted
        // first, after clearing attributes that could block deletion; then the sub folder one test
        // makes and the folder itself go.
        WIN32_FIND_DATAW fd;
        HANDLE h = ::FindFirstFileW(m_dir + L"\\*", &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                {
                    ::SetFileAttributesW(m_dir + L"\\" + fd.cFileName, FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileW(m_dir + L"\\" + fd.cFileName);
                }
            } while (::FindNextFileW(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectoryW(m_dir + L"\\sub");
        ::RemoveDirectoryW(m_dir);
    }
    CString Path(LPCWSTR name) const { return m_dir + L"\\" + name; }

    // Writes the bytes without the terminating NUL; the file is closed when f leaves scope.
    void WriteFile(LPCWSTR name, const char* bytes)
    {
        CFile f(Path(name), CFile::modeCreate | CFile::modeWrite);
        f.Write(bytes, static_cast<UINT>(strlen(bytes)));
    }

    // The cause of the CFileException that f raises, or -1 for none.
    template <class F>
    static int CauseOf(F f, CString* pFileName = nullptr)
    {
        // Exceptions other than a CFileException pointer are not caught here and pass to the
        // caller.
        try
        {
            f();
        }
        catch (CFileException* e)
        {
            const int cause = e->m_cause;
            if (pFileName)
                *pFileName = e->m_strFileName;
            e->Delete();
            return cause;
        }
        return -1;
    }

    CString m_dir;
};

} // namespace

TEST_F(FileTest, WriteReadSeekAndLength)
{
    CFile out;
    ASSERT_TRUE(out.Open(Path(L"a.bin"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_NE(CFile::hFileNull, out.m_hFile);
    out.Write("hello, world", 12);
    // After writing 12 bytes from offset 0, both the length and the position are 12.
    EXPECT_EQ(12u, out.GetLength());
    EXPECT_EQ(12u, out.GetPosition());
    out.Flush();
    out.Close();
    // Close resets m_hFile to hFileNull.
    EXPECT_EQ(CFile::hFileNull, out.m_hFile);

    CFile in(Path(L"a.bin"), CFile::modeRead | CFile::shareDenyWrite);
    // GetFileName gives only the name, GetFilePath the full path it was opened with.
    EXPECT_EQ(L"a.bin", in.GetFileName());
    EXPECT_EQ(Path(L"a.bin"), in.GetFilePath());
    char buf[32] = {};
    EXPECT_EQ(5u, in.Read(buf, 5));
    EXPECT_EQ(0, memcmp(buf, "hello", 5));
    // Seek returns the new position from the start.
    EXPECT_EQ(7u, in.Seek(7, CFile::begin));
    EXPECT_EQ(5u, in.Read(buf, 32)); // short read at the end
    EXPECT_EQ(0, memcmp(buf, "world", 5));
    EXPECT_EQ(0u, in.Read(buf, 32));
    // Two bytes back from the end of a 12-byte file is 10, and one step forward from there is 11.
    EXPECT_EQ(10u, in.Seek(-2, CFile::end));
    EXPECT_EQ(11u, in.Seek(1, CFile::current));
    in.SeekToBegin();
    EXPECT_EQ(0u, in.GetPosition());
}

TEST_F(FileTest, CreateTruncatesUnlessAskedNotTo)
{
    WriteFile(L"t.txt", "0123456789");
    {
        // With modeNoTruncate, modeCreate opens the existing file and keeps its 10 bytes;
        // SetLength then cuts it to 4.
        CFile keep(Path(L"t.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(10u, keep.GetLength());
        keep.SetLength(4);
        EXPECT_EQ(4u, keep.GetLength());
    }
    {
        // Without modeNoTruncate, modeCreate empties the existing file.
        CFile trunc(Path(L"t.txt"), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(0u, trunc.GetLength());
    }
    CFile::Rename(Path(L"t.txt"), Path(L"u.txt"));
    CFile::Remove(Path(L"u.txt"));
    // After Remove, GetFileAttributesW reports that the file no longer exists.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(Path(L"u.txt")));
}

TEST_F(FileTest, OpenErrorsMapToCauses)
{
    WriteFile(L"locked.txt", "x");
    ASSERT_TRUE(::CreateDirectoryW(Path(L"sub"), nullptr));
    // holder keeps locked.txt open exclusively for the whole test, so every other open of it fails
    // with a sharing violation, even one allowing full sharing.
    CFile holder(Path(L"locked.txt"), CFile::modeRead | CFile::shareExclusive);

    struct Case
    {
        const char* name;
        CString path;
        UINT flags;
        int cause;
    };
    // Opening a folder for writing is expected to give accessDenied.
    const Case cases[] = {
        {"missing file", Path(L"missing.txt"), CFile::modeRead, CFileException::fileNotFound},
        {"missing folder", Path(L"nofolder\\x.txt"), CFile::modeRead, CFileException::badPath},
        {"missing folder on create", Path(L"nofolder\\x.txt"), CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath},
        {"folder opened as a file", Path(L"sub"), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {"held exclusively", Path(L"locked.txt"), CFile::modeRead | CFile::shareDenyNone,
         CFileException::sharingViolation},
        {"held exclusively, write", Path(L"locked.txt"), CFile::modeWrite, CFileException::sharingViolation},
    };
    for (const Case& c : cases)
    {
        CFile f;
        CFileException error;
        // Given an error object, Open returns false and fills it instead of throwing, and m_hFile
        // stays hFileNull.
        EXPECT_FALSE(f.Open(c.path, c.flags, &error)) << c.name;
        EXPECT_EQ(c.cause, error.m_cause) << c.name << " os error " << error.m_lOsError;
        EXPECT_EQ(c.path, error.m_strFileName) << c.name;
        EXPECT_EQ(CFile::hFileNull, f.m_hFile) << c.name;

        // The constructor raises the same.
        CString name;
        // The constructor has no error object, so it throws, and the exception must carry the same
        // cause and path.
        EXPECT_EQ(c.cause, CauseOf([&] { CFile g(c.path, c.flags); }, &name)) << c.name;
        EXPECT_EQ(c.path, name) << c.name;
    }
}

TEST_F(FileTest, ShareDenyWriteLetsOthersReadOnly)
{
    WriteFile(L"s.txt", "abc");
    // reader refuses writers but allows readers, so a second read open with shareDenyWrite
    // succeeds while a write open is refused.
    CFile reader(Path(L"s.txt"), CFile::modeRead | CFile::shareDenyWrite);
    CFile second;
    EXPECT_TRUE(second.Open(Path(L"s.txt"), CFile::modeRead | CFile::shareDenyWrite));
    // Closing lets the same CFile object be opened again.
    second.Close();
    CFileException error;
    EXPECT_FALSE(second.Open(Path(L"s.txt"), CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    EXPECT_EQ(ERROR_SHARING_VIOLATION, error.m_lOsError);
}

TEST_F(FileTest, OperationsOnAClosedFileRaise)
{
    CFile closed;
    char buf[4];
    // A CFile that was never opened raises invalidFile for write, read and seek.
    EXPECT_EQ(CFileException::invalidFile, CauseOf([&] { closed.Write("x", 1); }));
    EXPECT_EQ(CFileException::invalidFile, CauseOf([&] { closed.Read(buf, 4); }));
    EXPECT_EQ(CFileException::invalidFile, CauseOf([&] { closed.Seek(0, CFile::begin); }));
    EXPECT_EQ(-1, CauseOf([&] { closed.Close(); })); // closing twice is harmless

    // A write on a file opened for reading fails with the OS error.
    WriteFile(L"r.txt", "abc");
    CFile readOnly(Path(L"r.txt"), CFile::modeRead);
    EXPECT_EQ(CFileException::accessDenied, CauseOf([&] { readOnly.Write("x", 1); }));
    // Seeking before the start of the file raises badSeek.
    EXPECT_EQ(CFileException::badSeek, CauseOf([&] { readOnly.Seek(-10, CFile::begin); }));
}

TEST(MemFile, WriteReadSeekGrowAndDetach)
{
    // 16 goes to the constructor; fifty writes of 100 bytes must still grow the file to 5000
    // bytes.
    CMemFile mem(16);
    EXPECT_EQ(0u, mem.GetLength());
    char chunk[100];
    for (int i = 0; i < 100; ++i)
        chunk[i] = static_cast<char>(i);
    for (int i = 0; i < 50; ++i)
        mem.Write(chunk, 100);
    EXPECT_EQ(5000u, mem.GetLength());

    mem.SeekToBegin();
    char back[100];
    EXPECT_EQ(100u, mem.Read(back, 100));
    EXPECT_EQ(0, memcmp(chunk, back, 100));
    // Ten bytes before the end is 4990, leaving 10 to read; the next read returns 0.
    EXPECT_EQ(4990u, mem.Seek(-10, CFile::end));
    EXPECT_EQ(10u, mem.Read(back, 100));
    EXPECT_EQ(0u, mem.Read(back, 100));

    // Writing past the end after a seek fills the gap with zeros.
    mem.Seek(5004, CFile::begin);
    mem.Write("Z", 1);
    EXPECT_EQ(5005u, mem.GetLength());
    mem.Seek(5000, CFile::begin);
    EXPECT_EQ(5u, mem.Read(back, 5));
    // Bytes 5000 to 5003 are the zero gap and byte 5004 is the written Z.
    EXPECT_EQ(0, memcmp(back, "\0\0\0\0Z", 5));

    try
    {
        mem.Seek(-1, CFile::begin);
        // Reached only if Seek did not throw.
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(CFileException::badSeek, e->m_cause);
        e->Delete();
    }

    // Shrinking keeps the first three bytes, 0 1 2 from chunk.
    mem.SetLength(3);
    EXPECT_EQ(3u, mem.GetLength());
    const UINT n = static_cast<UINT>(mem.GetLength());
    // Detach hands the buffer to the caller, who frees it with free, and leaves the file at length
    // 0.
    BYTE* p = mem.Detach();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, memcmp(p, "\0\1\2", n));
    free(p);
    EXPECT_EQ(0u, mem.GetLength());
    mem.Write("ok", 2); // usable again
    EXPECT_EQ(2u, mem.GetLength());
}

TEST(MemFile, FixedBufferDoesNotGrow)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    // The file works over the caller's 4-byte buffer and starts with length 4.
    CMemFile mem(buffer, 4);
    EXPECT_EQ(4u, mem.GetLength());
    BYTE b[4];
    EXPECT_EQ(4u, mem.Read(b, 4));
    EXPECT_EQ(0, memcmp(buffer, b, 4));
    mem.SeekToBegin();
    // Writes go straight into the caller's buffer, so buffer[0] becomes 'x'.
    mem.Write("xy", 2);
    EXPECT_EQ('x', buffer[0]);
    bool raised = false;
    try
    {
        // Three more bytes from position 2 would need 5, past the 4 available, so a
        // CMemoryException is expected.
        mem.Write("abc", 3);
    }
    catch (CMemoryException* e)
    {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
    mem.Close();
    EXPECT_EQ(3, buffer[2]); // the buffer stays the caller's
}
