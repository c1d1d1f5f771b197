// The exception classes: thrown by their functions, carrying their details and causes.
#include "framework/Exceptions.h"

#include <gtest/gtest.h>
#include <new>
#include <string>

TEST(Exception, ThrowFunctionsRaiseHeapObjectsOfTheirClass)
{
    // Each case pairs a function that throws with the runtime class the caught object must report.
    struct Case
    {
        void (*raise)();
        CRuntimeClass* cls;
    };
    const Case cases[] = {
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, L"a.csv"); },
         RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowArchiveException(CArchiveException::endOfFile); }, RUNTIME_CLASS(CArchiveException)},
        {[] { AfxThrowOleException(DISP_E_TYPEMISMATCH); }, RUNTIME_CLASS(COleException)},
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
    };
    for (const Case& c : cases)
    {
        CRuntimeClass* caught = nullptr;
        try
        {
            c.raise();
        }
        catch (CException* e)
        {
            // The object arrives by pointer; Delete releases it, and the memory exception's shared
            // object is kept, as tested below.
            caught = e->GetRuntimeClass();
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            EXPECT_FALSE(e->GetErrorMessage().IsEmpty()) << c.cls->m_lpszClassName;
            e->Delete();
        }
        // caught stays null when nothing is thrown or the throw is not a CException pointer, so
        // this also detects a missing throw.
        EXPECT_EQ(c.cls, caught) << c.cls->m_lpszClassName;
    }
}

TEST(Exception, CarryTheirDetails)
{
    try
    {
        AfxThrowFileException(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, L"C:\\data\\a.csv");
    }
    catch (CFileException* e)
    {
        // The three arguments of AfxThrowFileException come back as m_cause, m_lOsError and
        // m_strFileName.
        EXPECT_EQ(CFileException::sharingViolation, e->m_cause);
        EXPECT_EQ(ERROR_SHARING_VIOLATION, e->m_lOsError);
        EXPECT_STREQ(L"C:\\data\\a.csv", e->m_strFileName);
        EXPECT_NE(-1, e->GetErrorMessage().Find(L"C:\\data\\a.csv"));

        // The text is cut to the buffer given, NUL included.
        wchar_t small[8];
        // help starts at 99 so the test can see GetErrorMessage set it to 0; with a buffer of 8
        // the message is cut to 7 characters plus the NUL.
        UINT help = 99;
        EXPECT_TRUE(e->GetErrorMessage(small, 8, &help));
        EXPECT_EQ(7u, wcslen(small));
        EXPECT_EQ(0u, help);
        e->Delete();
    }
    try
    {
        AfxThrowOleException(E_ACCESSDENIED);
    }
    catch (COleException* e)
    {
        EXPECT_EQ(E_ACCESSDENIED, e->m_sc);
        // Process returns the SCODE a COleException carries.
        EXPECT_EQ(E_ACCESSDENIED, COleException::Process(e));
        e->Delete();
    }
    try
    {
        AfxThrowArchiveException(CArchiveException::badSchema, L"state");
    }
    catch (CArchiveException* e)
    {
        EXPECT_EQ(CArchiveException::badSchema, e->m_cause);
        // The second argument of AfxThrowArchiveException appears in the message text.
        EXPECT_NE(-1, e->GetErrorMessage().Find(L"state"));
        e->Delete();
    }
}

TEST(Exception, OsErrorsMapToFileCauses)
{
    struct Case
    {
        LONG os;
        int cause;
    };
    // Several OS codes share one cause; NO_ERROR gives none, while ERROR_NOT_ENOUGH_MEMORY and an
    // unknown code such as 123456 give genericException.
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_INVALID_NAME, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_WRITE_PROTECT, CFileException::accessDenied},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
        {ERROR_SEEK, CFileException::badSeek},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_CRC, CFileException::hardIO},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {NO_ERROR, CFileException::none},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
        {123456, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.os)) << c.os;

    int cause = -1;
    try
    {
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED, L"x");
    }
    catch (CFileException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CFileException::accessDenied, cause);
    // An error code of 0 is expected to throw nothing.
    EXPECT_NO_THROW(CFileException::ThrowOsError(0));
}

TEST(Exception, OutOfMemoryInNewRaisesTheMemoryException)
{
    // volatile makes the size a run-time value, so the compiler cannot remove or judge the
    // allocation.
    volatile size_t huge = 0x7FFFFFF0u;
    bool caught = false;
    try
    {
        char* p = new char[huge];
        delete[] p;
    }
    catch (CMemoryException* e)
    {
        caught = true;
        e->Delete(); // a static object: Delete keeps it
    }
    EXPECT_TRUE(caught);

    // Raised twice: the same preallocated object, still intact.
    CException* first = nullptr;
    CException* second = nullptr;
    try
    {
        AfxThrowMemoryException();
    }
    catch (CException* e)
    {
        first = e;
        e->Delete();
    }
    try
    {
        AfxThrowMemoryException();
    }
    catch (CException* e)
    {
        second = e;
        e->Delete();
    }
    // Both throws give the same object, so Delete on a memory exception must leave it usable.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    // Process maps a memory exception to E_OUTOFMEMORY.
    EXPECT_EQ(E_OUTOFMEMORY, COleException::Process(second));

    // The library's nothrow form still gives NULL.
    char* q = new (std::nothrow) char[huge];
    // delete[] on a null pointer does nothing, so the following line holds even when the
    // allocation fails.
    EXPECT_EQ(nullptr, q);
    delete[] q;
}
