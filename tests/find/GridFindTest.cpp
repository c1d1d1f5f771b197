// Comparing cell texts, the three searches with their wrap rule, and
// replacing, on a windowed grid.
#include "FindFixture.h"

#include "app/CellTextMatch.h"

struct MatchCase
{
    const wchar_t* find;
    const wchar_t* cell;
    BOOL bMatchCase;
    BOOL bMatchCell;
    BOOL expected;
};

TEST(MatchCellText, ComparesPartsOrWholeCellsWithOrWithoutCase)
{
    const MatchCase cases[] = {
        {L"b", L"abc", FALSE, FALSE, TRUE},
        {L"B", L"abc", FALSE, FALSE, TRUE},
        {L"B", L"abc", TRUE, FALSE, FALSE},
        {L"ABC", L"abc", FALSE, TRUE, TRUE},
        {L"ABC", L"abcd", FALSE, TRUE, FALSE},
        {L"ABC", L"abcd", FALSE, FALSE, TRUE},
        {L"abc", L"abc", TRUE, TRUE, TRUE},
        {L"abcd", L"abc", FALSE, FALSE, FALSE},
        {L"x", L"abc", FALSE, FALSE, FALSE},
        // Every letter the system knows folds, not only ASCII.
        {L"\u00C9", L"caf\u00E9", FALSE, FALSE, TRUE},
        {L"\u00C9", L"\u00E9", FALSE, TRUE, TRUE},
        {L"\u00C9", L"\u00E9", TRUE, TRUE, FALSE},
        {L"\u041F\u0420\u0418\u0412\u0415\u0422", L"\u043F\u0440\u0438\u0432\u0435\u0442", FALSE, TRUE, TRUE},
        {L"\u03A9", L"x\u03C9y", FALSE, FALSE, TRUE},
        {L"CAF\u00C9", L"Caf\u00E9 au lait", FALSE, FALSE, TRUE},
        // An empty text occurs in every cell, and equals only an empty one.
        {L"", L"abc", FALSE, FALSE, TRUE},
        {L"", L"", FALSE, TRUE, TRUE},
        {L"", L"abc", FALSE, TRUE, FALSE},
    };
    for (const MatchCase& c : cases)
    {
        EXPECT_EQ(c.expected, CTarvixGridCtrl::MatchCellText(c.find, c.cell, c.bMatchCase, c.bMatchCell))
            << "find " << testing::PrintToString(std::wstring(c.find)) << " in "
            << testing::PrintToString(std::wstring(c.cell)) << " case " << c.bMatchCase << " cell " << c.bMatchCell;
    }
}

TEST(MatchCellText, FoldingKeepsTheLength)
{
    EXPECT_EQ(L"caf\u00E9 \u00E0 \u03C9", FoldCellTextCase(L"CAF\u00C9 \u00C0 \u03A9"));
}

TEST(ReplaceInCellText, ReplacesLeftToRightWithoutOverlapsAndWithCase)
{
    struct
    {
        const wchar_t* text;
        const wchar_t* find;
        const wchar_t* replacement;
        const wchar_t* result; // nullptr: nothing to replace
    } const cases[] = {
        {L"banana", L"an", L"AN", L"bANANa"}, {L"aaa", L"aa", L"X", L"Xa"},  {L"abc", L"abc", L"", L""},
        {L"a.a", L"a", L"aa", L"aa.aa"},      {L"ABC", L"b", L"x", nullptr}, {L"abc", L"", L"x", nullptr},
        {L"", L"a", L"x", nullptr},
    };
    for (const auto& c : cases)
    {
        std::wstring result = L"untouched";
        const bool bReplaced = ReplaceInCellText(c.text, c.find, c.replacement, result);
        EXPECT_EQ(c.result != nullptr, bReplaced) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(c.result != nullptr ? c.result : L"untouched", result)
            << testing::PrintToString(std::wstring(c.text));
    }
}

using GridFind = FindFixture;

TEST_F(GridFind, StartsAfterTheCurrentCellAndWrapsOnce)
{
    Fill({L"a,b,c", L"d,e,f", L"g,b,h"});
    MakeCurrent(0, 1);
    EXPECT_TRUE(m_pGrid->FindAll(L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(2, 1), Current());
    EXPECT_TRUE(m_pGrid->IsColumnSelected(1));

    s_status.clear();
    EXPECT_TRUE(m_pGrid->FindAll(L"B", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Passed the end of the grid"}), s_status);

    // With case, 'B' is nowhere: the search ends at the current cell.
    s_status.clear();
    EXPECT_FALSE(m_pGrid->FindAll(L"B", TRUE, TRUE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    ASSERT_FALSE(s_status.empty());
    EXPECT_EQ(L"Cannot find \"B\"", s_status.back());
}

TEST_F(GridFind, ALoneMatchInTheCurrentCellIsFoundAgainLast)
{
    Fill({L"x,b,x", L"x,x,x"});
    MakeCurrent(0, 1);
    s_status.clear();
    EXPECT_TRUE(m_pGrid->FindAll(L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    EXPECT_EQ(L"Passed the end of the grid", s_status.back());
}

TEST_F(GridFind, AWholeRowCurrentAndNoMatchEndsAfterOneWrap)
{
    Fill({L"a,b", L"c,d", L"e,f"});
    m_pGrid->SelectCells(CVDRGridItemRef(1, -1), 0x88, TRUE);
    s_status.clear();
    EXPECT_FALSE(m_pGrid->FindAll(L"zz", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Passed the end of the grid", L"Cannot find \"zz\""}), s_status);
}

TEST_F(GridFind, WithoutACurrentCellRunsFromTheStartWithoutWrap)
{
    Fill({L"b,x", L"x,b"});
    s_status.clear();
    EXPECT_TRUE(m_pGrid->FindAll(L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 0), Current());
    EXPECT_EQ(std::vector<std::wstring>{L""}, s_status);
}

TEST_F(GridFind, EmptyTextFindsTheNextCellOrTheNextEmptyCell)
{
    Fill({L"a,b,,c"});
    MakeCurrent(0, 0);
    EXPECT_TRUE(m_pGrid->FindAll(L"", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    EXPECT_TRUE(m_pGrid->FindAll(L"", TRUE, FALSE, TRUE));
    EXPECT_EQ(CVDRGridItemRef(0, 2), Current());
}

TEST_F(GridFind, RowAndColumnScopesSearchTheirLineOnly)
{
    Fill({L"b,x,b", L"x,b,x", L"b,b,x"});

    // The current cell lies outside row 1: the row is searched from its start.
    MakeCurrent(0, 0);
    EXPECT_TRUE(m_pGrid->FindInRow(1, L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(1, 1), Current());
    // Now it lies in it: the only other match is itself, after one wrap.
    EXPECT_TRUE(m_pGrid->FindInRow(1, L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(1, 1), Current());

    MakeCurrent(0, 0);
    EXPECT_TRUE(m_pGrid->FindInColumn(0, L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(2, 0), Current());
    EXPECT_TRUE(m_pGrid->FindInColumn(0, L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 0), Current());
    EXPECT_FALSE(m_pGrid->FindInColumn(0, L"q", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
}

TEST_F(GridFind, ALineThatDoesNotExistLeavesTheSelection)
{
    Fill({L"a,b", L"c,d"});
    MakeCurrent(1, 1);
    for (int nLine : {-1, 2, 7})
    {
        EXPECT_FALSE(m_pGrid->FindInRow(nLine, L"a", TRUE, FALSE, FALSE)) << nLine;
        EXPECT_FALSE(m_pGrid->FindInColumn(nLine, L"a", TRUE, FALSE, FALSE)) << nLine;
        EXPECT_EQ(CVDRGridItemRef(1, 1), Current()) << nLine;
    }
    EXPECT_FALSE(m_pGrid->Find(CGridFindScope{3, 0, 0}, L"a", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(1, 1), Current());
}

TEST_F(GridFind, ReplaceAllOfAByAaEndsWithEveryAWordDoubledOnce)
{
    Fill({L"a,ba,c", L"aa,x,A", L"y,a a,z"});
    MakeCurrent(1, 1);
    s_status.clear();
    EXPECT_EQ(5, m_pGrid->ReplaceAll(CGridFindScope{FindScopeAllFields, 0, 0}, L"a", L"aa", FALSE, FALSE));
    // 'A' matches without case but is replaced with case: it stays.
    EXPECT_EQ((std::vector<std::wstring>{L"aa,baa,c", L"aaaa,x,A", L"y,aa aa,z"}), Lines());
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    EXPECT_TRUE(m_pGrid->GetSelectionRanges().IsEmpty());
    ASSERT_FALSE(s_status.empty());
    EXPECT_EQ(L"Cannot find \"a\"", s_status.back());
}

TEST_F(GridFind, ReplaceAllKeepsToItsScope)
{
    Fill({L"a,a,a", L"a,a,a", L"a,a,a"});
    EXPECT_EQ(3, m_pGrid->ReplaceAll(CGridFindScope{FindScopeRow, 1, 0}, L"a", L"r", TRUE, FALSE));
    EXPECT_EQ(2, m_pGrid->ReplaceAll(CGridFindScope{FindScopeColumn, 0, 2}, L"a", L"c", TRUE, TRUE));
    EXPECT_EQ((std::vector<std::wstring>{L"a,a,c", L"r,r,r", L"a,a,c"}), Lines());
    EXPECT_EQ(0, m_pGrid->ReplaceAll(CGridFindScope{FindScopeRow, 9, 0}, L"a", L"r", TRUE, FALSE));
}

struct ReplaceOneCase
{
    CVDRGridItemRef current; // (r, -1): the whole row
    CGridFindScope scope;
    const wchar_t* find;
    BOOL bMatchCase;
    BOOL bMatchCell;
    BOOL expected;
    const wchar_t* row0; // row 0 afterwards
};

TEST_F(GridFind, ReplaceInTheCurrentCellOnlyWhenItIsAMatchInTheScope)
{
    const CGridFindScope all{FindScopeAllFields, 0, 0};
    const ReplaceOneCase cases[] = {
        {{-1, -1}, all, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        {{0, -1}, all, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        {{0, 0}, all, L"a", FALSE, FALSE, TRUE, L"cbcb,xa,Ab"},
        {{0, 0}, all, L"q", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        // Whole cell: 'xa' is no match for 'a'.
        {{0, 1}, all, L"a", FALSE, TRUE, FALSE, L"abab,xa,Ab"},
        {{0, 1}, all, L"xa", FALSE, TRUE, TRUE, L"abab,c,Ab"},
        // Found without case, replaced with case: 'A' stays.
        {{0, 2}, all, L"a", FALSE, FALSE, TRUE, L"abab,xa,Ab"},
        {{0, 2}, all, L"a", TRUE, FALSE, FALSE, L"abab,xa,Ab"},
        // The scope's row or column only.
        {{0, 0}, CGridFindScope{FindScopeRow, 1, 0}, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        {{0, 0}, CGridFindScope{FindScopeRow, 0, 0}, L"a", FALSE, FALSE, TRUE, L"cbcb,xa,Ab"},
        {{0, 0}, CGridFindScope{FindScopeColumn, 0, 1}, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        {{0, 1}, CGridFindScope{FindScopeColumn, 0, 1}, L"a", FALSE, FALSE, TRUE, L"abab,xc,Ab"},
        {{0, 0}, CGridFindScope{3, 0, 0}, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
    };
    for (const ReplaceOneCase& c : cases)
    {
        m_pGrid->RemoveAllRows();
        m_pGrid->RemoveAllColumns();
        Fill({L"abab,xa,Ab", L"b,y,z"});
        if (c.current.m_nRow >= 0)
            m_pGrid->SelectCells(c.current, c.current.m_nColumn < 0 ? 0x88 : GSEL_NEW | GSEL_STEP, TRUE);
        EXPECT_EQ(c.expected, m_pGrid->ReplaceInCurrentItem(c.scope, c.find, L"c", c.bMatchCase, c.bMatchCell))
            << c.current.m_nRow << "," << c.current.m_nColumn << " scope " << c.scope.nScope << " "
            << testing::PrintToString(std::wstring(c.find));
        EXPECT_EQ((std::vector<std::wstring>{c.row0, L"b,y,z"}), Lines())
            << c.current.m_nRow << "," << c.current.m_nColumn << " scope " << c.scope.nScope << " "
            << testing::PrintToString(std::wstring(c.find));
    }
}
