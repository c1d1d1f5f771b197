// The find history box: order, length, trimming, the registry section and
// completion with real keys.
#include "app/HistoryCombo.h"

#include "support/Input.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// SetRegistryKey gets this name, and kKey is the matching key under HKEY_CURRENT_USER where the
// FindHistory section is written.
const wchar_t kCompany[] = L"Tarvix History Tests";
const wchar_t kKey[] = L"Software\\Tarvix History Tests";
const wchar_t kSection[] = L"FindHistory";

class HistoryComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SHDeleteKeyW(HKEY_CURRENT_USER, kKey);
        m_app.SetRegistryKey(kCompany);
        HWND hHost = ::CreateWindowExW(0, L"STATIC", L"history", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                       nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, hHost);
        // The host passes the box's notifications back to it.
        ASSERT_TRUE(m_host.SubclassWindow(hHost));
        // As a dialog template makes it: sorted, which the box must undo.
        HWND hCombo = ::CreateWindowExW(
            0, L"COMBOBOX", L"",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT, 10, 10, 200,
            150, hHost, reinterpret_cast<HMENU>(1042), ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, hCombo);
        // The box is subclassed after the host, so the host's reflected notifications reach
        // CHistoryCombo.
        ASSERT_TRUE(m_combo.SubclassWindow(hCombo));
    }

    void TearDown() override
    {
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
        ::SHDeleteKeyW(HKEY_CURRENT_USER, kKey);
    }

    std::vector<std::wstring> Entries() const
    {
        std::vector<std::wstring> entries;
        for (int i = 0; i < m_combo.GetCount(); ++i)
        {
            CString str;
            m_combo.GetLBText(i, str);
            entries.emplace_back(str.GetString());
        }
        return entries;
    }

    std::wstring BoxText() const
    {
        CString str;
        m_combo.GetWindowText(str);
        return str.GetString();
    }

    std::wstring Stored(LPCWSTR pszName) { return m_app.GetProfileString(kSection, pszName, L"<none>").GetString(); }

    // Values are named Find0, Find1 and so on in order, as ReadHistory with the prefix "Find"
    // reads them.
    void Store(std::initializer_list<const wchar_t*> entries)
    {
        int i = 0;
        for (const wchar_t* psz : entries)
            m_app.WriteProfileString(kSection, (L"Find" + std::to_wstring(i++)).c_str(), psz);
    }

    CWinApp m_app{L"History App"};
    CWnd m_host;
    CHistoryCombo m_combo;
};

} // namespace

TEST_F(HistoryComboTest, AddingPutsTheTextOnTopOnceAndKeepsTen)
{
    Store({L"x", L"ABC", L"y"});
    m_combo.ReadHistory(L"Find");
    EXPECT_EQ((std::vector<std::wstring>{L"x", L"ABC", L"y"}), Entries());
    // "abc" replaces the stored "ABC": duplicates are matched without case. The new text goes to
    // index 0 and becomes the box text.
    EXPECT_EQ(0, m_combo.AddToHistory(L"abc"));
    EXPECT_EQ((std::vector<std::wstring>{L"abc", L"x", L"y"}), Entries());
    EXPECT_EQ(L"abc", BoxText());

    // Three entries plus seven more makes ten, the most the list keeps.
    for (int i = 0; i < 7; ++i)
        m_combo.AddToHistory((L"n" + std::to_wstring(i)).c_str());
    ASSERT_EQ(10u, Entries().size());
    EXPECT_EQ(L"y", Entries().back());
    // The eleventh drops the oldest.
    m_combo.AddToHistory(L"eleventh");
    ASSERT_EQ(10u, Entries().size());
    EXPECT_EQ(L"eleventh", Entries().front());
    EXPECT_EQ(L"x", Entries().back());
}

TEST_F(HistoryComboTest, BlanksAreTrimmedAndABlankTextIsNeverStored)
{
    m_combo.ReadHistory(L"Find");
    EXPECT_EQ(0, m_combo.AddToHistory(L" abc "));
    // A text of blanks only, or an empty text, is refused with CB_ERR and adds nothing.
    EXPECT_EQ(CB_ERR, m_combo.AddToHistory(L"   "));
    EXPECT_EQ(CB_ERR, m_combo.AddToHistory(L""));
    EXPECT_EQ(std::vector<std::wstring>{L"abc"}, Entries());

    // A blank box text is not committed either: the stored list stays whole.
    m_combo.SetWindowText(L"  ");
    m_combo.WriteHistory();
    EXPECT_EQ(L"abc", Stored(L"Find0"));
    EXPECT_EQ(L"<none>", Stored(L"Find1"));
    m_combo.ReadHistory(L"Find");
    EXPECT_EQ(std::vector<std::wstring>{L"abc"}, Entries());
}

TEST_F(HistoryComboTest, ReadingStopsAtAGapAndCleaningUpStopsThere)
{
    m_app.WriteProfileString(kSection, L"Find0", L"first");
    m_app.WriteProfileString(kSection, L"Find2", L"third");
    m_combo.ReadHistory(L"Find");
    // Find1 is missing, so reading stops after Find0 and "third" is never loaded.
    EXPECT_EQ(std::vector<std::wstring>{L"first"}, Entries());
    m_combo.WriteHistory();
    EXPECT_EQ(L"first", Stored(L"Find0"));
    // "third" survives WriteHistory because removing stale values stops at the first missing name.
    EXPECT_EQ(L"third", Stored(L"Find2"));
}

TEST_F(HistoryComboTest, WritingFewerEntriesDeletesTheStaleOnes)
{
    Store({L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"});
    m_combo.ReadHistory(L"Find");
    // Entries are deleted from the highest index down, so each index still names the entry it did
    // when the list was read. This leaves "a" to "e".
    for (int i = 7; i >= 5; --i)
        m_combo.DeleteString(static_cast<UINT>(i));
    m_combo.SetWindowText(L"a");
    m_combo.WriteHistory();
    EXPECT_EQ(L"a", Stored(L"Find0"));
    EXPECT_EQ(L"e", Stored(L"Find4"));
    for (LPCWSTR psz : {L"Find5", L"Find6", L"Find7"})
        EXPECT_EQ(L"<none>", Stored(psz)) << testing::PrintToString(std::wstring(psz));
    // The value named by the bare prefix holds the box text.
    EXPECT_EQ(L"a", Stored(L"Find"));
}

TEST_F(HistoryComboTest, MostRecentFirstSurvivesTheRoundTrip)
{
    m_combo.ReadHistory(L"Replace");
    for (LPCWSTR psz : {L"alpha", L"zeta", L"mid"})
        m_combo.AddToHistory(psz);
    m_combo.SetWindowText(L"typed");
    m_combo.WriteHistory();

    m_combo.ResetContent();
    m_combo.SetWindowText(L"");
    // ReadHistory returns the stored box text. The typed text was committed to the top on writing,
    // above the added entries, most recent first.
    EXPECT_EQ(L"typed", std::wstring(m_combo.ReadHistory(L"Replace").GetString()));
    // Not sorted, although the box was made with CBS_SORT.
    EXPECT_EQ((std::vector<std::wstring>{L"typed", L"mid", L"zeta", L"alpha"}), Entries());
    EXPECT_EQ(L"typed", BoxText());
    // The "Replace" prefix keeps this history apart from the Find values.
    EXPECT_EQ(L"<none>", Stored(L"Find0"));
}

TEST_F(HistoryComboTest, ABoxItMakesSortsOnlyWhenSortingIsAllowed)
{
    for (const BOOL bAllowSort : {FALSE, TRUE})
    {
        SCOPED_TRACE(bAllowSort);
        CHistoryCombo combo;
        combo.m_bAllowSort = bAllowSort;
        ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN | CBS_SORT, CRect(10, 40, 200, 150), &m_host, 1043));
        // CBS_SORT stays in the style only when m_bAllowSort is set, which decides whether the
        // added strings come back sorted.
        EXPECT_EQ(bAllowSort, (combo.GetStyle() & CBS_SORT) != 0);
        combo.AddString(L"zeta");
        combo.AddString(L"alpha");
        CString strFirst;
        combo.GetLBText(0, strFirst);
        EXPECT_EQ(CString(bAllowSort ? L"alpha" : L"zeta"), strFirst);
        combo.DestroyWindow();
    }
}

TEST_F(HistoryComboTest, TypingCompletesFromTheListAndBackspaceDoesNot)
{
    Store({L"xyz", L"abcd"});
    m_combo.ReadHistory(L"Find");
    m_combo.SetWindowText(L"");
    ::SetForegroundWindow(m_host.GetSafeHwnd());
    m_combo.SetFocus();
    PumpUntilIdle();

    TypeText(L"ab");
    EXPECT_EQ(L"abcd", BoxText());
    // "ab" is completed to "abcd", with "cd" selected, so the next typed key replaces the
    // completion.
    const DWORD dwSel = m_combo.GetEditSel();
    EXPECT_EQ(2, LOWORD(dwSel));
    EXPECT_EQ(4, HIWORD(dwSel));

    // Backspace removes the selected completion and does not complete again.
    KeyPress(VK_BACK);
    EXPECT_EQ(L"ab", BoxText());

    m_combo.SetWindowText(L"");
    // No entry starts with 'q', so the text stays as typed, with the caret at 1 and nothing
    // selected.
    TypeText(L"q");
    EXPECT_EQ(L"q", BoxText());
    const DWORD dwCaret = m_combo.GetEditSel();
    EXPECT_EQ(1, LOWORD(dwCaret));
    EXPECT_EQ(1, HIWORD(dwCaret));
}

TEST_F(HistoryComboTest, AnArchiveCarriesTheListAndTheText)
{
    m_combo.ReadHistory(L"Find");
    for (LPCWSTR psz : {L"b", L"a"})
        m_combo.AddToHistory(psz);
    m_combo.SetWindowText(L"typed");
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        m_combo.Serialize(ar);
        ar.Close();
    }
    m_combo.ResetContent();
    m_combo.SetWindowText(L"");
    mem.SeekToBegin();
    {
        CArchive ar(&mem, CArchive::load);
        m_combo.Serialize(ar);
    }
    // The box text comes back at the top, followed by the entries, most recent first.
    EXPECT_EQ((std::vector<std::wstring>{L"typed", L"a", L"b"}), Entries());
    EXPECT_EQ(L"typed", BoxText());
}

TEST(HistoryComboClass, ItsRunTimeClassMakesBoxesThatStoreThemselves)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CHistoryCombo);
    EXPECT_STREQ("CHistoryCombo", pClass->m_lpszClassName);
    EXPECT_EQ(0u, pClass->m_wSchema);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CComboBox)));
    EXPECT_EQ(pClass, pObject->GetRuntimeClass());
    EXPECT_TRUE(pObject->IsSerializable());
}
