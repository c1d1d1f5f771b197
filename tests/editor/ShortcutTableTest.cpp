// The editor started on a saved table of keyboard shortcuts: a table whose
// records each bind a key to a command the program has comes back as saved;
// any other gives way to the program's own shortcuts, which then work and
// are what the next close saves.
#include <windows.h>
#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "framework/CommandIds.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Pump.h"
#include "support/ScratchFolder.h"

#include <string>
#include <vector>

using namespace editortest;

namespace
{

const wchar_t kKeyboardSection[] = L"Settings\\Keyboard";

std::vector<ACCEL> RecordsOf(const std::vector<BYTE>& bytes)
{
    std::vector<ACCEL> records(bytes.size() / sizeof(ACCEL));
    if (!records.empty())
        memcpy(records.data(), bytes.data(), records.size() * sizeof(ACCEL));
    return records;
}

// Each record as "flags key command", without the byte of padding after
// the flags, which carries nothing.
std::string Describe(const std::vector<BYTE>& bytes)
{
    std::string s = std::to_string(bytes.size()) + " bytes:";
    for (const ACCEL& accel : RecordsOf(bytes))
        s +=
            " " + std::to_string(accel.fVirt) + " " + std::to_string(accel.key) + " " + std::to_string(accel.cmd) + ";";
    return s;
}

std::vector<BYTE> BytesOf(const std::vector<ACCEL>& records)
{
    std::vector<BYTE> bytes(records.size() * sizeof(ACCEL));
    if (!records.empty())
        memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

bool IsKey(const ACCEL& accel, BYTE fModifiers, WORD key)
{
    return (accel.fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == (FVIRTKEY | fModifiers) && accel.key == key;
}

bool StatusBarVisible(HWND hFrame)
{
    const HWND hStatus = ::GetDlgItem(hFrame, AFX_IDW_STATUS_BAR);
    return hStatus != nullptr && ::IsWindowVisible(hStatus);
}

class ShortcutTable : public testing::Test
{
protected:
    void SetUp() override { ResetProfile(); }
    void TearDown() override { ResetProfile(); }
};

TEST_F(ShortcutTable, ATableThatCannotBeUsedGivesWayToTheProgramsOwnShortcuts)
{
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"keys.csv");
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "cell,cell,cell\r\n";
    WriteFileBytes(path, text);

    // A first start and close saves the workspace with the program's own
    // shortcuts, Ctrl+C among them.
    {
        EditorProcess editor;
        ASSERT_TRUE(editor.Start());
        ASSERT_EQ(editor.Close(), 0);
    }
    const std::vector<BYTE> defaultBytes = ReadProfileBinary(kKeyboardSection, L"Accelerators");
    ASSERT_FALSE(defaultBytes.empty());
    ASSERT_EQ(defaultBytes.size() % sizeof(ACCEL), 0u);
    const std::vector<ACCEL> defaults = RecordsOf(defaultBytes);

    // 1,024 records of random bytes.
    std::vector<BYTE> random(1024 * sizeof(ACCEL));
    UINT nSeed = 0x5EED1234;
    for (BYTE& b : random)
    {
        nSeed = nSeed * 1103515245u + 12345u;
        b = static_cast<BYTE>(nSeed >> 16);
    }
    // The program's own table with Find's command replaced by one that no
    // menu or toolbar has.
    std::vector<ACCEL> oneUnknown = defaults;
    bool bFind = false;
    for (ACCEL& accel : oneUnknown)
    {
        if (IsKey(accel, FCONTROL, 'F'))
        {
            accel.cmd = 0x9C41;
            bFind = true;
        }
    }
    ASSERT_TRUE(bFind);
    // Customised as the Keyboard page does it: Ctrl+Insert removed,
    // Ctrl+Shift+B assigned to the status bar.
    std::vector<ACCEL> customised;
    for (const ACCEL& accel : defaults)
    {
        if (!IsKey(accel, FCONTROL, VK_INSERT))
            customised.push_back(accel);
    }
    ASSERT_EQ(customised.size() + 1, defaults.size());
    ACCEL statusBar = {};
    statusBar.fVirt = FVIRTKEY | FCONTROL | FSHIFT | FNOINVERT;
    statusBar.key = 'B';
    statusBar.cmd = ID_VIEW_STATUS_BAR;
    customised.push_back(statusBar);

    struct Case
    {
        const char* what;
        std::vector<BYTE> saved;
        std::vector<BYTE> expected; // in use, and saved at the close
    };
    const Case cases[] = {
        {"random records", random, defaultBytes},
        {"one record naming an unknown command", BytesOf(oneUnknown), defaultBytes},
        {"a customised table", BytesOf(customised), BytesOf(customised)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteProfileBinary(kKeyboardSection, L"Accelerators", c.saved));
        EditorProcess editor;
        ASSERT_NO_FATAL_FAILURE(StartWithTheGridFocused(editor, path));
        // Ctrl+C copies the current cell.
        EXPECT_TRUE(editor.PressKeys({VK_CONTROL}, {'C'}, ClipboardChanged())) << "nothing copied";
        std::wstring strCopied;
        WaitUntil(
            [&]
            {
                strCopied = ClipboardText();
                return !strCopied.empty();
            });
        EXPECT_EQ(strCopied.substr(0, 4), L"cell");
        if (c.expected == BytesOf(customised))
        {
            // The key assigned on the Keyboard page works as well.
            EXPECT_TRUE(editor.PressKeys({VK_CONTROL, VK_SHIFT}, {'B'},
                                         [&] { return !StatusBarVisible(editor.MainWindow()); }));
        }
        ASSERT_EQ(editor.Close(), 0);
        EXPECT_EQ(Describe(ReadProfileBinary(kKeyboardSection, L"Accelerators")), Describe(c.expected));
    }
}

} // namespace
