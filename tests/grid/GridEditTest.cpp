// In-place editing through real keys and clicks: what opens an editor, what
// Enter, Esc and a click elsewhere store or throw away, and the editor's
// window and colours.
#include "GridInputFixture.h"
#include "grid/HMXEdit.h"
#include "kit/KitMaskEdit.h"
#include "kit/KitSpinButtonCtrl.h"

#include "support/Input.h"
#include "support/Pump.h"
#include "support/TextValue.h"

#include <functional>
#include <string>
#include <utility>

namespace
{
// The in-place windows of the grid: its children with control id 1.
int EditorWindowCount(CVDRGridCtrl& grid)
{
    // Walks only the grid's direct children, from the first in z-order through GW_HWNDNEXT, and
    // counts those with control id 1. Tests use it to show that exactly one editor window exists
    // after reopening and none after closing.
    int nCount = 0;
    for (HWND h = ::GetWindow(grid.GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetDlgCtrlID(h) == 1)
            nCount++;
    return nCount;
}

// The whole text of a window, however long.
std::wstring WindowText(HWND hwnd)
{
    // The buffer is the reported length plus one, for the terminating NUL that GetWindowTextW
    // writes; a 40000-character editor gets a 40001-character buffer.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    // Shrinks to the count GetWindowTextW returns, which leaves out the terminator, so the result
    // compares equal to expected text; if the call returns 0, the result is empty.
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring CellText(CVDRGridCtrl& grid, int nRow, int nColumn)
{
    // Reads the cell as the grid formats it for display, not the stored value, so a VT_UI1 of 7
    // compares as L"7".
    return std::wstring(grid.GetRow(nRow)->GetItem(nColumn)->FormatValue().GetString());
}

// Each test starts from 10 filled rows of 3 columns whose cells read like "r2c1", with the grid
// focused, row 2 column 1 current and the host's message log empty.
class Editing : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp stops the test before its body runs.
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 10, 3);
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
        // Setup's own messages are delivered before the log is cleared, so Changes counts only
        // what the test body causes.
        PumpUntilIdle();
        m_host.m_messages.clear();
    }
    void TearDown() override
    {
        // Several tests end with an editor open, and an open editor leaves the mouse captured by
        // the grid; releasing it here keeps the next test's clicks from going to a destroyed grid.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
    }
    CVDRGridItem* Current() { return m_grid.GetCurrentItem(); }
    HWND Editor()
    {
        // Returns null when no cell is current or the cell has no edit window, so tests can poll
        // it with WaitUntil for the editor to open or close.
        CVDRGridItem* pItem = Current();
        CWnd* pEdit = pItem != nullptr ? pItem->GetEditWnd() : nullptr;
        return pEdit != nullptr ? pEdit->GetSafeHwnd() : nullptr;
    }
    // Appends a row (id 10) with value in one column, whose cell becomes
    // the current one.
    CVDRGridRow* AddCurrentRowWith(int nColumn, const VARIANT& value)
    {
        CVDRGridRow* pRow = m_grid.CreateRow(3);
        pRow->GetItem(nColumn)->SetValue(value, FALSE);
        m_grid.AddRow(pRow, FALSE);
        m_grid.RecalcLayout();
        // SetUp fills rows 0 to 9, so the appended row is addressed as row 10.
        m_grid.SelectCells(CVDRGridItemRef(10, nColumn), GSEL_NEW | GSEL_STEP);
        PumpUntilIdle();
        return pRow;
    }
    // Counts every VDRM_GRID_ITEM_CHANGED the host has received since m_messages was last cleared.
    // Tests clear the log before each case so the count restarts at zero.
    size_t Changes() const { return m_host.Received(VDRM_GRID_ITEM_CHANGED).size(); }
    std::wstring CurrentValue() { return std::wstring(Current()->GetTextValue()); }
    // F2 on the current cell; the editor's text once it is open.
    std::wstring OpenWithF2()
    {
        KeyPress(VK_F2);
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. When no editor appears, the helper returns an empty string and the
        // caller's own checks then fail.
        EXPECT_TRUE(WaitUntil([&] { return Editor() != nullptr; }));
        return Editor() != nullptr ? WindowText(Editor()) : std::wstring();
    }
    // End, then a character typed at the end of the editor's text.
    void TypeAtTheEnd(LPCWSTR lpszText)
    {
        // The text is read before End so the wait can compare the editor against the old text plus
        // the typed characters. On failure only the lengths are reported, because the texts can
        // reach 40000 characters.
        const std::wstring strBefore = WindowText(Editor());
        KeyPress(VK_END);
        TypeText(lpszText);
        EXPECT_TRUE(WaitUntil([&] { return WindowText(Editor()) == strBefore + lpszText; }))
            << "the editor holds " << ::GetWindowTextLengthW(Editor()) << " characters, not "
            << strBefore.size() + wcslen(lpszText);
    }
    // A push button of the host beside the grid, and the clicks it told.
    HWND ButtonBeside() { return m_host.AddButtonBeside(m_grid, kButtonId); }
    // Uses the same id that ButtonBeside gave the button, so only presses on that button are
    // counted.
    size_t ButtonClicks() const { return m_host.ClicksOf(kButtonId); }
    // Types text into a cell through the grid: the first character opens
    // the editor, the rest go to it.
    void TypeIntoCell(LPCWSTR lpszText)
    {
        TypeText(lpszText);
        // The editor must show exactly the typed text, which means the first character replaced
        // "r2c1" instead of being appended to it. An ASSERT in this void helper returns only from
        // the helper.
        ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr && WindowText(Editor()) == lpszText; }));
    }

    // Control id given to the host's button and used again to count its clicks.
    static const int kButtonId = 77;
    GridHostWindow m_host;
    CVDRGridCtrl m_grid;
};

// Centre of a window's client area.
POINT Middle(HWND hWnd)
{
    // A client rect always starts at 0,0, so halving right and bottom gives the centre; a 75 by 23
    // client area gives (37, 11).
    RECT rect{};
    ::GetClientRect(hWnd, &rect);
    return POINT{rect.right / 2, rect.bottom / 2};
}
} // namespace

// Typing opens the editor and moves the focus into it while the grid keeps the mouse. Enter then
// stores the text, sends one change naming row 2 column 1, removes the editor window, gives the
// focus back to the grid and releases the mouse.
TEST_F(Editing, TypingOpensTheEditorWithTheLetterAndEnterStoresIt)
{
    TypeIntoCell(L"xyz");
    EXPECT_EQ(::GetFocus(), Editor());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
    // Before Enter the cell still shows its old text: typing changes only the editor.
    EXPECT_EQ(L"r2c1", CellText(m_grid, 2, 1));

    KeyPress(VK_RETURN);
    EXPECT_EQ(L"xyz", CellText(m_grid, 2, 1));
    ASSERT_EQ(1u, Changes());
    // Copies the change record from the first VDRM_GRID_ITEM_CHANGED the host received.
    const CVDRGridItemChangeInfo info = m_host.Received(VDRM_GRID_ITEM_CHANGED)[0].change;
    EXPECT_EQ(2, info.nRow);
    EXPECT_EQ(1, info.nColumn);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(0, EditorWindowCount(m_grid));
    EXPECT_FALSE(Current()->IsEditing());
    EXPECT_FALSE(m_grid.GetCurrentRow()->IsInPlaceEditing());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetFocus());
    EXPECT_NE(m_grid.GetSafeHwnd(), ::GetCapture());
}

// In the first half F2 then Enter leave the text as it was and send no change. In the second half
// Esc discards the typed text and returns the focus to the grid.
TEST_F(Editing, EnterOnUnchangedTextAndEscStoreNothing)
{
    KeyPress(VK_F2);
    ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr; }));
    EXPECT_EQ(L"r2c1", WindowText(Editor()));
    KeyPress(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(0u, Changes());

    TypeIntoCell(L"gone");
    KeyPress(VK_ESCAPE);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(L"r2c1", CellText(m_grid, 2, 1));
    EXPECT_EQ(0u, Changes());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetFocus());
}

// In each case Enter without typing must keep the stored value exactly and send no change. The
// check therefore compares against the original value, not against what the editor showed.
TEST_F(Editing, EnterWithoutTypingLeavesAValueTheEditorCannotShowAsItIs)
{
    // A NUL ends an edit control's text; a masked edit lays the text over
    // its template, of four places here.
    struct
    {
        const char* name;
        std::wstring strValue;
        LPCWSTR lpszMask;
        LPCWSTR lpszTemplate;
    } cases[] = {
        {"a NUL in the text", std::wstring(L"abc\0def", 7), nullptr, nullptr},
        {"a text longer than the mask", L"abcdef", L"AAAA", L"    "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mask is set in every case, including to null, so the masked case cannot carry over
        // into the other.
        Current()->SetMask(c.lpszMask, c.lpszTemplate, nullptr);
        Current()->SetText(c.strValue);
        // Cleared after SetText so that only the F2 and Enter round is counted.
        m_host.m_messages.clear();
        OpenWithF2();
        KeyPress(VK_RETURN);
        EXPECT_EQ(nullptr, Editor());
        EXPECT_EQ(c.strValue, CurrentValue());
        EXPECT_EQ(0u, Changes());
    }
}

TEST_F(Editing, ANulShowsInTheEditorAsACharacterOfItsOwnAndIsWrittenBackWithWhatIsTyped)
{
    const std::wstring strValue(L"abc\0def", 7);
    Current()->SetText(strValue);
    const std::wstring strShown = OpenWithF2();
    // An editor that stopped at the NUL would show 3 characters instead of 7.
    ASSERT_EQ(7u, strShown.size()) << "the editor shows only the text before the NUL";
    // The character that stands in for the NUL is read from the editor rather than assumed.
    const wchar_t chNul = strShown[3];
    EXPECT_EQ(std::wstring(L"abc") + chNul + L"def", strShown);
    EXPECT_EQ(std::wstring::npos, std::wstring(L"abcdef\0").find(chNul));
    TypeAtTheEnd(L"x");
    KeyPress(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(strValue + L"x", CurrentValue());
    EXPECT_EQ(1u, Changes());

    // In a text that holds that character itself, another shows the NUL,
    // and both come back as they were.
    const std::wstring strBoth = std::wstring(1, chNul) + std::wstring(L"\0z", 2);
    Current()->SetText(strBoth);
    const std::wstring strBothShown = OpenWithF2();
    ASSERT_EQ(3u, strBothShown.size());
    EXPECT_EQ(chNul, strBothShown[0]);
    EXPECT_NE(chNul, strBothShown[1]);
    EXPECT_NE(L'z', strBothShown[1]);
    TypeAtTheEnd(L"x");
    KeyPress(VK_RETURN);
    EXPECT_EQ(strBoth + L"x", CurrentValue());
    // The log is not cleared between the parts, so the second stored edit makes the count 2.
    EXPECT_EQ(2u, Changes());

    // A text that holds every character that could stand in for its NUL
    // is only shown, and stays as it is.
    std::wstring strFull(L"\0", 1);
    // Appends each character VDRNulStandIn offers for the text so far, until it returns 0. The
    // text then contains every candidate, and the editor has no free character left to show the
    // NUL.
    while (const wchar_t ch = VDRNulStandIn(CString(strFull.data(), static_cast<int>(strFull.size()))))
        strFull += ch;
    Current()->SetText(strFull);
    OpenWithF2();
    ASSERT_NE(nullptr, Editor());
    EXPECT_NE(0, ::GetWindowLongW(Editor(), GWL_STYLE) & ES_READONLY);
    KeyPress(VK_END);
    TypeText(L"x");
    KeyPress(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_TRUE(CurrentValue() == strFull);
    // Still 2, because the read-only round stores nothing.
    EXPECT_EQ(2u, Changes());
}

TEST_F(Editing, ACharacterTypedAtTheEndOfAVeryLongTextIsStored)
{
    // Longer than an edit control takes by default.
    std::wstring strValue(40000, L'0');
    // The digits repeat 0 to 9, so a text that was cut or shifted would not match; index 12 holds
    // '2'.
    for (size_t i = 0; i < strValue.size(); i++)
        strValue[i] = static_cast<wchar_t>(L'0' + i % 10);
    struct
    {
        const char* name;
        DWORD dwFlags;
        LPCWSTR lpszAllowed;
    } cases[] = {
        {"a plain editor", 0, nullptr},
        {"an editor of several lines", GRID_ITEM_MULTILINE, nullptr},
        {"a masked edit", 0, L"0123456789x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flags and mask are set again in every case so that no setting carries over from the case
        // before.
        Current()->SetFlags(c.dwFlags);
        Current()->SetMask(nullptr, nullptr, c.lpszAllowed);
        Current()->SetText(strValue);
        m_host.m_messages.clear();
        // The editor must hold all 40000 characters before anything is typed.
        ASSERT_EQ(strValue.size(), OpenWithF2().size());
        TypeAtTheEnd(L"x");
        KeyPress(VK_RETURN);
        EXPECT_EQ(nullptr, Editor());
        const std::wstring strStored = CurrentValue();
        EXPECT_TRUE(strStored == strValue + L"x") << strStored.size() << " characters stored";
        EXPECT_EQ(1u, Changes());
    }
}

TEST_F(Editing, ARefusedValueKeepsTheEditorOpenAndEscRestores)
{
    VARIANT value;
    ::VariantInit(&value);
    // A VT_UI1 holds 0 to 255, so the "300" typed below cannot be stored and 42 can.
    value.vt = VT_UI1;
    value.bVal = 7;
    CVDRGridRow* pRow = AddCurrentRowWith(1, value);

    TypeIntoCell(L"300");
    KeyPress(VK_RETURN);
    // After the refused Enter the editor is still open with "300", the cell still shows 7, and no
    // change is sent.
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(L"300", WindowText(Editor()));
    EXPECT_EQ(L"7", CellText(m_grid, 10, 1));
    EXPECT_EQ(0u, Changes());
    EXPECT_TRUE(pRow->IsInPlaceEditing());

    // A click elsewhere is eaten while the value is refused, in the grid or
    // on another window.
    const HWND hButton = ButtonBeside();
    // One click lands on another cell and one on the host's button. Neither moves the current
    // cell, closes the editor or reaches the button.
    ClickClient(m_grid.GetSafeHwnd(), CellCentre(m_grid, 3, 0));
    ClickClient(hButton, Middle(hButton));
    EXPECT_NE(nullptr, Editor());
    EXPECT_EQ(L"300", WindowText(Editor()));
    EXPECT_EQ(CVDRGridItemRef(10, 1), m_grid.GetSelection().GetCurrent());
    EXPECT_EQ(0u, ButtonClicks());

    // Esc is pressed with the grid focused and still closes the editor and restores 7.
    m_grid.SetFocus();
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
    EXPECT_EQ(L"7", CellText(m_grid, 10, 1));

    // A value that parses is stored.
    TypeIntoCell(L"42");
    KeyPress(VK_RETURN);
    EXPECT_EQ(L"42", CellText(m_grid, 10, 1));
    EXPECT_EQ(1u, Changes());
}

// A click on another cell stores the edit and also moves the current cell to row 5 column 2. The
// edited row then no longer has an editor or an in-place edit.
TEST_F(Editing, AClickElsewhereStoresTheEditAndIsHandled)
{
    TypeIntoCell(L"clicked");
    ClickClient(m_grid.GetSafeHwnd(), CellCentre(m_grid, 5, 2));
    ASSERT_TRUE(WaitUntil([&] { return m_grid.GetSelection().GetCurrent() == CVDRGridItemRef(5, 2); }));
    EXPECT_EQ(L"clicked", CellText(m_grid, 2, 1));
    EXPECT_EQ(1u, Changes());
    EXPECT_EQ(nullptr, m_grid.GetRow(2)->GetItem(1)->GetEditWnd());
    EXPECT_FALSE(m_grid.GetRow(2)->IsInPlaceEditing());
}

TEST_F(Editing, APressOnAnotherWindowStoresTheEditAndReachesThatWindowFirstTime)
{
    // Enough rows for a vertical scroll bar.
    FillTextRows(m_grid, 30, 3);
    const HWND hButton = ButtonBeside();
    // A window with an edit box over the cells of rows 4 to 7, shown while
    // the editor is open, as a modeless dialog over the view.
    CRect rectOver(m_grid.GetRow(4)->GetItemRect(0).TopLeft(), m_grid.GetRow(7)->GetItemRect(2).BottomRight());
    m_grid.ClientToScreen(&rectOver);
    // The popup is created without WS_VISIBLE, so it stays hidden until a case shows it. The host
    // window is its owner.
    const HWND hOver =
        ::CreateWindowExW(0, AfxRegisterWndClass(0), L"Over", WS_POPUP | WS_CAPTION, rectOver.left, rectOver.top,
                          rectOver.Width(), rectOver.Height(), m_host.Handle(), nullptr, nullptr, nullptr);
    const HWND hOverEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 4,
                                             rectOver.Width() - 16, 24, hOver, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hOverEdit);
    const HWND hScroll = ::GetDlgItem(m_grid.GetSafeHwnd(), 2);
    // Without a visible bar the scroll case would have nothing to press.
    ASSERT_TRUE(::IsWindowVisible(hScroll));
    // Read once before all cases; the scroll case only needs the position to end above it.
    const int nScrollBefore = m_grid.GetVertScrollPos();
    const auto clickAndType = [&](LPCWSTR lpszText)
    {
        ::SetWindowTextW(hOverEdit, L"");
        POINT pt{4, 4};
        ::ClientToScreen(hOverEdit, &pt);
        // Confirms the popup's edit box, not the grid beneath it, is the window at the click
        // point.
        ASSERT_EQ(hOverEdit, ::WindowFromPoint(pt));
        ClickClient(hOverEdit, POINT{4, 4});
        TypeText(lpszText);
    };

    struct Case
    {
        const char* name;
        LPCWSTR lpszTyped;
        std::function<void()> click;
        std::function<bool()> reached;
    } cases[] = {
        {"a button beside the grid", L"beside", [&] { ClickClient(hButton, Middle(hButton)); },
         [&] { return ButtonClicks() == 1; }},
        {"an edit box over the cells", L"under",
         [&]
         {
             ::ShowWindow(hOver, SW_SHOW);
             // Shown normally, the popup becomes active; the test waits for that before clicking.
             ASSERT_TRUE(WaitUntil([&] { return ::GetActiveWindow() == hOver; }));
             clickAndType(L"over");
         },
         [&] { return ::GetFocus() == hOverEdit && WindowText(hOverEdit) == L"over"; }},
        {"an edit box over the cells in a window not active", L"inactive",
         [&]
         {
             ::SetWindowPos(hOver, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
             // SWP_NOACTIVATE puts the popup on top without activating it. The click itself must
             // then activate it, which the reached check tests with GetActiveWindow.
             clickAndType(L"not yet");
         },
         [&]
         { return ::GetActiveWindow() == hOver && ::GetFocus() == hOverEdit && WindowText(hOverEdit) == L"not yet"; }},
        // Pressed and let go at once: the bar follows a held press in a loop
        // of its own until the release.
        {"the grid's scroll bar", L"scrolled",
         [&]
         {
             // Three quarters of the way down the bar; for a bar 200 pixels high Middle gives y
             // 100 and the point is at y 150.
             POINT pt{Middle(hScroll).x, 3 * Middle(hScroll).y / 2};
             ::ClientToScreen(hScroll, &pt);
             MouseMoveTo(pt);
             MouseDown();
             MouseUp();
         },
         [&] { return m_grid.GetVertScrollPos() > nScrollBefore; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts again from a focused grid with row 2 column 1 current and an empty log.
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
        m_host.m_messages.clear();
        TypeIntoCell(c.lpszTyped);
        // The grid holds the mouse before the press, so each case shows that a press elsewhere
        // gets through that capture.
        ASSERT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
        c.click();
        EXPECT_TRUE(WaitUntil(c.reached));
        // Each case types its own text, so the cell must hold that case's text and no other.
        EXPECT_EQ(c.lpszTyped, CellText(m_grid, 2, 1));
        EXPECT_EQ(1u, Changes());
        EXPECT_EQ(CVDRGridItemRef(2, 1), m_grid.GetSelection().GetCurrent());
        EXPECT_EQ(nullptr, Editor());
        EXPECT_NE(m_grid.GetSafeHwnd(), ::GetCapture());
        // The cells under the popup keep their texts: the press on the popup did not reach the
        // cells beneath.
        for (int r = 4; r <= 7; r++)
            for (int nColumn = 0; nColumn < 3; nColumn++)
                EXPECT_EQ(L"r" + std::to_wstring(r) + L"c" + std::to_wstring(nColumn), CellText(m_grid, r, nColumn));
        ::ShowWindow(hOver, SW_HIDE);
    }
    ::DestroyWindow(hOver);
}

TEST_F(Editing, ClipboardKeysAndTabInsideTheEditorReachTheEditor)
{
    TypeIntoCell(L"abc");
    ::SendMessageW(Editor(), EM_SETSEL, 0, -1);
    // Everything is selected, so Ctrl+C copies "abc". The caret is then put at offset 3 and Ctrl+V
    // pastes there, giving "abcabc".
    KeyChord({VK_CONTROL}, 'C');
    ::SendMessageW(Editor(), EM_SETSEL, 3, 3);
    KeyChord({VK_CONTROL}, 'V');
    ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr && WindowText(Editor()) == L"abcabc"; }));
    // Other keys go to the editor as they are; Tab neither moves nor ends
    // the edit.
    KeyPress(VK_HOME);
    // Home moves the caret to the start, so "<" goes in front.
    TypeText(L"<");
    KeyPress(VK_TAB);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(L"<abcabc", WindowText(Editor()));
    EXPECT_EQ(CVDRGridItemRef(2, 1), m_grid.GetSelection().GetCurrent());
    // Tab did not store anything: the cell still holds its old text.
    EXPECT_EQ(L"r2c1", CellText(m_grid, 2, 1));
}

TEST_F(Editing, SetValueWhileEditingReopensTheEditorWithTheNewValue)
{
    KeyPress(VK_F2);
    ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr; }));
    // A value set from code while the editor is open replaces the editor's text. There is still
    // one editor window, and the grid keeps the mouse.
    Current()->SetValue(TextValue(L"from outside"));
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(L"from outside", WindowText(Editor()));
    EXPECT_TRUE(Current()->IsEditing());
    EXPECT_EQ(1, EditorWindowCount(m_grid));
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
}

TEST_F(Editing, TheEditorIsALightYellowEditInBothFocusStates)
{
    struct
    {
        const char* name;
        DWORD dwFlags;
        DWORD dwStyle;
    } cases[] = {
        {"plain", 0, WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL | ES_AUTOHSCROLL},
        {"multiline", GRID_ITEM_MULTILINE, WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_MULTILINE},
        {"wrapped", GRID_ITEM_MULTILINE | GRID_ITEM_WORDWRAP, WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL | ES_MULTILINE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Current()->SetFlags(c.dwFlags);
        // Opens the editor directly through the grid, with no key.
        ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
        const HWND hEdit = Editor();
        ASSERT_NE(nullptr, hEdit);
        // The whole style must match. The wrapped case has no ES_AUTOHSCROLL, which makes a
        // multiline edit wrap its lines.
        EXPECT_EQ(c.dwStyle, static_cast<DWORD>(::GetWindowLongW(hEdit, GWL_STYLE)));
        // Id 1 is the id EditorWindowCount looks for.
        EXPECT_EQ(1, ::GetDlgCtrlID(hEdit));
        CRect rectEdit;
        ::GetWindowRect(hEdit, &rectEdit);
        // In grid client coordinates, an intersection equal to the editor's rect means the editor
        // lies wholly inside the cell.
        m_grid.ScreenToClient(&rectEdit);
        const CRect rectCell = Current()->GetRect();
        CRect rectInside;
        EXPECT_TRUE(rectInside.IntersectRect(&rectEdit, &rectCell));
        EXPECT_EQ(rectEdit, rectInside);

        // dynamic_cast yields null if the edit window is of any other class.
        auto* pHMX = dynamic_cast<CHMXEdit*>(Current()->GetEditWnd());
        ASSERT_NE(nullptr, pHMX);
        for (bool bFocused : {true, false})
        {
            SCOPED_TRACE(bFocused ? "focused" : "not focused");
            if (!bFocused)
                m_grid.SetFocus();
            // HasFocus returns a BOOL, so it is compared with FALSE before being matched against
            // the bool.
            ASSERT_TRUE(WaitUntil([&] { return (pHMX->HasFocus() != FALSE) == bFocused; }));
            MemoryCanvas canvas(4, 4);
            // Sends WM_CTLCOLOREDIT to the grid, as the edit control would send it to its parent.
            // Both the returned brush and the background colour set on the DC are checked.
            const auto hbr = reinterpret_cast<HBRUSH>(m_grid.SendMessage(
                WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.DC()->GetSafeHdc()), reinterpret_cast<LPARAM>(hEdit)));
            LOGBRUSH lb{};
            // GetObjectW returns 0 when the handle is not a valid object, so a null or wrong brush
            // fails here.
            ASSERT_NE(0, ::GetObjectW(hbr, sizeof lb, &lb));
            EXPECT_EQ(RGB(255, 229, 153), lb.lbColor);
            EXPECT_EQ(RGB(255, 229, 153), ::GetBkColor(canvas.DC()->GetSafeHdc()));
        }
        EXPECT_NE(nullptr, Editor()) << "the editor stays open without the focus";
        ASSERT_TRUE(m_grid.EndEditItem(FALSE));
    }
}

TEST_F(Editing, BeginEditItemOpensOneEditorAndKeepsTheMouseOnlyForOne)
{
    // A null row opens nothing and does not take the mouse.
    EXPECT_FALSE(m_grid.BeginEditItem(nullptr, nullptr));
    EXPECT_NE(m_grid.GetSafeHwnd(), ::GetCapture());

    // Opening again on the open cell closes the editor before making one.
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
    // Opening again on the open cell leaves one editor window, not two.
    ASSERT_TRUE(Current()->BeginInPlaceEdit(nullptr));
    EXPECT_EQ(1, EditorWindowCount(m_grid));
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));
    EXPECT_EQ(0, EditorWindowCount(m_grid));

    // A Boolean cell begins without an editor: nothing to capture the mouse
    // for, and a typed character reads no missing editor.
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    // The Boolean goes into column 0 of row 10, which becomes current.
    CVDRGridRow* pRow = AddCurrentRowWith(0, value);
    CVDRGridItem* pBool = pRow->GetItem(0);
    pBool->Options().AddTail(L"True");
    pBool->Options().AddTail(L"False");
    // BeginEditItem succeeds even though no edit window is made.
    EXPECT_TRUE(m_grid.BeginEditItem(pRow, nullptr));
    EXPECT_EQ(nullptr, pBool->GetEditWnd());
    EXPECT_NE(m_grid.GetSafeHwnd(), ::GetCapture());
    // OnChar reports the key as not handled, and the value stays true with no change sent.
    EXPECT_FALSE(pBool->OnChar('f'));
    const CVDRGridValue after = pBool->GetValue();
    EXPECT_EQ(VARIANT_TRUE, after.Get().boolVal);
    EXPECT_EQ(0u, Changes());
}

TEST_F(Editing, OptionsCycleByDoubleClickAndByTheirFirstLetter)
{
    CVDRGridItem* pItem = Current();
    // Value B among Apple, B and Cherry.
    pItem->SetValue(TextValue(L"B"), FALSE);
    for (LPCWSTR psz : {L"Apple", L"B", L"Cherry"})
        pItem->Options().AddTail(psz);
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
    // Each double click steps to the next option and wraps: B, Cherry, Apple, B, making three
    // changes that are each shown both in the cell and in the editor.
    for (LPCWSTR pszNext : {L"Cherry", L"Apple", L"B"})
    {
        EXPECT_TRUE(pItem->OnDblClick(CPoint(-1, -1)));
        EXPECT_EQ(std::wstring(pszNext), CellText(m_grid, 2, 1));
        EXPECT_EQ(std::wstring(pszNext), WindowText(Editor()));
    }
    EXPECT_EQ(3u, Changes());

    // A read-only cell with options: a typed letter picks the next option
    // that starts with it, wrapping; one that starts none changes nothing.
    pItem->AllowEdit(FALSE);
    EXPECT_TRUE(pItem->OnChar('a'));
    EXPECT_EQ(L"Apple", CellText(m_grid, 2, 1));
    EXPECT_TRUE(pItem->OnChar('C'));
    EXPECT_EQ(L"Cherry", CellText(m_grid, 2, 1));
    // No option starts with z, so OnChar reports the key as not handled and the value stays.
    EXPECT_FALSE(pItem->OnChar('z'));
    EXPECT_EQ(L"Cherry", CellText(m_grid, 2, 1));
    // The editor opened before AllowEdit(FALSE) is still open.
    EXPECT_NE(nullptr, Editor());
}

TEST_F(Editing, AMaskedCellGetsTheMaskedEditInItsOwnColoursAndASpinCellItsButton)
{
    CVDRGridItem* pItem = Current();
    // Mask of four places over a template of four spaces.
    pItem->SetMask(L"AAAA", L"    ", nullptr);
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
    // A masked cell gets the masked edit instead of the plain editor.
    ASSERT_NE(nullptr, dynamic_cast<CKitMaskEdit*>(pItem->GetEditWnd()));
    EXPECT_EQ(L"r2c1", WindowText(Editor()));
    MemoryCanvas canvas(4, 4);
    const auto hbr = reinterpret_cast<HBRUSH>(m_grid.SendMessage(
        WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.DC()->GetSafeHdc()), reinterpret_cast<LPARAM>(Editor())));
    LOGBRUSH lb{};
    // The brush is checked only when one is returned and is a valid object. The DC's background
    // must differ from the plain editor's colour in any case.
    if (hbr != nullptr && ::GetObjectW(hbr, sizeof lb, &lb) != 0)
        EXPECT_NE(RGB(255, 229, 153), lb.lbColor);
    EXPECT_NE(RGB(255, 229, 153), ::GetBkColor(canvas.DC()->GetSafeHdc()));
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));

    // A spin range of 0..0 leaves the control's own; another is set.
    pItem->SetMask(nullptr, nullptr, nullptr);
    // Mask cleared so the spin cell gets a plain editor.
    pItem->SetFlags(GRID_ITEM_HAS_SPIN);
    CSpinButtonCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD, CRect(0, 0, 10, 10), &m_grid, 99));
    // The range of a spin control made without settings is read here to compare against the 0..0
    // case.
    int nPlainLow = 0;
    int nPlainHigh = 0;
    plain.GetRange32(nPlainLow, nPlainHigh);
    // A range of 0..0 must leave the control's own range; 1..5 must be set as it is.
    for (const auto& range : {std::pair{0, 0}, std::pair{1, 5}})
    {
        pItem->SetSpinRange(range.first, range.second);
        ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
        auto* pSpin = dynamic_cast<CKitSpinButtonCtrl*>(pItem->GetSpinWnd());
        ASSERT_NE(nullptr, pSpin);
        // The spin button's buddy is the cell's editor.
        EXPECT_EQ(pItem->GetEditWnd()->GetSafeHwnd(), pSpin->GetBuddy()->GetSafeHwnd());
        int nLow = 0;
        int nHigh = 0;
        pSpin->GetRange32(nLow, nHigh);
        EXPECT_EQ(range.second == 0 ? nPlainLow : 1, nLow);
        EXPECT_EQ(range.second == 0 ? nPlainHigh : 5, nHigh);
        CRect rectSpin;
        CRect rectEdit;
        pSpin->GetWindowRect(&rectSpin);
        pItem->GetEditWnd()->GetWindowRect(&rectEdit);
        // The spin button begins exactly at the editor's right edge.
        EXPECT_EQ(rectEdit.right, rectSpin.left);
        ASSERT_TRUE(m_grid.EndEditItem(FALSE));
        EXPECT_EQ(0, EditorWindowCount(m_grid));
    }
    plain.DestroyWindow();
}

TEST_F(Editing, ACutCellShowsItsTextInATooltipAndAClickStillStoresAnOpenEdit)
{
    const wchar_t kLong[] = L"a text far too long to fit into a column of a hundred pixels";
    m_grid.GetRow(5)->GetItem(0)->SetValue(TextValue(kLong));
    // Paints the grid at once, before the cell is asked whether its text is cut.
    m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(m_grid.GetRow(5)->GetItem(0)->IsTextTruncated());
    auto moveTo = [&](int nRow, int nColumn)
    {
        CPoint pt = CellCentre(m_grid, nRow, nColumn);
        m_grid.ClientToScreen(&pt);
        MouseMoveTo(pt);
    };
    // IsWindowVisible returns a BOOL, so it is compared with FALSE to make a bool for WaitUntil.
    auto tipShown = [&] { return m_grid.GetToolTip().IsWindowVisible() != FALSE; };

    // Resting on the cut cell shows its whole text over it; the grid keeps
    // the mouse to see it leave. A cell whose text fits hides it again.
    moveTo(5, 0);
    ASSERT_TRUE(WaitUntil(tipShown));
    EXPECT_EQ(std::wstring(kLong), m_grid.GetToolTip().GetText().GetString());
    CRect rectValue = m_grid.GetRow(5)->GetItem(0)->GetValueRect();
    m_grid.ClientToScreen(&rectValue);
    // The tip's top-left lies on the cell's value rect, converted to screen coordinates.
    EXPECT_EQ(rectValue.TopLeft(), m_grid.GetToolTip().GetLastRect().TopLeft());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
    moveTo(6, 1);
    ASSERT_TRUE(WaitUntil([&] { return !tipShown(); }));
    // Moving onto a cell whose text fits hides the tip, and the grid lets go of the mouse.
    EXPECT_NE(m_grid.GetSafeHwnd(), ::GetCapture());

    // With an editor open the tooltip still shows; a click elsewhere hides
    // it and stores the edit like any other click.
    TypeIntoCell(L"kept");
    moveTo(5, 0);
    ASSERT_TRUE(WaitUntil(tipShown));
    // This click on another cell must both hide the tip and store "kept".
    ClickClient(m_grid.GetSafeHwnd(), CellCentre(m_grid, 7, 2));
    ASSERT_TRUE(WaitUntil([&] { return m_grid.GetSelection().GetCurrent() == CVDRGridItemRef(7, 2); }));
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(L"kept", CellText(m_grid, 2, 1));
    EXPECT_EQ(1u, Changes());
    EXPECT_FALSE(m_grid.GetRow(2)->IsInPlaceEditing());
}

TEST_F(Editing, AltDownDropsTheListAndEnterTakesTheHighlightedOption)
{
    CVDRGridItem* pItem = Current();
    pItem->SetValue(TextValue(L"B"), FALSE);
    // With the list flag and options set, the row's buttons are updated so that the cell shows its
    // list button.
    pItem->SetFlags(GRID_ITEM_HAS_LIST);
    for (LPCWSTR psz : {L"A", L"B", L"C"})
        pItem->Options().AddTail(psz);
    m_grid.GetCurrentRow()->UpdateItemButtons();

    KeyChord({VK_MENU}, VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return pItem->GetComboWnd() != nullptr && pItem->GetComboWnd()->GetDroppedState(); }));
    // Index 1 is "B", the current value, in a list of three options.
    EXPECT_EQ(1, pItem->GetComboWnd()->GetCurSel());
    EXPECT_EQ(3, pItem->GetComboWnd()->GetCount());
    // Down highlights "C" at index 2, and Enter stores it as one change.
    KeyPress(VK_DOWN);
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return CellText(m_grid, 2, 1) == L"C"; }));
    EXPECT_EQ(1u, Changes());
    // The editor stays open with the option, the list closed.
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(L"C", WindowText(Editor()));
    EXPECT_TRUE(WaitUntil([&] { return !pItem->GetComboWnd()->GetDroppedState(); }));
    // The option is already stored, so Esc only closes the editor and the cell keeps "C".
    KeyPress(VK_ESCAPE);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(L"C", CellText(m_grid, 2, 1));
}

TEST_F(Editing, APressElsewhereStoresTheTypingAfterTheOpeningClickTheSpinButtonOrTheDroppedList)
{
    CVDRGridItem* pItem = Current();
    for (LPCWSTR psz : {L"A", L"B", L"C"})
        pItem->Options().AddTail(psz);
    // The spin range is set once for all cases; it matters only in the spin case.
    pItem->SetSpinRange(1, 5);
    const HWND hButton = ButtonBeside();
    const auto dropped = [&] { return pItem->GetComboWnd() != nullptr && pItem->GetComboWnd()->GetDroppedState(); };
    struct Case
    {
        const char* name;
        DWORD dwFlags;
        std::function<void()> work;
    } cases[] = {
        // Released before the press timer can end it, the click opens the
        // editor and hands it the press and the release.
        {"a click that opened the editor", 0,
         [&]
         {
             // The press is placed on the current cell itself.
             CPoint pt = CellCentre(m_grid, 2, 1);
             m_grid.ClientToScreen(&pt);
             MouseMoveTo(pt);
             MouseDown();
             // Pumping::InputOnly delivers input but not timers, so the release arrives before the
             // press timer can end the press. The wait ends once the grid is selecting.
             ASSERT_TRUE(WaitUntil([&] { return m_grid.IsSelecting() != FALSE; }, kWaitMillis, Pumping::InputOnly));
             MouseUp();
             ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr; }, kWaitMillis, Pumping::InputOnly));
         }},
        {"the spin button clicked", GRID_ITEM_HAS_SPIN,
         [&]
         {
             ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
             const HWND hSpin = pItem->GetSpinWnd()->GetSafeHwnd();
             RECT rect{};
             ::GetClientRect(hSpin, &rect);
             // The click goes into the upper quarter of the spin button, and the wait ends once
             // the editor no longer reads "B".
             ClickClient(hSpin, POINT{rect.right / 2, rect.bottom / 4});
             ASSERT_TRUE(WaitUntil([&] { return WindowText(Editor()) != L"B"; }));
         }},
        {"an option clicked in the dropped list", GRID_ITEM_HAS_LIST,
         [&]
         {
             // Clicking the cell's button drops the list.
             ClickClient(m_grid.GetSafeHwnd(), pItem->GetButtonRect().CenterPoint());
             ASSERT_TRUE(WaitUntil(dropped));
             COMBOBOXINFO info{};
             info.cbSize = sizeof info;
             ASSERT_TRUE(::GetComboBoxInfo(pItem->GetComboWnd()->GetSafeHwnd(), &info));
             RECT rectOption{};
             // Item 2 is "C"; a click at the centre of its rect picks it.
             ASSERT_NE(LB_ERR, ::SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rectOption)));
             ClickClient(info.hwndList,
                         POINT{(rectOption.left + rectOption.right) / 2, (rectOption.top + rectOption.bottom) / 2});
             ASSERT_TRUE(WaitUntil([&] { return !dropped() && WindowText(Editor()) == L"C"; }));
         }},
        {"the dropped list closed by Enter", GRID_ITEM_HAS_LIST,
         [&]
         {
             KeyChord({VK_MENU}, VK_DOWN);
             ASSERT_TRUE(WaitUntil(dropped));
             // Up moves the highlight from "B" to "A", and Enter takes it.
             KeyPress(VK_UP);
             KeyPress(VK_RETURN);
             ASSERT_TRUE(WaitUntil([&] { return !dropped() && WindowText(Editor()) == L"A"; }));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        // Each case resets the value to B and sets its own flags.
        pItem->SetValue(TextValue(L"B"), FALSE);
        pItem->SetFlags(c.dwFlags);
        // Made current again, the cell places its button.
        m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
        m_host.m_messages.clear();
        c.work();
        ASSERT_NE(nullptr, Editor());
        // However the editor opened, the grid holds the mouse.
        EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
        const std::wstring strBefore = WindowText(Editor());
        TypeText(L"x");
        // The typed x must change the editor's text before the press elsewhere.
        ASSERT_TRUE(WaitUntil([&] { return WindowText(Editor()) != strBefore; }));
        const std::wstring strEdited = WindowText(Editor());

        // The first press on the button must both count as a click and store the edited text,
        // leaving the current cell where it was.
        ClickClient(hButton, Middle(hButton));
        EXPECT_TRUE(WaitUntil([&] { return ButtonClicks() == 1; }));
        EXPECT_EQ(nullptr, Editor());
        EXPECT_EQ(strEdited, CellText(m_grid, 2, 1));
        EXPECT_EQ(CVDRGridItemRef(2, 1), m_grid.GetSelection().GetCurrent());
    }
}

TEST_F(Editing, ADoubleClickInsideTheOpenEditorSelectsAWordOrTakesTheNextOption)
{
    CVDRGridItem* pItem = Current();
    // Just inside the left edge of a character of the editor.
    const auto charPoint = [&](int nChar)
    {
        // EM_POSFROMCHAR packs client x and y into the low and high words; cast to short, they
        // keep their sign. The +1 and +2 move the point inside the character.
        const LRESULT lPos = ::SendMessageW(Editor(), EM_POSFROMCHAR, nChar, 0);
        return POINT{static_cast<short>(LOWORD(lPos)) + 1, static_cast<short>(HIWORD(lPos)) + 2};
    };
    const auto selection = [&]
    {
        const DWORD dwSel = static_cast<DWORD>(::SendMessageW(Editor(), EM_GETSEL, 0, 0));
        // EM_GETSEL gives the start of the selection in the low word and its end in the high word.
        return std::pair<int, int>(LOWORD(dwSel), HIWORD(dwSel));
    };

    // The editor takes the mouse for the first click and the grid takes it
    // back: the second press is the editor's double click.
    pItem->SetValue(TextValue(L"alpha beta"), FALSE);
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
    // Character 7 of "alpha beta" is the 'e' of "beta", so a double click there selects offsets 6
    // to 10.
    DoubleClickClient(Editor(), charPoint(7));
    EXPECT_TRUE(WaitUntil([&] { return selection() == std::pair(6, 10); }));
    // After the double click the grid has the mouse again.
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
    ASSERT_TRUE(m_grid.EndEditItem(FALSE));

    // With options it goes to the cell, which shows and stores the next.
    pItem->SetValue(TextValue(L"B"), FALSE);
    for (LPCWSTR psz : {L"A", L"B", L"C"})
        pItem->Options().AddTail(psz);
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetCurrentRow(), nullptr));
    // With options, the double click moves the value from B to C instead of selecting a word.
    DoubleClickClient(Editor(), charPoint(0));
    EXPECT_TRUE(WaitUntil([&] { return CellText(m_grid, 2, 1) == L"C"; }));
    EXPECT_EQ(L"C", WindowText(Editor()));
    EXPECT_EQ(1u, Changes());
}

TEST_F(Editing, AMaskedEditorStoresItsTextWhenTheFocusLeavesTheGrid)
{
    // Eight places over an eight-space template.
    Current()->SetMask(L"aaaaaaaa", L"        ", nullptr);
    // The first character opens the editor, and the rest are typed into it once it exists.
    TypeText(L"m");
    ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr; }));
    TypeText(L"ask");
    // Only the start is checked, because the template's spaces may follow the typed text.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Editor()).rfind(L"mask", 0) == 0; }));

    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    // Moving the focus to a separate popup window ends the edit and stores the masked text as one
    // change.
    other.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
    // Only the first four characters are compared, since template padding may follow them.
    EXPECT_EQ(L"mask", std::wstring(Current()->GetTextValue()).substr(0, 4));
    EXPECT_EQ(1u, Changes());
    other.DestroyWindow();
}
