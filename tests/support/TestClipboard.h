// The real clipboard from a test's side: opened until a deadline, written
// as another program writes it, and held open by another thread the way
// clipboard managers hold it for a moment after every change.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

// The clipboard, opened with retries until a deadline: another program (the
// X selection bridge of Wine) may hold it for a moment.
class COpenedClipboard
{
public:
    COpenedClipboard();
    ~COpenedClipboard();
    COpenedClipboard(const COpenedClipboard&) = delete;
    COpenedClipboard& operator=(const COpenedClipboard&) = delete;
    bool IsOpen() const { return m_bOpen; }

private:
    bool m_bOpen = false;
};

// Puts nBytes bytes on the clipboard as the format, exactly as given: the
// text of another program, with or without a NUL. False when the clipboard
// did not take them.
bool PutClipboardBytes(UINT uFormat, const void* pBytes, size_t nBytes);
bool PutClipboardText(const std::wstring& strText);

// Another thread of the test opens the clipboard and holds it: until this
// object goes, or only while whileHeld runs on that thread. A whileHeld
// that sends a message to a window of the test's thread lets the clipboard
// go just when that thread answers sent messages again: a program that
// waits between tries to open the clipboard answers them there, so that
// is when the clipboard comes free for it.
class CClipboardHeldElsewhere
{
public:
    CClipboardHeldElsewhere();
    explicit CClipboardHeldElsewhere(std::function<void()> whileHeld);
    ~CClipboardHeldElsewhere();
    CClipboardHeldElsewhere(const CClipboardHeldElsewhere&) = delete;
    CClipboardHeldElsewhere& operator=(const CClipboardHeldElsewhere&) = delete;

    // Whether the other thread got the clipboard open at all.
    bool IsHeld() const { return m_bHeld; }
    // Whether it has let the clipboard go again.
    bool IsReleased() const;

private:
    HANDLE m_hOpened;
    HANDLE m_hRelease;
    HANDLE m_hReleased;
    bool m_bHeld = false;
    std::thread m_thread;
};
