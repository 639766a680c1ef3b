# Asks a window to close as a window manager does: a WM_DELETE_WINDOW client message.
#   python3 send_close.py WINDOW_ID
import sys

from Xlib import X, display, protocol

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
message = protocol.event.ClientMessage(
    window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
# A round trip, not a flush: the script may end before the server has taken the message in,
# and on a busy machine about one close in ten was lost so.
d.sync()
