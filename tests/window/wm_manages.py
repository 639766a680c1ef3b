# Waits until the window manager manages windows, not only until it has taken the screen: a
# probe window of our own is mapped and must be put into a frame (reparented) or shown. Exits 1
# when that has not happened within LIMIT seconds.
#   python3 wm_manages.py LIMIT
import select
import sys
import time

from Xlib import X, display

d = display.Display()
root = d.screen().root
probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent,
                           event_mask=X.StructureNotifyMask)
probe.map()
d.flush()
end = time.monotonic() + float(sys.argv[1])
managed = False
while not managed and time.monotonic() < end:
    while d.pending_events():
        e = d.next_event()
        managed = managed or e.type == X.ReparentNotify
    if not managed:
        select.select([d], [], [], 0.05)
probe.destroy()
d.sync()
sys.exit(0 if managed else 1)
