// Scratch memory for one long answer: obtained when the message arrives and
// released when the handler returns, after the outlet call. The size lives in
// the buffer itself, not in the engine, because the receiver of the answer may
// add or delete elements before the buffer is released.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pd.h"

namespace {

template <class T>
class KovaScratch
{
  public:
    // Room for `count` entries. An empty selection needs no memory and still
    // counts as obtained, so that the bare answer selector goes out.
    explicit KovaScratch(size_t count) : size_(count)
    {
        if (count == 0) return;
        if (count <= SIZE_MAX / sizeof(T)) data_ = static_cast<T *>(getbytes(count * sizeof(T)));
        failed_ = !data_;
    }
    ~KovaScratch()
    {
        if (data_) freebytes(data_, size_ * sizeof(T));
    }
    KovaScratch(const KovaScratch &) = delete;
    KovaScratch &operator=(const KovaScratch &) = delete;

    // False only when the host could not allocate: the handler then sends nothing.
    bool ok() const { return !failed_; }
    T *data() { return data_; }
    T &operator[](size_t i) { return data_[i]; }

  private:
    const size_t size_;
    T *data_ = nullptr;
    bool failed_ = false;
};

}  // namespace
