// The browser as the machine's host: the page's script (page/page.js) draws the pictures into
// its canvas and queues the player's pointer, buttons and keys; this side hands them to the
// machine and waits by giving the browser its turn (ASYNCIFY).
#pragma once

#include "platform/machine/host.h"

namespace pc {

// The one browser host of the page.
Host& web_host();

}  // namespace pc
