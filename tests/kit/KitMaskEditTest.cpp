// The kit's masked edit under real typing: what a mask and valid characters
// let through, erasing back to the template, and the text set from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitMaskEdit.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/TestClipboard.h"

#include <string>

namespace
{
class MaskEdit : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"mask", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    120, nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 5, 200, 30), &m_host, 1));
        ::SetForegroundWindow(m_host.GetSafeHwnd());
        m_edit.SetFocus();
        PumpUntilIdle();
        ASSERT_EQ(m_edit.GetSafeHwnd(), ::GetFocus());
    }
    std::wstring Text() const
    {
        CString str;
        m_edit.GetWindowText(str);
        return str.GetString();
    }

    CWnd m_host;
    CKitMaskEdit m_edit;
};
} // namespace

TEST_F(MaskEdit, TypedCharactersPassOnlyWhereTheMaskAllowsThem)
{
    struct
    {
        const char* name;
        LPCWSTR mask;
        LPCWSTR tmpl;
        LPCWSTR valid;
        LPCWSTR typed;
        LPCWSTR expected;
    } cases[] = {
        {"digits around a fixed dash", L"DD DD", L"  -  ", nullptr, L"12a34", L"12-34"},
        {"letters then digits", L"CCDD", L"    ", nullptr, L"a1bc23", L"ab23"},
        {"valid characters without a mask", nullptr, nullptr, L"0123456789ABCDEF", L"1g2F", L"12F"},
        {"valid characters narrow the mask", L"AAA", L"   ", L"xyz123", L"a1x9y", L"1xy"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_edit.DisableMask();
        m_edit.SetWindowText(L"");
        if (c.mask != nullptr)
            m_edit.EnableMask(c.mask, c.tmpl, L' ', c.valid);
        else
            m_edit.SetValidChars(c.valid);
        m_edit.SetSel(0, 0);
        TypeText(c.typed);
        EXPECT_EQ(c.expected, Text());
    }
}

TEST_F(MaskEdit, BackspaceAndDeleteGiveTheTemplateBackAndSetTextKeepsFixedCharacters)
{
    m_edit.EnableMask(L"DD DD", L"  -  ", L' ');
    EXPECT_EQ(L"  -  ", Text());
    m_edit.SetSel(0, 0);
    TypeText(L"1234");
    ASSERT_EQ(L"12-34", Text());
    KeyPress(VK_BACK);
    EXPECT_EQ(L"12-3 ", Text());
    // Back over the dash to the digit before it.
    m_edit.SetSel(3, 3);
    KeyPress(VK_BACK);
    EXPECT_EQ(L"1 -3 ", Text());
    m_edit.SetSel(0, 0);
    KeyPress(VK_DELETE);
    EXPECT_EQ(L"  -3 ", Text());

    // The whole text, fixed characters included, or input that is not
    // allowed where it falls, which is left blank.
    m_edit.SetWindowText(L"98-76");
    EXPECT_EQ(L"98-76", Text());
    m_edit.SetWindowText(L"9x");
    EXPECT_EQ(L"9 -  ", Text());
}

TEST_F(MaskEdit, PasteWaitsForAClipboardHeldForAMomentAndTypesThroughTheMask)
{
    m_edit.EnableMask(L"DD DD", L"  -  ", L' ');
    m_edit.SetSel(0, 0);
    ASSERT_TRUE(PutClipboardText(L"12x34"));
    const HWND hHost = m_host.GetSafeHwnd();
    {
        // Let go only once this thread, inside the paste, waits to try again.
        const CClipboardHeldElsewhere held([hHost] { ::SendMessageW(hHost, WM_NULL, 0, 0); });
        ASSERT_TRUE(held.IsHeld());
        m_edit.SendMessage(WM_PASTE);
        EXPECT_TRUE(held.IsReleased());
    }
    EXPECT_EQ(L"12-34", Text());

    // Held past every try: nothing is pasted.
    m_edit.EnableMask(L"DD DD", L"  -  ", L' ');
    m_edit.SetSel(0, 0);
    {
        const CClipboardHeldElsewhere held;
        ASSERT_TRUE(held.IsHeld());
        m_edit.SendMessage(WM_PASTE);
    }
    EXPECT_EQ(L"  -  ", Text());
}
