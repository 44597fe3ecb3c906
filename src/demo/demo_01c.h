#pragma once
// The sample data file of form 01C in the demo workspace.
#include "platform/result.h"
#include "session/context.h"

namespace th::demo {

/// The 01C data file of period 6 of 2009 for office 05: one record per line
/// of the form, figures that agree with the demo's 01C rules but in a couple
/// of records, one line keyed twice, one unit and one line that the lists
/// lack.
Status write_sample_01c(const session::Context& ctx);

}  // namespace th::demo
