// The kit's workspace and its managers: context menus, keys, tooltips, user tools, and the saved state.
#include "kit/KitWorkspace.h"
#include "kit/KitCustomize.h"
#include "kit/KitFrameWnd.h"
#include "kit/KitRegistry.h"
#include "kit/KitVisualManager.h"

#include <shellapi.h>
#include <climits>
#include <cwchar>
#include <memory>

namespace
{

// Set by the CKitWorkspace constructor and returned by KitGetWorkspace; the destructor clears it
// only while it still points to the dying object, so destroying an older workspace does not clear
// a newer one.
CKitWorkspace* g_pWorkspace = nullptr;

// A key of the workspace below HKEY_CURRENT_USER, opened for reading or
// created for writing, through the kit's registry access.
class RegKey
{
public:
    RegKey(const CString& strPath, BOOL bWrite) : m_reg(FALSE, !bWrite)
    {
        // Reading only opens an existing key, while writing creates it; m_bOpen records whether
        // either worked and gates every Read and Write below, which return FALSE without touching
        // the registry when it is not set.
        m_bOpen = bWrite ? m_reg.CreateKey(strPath) : m_reg.Open(strPath);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    BOOL Write(LPCWSTR lpszName, DWORD dw) { return m_bOpen && m_reg.Write(lpszName, dw); }
    BOOL Write(LPCWSTR lpszName, const CString& str) { return m_bOpen && m_reg.Write(lpszName, str.GetString()); }
    BOOL Write(LPCWSTR lpszName, const void* pData, DWORD cb)
    {
        return m_bOpen && m_reg.Write(lpszName, static_cast<const BYTE*>(pData), static_cast<UINT>(cb));
    }
    BOOL Read(LPCWSTR lpszName, DWORD& dw) { return m_bOpen && m_reg.Read(lpszName, dw); }
    BOOL Read(LPCWSTR lpszName, CString& str) { return m_bOpen && m_reg.Read(lpszName, str); }
    // A binary value of whole records; at most nMax of them.
    template <typename T>
    BOOL ReadArray(LPCWSTR lpszName, CArray<T, const T&>& arr, int nMax)
    {
        // Cleared first, so every FALSE return leaves arr empty.
        arr.RemoveAll();
        BYTE* pData = nullptr;
        UINT cb = 0;
        if (!m_bOpen || !m_reg.Read(lpszName, &pData, &cb))
            return FALSE;
        // Owns the buffer the read handed out, freeing it on every return below.
        const std::unique_ptr<BYTE[]> data(pData);
        // The byte count must be a whole number of records and no more than nMax of them: with
        // nMax 1 and a 44-byte WINDOWPLACEMENT, only exactly 44 bytes pass. An empty value passes
        // with an empty array.
        const BOOL bOk = cb % sizeof(T) == 0 && cb / sizeof(T) <= static_cast<UINT>(nMax);
        if (bOk && cb > 0)
        {
            arr.SetSize(static_cast<INT_PTR>(cb / sizeof(T)));
            // A raw byte copy, so T must be a plain record such as UINT, BYTE, ACCEL or
            // WINDOWPLACEMENT.
            memcpy(arr.GetData(), data.get(), cb);
        }
        return bOk;
    }

private:
    CKitRegistry m_reg;
    BOOL m_bOpen = FALSE;
};

// Removes the key with all its subkeys; the result is ignored, so a missing key raises no error.
void DeleteTree(const CString& strPath)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, strPath);
}

// The registry values of a user tool: the name followed by the tool's index.
struct ToolField
{
    LPCWSTR pszName;
    // A pointer to a CString member, so loops over kToolFields read, copy and write the four
    // strings in one fixed order.
    CString CKitUserTool::*pMember;
};

const ToolField kToolFields[] = {
    {L"Label", &CKitUserTool::m_strLabel},
    {L"Command", &CKitUserTool::m_strCommand},
    {L"Arguments", &CKitUserTool::m_strArguments},
    {L"Directory", &CKitUserTool::m_strInitialDirectory},
};

CString ToolValueName(const ToolField& field, int nIndex)
{
    CString strName;
    // For example, Command and index 3 give the value name Command3.
    strName.Format(L"%s%d", field.pszName, nIndex);
    return strName;
}

} // namespace

BOOL KitReadButtonList(const BYTE* pData, UINT cb, const CArray<UINT, UINT>& arrKnown, CArray<UINT, UINT>& ids)
{
    ids.RemoveAll();
    // The length must hold whole UINTs and at most kKitMaxToolbarButtons of them, and pData may be
    // NULL only when there are no bytes: 12 bytes give three IDs, and 10 are rejected.
    if (cb % sizeof(UINT) != 0 || cb / sizeof(UINT) > static_cast<UINT>(kKitMaxToolbarButtons) ||
        (cb > 0 && pData == nullptr))
        return FALSE;
    for (UINT i = 0; i < cb / sizeof(UINT); ++i)
    {
        UINT nID = 0;
        // memcpy rather than a cast, since the bytes need not be aligned for a UINT.
        memcpy(&nID, pData + i * sizeof(UINT), sizeof(UINT));
        // 0 is always accepted (separators); any other ID must appear in arrKnown.
        BOOL bKnown = nID == 0;
        for (INT_PTR j = 0; j < arrKnown.GetSize() && !bKnown; ++j)
            bKnown = arrKnown[j] == nID;
        if (!bKnown)
        {
            // All or nothing: one unknown ID empties the list, so the caller never gets part of a
            // saved toolbar.
            ids.RemoveAll();
            return FALSE;
        }
        ids.Add(nID);
    }
    return TRUE;
}

BOOL KitReadAccelerators(const BYTE* pData, UINT cb, const CArray<UINT, UINT>& arrKnown,
                         CArray<ACCEL, const ACCEL&>& accel)
{
    accel.RemoveAll();
    // Whole ACCEL records only, at most kKitMaxAccelerators of them, and no NULL data when there
    // are bytes: an ACCEL takes 6 bytes, so 18 bytes are three records and 20 are rejected.
    if (cb % sizeof(ACCEL) != 0 || cb / sizeof(ACCEL) > static_cast<UINT>(kKitMaxAccelerators) ||
        (cb > 0 && pData == nullptr))
        return FALSE;
    // The only flag bits an accepted record may carry.
    const BYTE kFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
    for (UINT i = 0; i < cb / sizeof(ACCEL); ++i)
    {
        ACCEL record = {};
        memcpy(&record, pData + i * sizeof(ACCEL), sizeof(ACCEL));
        // Command 0 is none, whatever the list of known ones holds (a
        // toolbar's separators).
        const BOOL bValid = (record.fVirt & ~kFlags) == 0 && record.key != 0 &&
                            ((record.fVirt & FVIRTKEY) == 0 || record.key < 0xFF) && record.cmd != 0;
        // A record is valid with only the flags above, a non-zero key that is below 0xFF if
        // virtual, and a non-zero command; the search for a known command runs only for valid
        // records, so an invalid one leaves bKnown FALSE.
        BOOL bKnown = FALSE;
        for (INT_PTR j = 0; j < arrKnown.GetSize() && bValid && !bKnown; ++j)
            bKnown = arrKnown[j] == record.cmd;
        if (!bValid || !bKnown)
        {
            // As with buttons, one bad record rejects the whole table.
            accel.RemoveAll();
            return FALSE;
        }
        accel.Add(record);
    }
    return TRUE;
}

CKitWorkspace* KitGetWorkspace()
{
    return g_pWorkspace;
}

// ------------------------------------------------------ CKitContextMenuManager

CKitContextMenuManager::~CKitContextMenuManager()
{
    // Destroying each stored menu also destroys the popups that GetMenuByName hands out.
    for (INT_PTR i = 0; i < m_arrMenus.GetSize(); ++i)
        ::DestroyMenu(static_cast<HMENU>(m_arrMenus[i]));
}

BOOL CKitContextMenuManager::AddMenu(LPCWSTR lpszName, UINT uiMenuResId)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    if (hMenu == nullptr)
        return FALSE;
    // The manager shows only the menu's first popup, so a menu resource without one is refused.
    if (::GetSubMenu(hMenu, 0) == nullptr)
    {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    for (INT_PTR i = 0; i < m_arrNames.GetSize(); ++i)
    {
        // A name already present is replaced in place: the old menu is destroyed, and the three
        // parallel arrays keep one index per name.
        if (m_arrNames[i] == lpszName)
        {
            ::DestroyMenu(static_cast<HMENU>(m_arrMenus[i]));
            m_arrMenus[i] = hMenu;
            m_arrIDs[i] = uiMenuResId;
            return TRUE;
        }
    }
    m_arrNames.Add(lpszName);
    m_arrIDs.Add(uiMenuResId);
    m_arrMenus.Add(hMenu);
    return TRUE;
}

HMENU CKitContextMenuManager::GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID) const
{
    for (INT_PTR i = 0; i < m_arrNames.GetSize(); ++i)
    {
        if (m_arrNames[i] == lpszName)
        {
            if (puiOrigResID != nullptr)
                *puiOrigResID = m_arrIDs[i];
            // The returned popup belongs to the stored menu; it stays valid until the name is
            // replaced or the manager is destroyed.
            return ::GetSubMenu(static_cast<HMENU>(m_arrMenus[i]), 0);
        }
    }
    return nullptr;
}

void CKitContextMenuManager::GetMenuNames(CStringList& listOfNames) const
{
    // Appends to listOfNames without clearing it.
    for (INT_PTR i = 0; i < m_arrNames.GetSize(); ++i)
        listOfNames.AddTail(m_arrNames[i]);
}

UINT CKitContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    for (INT_PTR i = 0; i < m_arrIDs.GetSize(); ++i)
    {
        // Looks up by resource ID, not by name; when two names share an ID, the one added first
        // wins.
        if (m_arrIDs[i] != uiMenuResId)
            continue;
        HMENU hPopup = ::GetSubMenu(static_cast<HMENU>(m_arrMenus[i]), 0);
        HWND hOwner = pWndOwner ? pWndOwner->GetSafeHwnd() : nullptr;
        // Without TPM_RETURNCMD, TrackPopupMenu sends the chosen command to the owner and only
        // returns non-zero on success; 0 also comes back when no menu has the ID.
        return ::TrackPopupMenu(hPopup,
                                TPM_LEFTBUTTON | TPM_RIGHTBUTTON | (bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN), x, y,
                                0, hOwner, nullptr);
    }
    return 0;
}

// -------------------------------------------------------- CKitKeyboardManager

CKitKeyboardManager::~CKitKeyboardManager() = default;

void CKitKeyboardManager::Attach(CKitFrameWnd* pFrame, UINT nIDResource)
{
    m_pFrame = pFrame;
    m_arrDefault.RemoveAll();
    HACCEL hAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    if (hAccel != nullptr)
    {
        // The first call, with no buffer, returns the table's entry count; the second copies the
        // entries.
        const int n = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
        m_arrDefault.SetSize(n);
        if (n > 0)
            ::CopyAcceleratorTableW(hAccel, m_arrDefault.GetData(), n);
        ::DestroyAcceleratorTable(hAccel);
    }
    // The working table starts as a copy of the defaults; with no resource, both are empty.
    m_arrAccel.Copy(m_arrDefault);
    Apply();
}

void CKitKeyboardManager::SetAccelerators(const CArray<ACCEL, const ACCEL&>& arr)
{
    m_arrAccel.Copy(arr);
    Apply();
}

void CKitKeyboardManager::GetKeysOf(UINT nCmd, CArray<ACCEL, const ACCEL&>& arr) const
{
    arr.RemoveAll();
    for (INT_PTR i = 0; i < m_arrAccel.GetSize(); ++i)
    {
        // A command may have several keys; all of them are returned.
        if (m_arrAccel[i].cmd == nCmd)
            arr.Add(m_arrAccel[i]);
    }
}

static bool SameKey(const ACCEL& a, BYTE fVirt, WORD key)
{
    // FNOINVERT is left out of the comparison, so two records that differ only in it count as the
    // same key.
    const BYTE mask = FVIRTKEY | FSHIFT | FCONTROL | FALT;
    return (a.fVirt & mask) == (fVirt & mask) && a.key == key;
}

BOOL CKitKeyboardManager::AssignKey(UINT nCmd, BYTE fVirt, WORD key)
{
    // ACCEL's cmd is a WORD, so commands above 0xFFFF cannot be stored, and 0 is never a command.
    if (key == 0 || nCmd == 0 || nCmd > 0xFFFF)
        return FALSE;
    // A key drives one command only: any earlier binding of the same key is dropped first.
    RemoveKey(fVirt, key);
    ACCEL accel = {};
    // Every assigned key is virtual, and FNOINVERT is always added.
    accel.fVirt = static_cast<BYTE>(fVirt | FVIRTKEY | FNOINVERT);
    accel.key = key;
    accel.cmd = static_cast<WORD>(nCmd);
    m_arrAccel.Add(accel);
    Apply();
    return TRUE;
}

BOOL CKitKeyboardManager::RemoveKey(BYTE fVirt, WORD key)
{
    BOOL bRemoved = FALSE;
    // Walking backwards keeps RemoveAt from skipping the record that slides into a removed slot,
    // so all duplicates of the key go.
    for (INT_PTR i = m_arrAccel.GetSize() - 1; i >= 0; --i)
    {
        // FVIRTKEY is forced, so character (non-virtual) records never match.
        if (SameKey(m_arrAccel[i], fVirt | FVIRTKEY, key))
        {
            m_arrAccel.RemoveAt(i);
            bRemoved = TRUE;
        }
    }
    if (bRemoved)
        Apply();
    return bRemoved;
}

void CKitKeyboardManager::ResetAll()
{
    m_arrAccel.Copy(m_arrDefault);
    Apply();
}

BOOL CKitKeyboardManager::IsChanged() const
{
    // Order counts: removing a default key and assigning it again to the same command appends it
    // at the end, so the table counts as changed though it binds the same keys.
    if (m_arrAccel.GetSize() != m_arrDefault.GetSize())
        return TRUE;
    for (INT_PTR i = 0; i < m_arrAccel.GetSize(); ++i)
    {
        if (m_arrAccel[i].fVirt != m_arrDefault[i].fVirt || m_arrAccel[i].key != m_arrDefault[i].key ||
            m_arrAccel[i].cmd != m_arrDefault[i].cmd)
            return TRUE;
    }
    return FALSE;
}

void CKitKeyboardManager::Apply()
{
    // With no frame, the table is only stored; a later Attach applies it.
    if (m_pFrame == nullptr)
        return;
    // An empty table gives the frame no accelerator table at all.
    HACCEL hAccel = m_arrAccel.IsEmpty()
                        ? nullptr
                        : ::CreateAcceleratorTableW(m_arrAccel.GetData(), static_cast<int>(m_arrAccel.GetSize()));
    m_pFrame->SetAccelTable(hAccel);
}

CString CKitKeyboardManager::FormatKey(const ACCEL& accel)
{
    CString strKey;
    // Modifiers always come in the order Ctrl, Shift, Alt, as in Ctrl+Shift+S.
    if (accel.fVirt & FCONTROL)
        strKey += L"Ctrl+";
    if (accel.fVirt & FSHIFT)
        strKey += L"Shift+";
    if (accel.fVirt & FALT)
        strKey += L"Alt+";
    // A character record's key is its character code, shown as it is.
    if (!(accel.fVirt & FVIRTKEY))
    {
        strKey += static_cast<wchar_t>(accel.key);
        return strKey;
    }
    // The key's own name, extended keys told apart.
    UINT nScan = ::MapVirtualKeyW(accel.key, MAPVK_VK_TO_VSC);
    switch (accel.key)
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
    case VK_DIVIDE:
        // GetKeyNameText reads the scan code from bits 16 to 23 and the extended flag from bit 24;
        // 0x100 becomes that bit after the shift below.
        nScan |= 0x100;
        break;
    default:
        break;
    }
    wchar_t szName[64] = {};
    // Function keys are numbered directly: VK_F5 gives F5 (VK_F5 - VK_F1 + 1).
    if (accel.key >= VK_F1 && accel.key <= VK_F24)
    {
        swprintf(szName, 64, L"F%d", accel.key - VK_F1 + 1);
    }
    else if (::GetKeyNameTextW(static_cast<LONG>(nScan << 16), szName, 64) <= 0)
    {
        // When the system has no name for the key, its virtual-key code is shown in decimal.
        swprintf(szName, 64, L"Key %u", accel.key);
    }
    strKey += szName;
    return strKey;
}

// --------------------------------------------------------- CKitTooltipManager

IMPLEMENT_DYNAMIC(CKitToolTipCtrl, CObject)

void CKitTooltipManager::SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC, CKitToolTipParams* pParams)
{
    m_nTypes = nTypes;
    m_pClass = pRTC;
    // A NULL pParams keeps the parameters set before.
    if (pParams != nullptr)
        m_params = *pParams;
}

// --------------------------------------------------------------- CKitUserTool

IMPLEMENT_DYNCREATE(CKitUserTool, CObject)

BOOL CKitUserTool::Invoke()
{
    // An empty command is refused without any message.
    if (m_strCommand.IsEmpty())
        return FALSE;
    HINSTANCE hInst =
        ::ShellExecuteW(AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr, nullptr, m_strCommand,
                        m_strArguments.IsEmpty() ? nullptr : m_strArguments.GetString(),
                        m_strInitialDirectory.IsEmpty() ? nullptr : m_strInitialDirectory.GetString(), SW_SHOWNORMAL);
    // ShellExecute returns a value above 32 on success; 32 or less is an error code, reported to
    // the user here.
    if (reinterpret_cast<INT_PTR>(hInst) <= 32)
    {
        CString strMessage;
        strMessage.Format(L"The tool \"%s\" could not be started:\n%s", m_strLabel.GetString(),
                          m_strCommand.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// ------------------------------------------------------- CKitUserToolsManager

CKitUserToolsManager::CKitUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                           CRuntimeClass* pToolRTC)
    : m_uiCmdToolsDummy(uiCmdToolsDummy), m_uiCmdFirst(uiCmdFirst), m_uiCmdLast(std::max(uiCmdFirst, uiCmdLast)),
      m_pToolRTC(pToolRTC ? pToolRTC : RUNTIME_CLASS(CKitUserTool))
{
}

CKitUserToolsManager::~CKitUserToolsManager()
{
    RemoveAll();
}

CKitUserTool* CKitUserToolsManager::GetTool(int nIndex) const
{
    // Out-of-range indexes, negative ones included, give NULL.
    return nIndex >= 0 && nIndex < GetCount() ? static_cast<CKitUserTool*>(m_arrTools[nIndex]) : nullptr;
}

CKitUserTool* CKitUserToolsManager::FindTool(UINT uiCmdId) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (GetTool(i)->m_uiCmdId == uiCmdId)
            return GetTool(i);
    }
    return nullptr;
}

CKitUserTool* CKitUserToolsManager::CreateNewTool()
{
    // Refused once the tool count reaches GetMaxTools.
    if (GetCount() >= GetMaxTools())
        return nullptr;
    CObject* pObject = m_pToolRTC->CreateObject();
    // The runtime class may be anything; an object that is not a CKitUserTool is deleted, and
    // nothing is added.
    CKitUserTool* pTool = dynamic_cast<CKitUserTool*>(pObject);
    if (pTool == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    m_arrTools.Add(pTool);
    // The new tool takes the last position, and so the next command ID in the range.
    Renumber();
    return pTool;
}

BOOL CKitUserToolsManager::RemoveTool(CKitUserTool* pTool)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (GetTool(i) == pTool)
        {
            m_arrTools.RemoveAt(i);
            delete pTool;
            // Later tools move up one place and get new IDs: removing the tool at index 3 gives
            // the one at index 4 the ID m_uiCmdFirst + 3.
            Renumber();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CKitUserToolsManager::MoveTool(CKitUserTool* pTool, BOOL bMoveUp)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (GetTool(i) != pTool)
            continue;
        // Swaps the tool with its neighbour; moving the first tool up or the last one down returns
        // FALSE and changes nothing.
        const int j = bMoveUp ? i - 1 : i + 1;
        if (j < 0 || j >= GetCount())
            return FALSE;
        m_arrTools[i] = m_arrTools[j];
        m_arrTools[j] = pTool;
        Renumber();
        return TRUE;
    }
    return FALSE;
}

void CKitUserToolsManager::RemoveAll()
{
    // The manager owns the tools and deletes them here.
    for (int i = 0; i < GetCount(); ++i)
        delete GetTool(i);
    m_arrTools.RemoveAll();
}

void CKitUserToolsManager::Renumber()
{
    // Each tool's command ID is m_uiCmdFirst plus its index, so command IDs always mirror the list
    // order.
    for (int i = 0; i < GetCount(); ++i)
        GetTool(i)->m_uiCmdId = m_uiCmdFirst + static_cast<UINT>(i);
}

BOOL CKitUserToolsManager::InvokeTool(UINT uiCmdId)
{
    CKitUserTool* pTool = FindTool(uiCmdId);
    return pTool != nullptr && pTool->Invoke();
}

void CKitUserToolsManager::UpdateMenu(HMENU hMenu) const
{
    if (hMenu == nullptr)
        return;
    int nPos = -1;
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nItems; ++i)
    {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        // The tools' block starts at the first item that is the placeholder or any tool command; a
        // menu with neither is left untouched.
        if (nID == m_uiCmdToolsDummy || IsUserToolCmd(nID))
        {
            nPos = i;
            break;
        }
    }
    if (nPos < 0)
        return;
    ::DeleteMenu(hMenu, m_uiCmdToolsDummy, MF_BYCOMMAND);
    // Every ID of the range is removed, not just those of the current tools, so tools deleted
    // since the last update vanish too.
    for (UINT id = m_uiCmdFirst; id <= m_uiCmdLast; ++id)
        ::DeleteMenu(hMenu, id, MF_BYCOMMAND);
    // With no tools, a grayed placeholder keeps the spot, so the next update still finds where the
    // block goes.
    if (GetCount() == 0)
    {
        ::InsertMenuW(hMenu, nPos, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_uiCmdToolsDummy, L"User Tool");
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
    {
        const CKitUserTool* pTool = GetTool(i);
        // A tool without a label shows its command instead.
        CString strLabel = pTool->m_strLabel.IsEmpty() ? pTool->m_strCommand : pTool->m_strLabel;
        ::InsertMenuW(hMenu, nPos + i, MF_BYPOSITION | MF_STRING, pTool->m_uiCmdId, strLabel);
    }
}

// -------------------------------------------------------------- CKitWorkspace

CKitWorkspace::CKitWorkspace(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate)
{
    g_pWorkspace = this;
}

CKitWorkspace::~CKitWorkspace()
{
    // The workspace owns the four managers; deleting a NULL one does nothing.
    delete m_pContextMenuManager;
    delete m_pKeyboardManager;
    delete m_pTooltipManager;
    delete m_pUserToolsManager;
    if (g_pWorkspace == this)
        g_pWorkspace = nullptr;
}

void CKitWorkspace::SetRegistryBase(LPCWSTR lpszSectionName)
{
    // NULL gives the section name Workspace.
    m_strRegSection = lpszSectionName ? lpszSectionName : L"Workspace";
}

CString CKitWorkspace::GetRegSectionPath(LPCWSTR lpszSubSection) const
{
    // Without an application object, a fixed path is used instead of the profile key path.
    CString strPath = AfxGetApp() != nullptr ? AfxGetApp()->GetProfileKeyPath() : CString(L"Software\\TarvixCSV");
    strPath += L"\\" + m_strRegSection;
    // For example, the subsection Toolbars\Toolbar-5 gives the profile key path, then the section,
    // then Toolbars\Toolbar-5.
    if (lpszSubSection != nullptr && lpszSubSection[0] != 0)
        strPath += CString(L"\\") + lpszSubSection;
    return strPath;
}

BOOL CKitWorkspace::InitContextMenuManager()
{
    // Each Init call creates its manager once; later calls keep the existing one and still return
    // TRUE.
    if (m_pContextMenuManager == nullptr)
        m_pContextMenuManager = new CKitContextMenuManager;
    return TRUE;
}

BOOL CKitWorkspace::InitKeyboardManager()
{
    if (m_pKeyboardManager == nullptr)
        m_pKeyboardManager = new CKitKeyboardManager;
    return TRUE;
}

BOOL CKitWorkspace::InitTooltipManager()
{
    if (m_pTooltipManager == nullptr)
        m_pTooltipManager = new CKitTooltipManager;
    return TRUE;
}

BOOL CKitWorkspace::EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC,
                                    UINT, UINT)
{
    // User tools can be enabled only once and need a non-empty range; the two unnamed arguments
    // are ignored.
    if (m_pUserToolsManager != nullptr || uiCmdLast < uiCmdFirst)
        return FALSE;
    m_pUserToolsManager = new CKitUserToolsManager(uiCmdToolsDummy, uiCmdFirst, uiCmdLast, pToolRTC);
    return TRUE;
}

DWORD CKitWorkspace::ResourceSignature(UINT nIDResource)
{
    // FNV-1a over the menu, toolbar and accelerator resources.
    DWORD dwHash = 2166136261u;
    const LPCWSTR types[] = {RT_MENU, MAKEINTRESOURCEW(241), RT_ACCELERATOR};
    HINSTANCE hInst = AfxGetResourceHandle();
    // A type the resource lacks is skipped, and with none found the hash keeps its starting value.
    // Changing any byte of these resources changes the signature, which is how LoadState notices
    // edited menus, toolbars or shortcuts.
    for (LPCWSTR type : types)
    {
        HRSRC hRsrc = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource), type);
        if (hRsrc == nullptr)
            continue;
        const DWORD cb = ::SizeofResource(hInst, hRsrc);
        HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
        const BYTE* p = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
        for (DWORD i = 0; p != nullptr && i < cb; ++i)
        {
            dwHash ^= p[i];
            dwHash *= 16777619u;
        }
    }
    return dwHash;
}

BOOL CKitWorkspace::GetSavedPlacement(WINDOWPLACEMENT& wp) const
{
    RegKey key(GetRegSectionPath(L"MainFrame"), FALSE);
    CArray<WINDOWPLACEMENT, const WINDOWPLACEMENT&> arr;
    // Exactly one record of the exact size, with a matching length field, or the saved placement
    // is ignored.
    if (!key.ReadArray(L"Placement", arr, 1) || arr.GetSize() != 1 || arr[0].length != sizeof(WINDOWPLACEMENT))
        return FALSE;
    wp = arr[0];
    return TRUE;
}

BOOL CKitWorkspace::LoadState(CKitFrameWnd* pFrame)
{
    // PreLoadState runs even when there is no frame.
    PreLoadState();
    if (pFrame == nullptr)
        return FALSE;
    // Attached before the saved state is checked, so the resource's shortcuts apply even when
    // nothing has been saved.
    if (m_pKeyboardManager != nullptr)
        m_pKeyboardManager->Attach(pFrame, pFrame->GetResourceID());

    // State saved against other menus, toolbars or shortcuts is dropped.
    RegKey keyBase(GetRegSectionPath(L"Workspace"), FALSE);
    DWORD dwSignature = 0;
    const BOOL bSaved = keyBase.Read(L"ResourceSignature", dwSignature);
    // No saved signature means nothing was saved: LoadState returns FALSE with the defaults in
    // place and m_bStateLoaded unchanged.
    if (!bSaved)
        return FALSE;
    const BOOL bResourcesSame = dwSignature == ResourceSignature(pFrame->GetResourceID());
    // With m_bResourceSmartUpdate off, saved customizations are used even when the resources have
    // changed.
    const BOOL bCustomizationValid = bResourcesSame || !m_bResourceSmartUpdate;

    if (bCustomizationValid)
    {
        // User toolbars first, so that their visibility and buttons apply.
        RegKey keyUser(GetRegSectionPath(L"UserToolbars"), FALSE);
        DWORD dwCount = 0;
        keyUser.Read(L"Count", dwCount);
        // At most KIT_MAX_USER_TOOLBARS are read, whatever Count says; an entry without an ID is
        // skipped.
        for (DWORD i = 0; i < dwCount && i < KIT_MAX_USER_TOOLBARS; ++i)
        {
            CString strValue, strName;
            DWORD dwID = 0;
            strValue.Format(L"ID%u", i);
            if (!keyUser.Read(strValue, dwID))
                continue;
            strValue.Format(L"Name%u", i);
            keyUser.Read(strValue, strName);
            // A bar with that ID already present is kept, not created again.
            if (pFrame->GetBar(dwID) == nullptr)
                pFrame->CreateUserToolbar(strName, dwID);
        }

        // A toolbar keeps its own buttons unless its saved list reads
        // whole and names only commands that a toolbar can carry; the next
        // save then writes what it shows.
        CArray<UINT, UINT> known;
        KitToolbarCommands(pFrame, known);
        CPtrArray bars;
        pFrame->GetBars(bars);
        for (INT_PTR i = 0; i < bars.GetSize(); ++i)
        {
            // Only toolbars have saved buttons; other bars are skipped.
            CKitToolBar* pToolBar = dynamic_cast<CKitToolBar*>(static_cast<CKitBaseBar*>(bars[i]));
            if (pToolBar == nullptr)
                continue;
            CString strKey;
            strKey.Format(L"Toolbars\\Toolbar-%u", pToolBar->GetDlgCtrlID());
            RegKey key(GetRegSectionPath(strKey), FALSE);
            // Read as bytes: KitReadButtonList judges the length.
            CArray<BYTE, const BYTE&> saved;
            CArray<UINT, UINT> buttons;
            if (key.ReadArray(L"Buttons", saved, INT_MAX) &&
                KitReadButtonList(saved.GetData(), static_cast<UINT>(saved.GetSize()), known, buttons))
                pToolBar->SetButtons(buttons);
        }

        // The same for the shortcuts: the saved table is used only when
        // each record binds a key to a command the program has (one of the
        // menu or a toolbar, or one of the resource's own table); else the
        // resource's table stays, and the next save writes that.
        if (m_pKeyboardManager != nullptr)
        {
            const CArray<ACCEL, const ACCEL&>& defaults = m_pKeyboardManager->GetDefaultAccelerators();
            // The known list grows only now, after the toolbars were read, so the default
            // shortcuts' commands count for the shortcut table but not for toolbar buttons.
            for (INT_PTR i = 0; i < defaults.GetSize(); ++i)
                known.Add(defaults[i].cmd);
            RegKey key(GetRegSectionPath(L"Keyboard"), FALSE);
            CArray<BYTE, const BYTE&> saved;
            CArray<ACCEL, const ACCEL&> accel;
            if (key.ReadArray(L"Accelerators", saved, INT_MAX) &&
                KitReadAccelerators(saved.GetData(), static_cast<UINT>(saved.GetSize()), known, accel))
                m_pKeyboardManager->SetAccelerators(accel);
        }
    }

    // User tools load even when bCustomizationValid is FALSE.
    if (m_pUserToolsManager != nullptr)
    {
        RegKey key(GetRegSectionPath(L"UserTools"), FALSE);
        DWORD dwCount = 0;
        key.Read(L"Count", dwCount);
        // The tools in memory are replaced by the stored ones.
        m_pUserToolsManager->RemoveAll();
        // Only tools that are stored: a count beyond them (a damaged or
        // edited value) makes no empty tools.
        for (DWORD i = 0; i < dwCount && static_cast<int>(i) < m_pUserToolsManager->GetMaxTools(); ++i)
        {
            CKitUserTool stored;
            BOOL bStored = FALSE;
            for (const ToolField& field : kToolFields)
                bStored = key.Read(ToolValueName(field, static_cast<int>(i)), stored.*field.pMember) || bStored;
            if (!bStored)
                continue;
            CKitUserTool* pTool = m_pUserToolsManager->CreateNewTool();
            // CreateNewTool refuses beyond the tool limit, and then no further tool can be added.
            if (pTool == nullptr)
                break;
            for (const ToolField& field : kToolFields)
                pTool->*field.pMember = stored.*field.pMember;
        }
    }

    {
        RegKey key(GetRegSectionPath(L"Options"), FALSE);
        DWORD dw = 0;
        // A missing value keeps the option's current setting.
        if (key.Read(L"ShowToolTips", dw))
            m_bShowToolTips = dw != 0;
        if (key.Read(L"ShowShortcutKeys", dw))
            m_bShowShortcutKeys = dw != 0;
    }

    // Which bars are shown, and where they are docked.
    CPtrArray bars;
    pFrame->GetBars(bars);
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        CKitBaseBar* pBar = static_cast<CKitBaseBar*>(bars[i]);
        // Only bars the user may hide have a saved visibility and docking side.
        if (!pBar->CanBeHidden())
            continue;
        CString strKey;
        strKey.Format(L"ControlBars\\Bar-%u", pBar->GetDlgCtrlID());
        RegKey key(GetRegSectionPath(strKey), FALSE);
        DWORD dwVisible = 0;
        if (key.Read(L"Visible", dwVisible))
            pFrame->ShowPane(pBar, dwVisible != 0, TRUE);
        DWORD dwSide = 0;
        if (key.Read(L"DockSide", dwSide))
            pFrame->DockPaneTo(pBar, dwSide);
    }
    // The layout is recomputed once, after every bar has been shown, hidden or docked.
    pFrame->RecalcLayout();
    LoadCustomState();
    // Set only when LoadState runs to its end.
    m_bStateLoaded = TRUE;
    return TRUE;
}

BOOL CKitWorkspace::SaveState(CKitFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    BOOL bOk = TRUE;
    {
        RegKey key(GetRegSectionPath(L"Workspace"), TRUE);
        // The signature of the current resources is saved with the state, for the next LoadState
        // to compare.
        bOk = key.Write(L"ResourceSignature", ResourceSignature(pFrame->GetResourceID())) && bOk;
    }

    CPtrArray bars;
    pFrame->GetBars(bars);
    // The toolbar and user-toolbar keys are removed and rewritten whole, so bars that no longer
    // exist leave no entries; ControlBars keys are only overwritten.
    DeleteTree(GetRegSectionPath(L"Toolbars"));
    DeleteTree(GetRegSectionPath(L"UserToolbars"));
    DWORD dwUser = 0;
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        CKitBaseBar* pBar = static_cast<CKitBaseBar*>(bars[i]);
        const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
        if (pBar->CanBeHidden())
        {
            CString strKey;
            strKey.Format(L"ControlBars\\Bar-%u", nID);
            RegKey key(GetRegSectionPath(strKey), TRUE);
            // Each Write result is ANDed into bOk after the call, so one failure does not stop the
            // later writes.
            bOk = key.Write(L"Visible", static_cast<DWORD>(pBar->IsBarVisible())) && bOk;
            bOk = key.Write(L"DockSide", pBar->GetDockSide()) && bOk;
        }
        CKitToolBar* pToolBar = dynamic_cast<CKitToolBar*>(pBar);
        if (pToolBar == nullptr)
            continue;
        CString strKey;
        strKey.Format(L"Toolbars\\Toolbar-%u", nID);
        RegKey key(GetRegSectionPath(strKey), TRUE);
        CArray<UINT, UINT> ids;
        pToolBar->GetButtons(ids);
        // The IDs are written raw, 4 bytes each, the form KitReadButtonList reads back.
        bOk = key.Write(L"Buttons", ids.GetData(), static_cast<DWORD>(ids.GetSize() * sizeof(UINT))) && bOk;
        if (pToolBar->IsUserDefined())
        {
            RegKey keyUser(GetRegSectionPath(L"UserToolbars"), TRUE);
            CString strValue;
            strValue.Format(L"ID%u", dwUser);
            keyUser.Write(strValue, static_cast<DWORD>(nID));
            strValue.Format(L"Name%u", dwUser);
            keyUser.Write(strValue, pToolBar->GetBarName());
            ++dwUser;
            // Count is rewritten after each user toolbar, so it always equals the number of
            // ID/Name pairs written.
            keyUser.Write(L"Count", dwUser);
        }
    }

    if (m_pKeyboardManager != nullptr)
    {
        RegKey key(GetRegSectionPath(L"Keyboard"), TRUE);
        const CArray<ACCEL, const ACCEL&>& accel = m_pKeyboardManager->GetAccelerators();
        // Raw ACCEL records, the layout KitReadAccelerators checks on load.
        bOk = key.Write(L"Accelerators", accel.GetData(), static_cast<DWORD>(accel.GetSize() * sizeof(ACCEL))) && bOk;
    }

    if (m_pUserToolsManager != nullptr)
    {
        // Deleting first drops the values of tools past the new count, such as Label4 after the
        // list shrank from five tools to four.
        DeleteTree(GetRegSectionPath(L"UserTools"));
        RegKey key(GetRegSectionPath(L"UserTools"), TRUE);
        bOk = key.Write(L"Count", static_cast<DWORD>(m_pUserToolsManager->GetCount())) && bOk;
        for (int i = 0; i < m_pUserToolsManager->GetCount(); ++i)
        {
            const CKitUserTool* pTool = m_pUserToolsManager->GetTool(i);
            for (const ToolField& field : kToolFields)
                bOk = key.Write(ToolValueName(field, i), pTool->*field.pMember) && bOk;
        }
    }

    {
        RegKey key(GetRegSectionPath(L"Options"), TRUE);
        bOk = key.Write(L"ShowToolTips", static_cast<DWORD>(m_bShowToolTips)) && bOk;
        bOk = key.Write(L"ShowShortcutKeys", static_cast<DWORD>(m_bShowShortcutKeys)) && bOk;
    }

    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement needs length set before the call.
    wp.length = sizeof(wp);
    if (pFrame->GetWindowPlacement(&wp))
    {
        RegKey key(GetRegSectionPath(L"MainFrame"), TRUE);
        bOk = key.Write(L"Placement", &wp, sizeof(wp)) && bOk;
    }
    SaveCustomState();
    return bOk;
}

void KitCleanUp()
{
    // The shared toolbar images are released before the visual manager is deleted.
    CKitToolBar::ReleaseSharedImages();
    CKitVisualManager::DestroyInstance();
}
