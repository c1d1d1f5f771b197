// The editor's grid in a visible popup window, filled from lines of
// comma-separated texts, with a main window that records the search status
// texts it is sent.
#pragma once

#include "app/TarvixGridCtrl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class FindFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One row per line, one text cell per field.
    void Fill(std::initializer_list<const wchar_t*> lines);
    std::wstring Text(int nRow, int nColumn) const;
    // The current cell, (-1, -1) when none.
    CVDRGridItemRef Current() const;
    void MakeCurrent(int nRow, int nColumn);
    // The rows' texts joined back into lines.
    std::vector<std::wstring> Lines() const;

    std::unique_ptr<CTarvixGridCtrl> m_pGrid;
    HWND m_hWndHost = nullptr;
    CWnd m_wndMain;
    CWnd* m_pOldMain = nullptr;

public:
    // The status texts the main window was sent, oldest first.
    static std::vector<std::wstring> s_status;
};
