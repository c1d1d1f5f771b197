// A dialog template built in memory (DLGTEMPLATEEX and its items), for the
// kit's dialogs and property pages, which ship without resources.
#pragma once

#include <windows.h>
#include <vector>

class CKitDialogTemplate
{
public:
    // Size in dialog units; the font is "MS Shell Dlg" 8.
    CKitDialogTemplate(LPCWSTR lpszCaption, DWORD dwStyle, int cx, int cy);

    // Controls by class name ("BUTTON", "EDIT", "STATIC", "LISTBOX",
    // "COMBOBOX" or a registered class such as "msctls_hotkey32").
    void Add(LPCWSTR lpszClass, LPCWSTR lpszText, WORD wID, DWORD dwStyle, int x, int y, int cx, int cy,
             DWORD dwExStyle = 0);
    void AddStatic(LPCWSTR lpszText, int x, int y, int cx, int cy, WORD wID = 0xFFFF);
    void AddButton(LPCWSTR lpszText, WORD wID, int x, int y, int cx, int cy, DWORD dwStyle = BS_PUSHBUTTON);
    void AddEdit(WORD wID, int x, int y, int cx, int cy, DWORD dwStyle = ES_AUTOHSCROLL);
    void AddListBox(WORD wID, int x, int y, int cx, int cy, DWORD dwStyle = LBS_NOTIFY | WS_VSCROLL);

    const DLGTEMPLATE* Get();

private:
    void AlignDword();
    void AddWord(WORD w);
    void AddDword(DWORD dw);
    void AddString(LPCWSTR psz);

    std::vector<BYTE> m_data;
    WORD m_nItems = 0;
};
