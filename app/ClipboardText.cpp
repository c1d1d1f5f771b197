// Building the texts of a copy and splitting the text of a paste.
#include "app/ClipboardText.h"

#include <wchar.h>

#include <algorithm>

namespace
{
bool IsBreakOrTab(wchar_t ch)
{
    return ch == L'\t' || ch == L'\r' || ch == L'\n';
}
} // namespace

void AppendCleanCell(std::wstring& str, std::wstring_view text)
{
    const size_t nAt = str.size();
    str.append(text);
    std::replace_if(str.begin() + static_cast<std::ptrdiff_t>(nAt), str.end(), IsBreakOrTab, L' ');
}

void AppendQuotedCsvCell(std::wstring& str, std::wstring_view text)
{
    const bool bQuote = text.find(L',') != std::wstring_view::npos;
    if (bQuote)
        str.push_back(L'"');
    AppendCleanCell(str, text);
    if (bQuote)
        str.push_back(L'"');
}

void CClipboardCopyText::AddCell(std::wstring_view text, bool bNewRow, bool bVerbatim)
{
    if (!m_bEmpty)
    {
        m_strTabs.append(bNewRow ? L"\r\n" : L"\t");
        m_strCsv.push_back(bNewRow ? L'\n' : L',');
    }
    m_bEmpty = false;
    if (bVerbatim)
    {
        m_strTabs.append(text);
        m_strCsv.append(text);
        return;
    }
    AppendCleanCell(m_strTabs, text);
    AppendQuotedCsvCell(m_strCsv, text);
}

int SplitClipboardLines(std::wstring_view text, std::vector<std::wstring_view>& lines)
{
    lines.clear();
    int nWidth = 1;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == L'\r' || text[i] == L'\n'))
            ++i;
        const size_t nStart = i;
        int nFields = 1;
        for (; i < text.size() && text[i] != L'\r' && text[i] != L'\n'; ++i)
        {
            if (text[i] == L'\t')
                ++nFields;
        }
        if (i > nStart)
        {
            lines.push_back(text.substr(nStart, i - nStart));
            nWidth = std::max(nWidth, nFields);
        }
    }
    return nWidth;
}

void SplitTabFields(std::wstring_view line, std::vector<std::wstring_view>& fields)
{
    fields.clear();
    size_t nStart = 0;
    for (;;)
    {
        const size_t nTab = line.find(L'\t', nStart);
        if (nTab == std::wstring_view::npos)
        {
            fields.push_back(line.substr(nStart));
            return;
        }
        fields.push_back(line.substr(nStart, nTab - nStart));
        nStart = nTab + 1;
    }
}
