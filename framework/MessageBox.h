// Message boxes. Every message box of the program goes through
// AfxShowMessageBox: AfxMessageBox, CWnd::MessageBox, CWinApp::DoMessageBox
// and the reports of exceptions caught at a window procedure. A handler set
// with AfxSetMessageBoxHandler answers in place of the system's modal box
// (tests use it so that no box waits for a click).
#pragma once

#include <windows.h>
#include <functional>

// Answers one message box: owner window, text, caption and MB_* type; returns
// the button id (IDOK, IDYES ...).
using AfxMessageBoxHandler = std::function<int(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType)>;

// Installs the handler (empty: the system's box again); returns the previous.
AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

// Shows one box through the handler or the system.
int AfxShowMessageBox(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType);

// The application's box: owned by the main window (or the active popup),
// captioned with the application's name.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
