// The command line's shell commands and the shell registration of the
// document type.
#include <gtest/gtest.h>

#include "framework/CommandLine.h"
#include "framework/ShellRegistration.h"
#include "EditorProcess.h"

namespace
{

// Each case is a command line for ParseCommandLine and the shell command, file name and printer
// name it should leave in CCommandLineInfo; an empty string means the line sets no such name.
struct CommandLineCase
{
    const wchar_t* line;
    int command;
    const wchar_t* file;
    const wchar_t* printer;
};

// The cases cover no argument (FileNew), quoted paths with spaces, /p and -P both giving
// FilePrint, /pt taking the word after the file as the printer, /dde, and two files, of which only
// the first is kept.
const CommandLineCase kLines[] = {
    {L"TarvixCSV.exe", CCommandLineInfo::FileNew, L"", L""},
    {L"TarvixCSV.exe data.csv", CCommandLineInfo::FileOpen, L"data.csv", L""},
    {L"\"C:\\Program Files\\TarvixCSV.exe\" \"C:\\My Data\\a b.csv\"", CCommandLineInfo::FileOpen,
     L"C:\\My Data\\a b.csv", L""},
    {L"TarvixCSV.exe /p data.csv", CCommandLineInfo::FilePrint, L"data.csv", L""},
    {L"TarvixCSV.exe -P data.csv", CCommandLineInfo::FilePrint, L"data.csv", L""},
    {L"TarvixCSV.exe /pt data.csv \"Office Printer\" winspool LPT1:", CCommandLineInfo::FilePrintTo, L"data.csv",
     L"Office Printer"},
    {L"TarvixCSV.exe /dde", CCommandLineInfo::FileDDE, L"", L""},
    {L"TarvixCSV.exe first.csv second.csv", CCommandLineInfo::FileOpen, L"first.csv", L""},
};

TEST(CommandLine, ShellCommandsTable)
{
    for (const CommandLineCase& c : kLines)
    {
        // Every row runs in this one test, so the trace tags each failure with its command line.
        SCOPED_TRACE(testing::Message() << CString(c.line).GetString());
        CCommandLineInfo info;
        info.ParseCommandLine(c.line);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, CString(c.file));
        EXPECT_EQ(info.m_strPrinterName, CString(c.printer));
    }
}

TEST(CommandLine, PrintToTakesDriverAndPort)
{
    CCommandLineInfo info;
    // The three words after the file go, in order, to the printer, driver and port names.
    info.ParseCommandLine(L"x.exe /pt f.csv printer driver port");
    EXPECT_EQ(info.m_strDriverName, CString(L"driver"));
    EXPECT_EQ(info.m_strPortName, CString(L"port"));
}

// The tests expect the text "<missing>" from this for a key that is absent.
CString ReadDefault(LPCWSTR pszKey)
{
    return editortest::ReadClassesRootDefault(pszKey);
}

class ShellRegistration : public testing::Test
{
protected:
    // Calling TearDown here clears test keys left from an earlier run, so each test starts with
    // neither key in HKEY_CLASSES_ROOT.
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".tvxtest");
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TvxTest.Document");
    }
    // bPrint decides whether the print and printto commands are written; with FALSE no print
    // command key is expected.
    CShellFileType Type(BOOL bPrint = TRUE)
    {
        CShellFileType t = {};
        t.pszExtension = L".tvxtest";
        t.pszFileTypeId = L"TvxTest.Document";
        t.pszFileTypeName = L"TvxTest Document";
        t.pszModulePath = L"C:\\Program Files\\Tarvix\\TarvixCSV.exe";
        t.nIconIndex = 0;
        t.bPrintCommands = bPrint;
        return t;
    }
};

// The module path is quoted in every command and in the icon entry, as are "%1" and printto's "%2"
// to "%4", and no ddeexec key is written.
TEST_F(ShellRegistration, WritesQuotedCommandsAndNoDde)
{
    ASSERT_TRUE(AfxRegisterShellFileType(Type()));
    EXPECT_EQ(ReadDefault(L".tvxtest"), CString(L"TvxTest.Document"));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document"), CString(L"TvxTest Document"));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document\\shell\\open\\command"),
              CString(L"\"C:\\Program Files\\Tarvix\\TarvixCSV.exe\" \"%1\""));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document\\shell\\print\\command"),
              CString(L"\"C:\\Program Files\\Tarvix\\TarvixCSV.exe\" /p \"%1\""));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document\\shell\\printto\\command"),
              CString(L"\"C:\\Program Files\\Tarvix\\TarvixCSV.exe\" /pt \"%1\" \"%2\" \"%3\" \"%4\""));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document\\DefaultIcon"),
              CString(L"\"C:\\Program Files\\Tarvix\\TarvixCSV.exe\",0"));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document\\shell\\open\\ddeexec"), CString(L"<missing>"));
}

// The extension is bound to another program's type id first; the return value is not checked, only
// that the binding stays.
TEST_F(ShellRegistration, LeavesAnExtensionBoundToAnotherProgram)
{
    ASSERT_EQ(::RegSetValueW(HKEY_CLASSES_ROOT, L".tvxtest", REG_SZ, L"Other.Program", 0), ERROR_SUCCESS);
    AfxRegisterShellFileType(Type());
    EXPECT_EQ(ReadDefault(L".tvxtest"), CString(L"Other.Program"));
    // The file type itself is still registered.
    EXPECT_EQ(ReadDefault(L"TvxTest.Document"), CString(L"TvxTest Document"));
}

// A second registration succeeds and leaves the extension bound to the test's own type id.
TEST_F(ShellRegistration, RegisteringAgainKeepsItsOwnBinding)
{
    ASSERT_TRUE(AfxRegisterShellFileType(Type(FALSE)));
    ASSERT_TRUE(AfxRegisterShellFileType(Type(FALSE)));
    EXPECT_EQ(ReadDefault(L".tvxtest"), CString(L"TvxTest.Document"));
    EXPECT_EQ(ReadDefault(L"TvxTest.Document\\shell\\print\\command"), CString(L"<missing>"));
}

} // namespace
