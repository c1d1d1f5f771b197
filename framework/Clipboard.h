// The system clipboard opened for one operation.
#pragma once

#include <windows.h>

#include <string_view>

// The clipboard opened for a window (or for the thread, with NULL), closed
// again when this goes. Clipboard managers, remote-desktop clients and many
// utilities open the clipboard for a moment right after every change, so a
// failed open is tried again a few times over about half a second before
// the clipboard counts as in use. While it waits, the thread answers the
// messages other threads send it (the program holding the clipboard may be
// waiting on one of them: EmptyClipboard sends WM_DESTROYCLIPBOARD to the
// clipboard's owner); posted messages and input stay queued.
class CClipboardScope
{
public:
    explicit CClipboardScope(HWND hWnd);
    ~CClipboardScope();
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    bool IsOpen() const { return m_bOpen; }
    // Closes it now, before the scope ends: before a message box, which
    // would keep every other program waiting for the clipboard.
    void Close();

private:
    bool m_bOpen = false;
};

// The characters of a text handed over by another program in a memory block
// of nBytes bytes: up to its first NUL, and never past the block, whether or
// not the text ends with a NUL.
std::wstring_view GetClipboardBlockText(const WCHAR* pBlock, size_t nBytes);
