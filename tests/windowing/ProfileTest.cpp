// The application's profile in the registry.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <cstring>

#include "framework/Framework.h"

namespace
{

class ProfileTest : public ::testing::Test
{
protected:
    // The test key is deleted both before and after each test, so every test starts without it and
    // leaves nothing behind.
    void SetUp() override
    {
        ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvix Profile Tests");
        m_app.SetRegistryKey(L"Tarvix Profile Tests");
    }
    void TearDown() override { ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvix Profile Tests"); }

    // Returns false if the key cannot be opened for reading for any reason; otherwise the key is
    // closed again at once.
    static bool KeyExists(LPCWSTR path)
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }

    // Constructed before SetUp runs; being the newest CWinApp makes it the current application.
    CWinApp m_app{L"Profile App"};
};

} // namespace

TEST_F(ProfileTest, ValuesRoundTripUnderCompanyApplicationAndSection)
{
    EXPECT_EQ(&m_app, AfxGetApp());
    // The value is read back as a UINT, so -7 comes back as static_cast<UINT>(-7), 4294967289, not
    // as the default of 3.
    EXPECT_TRUE(m_app.WriteProfileInt(L"Settings", L"Count", -7));
    EXPECT_TRUE(m_app.WriteProfileString(L"Settings", L"Name", L"caf\x00e9"));
    // The data starts and ends with zero bytes, so its length has to come from sizeof (5), not
    // from a terminator.
    BYTE data[] = {0, 1, 2, 250, 0};
    EXPECT_TRUE(m_app.WriteProfileBinary(L"Settings", L"Blob", data, sizeof data));

    // Values are expected under Software, then the registry key name, then the application name,
    // then the section.
    EXPECT_TRUE(KeyExists(L"Software\\Tarvix Profile Tests\\Profile App\\Settings"));
    EXPECT_EQ(static_cast<UINT>(-7), m_app.GetProfileInt(L"Settings", L"Count", 3));
    EXPECT_STREQ(L"caf\x00e9", m_app.GetProfileString(L"Settings", L"Name"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(m_app.GetProfileBinary(L"Settings", L"Blob", &pData, &nBytes));
    ASSERT_EQ(sizeof data, nBytes);
    EXPECT_EQ(0, memcmp(data, pData, nBytes));
    // GetProfileBinary allocated the buffer; the caller frees it with delete[].
    delete[] pData;
}

TEST_F(ProfileTest, MissingValuesGiveDefaultsAndReadingCreatesNothing)
{
    EXPECT_EQ(5u, m_app.GetProfileInt(L"Nowhere", L"Count", 5));
    EXPECT_STREQ(L"dflt", m_app.GetProfileString(L"Nowhere", L"Name", L"dflt"));
    EXPECT_STREQ(L"", m_app.GetProfileString(L"Nowhere", L"Name"));
    // Both outputs start with non-zero values so the test can see that a failed read resets them
    // to nullptr and 0.
    LPBYTE pData = reinterpret_cast<LPBYTE>(1);
    UINT nBytes = 9;
    EXPECT_FALSE(m_app.GetProfileBinary(L"Nowhere", L"Blob", &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);
    // Reading a missing value must not create the company key or any key below it.
    EXPECT_FALSE(KeyExists(L"Software\\Tarvix Profile Tests"));
}

TEST_F(ProfileTest, ValueOfAnotherTypeReadsAsDefault)
{
    // A string "12" is not read as an integer, and an integer is not read as a string; in each
    // case the default comes back.
    m_app.WriteProfileString(L"Settings", L"Count", L"12");
    EXPECT_EQ(4u, m_app.GetProfileInt(L"Settings", L"Count", 4));
    m_app.WriteProfileInt(L"Settings", L"Name", 1);
    EXPECT_STREQ(L"x", m_app.GetProfileString(L"Settings", L"Name", L"x"));
}

TEST_F(ProfileTest, NullValueDeletesEntryAndNullEntryDeletesSection)
{
    m_app.WriteProfileString(L"Settings", L"Name", L"v");
    m_app.WriteProfileString(L"Settings", L"Other", L"w");
    // A null value deletes that one entry; the other entry in the section stays.
    EXPECT_TRUE(m_app.WriteProfileString(L"Settings", L"Name", nullptr));
    EXPECT_STREQ(L"gone", m_app.GetProfileString(L"Settings", L"Name", L"gone"));
    EXPECT_STREQ(L"w", m_app.GetProfileString(L"Settings", L"Other"));
    m_app.WriteProfileBinary(L"Settings", L"Blob", reinterpret_cast<LPBYTE>(const_cast<char*>("ab")), 2);
    // A null buffer deletes the binary entry in the same way.
    EXPECT_TRUE(m_app.WriteProfileBinary(L"Settings", L"Blob", nullptr, 0));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    EXPECT_FALSE(m_app.GetProfileBinary(L"Settings", L"Blob", &pData, &nBytes));

    m_app.WriteProfileString(L"Settings\\Sub", L"Deep", L"d");
    // A null entry deletes the whole section together with its subkey, but the application key
    // above it stays.
    EXPECT_TRUE(m_app.WriteProfileString(L"Settings", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(L"Software\\Tarvix Profile Tests\\Profile App\\Settings"));
    EXPECT_TRUE(KeyExists(L"Software\\Tarvix Profile Tests\\Profile App"));
}

TEST(Profile, WithoutRegistryKeyNothingIsStored)
{
    CWinApp app(L"No Key App");
    // Without SetRegistryKey there is no application key, so writes fail and reads return the
    // default.
    EXPECT_FALSE(app.WriteProfileInt(L"Settings", L"Count", 1));
    EXPECT_EQ(2u, app.GetProfileInt(L"Settings", L"Count", 2));
    EXPECT_EQ(nullptr, app.GetAppRegistryKey());
}

// A newly constructed CWinApp becomes the current application; when it is destroyed, the previous
// one is current again.
TEST(Profile, NewestApplicationIsCurrentUntilItGoes)
{
    CWinApp* pBefore = AfxGetApp();
    {
        CWinApp app(L"Inner");
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_STREQ(L"Inner", AfxGetAppName());
    }
    EXPECT_EQ(pBefore, AfxGetApp());
}
