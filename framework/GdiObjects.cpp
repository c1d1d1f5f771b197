// CGdiObject and its pens, brushes, fonts, bitmaps and regions; CImageList.
#include "framework/Gdi.h"
#include "framework/GdiScopes.h"
#include "framework/TempMaps.h"

#include <typeinfo>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace
{

// Allocated on first use and never deleted, so the map stays usable while other static objects are
// destroyed at exit.
CTempObjectMap<CGdiObject, HGDIOBJ>& TempGdiObjects()
{
    static auto* map = new CTempObjectMap<CGdiObject, HGDIOBJ>;
    return *map;
}

// Returns nullptr for a null handle. Otherwise it asks the map for the wrapper of h, passing
// typeid(T) and a factory that default-constructs a T and stores h in it directly, without going
// through Attach.
template <class T>
T* TempGdiObject(HGDIOBJ h)
{
    if (h == nullptr)
        return nullptr;
    return static_cast<T*>(TempGdiObjects().Get(h, &typeid(T),
                                                [h]
                                                {
                                                    T* p = new T;
                                                    p->m_hObject = h;
                                                    return p;
                                                }));
}

} // namespace

// --- CGdiObject

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    const CGdiObject* p = this;
    asm("" : "+r"(p)); // the class library allows the call on NULL
    return p == nullptr ? nullptr : p->m_hObject;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return TempGdiObject<CGdiObject>(hObject);
}

void CGdiObject::DeleteTempMap()
{
    // Nulling each handle first stops the destructor's DeleteObject from deleting GDI objects the
    // map only borrowed.
    TempGdiObjects().Clear([](CGdiObject* p) { p->m_hObject = nullptr; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Every creator passes its ::Create result straight in, so a failed creation arrives here as
    // null. It returns FALSE before DeleteObject, so the object held so far survives the failure.
    if (hObject == nullptr)
        return FALSE;
    // Deletes the previous object, so the handle passed must not be the one this wrapper already
    // holds; otherwise the wrapper would keep a deleted handle.
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detached first, so the wrapper is empty whatever ::DeleteObject returns.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return m_hObject != nullptr ? ::GetObjectW(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject != nullptr ? ::GetObjectType(m_hObject) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted; DeleteObject on them does nothing.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    return m_hObject != nullptr && ::UnrealizeObject(m_hObject);
}

// --- CPen

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The result is ignored. On failure the pen stays empty, which callers see as a null
    // m_hObject.
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return TempGdiObject<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(sizeof(LOGPEN), pLogPen);
}

// --- CBrush

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}

CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return TempGdiObject<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // Uses the bitmap's handle. A null pBitmap returns FALSE and keeps the current brush.
    return pBitmap != nullptr && Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // A system colour brush belongs to the system: hold a solid copy.
    return Attach(::CreateSolidBrush(::GetSysColor(nIndex)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// --- CFont

CFont* CFont::FromHandle(HFONT hFont)
{
    return TempGdiObject<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont)
{
    return Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename)
{
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC)
{
    // Zero-initialised, so each field other than charset, face and height keeps GDI's meaning for
    // 0, such as default weight and no italic.
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // lstrcpynW copies at most LF_FACESIZE - 1 characters and always terminates the string, so a
    // longer face name is cut off instead of overrunning lfFaceName.
    if (lpszFaceName != nullptr)
        lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    // With pDC, the resolution comes from its attribute context, where text is also measured.
    // Otherwise it comes from the context that CGetDCScope(nullptr) converts to during the call.
    // Example: nPointSize 120 (12 pt) at LOGPIXELSY 96 gives MulDiv(120, 96, 720) = 16, so
    // lfHeight = -16. The 720 is 72 points per inch times ten for tenths. The minus sign makes GDI
    // match the character height instead of the cell height.
    if (pDC != nullptr)
        lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(pDC->m_hAttribDC, LOGPIXELSY), 720);
    else
        lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSY), 720);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const
{
    return GetObject(sizeof(LOGFONTW), pLogFont);
}

// --- CBitmap

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return TempGdiObject<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName)
{
    return Attach(::LoadBitmapW(::GetModuleHandleW(nullptr), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // MAKEINTRESOURCEW turns the numeric ID into the pointer form that the name overload expects.
    return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC != nullptr && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm{};
    if (!GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// --- CRgn

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return TempGdiObject<CRgn>(hRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject != nullptr)
        ::SetRectRgn(*this, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    if (m_hObject == nullptr)
        return ERROR;
    return ::CombineRgn(*this, pRgn1 != nullptr ? static_cast<HRGN>(pRgn1->m_hObject) : nullptr,
                        pRgn2 != nullptr ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    // RGN_COPY copies pRgn1 and ignores the second operand, so nullptr is passed for it.
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    // *this and *pRgn convert to region handles through operator HRGN.
    return m_hObject != nullptr && pRgn != nullptr && ::EqualRgn(*this, *pRgn);
}

int CRgn::OffsetRgn(int x, int y)
{
    return m_hObject != nullptr ? ::OffsetRgn(*this, x, y) : ERROR;
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return m_hObject != nullptr ? ::GetRgnBox(*this, lpRect) : ERROR;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_hObject != nullptr && ::PtInRegion(*this, x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return m_hObject != nullptr && ::RectInRegion(*this, lpRect);
}

// --- CImageList

namespace
{

CTempObjectMap<CImageList, HIMAGELIST>& TempImageLists()
{
    // A map separate from the GDI one, holding CImageList wrappers keyed by HIMAGELIST, with the
    // same never-deleted allocation.
    static auto* map = new CTempObjectMap<CImageList, HIMAGELIST>;
    return *map;
}

} // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    const CImageList* p = this;
    asm("" : "+r"(p));
    return p == nullptr ? nullptr : p->m_hImageList;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return nullptr;
    // Passes nullptr where TempGdiObject passes a typeid, and a factory that stores the handle
    // directly.
    return TempImageLists().Get(hImageList, nullptr,
                                [hImageList]
                                {
                                    auto* p = new CImageList;
                                    p->m_hImageList = hImageList;
                                    return p;
                                });
}

void CImageList::DeleteTempMap()
{
    // Nulling each handle stops the destructor's DeleteImageList from destroying lists the map
    // only borrowed.
    TempImageLists().Clear([](CImageList* p) { p->m_hImageList = nullptr; });
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return FALSE;
    // Destroys the list held so far. A null handle has already returned FALSE, so a failed Create
    // keeps the current list.
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCWSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // cx is the width of each image, and the bitmap's height sets the image height.
    // LR_CREATEDIBSECTION loads the bitmap as a DIB section.
    return Attach(ImageList_LoadImageW(::GetModuleHandleW(nullptr), lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                       LR_CREATEDIBSECTION));
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detached first, so the wrapper is empty whatever ImageList_Destroy returns.
    return ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const
{
    return m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return m_hImageList != nullptr && ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    return m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, cx, cy);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (m_hImageList == nullptr || pbmImage == nullptr)
        return -1;
    // *pbmImage converts through CBitmap's operator HBITMAP. A null mask adds the image without
    // one.
    return ImageList_Add(m_hImageList, *pbmImage, pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (m_hImageList == nullptr || pbmImage == nullptr)
        return -1;
    // ImageList_AddMasked builds the mask from the pixels of crMask in the image.
    return ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

int CImageList::Add(HICON hIcon)
{
    return m_hImageList != nullptr ? ImageList_AddIcon(m_hImageList, hIcon) : -1;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (m_hImageList == nullptr || pbmImage == nullptr)
        return FALSE;
    return ImageList_Replace(m_hImageList, nImage, *pbmImage,
                             pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

BOOL CImageList::Remove(int nImage)
{
    return m_hImageList != nullptr && ImageList_Remove(m_hImageList, nImage);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    // CLR_NONE is also what a list with no background colour reports. An empty wrapper's result
    // therefore cannot be told apart from that case.
    return m_hImageList != nullptr ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const
{
    return m_hImageList != nullptr ? ImageList_GetBkColor(m_hImageList) : CLR_NONE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    if (m_hImageList == nullptr || pDC == nullptr)
        return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    if (m_hImageList == nullptr || pDC == nullptr)
        return FALSE;
    return ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}

HICON CImageList::ExtractIcon(int nImage)
{
    // ILD_NORMAL builds the icon from the image together with its mask.
    return m_hImageList != nullptr ? ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}
