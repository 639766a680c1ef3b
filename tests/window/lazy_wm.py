# A window manager that takes the screen as any does (the check window of the extended hints,
# the redirect of the root's children) but shows a window only DELAY seconds after it asks to
# be shown, or never when DELAY is "never". Once it holds the screen it prints "ready".
#   python3 lazy_wm.py DELAY
import sys
import time

from Xlib import X, Xatom, display, error

delay = None if sys.argv[1] == "never" else float(sys.argv[1])
d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
supporting = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
for w in (root, check):
    w.change_property(supporting, Xatom.WINDOW, 32, [check.id])
check.change_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"), 8, b"lazy")
d.sync()
print("ready", flush=True)

due = {}  # window -> when to map it
while True:
    while d.pending_events():
        e = d.next_event()
        if e.type == X.MapRequest and delay is not None:
            due.setdefault(e.window, time.monotonic() + delay)  # asked again: still due
        elif e.type == X.ConfigureRequest and delay is not None:
            try:
                e.window.configure(x=e.x, y=e.y, width=e.width, height=e.height)
            except error.XError:
                pass
    now = time.monotonic()
    for w, at in list(due.items()):
        if at <= now:
            w.map()
            del due[w]
    d.flush()
    time.sleep(0.02)
