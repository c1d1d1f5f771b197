// Entry point of every test executable: a crash reported and ending the
// program (support/CrashReport.h), OLE on this thread, an application object
// for the class library, every message box answered by the tests
// (support/MessageBoxes.h), then GoogleTest.
#include <windows.h>
#include <ole2.h>
#include <gmock/gmock.h>

#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "support/CrashReport.h"
#include "support/MessageBoxes.h"

namespace
{

// The current application of the tests; a test may make its own, which is
// current while it lives.
CWinApp& TestApp()
{
    static CWinApp app(L"TarvixCSV Tests");
    return app;
}

} // namespace

int main(int argc, char** argv)
{
    InstallCrashReport();
    ::OleInitialize(nullptr);
    TestApp();
    AfxWinInit(::GetModuleHandleW(nullptr), nullptr, ::GetCommandLineW(), SW_SHOWNORMAL);
    AfxSetMessageBoxHandler(TestMessageBoxAnswer);
    testing::InitGoogleMock(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    ::OleUninitialize();
    return rc;
}
