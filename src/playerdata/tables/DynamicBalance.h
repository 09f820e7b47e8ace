#pragma once

#include <string>
#include <string_view>
#include <vector>

// One band of 20 levels of the success sheet: the moves taken away after a winning streak of 1 to 10, in `array`.
struct DynamicBalance_SucData {
    int step = 0;
    int suc_1 = 0, suc_2 = 0, suc_3 = 0, suc_4 = 0, suc_5 = 0, suc_6 = 0, suc_7 = 0, suc_8 = 0, suc_9 = 0, suc_10 = 0;
    std::vector<int> array;
};

// One band of 20 levels of the try sheet: the moves added after 0 to 10 failures in a row, in `array`.
struct DynamicBalance_TryData {
    int step = 0;
    int try_0 = 0, try_1 = 0, try_2 = 0, try_3 = 0, try_4 = 0, try_5 = 0, try_6 = 0, try_7 = 0, try_8 = 0, try_9 = 0,
        try_10 = 0;
    std::vector<int> array;
};

// The two balancing sheets that ship with the game, as the built-in resources "Table/DynamicBalance_Suc" and
// "Table/DynamicBalance_Try". Row 0 serves levels 1 to 20, row 1 levels 21 to 40, and so on.
struct DynamicBalance_Suc {
    // Empty when the resource is missing or unreadable.
    static DynamicBalance_Suc Load(std::string_view resource);

    std::string SheetName;
    std::string WorksheetName;
    std::vector<DynamicBalance_SucData> dataArray;
};

struct DynamicBalance_Try {
    static DynamicBalance_Try Load(std::string_view resource);

    std::string SheetName;
    std::string WorksheetName;
    std::vector<DynamicBalance_TryData> dataArray;
};
