#include "app/application_icon.h"

#include <QDirIterator>

namespace varnok {

QIcon ApplicationIcon() {
  QIcon icon;
  // One PNG a size, each in a folder named for its size.
  QDirIterator renderings(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
  while (renderings.hasNext()) icon.addFile(renderings.next());
  return icon;
}

}  // namespace varnok
