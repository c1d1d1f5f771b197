// Building the texts of a copy and splitting the text of a paste.
#include "app/ClipboardText.h"

#include <algorithm>

namespace
{
constexpr size_t npos = std::wstring_view::npos;

bool IsBreak(wchar_t ch)
{
    return ch == L'\r' || ch == L'\n';
}

bool IsBreakOrTab(wchar_t ch)
{
    return ch == L'\t' || IsBreak(ch);
}

// Whether the text holds one of the characters that need quotes; every one
// of them lies below L'-', which most characters of a cell do not.
template <class Special>
bool Holds(std::wstring_view text, Special special)
{
    return std::any_of(text.begin(), text.end(), [&](wchar_t ch) { return ch < L'-' && special(ch); });
}

// The text between double quotes, each of its quotes doubled.
void AppendQuoted(std::wstring& str, std::wstring_view text)
{
    str.push_back(L'"');
    for (size_t nQuote; (nQuote = text.find(L'"')) != npos; text.remove_prefix(nQuote + 1))
    {
        str.append(text.substr(0, nQuote + 1));
        str.push_back(L'"');
    }
    str.append(text);
    str.push_back(L'"');
}

// The closing quote of a quoted field whose opening quote is at nOpen: the
// first double quote that is not one of a doubled pair; npos when the text
// ends first or that quote is not followed by a TAB, the end or (with
// bBreaks) a CR or an LF.
size_t FindClosingQuote(std::wstring_view text, size_t nOpen, bool bBreaks)
{
    for (size_t i = nOpen + 1;; i += 2)
    {
        i = text.find(L'"', i);
        if (i == npos)
            return npos;
        if (i + 1 < text.size() && text[i + 1] == L'"')
            continue;
        if (i + 1 == text.size() || text[i + 1] == L'\t' || (bBreaks && IsBreak(text[i + 1])))
            return i;
        return npos;
    }
}

// Where the field that begins at nAt ends: at the TAB (or, with bBreaks, the
// CR or LF) after it, or at the end of the text. nClose is the closing quote
// of a quoted field, npos for a field taken as it stands.
size_t FindFieldEnd(std::wstring_view text, size_t nAt, bool bBreaks, size_t& nClose)
{
    nClose = nAt < text.size() && text[nAt] == L'"' ? FindClosingQuote(text, nAt, bBreaks) : npos;
    if (nClose != npos)
        return nClose + 1;
    const auto end = bBreaks ? std::find_if(text.begin() + static_cast<std::ptrdiff_t>(nAt), text.end(), IsBreakOrTab)
                             : std::find(text.begin() + static_cast<std::ptrdiff_t>(nAt), text.end(), L'\t');
    return static_cast<size_t>(end - text.begin());
}
} // namespace

void AppendTabCell(std::wstring& str, std::wstring_view text)
{
    if ((!text.empty() && text.front() == L'"') || Holds(text, IsBreakOrTab))
        AppendQuoted(str, text);
    else
        str.append(text);
}

void AppendCsvCell(std::wstring& str, std::wstring_view text)
{
    if (Holds(text, [](wchar_t ch) { return ch == L',' || ch == L'"' || IsBreak(ch); }))
        AppendQuoted(str, text);
    else
        str.append(text);
}

void CClipboardCopyText::AddCell(std::wstring_view text, bool bNewRow, bool bVerbatim)
{
    if (m_bRowEnded)
    {
        // The break after a row of one empty cell: it parts this row from
        // the next as it is, or gives way to the TAB before a second cell.
        m_bRowEnded = false;
        if (!bNewRow)
        {
            m_strTabs.resize(m_strTabs.size() - 2);
            m_strCsv.pop_back();
            m_strTabs.push_back(L'\t');
            m_strCsv.push_back(L',');
        }
    }
    else if (!m_bEmpty)
    {
        m_strTabs.append(bNewRow ? L"\r\n" : L"\t");
        m_strCsv.push_back(bNewRow ? L'\n' : L',');
    }
    const bool bFirstInRow = m_bEmpty || bNewRow;
    m_bEmpty = false;
    if (bVerbatim)
    {
        m_strTabs.append(text);
        m_strCsv.append(text);
    }
    else
    {
        AppendTabCell(m_strTabs, text);
        AppendCsvCell(m_strCsv, text);
    }
    if (bFirstInRow && text.empty())
    {
        m_strTabs.append(L"\r\n");
        m_strCsv.push_back(L'\n');
        m_bRowEnded = true;
    }
}

int SplitClipboardLines(std::wstring_view text, std::vector<std::wstring_view>& lines)
{
    lines.clear();
    int nWidth = 1;
    for (size_t i = 0; i < text.size();)
    {
        const size_t nStart = i;
        int nFields = 1;
        for (;;)
        {
            size_t nClose;
            i = FindFieldEnd(text, i, true, nClose);
            if (i == text.size() || text[i] != L'\t')
                break;
            ++nFields;
            ++i;
        }
        lines.push_back(text.substr(nStart, i - nStart));
        nWidth = std::max(nWidth, nFields);
        // The line's break: CR LF, a lone CR or a lone LF.
        if (i < text.size())
            i += text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n' ? 2 : 1;
    }
    return nWidth;
}

void SplitTabFields(std::wstring_view line, std::vector<std::wstring_view>& fields, std::wstring& strUnquoted)
{
    fields.clear();
    strUnquoted.clear();
    for (size_t i = 0;;)
    {
        size_t nClose;
        const size_t nEnd = FindFieldEnd(line, i, false, nClose);
        if (nClose == npos)
            fields.push_back(line.substr(i, nEnd - i));
        else
        {
            std::wstring_view inner = line.substr(i + 1, nClose - i - 1);
            if (inner.find(L'"') == npos)
                fields.push_back(inner);
            else
            {
                // Room for every field of the line at once, so that the
                // fields already in strUnquoted stay where they are.
                if (strUnquoted.capacity() < line.size())
                    strUnquoted.reserve(line.size());
                const size_t nAt = strUnquoted.size();
                for (size_t nQuote; (nQuote = inner.find(L'"')) != npos; inner.remove_prefix(nQuote + 2))
                    strUnquoted.append(inner.substr(0, nQuote + 1));
                strUnquoted.append(inner);
                fields.push_back(std::wstring_view(strUnquoted).substr(nAt));
            }
        }
        // A field ends at a TAB or at the end of the line.
        if (nEnd >= line.size())
            return;
        i = nEnd + 1;
    }
}

std::vector<int> PasteTargetColumns(const std::vector<int>& shown, int nStartColumn, int nWidth, int nColumnCount)
{
    const size_t nStart = static_cast<size_t>(std::find(shown.begin(), shown.end(), nStartColumn) - shown.begin());
    std::vector<int> targets;
    targets.reserve(static_cast<size_t>(std::max(nWidth, 0)));
    for (size_t nPos = nStart; nPos - nStart < static_cast<size_t>(std::max(nWidth, 0)); ++nPos)
    {
        targets.push_back(nPos < shown.size() ? shown[nPos] : nColumnCount + static_cast<int>(nPos - shown.size()));
    }
    return targets;
}

int CountNewColumns(const std::vector<int>& targets, int nColumnCount)
{
    int nNew = 0;
    for (const int nColumn : targets)
        nNew = std::max(nNew, nColumn - nColumnCount + 1);
    return nNew;
}
