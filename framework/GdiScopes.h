// Scopes that put a device context (or any variable) back as they found it
// on every way out, exceptions included: a device context from GetDC, the
// whole state of a context (SaveDC), the objects selected into a context,
// its clipping region, its text colour, background mode and text alignment,
// and a value given to a variable for a while.
//
// A scope that selects an object must be declared after that object, so
// that the object is deselected before its wrapper deletes it.
#pragma once

#include <windows.h>
#include <utility>
#include "framework/Gdi.h"

// The device context of a window's client area (GetDC), of the whole window
// (GetWindowDC), or of the screen for a NULL window, released at the end.
class CGetDCScope
{
public:
    enum Area
    {
        ClientArea,
        WholeWindow
    };
    explicit CGetDCScope(HWND hWnd, Area area = ClientArea)
        : m_hWnd(hWnd), m_hDC(area == WholeWindow ? ::GetWindowDC(hWnd) : ::GetDC(hWnd))
    {
    }
    ~CGetDCScope()
    {
        if (m_hDC != nullptr)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    CGetDCScope(const CGetDCScope&) = delete;
    CGetDCScope& operator=(const CGetDCScope&) = delete;

    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// Selects objects of one kind (pens, or brushes, or fonts...) into a device
// context and, at the end, selects back the object the first one replaced.
// A NULL object selects nothing, so that a scope can select only on a
// condition. On a CDC the objects go through CDC::SelectObject, which keeps
// a preview's output and attribute contexts alike.
class CSelectObjectScope
{
public:
    explicit CSelectObjectScope(HDC hDC, HGDIOBJ hObject = nullptr) : m_hDC(hDC) { Select(hObject); }
    explicit CSelectObjectScope(CDC* pDC, HGDIOBJ hObject = nullptr) : m_pDC(pDC) { Select(hObject); }
    CSelectObjectScope(CDC* pDC, const CGdiObject* pObject)
        : CSelectObjectScope(pDC, pObject != nullptr ? pObject->m_hObject : nullptr)
    {
    }
    ~CSelectObjectScope()
    {
        if (m_hOld != nullptr)
            Exchange(m_hOld);
    }
    CSelectObjectScope(const CSelectObjectScope&) = delete;
    CSelectObjectScope& operator=(const CSelectObjectScope&) = delete;

    // Selects another object of the same kind; the end still restores the
    // object that was selected before the scope began.
    void Select(HGDIOBJ hObject)
    {
        if (hObject == nullptr)
            return;
        const HGDIOBJ hOld = Exchange(hObject);
        if (m_hOld == nullptr)
            m_hOld = hOld;
    }

private:
    HGDIOBJ Exchange(HGDIOBJ hObject)
    {
        return m_pDC != nullptr ? m_pDC->SelectObject(hObject) : ::SelectObject(m_hDC, hObject);
    }

    HDC m_hDC = nullptr;
    CDC* m_pDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Saves the whole state of a device context (SaveDC) and restores it at the
// end: clipping, objects, colours, modes and coordinates set inside go.
class CSaveDCScope
{
public:
    explicit CSaveDCScope(HDC hDC) : m_hDC(hDC), m_nSaved(::SaveDC(hDC)) {}
    ~CSaveDCScope()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    CSaveDCScope(const CSaveDCScope&) = delete;
    CSaveDCScope& operator=(const CSaveDCScope&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

// Narrows the painting of a CDC to a rectangle or a region and, at the end,
// puts back the clipping region the context had before (a copy the scope
// keeps, or none). A rectangle or region replaces the clipping region, as
// SelectClipRgn does, in device units; a NULL region removes clipping. The
// region goes to both contexts of the CDC. Made with the context alone, the
// scope clips nothing until it is told to.
class CClipRegionScope
{
public:
    explicit CClipRegionScope(CDC* pDC) : m_pDC(pDC) {}
    CClipRegionScope(CDC* pDC, const CRect& rect) : m_pDC(pDC) { ClipTo(rect); }
    CClipRegionScope(CDC* pDC, CRgn* pRgn) : m_pDC(pDC) { Select(pRgn); }
    ~CClipRegionScope()
    {
        if (m_bKept)
            m_pDC->SelectClipRgn(m_rgnOld.m_hObject != nullptr ? &m_rgnOld : nullptr);
    }
    CClipRegionScope(const CClipRegionScope&) = delete;
    CClipRegionScope& operator=(const CClipRegionScope&) = delete;

    // Another clipping region; the end still restores the one that was there
    // before the scope first clipped.
    void ClipTo(const CRect& rect)
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rect);
        Select(&rgn);
    }
    void Select(CRgn* pRgn)
    {
        Keep();
        m_pDC->SelectClipRgn(pRgn);
    }

private:
    void Keep()
    {
        if (m_bKept)
            return;
        m_bKept = true;
        const HDC hDC = m_pDC->m_hDC != nullptr ? m_pDC->m_hDC : m_pDC->m_hAttribDC;
        if (m_rgnOld.CreateRectRgn(0, 0, 0, 0) && ::GetClipRgn(hDC, m_rgnOld) != 1)
            m_rgnOld.DeleteObject();
    }

    CDC* m_pDC;
    bool m_bKept = false;
    CRgn m_rgnOld;
};

// Gives one attribute of a CDC a value for the life of the scope. kNone is
// the value its setter answers on failure: given, it sets nothing, and a
// setter that failed is not undone. Made without a value, the scope only
// keeps the present one, for code that sets the attribute freely inside.
template <typename T, T (CDC::*Get)() const, T (CDC::*Set)(T), T kNone>
class CDCAttributeScope
{
public:
    explicit CDCAttributeScope(CDC* pDC) : m_pDC(pDC), m_old((pDC->*Get)()) {}
    CDCAttributeScope(CDC* pDC, T value) : m_pDC(pDC), m_old(value != kNone ? (pDC->*Set)(value) : kNone) {}
    ~CDCAttributeScope()
    {
        if (m_old != kNone)
            (m_pDC->*Set)(m_old);
    }
    CDCAttributeScope(const CDCAttributeScope&) = delete;
    CDCAttributeScope& operator=(const CDCAttributeScope&) = delete;

private:
    CDC* m_pDC;
    T m_old;
};

// CLR_INVALID (-1, the colour schemes' "no colour") leaves the colour as it is.
using CTextColorScope = CDCAttributeScope<COLORREF, &CDC::GetTextColor, &CDC::SetTextColor, CLR_INVALID>;
using CBkModeScope = CDCAttributeScope<int, &CDC::GetBkMode, &CDC::SetBkMode, 0>;
using CTextAlignScope = CDCAttributeScope<UINT, &CDC::GetTextAlign, &CDC::SetTextAlign, GDI_ERROR>;

// Gives a variable a value for the life of the scope and puts the old value
// back at the end: re-entrancy flags, modes set while a dialog fills itself,
// the cell under a press while the grid selects. A scope nested in another
// on the same variable hands the outer one its value back.
template <typename T>
class CValueScope
{
public:
    CValueScope(T& variable, T value) : m_variable(variable), m_old(std::exchange(variable, std::move(value))) {}
    ~CValueScope() { m_variable = std::move(m_old); }
    CValueScope(const CValueScope&) = delete;
    CValueScope& operator=(const CValueScope&) = delete;

private:
    T& m_variable;
    T m_old;
};
