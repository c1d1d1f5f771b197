// Writing the grid as an HTML page: one table whose first row holds the
// column names in bold and whose other rows hold the grid's rows, every text
// escaped with the named character entities of HTML 4. The page is what
// File, Export as HTML writes (as UTF-16 little-endian with a mark).
#pragma once

#include "framework/Strings.h"

class CVDRGridCtrl;
class CTextFileWrite;

// The entity that stands for a character in the page ("&lt;", "&eacute;"),
// or NULL for a character written as itself: only the quotation mark, the
// ampersand, the two angle brackets and U+00A0 to U+00FF have one.
LPCWSTR GetHTMLEntity(WCHAR ch);

// Escapes in place the nLength characters at the start of a buffer of
// nCapacity characters: their escaped form, then a NUL, replaces them. The
// escaped length; -1, the buffer as it was, when that and its NUL do not
// fit (an entity takes up to eight characters).
int HTMLEncodeBuffer(LPWSTR pchBuffer, int nLength, int nCapacity);

// Replaces the text by its escaped form, however long that gets; TRUE.
BOOL HTMLEncode(CString& str);

// Appends ".html" unless the path already ends with that extension in any
// case: a stays a.html, a.HTML stays, a.htm becomes a.htm.html.
void EnsureHTMLExtension(CString& strPath);

// The page of the grid into an open file: the header row of every column,
// the shown ones in the order shown (as a save writes them) and then the
// hidden ones by index, then one table row for each row position, its cells
// in the same order. Exceptions of the file pass.
void WriteHTMLPage(CVDRGridCtrl& grid, CTextFileWrite& file);
