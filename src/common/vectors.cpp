#include "vectors.h"

#include <cstdlib>
#include <cstring>

#include <m_pd.h>

namespace {

const char *const names[] = {"plain", "avx2", "avx512"};
const int levels = sizeof names / sizeof names[0];

// The level KOVA_VECTORS names, or -1 when it is unset, empty or names none.
int levelWanted()
{
    const char *wanted = std::getenv("KOVA_VECTORS");
    for (int i = 0; wanted && i < levels; i++)
        if (std::strcmp(wanted, names[i]) == 0) return i;
    return -1;
}

// The processor, looked at once when the deliverable loads.
KovaVectors detect()
{
#if KOVA_X86_64
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f")) return KovaVectors::Avx512;
    if (__builtin_cpu_supports("avx2")) return KovaVectors::Avx2;
#endif
    return KovaVectors::Plain;
}

const KovaVectors best = detect();

KovaVectors atMost(KovaVectors wanted) { return wanted < best ? wanted : best; }

KovaVectors levelAtLoad()
{
    const int wanted = levelWanted();
    return wanted < 0 ? best : atMost(static_cast<KovaVectors>(wanted));
}

}  // namespace

KovaVectors kova_bestVectors() { return best; }

KovaVectors kova_vectorLevel = levelAtLoad();

KovaVectors kova_setVectors(KovaVectors wanted) { return kova_vectorLevel = atMost(wanted); }

const char *kova_vectorsName(KovaVectors level) { return names[static_cast<int>(level)]; }

void kova_reportVectors(const char *className, KovaVectors top)
{
    const char *wanted = std::getenv("KOVA_VECTORS");
    if (!wanted || !*wanted || levelWanted() >= 0) return;
    char known[64] = "";
    for (int i = 0; i < levels; i++)
    {
        if (i) std::strcat(known, ", ");
        std::strcat(known, names[i]);
    }
    post("%s: KOVA_VECTORS=%s is not a vector level (%s): running %s", className, wanted, known,
         kova_vectorsName(kova_vectorsUpTo(top)));
}
