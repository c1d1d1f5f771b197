// The ground every other suite stands on: the pinned code page, a display,
// and a private registry hive.
#include <windows.h>
#include <gtest/gtest.h>

// The tests assume the process's ANSI code page is 1252, so this checks that the environment
// really pins it to that value.
TEST(Platform, AnsiCodePageIsPinnedTo1252)
{
    // GetACP reports the ANSI code page that the process uses by default for narrow-string
    // conversions.
    EXPECT_EQ(1252u, ::GetACP());
}

TEST(Platform, TopLevelWindowCanBeCreatedAndShown)
{
    // The predefined STATIC class needs no registration of its own, and WS_VISIBLE shows the
    // window as it is created.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hwnd);
    RECT rc{};
    EXPECT_TRUE(::GetClientRect(hwnd, &rc));
    // A client area of zero width would mean the window got no usable size.
    EXPECT_GT(rc.right, 0);
    EXPECT_TRUE(::DestroyWindow(hwnd));
}

TEST(Platform, CurrentUserRegistryIsWritable)
{
    HKEY key = nullptr;
    // This creates the probe key, or opens it if an earlier run left it behind.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TarvixTestProbe", 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const DWORD value = 42;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegSetValueExW(key, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
    ::RegCloseKey(key);
    // RegDeleteKeyW removes only a key without subkeys, and the probe has none, so the key goes
    // and the hive is left as it was.
    EXPECT_EQ(ERROR_SUCCESS, ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\TarvixTestProbe"));
}
