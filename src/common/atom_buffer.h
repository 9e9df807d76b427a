// Scratch atoms for one long answer: obtained when the message arrives and
// released when the handler returns, after the outlet call. The size lives in
// the buffer itself, not in the engine, because the receiver of the answer
// may add or delete elements before the buffer is released.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pd.h"

class KovaAtomBuffer
{
  public:
    // Room for `capacity` atoms. An empty selection needs no memory and still
    // counts as obtained, so that the bare answer selector goes out.
    explicit KovaAtomBuffer(int32_t capacity) : size(capacity > 0 ? static_cast<size_t>(capacity) : 0)
    {
        if (size > 0) atoms = static_cast<t_atom *>(getbytes(size * sizeof(t_atom)));
    }
    ~KovaAtomBuffer()
    {
        if (atoms) freebytes(atoms, size * sizeof(t_atom));
    }
    KovaAtomBuffer(const KovaAtomBuffer &) = delete;
    KovaAtomBuffer &operator=(const KovaAtomBuffer &) = delete;

    // False only when the host could not allocate: the handler then sends nothing.
    bool ok() const { return size == 0 || atoms; }

    const size_t size;
    t_atom *atoms = nullptr;
};
