// A class's table made of a block of rows that several classes share, then
// the class's own rows: the shared block is written once.
#pragma once

#include <array>
#include <cstddef>

namespace {

template <typename Row, size_t N, size_t M>
std::array<Row, N + M> kova_joinRows(const Row (&shared)[N], const Row (&own)[M])
{
    std::array<Row, N + M> rows{};
    for (size_t i = 0; i < N; i++) rows[i] = shared[i];
    for (size_t i = 0; i < M; i++) rows[N + i] = own[i];
    return rows;
}

}  // namespace
