// Comparing cell texts with a search text: the search text is folded once,
// each cell text as it comes, so that a search over millions of cells costs
// one pass over their characters.
#pragma once

#include <string>
#include <string_view>

// The text in lower case by the user's locale (every letter the system
// knows, so É folds to é); the length is kept.
std::wstring FoldCellTextCase(std::wstring_view text);

// Replaces every occurrence of strFind in text by strReplace, left to right
// and without overlaps, always with case, into result (whose buffer is
// reused). False, result untouched, when strFind does not occur or is empty.
bool ReplaceInCellText(std::wstring_view text, std::wstring_view strFind, std::wstring_view strReplace,
                       std::wstring& result);

class CCellTextMatcher
{
public:
    // bMatchCell: the whole cell text must equal strFind; else strFind must
    // occur in it (an empty strFind occurs in every text).
    CCellTextMatcher(std::wstring_view strFind, bool bMatchCase, bool bMatchCell);

    bool Matches(std::wstring_view strCell) const;

private:
    std::wstring m_strFind; // folded unless m_bMatchCase
    bool m_bMatchCase;
    bool m_bMatchCell;
    mutable std::wstring m_strFolded; // the last cell text folded, reused
};
