// Comparing cell texts, the three searches with their wrap rule, and
// replacing, on a windowed grid.
#include "FindFixture.h"

#include "app/CellTextMatch.h"

#include <utility>

// One row of the MatchCellText table: the search text, the cell text, the case and whole-cell
// flags, and the expected result.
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
        // The message names both texts and both flags, so a failing row can be told apart from the
        // others.
        EXPECT_EQ(c.expected, CTarvixGridCtrl::MatchCellText(c.find, c.cell, c.bMatchCase, c.bMatchCell))
            << "find " << testing::PrintToString(std::wstring(c.find)) << " in "
            << testing::PrintToString(std::wstring(c.cell)) << " case " << c.bMatchCase << " cell " << c.bMatchCell;
    }
}

TEST(MatchCellText, FoldingKeepsTheLength)
{
    // Each input character maps to exactly one output character, so the expected text has the same
    // length as the input.
    EXPECT_EQ(L"caf\u00E9 \u00E0 \u03C9", FoldCellTextCase(L"CAF\u00C9 \u00C0 \u03A9"));
}

// Every letter A to Z folds to its small letter in what is found and in
// what is replaced, and the signs on either side of both ranges ('@' '['
// and '`' '{') stay as they are.
TEST(CellTextMatcher, FoldsEveryLetterFromAToZAndNothingBesideThem)
{
    for (wchar_t chUpper = L'A'; chUpper <= L'Z'; ++chUpper)
    {
        // Each small letter lies 32 above its capital, so 'Q' (0x51) gives 'q' (0x71).
        const wchar_t chLower = static_cast<wchar_t>(chUpper + (L'a' - L'A'));
        const std::wstring upper(1, chUpper);
        const std::wstring lower(1, chLower);
        for (bool bMatchCell : {false, true})
        {
            // Without case the match holds in both directions and for part or whole cell. With
            // case, a small search text never matches a capital.
            EXPECT_TRUE(CCellTextMatcher(lower, false, bMatchCell).Matches(upper)) << static_cast<char>(chUpper);
            EXPECT_TRUE(CCellTextMatcher(upper, false, bMatchCell).Matches(lower)) << static_cast<char>(chUpper);
            EXPECT_FALSE(CCellTextMatcher(lower, true, bMatchCell).Matches(upper)) << static_cast<char>(chUpper);
        }
        std::wstring result;
        // '@' lies just below 'A' and '[' just above 'Z'. For 'A' the text is "@A[a": both letters
        // are replaced and the signs stay.
        EXPECT_TRUE(CCellTextMatcher(lower, false, false).Replace(L"@" + upper + L"[" + lower, L"#", result));
        EXPECT_EQ(L"@#[#", result) << static_cast<char>(chUpper);
        // '`' lies just below 'a' and '{' just above 'z', which checks the edges of the
        // small-letter range.
        EXPECT_TRUE(CCellTextMatcher(upper, false, false).Replace(L"`" + lower + L"{" + upper, L"#", result));
        EXPECT_EQ(L"`#{#", result) << static_cast<char>(chUpper);
    }
    // '@' and '`', like '[' and '{', lie 32 apart, as each letter pair does. They must still
    // differ, which shows that folding keeps to letters.
    for (const auto& pair : {std::pair{L"@", L"`"}, std::pair{L"[", L"{"}})
    {
        // The result starts as "untouched", so the test sees that a failed Replace leaves its
        // output alone.
        std::wstring result = L"untouched";
        EXPECT_FALSE(CCellTextMatcher(pair.first, false, false).Matches(pair.second));
        EXPECT_FALSE(CCellTextMatcher(pair.second, false, false).Matches(pair.first));
        EXPECT_FALSE(CCellTextMatcher(pair.first, false, false).Replace(pair.second, L"#", result));
        EXPECT_EQ(L"untouched", result);
    }
}

TEST(CellTextMatcher, ReplacesLeftToRightWithoutOverlapsOnlyInAMatch)
{
    struct
    {
        const wchar_t* text;
        const wchar_t* find;
        bool bMatchCase;
        bool bMatchCell;
        const wchar_t* result; // nullptr: nothing replaced
    } const cases[] = {
        {L"banana", L"an", true, false, L"bXXa"},
        {L"aaa", L"aa", true, false, L"Xa"},
        {L"aAa", L"AA", false, false, L"Xa"},
        {L"a.a", L"a", true, false, L"X.X"},
        {L"abc", L"abc", true, false, L"X"},
        {L"ABC", L"b", true, false, nullptr},
        {L"ABC", L"b", false, false, L"AXC"},
        // An empty text is found in every cell but has nothing to replace
        // within one; as a whole cell it is an empty cell, replaced whole.
        {L"abc", L"", false, false, nullptr},
        {L"", L"", false, true, L"X"},
        {L"", L"a", false, false, nullptr},
        {L"ab", L"AB", false, true, L"X"},
        {L"abc", L"AB", false, true, nullptr},
    };
    for (const auto& c : cases)
    {
        std::wstring result = L"untouched";
        // Matching runs left to right and resumes after each match. In "aaa" with "aa", the match
        // at 0 to 1 is replaced and scanning resumes at 2, where only one 'a' is left, giving
        // "Xa".
        const bool bReplaced = CCellTextMatcher(c.find, c.bMatchCase, c.bMatchCell).Replace(c.text, L"X", result);
        EXPECT_EQ(c.result != nullptr, bReplaced) << testing::PrintToString(std::wstring(c.text));
        // A nullptr result means Replace returned false and the output still reads "untouched".
        EXPECT_EQ(c.result != nullptr ? c.result : L"untouched", result)
            << testing::PrintToString(std::wstring(c.text));
    }
}

using GridFind = FindFixture;

TEST_F(GridFind, StartsAfterTheCurrentCellAndWrapsOnce)
{
    Fill({L"a,b,c", L"d,e,f", L"g,b,h"});
    // Row 0 is "a,b,c", so the current cell holds 'b'. The search starts at (0,2) and first finds
    // 'b' at (2,1).
    MakeCurrent(0, 1);
    EXPECT_TRUE(m_pGrid->FindAll(L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(2, 1), Current());
    EXPECT_TRUE(m_pGrid->IsColumnSelected(1));

    // From (2,1) nothing matches before the end, so the search wraps to (0,0) and finds (0,1).
    // Each search first sends an empty status, then "Passed the end of the grid" on wrapping.
    s_status.clear();
    EXPECT_TRUE(m_pGrid->FindAll(L"B", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Passed the end of the grid"}), s_status);

    // With case, 'B' is nowhere: the search ends at the current cell.
    s_status.clear();
    EXPECT_FALSE(m_pGrid->FindAll(L"B", TRUE, TRUE, FALSE));
    // A failed search leaves no current cell.
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    ASSERT_FALSE(s_status.empty());
    EXPECT_EQ(L"Cannot find \"B\"", s_status.back());
}

TEST_F(GridFind, ALoneMatchInTheCurrentCellIsFoundAgainLast)
{
    // Row 0 holds the only 'b', in the current cell. The search passes the end, wraps, and meets
    // that cell last.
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
    // Row 1 is selected with column -1, the whole-row form also used by the case table further
    // down.
    m_pGrid->SelectCells(CVDRGridItemRef(1, -1), 0x88, TRUE);
    s_status.clear();
    EXPECT_FALSE(m_pGrid->FindAll(L"zz", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    // All three statuses appear: the empty one at the start, the wrap notice, and the miss. This
    // shows that the search wrapped exactly once.
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Passed the end of the grid", L"Cannot find \"zz\""}), s_status);
}

TEST_F(GridFind, WithoutACurrentCellRunsFromTheStartWithoutWrap)
{
    Fill({L"b,x", L"x,b"});
    s_status.clear();
    EXPECT_TRUE(m_pGrid->FindAll(L"b", TRUE, FALSE, FALSE));
    // With no current cell the search begins at (0,0), which matches at once, so no wrap status is
    // sent.
    EXPECT_EQ(CVDRGridItemRef(0, 0), Current());
    EXPECT_EQ(std::vector<std::wstring>{L""}, s_status);
}

TEST_F(GridFind, EmptyTextFindsTheNextCellOrTheNextEmptyCell)
{
    // There are four cells and the third one is empty.
    Fill({L"a,b,,c"});
    MakeCurrent(0, 0);
    // An empty search text occurs in every cell, so the next cell after (0,0) is a match.
    EXPECT_TRUE(m_pGrid->FindAll(L"", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 1), Current());
    // As a whole cell, an empty text matches only an empty cell, so (0,1) is passed over and (0,2)
    // is found.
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
    // Column 0 reads b, x, b. From (0,0) the next match is (2,0). The search after that wraps back
    // to (0,0).
    EXPECT_TRUE(m_pGrid->FindInColumn(0, L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(2, 0), Current());
    EXPECT_TRUE(m_pGrid->FindInColumn(0, L"b", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(0, 0), Current());
    // No 'q' is in column 0, so the search fails and clears the current cell.
    EXPECT_FALSE(m_pGrid->FindInColumn(0, L"q", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
}

TEST_F(GridFind, ALineThatDoesNotExistLeavesTheSelection)
{
    Fill({L"a,b", L"c,d"});
    MakeCurrent(1, 1);
    // The grid has rows and columns 0 and 1 only, so -1, 2 and 7 all name lines that do not exist.
    for (int nLine : {-1, 2, 7})
    {
        EXPECT_FALSE(m_pGrid->FindInRow(nLine, L"a", TRUE, FALSE, FALSE)) << nLine;
        EXPECT_FALSE(m_pGrid->FindInColumn(nLine, L"a", TRUE, FALSE, FALSE)) << nLine;
        EXPECT_EQ(CVDRGridItemRef(1, 1), Current()) << nLine;
    }
    // A scope value of 3 also returns FALSE and leaves the current cell where it was.
    EXPECT_FALSE(m_pGrid->Find(CGridFindScope{3, 0, 0}, L"a", TRUE, FALSE, FALSE));
    EXPECT_EQ(CVDRGridItemRef(1, 1), Current());
}

TEST_F(GridFind, ReplaceAllOfAByAaEndsWithEveryAWordDoubledOnce)
{
    Fill({L"a,ba,c", L"aa,x,A", L"y,a a,z"});
    MakeCurrent(1, 1);
    s_status.clear();
    // The count is per cell. Seven 'a's sit in five cells (a, ba, aa, A, "a a"), and 5 is
    // returned.
    EXPECT_EQ(5, m_pGrid->ReplaceAll(CGridFindScope{FindScopeAllFields, 0, 0}, L"a", L"aa", FALSE, FALSE));
    // 'A' is found without case and replaced as found.
    EXPECT_EQ((std::vector<std::wstring>{L"aa,baa,c", L"aaaa,x,aa", L"y,aa aa,z"}), Lines());
    // After replacing everything there is no current cell and no selection.
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Current());
    EXPECT_TRUE(m_pGrid->GetSelectionRanges().IsEmpty());
    // Cells were found: the status says nothing of a miss.
    EXPECT_EQ(std::vector<std::wstring>{L""}, s_status);

    s_status.clear();
    // With no match the count is 0 and the last status names the missing text.
    EXPECT_EQ(0, m_pGrid->ReplaceAll(CGridFindScope{FindScopeAllFields, 0, 0}, L"q", L"r", FALSE, FALSE));
    ASSERT_FALSE(s_status.empty());
    EXPECT_EQ(L"Cannot find \"q\"", s_status.back());
}

// One row of the table below: the cell text, the search text, the case and whole-cell flags, and
// the text expected after replacing by "Xy".
struct ReplaceTextCase
{
    const wchar_t* cell;
    const wchar_t* find;
    BOOL bMatchCase;
    BOOL bMatchCell;
    const wchar_t* after; // by "Xy"; nullptr: not found, unchanged
};

// Replace on the current cell and Replace All change what the search finds,
// whatever the case of each occurrence, in ASCII and beyond it.
TEST_F(GridFind, ReplaceAndReplaceAllChangeTheCellThatTheSearchFinds)
{
    const ReplaceTextCase cases[] = {
        {L"North America", L"america", FALSE, FALSE, L"North Xy"},
        {L"North America", L"america", TRUE, FALSE, nullptr},
        {L"North America", L"America", TRUE, FALSE, L"North Xy"},
        {L"North America", L"north AMERICA", FALSE, TRUE, L"Xy"},
        {L"North America", L"america", FALSE, TRUE, nullptr},
        {L"B", L"b", FALSE, FALSE, L"Xy"},
        {L"B", L"b", TRUE, FALSE, nullptr},
        {L"aAbA", L"a", FALSE, FALSE, L"XyXybXy"},
        {L"aAbA", L"a", TRUE, FALSE, L"XyAbA"},
        {L"AAA", L"aa", FALSE, FALSE, L"XyA"},
        {L"zAZa", L"az", FALSE, FALSE, L"zXya"},
        {L"Zz", L"z", FALSE, TRUE, nullptr},
        // Letters beyond ASCII: Latin, Greek and Cyrillic.
        {L"Caf\u00E9 CAF\u00C9", L"\u00E9", FALSE, FALSE, L"CafXy CAFXy"},
        {L"Caf\u00E9 CAF\u00C9", L"\u00C9", TRUE, FALSE, L"Caf\u00E9 CAFXy"},
        {L"\u00C9COLE", L"\u00E9cole", FALSE, TRUE, L"Xy"},
        {L"\u00C9COLE", L"\u00E9cole", TRUE, TRUE, nullptr},
        {L"\u0391\u0398\u0397\u039D\u0391 \u0391\u03B8\u03AE\u03BD\u03B1", L"\u03B1\u03B8", FALSE, FALSE,
         L"Xy\u0397\u039D\u0391 Xy\u03AE\u03BD\u03B1"},
        {L"\u0391\u0398\u0397\u039D\u0391 \u0391\u03B8\u03AE\u03BD\u03B1", L"\u0391\u03B8", TRUE, FALSE,
         L"\u0391\u0398\u0397\u039D\u0391 Xy\u03AE\u03BD\u03B1"},
        {L"\u041C\u043E\u0441\u043A\u0432\u0430 \u041C\u041E\u0421\u041A\u0412\u0410",
         L"\u043C\u043E\u0441\u043A\u0432\u0430", FALSE, FALSE, L"Xy Xy"},
        {L"\u041C\u041E\u0421\u041A\u0412\u0410", L"\u041C\u043E\u0441\u043A\u0432\u0430", FALSE, TRUE, L"Xy"},
        {L"\u041C\u041E\u0421\u041A\u0412\u0410", L"\u041C\u043E\u0441\u043A\u0432\u0430", TRUE, TRUE, nullptr},
        // ASCII letters in a cell that also holds others fold alike.
        {L"\u00C9A", L"a", FALSE, FALSE, L"\u00C9Xy"},
        {L"\u00C9A", L"\u00E9a", FALSE, TRUE, L"Xy"},
    };
    const CGridFindScope all{FindScopeAllFields, 0, 0};
    for (const ReplaceTextCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.cell)) << " find "
                                        << testing::PrintToString(std::wstring(c.find)) << " case " << c.bMatchCase
                                        << " cell " << c.bMatchCell);
        // When nothing is found, the cell must keep its original text.
        const std::wstring after = c.after != nullptr ? c.after : c.cell;
        // Rows and columns are removed and the grid is refilled, so each half of the check starts
        // from the original text.
        m_pGrid->RemoveAllRows();
        m_pGrid->RemoveAllColumns();
        Fill({c.cell});
        // ReplaceInCurrentItem works on the current cell, so the single cell (0,0) is made current
        // first.
        MakeCurrent(0, 0);
        EXPECT_EQ(c.after != nullptr, m_pGrid->ReplaceInCurrentItem(all, c.find, L"Xy", c.bMatchCase, c.bMatchCell));
        EXPECT_EQ(after, Text(0, 0));

        m_pGrid->RemoveAllRows();
        m_pGrid->RemoveAllColumns();
        Fill({c.cell});
        s_status.clear();
        // There is a single cell, so ReplaceAll counts 1 when it matches and 0 when it does not.
        EXPECT_EQ(c.after != nullptr ? 1 : 0, m_pGrid->ReplaceAll(all, c.find, L"Xy", c.bMatchCase, c.bMatchCell));
        EXPECT_EQ(after, Text(0, 0));
        // A "Cannot find" status must come exactly when the case has no match.
        EXPECT_EQ(c.after == nullptr, !s_status.empty() && s_status.back().starts_with(L"Cannot find"));
    }
}

TEST_F(GridFind, ReplaceAllKeepsToItsScope)
{
    Fill({L"a,a,a", L"a,a,a", L"a,a,a"});
    // Row 1 has three 'a' cells, so 3 are replaced with 'r'.
    EXPECT_EQ(3, m_pGrid->ReplaceAll(CGridFindScope{FindScopeRow, 1, 0}, L"a", L"r", TRUE, FALSE));
    // Column 2 as a whole cell with case: rows 0 and 2 still hold "a" and are replaced. Row 1
    // already reads "r", so the count is 2.
    EXPECT_EQ(2, m_pGrid->ReplaceAll(CGridFindScope{FindScopeColumn, 0, 2}, L"a", L"c", TRUE, TRUE));
    EXPECT_EQ((std::vector<std::wstring>{L"a,a,c", L"r,r,r", L"a,a,c"}), Lines());
    // Row 9 does not exist, so nothing is replaced.
    EXPECT_EQ(0, m_pGrid->ReplaceAll(CGridFindScope{FindScopeRow, 9, 0}, L"a", L"r", TRUE, FALSE));
}

// One row of the table below: the current cell or row, the scope, the search text, the flags, the
// expected result and row 0 afterwards.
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
    // Row 0 is "abab,xa,Ab". A whole row current, or no current cell at all, never replaces. A
    // current cell outside the scope's row or column is refused too.
    const ReplaceOneCase cases[] = {
        {{-1, -1}, all, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        {{0, -1}, all, L"a", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        {{0, 0}, all, L"a", FALSE, FALSE, TRUE, L"cbcb,xa,Ab"},
        {{0, 0}, all, L"q", FALSE, FALSE, FALSE, L"abab,xa,Ab"},
        // Whole cell: 'xa' is no match for 'a'.
        {{0, 1}, all, L"a", FALSE, TRUE, FALSE, L"abab,xa,Ab"},
        {{0, 1}, all, L"xa", FALSE, TRUE, TRUE, L"abab,c,Ab"},
        // Found without case, replaced without case.
        {{0, 2}, all, L"a", FALSE, FALSE, TRUE, L"abab,xa,cb"},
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
        // The grid is refilled for each case, so an earlier replacement cannot carry over.
        m_pGrid->RemoveAllRows();
        m_pGrid->RemoveAllColumns();
        Fill({L"abab,xa,Ab", L"b,y,z"});
        // A negative row means no selection is made at all.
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
