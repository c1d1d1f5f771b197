// The texts that Copy puts on the clipboard and Paste reads from it, without
// the clipboard itself.
//
// Copy writes two texts of the same cells: a tab-separated one (a TAB between
// the cells of a row, CR LF between rows), which spreadsheets read as cells,
// and a comma-separated one for the registered format "Csv" (a comma between
// cells, LF between rows). Neither has a line break after its last row,
// unless that row is one empty cell: then a break ends it, or a paste would
// find no row there.
//
// Either text gives every cell back whole. In the tab-separated text a cell
// that holds a TAB, a CR or an LF, or that begins with a double quote, is
// written as spreadsheets write it: between double quotes, its own quotes
// doubled, its TABs and line breaks kept. The "Csv" text is CSV: a cell that
// holds a comma, a double quote, a CR or an LF is quoted the same way.
//
// Paste reads tab-separated text back as lines (records) of fields. CR LF,
// a lone CR and a lone LF each end one line, so an empty line is a row of
// one empty cell; a break at the very end ends the last line. A field
// that begins with a double quote is a quoted field when a closing quote
// ends it: a double quote followed by a TAB, a CR, an LF or the end of the
// text, with each doubled quote before it one quote of the cell and TABs and
// line breaks in it part of the cell. A field that begins with a quote and
// has no such end, and a quote anywhere else, is taken as it stands, so text
// without quoted fields pastes exactly as it reads.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// Both texts of a copy, built one cell at a time in row order.
class CClipboardCopyText
{
public:
    // The next cell; bNewRow when it is the first taken cell of its row.
    // bVerbatim adds the text to both unchanged (the "True" and "False" of a
    // check box cell).
    void AddCell(std::wstring_view text, bool bNewRow, bool bVerbatim = false);

    const std::wstring& GetTabText() const { return m_strTabs; }
    const std::wstring& GetCsvText() const { return m_strCsv; }

private:
    std::wstring m_strTabs;
    std::wstring m_strCsv;
    bool m_bEmpty = true;
    // The texts end with the break after a row of one empty cell.
    bool m_bRowEnded = false;
};

// A cell's text appended to the tab-separated text: quoted when it holds a
// TAB, a CR or an LF or begins with a double quote, else as it is.
void AppendTabCell(std::wstring& str, std::wstring_view text);
// A cell's text appended to the "Csv" text: quoted when it holds a comma, a
// double quote, a CR or an LF, else as it is.
void AppendCsvCell(std::wstring& str, std::wstring_view text);

// The lines of a pasted text: split at the line breaks outside quoted
// fields (CR LF, CR or LF), each break ending one line, an empty one too;
// a break at the end of the text adds no line after it. Returns the
// largest field count of a line (a line with n TABs outside quoted fields
// has n + 1 fields), at least 1. The lines look into text and keep their
// quotes.
int SplitClipboardLines(std::wstring_view text, std::vector<std::wstring_view>& lines);

// The fields of a pasted line, the texts between its TABs outside quoted
// fields: n such TABs give n + 1 fields, the first and the last possibly
// empty. A quoted field gives the text between its quotes, each doubled
// quote made one; any other field is taken as it is. The fields look into
// the line, or into strUnquoted for a field that had doubled quotes: both
// must stay as they are while the fields are used.
void SplitTabFields(std::wstring_view line, std::vector<std::wstring_view>& fields, std::wstring& strUnquoted);

// The columns a paste writes the fields of its lines into, given the columns
// shown (column indexes in the order shown) and the number of columns there
// are: the j-th field goes into the j-th column shown from nStartColumn on,
// and where the columns shown run out, into the columns the paste makes,
// which take the indexes from nColumnCount on and show after the others. A
// start column that is not shown (none, or gone) starts after the last one
// shown. nWidth entries, the widest line's field count.
std::vector<int> PasteTargetColumns(const std::vector<int>& shown, int nStartColumn, int nWidth, int nColumnCount);
// How many columns a paste into those columns makes.
int CountNewColumns(const std::vector<int>& targets, int nColumnCount);
