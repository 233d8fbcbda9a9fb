// The memory kernels whose running time the tests measure.
#pragma once
#include <cstdint>

// Stores 0 into the block: size ÷ 4 doublewords with REP STOSD, then the size mod 4 bytes
// left over with REP STOSB, from the lowest address upwards.
void FillBlock(void* block, uint32_t size);

// repeats × (second onto first, then first onto second), each copy size ÷ 4 doublewords with
// REP MOVSD and the size mod 4 bytes left over with REP MOVSB. The blocks must not overlap.
// The count is tested after each repeat; 0 repeats copy nothing.
void PingPongCopy(void* first, void* second, uint32_t size, uint32_t repeats);

// passes × one copy of `elements` elements from source to destination, in ascending order:
// one load into a register of exactly the element's width and one store of it per element,
// both addresses advanced by the element size, the count stepped down by LOOP. The 64-bit
// copy goes through an MMX register with MOVQ and ends every pass with EMMS.
// Nothing is copied when elements or passes is 0.
void CopyElements8(const void* source, void* destination, uint32_t elements, uint32_t passes);
void CopyElements16(const void* source, void* destination, uint32_t elements, uint32_t passes);
void CopyElements32(const void* source, void* destination, uint32_t elements, uint32_t passes);
void CopyElements64Mmx(const void* source, void* destination, uint32_t elements, uint32_t passes);
