// Real keyboard and mouse input through SendInput.
#include "support/Input.h"
#include "support/Pump.h"

INPUT KeyInput(WORD vk, bool bUp)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    switch (vk)
    {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    default:
        break;
    }
    return in;
}

namespace
{

// Where the tests last put the cursor, in the normalised coordinates of an
// absolute move; no move yet while bSet is false.
struct CursorPlace
{
    bool bSet = false;
    LONG dx = 0;
    LONG dy = 0;
};
CursorPlace g_cursor;

void SendKey(WORD vk, bool bUp)
{
    INPUT in = KeyInput(vk, bUp);
    ::SendInput(1, &in, sizeof in);
}

// A press or a release at the place the cursor was last moved to: should the
// system have moved the cursor by itself meanwhile, the button still comes
// where the test means it, after a move there.
void SendButton(int nButton, bool bUp)
{
    static const DWORD down[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN};
    static const DWORD up[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP};
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = bUp ? up[nButton] : down[nButton];
    if (g_cursor.bSet)
    {
        in.mi.dx = g_cursor.dx;
        in.mi.dy = g_cursor.dy;
        in.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    ::SendInput(1, &in, sizeof in);
}

} // namespace

void KeyDown(WORD vk)
{
    SendKey(vk, false);
}

void KeyUp(WORD vk)
{
    SendKey(vk, true);
}

void KeyPress(WORD vk)
{
    SendKey(vk, false);
    PumpUntilIdle();
    SendKey(vk, true);
    PumpUntilIdle();
}

void KeyChord(std::initializer_list<WORD> modifiers, WORD vk)
{
    for (WORD m : modifiers)
        SendKey(m, false);
    PumpUntilIdle();
    KeyPress(vk);
    for (WORD m : modifiers)
        SendKey(m, true);
    PumpUntilIdle();
}

void TypeText(LPCWSTR lpszText)
{
    for (; *lpszText != 0; ++lpszText)
    {
        INPUT in[2] = {};
        for (int i = 0; i < 2; i++)
        {
            in[i].type = INPUT_KEYBOARD;
            in[i].ki.wScan = *lpszText;
            in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
        }
        ::SendInput(2, in, sizeof(INPUT));
        PumpUntilIdle();
    }
}

void MouseMoveTo(POINT ptScreen)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(ptScreen.x, 65536, cx) + 1;
    in.mi.dy = MulDiv(ptScreen.y, 65536, cy) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &in, sizeof in);
    g_cursor = CursorPlace{true, in.mi.dx, in.mi.dy};
    PumpUntilIdle();
}

void MoveMouseAway()
{
    MouseMoveTo(POINT{0, ::GetSystemMetrics(SM_CYSCREEN) - 1});
}

void MouseDown(int nButton)
{
    SendButton(nButton, false);
}

void MouseUp(int nButton)
{
    SendButton(nButton, true);
}

void ClickClient(HWND hWnd, POINT ptClient, int nButton)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    MouseMoveTo(pt);
    SendButton(nButton, false);
    PumpUntilIdle();
    SendButton(nButton, true);
    PumpUntilIdle();
}

void DoubleClickClient(HWND hWnd, POINT ptClient)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    MouseMoveTo(pt);
    // Both presses bear one time: the system joins them into a double
    // click however late the program gets to them.
    INPUT in[4] = {};
    const DWORD dwTime = ::GetTickCount();
    for (int i = 0; i < 4; i++)
    {
        in[i].type = INPUT_MOUSE;
        in[i].mi.dx = g_cursor.dx;
        in[i].mi.dy = g_cursor.dy;
        in[i].mi.dwFlags =
            MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        in[i].mi.time = dwTime;
    }
    ::SendInput(4, in, sizeof(INPUT));
    PumpUntilIdle();
}
