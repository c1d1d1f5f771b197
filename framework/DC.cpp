// CDC and the window device contexts.
#include "framework/Gdi.h"
#include "framework/TempMaps.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

namespace
{

CTempObjectMap<CDC, HDC>& TempDCs()
{
    static auto* map = new CTempObjectMap<CDC, HDC>;
    return *map;
}

} // namespace

CDC::~CDC()
{
    if (m_bOwnsDC)
        DeleteDC();
}

HDC CDC::GetSafeHdc() const
{
    const CDC* p = this;
    asm("" : "+r"(p)); // the class library allows the call on NULL
    return p == nullptr ? nullptr : p->m_hDC;
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    return TempDCs().Get(hDC, nullptr,
                         [hDC]
                         {
                             CDC* p = new CDC;
                             p->Attach(hDC);
                             return p;
                         });
}

void CDC::DeleteTempMap()
{
    TempDCs().Clear([](CDC* p) { p->Detach(); });
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    m_bOwnsDC = FALSE;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    m_bOwnsDC = FALSE;
    return h;
}

void CDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

void CDC::ReleaseOutputDC()
{
    m_hDC = nullptr;
}

CWnd* CDC::GetWindow() const
{
    return m_hDC != nullptr ? CWnd::FromHandle(::WindowFromDC(m_hDC)) : nullptr;
}

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData)
{
    HDC h = ::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData));
    if (!Attach(h))
        return FALSE;
    m_bOwnsDC = TRUE;
    return TRUE;
}

BOOL CDC::CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData)
{
    HDC h = ::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData));
    if (!Attach(h))
        return FALSE;
    m_bOwnsDC = TRUE;
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC h = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    if (!Attach(h))
        return FALSE;
    m_bOwnsDC = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    HDC hAttrib = m_hAttribDC;
    HDC h = Detach();
    if (hAttrib != nullptr && hAttrib != h)
        ::DeleteDC(hAttrib);
    return ::DeleteDC(h);
}

int CDC::SaveDC()
{
    int nRet = 0;
    if (m_hAttribDC != nullptr)
        nRet = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && m_hDC != nullptr && ::SaveDC(m_hDC) == 0)
        nRet = 0;
    return nRet;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRet = TRUE;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        bRet = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != nullptr)
        bRet = ::RestoreDC(m_hAttribDC, nSavedDC) && bRet;
    return bRet;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return m_hAttribDC != nullptr ? ::GetDeviceCaps(m_hAttribDC, nIndex) : 0;
}

// --- selection: the output context holds the objects; the attribute
// context gets them too when it is another context

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    HGDIOBJ hOld = nullptr;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return pPen != nullptr ? CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush != nullptr ? CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont != nullptr ? CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap != nullptr ? CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap->m_hObject))) : nullptr;
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return pObject != nullptr ? CGdiObject::FromHandle(SelectObject(pObject->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const
{
    return m_hAttribDC != nullptr ? CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hAttribDC, OBJ_PEN)))
                                  : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    return m_hAttribDC != nullptr ? CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hAttribDC, OBJ_BRUSH)))
                                  : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    return m_hAttribDC != nullptr ? CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hAttribDC, OBJ_FONT)))
                                  : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return m_hAttribDC != nullptr
               ? CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hAttribDC, OBJ_BITMAP)))
               : nullptr;
}

// --- attributes: set on both contexts, read from the attribute context

#define CDC_SET_BOTH_(type, call, fail)                                                                                \
    type old = fail;                                                                                                   \
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)                                                                      \
        old = ::call(m_hDC, arg);                                                                                      \
    if (m_hAttribDC != nullptr)                                                                                        \
        old = ::call(m_hAttribDC, arg);                                                                                \
    return old;

COLORREF CDC::SetBkColor(COLORREF arg)
{
    CDC_SET_BOTH_(COLORREF, SetBkColor, CLR_INVALID)
}
int CDC::SetBkMode(int arg){CDC_SET_BOTH_(int, SetBkMode, 0)} COLORREF CDC::SetTextColor(COLORREF arg){
    CDC_SET_BOTH_(COLORREF, SetTextColor, CLR_INVALID)} UINT CDC::SetTextAlign(UINT arg)
{
    CDC_SET_BOTH_(UINT, SetTextAlign, GDI_ERROR)
}
int CDC::SetROP2(int arg)
{
    CDC_SET_BOTH_(int, SetROP2, 0)
}
int CDC::SetStretchBltMode(int arg)
{
    CDC_SET_BOTH_(int, SetStretchBltMode, 0)
}
int CDC::SetMapMode(int arg){CDC_SET_BOTH_(int, SetMapMode, 0)}

COLORREF CDC::GetBkColor() const
{
    return m_hAttribDC != nullptr ? ::GetBkColor(m_hAttribDC) : CLR_INVALID;
}
int CDC::GetBkMode() const
{
    return m_hAttribDC != nullptr ? ::GetBkMode(m_hAttribDC) : 0;
}
COLORREF CDC::GetTextColor() const
{
    return m_hAttribDC != nullptr ? ::GetTextColor(m_hAttribDC) : CLR_INVALID;
}
UINT CDC::GetTextAlign() const
{
    return m_hAttribDC != nullptr ? ::GetTextAlign(m_hAttribDC) : GDI_ERROR;
}
int CDC::GetROP2() const
{
    return m_hAttribDC != nullptr ? ::GetROP2(m_hAttribDC) : 0;
}
int CDC::GetMapMode() const
{
    return m_hAttribDC != nullptr ? ::GetMapMode(m_hAttribDC) : 0;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::SetViewportOrgEx(m_hDC, x, y, &pt);
    if (m_hAttribDC != nullptr)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
    if (m_hAttribDC != nullptr)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
    return pt;
}

CPoint CDC::GetViewportOrg() const
{
    POINT pt{};
    if (m_hAttribDC != nullptr)
        ::GetViewportOrgEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::SetWindowOrgEx(m_hDC, x, y, &pt);
    if (m_hAttribDC != nullptr)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &pt);
    if (m_hAttribDC != nullptr)
        ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
    return pt;
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt{};
    if (m_hAttribDC != nullptr)
        ::GetWindowOrgEx(m_hAttribDC, &pt);
    return pt;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::SetViewportExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != nullptr)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::SetWindowExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != nullptr)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    if (m_hAttribDC != nullptr)
        ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    if (m_hAttribDC != nullptr)
        ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

CPoint CDC::GetBrushOrg() const
{
    POINT pt{};
    if (m_hDC != nullptr)
        ::GetBrushOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT pt{};
    if (m_hDC != nullptr)
        ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return pt;
}

// --- clipping

int CDC::GetClipBox(LPRECT lpRect) const
{
    return m_hDC != nullptr ? ::GetClipBox(m_hDC, lpRect) : ERROR;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    HRGN h = pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
    int nRet = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        nRet = ::SelectClipRgn(m_hDC, h);
    if (m_hAttribDC != nullptr)
        nRet = ::SelectClipRgn(m_hAttribDC, h);
    return nRet;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN h = pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
    int nRet = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        nRet = ::ExtSelectClipRgn(m_hDC, h, nMode);
    if (m_hAttribDC != nullptr)
        nRet = ::ExtSelectClipRgn(m_hAttribDC, h, nMode);
    return nRet;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRet = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        nRet = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != nullptr)
        nRet = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRet;
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int nRet = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        nRet = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != nullptr)
        nRet = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRet;
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    int nRet = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        nRet = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != nullptr)
        nRet = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRet;
}

BOOL CDC::PtVisible(int x, int y) const
{
    return m_hDC != nullptr && ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return m_hDC != nullptr && ::RectVisible(m_hDC, lpRect);
}

// --- lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt{};
    if (m_hDC != m_hAttribDC && m_hDC != nullptr)
        ::MoveToEx(m_hDC, x, y, &pt);
    if (m_hAttribDC != nullptr)
        ::MoveToEx(m_hAttribDC, x, y, &pt);
    return pt;
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return m_hDC != nullptr && ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt{};
    if (m_hAttribDC != nullptr)
        ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return pt;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return m_hDC != nullptr && ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return m_hDC != nullptr && ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return m_hDC != nullptr && ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return m_hDC != nullptr && ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return m_hDC != nullptr && ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (m_hDC != nullptr && pBrush != nullptr)
        ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (m_hDC != nullptr && pBrush != nullptr)
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::InvertRect(LPCRECT lpRect)
{
    if (m_hDC != nullptr)
        ::InvertRect(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (m_hDC == nullptr)
        return;
    // The background colour stays as the fill left it, as callers expect.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rc = {x, y, x + cx, y + cy};
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    if (m_hDC != nullptr)
        ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return m_hDC != nullptr && ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return m_hDC != nullptr && ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return m_hDC != nullptr && ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return m_hDC != nullptr && pRgn != nullptr && pBrush != nullptr && ::FillRgn(m_hDC, *pRgn, *pBrush);
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return m_hDC != nullptr && pRgn != nullptr && pBrush != nullptr &&
           ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return m_hDC != nullptr && pRgn != nullptr && ::InvertRgn(m_hDC, *pRgn);
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return m_hDC != nullptr && pRgn != nullptr && ::PaintRgn(m_hDC, *pRgn);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return m_hDC != nullptr ? ::GetPixel(m_hDC, x, y) : CLR_INVALID;
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return m_hDC != nullptr ? ::SetPixel(m_hDC, x, y, crColor) : CLR_INVALID;
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    return m_hDC != nullptr && ::GdiGradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

// --- bitmaps

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return m_hDC != nullptr &&
           ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return m_hDC != nullptr && ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr,
                                            xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return m_hDC != nullptr && ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return m_hDC != nullptr && pSrcDC != nullptr &&
           ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                               nSrcHeight, clrTransparent);
}

// --- text

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount)
{
    return m_hDC != nullptr && ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return m_hDC != nullptr && ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    if (m_hDC == nullptr || lpszString == nullptr)
        return 0;
    // DT_MODIFYSTRING writes into the text: give it a private copy.
    if (nFormat & DT_MODIFYSTRING)
    {
        CString copy(lpszString, nCount < 0 ? lstrlenW(lpszString) : nCount);
        const int nLen = copy.GetLength();
        LPWSTR p = copy.GetBuffer(nLen + 4);
        const int nRet = ::DrawTextW(m_hDC, p, nLen, lpRect, nFormat);
        copy.ReleaseBuffer();
        return nRet;
    }
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

int CDC::DrawTextEx(LPWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    return m_hDC != nullptr ? ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams) : 0;
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const
{
    SIZE size{};
    if (m_hAttribDC != nullptr && lpszString != nullptr)
        ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCWSTR lpszString, int nCount) const
{
    SIZE size{};
    if (m_hDC != nullptr && lpszString != nullptr)
        ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const
{
    return m_hAttribDC != nullptr && ::GetTextMetricsW(m_hAttribDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICW lpMetrics) const
{
    return m_hDC != nullptr && ::GetTextMetricsW(m_hDC, lpMetrics);
}

int CDC::GetTextFace(CString& rString) const
{
    rString.Empty();
    if (m_hAttribDC == nullptr)
        return 0;
    wchar_t face[LF_FACESIZE] = {};
    const int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return n;
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    return m_hAttribDC != nullptr && ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

BOOL CDC::GetTextExtentExPoint(LPCWSTR lpszString, int nCount, int nMaxExtent, LPINT lpnFit, LPINT lpDx,
                               LPSIZE lpSize) const
{
    return m_hAttribDC != nullptr &&
           ::GetTextExtentExPointW(m_hAttribDC, lpszString, nCount, nMaxExtent, lpnFit, lpDx, lpSize);
}

// --- printing

int CDC::StartDoc(LPDOCINFOW lpDocInfo)
{
    return m_hDC != nullptr ? ::StartDocW(m_hDC, lpDocInfo) : SP_ERROR;
}

int CDC::StartPage()
{
    return m_hDC != nullptr ? ::StartPage(m_hDC) : SP_ERROR;
}

int CDC::EndPage()
{
    return m_hDC != nullptr ? ::EndPage(m_hDC) : SP_ERROR;
}

int CDC::EndDoc()
{
    return m_hDC != nullptr ? ::EndDoc(m_hDC) : SP_ERROR;
}

int CDC::AbortDoc()
{
    return m_hDC != nullptr ? ::AbortDoc(m_hDC) : SP_ERROR;
}

int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
{
    return m_hDC != nullptr ? ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData) : SP_ERROR;
}

// --- window device contexts

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    if (m_hWnd != nullptr)
        Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd != nullptr)
    {
        ::EndPaint(m_hWnd, &m_ps);
        Detach();
    }
}
