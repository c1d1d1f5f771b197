// CTarvixCSVView: making the grid and its look, emptying it for New and Open, and marking edits.
#include "app/TarvixCSVView.h"
#include "app/TarvixCSVDoc.h"
#include "app/FindMessages.h"
#include "app/FindReplaceDlg.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CTarvixCSVView, CVDRGridView)

BEGIN_MESSAGE_MAP(CTarvixCSVView, CVDRGridView)
ON_WM_CREATE()
ON_REGISTERED_MESSAGE(VDRM_GRID_ITEM_CHANGED, OnGridItemChanged)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
ON_COMMAND(ID_AUTOSIZE_COLUMNS, OnAutoSizeColumns)
ON_COMMAND(ID_EXPORT_HTML, OnExportHtml)
ON_UPDATE_COMMAND_UI(ID_INSERT_COLUMN, OnUpdateColumnCommand)
ON_UPDATE_COMMAND_UI(ID_DELETE_COLUMN, OnUpdateColumnCommand)
ON_UPDATE_COMMAND_UI(ID_FILL_COLUMN, OnUpdateColumnCommand)
ON_UPDATE_COMMAND_UI(ID_RENAME_COLUMN, OnUpdateColumnCommand)
ON_COMMAND(ID_INSERT_COLUMN, OnInsertColumn)
ON_COMMAND(ID_DELETE_COLUMN, OnDeleteColumn)
ON_COMMAND(ID_FILL_COLUMN, OnFillColumn)
ON_COMMAND(ID_RENAME_COLUMN, OnRenameColumn)
ON_UPDATE_COMMAND_UI(ID_INSERT_ROW, OnUpdateRowCommand)
ON_UPDATE_COMMAND_UI(ID_DELETE_ROW, OnUpdateRowCommand)
ON_COMMAND(ID_INSERT_ROW, OnInsertRow)
ON_COMMAND(ID_DELETE_ROW, OnDeleteRow)
ON_UPDATE_COMMAND_UI(ID_SORT_ASCENDING, OnUpdateColumnCommand)
ON_UPDATE_COMMAND_UI(ID_SORT_DESCENDING, OnUpdateColumnCommand)
ON_COMMAND(ID_SORT_ASCENDING, OnSortAscending)
ON_COMMAND(ID_SORT_DESCENDING, OnSortDescending)
ON_UPDATE_COMMAND_UI(ID_CANCEL_SORT, OnUpdateCancelSort)
ON_COMMAND(ID_CANCEL_SORT, OnCancelSort)
ON_UPDATE_COMMAND_UI(ID_FIRST_ROW_HEADER, OnUpdateFirstRowHeader)
ON_COMMAND(ID_FIRST_ROW_HEADER, OnFirstRowHeader)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCutCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCutCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_COMMAND(ID_EDIT_FIND, OnEditFind)
ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateEditReplace)
ON_COMMAND(ID_FIND_NEXT, OnFindNext)
ON_UPDATE_COMMAND_UI(ID_FIND_NEXT, OnUpdateFindNext)
ON_MESSAGE(WM_REPLACE_FINDNEXT, OnReplaceFindNext)
ON_MESSAGE(WM_REPLACE_ONE, OnReplaceOne)
ON_MESSAGE(WM_REPLACE_ALL, OnReplaceAll)
ON_MESSAGE(WM_REPLACE_CLOSED, OnReplaceClosed)
END_MESSAGE_MAP()

namespace
{

CVDRGridColorSet Set(COLORREF bg, COLORREF text, COLORREF gradient, int angle, COLORREF border)
{
    CVDRGridColorSet set;
    set.m_clrBackground = bg;
    set.m_clrText = text;
    set.m_clrGradient = gradient;
    set.m_nGradientAngle = angle;
    set.m_clrBorder = border;
    return set;
}

const COLORREF kNone = static_cast<COLORREF>(-1);

CVDRGridColorScheme MakeColors()
{
    CVDRGridColorScheme s;
    s.m_clrBackground = kNone;
    s.m_clrText = kNone;
    s.m_clrSpare = kNone;
    s.m_EvenRows = Set(RGB(192, 195, 198), kNone, kNone, 0, kNone);
    s.m_OddRows = Set(kNone, kNone, kNone, 0, kNone);
    s.m_GroupRow = Set(RGB(210, 230, 249), RGB(16, 37, 127), RGB(228, 241, 251), 90, kNone);
    s.m_SelectedGroupRow = Set(RGB(250, 199, 97), RGB(0, 0, 0), kNone, 0, RGB(192, 192, 192));
    s.m_Selection = Set(RGB(255, 229, 153), kNone, kNone, 0, RGB(192, 192, 192));
    s.m_Header = Set(RGB(173, 175, 178), RGB(0, 0, 0), RGB(155, 156, 159), 90, RGB(173, 175, 178));
    s.m_SelectedHeader = Set(kNone, kNone, kNone, 0, kNone);
    s.m_IndentArea = Set(RGB(207, 221, 240), kNone, RGB(227, 234, 244), 90, RGB(136, 176, 228));
    s.m_clrHorzLine = kNone;
    s.m_clrVertLine = kNone;
    s.m_clrSpare2 = 0;
    return s;
}

} // namespace

const CVDRGridColorScheme CTarvixCSVView::m_Colors = MakeColors();

CTarvixCSVView::CTarvixCSVView()
    : m_nEncoding(3), m_cfCsv(::RegisterClipboardFormatW(L"Csv")), m_bMatchCase(false), m_bMatchCell(false),
      m_nFindScope(FindScopeAllFields), m_nFindRow(-1), m_nFindColumn(-1), m_pReplaceDlg(nullptr)
{
}

CTarvixCSVView::~CTarvixCSVView()
{
    // An open Replace dialog must not outlive the view it drives.
    if (m_pReplaceDlg != nullptr && m_pReplaceDlg->GetSafeHwnd() != nullptr)
        m_pReplaceDlg->DestroyWindow();
    DeleteRowArrays();
    m_arrColumnNames.RemoveAll();
}

CTarvixCSVDoc* CTarvixCSVView::GetDocument() const
{
    return static_cast<CTarvixCSVDoc*>(m_pDocument);
}

BOOL CTarvixCSVView::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The grid covers the whole view and the view paints nothing of its own:
    // what invalidates the view (every New and Open does) need not paint the
    // grid a second time.
    cs.style |= WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

CVDRGridCtrl* CTarvixCSVView::CreateGridCtrl()
{
    CTarvixGridCtrl* pGrid = new CTarvixGridCtrl;
    pGrid->SetFirstRowHeader(FALSE);
    return pGrid;
}

void CTarvixCSVView::DeleteRowArrays()
{
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        delete static_cast<CStringArray*>(m_arrRows[i]);
    m_arrRows.RemoveAll();
}

void CTarvixCSVView::ResetGrid()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    // One pass for all of it (held, like the rest of an Open, while LoadCSV
    // runs).
    CVDRGridUpdateScope hold(*pGrid);
    pGrid->RemoveAllRows();
    pGrid->RemoveAllColumns();
    pGrid->SetFirstRowHeader(FALSE);
    // With the rows no cell is current any more; the new document also
    // starts at its first row and column, where the last one's scroll
    // position would show it from the middle.
    pGrid->ScrollToStart();
    // The look that follows may ask for no pass: the emptied grid needs one
    // of its own.
    pGrid->RecalcLayout();
    hold.End();

    // Nor is the last search's status news about the new document.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CTarvixCSVView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    ApplyGridLook();
}

void CTarvixCSVView::ApplyGridLook()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;

    // One layout pass and one paint for the whole look, none at all for a
    // look that is already there (every Open after the first).
    CVDRGridUpdateScope hold(*pGrid);
    pGrid->ShowRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    pGrid->ShowRowNumbers(TRUE);
    pGrid->ShowHeader();
    pGrid->HighlightSortedColumn(TRUE);
    pGrid->SetColorScheme(m_Colors);
    hold.End();
}

LRESULT CTarvixCSVView::OnGridItemChanged(WPARAM, LPARAM)
{
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
    return 0;
}
