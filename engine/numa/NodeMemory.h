// Memory in one NUMA node's banks, and where a block's pages really lie.
#pragma once

#include <cstddef>

#include "engine/MeasurementServices.h"

// A fresh, zero-filled, page-aligned mapping of 'bytes' bound strictly to node 'node' (the
// system's number), given back with UnmapFreshBlock; nullptr when it cannot be had. Its pages
// come in at the first write, on that node; where the system refuses the binding it is an
// ordinary fresh mapping, and only NodeHoldingPages tells where its pages went.
void* MapFreshBlockOnNode(size_t bytes, int node);

// The node holding every page of a block that was written; -1 when the system does not tell
// or the pages lie on several nodes.
int NodeHoldingPages(const void* block, size_t bytes);

// The system's services with memory on a node: what the numa command measures with.
class NodeBoundServices final : public SystemServices
{
public:
    void* MapFreshOnNode(size_t bytes, int node) override { return MapFreshBlockOnNode(bytes, node); }
    int NodeOfPages(const void* block, size_t bytes) override { return NodeHoldingPages(block, bytes); }
};
