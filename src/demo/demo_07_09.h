#pragma once
// The sample data files of forms 07 and 09 in the demo workspace.
#include "platform/result.h"
#include "session/context.h"

namespace th::demo {

/// The 07 and 09 data files of period 6 of 2009 for office 05: some sixty
/// articles each, figures that agree with the demo's rules of the form but in
/// a few records, and a few records that repeat a unit-article pair.
Status write_sample_07_09(const session::Context& ctx);

}  // namespace th::demo
