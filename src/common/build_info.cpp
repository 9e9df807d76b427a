#include "build_info.h"

#include <m_pd.h>

#include "build_info_values.h"

const char *kova_tag() { return KOVA_BUILD_TAG; }
const char *kova_sha() { return KOVA_BUILD_SHA; }
const char *kova_date() { return KOVA_BUILD_DATE; }

void kova_printVersion(const char *className, KovaVectors top)
{
    logpost(nullptr, PD_VERBOSE, "%s version %s (%s) %s", className, kova_tag(), kova_sha(),
            kova_vectorsName(kova_vectorsUpTo(top)));
    if (top != KovaVectors::Plain) kova_reportVectors(className, top);
}
