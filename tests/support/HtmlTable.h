// Reading back an HTML page the editor exported: its text, and the cells of
// its table, so that a test can compare them with the grid they came from.
#pragma once

#include <string>
#include <vector>

// The text of a page file written as UTF-16 little-endian with its mark;
// false (with the cause in error) when the file is not that.
bool ReadUtf16Page(const std::wstring& path, std::wstring& page, std::string& error);

// The cells of every table row (<TR> ... </TR>) of the page: the text of each
// <TD> ... </TD>, a bold header cell without its <b>, the entity references
// the export uses for the tests' texts replaced, and a cell of "&nbsp;" alone
// empty. False (with the cause in error) for markup inside a cell or an
// entity reference it does not know.
bool ParseHtmlTable(const std::wstring& page, std::vector<std::vector<std::wstring>>& rows, std::string& error);
