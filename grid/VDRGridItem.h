// CVDRGridItem: one cell of the grid. A cell holds one OLE variant whose type
// is fixed by its first non-empty value, knows its row and its column, and
// gives the value's text form and parses edited text back.
//
// A grid holds one cell per field of a file, so the cell is kept small: the
// object carries only the vtable, the value, the row, the column and packed
// state bits. Everything a plain text cell never uses (mask, template, options,
// editor windows, own colours, image, user data, merge record, button
// rectangle, presentation flags) lives in a block made on first use; without
// the block every one of those reads as its default. A VT_BSTR value is its
// own text form: no second copy of the text is cached. The cell's rectangle is
// not stored either: it is derived from its row's rectangle and the grid's
// column offsets of the last layout pass (CVDRGridRow::GetItemRect).
#pragma once

#include "grid/VDRGridTypes.h"
#include "grid/VDRGridValue.h"

#include <oleauto.h>

#include <string_view>

class CVDRGridCtrl;
class CVDRGridRow;
class CVDRGridItem;
class CComboBox;

// Presentation and editor flags of a cell.
#define GRID_ITEM_HAS_LIST 0x1
#define GRID_ITEM_HAS_BUTTON 0x2
#define GRID_ITEM_HAS_SPIN 0x4
#define GRID_ITEM_VCENTER 0x20
#define GRID_ITEM_VBOTTOM 0x40
#define GRID_ITEM_MULTILINE 0x200
#define GRID_ITEM_WORDWRAP 0x400

// Which borders a cell draws: top, bottom, left, right.
struct CVDRGridItemBorders
{
    BOOL bTop;
    BOOL bBottom;
    BOOL bLeft;
    BOOL bRight;
};

// Shared by the cells of one merged area; reference-counted by the cells that
// hold it.
class CVDRGridMergeRecord
{
public:
    CVDRGridMergeRecord() = default;
    virtual ~CVDRGridMergeRecord() = default;

    CRect m_rect;              // the merged area in grid client coordinates
    CVDRGridRange m_range;     // left column, top row id, right column, bottom row id
    CVDRGridItemRef m_idFirst; // first cell of the area laid out in this pass
    BOOL m_bDirty = FALSE;     // m_rect must be recomputed
    int m_nRefCount = 0;       // cells holding the record
    BOOL m_bAutoDelete = TRUE; // deleted when the count drops below 1
};

// The rarely used part of a cell, made on first use.
struct CVDRGridItemExtra
{
    CVDRGridItemExtra();
    ~CVDRGridItemExtra();

    CString m_strDisplayText; // cached text form when it is not the value itself
    DWORD_PTR m_dwUserData = 0;
    CString m_strMask;
    CString m_strTemplate;
    CString m_strAllowedChars;
    CStringList m_lstOptions;
    int m_nComboMinWidth = 50;
    int m_nDropDownHeight = 400;
    CWnd* m_pEditWnd = nullptr;
    // While the editor is open: the text it held once filled (or at the
    // last commit), against which a commit tells whether anything was
    // typed, and the character it shows for each NUL of the text (0: none).
    CString m_strEditorText;
    WCHAR m_chEditorNul = 0;
    CComboBox* m_pComboWnd = nullptr;
    CWnd* m_pSpinWnd = nullptr;
    CRect m_rectButton;
    DWORD m_dwFlags = 0;
    int m_nSpinMin = 0;
    int m_nSpinMax = 0;
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    int m_nImage = -1;
    CVDRGridMergeRecord* m_pMergeRecord = nullptr;
};

// A value in a cell's own storage, outside any cell: made to go into a cell,
// or taken out of one to be put back (CVDRGridItem::ExchangeValue). Its text
// string may be one of the grid's own (VDRGridCellText.h), which only this
// holder and the cell know how to free: it is moved, never copied, and never
// handed to the system's string or variant functions.
class CVDRGridCellValue
{
public:
    CVDRGridCellValue() noexcept
    {
        ::VariantInit(&m_var);
        SetOwnText(false);
    }
    // A copy of value stored as a cell stores it; a failed copy raises the
    // class library's memory exception or a COM error.
    explicit CVDRGridCellValue(const VARIANT& value);
    // A text of nLength characters (no string when it is empty).
    CVDRGridCellValue(LPCWSTR pch, UINT nLength);
    ~CVDRGridCellValue() { Release(); }

    CVDRGridCellValue(CVDRGridCellValue&& other) noexcept;
    CVDRGridCellValue& operator=(CVDRGridCellValue&& other) noexcept;
    CVDRGridCellValue(const CVDRGridCellValue&) = delete;
    CVDRGridCellValue& operator=(const CVDRGridCellValue&) = delete;

    VARTYPE GetType() const noexcept { return m_var.vt; }
    // Frees the value; VT_EMPTY afterwards.
    void Release() noexcept;

private:
    // Whether the text string is the grid's own rides in a field of the
    // variant that a text value leaves unused, so that a holder is no larger
    // than the variant (a record of changes keeps one per changed cell).
    // Other types are left alone: a decimal fills the whole variant.
    bool IsOwnText() const noexcept { return m_var.vt == VT_BSTR && m_var.wReserved1 != 0; }
    void SetOwnText(bool bOwn) noexcept
    {
        if (m_var.vt == VT_BSTR)
            m_var.wReserved1 = bOwn ? 1 : 0;
    }

    VARIANT m_var;

    friend class CVDRGridItem;
};

class CVDRGridItem : public CObject
{
    DECLARE_DYNCREATE(CVDRGridItem)

public:
    CVDRGridItem();
    explicit CVDRGridItem(const VARIANT& value);
    ~CVDRGridItem() override;

    // Cells are made and freed by the hundred thousand: same-sized objects
    // come from a pool of the grid's own.
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize);

    // Drawing (the cell's look).
    virtual void DrawValue(CDC* pDC, CRect rect);
    virtual void DrawImage(CDC* pDC, CRect& rect);
    virtual COLORREF FillBackground(CDC* pDC, CRect rect);
    virtual void DrawButton(CDC* pDC, CRect rect);
    virtual void DrawBorders(CDC* pDC, CRect rect);
    virtual void PrintValue(CDC* pDC, CRect rect);

    // Called when the grid places a new cell; FALSE refuses it.
    virtual BOOL InitItem(int nRow, int nColumn);

    // The text form of the value (of the merged area's main cell when merged).
    virtual CString FormatValue();

    // In-place editing.
    virtual BOOL CommitInPlaceEdit();
    virtual void NotifyChanged();
    virtual BOOL BeginInPlaceEdit(LPPOINT pt);
    virtual CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat);
    virtual CWnd* CreateSpinControl(CRect rectSpin);
    virtual BOOL EndInPlaceEdit();
    virtual void OnClickButton(CPoint pt);
    virtual void ShowDropDown();
    virtual BOOL RelayMouseToEditor(UINT message, CPoint pt);
    virtual BOOL OnDblClick(CPoint pt);
    virtual void OnComboSelChange();
    virtual void OnComboCloseUp();
    virtual BOOL OnSetCursor();
    virtual BOOL OnChar(UINT nChar);
    virtual CString GetTooltipText();
    virtual CRect GetValueRect();
    virtual void OnRightClick(CPoint pt, UINT nFlags);
    virtual void AdjustMergedRect(CRect rectOld);
    virtual void OnReserved1(int, int);
    virtual void OnReserved2(int, int);
    virtual void CalcButtonRect();
    virtual void CalcEditRect(CRect& rectEdit, CRect& rectSpin);

    // Merged areas.
    virtual CVDRGridMergeRecord* SetMergedRange(CVDRGridMergeRecord* pRecord);
    virtual CVDRGridMergeRecord* GetMergedRange();
    virtual CRect GetMergedRect();
    virtual BOOL GetMergedItemRange(CVDRGridRange& range);
    virtual CVDRGridItem* GetMergedMainItem();
    virtual BOOL GetBorderFlags(CRect& rectFlags);
    virtual void GetBordersToDraw(CVDRGridItemBorders& borders);

    virtual BOOL HasButton();
    virtual BOOL OnReserved3();
    virtual BOOL ParseValue(const CString& strText);
    virtual BOOL IsEditingAllowed();
    virtual HBRUSH SetEditColors(CDC* pDC, UINT nCtlColor);
    virtual CComboBox* CreateComboBox(CWnd* pParent, CRect rect);
    virtual CEdit* NewInPlaceEditObject();
    virtual void DestroyInPlaceControls();
    virtual BOOL CanEndEditOnFocus(CWnd* pNewFocus);
    virtual BOOL CanCommitEdit();

    // Value. What leaves the cell is the caller's own: the cell keeps its
    // texts in strings of the grid's own, which nothing but the cell may free
    // or reallocate, so no reference to its variant is handed out.
    CVDRGridValue GetValue() const;
    VARTYPE GetType() const { return m_value.vt; }
    // The characters of a text value, read in place without a copy: valid
    // until the cell's value changes; empty for every other type. A view,
    // not a string: there is nothing in it to free.
    std::wstring_view GetTextValue() const;
    // A number, date or Boolean value (the types the grid compares by value)
    // read in place: such a value owns nothing, so a bitwise copy serves
    // without the system's copy and clear. FALSE, value untouched, for texts
    // and every other type.
    bool ReadPlainValue(VARIANT& value) const
    {
        switch (m_value.vt)
        {
        case VT_UI1:
        case VT_I2:
        case VT_UI2:
        case VT_I4:
        case VT_INT:
        case VT_UI4:
        case VT_UINT:
        case VT_R4:
        case VT_R8:
        case VT_DATE:
        case VT_BOOL:
            value = m_value;
            return true;
        default:
            return false;
        }
    }
    // SetValue ignores a value of another type once the type is fixed.
    void SetValue(const VARIANT& value, BOOL bRedraw = TRUE);
    void SetValue(const CVDRGridValue& value, BOOL bRedraw = TRUE) { SetValue(value.Get(), bRedraw); }
    // SetValue of a text value (VT_BSTR) of the characters of text, which may
    // hold NULs: the cell copies them into a string of its own (none for the
    // empty text), with no system string made on the way.
    void SetText(std::wstring_view text, BOOL bRedraw = TRUE);
    // SetValue that takes the value over instead of copying it (a loader
    // hands over the string it made): value is left VT_EMPTY when taken, and
    // untouched, still the caller's, when its type is refused.
    void TakeValue(VARIANT& value, BOOL bRedraw = TRUE);
    // Whether SetValue takes a value of type vt: the cell is empty or of
    // that type.
    BOOL AcceptsType(VARTYPE vt) const { return m_value.vt == VT_EMPTY || m_value.vt == vt; }
    // Puts value into the cell and the cell's former value into value, and
    // nothing more: no type check, no editor closed, no redraw, no
    // notification. For a record of changes that keeps the former value to
    // put it back (CVDRGridChange); cannot fail.
    void ExchangeValue(CVDRGridCellValue& value) noexcept;

    // The text shown: the cached text form, rebuilt by FormatValue when stale.
    CString GetDisplayText();
    CVDRGridItemRef GetItemRef() const;
    CVDRGridItem* HitTest(CPoint pt, VDRGridHitZone* pZone = nullptr);
    void Redraw();

    // Place in the grid.
    CVDRGridRow* GetParentRow() const { return m_pParentRow; }
    void SetParentRow(CVDRGridRow* pRow) { m_pParentRow = pRow; }
    int GetColumn() const { return static_cast<int>(m_nColumnPlus1) - 1; }
    void SetColumn(int nColumn);
    CVDRGridCtrl* GetOwnerGrid() const;
    // The cell's rectangle in grid client coordinates: derived from its row.
    CRect GetRect() const;

    // State.
    BOOL IsTextStale() const { return m_bTextStale; }
    void SetTextStale() { m_bTextStale = 1; }
    BOOL IsEditing() const { return m_bEditing; }
    void SetEditing(BOOL b) { m_bEditing = b ? 1 : 0; }
    BOOL IsButtonPressed() const { return m_bButtonPressed; }
    void SetButtonPressed(BOOL b) { m_bButtonPressed = b ? 1 : 0; }
    // Selected: flagged by a range, or in a column that a range spanning
    // every row covers (the grid keeps those per column).
    BOOL IsSelected() const { return m_bSelected || IsInSelectedWholeColumn(); }
    void SetSelected(BOOL b) { m_bSelected = b ? 1 : 0; }
    BOOL IsEnabled() const { return !m_bDisabled; }
    void Enable(BOOL b) { m_bDisabled = b ? 0 : 1; }
    BOOL IsEditable() const { return !m_bNotEditable; }
    void AllowEdit(BOOL b) { m_bNotEditable = b ? 0 : 1; }
    BOOL IsTextTruncated() const { return m_bTextTruncated; }
    void SetTextTruncated(BOOL b) { m_bTextTruncated = b ? 1 : 0; }

    // Presentation, kept in the block made on first use.
    DWORD GetFlags() const { return m_pExtra ? m_pExtra->m_dwFlags : 0; }
    void SetFlags(DWORD dwFlags);
    DWORD_PTR GetData() const { return m_pExtra ? m_pExtra->m_dwUserData : 0; }
    void SetData(DWORD_PTR dwData);
    CString GetMask() const { return m_pExtra ? m_pExtra->m_strMask : CString(); }
    CString GetTemplate() const { return m_pExtra ? m_pExtra->m_strTemplate : CString(); }
    CString GetAllowedChars() const { return m_pExtra ? m_pExtra->m_strAllowedChars : CString(); }
    void SetMask(LPCWSTR lpszMask, LPCWSTR lpszTemplate, LPCWSTR lpszAllowedChars);
    // The option list; Options() makes the block, GetOptionCount does not.
    CStringList& Options();
    int GetOptionCount() const { return m_pExtra ? static_cast<int>(m_pExtra->m_lstOptions.GetCount()) : 0; }
    int GetComboMinWidth() const { return m_pExtra ? m_pExtra->m_nComboMinWidth : 50; }
    int GetDropDownHeight() const { return m_pExtra ? m_pExtra->m_nDropDownHeight : 400; }
    void SetComboSizes(int nMinWidth, int nDropDownHeight);
    int GetSpinMin() const { return m_pExtra ? m_pExtra->m_nSpinMin : 0; }
    int GetSpinMax() const { return m_pExtra ? m_pExtra->m_nSpinMax : 0; }
    void SetSpinRange(int nMin, int nMax);
    COLORREF GetBackColor() const { return m_pExtra ? m_pExtra->m_clrBack : static_cast<COLORREF>(-1); }
    COLORREF GetTextColor() const { return m_pExtra ? m_pExtra->m_clrText : static_cast<COLORREF>(-1); }
    void SetColors(COLORREF clrBack, COLORREF clrText);
    int GetImage() const { return m_pExtra ? m_pExtra->m_nImage : -1; }
    void SetImage(int nImage);
    CRect GetButtonRect() const { return m_pExtra ? m_pExtra->m_rectButton : CRect(); }
    void SetButtonRect(const CRect& rect);
    CWnd* GetEditWnd() const { return m_pExtra ? m_pExtra->m_pEditWnd : nullptr; }
    CComboBox* GetComboWnd() const { return m_pExtra ? m_pExtra->m_pComboWnd : nullptr; }
    CWnd* GetSpinWnd() const { return m_pExtra ? m_pExtra->m_pSpinWnd : nullptr; }
    void SetInPlaceWindows(CWnd* pEdit, CComboBox* pCombo, CWnd* pSpin);
    BOOL HasExtra() const { return m_pExtra != nullptr; }

protected:
    CVDRGridItemExtra& Extra();
    // Replaces the value with one of the cell's type (ignored otherwise),
    // leaving an open editor and the screen alone: for a cell type that
    // keeps its value in a form of its own and shows the change itself.
    void ReplaceValue(const VARIANT& value);
    // The grid's texts of a Boolean, the defaults without a grid.
    CString GetTrueText() const;
    CString GetFalseText() const;

private:
    void InitMembers();
    BOOL IsInSelectedWholeColumn() const;
    // Stores a value this cell now owns (bOwnText: a text string of the
    // grid's own); closes and reopens an open editor.
    void StoreValue(VARIANT& value, bool bOwnText, BOOL bRedraw);
    // Frees the value; the cell is VT_EMPTY afterwards.
    void ReleaseValue() noexcept;
    // A text value of the cell's own made from nLength characters.
    static VARIANT MakeText(LPCWSTR pch, UINT nLength, bool& bOwnText);
    void ReleaseMergeRecord();

    // Order matters for the size: the row pointer fills the gap between the
    // vtable and the 8-aligned variant.
    CVDRGridRow* m_pParentRow = nullptr;
    VARIANT m_value;
    unsigned m_nColumnPlus1 : 22; // column index + 1 (0 = no column)
    unsigned m_bTextStale : 1;
    unsigned m_bTextIsValue : 1; // the text form is the VT_BSTR value itself
    unsigned m_bEditing : 1;
    unsigned m_bButtonPressed : 1;
    unsigned m_bSelected : 1;
    unsigned m_bDisabled : 1;
    unsigned m_bNotEditable : 1;
    unsigned m_bTextTruncated : 1;
    unsigned m_bOwnText : 1; // the VT_BSTR string is the grid's own (VDRGridCellText.h)
    unsigned m_bReservedBits : 1;
    CVDRGridItemExtra* m_pExtra = nullptr;

    friend class CVDRGridRow;
};

// Text forms and parsing of variant values, shared with callers that format a
// value without a cell (a cell without a grid uses "True" and "False").
CString VDRFormatVariant(const VARIANT& value, LPCWSTR lpszTrue, LPCWSTR lpszFalse);
// Parses text into a new value of type vt, which result takes over; FALSE
// refuses the text and leaves result unchanged. Nothing given is freed.
BOOL VDRParseVariant(VARTYPE vt, const CString& strText, LPCWSTR lpszTrue, CVDRGridValue& result);
// An edit control holds no NUL character, so an in-place editor shows each
// NUL of a text as a stand-in and turns the stand-ins of what it gives back
// into NULs again: a character the text does not hold otherwise, so that no
// other character of it changes on the way. 0 for a text without a NUL, and
// for one that holds every character that could stand in.
WCHAR VDRNulStandIn(const CString& strText);
