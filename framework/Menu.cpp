// CMenu: menu handles, their items and their temporary wrappers.
#include "framework/Menu.h"
#include "framework/TempMaps.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace
{

// Allocated on first use and never deleted, so the map is still there for calls made while the
// program exits.
CTempObjectMap<CMenu, HMENU>& TempMenus()
{
    static auto* map = new CTempObjectMap<CMenu, HMENU>;
    return *map;
}

} // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

// Called through a null pointer, it answers null instead of reading m_hMenu. The empty asm keeps
// the test of this from being dropped as impossible.
HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* p = this;
    asm("" : "+r"(p)); // the class library allows the call on NULL
    return p == nullptr ? nullptr : p->m_hMenu;
}

// A null handle maps to null. Otherwise the map is asked for the wrapper of hMenu, and the lambda
// runs only when the map must make one.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    return TempMenus().Get(hMenu, nullptr,
                           [hMenu]
                           {
                               auto* p = new CMenu;
                               // The handle is set directly, not through Attach: the wrapper
                               // refers to a menu it does not own.
                               p->m_hMenu = hMenu;
                               return p;
                           });
}

void CMenu::DeleteTempMap()
{
    // Each wrapper's handle is cleared first, so a wrapper destroyed afterwards finds no menu and
    // ~CMenu leaves the menu itself alive.
    TempMenus().Clear([](CMenu* p) { p->m_hMenu = nullptr; });
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // A null handle is refused and the menu already held is kept. Otherwise that menu is destroyed
    // before the new one is taken.
    if (hMenu == nullptr)
        return FALSE;
    DestroyMenu();
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    // Ownership passes to the caller; the menu is not destroyed.
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    // A failed creation gives null, which Attach refuses, so the object stays as it was and the
    // call returns FALSE.
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCWSTR lpszResourceName)
{
    // The menu resource is looked up in the executable's own module, the one the null module name
    // stands for.
    return Attach(::LoadMenuW(::GetModuleHandleW(nullptr), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach clears m_hMenu before the Win32 call, so the object never holds a destroyed handle.
    // The result is FALSE when nothing was held.
    return ::DestroyMenu(Detach());
}

UINT CMenu::GetMenuItemCount() const
{
    const int n = m_hMenu != nullptr ? ::GetMenuItemCount(m_hMenu) : 0;
    // Win32 gives -1 on failure; that case and an empty CMenu both count as zero items.
    return n < 0 ? 0 : static_cast<UINT>(n);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    // Without a menu, -1 is returned, the same value Win32 gives for an item that opens a submenu.
    return m_hMenu != nullptr ? ::GetMenuItemID(m_hMenu, nPos) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return m_hMenu != nullptr ? ::GetMenuState(m_hMenu, nID, nFlags) : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    if (m_hMenu == nullptr)
        return 0;
    // The first call passes no buffer and gets the length without the terminator. The buffer then
    // gets one more character, and ReleaseBuffer sets the length the second call copied; a failed
    // lookup leaves rString empty.
    const int nLen = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0)
        return 0;
    LPWSTR p = rString.GetBuffer(nLen + 1);
    const int n = ::GetMenuStringW(m_hMenu, nIDItem, p, nLen + 1, nFlags);
    rString.ReleaseBuffer(n);
    return n;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // The submenu comes back as a temporary wrapper, owned by the menu that holds it, not by the
    // caller.
    return m_hMenu != nullptr ? FromHandle(::GetSubMenu(m_hMenu, nPos)) : nullptr;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return m_hMenu != nullptr ? ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable) : static_cast<UINT>(-1);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return m_hMenu != nullptr ? ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck) : static_cast<UINT>(-1);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    // The && makes the answer 0 or 1, and FALSE when no menu is held.
    return m_hMenu != nullptr && ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    return m_hMenu != nullptr && ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    return m_hMenu != nullptr && ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    return m_hMenu != nullptr && ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return m_hMenu != nullptr && ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return m_hMenu != nullptr && ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return m_hMenu != nullptr && ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // With no menu or no owner window the call returns FALSE and shows nothing. x and y are screen
    // coordinates.
    if (m_hMenu == nullptr || pWnd == nullptr)
        return FALSE;
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->m_hWnd, lpRect);
}
