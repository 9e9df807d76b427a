// The one place the host's headers come in. Pd's internal headers carry no
// C++ guard of their own, so they are wrapped here.
#pragma once

#include <m_pd.h>

extern "C" {
#include <m_imp.h>
}
