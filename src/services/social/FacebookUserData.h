#pragma once

#include <array>
#include <optional>
#include <string>

// A player's saved state as the server holds it. No request of the game sends or receives it yet.
struct FacebookUserData {
    // Copies the record into the player's state when it names a player (gid above 0). The server keeps ten booster
    // counts where the game has eight; the last two have no place and are left out.
    void LoadData() const;

    int gid = 0;
    int coin = 0;
    int all_clear_level = 0;
    int first_play = 0;
    int pay_count = 0;
    // US cents.
    int pay_total = 0;
    int step_package_index = 0;
    int count_fail_streak = 0;
    // On the wire, the members "booster_1" to "booster_10".
    std::array<int, 10> boosters{};
    // Unix seconds.
    int last_login_datetime = 0;
    int last_daily_bonus = 0;
    // JSON text of a map from names to numbers.
    std::optional<std::string> etc_1;

    // Visits each field with its name on the wire.
    template <class Self, class Visit>
    static void ForEachMember(Self& self, Visit visit)
    {
        visit("gid", self.gid);
        visit("coin", self.coin);
        visit("all_clear_level", self.all_clear_level);
        visit("first_play", self.first_play);
        visit("pay_count", self.pay_count);
        visit("pay_total", self.pay_total);
        visit("step_package_index", self.step_package_index);
        visit("count_fail_streak", self.count_fail_streak);
        for (std::size_t i = 0; i < self.boosters.size(); ++i)
            visit("booster_" + std::to_string(i + 1), self.boosters[i]);
        visit("last_login_datetime", self.last_login_datetime);
        visit("last_daily_bonus", self.last_daily_bonus);
        visit("etc_1", self.etc_1);
    }
};
