// Entry point of every test executable: OLE on this thread, then GoogleTest.
#include <windows.h>
#include <ole2.h>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    ::OleInitialize(nullptr);
    testing::InitGoogleMock(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    ::OleUninitialize();
    return rc;
}
