// Plain records that the grid control, its rows and cells and their owners
// share: the colour scheme, cell references, selection ranges, the record of
// a changed cell, the zones its hit tests report, the WM_NOTIFY record of a
// selection change and the registered window messages the grid sends to its
// owner.
#pragma once

#include "framework/Framework.h"
#include "kit/KitGridColors.h"

#include <commctrl.h>
#include <cstddef>

class CVDRGridCtrl;
class CVDRGridRow;
class CVDRGridItem;

// ---------------------------------------------------------------------------
// Colours of one area of the grid: the kit's colour block. -1 in a colour
// means "not set": the background -1 means the set is not drawn at all and
// the caller falls back to its own default; text -1 the caller's default
// text colour; gradient -1 a solid fill; border -1 no frame. Draw fills and
// frames an area and tells whether it drew.
typedef CKitGridColors::ColorData CVDRGridColorSet;

// The grid's colour scheme: 46 double words copied as one block.
struct CVDRGridColorScheme
{
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrSpare = static_cast<COLORREF>(-1);
    CVDRGridColorSet m_EvenRows;
    CVDRGridColorSet m_OddRows;
    CVDRGridColorSet m_GroupRow;
    CVDRGridColorSet m_SelectedGroupRow;
    CVDRGridColorSet m_Selection;
    CVDRGridColorSet m_Header;
    CVDRGridColorSet m_SelectedHeader;
    CVDRGridColorSet m_IndentArea;
    COLORREF m_clrHorzLine = static_cast<COLORREF>(-1);
    COLORREF m_clrVertLine = static_cast<COLORREF>(-1);
    COLORREF m_clrSpare2 = static_cast<COLORREF>(-1);
};

static_assert(sizeof(CVDRGridColorSet) == 5 * 4, "a colour set is five double words");
static_assert(sizeof(CVDRGridColorScheme) == 46 * 4, "the colour scheme is 46 double words");
static_assert(offsetof(CVDRGridColorScheme, m_EvenRows) == 3 * 4, "even rows start at word 3");
static_assert(offsetof(CVDRGridColorScheme, m_IndentArea) == 38 * 4, "indent area starts at word 38");
static_assert(offsetof(CVDRGridColorScheme, m_clrHorzLine) == 43 * 4, "grid-line colours are words 43 and 44");

// ---------------------------------------------------------------------------
// A cell, a whole row or a whole column: row id (display position) and column
// index. (row, -1) is a whole row, (-1, column) a whole column, (-1, -1)
// nothing.
struct CVDRGridItemRef
{
    int m_nRow;
    int m_nColumn;

    CVDRGridItemRef() : m_nRow(-1), m_nColumn(-1) {}
    CVDRGridItemRef(int nRow, int nColumn) : m_nRow(nRow), m_nColumn(nColumn) {}

    BOOL IsNull() const { return m_nRow < 0 && m_nColumn < 0; }
    BOOL IsRow() const { return m_nRow >= 0 && m_nColumn == -1; }
    BOOL IsColumn() const { return m_nRow == -1 && m_nColumn >= 0; }
    bool operator==(const CVDRGridItemRef& other) const
    {
        return m_nRow == other.m_nRow && m_nColumn == other.m_nColumn;
    }
    bool operator!=(const CVDRGridItemRef& other) const { return !(*this == other); }
};

static_assert(sizeof(CVDRGridItemRef) == 8, "a cell reference is two 32-bit fields");

// One rectangle of selected cells: column indexes left and right, row ids top
// and bottom.
struct CVDRGridRange
{
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;

    CVDRGridRange() : m_nLeft(-1), m_nTop(-1), m_nRight(-1), m_nBottom(-1) {}
    CVDRGridRange(int nLeft, int nTop, int nRight, int nBottom)
        : m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom)
    {
    }

    // Both bounds are inclusive; a -1 field of the reference is contained only
    // when the range reaches -1 there.
    BOOL Contains(const CVDRGridItemRef& id) const
    {
        return id.m_nColumn >= m_nLeft && id.m_nColumn <= m_nRight && id.m_nRow >= m_nTop && id.m_nRow <= m_nBottom;
    }
};

static_assert(sizeof(CVDRGridRange) == 16, "a range is four 32-bit fields");

// Sent by pointer with VDRM_GRID_ITEM_CHANGED; valid only during the call.
struct CVDRGridItemChangeInfo
{
    CVDRGridItem* pItem;
    int nRow;
    int nColumn;
    DWORD dwReserved;
};

static_assert(sizeof(CVDRGridItemChangeInfo) == 16, "the change record is four 32-bit fields");

// ---------------------------------------------------------------------------
// Where a point lies in a row, as the hit tests of the grid, its rows and
// its cells report it.
enum VDRGridHitZone : int
{
    VDRGRID_ZONE_NONE = -1,      // nothing hit: what a caller starts with, never reported
    VDRGRID_ZONE_EXPAND_BOX = 0, // the expand box of a group row
    VDRGRID_ZONE_ROW = 1,        // the row outside its cells: the indent, a group row's caption
    VDRGRID_ZONE_CELL = 2        // a cell
};

// Where a point lies in a header item, as the column collection's header hit
// test (HitTestColumn) reports it.
enum VDRGridHeaderArea : int
{
    VDRGRID_HEADER_AREA_NONE = -1,   // nothing hit: what a caller starts with, never reported
    VDRGRID_HEADER_AREA_ITEM = 0,    // the item, outside its button area
    VDRGRID_HEADER_AREA_DIVIDER = 1, // the divider at the item's right edge
    VDRGRID_HEADER_AREA_BUTTON = 2   // the item's button area (GetSortArrowRect: the row filter's)
};

// How far from a column divider, in pixels on either side, a press still
// grabs it: what the grid and its owners give the header hit test.
constexpr int VDRGRID_DIVIDER_ZONE = 2;

// ---------------------------------------------------------------------------
// WM_NOTIFY record of a selection change: the range's first corner (top row,
// left column) and last corner (bottom row, right column) as stored, and
// whether the range is being selected or deselected.
#define VDRGN_SELCHANGING (static_cast<UINT>(-100))
#define VDRGN_SELCHANGED (static_cast<UINT>(-101))

struct CVDRGridSelChangeNotify
{
    NMHDR hdr;
    CVDRGridItemRef idFirst;
    CVDRGridItemRef idLast;
    BOOL bSelect;
};

static_assert(sizeof(CVDRGridSelChangeNotify) == 32, "the selection record is 32 bytes");
static_assert(offsetof(CVDRGridSelChangeNotify, hdr.hwndFrom) == 0, "hwndFrom at 0");
static_assert(offsetof(CVDRGridSelChangeNotify, hdr.idFrom) == 4, "idFrom at 4");
static_assert(offsetof(CVDRGridSelChangeNotify, hdr.code) == 8, "code at 8");
static_assert(offsetof(CVDRGridSelChangeNotify, idFirst) == 12, "first row at 12, first column at 16");
static_assert(offsetof(CVDRGridSelChangeNotify, idLast) == 20, "last row at 20, last column at 24");
static_assert(offsetof(CVDRGridSelChangeNotify, bSelect) == 28, "select flag at 28");

// ---------------------------------------------------------------------------
// The grid's registered window messages, registered once per process when
// the program starts. All go to the grid's owner window (its parent when it
// has no owner).
//  VDRM_GRID_ITEM_CHANGED           wParam control id, lParam CVDRGridItemChangeInfo*
//  VDRM_GRID_SEL_CHANGED            wParam 0, lParam CVDRGridCtrl*
//  VDRM_GRID_ITEM_DBLCLICK          wParam 0, lParam CVDRGridItem* or NULL;
//                                   non-zero skips the cell's own double click
//  VDRM_GRID_ON_HIDE_COLUMNCHOOSER  wParam 0, lParam 0
extern UINT VDRM_GRID_ITEM_CHANGED;
extern UINT VDRM_GRID_SEL_CHANGED;
extern UINT VDRM_GRID_ITEM_DBLCLICK;
extern UINT VDRM_GRID_ON_HIDE_COLUMNCHOOSER;

// Row filter: TRUE hides the row.
typedef BOOL(CALLBACK* VDRGRID_FILTER_CALLBACK)(CVDRGridRow* pRow, LPARAM lParam);
