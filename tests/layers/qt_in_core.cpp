// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that includes Qt, for the layer check's own test.
#include <QString>
