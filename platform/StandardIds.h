// The class library's standard ids: commands, status bar panes, strings and the frame's
// child windows. The platform layer uses them; resource.h takes them in for the resource
// scripts and the program, which use the same numbers.
#pragma once

// Standard commands (class-library numbering)
#define ID_EDIT_CLEAR               0xE120
#define ID_EDIT_CLEAR_ALL           0xE121
#define ID_EDIT_COPY                0xE122
#define ID_EDIT_CUT                 0xE123
#define ID_EDIT_FIND                0xE124
#define ID_EDIT_PASTE               0xE125
#define ID_EDIT_REPEAT              0xE128
#define ID_EDIT_REPLACE             0xE129
#define ID_EDIT_SELECT_ALL          0xE12A
#define ID_EDIT_UNDO                0xE12B
#define ID_EDIT_REDO                0xE12C
#define ID_WINDOW_SPLIT             0xE135
#define ID_APP_ABOUT                0xE140
#define ID_APP_EXIT                 0xE141
#define ID_NEXT_PANE                0xE150
#define ID_PREV_PANE                0xE151

// Status bar
#define ID_SEPARATOR                0
#define ID_INDICATOR_EXT            0xE700
#define ID_INDICATOR_CAPS           0xE701
#define ID_INDICATOR_NUM            0xE702
#define ID_INDICATOR_SCRL           0xE703
#define ID_INDICATOR_OVR            0xE704
#define ID_INDICATOR_REC            0xE705
#define ID_VIEW_STATUS_BAR          0xE801

// Standard strings
#define AFX_IDS_APP_TITLE           0xE000
#define AFX_IDS_IDLEMESSAGE         0xE001
#define AFX_IDS_SCSIZE              0xEF00
#define AFX_IDS_SCMOVE              0xEF01
#define AFX_IDS_SCMINIMIZE          0xEF02
#define AFX_IDS_SCMAXIMIZE          0xEF03
#define AFX_IDS_SCNEXTWINDOW        0xEF04
#define AFX_IDS_SCPREVWINDOW        0xEF05
#define AFX_IDS_SCCLOSE             0xEF06
#define AFX_IDS_SCRESTORE           0xEF12
#define AFX_IDS_SCTASKLIST          0xEF13

// Child window ids of the frame
#define AFX_IDW_PANE_FIRST          0xE900
#define AFX_IDW_STATUS_BAR          0xE801
