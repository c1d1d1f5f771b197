// The texts that Copy puts on the clipboard and Paste reads from it, without
// the clipboard itself.
//
// Copy writes two texts of the same cells: a tab-separated one (a TAB between
// the cells of a row, CR LF between rows), which spreadsheets read as cells,
// and a comma-separated one for the registered format "Csv" (a comma between
// cells, LF between rows). Neither has a line break after its last row.
// Paste reads tab-separated text back as lines of fields.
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
    // A cell's TABs, CRs and LFs become blanks, so that the cell stays one
    // cell; in the "Csv" text a cell holding a comma is put between double
    // quotes (inner quotes stay as they are). bVerbatim adds the text to
    // both unchanged (the "True" and "False" of a check box cell).
    void AddCell(std::wstring_view text, bool bNewRow, bool bVerbatim = false);

    const std::wstring& GetTabText() const { return m_strTabs; }
    const std::wstring& GetCsvText() const { return m_strCsv; }

private:
    std::wstring m_strTabs;
    std::wstring m_strCsv;
    bool m_bEmpty = true;
};

// A cell's text appended to the tab-separated text: every TAB, CR and LF in
// it made a blank, so that the cell stays one cell.
void AppendCleanCell(std::wstring& str, std::wstring_view text);
// A cell's text appended to the "Csv" text: cleaned as above and, when it
// holds a comma, put between double quotes (inner quotes stay as they are).
void AppendQuotedCsvCell(std::wstring& str, std::wstring_view text);

// The lines of a pasted text: split at CR and LF, a run of several of them
// counting as one break, so that no line is empty. Returns the largest field
// count of a line (a line with n TABs has n + 1 fields), at least 1. The
// lines look into text.
int SplitClipboardLines(std::wstring_view text, std::vector<std::wstring_view>& lines);

// The fields of a pasted line, the texts between its TABs, taken as they are:
// n TABs give n + 1 fields, the first and the last possibly empty. The fields
// look into the line.
void SplitTabFields(std::wstring_view line, std::vector<std::wstring_view>& fields);
