// Reading an exported HTML page back into rows of cell texts.
#include "HtmlTable.h"

#include "FileBytes.h"

namespace
{
// The references the tests' texts need, written out here so that reading
// back does not lean on the exporter's own table.
struct Entity
{
    const wchar_t* pszName;
    wchar_t ch;
};
// Names are matched exactly and case matters, so "eacute" and "Eacute" are two entries; a
// reference whose name is missing from this table fails the whole parse.
const Entity kEntities[] = {{L"quot", L'"'},        {L"amp", L'&'},       {L"lt", L'<'},
                            {L"gt", L'>'},          {L"nbsp", L'\u00A0'}, {L"eacute", L'\u00E9'},
                            {L"Eacute", L'\u00C9'}, {L"uuml", L'\u00FC'}, {L"szlig", L'\u00DF'}};

// Turns raw cell text into a std::string through Printable, only for error messages.
std::string Narrow(const std::wstring& text)
{
    return Printable(CString(text.c_str(), static_cast<int>(text.size())));
}

bool DecodeCell(const std::wstring& raw, std::wstring& cell, std::string& error)
{
    std::wstring text = raw;
    // The size check of 7 keeps "<b>" and "</b>" from overlapping; for example "<b>Name</b>" (11
    // characters) becomes substr(3, 4), "Name".
    if (text.rfind(L"<b>", 0) == 0 && text.size() >= 7 && text.compare(text.size() - 4, 4, L"</b>") == 0)
        text = text.substr(3, text.size() - 7);
    // Only a cell of exactly "&nbsp;" is empty; an &nbsp; among other text becomes U+00A0 through
    // the table.
    if (text == L"&nbsp;")
    {
        cell.clear();
        return true;
    }
    cell.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Any angle bracket left once one outer <b> is removed counts as markup, so other tags
        // inside a cell are rejected.
        if (text[i] == L'<' || text[i] == L'>')
        {
            error = "markup inside a cell: " + Narrow(raw);
            return false;
        }
        if (text[i] != L'&')
        {
            cell += text[i];
            continue;
        }
        const size_t nEnd = text.find(L';', i);
        // With no ';' the name is empty and matches no entry, so the parse fails before the npos
        // in nEnd is ever used.
        const std::wstring name = nEnd == std::wstring::npos ? std::wstring() : text.substr(i + 1, nEnd - i - 1);
        bool bKnown = false;
        for (const Entity& e : kEntities)
        {
            if (name == e.pszName)
            {
                cell += e.ch;
                bKnown = true;
                break;
            }
        }
        if (!bKnown)
        {
            error = "unknown entity reference in: " + Narrow(raw);
            return false;
        }
        // Jumps to the ';' so that the loop's ++i goes on after it: in "a&amp;b", i is 1, nEnd is
        // 5, '&' is added, and the next character read is 'b' at 6.
        i = nEnd;
    }
    return true;
}
} // namespace

bool ReadUtf16Page(const std::wstring& path, std::wstring& page, std::string& error)
{
    const std::string bytes = ReadFileBytes(path);
    // Needs the FF FE mark and a whole number of 16-bit units; the error shows at most the first
    // 16 bytes in hex.
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0 || bytes.size() % 2 != 0)
    {
        error = "not UTF-16 LE with its mark: " + HexBytes(bytes.substr(0, 16));
        return false;
    }
    page.clear();
    // Starts past the mark and joins each pair low byte first; units are copied as they are,
    // surrogates included.
    for (size_t i = 2; i < bytes.size(); i += 2)
        page += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return true;
}

bool ParseHtmlTable(const std::wstring& page, std::vector<std::vector<std::wstring>>& rows, std::string& error)
{
    rows.clear();
    // A row with no cells still adds an empty vector, so row indexes follow the <TR> tags.
    for (size_t nRow = page.find(L"<TR>"); nRow != std::wstring::npos; nRow = page.find(L"<TR>", nRow + 1))
    {
        const size_t nRowEnd = page.find(L"</TR>", nRow);
        if (nRowEnd == std::wstring::npos)
        {
            error = "a table row without its end";
            return false;
        }
        std::vector<std::wstring> cells;
        // Cells are taken only before this row's </TR>; npos, or a <TD> of a later row, is past
        // nRowEnd and ends the loop.
        for (size_t nCell = page.find(L"<TD>", nRow); nCell < nRowEnd; nCell = page.find(L"<TD>", nCell + 1))
        {
            const size_t nFirst = nCell + 4;
            const size_t nCellEnd = page.find(L"</TD>", nFirst);
            // A </TD> past the row's end means this cell is not closed inside its row.
            if (nCellEnd == std::wstring::npos || nCellEnd > nRowEnd)
            {
                error = "a cell without its end";
                return false;
            }
            std::wstring cell;
            // On failure, rows keeps the rows parsed so far and error holds DecodeCell's message.
            if (!DecodeCell(page.substr(nFirst, nCellEnd - nFirst), cell, error))
                return false;
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return true;
}
