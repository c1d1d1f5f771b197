// The editor started on a saved button list of its toolbar: a list that
// reads and names only commands the program has comes back as saved; any
// other gives way to the toolbar's own buttons, and the next close saves
// what the toolbar shows.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "res/resource.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace editortest;

namespace
{

const wchar_t kToolbarSection[] = L"Settings\\Toolbars\\Toolbar-59392";

std::vector<BYTE> BytesOf(const std::vector<UINT>& ids)
{
    std::vector<BYTE> bytes(ids.size() * sizeof(UINT));
    if (!ids.empty())
        memcpy(bytes.data(), ids.data(), bytes.size());
    return bytes;
}

// The commands of the toolbar's buttons as it shows them (0 for a
// separator), without the customise button at its end. The toolbar writes
// each button into memory of its own process.
std::vector<UINT> ShownButtons(HWND hToolbar)
{
    std::vector<UINT> ids;
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hToolbar, &dwProcess);
    const HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (hProcess == nullptr)
        return ids;
    void* pRemote = ::VirtualAllocEx(hProcess, nullptr, sizeof(TBBUTTON), MEM_COMMIT, PAGE_READWRITE);
    const int nButtons = static_cast<int>(::SendMessageW(hToolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; pRemote != nullptr && i < nButtons; ++i)
    {
        TBBUTTON button = {};
        if (!::SendMessageW(hToolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(pRemote)) ||
            !::ReadProcessMemory(hProcess, pRemote, &button, sizeof button, nullptr))
        {
            ids.push_back(0xFFFFFFFF);
            continue;
        }
        const UINT nID = (button.fsStyle & BTNS_SEP) != 0 ? 0 : static_cast<UINT>(button.idCommand);
        if (i + 1 == nButtons && nID == ID_VIEW_CUSTOMIZE)
            continue;
        ids.push_back(nID);
    }
    if (pRemote != nullptr)
        ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    ::CloseHandle(hProcess);
    return ids;
}

std::string Describe(const std::vector<UINT>& ids)
{
    std::string s = "{";
    for (size_t i = 0; i < ids.size(); ++i)
        s += (i ? ", " : "") + std::to_string(ids[i]);
    return s + "}";
}

class ToolbarLayout : public testing::Test
{
protected:
    void SetUp() override { ResetProfile(); }
    void TearDown() override { ResetProfile(); }
};

TEST_F(ToolbarLayout, AListThatCannotBeUsedGivesWayToTheToolbarsOwnButtons)
{
    // A first start and close saves the workspace with the toolbar's own
    // buttons.
    {
        EditorProcess editor;
        ASSERT_TRUE(editor.Start());
        ASSERT_EQ(editor.Close(), 0);
    }
    const std::vector<BYTE> defaultBytes = ReadProfileBinary(kToolbarSection, L"Buttons");
    ASSERT_FALSE(defaultBytes.empty());
    ASSERT_EQ(defaultBytes.size() % sizeof(UINT), 0u);
    std::vector<UINT> defaults(defaultBytes.size() / sizeof(UINT));
    memcpy(defaults.data(), defaultBytes.data(), defaultBytes.size());
    ASSERT_NE(std::find(defaults.begin(), defaults.end(), static_cast<UINT>(ID_FILE_OPEN)), defaults.end());

    // Commands the Customize sheet offers, with and without an image, the
    // status bar's among them, and separators.
    const std::vector<UINT> customised = {ID_FILE_OPEN, 0, ID_INSERT_COLUMN, ID_VIEW_STATUS_BAR, 0, ID_FILE_SAVE,
                                          ID_FILE_OPEN, 0};
    const std::vector<UINT> oneUnknown = {ID_FILE_OPEN, 0, 0x00100EF0, ID_FILE_SAVE};
    std::vector<BYTE> oddGarbage = {0x0F, 0xFF, 0xFF, 0xFF, 0xF0, 0x0E, 0x10, 0x00, 0x42,
                                    0x13, 0x37, 0x00, 0x7F, 0x00, 0x00, 0x80, 0x01};
    struct Case
    {
        const char* what;
        std::vector<BYTE> saved;
        std::vector<UINT> expected; // shown, and saved at the close
    };
    const Case cases[] = {
        {"odd-length garbage", oddGarbage, defaults},
        {"garbage naming unknown commands", BytesOf({0xFFFFFF0F, 0x00100EF0, 0x80000000, 0x12345678}), defaults},
        {"a known list with one unknown command", BytesOf(oneUnknown), defaults},
        {"a customised list with separators", BytesOf(customised), customised},
        {"an empty list", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteProfileBinary(kToolbarSection, L"Buttons", c.saved));
        EditorProcess editor;
        ASSERT_TRUE(editor.Start());
        const HWND hToolbar = ::GetDlgItem(editor.MainWindow(), AFX_IDW_TOOLBAR);
        ASSERT_NE(hToolbar, nullptr);
        EXPECT_EQ(Describe(ShownButtons(hToolbar)), Describe(c.expected));
        ASSERT_EQ(editor.Close(), 0);
        EXPECT_EQ(ReadProfileBinary(kToolbarSection, L"Buttons"), BytesOf(c.expected));
    }
}

} // namespace
