// The HTML page of the grid: the entity table, escaping, and the page's
// template, written straight into the file piece by piece.
#include "app/HTMLExport.h"

#include "app/CellOutputText.h"
#include "app/TextFile.h"
#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <wchar.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
// The HTML 4 Latin-1 entities, U+00A0 to U+00FF in order.
const LPCWSTR kLatin1Entities[] = {
    L"&nbsp;",   L"&iexcl;",  L"&cent;",   L"&pound;",  L"&curren;", L"&yen;",    L"&brvbar;", L"&sect;",   L"&uml;",
    L"&copy;",   L"&ordf;",   L"&laquo;",  L"&not;",    L"&shy;",    L"&reg;",    L"&macr;",   L"&deg;",    L"&plusmn;",
    L"&sup2;",   L"&sup3;",   L"&acute;",  L"&micro;",  L"&para;",   L"&middot;", L"&cedil;",  L"&sup1;",   L"&ordm;",
    L"&raquo;",  L"&frac14;", L"&frac12;", L"&frac34;", L"&iquest;", L"&Agrave;", L"&Aacute;", L"&Acirc;",  L"&Atilde;",
    L"&Auml;",   L"&Aring;",  L"&AElig;",  L"&Ccedil;", L"&Egrave;", L"&Eacute;", L"&Ecirc;",  L"&Euml;",   L"&Igrave;",
    L"&Iacute;", L"&Icirc;",  L"&Iuml;",   L"&ETH;",    L"&Ntilde;", L"&Ograve;", L"&Oacute;", L"&Ocirc;",  L"&Otilde;",
    L"&Ouml;",   L"&times;",  L"&Oslash;", L"&Ugrave;", L"&Uacute;", L"&Ucirc;",  L"&Uuml;",   L"&Yacute;", L"&THORN;",
    L"&szlig;",  L"&agrave;", L"&aacute;", L"&acirc;",  L"&atilde;", L"&auml;",   L"&aring;",  L"&aelig;",  L"&ccedil;",
    L"&egrave;", L"&eacute;", L"&ecirc;",  L"&euml;",   L"&igrave;", L"&iacute;", L"&icirc;",  L"&iuml;",   L"&eth;",
    L"&ntilde;", L"&ograve;", L"&oacute;", L"&ocirc;",  L"&otilde;", L"&ouml;",   L"&divide;", L"&oslash;", L"&ugrave;",
    L"&uacute;", L"&ucirc;",  L"&uuml;",   L"&yacute;", L"&thorn;",  L"&yuml;"};
static_assert(sizeof(kLatin1Entities) / sizeof(kLatin1Entities[0]) == 0x100 - 0xA0, "one entity per character");

const wchar_t kPageHead[] = L"<html>\r\n\t<head>\r\n\t\t<title>%s</title>\r\n\t</head>\r\n\t<body>\r\n\t\t<TABLE "
                            L"cellSpacing=\"1\" cellPadding=\"1\" width=\"100%%\" border=\"1\">\r\n";
const wchar_t kPageTitle[] = L"TarvixCSV - Exported CSV File";
const wchar_t kRowStart[] = L"\t\t\t<TR>";
const wchar_t kHeaderCellStart[] = L"\r\n\t\t\t\t<TD><b>";
const wchar_t kHeaderCellEnd[] = L"</b></TD>";
const wchar_t kRowEnd[] = L"\r\n\t\t\t</TR>\r\n";
const wchar_t kDataCellStart[] = L"\r\n\t\t\t\t<TD>";
const wchar_t kDataCellEnd[] = L"</TD>\r\n";
const wchar_t kAfterRow[] = L"\r\n";
const wchar_t kPageFoot[] = L"\t\t</TABLE>\r\n\t</body>\r\n</html>\r\n";
const wchar_t kEmptyText[] = L"&nbsp;";

// Hands the escaped form of the text to put(pch, nLength) in pieces: runs of
// characters that stand for themselves, and entities.
template <class Put>
void EncodeInPieces(LPCWSTR pch, int nLength, Put put)
{
    int nRun = 0;
    for (int i = 0; i < nLength; ++i)
    {
        const LPCWSTR pszEntity = GetHTMLEntity(pch[i]);
        if (pszEntity == nullptr)
            continue;
        if (i > nRun)
            put(pch + nRun, i - nRun);
        put(pszEntity, static_cast<int>(wcslen(pszEntity)));
        nRun = i + 1;
    }
    if (nLength > nRun)
        put(pch + nRun, nLength - nRun);
}

// The length of the escaped form of a text.
INT64 EncodedLength(LPCWSTR pch, int nLength)
{
    INT64 nEncoded = 0;
    for (int i = 0; i < nLength; ++i)
    {
        const LPCWSTR pszEntity = GetHTMLEntity(pch[i]);
        nEncoded += pszEntity != nullptr ? static_cast<INT64>(wcslen(pszEntity)) : 1;
    }
    return nEncoded;
}

// The columns of the page: the shown ones in the order shown, as a save
// writes them, then the hidden ones by index.
std::vector<int> PageColumns(const CVDRGridColumnsInfo& columns)
{
    const int nCount = columns.GetColumnCount();
    std::vector<int> order(static_cast<size_t>(nCount) + 1);
    order.resize(static_cast<size_t>(columns.GetVisibleColumnsInOrder(nCount, order.data())));
    for (int nColumn = 0; nColumn < nCount; ++nColumn)
    {
        if (!columns.IsColumnVisible(nColumn))
            order.push_back(nColumn);
    }
    return order;
}

// The page is put together in blocks that go to the file whole: a few large
// writes rather than one for every piece of the template.
class CPageWriter
{
public:
    explicit CPageWriter(CTextFileWrite& file) : m_file(file) { m_block.reserve(kBlockChars + 1024); }

    void Put(LPCWSTR pch, int nLength)
    {
        m_block.append(pch, static_cast<size_t>(nLength));
        if (m_block.size() >= kBlockChars)
            Flush();
    }
    template <size_t N>
    void Put(const wchar_t (&sz)[N])
    {
        Put(sz, static_cast<int>(N - 1));
    }
    // The escaped text; "&nbsp;" for an empty one, so that the cell shows.
    void PutEncoded(LPCWSTR pch, int nLength)
    {
        if (nLength <= 0)
            Put(kEmptyText);
        else
            EncodeInPieces(pch, nLength, [this](LPCWSTR pchPiece, int nPiece) { Put(pchPiece, nPiece); });
    }
    void PutEncoded(const CString& strText) { PutEncoded(strText.GetString(), strText.GetLength()); }

    // What a cell shows, escaped; the "True" and "False" of a check box
    // cell as they are.
    void PutCellText(CVDRGridItem* pItem)
    {
        ReadCellOutputText(pItem,
                           [this](std::wstring_view text, bool bBoolean)
                           {
                               if (bBoolean)
                                   Put(text.data(), static_cast<int>(text.size()));
                               else
                                   PutEncoded(text.data(), static_cast<int>(text.size()));
                           });
    }
    void Flush()
    {
        m_file.Write(m_block.data(), static_cast<int>(m_block.size()));
        m_block.clear();
    }

private:
    static const size_t kBlockChars = 64 * 1024;
    CTextFileWrite& m_file;
    std::wstring m_block;
};
} // namespace

LPCWSTR GetHTMLEntity(WCHAR ch)
{
    if (ch >= 0xA0 && ch <= 0xFF)
        return kLatin1Entities[ch - 0xA0];
    switch (ch)
    {
    case L'"':
        return L"&quot;";
    case L'&':
        return L"&amp;";
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    default:
        return nullptr;
    }
}

int HTMLEncodeBuffer(LPWSTR pchBuffer, int nLength, int nCapacity)
{
    if (pchBuffer == nullptr || nLength < 0)
        return -1;
    const INT64 nEncoded = EncodedLength(pchBuffer, nLength);
    if (nEncoded >= nCapacity)
        return -1;
    // From the end backwards: the escaped text of the characters before
    // one is never shorter than they are, so every character is read
    // before anything is written over it.
    int nWrite = static_cast<int>(nEncoded);
    pchBuffer[nWrite] = 0;
    for (int i = nLength - 1; i >= 0; --i)
    {
        const WCHAR ch = pchBuffer[i];
        if (const LPCWSTR pszEntity = GetHTMLEntity(ch))
        {
            const int nEntity = static_cast<int>(wcslen(pszEntity));
            nWrite -= nEntity;
            wmemcpy(pchBuffer + nWrite, pszEntity, static_cast<size_t>(nEntity));
        }
        else
            pchBuffer[--nWrite] = ch;
    }
    return static_cast<int>(nEncoded);
}

BOOL HTMLEncode(CString& str)
{
    const int nLength = str.GetLength();
    const INT64 nEncoded = EncodedLength(str.GetString(), nLength);
    if (nEncoded == nLength)
        return TRUE; // nothing to escape
    if (nEncoded >= INT_MAX)
        AfxThrowMemoryException();
    const int nRoom = static_cast<int>(nEncoded);
    HTMLEncodeBuffer(str.GetBuffer(nRoom), nLength, nRoom + 1);
    str.ReleaseBuffer(nRoom);
    return TRUE;
}

void EnsureHTMLExtension(CString& strPath)
{
    const int nDot = strPath.ReverseFind(L'.');
    if (nDot < 0 || strPath.Mid(nDot).CompareNoCase(L".html") != 0)
        strPath += L".html";
}

void WriteHTMLPage(CVDRGridCtrl& grid, CTextFileWrite& file)
{
    CString strTitle(kPageTitle);
    HTMLEncode(strTitle);
    CString strHead;
    strHead.Format(kPageHead, strTitle.GetString());
    CPageWriter page(file);
    page.Put(strHead.GetString(), strHead.GetLength());

    page.Put(kRowStart);
    const std::vector<int> columns = PageColumns(grid.GetColumnsInfo());
    for (const int nColumn : columns)
    {
        page.Put(kHeaderCellStart);
        page.PutEncoded(grid.GetColumnName(nColumn));
        page.Put(kHeaderCellEnd);
    }
    page.Put(kRowEnd);

    const int nRows = grid.GetRowCount();
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        if (CVDRGridRow* pRow = grid.GetRow(nRow))
        {
            page.Put(kRowStart);
            for (const int nColumn : columns)
            {
                CVDRGridItem* pItem = pRow->GetItem(nColumn);
                if (pItem == nullptr)
                    continue;
                page.Put(kDataCellStart);
                page.PutCellText(pItem);
                page.Put(kDataCellEnd);
            }
            page.Put(kRowEnd);
        }
        page.Put(kAfterRow);
    }
    page.Put(kPageFoot);
    page.Flush();
}
