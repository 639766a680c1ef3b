// Sine and cosine that give the same bits on every build and every maths library: the angle
// is reduced and the series summed in double-double arithmetic (about 100 bits), then rounded
// once to the nearest double. Used where the angles are too many to keep in a table; tests
// compare the results with the host's maths library over every angle the library can ask for.
#pragma once

namespace exact {

// For |a| up to a few thousand radians (the library asks for at most about 572).
double sin(double a);
double cos(double a);

}  // namespace exact
