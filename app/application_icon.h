#pragma once

#include <QIcon>

namespace varnok {

// The program's icon at every size it is rendered in, from the resource
// compiled into the program, so that it shows without being installed.
QIcon ApplicationIcon();

}  // namespace varnok
