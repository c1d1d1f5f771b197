// Comparing cell values for sorting.
#include "grid/GridCompare.h"

#include <cmath>

int VDRCompareReals(double a, double b)
{
    // NaN is handled first because every < against NaN is false, which would make a NaN equal to
    // every number and break the total order.
    const bool bNanA = std::isnan(a);
    const bool bNanB = std::isnan(b);
    if (bNanA || bNanB)
        return bNanA == bNanB ? 0 : (bNanA ? 1 : -1);
    return VDRCompareOrdered(a, b);
}

int VDRCompareOrdinal(std::wstring_view a, std::wstring_view b)
{
    // compare only guarantees the sign, so it is brought down to -1, 0 or 1.
    const int n = a.compare(b);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

int VDRCompareTexts(std::wstring_view a, std::wstring_view b, LCID lcid)
{
    // Texts longer than an int can count are beyond any cell; the ordinal
    // order still ranks them.
    if (a.size() < 0x7FFFFFFF && b.size() < 0x7FFFFFFF)
    {
        // An empty view may hold a null data pointer, so an empty literal is passed in its place.
        // The lengths are given explicitly, so no terminator is needed.
        const int n = ::CompareStringW(lcid, 0, a.empty() ? L"" : a.data(), static_cast<int>(a.size()),
                                       b.empty() ? L"" : b.data(), static_cast<int>(b.size()));
        // A result of 1, 2 or 3 (less, equal, greater) minus CSTR_EQUAL gives -1, 0 or 1. Zero
        // means the call failed, and the ordinal order decides instead.
        if (n != 0)
            return n - CSTR_EQUAL;
    }
    return VDRCompareOrdinal(a, b);
}

bool VDRCompareScalars(const VARIANT& a, const VARIANT& b, int& result)
{
    // Values of different types go back to the caller with result untouched.
    if (a.vt != b.vt)
        return false;
    switch (a.vt)
    {
    case VT_UI1:
        result = VDRCompareOrdered(a.bVal, b.bVal);
        return true;
    case VT_I2:
        result = VDRCompareOrdered(a.iVal, b.iVal);
        return true;
    case VT_UI2:
        result = VDRCompareOrdered(a.uiVal, b.uiVal);
        return true;
    case VT_I4:
        result = VDRCompareOrdered(a.lVal, b.lVal);
        return true;
    case VT_INT:
        result = VDRCompareOrdered(a.intVal, b.intVal);
        return true;
    case VT_UI4:
        result = VDRCompareOrdered(a.ulVal, b.ulVal);
        return true;
    case VT_UINT:
        result = VDRCompareOrdered(a.uintVal, b.uintVal);
        return true;
    case VT_R4:
        result = VDRCompareReals(a.fltVal, b.fltVal);
        return true;
    case VT_R8:
        result = VDRCompareReals(a.dblVal, b.dblVal);
        return true;
    case VT_DATE:
        result = VDRCompareReals(a.date, b.date);
        return true;
    case VT_BOOL:
        // VARIANT_TRUE is -1, so comparing the raw values would put TRUE first; converting to bool
        // puts FALSE first.
        result = VDRCompareOrdered(a.boolVal != VARIANT_FALSE, b.boolVal != VARIANT_FALSE);
        return true;
    default:
        return false;
    }
}
