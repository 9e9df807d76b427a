// The vector levels: which vector instructions the steps run. The processor
// is looked at once, when the deliverable loads; the environment variable
// KOVA_VECTORS can cap the level ("plain", "avx2", "avx512") to compare the
// levels or to report a problem. Every level leaves the bits of the plain
// step (NaN sign aside), which stays the reference and is the only code on a
// processor without the kernels.
#pragma once

// The x86-64 kernels are compiled only where the compiler targets x86-64.
#if defined(__x86_64__)
#define KOVA_X86_64 1
#else
#define KOVA_X86_64 0
#endif

enum class KovaVectors
{
    Plain,
    Avx2,
    Avx512,  // with AVX2
};

// The level the steps of this deliverable run: the best the processor has,
// capped by KOVA_VECTORS.
extern KovaVectors kova_vectorLevel;
inline KovaVectors kova_vectors() { return kova_vectorLevel; }

// The best level this processor has.
KovaVectors kova_bestVectors();

// For tests and benchmarks: runs `wanted` from now on, or the best level the
// processor has below it. Returns the level now run.
KovaVectors kova_setVectors(KovaVectors wanted);

// "plain", "avx2", "avx512".
const char *kova_vectorsName(KovaVectors level);

// The level a class whose kernels go up to `top` runs.
inline KovaVectors kova_vectorsUpTo(KovaVectors top) { return kova_vectors() < top ? kova_vectors() : top; }

// At the setup of a class with kernels up to `top`: a KOVA_VECTORS that
// names no level is reported on Pd's console, with the level run instead.
void kova_reportVectors(const char *className, KovaVectors top);
