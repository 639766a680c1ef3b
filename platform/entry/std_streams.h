// The standard streams of a program that may have been started as a Windows GUI program:
// credits and messages go to the console it was started from, byte for byte as on Linux.
#pragma once

namespace pc {

// Connects stdout and stderr to the starting console where they lead nowhere, and puts
// both in binary mode. Does nothing on POSIX systems.
void connect_std_streams();

}  // namespace pc
