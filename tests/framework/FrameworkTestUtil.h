// Small helpers shared by the framework suite.
#pragma once

#include "framework/Exceptions.h"

#include <string>

// The text of a string with its full length (embedded NULs included).
inline std::wstring W(const CString& s)
{
    return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// True when f raises a class-library exception of class E; any exception
// raised is deleted.
template <class E, class F>
bool Raises(F f)
{
    try
    {
        f();
    }
    catch (E* e)
    {
        e->Delete();
        return true;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return false;
}
