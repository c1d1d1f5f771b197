// Comparing cell texts with a search text, and replacing what was found: the
// search text is folded once, each cell text as it comes, so that a search
// over millions of cells costs one pass over their characters.
#pragma once

#include <string>
#include <string_view>

// The text in lower case by the user's locale (every letter the system
// knows, so É folds to é); the length is kept.
std::wstring FoldCellTextCase(std::wstring_view text);

class CCellTextMatcher
{
public:
    // bMatchCell: the whole cell text must equal strFind; else strFind must
    // occur in it (an empty strFind occurs in every text). Without
    // bMatchCase both are compared folded (FoldCellTextCase).
    CCellTextMatcher(std::wstring_view strFind, bool bMatchCase, bool bMatchCell);

    bool Matches(std::wstring_view strCell) const;

    // What a Replace makes of a cell that Matches finds, into result (whose
    // buffer is reused): with bMatchCell the replacement alone; else every
    // occurrence of strFind, compared as Matches compares, left to right
    // and without overlaps, replaced by strReplace as it stands. False,
    // result untouched, when the cell is no match, or when an empty strFind
    // has nothing to replace within a cell.
    bool Replace(std::wstring_view strCell, std::wstring_view strReplace, std::wstring& result) const;

private:
    std::wstring m_strFind; // folded unless m_bMatchCase
    bool m_bMatchCase;
    bool m_bMatchCell;
    mutable std::wstring m_strFolded; // the last cell text folded, reused
};
