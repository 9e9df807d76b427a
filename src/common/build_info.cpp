#include "build_info.h"

#include <m_pd.h>

#include "build_info_values.h"

const char *kova_tag() { return KOVA_BUILD_TAG; }
const char *kova_sha() { return KOVA_BUILD_SHA; }
const char *kova_date() { return KOVA_BUILD_DATE; }

void kova_printVersion(const char *className)
{
    const char *tag = kova_tag();
    const char *sha = kova_sha();
    if (*sha)
        logpost(nullptr, PD_VERBOSE, "%s version %s (%s)", className, tag, sha);
    else  // built from a copy without git: there is no revision to name
        logpost(nullptr, PD_VERBOSE, "%s version %s", className, tag);
}
