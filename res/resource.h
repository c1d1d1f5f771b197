// Resource and command identifiers of the editor, shared by the resource
// script and the code. Plain #defines only: windres reads this file too.
#pragma once

// The class library's standard commands, strings and bar ids.
#include "framework/CommandIds.h"

// Resources
#define IDR_MAINFRAME 128
#define IDR_POPUP_EDIT 130
#define IDR_POPUP_TOOLBAR 131
#define IDB_TOOLBAR_HOT 151
#define IDB_ABOUT 163
#define IDD_ABOUTBOX 100
#define IDD_ANSI_SAVE 120
#define IDD_FILL_COLUMN 162
#define IDD_RENAME_COLUMN 164
#define IDD_FIND 160
#define IDD_REPLACE 165

// Strings
#define IDS_OLE_INIT_FAILED 100
#define IDS_TOOLBAR_STANDARD 101
#define IDS_PRODUCT_PAGE 102
#define IDS_TOOLBAR_CUSTOMIZE 103

// Controls of the About box
#define IDC_LINK_BUTTON 1041
#define IDC_VERSION 1047

// Controls of the Fill Column and Rename Column dialogs
#define IDC_COLUMN_VALUE 1046
#define IDC_COLUMN_NAME 1048
// Controls of the Find and Replace dialogs
#define IDC_FIND_TEXT 1042
#define IDC_MATCH_CASE 1043
#define IDC_MATCH_CELL 1044
#define IDC_SCOPE 1045
#define IDC_REPLACE_TEXT 1049
#define IDC_REPLACE_ALL 1050
#define IDC_REPLACE 1051

// Controls of the question before an ANSI save that would change characters
#define IDC_ANSI_SAVE_TEXT 1101
#define IDC_SAVE_UTF8 1102
#define IDC_SAVE_ANYWAY 1103

// Commands of the frame and the kit
#define ID_VIEW_CUSTOMIZE 32770
#define ID_VIEW_TOOLBARS 32771
#define ID_VIEW_USER_TOOLBAR1 32793
#define ID_VIEW_USER_TOOLBAR10 32802
#define ID_TOOLS_ENTRY 32805
#define ID_USER_TOOL1 32806
#define ID_USER_TOOL10 32815
#define ID_FIRST_USER_TOOLBAR 59432
#define ID_LAST_USER_TOOLBAR 59441
#define ID_MENU_BAR 0xE806

// Commands of the CSV view
#define ID_EXPORT_HTML 32850
#define ID_INSERT_COLUMN 32851
#define ID_DELETE_COLUMN 32852
#define ID_FILL_COLUMN 32853
#define ID_INSERT_ROW 32856
#define ID_DELETE_ROW 32857
#define ID_FIRST_ROW_HEADER 32861
#define ID_FIND_NEXT 32862
#define ID_AUTOSIZE_COLUMNS 32864
#define ID_RENAME_COLUMN 32869
#define ID_SORT_ASCENDING 32871
#define ID_SORT_DESCENDING 32872
#define ID_CANCEL_SORT 32875
