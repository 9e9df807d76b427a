// Release tag, source revision and build date, fixed when the deliverable is
// built. Every deliverable carries its own copy (they never call each other).
#pragma once

const char *kova_tag();
const char *kova_sha();
const char *kova_date();

// The line every class prints when it loads, "<class> version TAG (SHA)", at
// Pd's verbose log level: shown by `pd -verbose`. A build that knows no
// revision (SHA empty) prints "<class> version TAG".
void kova_printVersion(const char *className);
