#pragma once

#include <string>
#include <utility>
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

    int Step() const { return step; }
    void SetStep(int value) { step = value; }
    const std::vector<int>& Tryarray() const { return tryarray; }
    void SetTryarray(std::vector<int> value) { tryarray = std::move(value); }
};

struct test2 {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<test2Data> dataArray;
};
