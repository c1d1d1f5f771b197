// CTarvixCSVView: the editor's view. It hosts the grid (a CTarvixGridCtrl),
// gives it its look, loads and saves CSV files and handles the editing
// commands.
#pragma once

#include "grid/VDRGridView.h"
#include "app/TarvixGridCtrl.h"

class CTarvixCSVDoc;
class CCSVReplaceDialog;

class CTarvixCSVView : public CVDRGridView
{
    DECLARE_DYNCREATE(CTarvixCSVView)
public:
    CTarvixCSVView();
    ~CTarvixCSVView() override;

    CTarvixCSVDoc* GetDocument() const;
    CTarvixGridCtrl* GetGrid() const { return static_cast<CTarvixGridCtrl*>(m_pGridCtrl); }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void OnInitialUpdate() override;
    CVDRGridCtrl* CreateGridCtrl() override;

    // Empties the grid for a new document: no rows, no columns, no header row,
    // scrolled to its start; the status bar's search message goes.
    void ResetGrid();
    // The editor's look of the grid: row header with row numbers, header,
    // the sorted column highlighted, the view's colours.
    void ApplyGridLook();

    // The file into the grid; FALSE (after telling the user) when it could
    // not be read.
    BOOL LoadCSV(LPCWSTR lpszPathName);
    // The grid into the file; FALSE (after telling the user) when it could
    // not be written.
    BOOL SaveCSV(LPCWSTR lpszPathName);
    // Makes the grid's columns from m_arrColumnNames and gives every row a
    // cell for each; the rows themselves are made while a file is read.
    void FillGrid();
    // Frees the raw fields of a load.
    void DeleteRowArrays();
    // Tells the user that saving the file just read will change nBytes of
    // its bytes, which could not be read as they stand.
    void WarnOfReplacedBytes(LPCWSTR lpszPathName, size_t nBytes);
    // Tells the user that line nLine of the file just read opens a quoted
    // field that never closes, so that the rest of the line became one cell.
    void WarnOfUnclosedQuote(LPCWSTR lpszPathName, int nLine);

    // The view's colour scheme, copied into the grid by OnInitialUpdate.
    static const CVDRGridColorScheme m_Colors;

    CString m_strFileError;
    CStringArray m_arrColumnNames;
    CPtrArray m_arrRows; // CStringArray* of each line during a load, owned
    int m_nEncoding;     // of the last loaded file, used for saving
    UINT m_cfCsv;
    CString m_strFindText;
    bool m_bMatchCase;
    bool m_bMatchCell;
    int m_nFindScope;
    int m_nFindRow;
    int m_nFindColumn;
    CCSVReplaceDialog* m_pReplaceDlg;

protected:
    afx_msg LRESULT OnGridItemChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAutoSizeColumns();
    afx_msg void OnExportHtml();
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCutCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);

    // Sorting by the current column and the first-row header
    // (TarvixCSVViewSort.cpp). A column command needs a whole column current.
    afx_msg void OnUpdateColumnCommand(CCmdUI* pCmdUI);
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnUpdateCancelSort(CCmdUI* pCmdUI);
    afx_msg void OnCancelSort();
    afx_msg void OnUpdateFirstRowHeader(CCmdUI* pCmdUI);
    afx_msg void OnFirstRowHeader();
    // The column of the grid's current cell when a whole column is current,
    // else -1.
    int GetCurrentWholeColumn() const;
    void SortByCurrentColumn(BOOL bAscending);
    // The document is changed and the grid repainted whole.
    void MarkModifiedAndRepaint();

    // The column and row commands (TarvixCSVViewColumns.cpp). A row command
    // needs a current row.
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    afx_msg void OnInsertColumn();
    afx_msg void OnDeleteColumn();
    afx_msg void OnFillColumn();
    afx_msg void OnRenameColumn();
    afx_msg void OnInsertRow();
    afx_msg void OnDeleteRow();
    // After a column command's layout pass: the column current and selected
    // alone, as a header click leaves it; nothing when it is -1 or not shown.
    void ReselectWholeColumn(int nColumn);

public:
    // Names every column "Column  %d" by its display position (a hidden
    // column gets 0).
    void RenumberColumns();

    // Find and replace (TarvixCSVViewFind.cpp).
    afx_msg void OnEditFind();
    afx_msg void OnEditReplace();
    afx_msg void OnUpdateEditReplace(CCmdUI* pCmdUI);
    afx_msg void OnFindNext();
    afx_msg void OnUpdateFindNext(CCmdUI* pCmdUI);
    afx_msg LRESULT OnReplaceFindNext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReplaceOne(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReplaceAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReplaceClosed(WPARAM wParam, LPARAM lParam);
    // The row and column that the row and column scopes search, taken when
    // a dialog opens.
    void TakeSearchPosition();
    // The last search again, from after the current cell.
    BOOL SearchAgain();
    // The Replace dialog's text and options become the last search.
    void TakeReplaceDialogSearch();

    DECLARE_MESSAGE_MAP()
};
