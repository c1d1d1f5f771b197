// CWnd: the handle map, creation, subclassing and destruction.
#include "framework/Wnd.h"
#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/FrameWnd.h"
#include "framework/TempMaps.h"
#include "framework/WinApp.h"

#include <set>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace
{

// Permanent objects by handle. Never destroyed: objects with static
// lifetime may still detach during exit.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    // Allocated once and never freed, so lookups made while static objects are destroyed still
    // find a live map; each handle maps to at most one permanent object.
    static auto* map = new std::unordered_map<HWND, CWnd*>;
    return *map;
}

CTempObjectMap<CWnd, HWND>& TempWnds()
{
    // Holds the temporary wrappers that FromHandle creates on demand. It is never freed either,
    // and DeleteTempMap empties it.
    static auto* map = new CTempObjectMap<CWnd, HWND>;
    return *map;
}

} // namespace

AFX_THREAD_STATE* AfxGetThreadState()
{
    // Each thread gets its own state, allocated on first use and never freed. So the CBT hook,
    // m_pWndInit and the m_creating list of one thread are never seen by another.
    static thread_local AFX_THREAD_STATE* state = new AFX_THREAD_STATE;
    return state;
}

BOOL AfxInMenuLoop()
{
    // cbSize must be set before GetGUIThreadInfo is called. If the call fails, the answer is
    // FALSE, not "in a menu".
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

void AfxDeleteTempMaps()
{
    // Each kind of wrapper has its own temporary map; all five are cleared together, so no
    // temporary pointer from any of them may be kept past this call.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}

// --- the map

CWnd::~CWnd()
{
    // Only the object registered for the handle destroys the window. A temporary wrapper, or an
    // object whose handle belongs to another permanent object, just drops the handle below.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    {
        // A window outliving its object would call into freed memory.
        DestroyWindow();
    }
    // DestroyWindow normally clears m_hWnd at WM_NCDESTROY; this covers every case where a handle
    // is still held.
    if (m_hWnd != nullptr)
        Detach();
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* p = this;
    asm("" : "+r"(p)); // the class library allows the call on NULL
    return p == nullptr ? nullptr : p->m_hWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    auto& map = PermanentMap();
    auto it = map.find(hWnd);
    return it != map.end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // A permanent object always wins, so after Attach, FromHandle returns the attached object even
    // if a temporary wrapper for the same handle still exists.
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    // Get returns the existing wrapper for hWnd or builds one with the lambda. WF_TEMPORARY marks
    // it as a wrapper that is deleted when idle.
    return TempWnds().Get(hWnd, nullptr,
                          [hWnd]
                          {
                              CWnd* p = new CWnd;
                              p->m_hWnd = hWnd;
                              p->m_nFlags |= WF_TEMPORARY;
                              return p;
                          });
}

void CWnd::DeleteTempMap()
{
    // Each wrapper's handle is cleared first, so when it is deleted, ~CWnd finds m_hWnd null and
    // leaves the real window alone.
    TempWnds().Clear([](CWnd* p) { p->m_hWnd = nullptr; });
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // An object holds at most one window, and a null handle is refused.
    if (hWndNew == nullptr || m_hWnd != nullptr)
        return FALSE;
    auto& map = PermanentMap();
    // A window already owned by another permanent object is refused, and this object stays
    // unattached.
    if (map.count(hWndNew) != 0)
        return FALSE; // the window already has its object
    m_hWnd = hWndNew;
    m_nFlags &= ~WF_TEMPORARY;
    // From here on, FromHandlePermanent(hWndNew) returns this object.
    map[hWndNew] = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h != nullptr)
    {
        auto& map = PermanentMap();
        auto it = map.find(h);
        // Erases only an entry that points at this object, so detaching a temporary wrapper never
        // unmaps the window's permanent object.
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    // m_hWnd is cleared even when the map had no entry; the old handle, or NULL, is returned.
    m_hWnd = nullptr;
    return h;
}

// --- creation: a CBT hook attaches the object to its window before the
// window gets its first message

LRESULT CALLBACK AfxCbtHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Windows that the system makes on the way (the input-method window,
    // menus) are not the one being created.
    if (nCode == HCBT_CREATEWND && pState->m_pWndInit != nullptr &&
        !(::GetClassLongW(reinterpret_cast<HWND>(wParam), GCL_STYLE) & CS_IME) &&
        ::GetClassLongW(reinterpret_cast<HWND>(wParam), GCW_ATOM) != 0x8000)
    {
        CWnd* pWndInit = pState->m_pWndInit;
        try
        {
            // Attaches and subclasses before the window gets WM_NCCREATE. An exception is reported
            // here rather than thrown through the system's hook chain.
            pWndInit->HookCreatedWindow(reinterpret_cast<HWND>(wParam));
        }
        catch (CException* e)
        {
            AfxProcessWndProcException(e, nullptr);
            e->Delete();
        }
        catch (...)
        {
            AfxProcessWndProcException(nullptr, nullptr);
        }
        // Cleared whether or not attaching threw, so windows created later inside the same
        // CreateWindowExW (children made in WM_CREATE) are not attached to this object.
        pState->m_pWndInit = nullptr;
    }
    // The hook stays installed for the thread, and every CBT event is passed on.
    return ::CallNextHookEx(pState->m_hHookCbt, nCode, wParam, lParam);
}

void CWnd::HookCreatedWindow(HWND hWnd)
{
    Attach(hWnd);
    // The object stays on m_creating until UnhookWindowCreate removes it after CreateWindowExW
    // returns.
    AfxGetThreadState()->m_creating.push_back(this);
    PreSubclassWindow();
    // The previous procedure is saved in m_pfnSuper for Default, unless it already is AfxWndProc;
    // in that case nothing is replaced.
    const WNDPROC pfnOld = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (pfnOld != AfxWndProc)
    {
        m_pfnSuper = pfnOld;
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    }
}

namespace
{

void HookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Installed once per thread and reused for every later creation.
    if (pState->m_hHookCbt == nullptr)
        pState->m_hHookCbt = ::SetWindowsHookExW(WH_CBT, AfxCbtHookProc, nullptr, ::GetCurrentThreadId());
    // Only one object waits at a time; a second call before the hook fires replaces the first.
    pState->m_pWndInit = pWnd;
}

void UnhookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Cleared here too, because the hook may never have fired if creation failed early.
    pState->m_pWndInit = nullptr;
    auto& creating = pState->m_creating;
    // Removes only the first entry for pWnd; the break avoids using the iterator that erase
    // invalidated.
    for (auto it = creating.begin(); it != creating.end(); ++it)
    {
        if (*it == pWnd)
        {
            creating.erase(it);
            break;
        }
    }
}

} // namespace

// Dialog creation goes through the same hook.
void AfxHookWindowCreate(CWnd* pWnd)
{
    HookWindowCreate(pWnd);
}

void AfxUnhookWindowCreate(CWnd* pWnd)
{
    UnhookWindowCreate(pWnd);
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // Adds WS_CHILD and turns corners into a size: a rect of {10,20,110,70} gives x 10, y 20,
    // width 100 and height 50. The control ID travels in the hMenu slot.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object that already has a window cannot create another.
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs. On refusal, PostNcDestroy runs as if the window
    // had been destroyed, so a heap object may already be deleted when FALSE comes back.
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    // Armed right before CreateWindowExW, so the next window this thread creates is the one bound
    // to this object.
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When creation failed the object may already be gone (PostNcDestroy).
    UnhookWindowCreate(this);
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    // When no class is given, a class is registered with double-click and redraw-on-resize styles
    // and the arrow cursor.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return FALSE;
    // Taken before ::DestroyWindow, because WM_NCDESTROY may detach the object or delete it.
    const BOOL bPermanent = FromHandlePermanent(hWnd) == this;
    const BOOL bResult = ::DestroyWindow(hWnd);
    // A subclassed window detached itself at WM_NCDESTROY (and may have been
    // deleted); only an object merely attached is still in the map.
    if (bPermanent)
    {
        if (FromHandlePermanent(hWnd) == this)
            Detach();
    }
    else if (!::IsWindow(hWnd))
    {
        // An object that is not the window's permanent one only drops its handle once the system
        // reports the window gone.
        m_hWnd = nullptr;
    }
    return bResult;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Fails when the window already has a permanent object or this object already has a window;
    // then nothing is subclassed.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    const WNDPROC pfnOld = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (pfnOld != AfxWndProc)
    {
        m_pfnSuper = pfnOld;
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // Needs a parent that has a window, and fails when no child has the ID.
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr)
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

void CWnd::FinishNcDestroy()
{
    // The main window is gone: the loop ends.
    CWinThread* pThread = AfxGetThread();
    // Only for the thread's main window. Only the application's own thread posts WM_QUIT; other
    // threads just lose their main window.
    if (pThread != nullptr && pThread->m_pMainWnd == this)
    {
        if (pThread == AfxGetApp())
            ::PostQuitMessage(0);
        pThread->m_pMainWnd = nullptr;
    }
    // The old procedure is put back only while AfxWndProc is still installed, so a procedure
    // installed later is not overwritten.
    if (m_pfnSuper != nullptr && m_hWnd != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // Comes last because PostNcDestroy may delete the object.
    PostNcDestroy();
}

void CWnd::OnNcDestroy()
{
    // Default processing runs while the object is still attached.
    Default();
    FinishNcDestroy();
}

// --- window classes

BOOL AfxRegisterClass(WNDCLASSW* lpWndClass)
{
    WNDCLASSW wc{};
    // If the class is already registered for this instance, TRUE is returned without registering
    // it again.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &wc))
        return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Keeps every generated name for the life of the process, so the returned pointers stay valid.
    static auto* names = new std::set<std::wstring>;
    HINSTANCE hInst = AfxGetInstanceHandle();
    wchar_t buf[128];
    // The name covers the instance and every attribute, so equal attributes give the same class
    // and different ones give a new class.
    wsprintfW(buf, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle, static_cast<void*>(hCursor),
              static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    // For a duplicate name, insert returns the existing element, so repeated calls return the same
    // pointer.
    auto it = names->insert(buf).first;
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    // The class itself uses DefWindowProcW; windows made through CreateEx get AfxWndProc from the
    // hook.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = it->c_str();
    AfxRegisterClass(&wc);
    return it->c_str();
}
