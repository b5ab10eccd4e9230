#pragma once
// The command ids of menus, toolbar and explorer menu; each id also names its status-bar text
// and tooltip in the string table.

enum ECommandId : int {
    // Not a command: a separator in a toolbar's layout.
    ID_SEPARATOR = 0,
    ID_UNDO = 3550,
    ID_REDO = 3551,
    ID_CONTEXT_TITLE = 3555,
    ID_OBJECT_NEW = 3570,
    ID_OBJECT_CHANGE = 3571,
    ID_OBJECT_DELETE = 3572,
    ID_OBJECT_DUPLICATE = 3573,
    ID_PRINT_PROTOCOL = 3574,
    ID_CALCULATE_ALL = 3577,
    // The graphics toolbar; the rotations turn in the order +y, -y, +z, -z, +x, -x.
    ID_GRAPHICS_ZOOM_ALL = 3800,
    ID_GRAPHICS_SETTINGS = 3801,
    ID_ROTATE_PLUS_Y = 3809,
    ID_ROTATE_MINUS_Y = 3810,
    ID_ROTATE_PLUS_Z = 3811,
    ID_ROTATE_MINUS_Z = 3812,
    ID_ROTATE_PLUS_X = 3813,
    ID_ROTATE_MINUS_X = 3814,
    ID_ROTATE_STANDARD = 3815,
    ID_TABLE_PROJECT = 3850, // 3851 to 3855: the list tables of the five folders
    ID_TABLE_DELETE_ROWS = 3856,
    ID_TABLE_DUPLICATE_ROWS = 3857,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FIRST = 57616,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};
