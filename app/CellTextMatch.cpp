// Case folding and matching of cell texts.
#include "app/CellTextMatch.h"

#include <windows.h>

namespace
{

// Plain ASCII folds the same in every locale's non-linguistic lower-casing,
// and most cell texts are plain ASCII: those skip the system call.
bool IsAscii(std::wstring_view text)
{
    for (wchar_t ch : text)
    {
        if (ch >= 0x80)
            return false;
    }
    return true;
}

void FoldInto(std::wstring_view text, std::wstring& out)
{
    out.assign(text.data(), text.size());
    if (text.empty())
        return;
    if (IsAscii(text))
    {
        for (wchar_t& ch : out)
        {
            if (ch >= L'A' && ch <= L'Z')
                ch = static_cast<wchar_t>(ch + (L'a' - L'A'));
        }
        return;
    }
    // LCMAP_LOWERCASE maps character by character: the length stays.
    ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, text.data(), static_cast<int>(text.size()), out.data(),
                   static_cast<int>(out.size()));
}

} // namespace

std::wstring FoldCellTextCase(std::wstring_view text)
{
    std::wstring out;
    FoldInto(text, out);
    return out;
}

CCellTextMatcher::CCellTextMatcher(std::wstring_view strFind, bool bMatchCase, bool bMatchCell)
    : m_strFind(bMatchCase ? std::wstring(strFind) : FoldCellTextCase(strFind)), m_bMatchCase(bMatchCase),
      m_bMatchCell(bMatchCell)
{
}

bool CCellTextMatcher::Matches(std::wstring_view strCell) const
{
    if (m_bMatchCell && strCell.size() != m_strFind.size())
        return false;
    if (!m_bMatchCell && strCell.size() < m_strFind.size())
        return false;
    std::wstring_view cell = strCell;
    if (!m_bMatchCase)
    {
        FoldInto(strCell, m_strFolded);
        cell = m_strFolded;
    }
    return m_bMatchCell ? cell == m_strFind : cell.find(m_strFind) != std::wstring_view::npos;
}

bool CCellTextMatcher::Replace(std::wstring_view strCell, std::wstring_view strReplace, std::wstring& result) const
{
    // Matches leaves the folded cell in m_strFolded: the occurrences are
    // looked for in the very text that was found, and since folding keeps
    // the length, each lies at the same place in the cell itself.
    if (!Matches(strCell))
        return false;
    if (m_bMatchCell)
    {
        result.assign(strReplace);
        return true;
    }
    if (m_strFind.empty())
        return false;
    const std::wstring_view searched = m_bMatchCase ? strCell : std::wstring_view(m_strFolded);
    size_t nAt = searched.find(m_strFind);
    result.clear();
    size_t nFrom = 0;
    while (nAt != std::wstring_view::npos)
    {
        result.append(strCell.substr(nFrom, nAt - nFrom));
        result.append(strReplace);
        nFrom = nAt + m_strFind.size();
        nAt = searched.find(m_strFind, nFrom);
    }
    result.append(strCell.substr(nFrom));
    return true;
}
