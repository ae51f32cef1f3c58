// A core file that includes Qt, for the layer check's own test.
#include <QString>
