// Resource and command identifiers of the editor, shared by the resource
// script and the code. Plain #defines only: windres reads this file too.
#pragma once

// Standard command and resource ids of the class library (guarded: the
// framework's own command header may define them as well).
#ifndef ID_FILE_NEW
#define ID_FILE_NEW                 0xE100
#define ID_FILE_OPEN                0xE101
#define ID_FILE_CLOSE               0xE102
#define ID_FILE_SAVE                0xE103
#define ID_FILE_SAVE_AS             0xE104
#define ID_FILE_PAGE_SETUP          0xE105
#define ID_FILE_PRINT_SETUP         0xE106
#define ID_FILE_PRINT               0xE107
#define ID_FILE_PRINT_DIRECT        0xE108
#define ID_FILE_PRINT_PREVIEW       0xE109
#define ID_FILE_MRU_FILE1           0xE110
#define ID_FILE_MRU_FILE16          0xE11F
#define ID_EDIT_CLEAR               0xE120
#define ID_EDIT_COPY                0xE122
#define ID_EDIT_CUT                 0xE123
#define ID_EDIT_FIND                0xE124
#define ID_EDIT_PASTE               0xE125
#define ID_EDIT_REPLACE             0xE129
#define ID_EDIT_SELECT_ALL          0xE12A
#define ID_EDIT_UNDO                0xE12B
#define ID_NEXT_PANE                0xE150
#define ID_PREV_PANE                0xE151
#define ID_APP_ABOUT                0xE140
#define ID_APP_EXIT                 0xE141
#define ID_INDICATOR_EXT            0xE700
#define ID_INDICATOR_CAPS           0xE701
#define ID_INDICATOR_NUM            0xE702
#define ID_INDICATOR_SCRL           0xE703
#define ID_VIEW_TOOLBAR             0xE800
#define ID_VIEW_STATUS_BAR          0xE801
#define AFX_IDS_APP_TITLE           0xE000
#define AFX_IDS_IDLEMESSAGE         0xE001
#endif

// Resources
#define IDR_MAINFRAME               128
#define IDR_POPUP_EDIT              130
#define IDR_POPUP_TOOLBAR           131
#define IDB_TOOLBAR_HOT             151
#define IDB_ABOUT                   163
#define IDD_ABOUTBOX                100

// Strings
#define IDS_OLE_INIT_FAILED         100
#define IDS_TOOLBAR_STANDARD        101
#define IDS_PRODUCT_PAGE            102
#define IDS_TOOLBAR_CUSTOMIZE       103

// Controls of the About box
#define IDC_LINK_BUTTON             1041
#define IDC_VERSION                 1047

// Commands of the frame and the kit
#define ID_VIEW_CUSTOMIZE           32770
#define ID_VIEW_TOOLBARS            32771
#define ID_VIEW_USER_TOOLBAR1       32793
#define ID_VIEW_USER_TOOLBAR10      32802
#define ID_TOOLS_ENTRY              32805
#define ID_USER_TOOL1               32806
#define ID_USER_TOOL10              32815
#define ID_FIRST_USER_TOOLBAR       59432
#define ID_LAST_USER_TOOLBAR        59441
#define ID_MENU_BAR                 0xE806

// Commands of the CSV view
#define ID_EXPORT_HTML              32850
#define ID_INSERT_COLUMN            32851
#define ID_DELETE_COLUMN            32852
#define ID_FILL_COLUMN              32853
#define ID_INSERT_ROW               32856
#define ID_DELETE_ROW               32857
#define ID_FIRST_ROW_HEADER         32861
#define ID_FIND_NEXT                32862
#define ID_AUTOSIZE_COLUMNS         32864
#define ID_RENAME_COLUMN            32869
#define ID_SORT_ASCENDING           32871
#define ID_SORT_DESCENDING          32872
#define ID_CANCEL_SORT              32875
