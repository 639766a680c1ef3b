// A page's standard streams are the page's own (its console and the text it shows at the end):
// nothing can close them, so there is nothing to fill, and the file system emulation that
// opening the null device would need stays out of the page.
#include "platform/entry/std_streams.h"

namespace pc {

void connect_std_streams() {}

}  // namespace pc
