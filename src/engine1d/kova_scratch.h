// Scratch arrays of answers too long to build on the stack: taken from the
// host's allocator for one message and released when the handler returns,
// after the outlet call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../common/pd.h"

template <class T>
class KovaScratch
{
public:
    // Empty (data() null) when count is 0 or cannot be allocated.
    explicit KovaScratch(size_t count)
    {
        if (count == 0 || count > SIZE_MAX / sizeof(T)) return;
        data_ = static_cast<T *>(getbytes(count * sizeof(T)));
        if (data_) count_ = count;
    }
    ~KovaScratch()
    {
        if (data_) freebytes(data_, count_ * sizeof(T));
    }
    KovaScratch(const KovaScratch &) = delete;
    KovaScratch &operator=(const KovaScratch &) = delete;

    T *data() { return data_; }
    T &operator[](size_t i) { return data_[i]; }

private:
    T *data_ = nullptr;
    size_t count_ = 0;
};
