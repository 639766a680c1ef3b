// The standard streams, made safe before a program opens any file: nothing meant for them can
// land in an output file, and on Windows credits and messages go to the console a GUI program
// was started from, byte for byte as on Linux.
#pragma once

namespace pc {

// Called first by every program. POSIX: opens each closed standard descriptor on the null
// device. Windows: connects stdout and stderr to the starting console where they lead nowhere,
// and puts both in binary mode.
void connect_std_streams();

}  // namespace pc
