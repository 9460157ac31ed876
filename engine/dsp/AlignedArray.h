/*
 * Owns one block of FFTW-allocated memory, freed in the destructor with the matching fftwf_free.
 * Copying is deleted so the block has a single owner.
 */
#pragma once

#include <fftw3.h>

#include <cstddef>
#include <new>

namespace tarnquill
{

// A fixed-size, zero-filled array on SIMD-aligned memory (FFTW's allocator), allocated
// once at construction. Throws std::bad_alloc like any other allocation.
template <typename T>
class AlignedArray
{
public:
    // A zero count still asks for one byte, so the pointer is non-null and the destructor frees a
    // real allocation.
    explicit AlignedArray (std::size_t numElements)
        : elements (static_cast<T*> (fftwf_malloc (numElements * sizeof (T) > 0 ? numElements * sizeof (T) : 1))),
          count (numElements)
    {
        if (elements == nullptr)
            throw std::bad_alloc();

        // Each element is assigned T(), so float arrays start at 0.0f.
        for (std::size_t i = 0; i < count; ++i)
            elements[i] = T();
    }

    ~AlignedArray() { fftwf_free (elements); }

    AlignedArray (const AlignedArray&) = delete;
    AlignedArray& operator= (const AlignedArray&) = delete;

    T* data() noexcept { return elements; }
    const T* data() const noexcept { return elements; }
    T& operator[] (std::size_t i) noexcept { return elements[i]; }
    const T& operator[] (std::size_t i) const noexcept { return elements[i]; }
    std::size_t size() const noexcept { return count; }

private:
    T* elements;
    std::size_t count;
};

}   // namespace tarnquill
