// Text forms of cell values and the parsing of edited text back into them.
#include "grid/VDRGridItem.h"

#include <cwchar>
#include <cwctype>

namespace
{
// The integer reading of edited text: leading white space, an optional sign,
// decimal digits up to the first other character; 0 without digits. The
// result saturates far outside every 32-bit range, so range checks stay exact.
long long ReadInteger(LPCWSTR psz)
{
    while (*psz != L'\0' && std::iswspace(*psz))
        ++psz;
    bool bNegative = false;
    if (*psz == L'+' || *psz == L'-')
        bNegative = *psz++ == L'-';
    long long n = 0;
    for (; *psz >= L'0' && *psz <= L'9'; ++psz)
    {
        if (n < 10000000000000LL)
            n = n * 10 + (*psz - L'0');
    }
    return bNegative ? -n : n;
}

// The plain integer conversion: clamped to the signed 32-bit range.
long ReadLong(LPCWSTR psz)
{
    const long long n = ReadInteger(psz);
    if (n > 2147483647LL)
        return 2147483647L;
    if (n < -2147483648LL)
        return static_cast<long>(-2147483647L - 1);
    return static_cast<long>(n);
}

CString FromBstr(BSTR bstr)
{
    return bstr != nullptr ? CString(bstr, static_cast<int>(::SysStringLen(bstr))) : CString();
}

// The system's variant conversion to a string in the user's locale; empty
// when it fails.
CString ConvertToText(const VARIANT& value)
{
    VARIANT text;
    ::VariantInit(&text);
    CString str;
    if (SUCCEEDED(::VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR)) && text.vt == VT_BSTR)
        str = FromBstr(text.bstrVal);
    ::VariantClear(&text);
    return str;
}

// The system's conversion of text to another type (currency, decimal); an
// empty text reads as "0".
BOOL ConvertFromText(const CString& strText, VARTYPE vt, VARIANT& result)
{
    VARIANT text;
    ::VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = ::SysAllocString(strText.IsEmpty() ? L"0" : strText.GetString());
    if (text.bstrVal == nullptr)
        AfxThrowMemoryException();
    ::VariantInit(&result);
    const HRESULT hr = ::VariantChangeType(&result, &text, 0, vt);
    ::VariantClear(&text);
    return SUCCEEDED(hr) && result.vt == vt;
}

// The range of dates the class library's date-time accepts as valid.
bool IsValidDate(DATE date)
{
    return date >= -657434.0 && date <= 2958465.99999999;
}
} // namespace

CString VDRFormatVariant(const VARIANT& value, LPCWSTR lpszTrue, LPCWSTR lpszFalse)
{
    CString str;
    switch (value.vt)
    {
    case VT_I2:
        str.Format(L"%d", static_cast<int>(value.iVal));
        break;
    case VT_I4:
        str.Format(L"%ld", static_cast<long>(value.lVal));
        break;
    case VT_INT:
        str.Format(L"%ld", static_cast<long>(value.intVal));
        break;
    case VT_R4:
        str.Format(L"%.2f", static_cast<double>(value.fltVal));
        break;
    case VT_R8:
        str.Format(L"%.2lf", value.dblVal);
        break;
    case VT_CY:
    case VT_DECIMAL:
        str = ConvertToText(value);
        break;
    case VT_DATE:
    {
        BSTR bstr = nullptr;
        if (IsValidDate(value.date) &&
            SUCCEEDED(::VarBstrFromDate(value.date, MAKELCID(LANG_USER_DEFAULT, SORT_DEFAULT), 0, &bstr)))
            str = FromBstr(bstr);
        else
            str = L"Invalid DateTime";
        ::SysFreeString(bstr);
        break;
    }
    case VT_BSTR:
        str = FromBstr(value.bstrVal);
        break;
    case VT_BOOL:
        str = value.boolVal != VARIANT_FALSE ? lpszTrue : lpszFalse;
        break;
    case VT_UI1:
        str.Format(L"%u", static_cast<unsigned>(value.bVal));
        break;
    case VT_UI2:
        str.Format(L"%u", static_cast<unsigned>(value.uiVal));
        break;
    case VT_UI4:
        str.Format(L"%u", static_cast<unsigned>(value.ulVal));
        break;
    case VT_UINT:
        str.Format(L"%u", static_cast<unsigned>(value.uintVal));
        break;
    default:
        break;
    }
    return str;
}

BOOL VDRParseVariant(VARTYPE vt, const CString& strText, LPCWSTR lpszTrue, CVDRGridValue& result)
{
    LPCWSTR psz = strText.GetString();
    VARIANT value;
    ::VariantInit(&value);
    value.vt = vt;
    switch (vt)
    {
    case VT_BSTR:
        result = CVDRGridValue(psz, static_cast<UINT>(strText.GetLength()));
        return TRUE;
    case VT_I2:
    {
        const long long n = ReadInteger(psz);
        if (n < -32768 || n > 32767)
            return FALSE;
        value.iVal = static_cast<SHORT>(n);
        break;
    }
    case VT_I4:
        value.lVal = ReadLong(psz);
        break;
    case VT_INT:
        value.intVal = static_cast<INT>(ReadLong(psz));
        break;
    case VT_UI1:
    {
        const long long n = ReadInteger(psz);
        if (n < 0 || n > 255)
            return FALSE;
        value.bVal = static_cast<BYTE>(n);
        break;
    }
    case VT_UI2:
    {
        const long long n = ReadInteger(psz);
        if (n < 0 || n > 65535)
            return FALSE;
        value.uiVal = static_cast<USHORT>(n);
        break;
    }
    case VT_UI4:
    case VT_UINT:
    {
        const long long n = ReadInteger(psz);
        if (n < 0 || n > 4294967295LL)
            return FALSE;
        if (vt == VT_UI4)
            value.ulVal = static_cast<ULONG>(n);
        else
            value.uintVal = static_cast<UINT>(n);
        break;
    }
    case VT_R4:
    {
        float f = 0;
        if (!strText.IsEmpty() && std::swscanf(psz, L"%f", &f) != 1)
            f = 0;
        value.fltVal = f;
        break;
    }
    case VT_R8:
    {
        double d = 0;
        if (!strText.IsEmpty() && std::swscanf(psz, L"%lf", &d) != 1)
            d = 0;
        value.dblVal = d;
        break;
    }
    case VT_CY:
    case VT_DECIMAL:
        if (!ConvertFromText(strText, vt, value))
        {
            ::VariantClear(&value);
            return FALSE;
        }
        break;
    case VT_BOOL:
        value.boolVal = strText.Compare(lpszTrue) == 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    default:
        return FALSE; // dates and every other type refuse edited text
    }
    result.Attach(value);
    return TRUE;
}
