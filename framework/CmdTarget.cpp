// CCmdTarget's message-map lookup and command routing, the wait cursor, and the CCmdUI kinds.
#include "framework/CmdTarget.h"
#include "framework/Wnd.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include <commctrl.h>
#include <map>
#include <utility>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace
{

// Scans one table up to its end entry. A plain entry matches on its message number. A registered
// entry is tried only for messages from 0xC000 up, and its number is read through pnRegMsg at
// every call.
const AFX_MSGMAP_ENTRY* FindInTable(const AFX_MSGMAP_ENTRY* p, UINT message)
{
    for (; p->nSig != AfxSig_end; ++p)
    {
        if (p->nSig == AfxSig_msg && p->nMessage == message)
            return p;
        if (p->nSig == AfxSig_regmsg && message >= 0xC000 && *p->pnRegMsg == message)
            return p;
    }
    return nullptr;
}

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    const AFX_MSGMAP* pMap = GetMessageMap();
    // Plain messages are looked up once per class; registered ones are read
    // from their variables each time (a variable may still be unset).
    static std::map<std::pair<const AFX_MSGMAP*, UINT>, const AFX_MSGMAP_ENTRY*> cache;
    // The cache is keyed by the most derived map and the message, so a class and its base keep
    // separate results. A miss is stored as null too, so an unhandled message is not searched
    // again.
    const bool cacheable = message < 0xC000;
    if (cacheable)
    {
        auto it = cache.find({pMap, message});
        if (it != cache.end())
            return it->second;
    }
    const AFX_MSGMAP_ENTRY* pFound = nullptr;
    // Walks from the object's own map through each base map and stops at the first match, so a
    // derived class's entry shadows its base's entry for the same message.
    for (const AFX_MSGMAP* p = pMap; p != nullptr && pFound == nullptr;
         p = p->pfnGetBaseMap != nullptr ? p->pfnGetBaseMap() : nullptr)
        pFound = FindInTable(p->lpEntries, message);
    if (cacheable)
        cache[{pMap, message}] = pFound;
    return pFound;
}

BOOL CCmdTarget::DispatchCmdEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT nID, int nCode, void* pExtra)
{
    AFX_CALL call;
    call.nID = nID;
    call.nCode = nCode;
    call.pExtra = pExtra;
    return pEntry->pfn(this, call);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The message of the entry is in the high word of nCode (WM_NOTIFY, a
    // reflected message); 0 means WM_COMMAND. An update has its own code.
    UINT nMsg = WM_COMMAND;
    // Example: nCode 0x004E0005 gives nMsg 0x4E (WM_NOTIFY) and nEntryCode 5, while nCode 5 alone
    // keeps WM_COMMAND. CN_UPDATE_COMMAND_UI has 0xFFFF in its high word, so it is kept whole and
    // matched against WM_COMMAND entries.
    UINT nEntryCode = static_cast<UINT>(nCode);
    if (static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI)
    {
        if (HIWORD(nCode) != 0)
            nMsg = HIWORD(nCode);
        nEntryCode = LOWORD(nCode);
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p)
        {
            if (p->nSig != AfxSig_cmd || p->nMessage != nMsg || p->nCode != nEntryCode)
                continue;
            // The id must fall in the entry's inclusive range; a single-id entry has nID equal to
            // nLastID.
            if (nID < p->nID || nID > p->nLastID)
                continue;
            // With pHandlerInfo the first match is reported without being called, even an _EX
            // handler that would have declined.
            if (pHandlerInfo != nullptr)
            {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = p;
                return TRUE;
            }
            // The handler receives the caller's original nCode, not the split one.
            if (DispatchCmdEntry(p, nID, nCode, pExtra))
                return TRUE;
            // An _EX handler declined: later entries and base maps may take it.
        }
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    // DoWaitCursor gets 1 to begin, -1 to end and 0 to restore.
    AfxGetThread()->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    AfxGetThread()->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    AfxGetThread()->DoWaitCursor(0);
}

// --- CCmdUI

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr)
    {
        // An item that opens a submenu is left as it is.
        if (m_pSubMenu == nullptr)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        // Moving the focus away from a window about to be disabled.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
        {
            // WM_NEXTDLGCTL with wParam 0 and lParam FALSE moves the focus to the next control in
            // the parent's tab order.
            HWND hParent = ::GetParent(m_pOther->m_hWnd);
            if (hParent != nullptr)
                ::SendMessageW(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // This is set even when nothing was touched, so DoUpdate can tell that a handler answered.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr)
    {
        if (m_pSubMenu == nullptr)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        // Only a control that reports DLGC_BUTTON is sent BM_SETCHECK; other windows are left
        // alone.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr)
    {
        const UINT nCount = m_pMenu->GetMenuItemCount();
        // A range of just this item with the item as the check gives it the radio mark. When off,
        // nCount is outside that range, and the plain check is then cleared as well.
        m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, bOn ? m_nIndex : nCount, MF_BYPOSITION);
        if (!bOn)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
        return;
    }
    // Windows and submenu items fall back to a plain check of 1 or 0.
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR lpszText)
{
    if (lpszText == nullptr)
        lpszText = L"";
    if (m_pMenu != nullptr)
    {
        if (m_pSubMenu != nullptr)
            return;
        // The item keeps its state flags, minus those of a bitmap, owner-drawn, separator or popup
        // item, and becomes a string item with m_nID.
        const UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(
            m_nIndex, MF_BYPOSITION | MF_STRING | (nState & ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP)),
            m_nID, lpszText);
    }
    else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    // A zero id, or one whose low word is 0xFFFF, counts as handled without being routed.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE; // separators and ids that are never commands
    // Cleared first, so the check below sees only what this update's handlers did.
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (bDisableIfNoHandler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info;
        // Only asks whether a command handler exists, with nothing run, then enables the item
        // exactly when one does.
        const BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}

// --- CToolCmdUI: a button of a native toolbar, found by its command id

void CToolCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELONG(bOn ? TRUE : FALSE, 0));
}

void CToolCmdUI::SetCheck(int nCheck)
{
    if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        // nCheck 1 checks the button, 2 makes it indeterminate and 0 clears both. Each message
        // turns one state on or off.
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELONG(nCheck == 1, 0));
        m_pOther->SendMessage(TB_INDETERMINATE, m_nID, MAKELONG(nCheck == 2, 0));
    }
}

void CToolCmdUI::SetText(LPCWSTR)
{
    // Toolbar buttons keep their images; nothing to show.
}

// --- CStatusCmdUI: a pane of a native status bar, by index

void CStatusCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    // A disabled pane is shown by emptying its text.
    if (!bOn)
        SetText(L"");
}

void CStatusCmdUI::SetCheck(int nCheck)
{
    if (m_pOther == nullptr || m_pOther->GetSafeHwnd() == nullptr)
        return;
    // The answer carries the text length in its low word and the pane's drawing style in its high
    // word.
    const LRESULT lr = m_pOther->SendMessage(SB_GETTEXTLENGTHW, m_nIndex);
    // Only the popout flag follows nCheck; the other style bits are kept.
    UINT nStyle = HIWORD(lr) & ~(SBT_POPOUT);
    if (nCheck)
        nStyle |= SBT_POPOUT;
    CString str;
    const int nLen = LOWORD(lr);
    // One more character for the NUL that SB_GETTEXTW writes; ReleaseBuffer then sets the reported
    // length.
    LPWSTR psz = str.GetBuffer(nLen + 1);
    m_pOther->SendMessage(SB_GETTEXTW, m_nIndex, reinterpret_cast<LPARAM>(psz));
    str.ReleaseBuffer(nLen);
    // wParam carries the pane index in its low byte and the style flags above it.
    m_pOther->SendMessage(SB_SETTEXTW, (m_nIndex & 0xFF) | nStyle, reinterpret_cast<LPARAM>(str.GetString()));
}

void CStatusCmdUI::SetText(LPCWSTR lpszText)
{
    if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
        m_pOther->SendMessage(SB_SETTEXTW, m_nIndex & 0xFF,
                              reinterpret_cast<LPARAM>(lpszText != nullptr ? lpszText : L""));
}

// --- CTestCmdUI

void CTestCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CTestCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CTestCmdUI::SetRadio(BOOL bOn)
{
    m_nCheck = bOn ? 1 : 0;
}

void CTestCmdUI::SetText(LPCWSTR lpszText)
{
    m_bTextSet = TRUE;
    m_strText = lpszText;
}

BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    // m_bEnabled starts TRUE, so a command whose update handlers never call Enable counts as
    // enabled.
    CTestCmdUI state;
    state.m_nID = nID;
    // The routing result is ignored; only what the handlers recorded matters.
    pTarget->OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state.m_bEnabled;
}
