// Two small records: a pair of atom ids and a list of them.
#pragma once

#include <array>
#include <vector>

struct inneInt {
    std::array<int, 2> atomsIds{0, 0};
};

struct EpsList {
    std::vector<inneInt> Lista;
};
