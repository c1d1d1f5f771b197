// CKitWorkspace: the kit's per-application state, a second base of the
// application object. It keeps the registry base of the kit's settings, the
// context-menu, keyboard and tooltip managers and the user tools, and saves
// and restores the main frame's workspace: the bars shown, the toolbars'
// buttons, the user toolbars, the keyboard shortcuts, the user tools and
// the window placement. State saved against other resources than the
// program's current ones is dropped (smart update); so is a toolbar's saved
// button list that cannot be read or names a command no toolbar can carry,
// and a shortcut table that cannot be read or binds something other than a
// key to a command of the program.
#pragma once

#include "framework/Framework.h"

class CKitFrameWnd;
class CKitToolBar;

// A named popup menu that the program registers for context menus.
class CKitContextMenuManager
{
public:
    CKitContextMenuManager() = default;
    ~CKitContextMenuManager();
    CKitContextMenuManager(const CKitContextMenuManager&) = delete;
    CKitContextMenuManager& operator=(const CKitContextMenuManager&) = delete;

    // Registers the first popup of menu resource uiMenuResId under the name.
    BOOL AddMenu(LPCWSTR lpszName, UINT uiMenuResId);
    HMENU GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID = nullptr) const;
    void GetMenuNames(CStringList& listOfNames) const;
    // Shows the menu at the screen point; commands go to pWndOwner.
    UINT ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);

private:
    CStringArray m_arrNames;
    CArray<UINT, UINT> m_arrIDs;
    CPtrArray m_arrMenus; // HMENU of each
};

// The keyboard shortcuts of the frame: the accelerator table of its
// resource, changed by the user and kept in the workspace.
class CKitKeyboardManager
{
public:
    CKitKeyboardManager() = default;
    ~CKitKeyboardManager();
    CKitKeyboardManager(const CKitKeyboardManager&) = delete;
    CKitKeyboardManager& operator=(const CKitKeyboardManager&) = delete;

    // Takes the frame's table as the default.
    void Attach(CKitFrameWnd* pFrame, UINT nIDResource);
    const CArray<ACCEL, const ACCEL&>& GetAccelerators() const { return m_arrAccel; }
    // The table of the frame's resource, which Reset brings back.
    const CArray<ACCEL, const ACCEL&>& GetDefaultAccelerators() const { return m_arrDefault; }
    void SetAccelerators(const CArray<ACCEL, const ACCEL&>& arr);
    // The keys that run a command.
    void GetKeysOf(UINT nCmd, CArray<ACCEL, const ACCEL&>& arr) const;
    // Binds the key (taking it from any other command); FALSE for no key.
    BOOL AssignKey(UINT nCmd, BYTE fVirt, WORD key);
    BOOL RemoveKey(BYTE fVirt, WORD key);
    void ResetAll();
    BOOL IsChanged() const;
    // "Ctrl+Shift+F5" and the like.
    static CString FormatKey(const ACCEL& accel);

private:
    void Apply();

    CKitFrameWnd* m_pFrame = nullptr;
    CArray<ACCEL, const ACCEL&> m_arrAccel;
    CArray<ACCEL, const ACCEL&> m_arrDefault;
};

// Tooltip settings per tooltip type (kept; tooltips follow the theme).
class CKitToolTipParams
{
public:
    BOOL m_bBoldLabel = TRUE;
    BOOL m_bDrawDescription = TRUE;
    BOOL m_bDrawIcon = TRUE;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bDrawSeparator = FALSE;
    BOOL m_bVislManagerTheme = FALSE;
    int m_nMaxDescrWidth = 200;
    COLORREF m_clrFill = (COLORREF)-1;
    COLORREF m_clrFillGradient = (COLORREF)-1;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBorder = (COLORREF)-1;
};

class CKitToolTipCtrl : public CObject
{
    DECLARE_DYNAMIC(CKitToolTipCtrl)
};

class CKitTooltipManager
{
public:
    enum
    {
        AFX_TOOLTIP_TYPE_ALL = 0xFFFF
    };
    void SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC = nullptr, CKitToolTipParams* pParams = nullptr);
    const CKitToolTipParams& GetParams() const { return m_params; }
    CRuntimeClass* GetToolTipClass() const { return m_pClass; }
    UINT GetTypes() const { return m_nTypes; }

private:
    CKitToolTipParams m_params;
    CRuntimeClass* m_pClass = nullptr;
    UINT m_nTypes = 0;
};

// One user-defined tool of the Tools menu.
class CKitUserTool : public CObject
{
    DECLARE_DYNCREATE(CKitUserTool)
public:
    CKitUserTool() = default;
    ~CKitUserTool() override = default;

    // Runs the command with its arguments in its directory; FALSE (and a
    // message box) when it cannot be started.
    virtual BOOL Invoke();

    CString m_strLabel;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;
    UINT m_uiCmdId = 0;
};

class CKitUserToolsManager
{
public:
    CKitUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC);
    ~CKitUserToolsManager();
    CKitUserToolsManager(const CKitUserToolsManager&) = delete;
    CKitUserToolsManager& operator=(const CKitUserToolsManager&) = delete;

    UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }
    int GetMaxTools() const { return static_cast<int>(m_uiCmdLast - m_uiCmdFirst + 1); }
    int GetCount() const { return static_cast<int>(m_arrTools.GetSize()); }
    CKitUserTool* GetTool(int nIndex) const;
    CKitUserTool* FindTool(UINT uiCmdId) const;
    // A new tool with the next free command, or NULL when all are used.
    CKitUserTool* CreateNewTool();
    BOOL RemoveTool(CKitUserTool* pTool);
    BOOL MoveTool(CKitUserTool* pTool, BOOL bMoveUp);
    void RemoveAll();
    BOOL InvokeTool(UINT uiCmdId);

    // The Tools menu: the entry uiCmdToolsDummy (or the tools put there
    // before) becomes the list of tools; with none it stays, grayed.
    void UpdateMenu(HMENU hMenu) const;

private:
    void Renumber();

    UINT m_uiCmdToolsDummy;
    UINT m_uiCmdFirst;
    UINT m_uiCmdLast;
    CRuntimeClass* m_pToolRTC;
    CPtrArray m_arrTools;
};

class CKitWorkspace
{
public:
    explicit CKitWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CKitWorkspace();
    CKitWorkspace(const CKitWorkspace&) = delete;
    CKitWorkspace& operator=(const CKitWorkspace&) = delete;

    // The key below the application's profile key that holds the state.
    void SetRegistryBase(LPCWSTR lpszSectionName = nullptr);
    const CString& GetRegistryBase() const { return m_strRegSection; }
    // "Software\company\application\<base>" (no company: the
    // application's own key below Software).
    CString GetRegSectionPath(LPCWSTR lpszSubSection = L"") const;

    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();
    BOOL InitTooltipManager();
    BOOL EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC = nullptr,
                         UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
    void EnableTaskBarInteraction(BOOL bEnable = TRUE) { m_bTaskBarInteraction = bEnable; }
    BOOL IsTaskBarInteractionEnabled() const { return m_bTaskBarInteraction; }

    CKitContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager; }
    CKitKeyboardManager* GetKeyboardManager() const { return m_pKeyboardManager; }
    CKitTooltipManager* GetTooltipManager() const { return m_pTooltipManager; }
    CKitUserToolsManager* GetUserToolsManager() const { return m_pUserToolsManager; }

    // Called by the frame once its bars exist: PreLoadState, then the saved
    // state (unless the resources changed since it was saved).
    virtual BOOL LoadState(CKitFrameWnd* pFrame);
    virtual BOOL SaveState(CKitFrameWnd* pFrame);
    // Hooks around loading, for the program.
    virtual void PreLoadState() {}
    virtual void LoadCustomState() {}
    virtual void SaveCustomState() {}

    // The window placement saved last, for the frame's first showing;
    // FALSE when none was saved.
    BOOL GetSavedPlacement(WINDOWPLACEMENT& wp) const;
    BOOL IsStateLoaded() const { return m_bStateLoaded; }

    // A number that changes when the menus, toolbars or accelerators of the
    // resource nIDResource change.
    static DWORD ResourceSignature(UINT nIDResource);

    BOOL m_bResourceSmartUpdate;
    // Options page: tooltips on toolbar buttons, with their shortcut keys.
    BOOL m_bShowToolTips = TRUE;
    BOOL m_bShowShortcutKeys = TRUE;

protected:
    CString m_strRegSection;
    CKitContextMenuManager* m_pContextMenuManager = nullptr;
    CKitKeyboardManager* m_pKeyboardManager = nullptr;
    CKitTooltipManager* m_pTooltipManager = nullptr;
    CKitUserToolsManager* m_pUserToolsManager = nullptr;
    BOOL m_bTaskBarInteraction = TRUE;
    BOOL m_bStateLoaded = FALSE;
};

// A toolbar's saved button list: its commands as 32-bit words, 0 for a
// separator. It is taken only whole: a length that is no whole number of
// words, more than kKitMaxToolbarButtons of them, or a command that is not
// among arrKnown gives FALSE and no buttons.
const int kKitMaxToolbarButtons = 256;
BOOL KitReadButtonList(const BYTE* pData, UINT cb, const CArray<UINT, UINT>& arrKnown, CArray<UINT, UINT>& ids);

// A saved keyboard shortcut table: whole ACCEL records. It too is taken only
// whole: a length that is no whole number of records, more than
// kKitMaxAccelerators of them, or a record with a flag other than
// FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL and FALT, without a key (a virtual
// key is 1 to 254, a character any but 0) or with a command that is 0 or
// not among arrKnown gives FALSE and no records. An empty table is one.
const int kKitMaxAccelerators = 1024;
BOOL KitReadAccelerators(const BYTE* pData, UINT cb, const CArray<UINT, UINT>& arrKnown,
                         CArray<ACCEL, const ACCEL&>& accel);

// The application's workspace (NULL when it has none).
CKitWorkspace* KitGetWorkspace();

// Releases the kit's global state (at the program's end).
void KitCleanUp();
