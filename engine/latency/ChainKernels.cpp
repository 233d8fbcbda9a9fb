// One kernel per chain count, made from the chain walk's two templates: chains in registers,
// chains in slots.
#include "engine/latency/ChainKernels.h"

#include <array>
#include <utility>

#include "engine/latency/ChainSet.h"

namespace {

template <int N>
constexpr ChainKernelEntry Entry()
{
    if constexpr (N <= kChainsInRegisters)
        return {N, ChainStepsPerTurn(N), true, &FollowChainsInRegisters<N>};
    else
        return {N, ChainStepsPerTurn(N), false, &FollowChainsInSlots<N>};
}

template <int... I>
constexpr auto MakeTable(std::integer_sequence<int, I...>)
{
    return std::array<ChainKernelEntry, sizeof...(I)>{Entry<I + 1>()...};
}

}  // namespace

const ChainKernelEntry* ChainKernelFor(int chains)
{
    static constexpr auto table = MakeTable(std::make_integer_sequence<int, kMostChains>());
    if (chains < 1 || chains > kMostChains)
        return nullptr;
    return &table[static_cast<size_t>(chains - 1)];
}
