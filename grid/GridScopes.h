// Internal to the grid: a member given a value for the length of a scope
// (m_pClickedItem around a selection step, m_bNoImmediateUpdate around a
// press), set back to its empty value on every way out.
#pragma once

template <class T>
class CGridValueScope
{
public:
    CGridValueScope(T& value, T scoped) : m_value(value) { m_value = scoped; }
    ~CGridValueScope() { m_value = T(); }
    CGridValueScope(const CGridValueScope&) = delete;
    CGridValueScope& operator=(const CGridValueScope&) = delete;

private:
    T& m_value;
};
