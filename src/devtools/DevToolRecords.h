#pragma once

#include <string>
#include <vector>

// Records of the level editor's log and of a data sheet, kept for their format; nothing fills them.
struct MapToolLogJSON {
    std::string datetime;
    std::string editor;
    std::string level;
    std::string platform;
};

struct MapToolLogJsonList {
    std::vector<MapToolLogJSON> log;
};

struct test2Data {
    int step = 0;
    std::vector<int> tryarray;
};

struct test2 {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<test2Data> dataArray;
};
