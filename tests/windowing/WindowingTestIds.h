// Resource and command ids of the windowing suite.
#pragma once

#define IDR_TEST_FRAME 200
#define IDD_TEST_FORM 201

#define ID_TEST_COPY 40001
#define ID_TEST_ENABLED 40002
#define ID_TEST_DISABLED 40003
#define ID_TEST_RANGE_FIRST 40010
#define ID_TEST_RANGE_LAST 40019

#define IDC_TEST_NAME 1001
#define IDC_TEST_COUNT 1002
#define IDC_TEST_HISTORY 1003
#define IDC_TEST_SCOPE 1004
#define IDC_TEST_CHECK 1005
