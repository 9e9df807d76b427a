#include "build_info.h"

#include <m_pd.h>

#include "build_info_values.h"

const char *kova_tag() { return KOVA_BUILD_TAG; }
const char *kova_sha() { return KOVA_BUILD_SHA; }
const char *kova_date() { return KOVA_BUILD_DATE; }

void kova_printVersion(const char *className, KovaVectors top)
{
    const char *tag = kova_tag();
    const char *sha = kova_sha();
    const char *level = kova_vectorsName(kova_vectorsUpTo(top));
    if (*sha)
        logpost(nullptr, PD_VERBOSE, "%s version %s (%s) %s", className, tag, sha, level);
    else  // built from a copy without git: there is no revision to name
        logpost(nullptr, PD_VERBOSE, "%s version %s %s", className, tag, level);
    if (top != KovaVectors::Plain) kova_reportVectors(className, top);
}
