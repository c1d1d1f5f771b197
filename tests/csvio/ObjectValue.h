// A cell value that is an object (VT_DISPATCH): its text form is the
// object's default property, which the save asks for through
// VariantChangeType. The property fails, or signals an event and never
// answers, so a test can make a save fail half-way or hold it there.
#pragma once

#include <windows.h>
#include <oleauto.h>

class CObjectValue : public IDispatch
{
public:
    // With hSignal NULL, asking for the text fails; otherwise the event is
    // set and the call never returns.
    explicit CObjectValue(HANDLE hSignal = nullptr) : m_hSignal(hSignal) {}

    // The object as a value; it lives as long as the object itself.
    VARIANT AsValue()
    {
        VARIANT value;
        ::VariantInit(&value);
        value.vt = VT_DISPATCH;
        value.pdispVal = this;
        return value;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown && riid != IID_IDispatch)
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    // Owned by the test, not by its references.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pn) override
    {
        *pn = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (m_hSignal == nullptr)
            return E_FAIL;
        ::SetEvent(m_hSignal);
        // Held until the process is ended from outside.
        const HANDLE hNever = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ::WaitForSingleObject(hNever, INFINITE);
        return E_FAIL;
    }

private:
    HANDLE m_hSignal;
};
