// The colour cell: its text form and the reading of typed text, its square
// on screen and on paper, the masked editor through real keys, and the
// colour pop-up opened and answered with real clicks.
#include "GridInputFixture.h"
#include "grid/VDRGridColorItem.h"
#include "kit/KitColorPopup.h"
#include "kit/KitMaskEdit.h"

#include "support/DialogAnswer.h"
#include "support/ForcedStateGrid.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/RefusedWindows.h"
#include "support/TextValue.h"

#include <string>

namespace
{
// The all-ones COLORREF that a new colour cell holds as its automatic value; it formats as
// "ffffff", the same text as white, and SetColor(kAuto) puts a cell back into the automatic state.
constexpr COLORREF kAuto = static_cast<COLORREF>(-1);

// Each channel is written as two lower-case hex digits, red first; the automatic value gives the
// same six digits as white.
TEST(ColorText, FormatsRedGreenBlueAsSixLowerCaseDigits)
{
    const struct
    {
        COLORREF color;
        LPCWSTR text;
    } cases[] = {{kAuto, L"ffffff"}, {RGB(255, 0, 128), L"ff0080"}, {0, L"000000"}, {RGB(1, 2, 171), L"0102ab"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, VDRFormatColorHex(c.color).GetString()) << c.color;
}

// Fields are read red, green, blue with up to two hex digits each: a field that is missing or
// starts with a non-digit is 0 ("ff" is pure red, "zz" is black), spaces may separate fields ("  1
// 2 3"), "12z456" stops after red, and digits beyond the third field ("0a0b0c0d") are ignored.
TEST(ColorText, ScansUpToThreeHexFieldsRedFirst)
{
    const struct
    {
        LPCWSTR text;
        COLORREF color;
    } cases[] = {
        {L"00ff00", RGB(0, 255, 0)},
        {L"ff", RGB(255, 0, 0)},
        {L"zz", 0},
        {L"", 0},
        {L"ff    ", RGB(255, 0, 0)},
        {L"ABcdEF", RGB(0xab, 0xcd, 0xef)},
        {L"12z456", RGB(0x12, 0, 0)},
        {L"  1 2 3", RGB(0x1, 0x2, 0x3)},
        {L"0a0b0c0d", RGB(10, 11, 12)},
    };
    // Failures name the case by index, since one case's text is empty.
    int nCase = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.color, VDRScanColorHex(c.text)) << "case " << nCase++;
}

// Reads at most 63 characters, enough for the six-digit text the editor holds.
std::wstring WindowText(HWND hwnd)
{
    wchar_t sz[64] = {};
    ::GetWindowTextW(hwnd, sz, 64);
    return sz;
}

// Predicate for CRefusedWindows: matches windows of the "Edit" class, compared without regard to
// case, so only the in-place editor's creation is refused.
bool IsEditClass(HWND hwnd, const CREATESTRUCTW&)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hwnd, szClass, 64);
    return ::lstrcmpiW(szClass, L"Edit") == 0;
}

// Predicate for CRefusedWindows: matches any window created with WS_POPUP, which is how the colour
// pop-up is singled out.
bool IsPopUp(HWND, const CREATESTRUCTW& cs)
{
    return (cs.style & WS_POPUP) != 0;
}

// A grid of three rows: a text column and a colour column.
class ColorCell : public testing::Test
{
protected:
    void SetUp() override
    {
        m_grid.SetColumnItemClass(1, RUNTIME_CLASS(CVDRGridColorItem));
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        CVDRGridColumnsInfo& columns = m_grid.GetColumnsInfo();
        columns.InsertColumn(0, L"Name", 100);
        columns.InsertColumn(1, L"Colour", 140);
        for (int r = 0; r < 3; r++)
        {
            CVDRGridRow* pRow = m_grid.CreateRow(2);
            pRow->GetItem(0)->SetValue(TextValue(L"name"), FALSE);
            m_grid.AddRow(pRow, FALSE);
        }
        // Lays out the rows so that cell, value and button rectangles exist before any click or
        // drawing.
        m_grid.RecalcLayout();
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        // Row 1, column 1 becomes the current cell; it is the cell that Cell() returns in every
        // test.
        m_grid.SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_STEP);
        PumpUntilIdle();
        ASSERT_TRUE(Cell()->IsKindOf(RUNTIME_CLASS(CVDRGridColorItem)));
        // Drops whatever setup sent, so each test counts only its own notifications.
        m_host.m_messages.clear();
    }
    // Leaves no pop-up and no capture behind for the next test. The row check is needed because a
    // test may remove every row, and Cell() would then dereference a null row.
    void TearDown() override
    {
        CVDRGridRow* pRow = m_grid.GetRow(1);
        if (CColorPopup* pPopup = pRow != nullptr ? Cell()->GetColorPopup() : nullptr)
            pPopup->DestroyWindow();
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
    }
    // Looks the cell up again on each call rather than caching it, since rows can be rebuilt or
    // removed.
    CVDRGridColorItem* Cell() { return static_cast<CVDRGridColorItem*>(m_grid.GetRow(1)->GetItem(1)); }
    // Null whenever the cell has no in-place editor, which the tests use to tell whether editing
    // has ended.
    HWND Editor()
    {
        CWnd* pEdit = Cell()->GetEditWnd();
        return pEdit != nullptr ? pEdit->GetSafeHwnd() : nullptr;
    }
    // Counts the VDRM_GRID_ITEM_CHANGED notifications the host has received since its message list
    // was last cleared.
    size_t Changes() const { return m_host.Received(VDRM_GRID_ITEM_CHANGED).size(); }
    // Reads the stored variant as a LONG when it is VT_I4 and gives 0 otherwise; the automatic
    // colour reads back as -1.
    LONG StoredValue()
    {
        const CVDRGridValue value = Cell()->GetValue();
        return value.Get().vt == VT_I4 ? value.Get().lVal : 0;
    }
    // F2 goes to the focused grid; the wait ends only once the editor exists and has the keyboard,
    // so typing that follows reaches it.
    void OpenEditor()
    {
        KeyPress(VK_F2);
        ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr && ::GetFocus() == Editor(); }));
    }
    // A real click on the cell's drop-down button; the pop-up's bar then has
    // the keyboard.
    CKitColorBar& OpenPopup()
    {
        // The button rectangle is in grid client coordinates; an empty one means the cell shows no
        // button and the click would miss.
        const CRect rectButton = Cell()->GetButtonRect();
        EXPECT_FALSE(rectButton.IsRectEmpty());
        ClickClient(m_grid.GetSafeHwnd(), rectButton.CenterPoint());
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                CColorPopup* pPopup = Cell()->GetColorPopup();
                return pPopup != nullptr && ::GetFocus() == pPopup->GetColorBar().GetSafeHwnd();
            }));
        return Cell()->GetColorPopup()->GetColorBar();
    }
    // Clicks the centre of a part of the bar, in the bar's client coordinates; the wait ends when
    // the cell no longer holds a pop-up.
    void ClickAndWaitForClose(CKitColorBar& bar, CRect rectPart)
    {
        ASSERT_FALSE(rectPart.IsRectEmpty());
        ClickClient(bar.GetSafeHwnd(), rectPart.CenterPoint());
        ASSERT_TRUE(WaitUntil([&] { return Cell()->GetColorPopup() == nullptr; }));
    }

    GridHostWindow m_host;
    // A grid whose print state the tests can set directly, as the printing test does.
    CForcedStateGrid m_grid;
};

TEST_F(ColorCell, ANewCellIsAutomaticShowsWhiteTextAndDrawsTheAutomaticColour)
{
    CVDRGridColorItem* pCell = Cell();
    EXPECT_EQ(VT_I4, pCell->GetType());
    EXPECT_EQ(-1, StoredValue());
    EXPECT_EQ(kAuto, pCell->m_crValue);
    EXPECT_FALSE(pCell->m_bSystemColorDialog);
    EXPECT_EQ(GRID_ITEM_HAS_LIST, pCell->GetFlags());
    // The automatic value shows as "ffffff".
    EXPECT_EQ(L"ffffff", std::wstring(pCell->GetDisplayText().GetString()));

    // The square sits at the left of the cell; the text starts past it.
    const CRect rectCell = pCell->GetRect();
    // The square is as wide as the cell is tall, so a 24-pixel-high cell starts its text 24 pixels
    // in.
    EXPECT_EQ(rectCell.left + rectCell.Height(), pCell->GetValueRect().left);
    // An automatic value draws m_crAutomatic; any other value draws itself.
    const struct
    {
        COLORREF value;
        COLORREF automatic;
        COLORREF square;
    } cases[] = {{kAuto, RGB(0, 0, 0), RGB(0, 0, 0)},
                 {kAuto, RGB(0, 0, 255), RGB(0, 0, 255)},
                 {RGB(255, 0, 128), RGB(0, 0, 0), RGB(255, 0, 128)}};
    for (const auto& c : cases)
    {
        // Set before SetColor so the drawing below uses this case's automatic colour.
        pCell->m_crAutomatic = c.automatic;
        pCell->SetColor(c.value);
        EXPECT_EQ(static_cast<LONG>(c.value), StoredValue());
        EXPECT_EQ(c.value, pCell->m_crValue);
        // Pixel (12, 12) is the middle of the 24-pixel square; pixel 2 of the middle row falls on
        // its frame.
        MemoryCanvas canvas(120, 24);
        pCell->DrawValue(canvas.DC(), CRect(0, 0, 120, 24));
        EXPECT_EQ(c.square, canvas.At(12, 12)) << c.value;
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(2, 12)) << "framed in black";
    }
    // The last case left RGB(255, 0, 128) in the cell.
    EXPECT_EQ(L"ff0080", std::wstring(pCell->GetDisplayText().GetString()));

    // A value stored as any cell's (as a virtual row's callback stores it)
    // is the colour shown.
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(RGB(1, 2, 3));
    pCell->SetValue(value, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), pCell->GetColor());
    EXPECT_EQ(L"010203", std::wstring(pCell->GetDisplayText().GetString()));
    EXPECT_EQ(0u, Changes());
}

TEST_F(ColorCell, PrintsTheSquareOutlinedWithTheGridLinePenInsideThePrintedArea)
{
    CVDRGridColorItem* pCell = Cell();
    pCell->SetColor(RGB(0, 128, 255));
    // The grid's vertical line pen gives the colour expected for the square's outline.
    LOGPEN pen{};
    ASSERT_NE(0, ::GetObjectW(m_grid.GetVertLinePen().m_hObject, sizeof pen, &pen));
    CVDRGridPrintInfo& info = m_grid.ForcePrintState().m_Info;
    // With both scales at 2, each scale step is 2 device pixels in the insets described below.
    info.m_nScaleX = 2;
    info.m_nScaleY = 2;

    info.m_rectPrinted.SetRect(0, 0, 200, 40);
    MemoryCanvas canvas(200, 40);
    pCell->PrintValue(canvas.DC(), CRect(0, 0, 200, 40));
    // The square (0, 0, 40, 40) less a scale step all round and one more
    // at the left and top: (4, 4, 38, 38).
    EXPECT_EQ(RGB(0, 128, 255), canvas.At(20, 20));
    EXPECT_EQ(pen.lopnColor, canvas.At(38, 20));
    EXPECT_EQ(pen.lopnColor, canvas.At(20, 4));
    // The canvas starts white, so white marks pixels the print left untouched.
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(2, 2));

    // Outside the printed area nothing is filled.
    info.m_rectPrinted.SetRect(100, 0, 200, 40);
    MemoryCanvas clipped(200, 40);
    pCell->PrintValue(clipped.DC(), CRect(0, 0, 200, 40));
    EXPECT_EQ(RGB(255, 255, 255), clipped.At(20, 20));
}

TEST_F(ColorCell, TypedDigitsAreStoredWithOneNotificationAndTheShownTextWithNone)
{
    OpenEditor();
    CWnd* pEdit = Cell()->GetEditWnd();
    // The in-place editor is the kit's masked edit, not a plain edit box.
    EXPECT_NE(nullptr, dynamic_cast<CKitMaskEdit*>(pEdit));
    EXPECT_EQ(L"ffffff", WindowText(Editor()));
    CRect rectEdit;
    pEdit->GetWindowRect(&rectEdit);
    m_grid.ScreenToClient(&rectEdit);
    const CRect rectCell = Cell()->GetRect();
    // The editor starts past the square (allowing for the grid's edit margin) and ends before the
    // drop-down button.
    EXPECT_GT(rectEdit.left, rectCell.left + rectCell.Height() - m_grid.GetEditLeftMargin());
    EXPECT_LT(rectEdit.right, Cell()->GetButtonRect().left);

    TypeText(L"00ff00");
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Editor()) == L"00ff00"; }));
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
    EXPECT_EQ(RGB(0, 255, 0), Cell()->GetColor());
    EXPECT_EQ(static_cast<LONG>(RGB(0, 255, 0)), StoredValue());
    EXPECT_EQ(RGB(0, 255, 0), Cell()->m_crValue);
    // Exactly one notification, naming row 1 and column 1.
    ASSERT_EQ(1u, Changes());
    const CVDRGridItemChangeInfo info = m_host.Received(VDRM_GRID_ITEM_CHANGED)[0].change;
    EXPECT_EQ(1, info.nRow);
    EXPECT_EQ(1, info.nColumn);

    // Reopening shows the stored colour, and Enter on unchanged text sends no second notification.
    OpenEditor();
    EXPECT_EQ(L"00ff00", WindowText(Editor()));
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
    EXPECT_EQ(1u, Changes());
}

// Enter on the unchanged "ffffff" keeps the automatic value rather than storing white, so the
// stored value stays -1.
TEST_F(ColorCell, EnterOnTheShownTextKeepsTheAutomaticColour)
{
    OpenEditor();
    EXPECT_EQ(L"ffffff", WindowText(Editor()));
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
    EXPECT_EQ(kAuto, Cell()->GetColor());
    EXPECT_EQ(-1, StoredValue());
    EXPECT_EQ(0u, Changes());
}

// With editing disallowed the editor still opens and takes typing, but Enter closes it without
// storing anything.
TEST_F(ColorCell, WithEditingDisallowedEnterKeepsTheColourAndCloses)
{
    Cell()->SetColor(RGB(10, 20, 30));
    m_grid.AllowEdit(FALSE);
    OpenEditor();
    TypeText(L"00ff00");
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Editor()) == L"00ff00"; }));
    KeyPress(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
    // Editing is turned back on only after the editor has closed, so the checks below see only
    // what that Enter did.
    m_grid.AllowEdit(TRUE);
    EXPECT_EQ(RGB(10, 20, 30), Cell()->GetColor());
    EXPECT_EQ(0u, Changes());
}

// Three palette colours in three columns; setting the automatic label gives the bar an automatic
// button (the Esc test, with no labels set, finds no automatic or other-colours button).
TEST_F(ColorCell, APickFromThePopupIsStoredWithOneNotificationPerChange)
{
    CVDRGridColorItem* pCell = Cell();
    pCell->m_arrPalette.Add(RGB(255, 0, 0));
    pCell->m_arrPalette.Add(RGB(0, 128, 0));
    pCell->m_arrPalette.Add(RGB(0, 0, 255));
    pCell->m_nPaletteColumns = 3;
    pCell->m_strAutoLabel = L"Automatic";
    pCell->m_strOtherLabel = L"More colours";

    const int kAutomaticButton = -1;
    const struct
    {
        COLORREF before;
        int nPart; // a palette index or the automatic button
        COLORREF after;
        size_t nChanges;
    } cases[] = {
        {kAuto, 1, RGB(0, 128, 0), 1},
        {RGB(0, 0, 255), kAutomaticButton, kAuto, 1},
        {RGB(0, 128, 0), 1, RGB(0, 128, 0), 0},
        {kAuto, kAutomaticButton, kAuto, 0},
    };
    // A pick that differs from the cell's colour sends one notification; picking the colour
    // already held, or automatic on an automatic cell, sends none.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.before << " part " << c.nPart);
        // Set before the messages are cleared, so SetColor's own effects are not counted.
        pCell->SetColor(c.before);
        m_host.m_messages.clear();
        CKitColorBar& bar = OpenPopup();
        // The button is drawn pressed for as long as the pop-up is open.
        EXPECT_TRUE(pCell->IsButtonPressed());
        // The editor stays open while the pop-up has the focus.
        ASSERT_NE(nullptr, Editor());
        EXPECT_EQ(3, bar.GetColorCount());
        ClickAndWaitForClose(bar, c.nPart == kAutomaticButton ? bar.GetAutomaticRect() : bar.GetColorRect(c.nPart));
        EXPECT_EQ(c.after, pCell->GetColor());
        EXPECT_EQ(static_cast<LONG>(c.after), StoredValue());
        EXPECT_EQ(c.after, pCell->m_crValue);
        EXPECT_EQ(c.nChanges, Changes());
        EXPECT_FALSE(pCell->IsButtonPressed());
        ASSERT_NE(nullptr, Editor());
        // The editor's text follows the pick, in the same six-digit form as the formatter.
        EXPECT_EQ(std::wstring(VDRFormatColorHex(c.after).GetString()), WindowText(Editor()));
        EXPECT_TRUE(WaitUntil([&] { return ::GetFocus() == Editor(); }));

        // Enter then stores nothing more: an automatic pick stays automatic.
        KeyPress(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }));
        EXPECT_EQ(c.after, pCell->GetColor());
        EXPECT_EQ(c.nChanges, Changes());
    }
}

// No labels are set here, so the bar has neither an automatic nor an other-colours button.
TEST_F(ColorCell, EscClosesThePopupAndTheEditorKeepsTheFocus)
{
    Cell()->SetColor(RGB(1, 2, 3));
    CKitColorBar& bar = OpenPopup();
    EXPECT_TRUE(bar.GetAutomaticRect().IsRectEmpty());
    EXPECT_TRUE(bar.GetOtherRect().IsRectEmpty());
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return Cell()->GetColorPopup() == nullptr; }));
    EXPECT_FALSE(Cell()->IsButtonPressed());
    ASSERT_NE(nullptr, Editor());
    EXPECT_TRUE(WaitUntil([&] { return ::GetFocus() == Editor(); }));
    EXPECT_EQ(RGB(1, 2, 3), Cell()->GetColor());
    EXPECT_EQ(0u, Changes());
}

TEST_F(ColorCell, AfterThePopupClosedAPressOnAnotherWindowStoresTheTypedColour)
{
    // A host button beside the grid: a click on it counts under this id.
    const int kBesideId = 77;
    const HWND hBeside = m_host.AddButtonBeside(m_grid, kBesideId);
    Cell()->m_arrPalette.Add(RGB(0, 128, 0));
    Cell()->m_nPaletteColumns = 1;
    const struct
    {
        const char* name;
        bool bPick;
    } cases[] = {{"closed by Esc", false}, {"closed by a pick", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts again from the grid having the focus.
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        Cell()->SetColor(RGB(1, 2, 3));
        m_host.m_messages.clear();
        CKitColorBar& bar = OpenPopup();
        if (c.bPick)
            ClickAndWaitForClose(bar, bar.GetColorRect(0));
        else
        {
            KeyPress(VK_ESCAPE);
            ASSERT_TRUE(WaitUntil([&] { return Cell()->GetColorPopup() == nullptr; }));
        }
        ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr && ::GetFocus() == Editor(); }));
        // After the pop-up closes, either way, the grid holds the mouse capture while the editor
        // is open.
        EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());
        // Home puts the caret at the start, so the six typed digits give "0000ff".
        KeyPress(VK_HOME);
        TypeText(L"0000ff");
        ASSERT_TRUE(WaitUntil([&] { return WindowText(Editor()) == L"0000ff"; }));

        RECT rect{};
        ::GetClientRect(hBeside, &rect);
        // The press lands on another window while the grid holds the capture; the typed colour
        // must be stored and the button must still get its click.
        ClickClient(hBeside, POINT{rect.right / 2, rect.bottom / 2});
        EXPECT_TRUE(WaitUntil([&] { return m_host.ClicksOf(kBesideId) == 1; }));
        EXPECT_EQ(nullptr, Editor());
        EXPECT_EQ(RGB(0, 0, 255), Cell()->GetColor());
    }
}

TEST_F(ColorCell, APopupClosedAfterTheCurrentCellMovedLeavesNoPointerToIt)
{
    CVDRGridColorItem* pOpener = Cell();
    // The bar's parent is the pop-up window itself; its handle lets the test wait for it to be
    // destroyed.
    const HWND hPopup = OpenPopup().GetParent()->GetSafeHwnd();
    // The owner moves the current cell while the pop-up is open.
    m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hPopup); }));
    // The cell that opened the pop-up drops its pointer even though it is no longer the current
    // cell.
    EXPECT_EQ(nullptr, pOpener->GetColorPopup());
    // The cell goes with its row; nothing is left to close twice.
    m_grid.RemoveAllRows();
    PumpUntilIdle();
    EXPECT_EQ(0u, Changes());
}

TEST_F(ColorCell, TheOtherColoursButtonOpensTheSystemDialogAndCancelChangesNothing)
{
    Cell()->SetColor(RGB(1, 2, 3));
    Cell()->m_strOtherLabel = L"More colours";
    // The kit has no colour dialog of its own: the switch reaches the
    // pop-up, and the system's dialog opens whichever way it is set.
    for (const BOOL bSystem : {FALSE, TRUE})
    {
        SCOPED_TRACE(bSystem ? "system dialog asked for" : "the kit's own dialog asked for");
        Cell()->m_bSystemColorDialog = bSystem;
        CKitColorBar& bar = OpenPopup();
        EXPECT_EQ(bSystem, bar.IsSystemDialogAsked());
        const HWND hBar = bar.GetSafeHwnd();
        // Armed before the click, so that it can answer the window titled "Color" with IDCANCEL
        // when the window appears.
        CDialogAnswer answer(L"Color", 0, IDCANCEL);
        ClickClient(hBar, bar.GetOtherRect().CenterPoint());
        EXPECT_TRUE(answer.Found());
        // Cancelled: the pop-up stays for another choice.
        ASSERT_TRUE(WaitUntil([&] { return ::GetFocus() == hBar; }));
        EXPECT_NE(nullptr, Cell()->GetColorPopup());
        EXPECT_EQ(RGB(1, 2, 3), Cell()->GetColor());
        EXPECT_EQ(0u, Changes());
        KeyPress(VK_ESCAPE);
        ASSERT_TRUE(WaitUntil([&] { return Cell()->GetColorPopup() == nullptr; }));
    }
}

// The first block refuses the editor: BeginEditItem fails and neither the cell nor its row is left
// in editing. The second block refuses the pop-up: the click on the button still opens the editor,
// but no pop-up is held, the button is not pressed and nothing is stored.
TEST_F(ColorCell, AnEditorOrPopupThatCannotBeMadeLeavesNothingOpen)
{
    {
        CRefusedWindows refused(&IsEditClass);
        EXPECT_FALSE(m_grid.BeginEditItem(m_grid.GetRow(1), nullptr));
        EXPECT_EQ(nullptr, Editor());
        EXPECT_FALSE(Cell()->IsEditing());
        EXPECT_FALSE(m_grid.GetRow(1)->IsInPlaceEditing());
    }
    {
        CRefusedWindows refused(&IsPopUp);
        ClickClient(m_grid.GetSafeHwnd(), Cell()->GetButtonRect().CenterPoint());
        ASSERT_TRUE(WaitUntil([&] { return Editor() != nullptr; }));
        PumpUntilIdle();
        EXPECT_EQ(nullptr, Cell()->GetColorPopup());
        EXPECT_FALSE(Cell()->IsButtonPressed());
        EXPECT_EQ(0u, Changes());
    }
}
} // namespace
