// The link button of the About box opens web locations only, and the tests
// never let it start a browser.
#include <gtest/gtest.h>

#include "kit/KitDialog.h"
#include "support/Pump.h"

namespace
{

// Reset for each button in the loop. RecordOpen sets them in place of opening anything.
CString g_strOpened;
int g_nOpened = 0;

BOOL RecordOpen(LPCWSTR lpszURL)
{
    g_strOpened = lpszURL;
    ++g_nOpened;
    return TRUE;
}

TEST(LinkButton, OnlyHttpAndHttpsLocationsAreWebLocations)
{
    struct Case
    {
        const wchar_t* location;
        BOOL web;
    };
    // The scheme is matched without regard to case. A bare host, another scheme, an empty string
    // and null are all not web locations.
    const Case cases[] = {
        {L"https://www.veldra.example/", TRUE},
        {L"HTTP://www.veldra.example/tarvixcsv/", TRUE},
        {L"ftp://www.veldra.example/", FALSE},
        {L"file:///C:/Windows/notepad.exe", FALSE},
        {L"C:\\Windows\\notepad.exe", FALSE},
        {L"www.veldra.example", FALSE},
        {L"", FALSE},
        {nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KitIsWebLocation(c.location), c.web) << (c.location ? CString(c.location).GetString() : L"(null)");
}

TEST(LinkButton, ClickOpensItsOwnText)
{
    // SetOpener returns the opener it replaces, which is put back at the end.
    CKitURLLinkButton::Opener pfnOld = CKitURLLinkButton::SetOpener(RecordOpen);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Link test", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 150),
                                nullptr, 0));
    for (const wchar_t* text : {L"https://www.veldra.example/", L"file:///C:/Windows/notepad.exe"})
    {
        g_nOpened = 0;
        CKitURLLinkButton button;
        ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 200, 40), &parent, 1041));
        button.SendMessage(BM_CLICK);
        // Handles the click's queued work before the counter is read.
        PumpUntilIdle();
        if (KitIsWebLocation(text))
        {
            EXPECT_EQ(g_nOpened, 1);
            EXPECT_EQ(g_strOpened, CString(text));
        }
        else
        {
            EXPECT_EQ(g_nOpened, 0);
        }
        button.DestroyWindow();
    }
    parent.DestroyWindow();
    CKitURLLinkButton::SetOpener(pfnOld);
}

} // namespace
