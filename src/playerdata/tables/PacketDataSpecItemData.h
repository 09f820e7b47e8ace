#pragma once

// One offer of the in-game item store: how many of an item, for how much, and how it is marked.
struct PacketDataSpecItemData {
    PacketDataSpecItemData(int iid, int normal_cnt, int normal_price, int mark, int sale_rate)
        : iid(iid), normal_cnt(normal_cnt), normal_price(normal_price), mark(mark), sale_rate(sale_rate)
    {}

    int iid = 0;
    int normal_cnt = 0;
    int normal_price = 0;
    int mark = 0;
    int sale_rate = 0;
};
