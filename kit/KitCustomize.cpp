// CKitToolbarCustomize: the pages of the Customize sheet and what they change.
#include "kit/KitCustomize.h"
#include "kit/KitFrameWnd.h"
#include "kit/KitWorkspace.h"
#include "framework/GdiScopes.h"

#include <commctrl.h>
#include <prsht.h>

IMPLEMENT_DYNAMIC(CKitToolbarCustomize, CWnd)

CKitToolbarCustomize* CKitToolbarCustomize::m_pOpenSheet = nullptr;

namespace
{

// Which page a dialog procedure serves, kept with the page window.
enum PageKind
{
    PageCommands,
    PageToolbars,
    PageKeyboard,
    PageTools,
    PageOptions
};

// Connects a page's dialog procedure to the sheet object and to the page kind. It reaches the page
// through the lParam of PROPSHEETPAGEW and is then stored as a window property.
struct PageContext
{
    CKitToolbarCustomize* pSheet;
    PageKind kind;
};

// Property name under which each page window keeps its PageContext, from WM_INITDIALOG until
// WM_DESTROY.
const wchar_t kPageProp[] = L"KitCustomizePage";

// Attaches the data at the index the list box reports for the new string, so the data stays with
// its string wherever the string is placed.
int ListAdd(HWND hList, LPCWSTR lpszText, LPARAM data)
{
    const int n = static_cast<int>(::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszText)));
    ::SendMessageW(hList, LB_SETITEMDATA, n, data);
    return n;
}

// Returns LB_ERR, which is negative, when nothing is selected; every caller tests for less than 0.
int ListSel(HWND hPage, UINT nID)
{
    return static_cast<int>(::SendDlgItemMessageW(hPage, nID, LB_GETCURSEL, 0, 0));
}

LPARAM ListData(HWND hPage, UINT nID, int nIndex)
{
    return ::SendDlgItemMessageW(hPage, nID, LB_GETITEMDATA, nIndex, 0);
}

CString ItemText(HWND hPage, UINT nID)
{
    CString str;
    HWND hItem = ::GetDlgItem(hPage, nID);
    // The buffer gets one more character for the terminating null.
    const int n = ::GetWindowTextLengthW(hItem);
    ::GetWindowTextW(hItem, str.GetBuffer(n + 1), n + 1);
    str.ReleaseBuffer();
    return str;
}

// Turns menu text into a plain label. Everything from the tab onward (the shortcut) is dropped,
// and mnemonic ampersands are removed. A doubled "&&" is parked as a control character meanwhile
// so that it survives as one literal "&". Example: "Find && &Replace\tCtrl+H" becomes "Find &
// Replace".
CString CleanMenuText(const CString& strMenu)
{
    CString str = strMenu;
    const int nTab = str.Find(L'\t');
    if (nTab >= 0)
        str = str.Left(nTab);
    str.Replace(L"&&", L"\x0001");
    str.Remove(L'&');
    str.Replace(L"\x0001", L"&");
    return str;
}

} // namespace

CKitToolbarCustomize::CKitToolbarCustomize(CKitFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                           CPtrList*)
    : m_pFrame(pWndParentFrame), m_uiFlags(uiFlags), m_bUserToolbars(FALSE), m_bFillingTool(FALSE)
{
    // Fills the command list from the frame's menu at construction. The last parameter is ignored.
    if (bAutoSetFromMenus)
        GetMenuCommands(m_pFrame, m_arrCommands);
}

CKitToolbarCustomize::~CKitToolbarCustomize()
{
    // The dialog templates are owned here. They are deleted only with the sheet object, after the
    // pages built from them are gone.
    for (INT_PTR i = 0; i < m_arrTemplates.GetSize(); ++i)
        delete static_cast<CKitDialogTemplate*>(m_arrTemplates[i]);
    // Another sheet may already be registered; it is left alone.
    if (m_pOpenSheet == this)
        m_pOpenSheet = nullptr;
}

void CKitToolbarCustomize::GetMenuCommands(CKitFrameWnd* pFrame, CArray<Command, const Command&>& commands)
{
    // A frame without a window yields no commands.
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        ScanMenu(::GetMenu(pFrame->GetSafeHwnd()), CString(), commands);
}

void KitToolbarCommands(CKitFrameWnd* pFrame, CArray<UINT, UINT>& ids)
{
    // Collects the menu commands and then every toolbar's default buttons. The toolbar ids are
    // appended as they are, so an id can appear more than once.
    ids.RemoveAll();
    CArray<CKitToolbarCustomize::Command, const CKitToolbarCustomize::Command&> commands;
    CKitToolbarCustomize::GetMenuCommands(pFrame, commands);
    for (INT_PTR i = 0; i < commands.GetSize(); ++i)
        ids.Add(commands[i].nID);
    if (pFrame == nullptr)
        return;
    CPtrArray bars;
    pFrame->GetBars(bars);
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        const CKitToolBar* pToolBar = dynamic_cast<CKitToolBar*>(static_cast<CKitBaseBar*>(bars[i]));
        if (pToolBar != nullptr)
            ids.Append(pToolBar->GetDefaultButtons());
    }
}

// Walks the menu recursively and builds labels from the path of submenu names joined by " | ". For
// example, "&Open...\tCtrl+O" under "&File" becomes "File | Open...".
void CKitToolbarCustomize::ScanMenu(HMENU hMenu, const CString& strPrefix, CArray<Command, const Command&>& commands)
{
    if (hMenu == nullptr)
        return;
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nItems; ++i)
    {
        wchar_t szText[256] = {};
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        mii.dwTypeData = szText;
        mii.cch = static_cast<UINT>(std::size(szText));
        // Separators and items that cannot be read are skipped. Text longer than the 255-character
        // buffer is cut off.
        if (!::GetMenuItemInfoW(hMenu, i, TRUE, &mii) || (mii.fType & MFT_SEPARATOR))
            continue;
        const CString strText = CleanMenuText(szText);
        if (mii.hSubMenu != nullptr)
        {
            ScanMenu(mii.hSubMenu, strPrefix.IsEmpty() ? strText : strPrefix + L" | " + strText, commands);
            continue;
        }
        const UINT nID = mii.wID;
        // Commands that stand for lists made at run time are left out.
        if (nID == 0 || (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16) ||
            (nID >= KIT_ID_VIEW_BARS_FIRST && nID <= KIT_ID_VIEW_BARS_LAST && nID != ID_VIEW_STATUS_BAR) ||
            (pWorkspace != nullptr && pWorkspace->GetUserToolsManager() != nullptr &&
             (pWorkspace->GetUserToolsManager()->IsUserToolCmd(nID) ||
              nID == pWorkspace->GetUserToolsManager()->GetToolsEntryCmd())))
            continue;
        // When a command id appears under several menus, only its first label is kept.
        BOOL bKnown = FALSE;
        for (INT_PTR j = 0; j < commands.GetSize() && !bKnown; ++j)
            bKnown = commands[j].nID == nID;
        if (bKnown)
            continue;
        Command command;
        command.nID = nID;
        command.strText = strPrefix.IsEmpty() ? strText : strPrefix + L" | " + strText;
        commands.Add(command);
    }
}

CString CKitToolbarCustomize::CommandText(UINT nID) const
{
    // Id 0 stands for a toolbar separator throughout the Commands page.
    if (nID == 0)
        return L"---- separator ----";
    for (INT_PTR i = 0; i < m_arrCommands.GetSize(); ++i)
    {
        if (m_arrCommands[i].nID == nID)
            return m_arrCommands[i].strText;
    }
    // Ids that are not on the menu get their label from KitCommandLabel.
    return KitCommandLabel(nID);
}

void CKitToolbarCustomize::FillCommands(HWND hList) const
{
    ::SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    // Each item's data is its command id; the Add and Assign handlers read the id back from there.
    for (INT_PTR i = 0; i < m_arrCommands.GetSize(); ++i)
        ListAdd(hList, m_arrCommands[i].strText, m_arrCommands[i].nID);
}

BOOL CKitToolbarCustomize::Create()
{
    // Only one sheet at a time: an open one is brought to the front instead. Every FALSE return
    // deletes this object, so the caller must not use the pointer after FALSE.
    if (m_pOpenSheet != nullptr && m_pOpenSheet->GetSafeHwnd() != nullptr)
    {
        ::SetForegroundWindow(m_pOpenSheet->GetSafeHwnd());
        delete this;
        return FALSE;
    }
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
    {
        delete this;
        return FALSE;
    }

    struct PageDef
    {
        PageKind kind;
        LPCWSTR title;
        UINT flag;
    };
    const PageDef defs[] = {
        {PageCommands, L"Commands", KIT_CUSTOMIZE_COMMANDS}, {PageToolbars, L"Toolbars", KIT_CUSTOMIZE_TOOLBARS},
        {PageKeyboard, L"Keyboard", KIT_CUSTOMIZE_KEYBOARD}, {PageTools, L"Tools", KIT_CUSTOMIZE_TOOLS},
        {PageOptions, L"Options", KIT_CUSTOMIZE_OPTIONS},
    };
    // Static, so the addresses handed to the pages outlive this call. Slot i belongs to defs[i].
    static PageContext contexts[std::size(defs)];
    CArray<HPROPSHEETPAGE, HPROPSHEETPAGE> pages;
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    for (size_t i = 0; i < std::size(defs); ++i)
    {
        // A page appears only if its flag is set in m_uiFlags. The Keyboard and Tools pages also
        // need their workspace manager, so their handlers can rely on it.
        if (!(m_uiFlags & defs[i].flag))
            continue;
        if (defs[i].kind == PageKeyboard && (pWorkspace == nullptr || pWorkspace->GetKeyboardManager() == nullptr))
            continue;
        if (defs[i].kind == PageTools && (pWorkspace == nullptr || pWorkspace->GetUserToolsManager() == nullptr))
            continue;
        // Sizes are in dialog units. The template is built in memory and kept in m_arrTemplates.
        CKitDialogTemplate* pTemplate =
            new CKitDialogTemplate(defs[i].title, DS_CONTROL | WS_CHILD | WS_CAPTION, 300, 180);
        m_arrTemplates.Add(pTemplate);
        switch (defs[i].kind)
        {
        case PageCommands:
            pTemplate->AddStatic(L"Co&mmands:", 7, 7, 140, 8);
            pTemplate->AddListBox(IDC_KIT_COMMANDS, 7, 18, 140, 155);
            pTemplate->AddStatic(L"&Toolbar:", 155, 7, 138, 8);
            pTemplate->Add(L"COMBOBOX", L"", IDC_KIT_TOOLBAR_COMBO, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 155, 18,
                           138, 100);
            pTemplate->AddListBox(IDC_KIT_BUTTONS, 155, 36, 90, 137);
            pTemplate->AddButton(L"&Add", IDC_KIT_ADD_BUTTON, 249, 36, 44, 14);
            pTemplate->AddButton(L"&Remove", IDC_KIT_REMOVE_BUTTON, 249, 53, 44, 14);
            pTemplate->AddButton(L"&Up", IDC_KIT_BUTTON_UP, 249, 70, 44, 14);
            pTemplate->AddButton(L"&Down", IDC_KIT_BUTTON_DOWN, 249, 87, 44, 14);
            pTemplate->AddButton(L"&Separator", IDC_KIT_ADD_SEPARATOR, 249, 104, 44, 14);
            pTemplate->AddButton(L"R&eset", IDC_KIT_RESET_TOOLBAR, 249, 121, 44, 14);
            break;
        case PageToolbars:
            pTemplate->AddStatic(L"Tool&bars:", 7, 7, 180, 8);
            pTemplate->AddListBox(IDC_KIT_TOOLBARS, 7, 18, 180, 120);
            pTemplate->AddButton(L"&Show toolbar", IDC_KIT_SHOW_TOOLBAR, 7, 142, 180, 10, BS_AUTOCHECKBOX);
            pTemplate->AddStatic(L"Toolbar &name:", 7, 158, 60, 8);
            pTemplate->AddEdit(IDC_KIT_TOOLBAR_NAME, 68, 156, 119, 12);
            pTemplate->AddButton(L"&New", IDC_KIT_NEW_TOOLBAR, 195, 18, 98, 14);
            pTemplate->AddButton(L"Rena&me", IDC_KIT_RENAME_TOOLBAR, 195, 35, 98, 14);
            pTemplate->AddButton(L"&Delete", IDC_KIT_DELETE_TOOLBAR, 195, 52, 98, 14);
            pTemplate->AddButton(L"&Reset All", IDC_KIT_RESET_ALL_TOOLBARS, 195, 69, 98, 14);
            break;
        case PageKeyboard:
            pTemplate->AddStatic(L"Co&mmands:", 7, 7, 150, 8);
            pTemplate->AddListBox(IDC_KIT_KEY_COMMANDS, 7, 18, 150, 155);
            pTemplate->AddStatic(L"C&urrent keys:", 165, 7, 128, 8);
            pTemplate->AddListBox(IDC_KIT_CURRENT_KEYS, 165, 18, 80, 60);
            pTemplate->AddButton(L"&Remove", IDC_KIT_REMOVE_KEY, 249, 18, 44, 14);
            pTemplate->AddButton(L"Reset &All", IDC_KIT_RESET_KEYS, 249, 35, 44, 14);
            pTemplate->AddStatic(L"Press &new shortcut key:", 165, 84, 128, 8);
            pTemplate->Add(HOTKEY_CLASSW, L"", IDC_KIT_NEW_KEY, WS_BORDER | WS_TABSTOP, 165, 95, 80, 12);
            pTemplate->AddButton(L"A&ssign", IDC_KIT_ASSIGN_KEY, 249, 94, 44, 14);
            pTemplate->AddStatic(L"", 165, 112, 128, 20, IDC_KIT_ASSIGNED_TO);
            break;
        case PageTools:
            pTemplate->AddStatic(L"&Menu contents:", 7, 7, 180, 8);
            pTemplate->AddListBox(IDC_KIT_TOOLS, 7, 18, 180, 80);
            pTemplate->AddButton(L"&New", IDC_KIT_NEW_TOOL, 195, 18, 98, 14);
            pTemplate->AddButton(L"&Delete", IDC_KIT_DELETE_TOOL, 195, 35, 98, 14);
            pTemplate->AddButton(L"Move &Up", IDC_KIT_TOOL_UP, 195, 52, 98, 14);
            pTemplate->AddButton(L"Move Do&wn", IDC_KIT_TOOL_DOWN, 195, 69, 98, 14);
            pTemplate->AddStatic(L"N&ame:", 7, 106, 60, 8);
            pTemplate->AddEdit(IDC_KIT_TOOL_NAME, 70, 104, 223, 12);
            pTemplate->AddStatic(L"&Command:", 7, 122, 60, 8);
            pTemplate->AddEdit(IDC_KIT_TOOL_COMMAND, 70, 120, 223, 12);
            pTemplate->AddStatic(L"A&rguments:", 7, 138, 60, 8);
            pTemplate->AddEdit(IDC_KIT_TOOL_ARGUMENTS, 70, 136, 223, 12);
            pTemplate->AddStatic(L"&Initial directory:", 7, 154, 60, 8);
            pTemplate->AddEdit(IDC_KIT_TOOL_DIRECTORY, 70, 152, 223, 12);
            break;
        case PageOptions:
            pTemplate->AddButton(L"Show &ScreenTips on toolbars", IDC_KIT_SHOW_TOOLTIPS, 7, 10, 250, 10,
                                 BS_AUTOCHECKBOX);
            pTemplate->AddButton(L"Show shortcut &keys in ScreenTips", IDC_KIT_SHOW_SHORTCUTS, 17, 24, 240, 10,
                                 BS_AUTOCHECKBOX);
            break;
        }
        // Fills this page's context slot; its address goes into the PROPSHEETPAGEW below and comes
        // back in PageProc.
        contexts[i].pSheet = this;
        contexts[i].kind = defs[i].kind;

        PROPSHEETPAGEW psp = {};
        psp.dwSize = sizeof(psp);
        psp.dwFlags = PSP_DLGINDIRECT;
        psp.pResource = pTemplate->Get();
        psp.pfnDlgProc = PageProc;
        psp.lParam = reinterpret_cast<LPARAM>(&contexts[i]);
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&psp);
        // A page that fails to be created is dropped silently.
        if (hPage != nullptr)
            pages.Add(hPage);
    }
    // With no page left, there is nothing to show.
    if (pages.IsEmpty())
    {
        delete this;
        return FALSE;
    }

    PROPSHEETHEADERW psh = {};
    psh.dwSize = sizeof(psh);
    // Modeless: PropertySheetW returns the sheet window at once, or NULL or -1 on failure.
    psh.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW | PSH_USECALLBACK;
    psh.hwndParent = m_pFrame->GetSafeHwnd();
    psh.pszCaption = L"Customize";
    psh.nPages = static_cast<UINT>(pages.GetSize());
    psh.phpage = pages.GetData();
    psh.pfnCallback = SheetCallback;
    HWND hSheet = reinterpret_cast<HWND>(::PropertySheetW(&psh));
    // Subclassing attaches this object to the sheet window, so PreTranslateMessage and
    // PostNcDestroy apply to it. If subclassing fails, the window is destroyed and the object
    // deleted.
    if (hSheet == nullptr || reinterpret_cast<INT_PTR>(hSheet) == -1 || !SubclassWindow(hSheet))
    {
        if (hSheet != nullptr && reinterpret_cast<INT_PTR>(hSheet) != -1)
            ::DestroyWindow(hSheet);
        delete this;
        return FALSE;
    }
    // Only a Close button: changes take effect at once.
    ::ShowWindow(::GetDlgItem(hSheet, IDCANCEL), SW_HIDE);
    ::SetDlgItemTextW(hSheet, IDOK, L"Close");
    // Registered as the open sheet only once it is fully set up.
    m_pOpenSheet = this;
    return TRUE;
}

int CALLBACK CKitToolbarCustomize::SheetCallback(HWND, UINT, LPARAM)
{
    // The callback does nothing and returns 0.
    return 0;
}

BOOL CKitToolbarCustomize::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Gives the sheet its keyboard navigation. A sheet that has ended has no current page, so it
    // is destroyed here, and PostNcDestroy then deletes this object.
    if (PropSheet_IsDialogMessage(m_hWnd, pMsg))
    {
        // Closing the sheet (Close, Esc) leaves no current page.
        if (PropSheet_GetCurrentPageHwnd(m_hWnd) == nullptr)
            DestroyWindow();
        return TRUE;
    }
    return FALSE;
}

void CKitToolbarCustomize::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // The object lives exactly as long as its window.
    delete this;
}

INT_PTR CALLBACK CKitToolbarCustomize::PageProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        // For WM_INITDIALOG, lParam points to the PROPSHEETPAGEW, whose own lParam holds the
        // page's context.
        const PROPSHEETPAGEW* psp = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        PageContext* pContext = reinterpret_cast<PageContext*>(psp->lParam);
        ::SetPropW(hDlg, kPageProp, pContext);
        switch (pContext->kind)
        {
        case PageCommands:
            pContext->pSheet->InitCommandsPage(hDlg);
            break;
        case PageToolbars:
            pContext->pSheet->InitToolbarsPage(hDlg);
            break;
        case PageKeyboard:
            pContext->pSheet->InitKeyboardPage(hDlg);
            break;
        case PageTools:
            pContext->pSheet->InitToolsPage(hDlg);
            break;
        case PageOptions:
            pContext->pSheet->InitOptionsPage(hDlg);
            break;
        }
        // TRUE lets the dialog manager set the default focus.
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG or after WM_DESTROY find no property and get the
    // default handling.
    PageContext* pContext = static_cast<PageContext*>(::GetPropW(hDlg, kPageProp));
    if (pContext == nullptr)
        return FALSE;
    switch (message)
    {
    case WM_COMMAND:
    {
        const UINT nID = LOWORD(wParam);
        const UINT nCode = HIWORD(wParam);
        switch (pContext->kind)
        {
        case PageCommands:
            pContext->pSheet->OnCommandsPage(hDlg, nID, nCode);
            break;
        case PageToolbars:
            pContext->pSheet->OnToolbarsPage(hDlg, nID, nCode);
            break;
        case PageKeyboard:
            pContext->pSheet->OnKeyboardPage(hDlg, nID, nCode);
            break;
        case PageTools:
            pContext->pSheet->OnToolsPage(hDlg, nID, nCode);
            break;
        case PageOptions:
            pContext->pSheet->OnOptionsPage(hDlg, nID, nCode);
            break;
        }
        return TRUE;
    }
    case WM_NOTIFY:
        // The lists are refreshed each time a page is shown, because changes on the other page may
        // have made them stale.
        if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_SETACTIVE)
        {
            // Another page may have changed the toolbars.
            if (pContext->kind == PageCommands)
                pContext->pSheet->InitCommandsPage(hDlg);
            else if (pContext->kind == PageToolbars)
                pContext->pSheet->FillToolbars(hDlg, 0);
        }
        // FALSE leaves the result at its default, so the page is activated.
        return FALSE;
    case WM_DESTROY:
        ::RemovePropW(hDlg, kPageProp);
        return FALSE;
    default:
        return FALSE;
    }
}

// ------------------------------------------------------------- Commands page

CKitToolBar* CKitToolbarCustomize::SelectedToolbar(HWND hPage, UINT nCombo) const
{
    // Nothing selected gives NULL.
    const int nSel = static_cast<int>(::SendDlgItemMessageW(hPage, nCombo, CB_GETCURSEL, 0, 0));
    if (nSel < 0)
        return nullptr;
    // Each combo item's data is the bar's control id. The lookup gives NULL if that id is no
    // longer a toolbar.
    const UINT nBarID = static_cast<UINT>(::SendDlgItemMessageW(hPage, nCombo, CB_GETITEMDATA, nSel, 0));
    return dynamic_cast<CKitToolBar*>(m_pFrame->GetBar(nBarID));
}

void CKitToolbarCustomize::InitCommandsPage(HWND hPage)
{
    FillCommands(::GetDlgItem(hPage, IDC_KIT_COMMANDS));
    HWND hCombo = ::GetDlgItem(hPage, IDC_KIT_TOOLBAR_COMBO);
    // The current toolbar is read before the combo is emptied, so a refill keeps it selected;
    // otherwise the first toolbar is selected.
    CKitToolBar* pCurrent = SelectedToolbar(hPage, IDC_KIT_TOOLBAR_COMBO);
    ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    CPtrArray bars;
    m_pFrame->GetBars(bars);
    int nSelect = 0;
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        CKitToolBar* pBar = dynamic_cast<CKitToolBar*>(static_cast<CKitBaseBar*>(bars[i]));
        if (pBar == nullptr)
            continue;
        const int n = static_cast<int>(
            ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pBar->GetBarName().GetString())));
        ::SendMessageW(hCombo, CB_SETITEMDATA, n, pBar->GetDlgCtrlID());
        if (pBar == pCurrent)
            nSelect = n;
    }
    ::SendMessageW(hCombo, CB_SETCURSEL, nSelect, 0);
    FillButtons(hPage);
}

void CKitToolbarCustomize::FillButtons(HWND hPage)
{
    HWND hList = ::GetDlgItem(hPage, IDC_KIT_BUTTONS);
    // The previous selection is kept by index and clamped to the new count. With 5 buttons, index
    // 4 selected and one removed, index 3 is selected; with none left, min gives -1 and nothing is
    // selected.
    const int nSel = static_cast<int>(::SendMessageW(hList, LB_GETCURSEL, 0, 0));
    ::SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    CKitToolBar* pBar = SelectedToolbar(hPage, IDC_KIT_TOOLBAR_COMBO);
    if (pBar == nullptr)
        return;
    for (int i = 0; i < pBar->GetCount(); ++i)
        ListAdd(hList, CommandText(pBar->GetItemID(i)), pBar->GetItemID(i));
    if (nSel >= 0)
        ::SendMessageW(hList, LB_SETCURSEL, std::min(nSel, pBar->GetCount() - 1), 0);
}

void CKitToolbarCustomize::OnCommandsPage(HWND hPage, UINT nID, UINT nCode)
{
    // Read once, before any change. Every button handler below acts on this toolbar and this list
    // index.
    CKitToolBar* pBar = SelectedToolbar(hPage, IDC_KIT_TOOLBAR_COMBO);
    const int nButton = ListSel(hPage, IDC_KIT_BUTTONS);
    switch (nID)
    {
    case IDC_KIT_TOOLBAR_COMBO:
        if (nCode == CBN_SELCHANGE)
            FillButtons(hPage);
        return;
    case IDC_KIT_ADD_BUTTON:
    {
        const int nCmd = ListSel(hPage, IDC_KIT_COMMANDS);
        if (pBar == nullptr || nCmd < 0 || nCode != BN_CLICKED)
            return;
        // Inserts after the selected button, or at the end when none is selected. Selection 2 puts
        // the new button at 3, and the list then selects it.
        const int nAt = nButton >= 0 ? nButton + 1 : pBar->GetCount();
        pBar->InsertButton(static_cast<UINT>(ListData(hPage, IDC_KIT_COMMANDS, nCmd)), nAt);
        FillButtons(hPage);
        ::SendDlgItemMessageW(hPage, IDC_KIT_BUTTONS, LB_SETCURSEL, nAt, 0);
        return;
    }
    case IDC_KIT_ADD_SEPARATOR:
        if (pBar != nullptr && nCode == BN_CLICKED)
        {
            const int nAt = nButton >= 0 ? nButton + 1 : pBar->GetCount();
            // Id 0 inserts a separator, matching CommandText.
            pBar->InsertButton(0, nAt);
            FillButtons(hPage);
            ::SendDlgItemMessageW(hPage, IDC_KIT_BUTTONS, LB_SETCURSEL, nAt, 0);
        }
        return;
    case IDC_KIT_REMOVE_BUTTON:
        if (pBar != nullptr && nButton >= 0 && nCode == BN_CLICKED)
        {
            pBar->RemoveButton(nButton);
            FillButtons(hPage);
        }
        return;
    case IDC_KIT_BUTTON_UP:
    case IDC_KIT_BUTTON_DOWN:
        if (pBar != nullptr && nButton >= 0 && nCode == BN_CLICKED)
        {
            // Moves to the neighbour above or below. Only when MoveButton reports success is the
            // list refilled, with the selection following the button.
            const int nTo = nID == IDC_KIT_BUTTON_UP ? nButton - 1 : nButton + 1;
            if (pBar->MoveButton(nButton, nTo))
            {
                FillButtons(hPage);
                ::SendDlgItemMessageW(hPage, IDC_KIT_BUTTONS, LB_SETCURSEL, nTo, 0);
            }
        }
        return;
    case IDC_KIT_RESET_TOOLBAR:
        if (pBar != nullptr && nCode == BN_CLICKED)
        {
            // After the buttons are reset, the frame is told by message, with the toolbar's
            // resource id.
            pBar->ResetButtons();
            ::SendMessageW(m_pFrame->GetSafeHwnd(), KITM_TOOLBAR_RESET, pBar->GetResourceID(), 0);
            FillButtons(hPage);
        }
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------- Toolbars page

void CKitToolbarCustomize::InitToolbarsPage(HWND hPage)
{
    ::EnableWindow(::GetDlgItem(hPage, IDC_KIT_NEW_TOOLBAR), m_bUserToolbars);
    // New is enabled only when m_bUserToolbars is set.
    FillToolbars(hPage, 0);
}

void CKitToolbarCustomize::FillToolbars(HWND hPage, UINT nSelectID)
{
    HWND hList = ::GetDlgItem(hPage, IDC_KIT_TOOLBARS);
    // 0 means: keep the bar that is selected now.
    if (nSelectID == 0)
    {
        const int nSel = static_cast<int>(::SendMessageW(hList, LB_GETCURSEL, 0, 0));
        if (nSel >= 0)
            nSelectID = static_cast<UINT>(::SendMessageW(hList, LB_GETITEMDATA, nSel, 0));
    }
    ::SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    CPtrArray bars;
    m_pFrame->GetBars(bars);
    int nSelect = -1;
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        CKitBaseBar* pBar = static_cast<CKitBaseBar*>(bars[i]);
        // Only bars that can be hidden are listed, and a hidden bar is marked.
        if (!pBar->CanBeHidden())
            continue;
        CString strText = pBar->GetBarName();
        if (!pBar->IsBarVisible())
            strText += L" (hidden)";
        const int n = ListAdd(hList, strText, pBar->GetDlgCtrlID());
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nSelectID)
            nSelect = n;
    }
    ::SendMessageW(hList, LB_SETCURSEL, nSelect >= 0 ? nSelect : 0, 0);
    // Falls back to the first entry. Running the selection handler keeps the check box and the
    // Rename and Delete buttons in step with the selected bar.
    OnToolbarsPage(hPage, IDC_KIT_TOOLBARS, LBN_SELCHANGE);
}

void CKitToolbarCustomize::OnToolbarsPage(HWND hPage, UINT nID, UINT nCode)
{
    const int nSel = ListSel(hPage, IDC_KIT_TOOLBARS);
    CKitBaseBar* pBar =
        nSel >= 0 ? m_pFrame->GetBar(static_cast<UINT>(ListData(hPage, IDC_KIT_TOOLBARS, nSel))) : nullptr;
    CKitToolBar* pToolBar = dynamic_cast<CKitToolBar*>(pBar);
    switch (nID)
    {
    case IDC_KIT_TOOLBARS:
        if (nCode == LBN_SELCHANGE)
        {
            ::CheckDlgButton(hPage, IDC_KIT_SHOW_TOOLBAR,
                             pBar != nullptr && pBar->IsBarVisible() ? BST_CHECKED : BST_UNCHECKED);
            // Only user-defined toolbars can be renamed or deleted.
            const BOOL bUser = pToolBar != nullptr && pToolBar->IsUserDefined();
            ::EnableWindow(::GetDlgItem(hPage, IDC_KIT_RENAME_TOOLBAR), bUser);
            ::EnableWindow(::GetDlgItem(hPage, IDC_KIT_DELETE_TOOLBAR), bUser);
        }
        return;
    case IDC_KIT_SHOW_TOOLBAR:
        if (pBar != nullptr && nCode == BN_CLICKED)
        {
            // Shows or hides the bar according to the check box. The refill updates the "(hidden)"
            // mark and keeps the same bar selected.
            m_pFrame->ShowPane(pBar, ::IsDlgButtonChecked(hPage, IDC_KIT_SHOW_TOOLBAR) == BST_CHECKED);
            FillToolbars(hPage, pBar->GetDlgCtrlID());
        }
        return;
    case IDC_KIT_NEW_TOOLBAR:
        if (nCode == BN_CLICKED && m_bUserToolbars)
        {
            // The name is whatever the name field holds. A NULL result leaves the list unchanged
            // and shows a message.
            CKitToolBar* pNew = m_pFrame->CreateUserToolbar(ItemText(hPage, IDC_KIT_TOOLBAR_NAME));
            if (pNew == nullptr)
            {
                AfxMessageBox(L"No more toolbars can be created.", MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            FillToolbars(hPage, pNew->GetDlgCtrlID());
        }
        return;
    case IDC_KIT_RENAME_TOOLBAR:
        if (pToolBar != nullptr && pToolBar->IsUserDefined() && nCode == BN_CLICKED)
        {
            const CString strName = ItemText(hPage, IDC_KIT_TOOLBAR_NAME);
            // An empty name is ignored.
            if (!strName.IsEmpty())
            {
                pToolBar->SetWindowText(strName);
                FillToolbars(hPage, pToolBar->GetDlgCtrlID());
            }
        }
        return;
    case IDC_KIT_DELETE_TOOLBAR:
        if (pToolBar != nullptr && pToolBar->IsUserDefined() && nCode == BN_CLICKED)
        {
            m_pFrame->DeleteUserToolbar(pToolBar);
            FillToolbars(hPage, 0);
        }
        return;
    // Resets every toolbar that is not user-defined, telling the frame of each, then refills the
    // list keeping the selection.
    case IDC_KIT_RESET_ALL_TOOLBARS:
        if (nCode == BN_CLICKED)
        {
            CPtrArray bars;
            m_pFrame->GetBars(bars);
            for (INT_PTR i = 0; i < bars.GetSize(); ++i)
            {
                CKitToolBar* p = dynamic_cast<CKitToolBar*>(static_cast<CKitBaseBar*>(bars[i]));
                if (p != nullptr && !p->IsUserDefined())
                {
                    p->ResetButtons();
                    ::SendMessageW(m_pFrame->GetSafeHwnd(), KITM_TOOLBAR_RESET, p->GetResourceID(), 0);
                }
            }
            FillToolbars(hPage, 0);
        }
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------- Keyboard page

void CKitToolbarCustomize::InitKeyboardPage(HWND hPage)
{
    // Fills the same command list as the Commands page and selects the first command. HKM_SETRULES
    // makes the hot-key control turn a key with no modifier, or Shift alone, into Ctrl plus that
    // key; for example, Shift+K becomes Ctrl+K.
    FillCommands(::GetDlgItem(hPage, IDC_KIT_KEY_COMMANDS));
    ::SendDlgItemMessageW(hPage, IDC_KIT_KEY_COMMANDS, LB_SETCURSEL, 0, 0);
    // Plain letters and digits need a modifier.
    ::SendDlgItemMessageW(hPage, IDC_KIT_NEW_KEY, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, HOTKEYF_CONTROL);
    FillKeys(hPage);
}

void CKitToolbarCustomize::FillKeys(HWND hPage)
{
    HWND hList = ::GetDlgItem(hPage, IDC_KIT_CURRENT_KEYS);
    ::SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    const int nSel = ListSel(hPage, IDC_KIT_KEY_COMMANDS);
    // The keyboard manager is fetched again on each call, and a missing one leaves the list empty.
    CKitKeyboardManager* pKeys = KitGetWorkspace()->GetKeyboardManager();
    if (nSel < 0 || pKeys == nullptr)
        return;
    CArray<ACCEL, const ACCEL&> keys;
    pKeys->GetKeysOf(static_cast<UINT>(ListData(hPage, IDC_KIT_KEY_COMMANDS, nSel)), keys);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        ListAdd(hList, CKitKeyboardManager::FormatKey(keys[i]), MAKELONG(keys[i].key, keys[i].fVirt));
}

void CKitToolbarCustomize::OnKeyboardPage(HWND hPage, UINT nID, UINT nCode)
{
    CKitKeyboardManager* pKeys = KitGetWorkspace()->GetKeyboardManager();
    if (pKeys == nullptr)
        return;
    switch (nID)
    {
    case IDC_KIT_KEY_COMMANDS:
        if (nCode == LBN_SELCHANGE)
            FillKeys(hPage);
        return;
    case IDC_KIT_NEW_KEY:
        if (nCode == EN_CHANGE)
        {
            // Tell which command has the key now.
            const DWORD dwHotKey =
                static_cast<DWORD>(::SendDlgItemMessageW(hPage, IDC_KIT_NEW_KEY, HKM_GETHOTKEY, 0, 0));
            // HKM_GETHOTKEY puts the virtual key in the low byte and the HOTKEYF_ modifiers in the
            // high byte. They are rebuilt here as accelerator flags; for Ctrl+Shift+S, fVirt
            // becomes FVIRTKEY | FCONTROL | FSHIFT.
            const WORD key = LOBYTE(LOWORD(dwHotKey));
            const BYTE mods = HIBYTE(LOWORD(dwHotKey));
            BYTE fVirt = FVIRTKEY;
            if (mods & HOTKEYF_CONTROL)
                fVirt |= FCONTROL;
            if (mods & HOTKEYF_SHIFT)
                fVirt |= FSHIFT;
            if (mods & HOTKEYF_ALT)
                fVirt |= FALT;
            CString strText;
            const CArray<ACCEL, const ACCEL&>& all = pKeys->GetAccelerators();
            // An empty control (key 0) skips the search and clears the text. Only the key and
            // modifier bits are compared, and when several accelerators match, the last one found
            // is named.
            for (INT_PTR i = 0; i < all.GetSize() && key != 0; ++i)
            {
                if (all[i].key == key && (all[i].fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == fVirt)
                    strText = L"Currently assigned to: " + CommandText(all[i].cmd);
            }
            ::SetDlgItemTextW(hPage, IDC_KIT_ASSIGNED_TO, strText);
        }
        return;
    case IDC_KIT_ASSIGN_KEY:
    {
        if (nCode != BN_CLICKED)
            return;
        const int nSel = ListSel(hPage, IDC_KIT_KEY_COMMANDS);
        const DWORD dwHotKey = static_cast<DWORD>(::SendDlgItemMessageW(hPage, IDC_KIT_NEW_KEY, HKM_GETHOTKEY, 0, 0));
        const WORD key = LOBYTE(LOWORD(dwHotKey));
        const BYTE mods = HIBYTE(LOWORD(dwHotKey));
        // Needs both a selected command and a key.
        if (nSel < 0 || key == 0)
            return;
        BYTE fVirt = FVIRTKEY;
        if (mods & HOTKEYF_CONTROL)
            fVirt |= FCONTROL;
        if (mods & HOTKEYF_SHIFT)
            fVirt |= FSHIFT;
        if (mods & HOTKEYF_ALT)
            fVirt |= FALT;
        // After assigning, the hot-key control and the "assigned to" line are cleared, and the
        // command's keys are listed again.
        pKeys->AssignKey(static_cast<UINT>(ListData(hPage, IDC_KIT_KEY_COMMANDS, nSel)), fVirt, key);
        ::SendDlgItemMessageW(hPage, IDC_KIT_NEW_KEY, HKM_SETHOTKEY, 0, 0);
        ::SetDlgItemTextW(hPage, IDC_KIT_ASSIGNED_TO, L"");
        FillKeys(hPage);
        return;
    }
    case IDC_KIT_REMOVE_KEY:
    {
        const int nKey = ListSel(hPage, IDC_KIT_CURRENT_KEYS);
        if (nCode != BN_CLICKED || nKey < 0)
            return;
        const LPARAM data = ListData(hPage, IDC_KIT_CURRENT_KEYS, nKey);
        // Unpacks the item data that FillKeys stored: flags from the high word, key from the low
        // word.
        pKeys->RemoveKey(static_cast<BYTE>(HIWORD(data)), LOWORD(data));
        FillKeys(hPage);
        return;
    }
    case IDC_KIT_RESET_KEYS:
        if (nCode == BN_CLICKED &&
            AfxMessageBox(L"Reset all keyboard shortcuts to their defaults?", MB_YESNO | MB_ICONQUESTION) == IDYES)
        {
            // Runs only after the user confirms.
            pKeys->ResetAll();
            FillKeys(hPage);
        }
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- Tools page

void CKitToolbarCustomize::InitToolsPage(HWND hPage)
{
    FillTools(hPage, 0);
}

void CKitToolbarCustomize::FillTools(HWND hPage, int nSelect)
{
    // The Tools page exists only when Create found a tools manager, so it is used here without a
    // check.
    CKitUserToolsManager* pTools = KitGetWorkspace()->GetUserToolsManager();
    HWND hList = ::GetDlgItem(hPage, IDC_KIT_TOOLS);
    ::SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < pTools->GetCount(); ++i)
    {
        const CKitUserTool* pTool = pTools->GetTool(i);
        ListAdd(hList, pTool->m_strLabel.IsEmpty() ? CString(L"(no name)") : pTool->m_strLabel, pTool->m_uiCmdId);
    }
    // The selection is clamped into range, so a position past the end selects the last tool. The
    // New button is disabled once the tool count reaches the maximum.
    if (pTools->GetCount() > 0)
        ::SendMessageW(hList, LB_SETCURSEL, std::min(std::max(nSelect, 0), pTools->GetCount() - 1), 0);
    ::EnableWindow(::GetDlgItem(hPage, IDC_KIT_NEW_TOOL), pTools->GetCount() < pTools->GetMaxTools());
    ShowTool(hPage);
}

void CKitToolbarCustomize::ShowTool(HWND hPage)
{
    CKitUserToolsManager* pTools = KitGetWorkspace()->GetUserToolsManager();
    // With nothing selected, no tool is shown and every field is disabled.
    const CKitUserTool* pTool = pTools->GetTool(ListSel(hPage, IDC_KIT_TOOLS));
    {
        // Setting the text of a field raises EN_CHANGE. The flag makes OnToolsPage ignore those
        // notifications inside this block, so filling the fields does not write back into the
        // tool.
        CValueScope<BOOL> filling(m_bFillingTool, TRUE);
        ::SetDlgItemTextW(hPage, IDC_KIT_TOOL_NAME, pTool ? pTool->m_strLabel.GetString() : L"");
        ::SetDlgItemTextW(hPage, IDC_KIT_TOOL_COMMAND, pTool ? pTool->m_strCommand.GetString() : L"");
        ::SetDlgItemTextW(hPage, IDC_KIT_TOOL_ARGUMENTS, pTool ? pTool->m_strArguments.GetString() : L"");
        ::SetDlgItemTextW(hPage, IDC_KIT_TOOL_DIRECTORY, pTool ? pTool->m_strInitialDirectory.GetString() : L"");
    }
    for (UINT nID : {IDC_KIT_TOOL_NAME, IDC_KIT_TOOL_COMMAND, IDC_KIT_TOOL_ARGUMENTS, IDC_KIT_TOOL_DIRECTORY,
                     IDC_KIT_DELETE_TOOL, IDC_KIT_TOOL_UP, IDC_KIT_TOOL_DOWN})
        ::EnableWindow(::GetDlgItem(hPage, nID), pTool != nullptr);
}

void CKitToolbarCustomize::OnToolsPage(HWND hPage, UINT nID, UINT nCode)
{
    CKitUserToolsManager* pTools = KitGetWorkspace()->GetUserToolsManager();
    const int nSel = ListSel(hPage, IDC_KIT_TOOLS);
    CKitUserTool* pTool = pTools->GetTool(nSel);
    switch (nID)
    {
    case IDC_KIT_TOOLS:
        if (nCode == LBN_SELCHANGE)
            ShowTool(hPage);
        return;
    case IDC_KIT_NEW_TOOL:
        if (nCode == BN_CLICKED)
        {
            CKitUserTool* pNew = pTools->CreateNewTool();
            if (pNew != nullptr)
            {
                // Named after the new count, so the third tool becomes "Tool 3". The focus then
                // goes to the name field to rename it.
                pNew->m_strLabel.Format(L"Tool %d", pTools->GetCount());
                FillTools(hPage, pTools->GetCount() - 1);
                ::SetFocus(::GetDlgItem(hPage, IDC_KIT_TOOL_NAME));
            }
        }
        return;
    case IDC_KIT_DELETE_TOOL:
        if (pTool != nullptr && nCode == BN_CLICKED)
        {
            pTools->RemoveTool(pTool);
            // Keeps the same position, so the next tool becomes selected. Removing the last tool
            // selects the one before it.
            FillTools(hPage, nSel);
        }
        return;
    case IDC_KIT_TOOL_UP:
    case IDC_KIT_TOOL_DOWN:
        if (pTool != nullptr && nCode == BN_CLICKED && pTools->MoveTool(pTool, nID == IDC_KIT_TOOL_UP))
            FillTools(hPage, nID == IDC_KIT_TOOL_UP ? nSel - 1 : nSel + 1);
        return;
    case IDC_KIT_TOOL_NAME:
    case IDC_KIT_TOOL_COMMAND:
    case IDC_KIT_TOOL_ARGUMENTS:
    case IDC_KIT_TOOL_DIRECTORY:
        if (pTool != nullptr && nCode == EN_CHANGE && !m_bFillingTool)
        {
            const CString strText = ItemText(hPage, nID);
            // Only the changed entry of the list is replaced in place, with its data and selection
            // restored. A full refill would run ShowTool and rewrite the name field while the user
            // is typing in it.
            if (nID == IDC_KIT_TOOL_NAME)
            {
                pTool->m_strLabel = strText;
                HWND hList = ::GetDlgItem(hPage, IDC_KIT_TOOLS);
                ::SendMessageW(hList, LB_DELETESTRING, nSel, 0);
                ::SendMessageW(hList, LB_INSERTSTRING, nSel, reinterpret_cast<LPARAM>(strText.GetString()));
                ::SendMessageW(hList, LB_SETITEMDATA, nSel, pTool->m_uiCmdId);
                ::SendMessageW(hList, LB_SETCURSEL, nSel, 0);
            }
            else if (nID == IDC_KIT_TOOL_COMMAND)
            {
                pTool->m_strCommand = strText;
            }
            else if (nID == IDC_KIT_TOOL_ARGUMENTS)
            {
                pTool->m_strArguments = strText;
            }
            else
            {
                pTool->m_strInitialDirectory = strText;
            }
        }
        return;
    default:
        return;
    }
}

// -------------------------------------------------------------- Options page

void CKitToolbarCustomize::InitOptionsPage(HWND hPage)
{
    // The shortcut option is enabled only while tooltips are shown.
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    ::CheckDlgButton(hPage, IDC_KIT_SHOW_TOOLTIPS, pWorkspace->m_bShowToolTips ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hPage, IDC_KIT_SHOW_SHORTCUTS, pWorkspace->m_bShowShortcutKeys ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(hPage, IDC_KIT_SHOW_SHORTCUTS), pWorkspace->m_bShowToolTips);
}

void CKitToolbarCustomize::OnOptionsPage(HWND hPage, UINT nID, UINT nCode)
{
    // Each click stores the check box in the workspace at once. The enabling of the shortcut
    // option is updated afterwards to match the tooltip option.
    if (nCode != BN_CLICKED)
        return;
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    if (nID == IDC_KIT_SHOW_TOOLTIPS)
        pWorkspace->m_bShowToolTips = ::IsDlgButtonChecked(hPage, nID) == BST_CHECKED;
    else if (nID == IDC_KIT_SHOW_SHORTCUTS)
        pWorkspace->m_bShowShortcutKeys = ::IsDlgButtonChecked(hPage, nID) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(hPage, IDC_KIT_SHOW_SHORTCUTS), pWorkspace->m_bShowToolTips);
}
