// Variant values that their holders own: what a cell hands out.
#include "grid/VDRGridValue.h"

#include "framework/Exceptions.h"

namespace
{
// A text value of nLength characters in a system string; an empty text needs
// no string.
VARIANT MakeSystemText(LPCWSTR pch, UINT nLength)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = nullptr;
    if (nLength > 0)
    {
        value.bstrVal = ::SysAllocStringLen(pch, nLength);
        if (value.bstrVal == nullptr)
            AfxThrowMemoryException();
    }
    return value;
}
} // namespace

CVDRGridValue::CVDRGridValue(const VARIANT& value)
{
    ::VariantInit(&m_var);
    if (value.vt == VT_BSTR)
    {
        // Copied by the length the string carries, whichever allocator made it.
        m_var = MakeSystemText(value.bstrVal, ::SysStringLen(value.bstrVal));
        return;
    }
    const HRESULT hr = ::VariantCopy(&m_var, const_cast<VARIANT*>(&value));
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

CVDRGridValue::CVDRGridValue(LPCWSTR pch, UINT nLength) : m_var(MakeSystemText(pch, nLength)) {}

CVDRGridValue& CVDRGridValue::operator=(CVDRGridValue&& other) noexcept
{
    if (this != &other)
    {
        ::VariantClear(&m_var);
        m_var = other.m_var;
        ::VariantInit(&other.m_var);
    }
    return *this;
}

VARIANT CVDRGridValue::Detach() noexcept
{
    VARIANT value = m_var;
    ::VariantInit(&m_var);
    return value;
}

void CVDRGridValue::Attach(VARIANT& value) noexcept
{
    ::VariantClear(&m_var);
    m_var = value;
    ::VariantInit(&value);
}
