// CKitDialogTemplate: building a dialog template and its controls in memory.
#include "kit/KitDialogTemplate.h"

#include <cstring>

// Writes the DLGTEMPLATEEX header. The item count stays zero until Get writes m_nItems into it,
// and x and y stay zero. DS_SETFONT is always added because the point size, weight, italic/charset
// and face fields written after the caption are read by the system only when that style is set.
CKitDialogTemplate::CKitDialogTemplate(LPCWSTR lpszCaption, DWORD dwStyle, int cx, int cy)
{
    AddWord(1);      // dlgVer
    AddWord(0xFFFF); // signature
    AddDword(0);     // helpID
    AddDword(0);     // exStyle
    AddDword(dwStyle | DS_SETFONT);
    AddWord(0); // cDlgItems, patched by Get
    AddWord(0);
    AddWord(0);
    AddWord(static_cast<WORD>(cx));
    AddWord(static_cast<WORD>(cy));
    AddWord(0); // no menu
    AddWord(0); // the predefined dialog class
    AddString(lpszCaption ? lpszCaption : L"");
    AddWord(8); // point size
    AddWord(FW_NORMAL);
    AddWord(0x0100); // italic 0, charset 1
    AddString(L"MS Shell Dlg");
}

// Every item must start on a four-byte boundary, so zeros are appended as padding; for example, a
// 38-byte template grows to 40 bytes before the next item.
void CKitDialogTemplate::AlignDword()
{
    while (m_data.size() % 4 != 0)
        m_data.push_back(0);
}

void CKitDialogTemplate::AddWord(WORD w)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&w);
    m_data.insert(m_data.end(), p, p + sizeof(w));
}

void CKitDialogTemplate::AddDword(DWORD dw)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&dw);
    m_data.insert(m_data.end(), p, p + sizeof(dw));
}

// Copies the UTF-16 text together with its terminating null, so "OK" adds 6 bytes. The argument
// must not be null; callers replace null text with "" first.
void CKitDialogTemplate::AddString(LPCWSTR psz)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(psz);
    m_data.insert(m_data.end(), p, p + (wcslen(psz) + 1) * sizeof(wchar_t));
}

// The class goes in by name rather than by atom. Every control gets WS_CHILD and WS_VISIBLE
// whatever style is passed, and each call adds one to the count that Get writes.
void CKitDialogTemplate::Add(LPCWSTR lpszClass, LPCWSTR lpszText, WORD wID, DWORD dwStyle, int x, int y, int cx, int cy,
                             DWORD dwExStyle)
{
    AlignDword();
    AddDword(0); // helpID
    AddDword(dwExStyle);
    AddDword(dwStyle | WS_CHILD | WS_VISIBLE);
    AddWord(static_cast<WORD>(x));
    AddWord(static_cast<WORD>(y));
    AddWord(static_cast<WORD>(cx));
    AddWord(static_cast<WORD>(cy));
    AddDword(wID);
    AddString(lpszClass);
    AddString(lpszText ? lpszText : L"");
    AddWord(0); // no creation data
    ++m_nItems;
}

void CKitDialogTemplate::AddStatic(LPCWSTR lpszText, int x, int y, int cx, int cy, WORD wID)
{
    Add(L"STATIC", lpszText, wID, SS_LEFT, x, y, cx, cy);
}

void CKitDialogTemplate::AddButton(LPCWSTR lpszText, WORD wID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    Add(L"BUTTON", lpszText, wID, dwStyle | WS_TABSTOP, x, y, cx, cy);
}

void CKitDialogTemplate::AddEdit(WORD wID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    Add(L"EDIT", L"", wID, dwStyle | WS_BORDER | WS_TABSTOP, x, y, cx, cy);
}

void CKitDialogTemplate::AddListBox(WORD wID, int x, int y, int cx, int cy, DWORD dwStyle)
{
    Add(L"LISTBOX", L"", wID, dwStyle | WS_BORDER | WS_TABSTOP, x, y, cx, cy);
}

// Get may be called again after more Add calls, because it rewrites the count each time. A later
// Add can reallocate m_data, so a pointer returned earlier is valid only until the next change.
const DLGTEMPLATE* CKitDialogTemplate::Get()
{
    // cDlgItems sits after dlgVer, signature, helpID, exStyle and style.
    std::memcpy(&m_data[16], &m_nItems, sizeof(m_nItems));
    return reinterpret_cast<const DLGTEMPLATE*>(m_data.data());
}
