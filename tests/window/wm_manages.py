# Waits until the window manager manages windows, not only until it has taken the screen: a
# probe window of our own must be put into a frame (reparented). Its map is asked for again every
# second: a window manager still starting (openbox's first start with cold caches) drops the
# requests that came before it was ready. Exits 1 when that has not happened within LIMIT
# seconds.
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
asked = time.monotonic()
managed = False
while not managed and time.monotonic() < end:
    if time.monotonic() - asked > 1:
        probe.map()
        d.flush()
        asked = time.monotonic()
    while d.pending_events():
        e = d.next_event()
        managed = managed or e.type == X.ReparentNotify
    if not managed:
        select.select([d], [], [], 0.05)
probe.destroy()
d.sync()
sys.exit(0 if managed else 1)
