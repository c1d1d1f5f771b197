// Comparing cell values for sorting, without a grid: a total order that never
// throws, so that the sort over a million rows can neither fail half-way nor
// be led out of its array by an inconsistent answer.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string_view>

// -1, 0 or 1 as a is below, equal to or above b.
template <class T>
int VDRCompareOrdered(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Floating-point values: a NaN equals a NaN and sorts after every number.
int VDRCompareReals(double a, double b);

// Two texts in the collation order of the locale (case-sensitive); when the
// locale cannot compare them, by code unit. -1, 0 or 1.
int VDRCompareTexts(std::wstring_view a, std::wstring_view b, LCID lcid = LOCALE_USER_DEFAULT);

// Two texts by code unit. -1, 0 or 1.
int VDRCompareOrdinal(std::wstring_view a, std::wstring_view b);

// Two values of the same scalar type compared by value: integers of either
// sign in their own range, reals and dates with NaN last, FALSE before TRUE.
// FALSE when the type is not one of these (texts and every other type are
// compared by the caller); result is then untouched.
bool VDRCompareScalars(const VARIANT& a, const VARIANT& b, int& result);
