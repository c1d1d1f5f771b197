// CCmdTarget, the base of every object that receives messages or commands,
// the message-map tables, and CCmdUI, the object through which update
// handlers enable, check and label menu items, toolbar buttons and status
// panes.
//
// A class with a message map:
//
//   class CMyWnd : public CWnd {
//       DECLARE_MESSAGE_MAP()
//       afx_msg int OnCreate(LPCREATESTRUCT lpcs);
//       afx_msg void OnEditCopy();
//       afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
//   };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_CREATE()
//       ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
//   END_MESSAGE_MAP()
//
// The entry macros themselves are in framework/MessageMap.h. Each entry
// carries a small function that unpacks the message and calls the handler
// with the class library's signature, so a handler of the wrong signature
// does not compile.
#pragma once

#include <windows.h>
#include "framework/Objects.h"
#include "framework/Strings.h"

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

#define afx_msg

// Command notification codes handed to OnCmdMsg (besides control codes).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Messages offered back to the child control that sent them are numbered
// from here (WM_REFLECT_BASE + WM_COMMAND, + WM_NOTIFY, + WM_CTLCOLOR ...).
#define WM_REFLECT_BASE 0xBC00

// The class library's form of the WM_CTLCOLOR* messages in a message map.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Sent to the main window and its descendants when the loop goes idle:
// bars update their buttons and panes through their update handlers.
#define WM_IDLEUPDATECMDUI 0x0363

// What one dispatch hands a message-map entry and gets back from it.
struct AFX_CALL
{
    UINT message = 0; // window message (WM_COMMAND, WM_NOTIFY ... for commands)
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;           // command or control id
    int nCode = 0;          // notification code
    void* pExtra = nullptr; // CCmdUI* of an update, AFX_NOTIFY* of a notification
    LRESULT lResult = 0;    // the answer of a window message
};

// The entry's unpacking function: calls the handler; FALSE means the
// handler declined (the _EX entries) and the search goes on.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_CALL& call);

enum AfxSig : UINT
{
    AfxSig_end = 0, // end of a table
    AfxSig_msg,     // a window message
    AfxSig_regmsg,  // a registered window message, its number read at dispatch
    AfxSig_cmd,     // a command, control notification or update handler
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;        // window message, or WM_COMMAND/WM_NOTIFY (+ WM_REFLECT_BASE)
    UINT nCode;           // control notification code (low word)
    UINT nID;             // first control or command id
    UINT nLastID;         // last id of a range
    UINT nSig;            // AfxSig
    const UINT* pnRegMsg; // registered message number, read when a message arrives
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// pExtra of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        [[maybe_unused]] typedef theClass ThisClass;                                                                   \
        typedef baseClass TheBaseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, AfxSig_end, nullptr, nullptr                                                                       \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND), its update (CN_UPDATE_COMMAND_UI,
    // pExtra a CCmdUI*) or a control notification to the handler in this
    // object's message map. With pHandlerInfo only tells whether a handler
    // exists. Derived targets extend the route (frame -> view -> document).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long operation runs (nested calls count).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry of this object's map chain for a window message, or NULL.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls one command entry; TRUE when handled.
    BOOL DispatchCmdEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT nID, int nCode, void* pExtra);
};

// The state of one user-interface item during an update. The base class
// serves native menu items (m_pMenu) and plain child windows (m_pOther);
// toolbar buttons and status panes have their own variants.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;        // index of the item in its menu or bar
    CMenu* m_pMenu = nullptr; // the menu of a menu item
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr; // the window of a bar item or a plain control
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR lpszText);

    // The update handler lets the next target of the route decide.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for the update; when nobody enables or disables
    // the item and bDisableIfNoHandler is set, the item is enabled exactly
    // when a command handler exists.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// A toolbar button of a native toolbar control (m_pOther), by command id.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCWSTR lpszText) override;
};

// A pane of a native status bar control (m_pOther), by index.
class CStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCWSTR lpszText) override;
};

// Touches no window: it only records what the update handlers said. The
// layer uses it to refuse a disabled command; tests use it to ask.
class CTestCmdUI : public CCmdUI
{
public:
    CTestCmdUI() { m_bEnabled = TRUE; }
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCWSTR lpszText) override;

    BOOL m_bEnabled;
    int m_nCheck = -1; // -1: never set
    BOOL m_bTextSet = FALSE;
    CString m_strText;
};

// Whether the command nID is enabled for pTarget's route (its update
// handlers; enabled when none answers).
BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID);
