// Version reading and the About box's version line.
#include <gtest/gtest.h>

#include "app/ModuleVersion.h"

TEST(ModuleVersion, ReadsTheProgramsOwnVersionBlock)
{
    CModuleVersion version;
    // A null module name reads the running program's own version block.
    ASSERT_TRUE(version.ReadVersionInfo(nullptr));
    EXPECT_EQ(version.dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
    // MAKELONG(low, high): the MS part is 1.0 and the LS part is 3.0, giving 1.0.3.0.
    EXPECT_EQ(version.dwFileVersionMS, static_cast<DWORD>(MAKELONG(0, 1)));
    EXPECT_EQ(version.dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, 3)));
    EXPECT_NE(version.m_pVersionInfo, nullptr);
}

TEST(ModuleVersion, AboutLineOfVersion_1_0_3_0)
{
    EXPECT_EQ(ReadAboutVersionLine(nullptr), CString(L"TarvixCSV Version: 1.0.3 (32 bit)"));
}

TEST(ModuleVersion, UnknownModuleGivesTheUnknownLine)
{
    CModuleVersion version;
    // A module that is not loaded fails and leaves the fields at zero.
    EXPECT_FALSE(version.ReadVersionInfo(L"no-such-module-loaded.dll"));
    EXPECT_EQ(version.dwFileVersionMS, 0u);
    EXPECT_EQ(FormatAboutVersionLine(FormatModuleVersion(FALSE, 0, 0)),
              CString(L"TarvixCSV Version: Unknown file version (32 bit)"));
}

TEST(ModuleVersion, FourthPartIsNotShown)
{
    // The MS part has 12 high and 7 low, and the LS part has 65535 high. The low 99 is dropped.
    EXPECT_EQ(FormatModuleVersion(TRUE, MAKELONG(7, 12), MAKELONG(99, 65535)), CString(L"12.7.65535"));
}
