#pragma once

// The list's columns, shared by the view, its comparison and the tests.
enum ViewColumn : int {
    COLUMN_TITLE = 0,
    COLUMN_CATEGORY = 1,
    COLUMN_TIME = 2,
    COLUMN_COUNT = 3,
};
