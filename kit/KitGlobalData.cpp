// The kit's global data: system colours, brushes, fonts and the window classes.
#include "kit/KitGlobalData.h"
#include "framework/GdiScopes.h"

// The single instance is built during static initialisation, so its colours, brushes and fonts are
// filled in before any code that runs later reads them.
KITGLOBAL_DATA globalData;

KITGLOBAL_DATA::KITGLOBAL_DATA()
{
    UpdateSysColors();
    UpdateFonts();
}

KITGLOBAL_DATA::~KITGLOBAL_DATA() = default;

// Call this again after a system colour change: it re-reads every colour and rebuilds the brushes
// from the new values.
void KITGLOBAL_DATA::UpdateSysColors()
{
    clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    clrBtnDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    clrBtnLight = ::GetSysColor(COLOR_3DLIGHT);
    clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
    clrWindow = ::GetSysColor(COLOR_WINDOW);
    clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrHotLight = ::GetSysColor(COLOR_HOTLIGHT);
    clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
    clrInfoBk = ::GetSysColor(COLOR_INFOBK);
    clrInfoText = ::GetSysColor(COLOR_INFOTEXT);

    // The bar colours are reset to the button colours on each call, so any retint set before this
    // call is replaced and has to be applied again afterwards.
    clrBarFace = clrBtnFace;
    clrBarShadow = clrBtnShadow;
    clrBarDkShadow = clrBtnDkShadow;
    clrBarLight = clrBtnLight;
    clrBarHilite = clrBtnHilite;
    clrBarText = clrBtnText;

    // Each brush is deleted before it is created because a CBrush holds one handle and creating
    // needs it empty; on the first call the delete finds nothing to free.
    brBtnFace.DeleteObject();
    brBtnFace.CreateSolidBrush(clrBtnFace);
    brBarFace.DeleteObject();
    brBarFace.CreateSolidBrush(clrBarFace);
    brWindow.DeleteObject();
    brWindow.CreateSolidBrush(clrWindow);
    brHilite.DeleteObject();
    brHilite.CreateSolidBrush(clrHilite);
    brLight.DeleteObject();
    brLight.CreateSolidBrush(clrBtnLight);
    brBlack.DeleteObject();
    brBlack.CreateSolidBrush(RGB(0, 0, 0));

    // A null window gives the screen's device context. The scale is the vertical dots per inch
    // over 96: 96 gives 1.0, 144 gives 1.5.
    CGetDCScope hDC(nullptr);
    m_nBitsPerPixel = ::GetDeviceCaps(hDC, BITSPIXEL);
    m_dblDpiScale = ::GetDeviceCaps(hDC, LOGPIXELSY) / 96.0;
}

void KITGLOBAL_DATA::UpdateFonts()
{
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof ncm;
    // On failure only lfMessageFont is filled from the stock GUI font; the other fonts in ncm stay
    // zeroed, so the height tests below fall back to that font.
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), &ncm.lfMessageFont);

    LOGFONTW lf = ncm.lfMessageFont;
    fontRegular.DeleteObject();
    fontRegular.CreateFontIndirect(&lf);

    LOGFONTW lfBold = lf;
    lfBold.lfWeight = FW_BOLD;
    fontBold.DeleteObject();
    fontBold.CreateFontIndirect(&lfBold);

    LOGFONTW lfUnderline = lf;
    lfUnderline.lfUnderline = TRUE;
    fontUnderline.DeleteObject();
    fontUnderline.CreateFontIndirect(&lfUnderline);

    // The small font is the small caption font when the system gives it a height, and its weight
    // is forced to normal whatever the caption font's weight is.
    LOGFONTW lfSmall = ncm.lfSmCaptionFont.lfHeight != 0 ? ncm.lfSmCaptionFont : lf;
    lfSmall.lfWeight = FW_NORMAL;
    fontSmall.DeleteObject();
    fontSmall.CreateFontIndirect(&lfSmall);

    LOGFONTW lfTip = ncm.lfStatusFont.lfHeight != 0 ? ncm.lfStatusFont : lf;
    fontTooltip.DeleteObject();
    fontTooltip.CreateFontIndirect(&lfTip);

    // Escapement and orientation are in tenths of a degree: 2700 is 270 degrees, so text runs
    // downward, as on a bar docked at a side.
    LOGFONTW lfVert = lf;
    lfVert.lfEscapement = 2700;
    lfVert.lfOrientation = 2700;
    fontVert.DeleteObject();
    fontVert.CreateFontIndirect(&lfVert);

    // The line heights are measured on the screen with each font selected in turn, plus 2 pixels:
    // a tmHeight of 15 gives 17.
    CGetDCScope hDC(nullptr);
    CSelectObjectScope font(hDC, fontRegular.m_hObject);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    m_nTextHeightHorz = tm.tmHeight + 2;
    font.Select(fontVert.m_hObject);
    ::GetTextMetricsW(hDC, &tm);
    m_nTextHeightVert = tm.tmHeight + 2;
}

// The name encodes the prefix, instance, style, cursor and brush, so a repeat call finds the class
// through GetClassInfoW and reuses it. An empty string means registration failed.
CString KITGLOBAL_DATA::RegisterWindowClass(LPCWSTR lpszClassNamePrefix)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    const UINT uiClassStyle = CS_DBLCLKS;
    HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    HBRUSH hbrBackground = nullptr;
    CString strClassName;
    strClassName.Format(L"%s:%p:%x:%p:%p", lpszClassNamePrefix, static_cast<void*>(hInst), uiClassStyle,
                        static_cast<void*>(hCursor), static_cast<void*>(hbrBackground));
    WNDCLASSW wc{};
    if (!::GetClassInfoW(hInst, strClassName, &wc))
    {
        wc.style = uiClassStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = strClassName;
        if (!AfxRegisterClass(&wc))
            return CString();
    }
    return strClassName;
}

BOOL KITGLOBAL_DATA::SetDPIAware()
{
    using SetProcessDPIAwareFn = BOOL(WINAPI*)();
    // SetProcessDPIAware is looked up at run time, so the result is FALSE when user32 is not
    // loaded, when it lacks the export, or when the call itself fails.
    HMODULE hUser = ::GetModuleHandleW(L"user32.dll");
    auto pfn = hUser != nullptr ? reinterpret_cast<SetProcessDPIAwareFn>(
                                      reinterpret_cast<void*>(::GetProcAddress(hUser, "SetProcessDPIAware")))
                                : nullptr;
    return pfn != nullptr && pfn();
}

void KITGLOBAL_DATA::CleanUp()
{
    for (CBrush* p : {&brBtnFace, &brBarFace, &brWindow, &brHilite, &brLight, &brBlack})
        p->DeleteObject();
    for (CFont* p : {&fontRegular, &fontBold, &fontUnderline, &fontSmall, &fontTooltip, &fontVert})
        p->DeleteObject();
}

// The right edge is checked before the left and the bottom before the top, so a rectangle larger
// than the work area ends at its left and top edges. With a work area of 0 to 1000, 900 to 1200
// becomes 700 to 1000, and -50 to 1100 becomes -150 to 1000 and then 0 to 1150. If the monitor
// info cannot be read, the rectangle is left as it was.
void KitMoveOntoWorkArea(CRect& rect)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    const CRect work(mi.rcWork);
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
}
