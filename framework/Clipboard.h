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

// The Unicode text on the clipboard, which must be open: its block is
// locked while this lives.
class CClipboardTextLock
{
public:
    CClipboardTextLock();
    ~CClipboardTextLock();
    CClipboardTextLock(const CClipboardTextLock&) = delete;
    CClipboardTextLock& operator=(const CClipboardTextLock&) = delete;
    // The clipboard offers Unicode text.
    bool IsOffered() const { return m_bOffered; }
    // The text offered was handed over and locked. The system gives the
    // program its own copy of another program's text: out of memory, text
    // is offered and none is handed over.
    bool IsLocked() const { return m_pBlock != nullptr; }
    // The text, within its block (GetClipboardBlockText); empty when it is
    // not locked.
    std::wstring_view GetText() const;

private:
    bool m_bOffered = false;
    HANDLE m_hData = nullptr;
    const WCHAR* m_pBlock = nullptr;
};

// The characters of a text handed over by another program in a memory block
// of nBytes bytes: up to its first NUL, and never past the block, whether or
// not the text ends with a NUL.
std::wstring_view GetClipboardBlockText(const WCHAR* pBlock, size_t nBytes);
