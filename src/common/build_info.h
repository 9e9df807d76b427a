// Release tag, source revision and build date, fixed when the deliverable is
// built. Every deliverable carries its own copy (they never call each other).
#pragma once

#include "vectors.h"

const char *kova_tag();
const char *kova_sha();
const char *kova_date();

// The line every class prints when it loads, "<class> version TAG (SHA)
// LEVEL", at Pd's verbose log level: shown by `pd -verbose`. LEVEL is the
// vector level the class runs, its kernels going up to `top`. A build that
// knows no revision (SHA empty) prints "<class> version TAG LEVEL".
void kova_printVersion(const char *className, KovaVectors top = KovaVectors::Plain);
