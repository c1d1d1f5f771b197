// CKitToolbarCustomize: the modeless Customize sheet of the kit. Its pages
// change the toolbars' buttons (Commands), show, hide, create, delete and
// reset toolbars (Toolbars), bind keys to commands (Keyboard), define the
// user tools of the Tools menu (Tools) and set the tooltip options
// (Options). One sheet at a time; it deletes itself when closed.
#pragma once

#include "framework/Framework.h"
#include "kit/KitDialogTemplate.h"

class CKitFrameWnd;
class CKitToolBar;

// Pages of the sheet (the customisation flags).
#define KIT_CUSTOMIZE_COMMANDS 0x0001
#define KIT_CUSTOMIZE_TOOLBARS 0x0002
#define KIT_CUSTOMIZE_KEYBOARD 0x0004
#define KIT_CUSTOMIZE_TOOLS 0x0008
#define KIT_CUSTOMIZE_OPTIONS 0x0008 // shown with the tools page

// Control ids of the pages (tests drive the pages through them).
enum KitCustomizeControl : WORD
{
    IDC_KIT_COMMANDS = 2001, // list of commands (item data: the command)
    IDC_KIT_TOOLBAR_COMBO,   // toolbar being changed (item data: the bar's id)
    IDC_KIT_BUTTONS,         // its buttons (item data: the command, 0 separator)
    IDC_KIT_ADD_BUTTON,
    IDC_KIT_REMOVE_BUTTON,
    IDC_KIT_BUTTON_UP,
    IDC_KIT_BUTTON_DOWN,
    IDC_KIT_ADD_SEPARATOR,
    IDC_KIT_RESET_TOOLBAR,
    IDC_KIT_TOOLBARS,     // list of toolbars (item data: the bar's id)
    IDC_KIT_SHOW_TOOLBAR, // check box: the selected toolbar is shown
    IDC_KIT_TOOLBAR_NAME,
    IDC_KIT_NEW_TOOLBAR,
    IDC_KIT_RENAME_TOOLBAR,
    IDC_KIT_DELETE_TOOLBAR,
    IDC_KIT_RESET_ALL_TOOLBARS,
    IDC_KIT_KEY_COMMANDS, // list of commands (item data: the command)
    IDC_KIT_CURRENT_KEYS, // its keys
    IDC_KIT_NEW_KEY,      // hotkey control
    IDC_KIT_ASSIGN_KEY,
    IDC_KIT_REMOVE_KEY,
    IDC_KIT_RESET_KEYS,
    IDC_KIT_ASSIGNED_TO, // which command the new key has now
    IDC_KIT_TOOLS,       // list of tools
    IDC_KIT_NEW_TOOL,
    IDC_KIT_DELETE_TOOL,
    IDC_KIT_TOOL_UP,
    IDC_KIT_TOOL_DOWN,
    IDC_KIT_TOOL_NAME,
    IDC_KIT_TOOL_COMMAND,
    IDC_KIT_TOOL_ARGUMENTS,
    IDC_KIT_TOOL_DIRECTORY,
    IDC_KIT_SHOW_TOOLTIPS,
    IDC_KIT_SHOW_SHORTCUTS,
};

// The commands a toolbar may carry: those the Customize sheet offers (the
// commands of the frame's menu) and the buttons of the toolbars' resources,
// in no particular order.
void KitToolbarCommands(CKitFrameWnd* pFrame, CArray<UINT, UINT>& ids);

class CKitToolbarCustomize : public CWnd
{
    DECLARE_DYNAMIC(CKitToolbarCustomize)
public:
    CKitToolbarCustomize(CKitFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0x000F,
                         CPtrList* plistCustomPages = nullptr);
    ~CKitToolbarCustomize() override;

    void EnableUserDefinedToolbars(BOOL bEnable = TRUE) { m_bUserToolbars = bEnable; }
    // Shows the sheet; when one is open already it comes to the front and
    // this object is deleted. FALSE when nothing could be shown.
    BOOL Create();

    // The open sheet, or NULL.
    static CKitToolbarCustomize* GetOpenSheet() { return m_pOpenSheet; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A command list entry: the command and its menu text ("File | Open...").
    struct Command
    {
        UINT nID;
        CString strText;
    };
    const CArray<Command, const Command&>& GetCommands() const { return m_arrCommands; }
    // The commands the sheet offers for the frame's menu.
    static void GetMenuCommands(CKitFrameWnd* pFrame, CArray<Command, const Command&>& commands);

protected:
    void PostNcDestroy() override;

private:
    static INT_PTR CALLBACK PageProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);

    // The commands of the menu and its submenus, named by their menu path.
    static void ScanMenu(HMENU hMenu, const CString& strPrefix, CArray<Command, const Command&>& commands);
    CString CommandText(UINT nID) const;
    void FillCommands(HWND hList) const;

    // --- pages
    void InitCommandsPage(HWND hPage);
    void OnCommandsPage(HWND hPage, UINT nID, UINT nCode);
    void FillButtons(HWND hPage);
    CKitToolBar* SelectedToolbar(HWND hPage, UINT nCombo) const;

    void InitToolbarsPage(HWND hPage);
    void OnToolbarsPage(HWND hPage, UINT nID, UINT nCode);
    void FillToolbars(HWND hPage, UINT nSelectID);

    void InitKeyboardPage(HWND hPage);
    void OnKeyboardPage(HWND hPage, UINT nID, UINT nCode);
    void FillKeys(HWND hPage);

    void InitToolsPage(HWND hPage);
    void OnToolsPage(HWND hPage, UINT nID, UINT nCode);
    void FillTools(HWND hPage, int nSelect);
    void ShowTool(HWND hPage);

    void InitOptionsPage(HWND hPage);
    void OnOptionsPage(HWND hPage, UINT nID, UINT nCode);

    CKitFrameWnd* m_pFrame;
    UINT m_uiFlags;
    BOOL m_bUserToolbars;
    BOOL m_bFillingTool;
    CArray<Command, const Command&> m_arrCommands;
    CPtrArray m_arrTemplates; // CKitDialogTemplate* of each page

    static CKitToolbarCustomize* m_pOpenSheet;
};
